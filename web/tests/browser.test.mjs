// The web build in a real browser: Debian's chromium, headless with WebGL 2 in software, drives
// the page served on loopback as a phone would be used. The game is read back through the page's
// window.lumora (the program's exported query), never guessed from pixels, except where pixels
// are the point (the screenshot).
//
//   node web/tests/browser.test.mjs [--site build/web] [--out build/web-test]
//
// Steps, in order, on one fresh browser profile: the menu appears; a tap starts level 1; a drag of
// one finger, then of a second while the first stays down, moves the squad; the screenshot shows
// the road and the squad; the level is played to its end; the completion page's reward video goes
// through the host stand-in (overlay, focus loss, reward paid); the menu shows level 2; the page
// is hidden (the save is written and copied to IndexedDB); a reload resumes at level 2 with the
// same money. Then, in a desktop window on another profile, a page without a host shows the game
// as a 9:16 column and plays with the mouse (the host's requests are dropped).
// Any console error or uncaught exception of the page fails the test.
import { spawn } from 'node:child_process';
import { accessSync, constants, mkdirSync, rmSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, '..', '..');

function Option(name, fallback) {
  const i = process.argv.indexOf(name);
  return i > 0 && i + 1 < process.argv.length ? process.argv[i + 1] : fallback;
}
const site = path.resolve(Option('--site', path.join(root, 'build', 'web')));
const out = path.resolve(Option('--out', path.join(root, 'build', 'web-test')));

// A phone held upright (CSS pixels), at a pixel ratio of 2.
const PHONE = { width: 390, height: 844, scale: 2 };
// The first frame's budget on a desktop browser; software GL on a loaded machine is allowed more.
const FIRST_FRAME_MS = 3000;
const FIRST_FRAME_SOFTWARE_MS = 15000;
// The in-game drag surface's sensitivity (content/templates/ui/GameUI.json): side units per
// screen width of drag. The drags below move the squad by 0.296 screen widths in all, which
// level 1 is played from to its end without further steering.
const DRAG_SENSITIVITY = 10;
const FIRST_FINGER = 0.2;
const SECOND_FINGER = 0.096;

function Fail(message) {
  throw new Error(message);
}

function FindOnPath(names) {
  for (const dir of (process.env.PATH || '').split(':')) {
    for (const name of names) {
      const candidate = path.join(dir, name);
      try {
        accessSync(candidate, constants.X_OK);
        return candidate;
      } catch {
        // not here
      }
    }
  }
  return null;
}

async function LoadPlaywright() {
  try {
    return await import('playwright-core');
  } catch {
    Fail('playwright-core is not installed in web/node_modules (scripts/setup.sh runs npm ci there)');
  }
}

// Serves the site on a free loopback port; resolves to the server process and its address.
function Serve() {
  return new Promise((resolve, reject) => {
    const server = spawn('python3', [path.join(root, 'web', 'serve.py'), '--site', site, '--host', '127.0.0.1', '--port', '0'],
                         { stdio: ['ignore', 'pipe', 'pipe'] });
    let text = '';
    const timer = setTimeout(() => reject(new Error('the site server did not start: ' + text)), 10000);
    server.stdout.on('data', (chunk) => {
      text += chunk;
      const match = /on (http:\/\/127\.0\.0\.1:\d+\/)/.exec(text);
      if (match) {
        clearTimeout(timer);
        resolve({ server, url: match[1] });
      }
    });
    server.stderr.on('data', (chunk) => { text += chunk; });
    server.on('exit', (code) => {
      clearTimeout(timer);
      reject(new Error('the site server exited (' + code + '): ' + text));
    });
  });
}

// One finger or several through the browser's own touch input (the DevTools protocol), in CSS
// pixels of the page.
class Fingers {
  constructor(cdp) {
    this.cdp = cdp;
    this.down = new Map(); // id -> {x, y}
  }
  points() {
    return [...this.down].map(([id, p]) => ({ x: p.x, y: p.y, id }));
  }
  async press(id, x, y) {
    this.down.set(id, { x, y });
    await this.cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: this.points() });
  }
  async move(id, x, y) {
    this.down.set(id, { x, y });
    await this.cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: this.points() });
  }
  // Moves a finger by (dx, dy) in steps of about `step` pixels, as fast as a flick.
  async drag(id, dx, dy, step = 20) {
    const from = this.down.get(id);
    const steps = Math.max(1, Math.ceil(Math.hypot(dx, dy) / step));
    for (let i = 1; i <= steps; ++i) await this.move(id, from.x + (dx * i) / steps, from.y + (dy * i) / steps);
  }
  async lift(id) {
    this.down.delete(id);
    // The protocol lifts a finger by leaving it out of the next event; the last one lifts all.
    const type = this.down.size ? 'touchMove' : 'touchEnd';
    await this.cdp.send('Input.dispatchTouchEvent', { type, touchPoints: this.points() });
  }
  async tap(page, x, y) {
    await this.press(99, x, y);
    await page.waitForTimeout(50);
    await this.lift(99);
  }
}

async function Query(page) {
  return page.evaluate(() => window.lumora.query());
}

async function WaitFor(page, what, predicate, timeoutMs) {
  const deadline = Date.now() + timeoutMs;
  let state = null;
  while (Date.now() < deadline) {
    state = await Query(page);
    if (predicate(state)) return state;
    await page.waitForTimeout(100);
  }
  Fail(`timed out waiting for ${what}; the game reads ${JSON.stringify(state)}`);
}

async function WaitForFirstFrame(page, url) {
  await page.goto(url);
  await page.waitForFunction(() => window.lumora && window.lumora.firstFrameMs !== null, null, { timeout: 30000 });
  return page.evaluate(() => ({ ms: window.lumora.firstFrameMs, timings: window.lumora.timings }));
}

// The centre of a UI object in page pixels, once a press there would reach it.
async function TargetOf(page, objectPath, timeoutMs = 5000) {
  const deadline = Date.now() + timeoutMs;
  let target = null;
  while (Date.now() < deadline) {
    target = await page.evaluate((p) => window.lumora.uiTarget(p), objectPath);
    if (target.clickable) break;
    await page.waitForTimeout(100);
  }
  if (!target || !target.clickable) Fail(`"${objectPath}" cannot be pressed: ${JSON.stringify(target)}`);
  const box = await page.evaluate(() => {
    const r = document.getElementById('canvas').getBoundingClientRect();
    return { left: r.left, top: r.top, width: r.width, height: r.height };
  });
  const state = await Query(page);
  return {
    x: box.left + (target.x * box.width) / state.screen[0],
    y: box.top + (target.y * box.height) / state.screen[1],
  };
}

async function Canvas(page) {
  return page.evaluate(() => {
    const r = document.getElementById('canvas').getBoundingClientRect();
    return { left: r.left, top: r.top, width: r.width, height: r.height };
  });
}

// Counts pixels of a screenshot by colour in regions given as fractions of the image (y down).
async function CountColours(page, png) {
  return page.evaluate(async (base64) => {
    const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
    const bitmap = await createImageBitmap(new Blob([bytes], { type: 'image/png' }));
    const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
    const context = canvas.getContext('2d');
    context.drawImage(bitmap, 0, 0);
    const { data, width, height } = context.getImageData(0, 0, bitmap.width, bitmap.height);
    const count = (x0, y0, x1, y1, test) => {
      let n = 0;
      for (let y = Math.floor(y0 * height); y < Math.floor(y1 * height); ++y) {
        for (let x = Math.floor(x0 * width); x < Math.floor(x1 * width); ++x) {
          const i = (y * width + x) * 4;
          if (test(data[i], data[i + 1], data[i + 2])) ++n;
        }
      }
      return n;
    };
    const grey = (r, g, b) => Math.abs(r - g) < 18 && Math.abs(g - b) < 24 && r > 70 && r < 170;
    const squadBlue = (r, g, b) => b > 150 && b > r + 70 && b > g + 20;
    const area = (x0, y0, x1, y1) => Math.floor((x1 - x0) * width) * Math.floor((y1 - y0) * height);
    return {
      width,
      height,
      roadBelow: count(0.2, 0.8, 0.8, 1.0, grey),
      belowArea: area(0.2, 0.8, 0.8, 1.0),
      squad: count(0.1, 0.55, 0.9, 0.85, squadBlue),
    };
  }, png.toString('base64'));
}

async function Main() {
  const chromiumPath = FindOnPath(['chromium', 'chromium-browser']);
  if (!chromiumPath) Fail("no chromium on PATH (scripts/setup.sh installs Debian's chromium)");
  try {
    accessSync(path.join(site, 'index.html'));
    accessSync(path.join(site, 'lumora.wasm'));
  } catch {
    Fail(`no web build in ${site} (./lumora web build makes it)`);
  }
  mkdirSync(out, { recursive: true });
  for (const stale of ['failure.png', 'console.log']) rmSync(path.join(out, stale), { force: true });
  const { chromium } = await LoadPlaywright();
  const { server, url } = await Serve();
  const browser = await chromium.launch({
    executablePath: chromiumPath,
    // WebGL 2 without a GPU: ANGLE on SwiftShader.
    args: ['--use-gl=angle', '--use-angle=swiftshader', '--enable-unsafe-swiftshader'],
  });
  const problems = [];
  const log = [];
  const Watch = (page, label) => {
    page.on('console', (message) => {
      log.push(`${label} console.${message.type()}: ${message.text()}`);
      if (message.type() === 'error') problems.push(`${label}: console error: ${message.text()}`);
    });
    page.on('pageerror', (error) => problems.push(`${label}: uncaught: ${error.message}`));
  };
  const NewPhone = async () => browser.newContext({
    viewport: { width: PHONE.width, height: PHONE.height },
    deviceScaleFactor: PHONE.scale,
    isMobile: true,
    hasTouch: true,
  });

  let page = null;
  let step = '';
  const Step = async (name, body) => {
    step = name;
    const began = Date.now();
    await body();
    console.log(`ok - ${name} (${Date.now() - began} ms)`);
  };
  try {
    const phone = await NewPhone();
    page = await phone.newPage();
    Watch(page, 'phone');
    const cdp = await phone.newCDPSession(page);
    const fingers = new Fingers(cdp);

    await Step('the menu appears within the first-frame budget', async () => {
      const first = await WaitForFirstFrame(page, url);
      const renderer = await page.evaluate(() => {
        const gl = document.createElement('canvas').getContext('webgl2');
        const info = gl && gl.getExtension('WEBGL_debug_renderer_info');
        return info ? String(gl.getParameter(info.UNMASKED_RENDERER_WEBGL)) : '';
      });
      const software = /swiftshader/i.test(renderer);
      const budget = software ? FIRST_FRAME_SOFTWARE_MS : FIRST_FRAME_MS;
      console.log(`# first frame after ${Math.round(first.ms)} ms (${JSON.stringify(first.timings)}; ${renderer || 'renderer unknown'})`);
      if (first.ms > budget) Fail(`first frame after ${Math.round(first.ms)} ms, over ${budget} ms`);
      const state = await WaitFor(page, 'the main menu', (s) => s.page === 'menu', 10000);
      if (state.levelNumber !== 0) Fail('a fresh profile starts at level 1, not ' + (state.levelNumber + 1));
    });

    await Step('a tap on play starts level 1', async () => {
      const play = await TargetOf(page, 'Game UI/Main Menu/Play Button');
      await fingers.tap(page, play.x, play.y);
      await WaitFor(page, 'level 1 to start', (s) => s.playing && s.page === 'game' && s.squad.count > 0, 10000);
    });

    let box;
    await Step('a drag moves the squad, and a second finger drags too', async () => {
      box = await Canvas(page);
      const before = await Query(page);
      // Quickly, as the road ahead holds obstacles that the squad must be clear of.
      await fingers.press(1, box.left + box.width * 0.5, box.top + box.height * 0.7);
      await fingers.drag(1, box.width * FIRST_FINGER, 0);
      const oneFinger = await WaitFor(page, 'the squad to follow one finger',
        (s) => s.squad.x - before.squad.x > FIRST_FINGER * DRAG_SENSITIVITY * 0.8, 3000);
      await fingers.press(2, box.left + box.width * 0.4, box.top + box.height * 0.5);
      await fingers.drag(2, box.width * SECOND_FINGER, 0);
      await fingers.lift(2);
      await fingers.lift(1);
      const expected = before.squad.x + (FIRST_FINGER + SECOND_FINGER) * DRAG_SENSITIVITY;
      const after = await WaitFor(page, 'the squad to follow the second finger',
        (s) => Math.abs(s.squad.x - expected) < 0.4, 3000);
      console.log(`# squad side position ${before.squad.x} -> ${oneFinger.squad.x} -> ${after.squad.x} (expected ${expected})`);
    });

    await Step('the screenshot shows the road and the squad', async () => {
      await page.waitForTimeout(500);
      const png = await page.screenshot({ path: path.join(out, 'level-1.png') });
      const colours = await CountColours(page, png);
      if (colours.width !== PHONE.width * PHONE.scale) Fail(`screenshot ${colours.width} px wide`);
      if (colours.roadBelow < colours.belowArea / 2) Fail(`no road below the squad: ${JSON.stringify(colours)}`);
      if (colours.squad < 150) Fail(`no squad on the road: ${JSON.stringify(colours)}`);
    });

    let moneyBefore = 0;
    await Step('level 1 is played to its end', async () => {
      const state = await WaitFor(page, 'the level to end', (s) => s.page === 'complete' || s.page === 'gameover', 90000);
      if (state.page !== 'complete') Fail('the squad was lost in level 1: ' + JSON.stringify(state));
      if (state.levelNumber !== 1) Fail('the completed level counts as level ' + state.levelNumber);
      await page.waitForTimeout(1500); // the page pays the level's reward as it settles
      moneyBefore = (await Query(page)).money;
    });

    await Step("the host stand-in's reward video pays", async () => {
      const syncsBefore = await page.evaluate(() => window.lumora.storage().syncs);
      const multiply = await TargetOf(page, 'Game UI/Complete/Safe Area/Multiply');
      await fingers.tap(page, multiply.x, multiply.y);
      await page.waitForFunction(() => !document.getElementById('host-overlay').hidden, null, { timeout: 5000 });
      const title = await page.textContent('#host-overlay .title');
      if (!title.includes('广告 · Advertisement')) Fail('the overlay reads ' + JSON.stringify(title));
      // Focus loss writes the save, which goes on to IndexedDB.
      await page.waitForFunction((n) => window.lumora.storage().syncs > n, syncsBefore, { timeout: 5000 });
      await page.waitForFunction(() => document.getElementById('host-overlay').hidden, null, { timeout: 10000 });
      const paid = await WaitFor(page, 'the reward', (s) => s.money > moneyBefore, 5000);
      console.log(`# money ${moneyBefore} -> ${paid.money}`);
    });

    let saved;
    await Step('back on the menu, hiding the page saves to IndexedDB', async () => {
      const noThanks = await TargetOf(page, 'Game UI/Complete/No Thanks', 15000);
      await fingers.tap(page, noThanks.x, noThanks.y);
      saved = await WaitFor(page, 'the menu of level 2', (s) => s.page === 'menu' && s.levelNumber === 1, 10000);
      const syncsBefore = await page.evaluate(() => window.lumora.storage().syncs);
      // What a phone's app switch does to the page.
      await page.evaluate(() => {
        Object.defineProperty(document, 'visibilityState', { value: 'hidden', configurable: true });
        Object.defineProperty(document, 'hidden', { value: true, configurable: true });
        document.dispatchEvent(new Event('visibilitychange'));
      });
      await page.waitForFunction((n) => {
        const storage = window.lumora.storage();
        return storage.persistent && storage.syncs > n && !storage.syncing;
      }, syncsBefore, { timeout: 5000 });
    });

    await Step('a reload resumes at level 2 with the saved money', async () => {
      await page.reload();
      await page.waitForFunction(() => window.lumora && window.lumora.firstFrameMs !== null, null, { timeout: 30000 });
      const state = await WaitFor(page, 'the menu', (s) => s.page === 'menu', 10000);
      if (state.levelNumber !== saved.levelNumber) Fail(`reloaded at level ${state.levelNumber + 1}, saved ${saved.levelNumber + 1}`);
      if (state.money !== saved.money) Fail(`reloaded with ${state.money} money, saved ${saved.money}`);
    });

    await phone.close();
    page = null;

    await Step('in a desktop window without a host, the mouse plays and requests are dropped', async () => {
      const desktop = await browser.newContext({ viewport: { width: 1280, height: 800 } });
      const bare = await desktop.newPage();
      Watch(bare, 'desktop');
      await WaitForFirstFrame(bare, url + '?host=none');
      if (await bare.evaluate(() => 'lumoraHost' in window)) Fail('?host=none still defines window.lumoraHost');
      const column = await Canvas(bare);
      if (Math.abs(column.width / column.height - 9 / 16) > 0.01) Fail('the game is not a 9:16 column: ' + JSON.stringify(column));
      const play = await TargetOf(bare, 'Game UI/Main Menu/Play Button');
      await bare.mouse.click(play.x, play.y);
      const before = await WaitFor(bare, 'level 1 to start without a host', (s) => s.playing, 10000);
      await bare.mouse.move(column.left + column.width * 0.5, column.top + column.height * 0.7);
      await bare.mouse.down();
      await bare.mouse.move(column.left + column.width * 0.6, column.top + column.height * 0.7, { steps: 4 });
      await bare.mouse.up();
      await WaitFor(bare, 'the squad to follow the mouse',
        (s) => Math.abs(s.squad.x - before.squad.x - 0.1 * DRAG_SENSITIVITY) < 0.3, 3000);
      await desktop.close();
    });

    if (problems.length) Fail('the page reported problems:\n  ' + problems.join('\n  '));
    console.log('browser test: every step passed');
  } catch (error) {
    console.log(`not ok - ${step}: ${error.message}`);
    if (page) await page.screenshot({ path: path.join(out, 'failure.png') }).catch(() => {});
    writeFileSync(path.join(out, 'console.log'), log.join('\n') + '\n');
    console.log(`# the page's console is in ${path.join(out, 'console.log')}, its last screen in failure.png`);
    process.exitCode = 1;
  } finally {
    await browser.close().catch(() => {});
    server.kill();
  }
}

Main().catch((error) => {
  console.log('not ok - ' + error.message);
  process.exitCode = 1;
});
