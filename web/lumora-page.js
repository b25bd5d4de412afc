// The page around the web build of lumora: lays the canvas out, downloads the program, its data
// and its font behind one loading bar, starts the program with the arguments of the page's
// address, resumes sound at the first touch, and gives scripts (the host stand-in, tests) the
// running game as window.lumora.
//
// Address options, the desktop program's own: ?level=N (0 is the first), ?seed=S, ?autopilot.
'use strict';

(function () {
  // The game is a portrait phone game: a window wider than this (a desktop) shows it as a
  // 9:16 column; narrower screens (every phone held upright) are filled whole.
  const WIDEST_ASPECT = 0.75;
  const COLUMN_ASPECT = 9 / 16;
  const FILES = [
    { url: 'lumora.wasm', key: 'wasm' },
    { url: 'lumora.data', key: 'data' },
    { url: 'lumora.ttf', key: 'font' },
  ];
  const FONT_PATH = '/fonts/lumora.ttf'; // where the program looks for it (FontAtlas::kWebFontFile)

  const canvas = document.getElementById('canvas');
  const loading = document.getElementById('loading');
  const barFill = document.getElementById('bar-fill');
  const loadingText = document.getElementById('loading-text');
  const safeProbe = document.getElementById('safe-probe');

  // ---- layout ---------------------------------------------------------------------------------

  function Layout() {
    const width = window.innerWidth;
    const height = window.innerHeight;
    let w = width;
    let h = height;
    if (width / height > WIDEST_ASPECT) w = Math.round(height * COLUMN_ASPECT);
    canvas.style.width = w + 'px';
    canvas.style.height = h + 'px';
  }
  window.addEventListener('resize', Layout);
  window.addEventListener('orientationchange', Layout);
  Layout();

  // The insets no notch or bar covers, over the canvas (CSS pixels from each of its edges).
  function SafeAreaInsets() {
    const style = getComputedStyle(safeProbe);
    const rect = canvas.getBoundingClientRect();
    const viewport = { width: window.innerWidth, height: window.innerHeight };
    const inset = (value) => parseFloat(value) || 0;
    return {
      left: Math.max(0, inset(style.paddingLeft) - rect.left),
      top: Math.max(0, inset(style.paddingTop) - rect.top),
      right: Math.max(0, inset(style.paddingRight) - (viewport.width - rect.right)),
      bottom: Math.max(0, inset(style.paddingBottom) - (viewport.height - rect.bottom)),
    };
  }

  // ---- sound ----------------------------------------------------------------------------------

  // Browsers start audio suspended until the page is touched. Every audio context made on the page
  // (the program's OpenAL makes its own) is resumed at the first touch, click or key.
  const audioContexts = [];
  for (const name of ['AudioContext', 'webkitAudioContext']) {
    const Original = window[name];
    if (typeof Original !== 'function') continue;
    window[name] = class extends Original {
      constructor(...args) {
        super(...args);
        audioContexts.push(this);
      }
    };
  }
  function ResumeAudio() {
    for (const context of audioContexts) {
      if (context.state === 'suspended') context.resume().catch(() => {});
    }
  }
  for (const type of ['pointerdown', 'touchend', 'keydown']) {
    window.addEventListener(type, ResumeAudio, { capture: true, passive: true });
  }
  document.addEventListener('gesturestart', (event) => event.preventDefault()); // no pinch zoom (Safari)

  // ---- loading --------------------------------------------------------------------------------

  function ShowProgress(fraction, text) {
    barFill.style.width = Math.round(Math.min(1, Math.max(0, fraction)) * 100) + '%';
    if (text) loadingText.textContent = text;
  }

  function Fail(reason) {
    loading.classList.remove('done');
    loading.classList.add('failed');
    loadingText.textContent = '无法启动 · Lumora cannot start: ' + reason;
  }

  // Downloads every file at once, reporting the bytes received over the bytes expected.
  async function DownloadAll(files, onProgress) {
    const received = new Map();
    const expected = new Map();
    const report = () => {
      let got = 0;
      let total = 0;
      for (const file of files) {
        got += received.get(file.url) || 0;
        total += expected.get(file.url) || 0;
      }
      onProgress(total > 0 ? got / total : 0, got);
    };
    const one = async (file) => {
      const response = await fetch(file.url);
      if (!response.ok) throw new Error(file.url + ': HTTP ' + response.status);
      const length = Number(response.headers.get('Content-Length')) || 0;
      expected.set(file.url, length);
      if (!response.body || !length) {
        const buffer = await response.arrayBuffer();
        received.set(file.url, buffer.byteLength);
        expected.set(file.url, buffer.byteLength);
        report();
        return buffer;
      }
      const reader = response.body.getReader();
      const bytes = new Uint8Array(length);
      let offset = 0;
      for (;;) {
        const { done, value } = await reader.read();
        if (done) break;
        if (offset + value.length > bytes.length) throw new Error(file.url + ': longer than announced');
        bytes.set(value, offset);
        offset += value.length;
        received.set(file.url, offset);
        report();
      }
      return bytes.buffer.slice(0, offset);
    };
    const buffers = await Promise.all(files.map(one));
    const result = {};
    files.forEach((file, i) => { result[file.key] = buffers[i]; });
    return result;
  }

  function ProgramArguments() {
    const params = new URLSearchParams(location.search);
    const args = [];
    for (const name of ['level', 'seed']) {
      if (params.has(name)) args.push('--' + name, params.get(name));
    }
    if (params.has('autopilot') && params.get('autopilot') !== '0') args.push('--autopilot');
    return args;
  }

  // ---- the running game -----------------------------------------------------------------------

  let resolveReady;
  const ready = new Promise((resolve) => { resolveReady = resolve; });
  const startedAt = performance.now();

  // Scripts reach the game here once it runs (await lumora.ready).
  window.lumora = {
    ready,
    firstFrameMs: null, // milliseconds from the page's start to the game's first frame
    // Milliseconds from the page's start to each step of loading: files downloaded, program
    // started (content and scene loaded), first frame drawn.
    timings: {},
    query() {
      return JSON.parse(Module.ccall('lumora_query', 'string', ['number'], [Module.lumoraApp]));
    },
    uiTarget(path) {
      return JSON.parse(Module.ccall('lumora_ui_target', 'string', ['number', 'string'], [Module.lumoraApp, path]));
    },
    // The host's answer: `argument` to `method` of the scene object named `objectName`.
    hostMessage(objectName, method, argument) {
      Module.ccall('lumora_host_message', null, ['number', 'string', 'string', 'string'],
                   [Module.lumoraApp, String(objectName), String(method), String(argument || '')]);
    },
    // The host took the screen (false) or gave it back (true).
    setFocus(focused) {
      Module.ccall('lumora_set_focus', null, ['number', 'number'], [Module.lumoraApp, focused ? 1 : 0]);
    },
    // The data folder's copies to IndexedDB completed so far, and whether it persists at all.
    storage() {
      const folder = Module.lumoraDataFolder || {};
      return { persistent: !!folder.persistent, syncs: folder.syncs || 0, syncing: !!folder.syncing };
    },
  };

  window.lumoraPage = {
    safeAreaInsets: SafeAreaInsets,
    onProgramEvent(name, detail) {
      window.lumora.timings[name] = Math.round(performance.now() - startedAt);
      if (name === 'started') {
        resolveReady(window.lumora);
      } else if (name === 'firstFrame') {
        window.lumora.firstFrameMs = performance.now() - startedAt;
        ShowProgress(1, '');
        loading.classList.add('done');
        canvas.focus({ preventScroll: true });
      } else if (name === 'failed') {
        Fail(detail);
      }
    },
  };

  async function Start() {
    // A context is not made here to ask (that costs as much as the program's own): a browser
    // that has WebGL 2 but will not give a context is told so by the program.
    if (typeof WebGL2RenderingContext === 'undefined') {
      Fail('this browser has no WebGL 2');
      return;
    }
    let files;
    try {
      files = await DownloadAll(FILES, (fraction, bytes) => {
        ShowProgress(fraction * 0.95, '加载中 · Loading… ' + (bytes / 1048576).toFixed(1) + ' MB');
      });
    } catch (error) {
      Fail(String(error.message || error));
      return;
    }
    window.lumora.timings.downloaded = Math.round(performance.now() - startedAt);
    ShowProgress(0.97, '启动中 · Starting…');
    window.Module = {
      canvas,
      arguments: ProgramArguments(),
      wasmBinary: files.wasm,
      getPreloadedPackage: (name) => (name === 'lumora.data' ? files.data : null),
      preRun: [() => {
        FS.mkdir('/fonts');
        FS.writeFile(FONT_PATH, new Uint8Array(files.font));
      }],
      print: (text) => console.log(text),
      printErr: (text) => console.warn(text),
      onAbort: (what) => Fail('the program stopped (' + what + ')'),
      onRuntimeInitialized: () => { window.lumora.timings.compiled = Math.round(performance.now() - startedAt); },
    };
    const script = document.createElement('script');
    script.src = 'lumora.js';
    script.onerror = () => Fail('lumora.js could not be loaded');
    document.body.appendChild(script);
  }

  Start();
})();
