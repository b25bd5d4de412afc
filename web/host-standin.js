// Stands in for the publisher's host on the page, as the desktop stand-in does in the window
// program, so that every reward path can be played in a browser: a requested reward video shows
// the labelled advertisement overlay and is then reported as watched; an advertisement shows the
// overlay for a moment. The game loses focus while the overlay is up and gets it back after, as
// it does when a phone's advertisement takes the screen. Other host methods are only logged, and
// the queries ("SetEmail", ...) get no answer, so their controls stay as authored.
//
// One video plays at a time; a request while one plays is ignored, so one video pays out once.
// A reward video takes the screen from an advertisement; an advertisement asked for while a
// video plays is dropped. A new advertisement restarts the one on screen.
//
// The publisher's page defines its own window.lumoraHost instead of loading this file. Address
// options: ?host=none leaves the host out (every request is dropped, as with the "none" host);
// ?rewardWatched=0 makes every video count as skipped (no reward).
'use strict';

(function () {
  const params = new URLSearchParams(location.search);
  if (params.get('host') === 'none') return;

  const REWARD_SECONDS = 1.5;       // how long a reward video "plays"
  const ADVERTISEMENT_SECONDS = 1.0;
  const rewardWatched = params.get('rewardWatched') !== '0';
  // Where the watched report goes: the bridge's scene object and its method.
  const REWARD_OBJECT = 'ADSS';
  const REWARD_METHOD = 'RVCallBack';

  let show = null; // { method, rewardVideo, ends, timer }

  function Overlay() {
    return document.getElementById('host-overlay');
  }

  function Detail(current) {
    const remaining = Math.max(0, (current.ends - performance.now()) / 1000);
    return (current.rewardVideo ? 'Reward video' : current.method) + ' · ' + remaining.toFixed(1) + ' s';
  }

  function Tick() {
    if (!show) return;
    Overlay().querySelector('.detail').textContent = Detail(show);
    if (performance.now() >= show.ends) {
      End();
    } else {
      show.timer = requestAnimationFrame(Tick);
    }
  }

  function Begin(method, rewardVideo, seconds) {
    const replacing = show !== null;
    if (show) cancelAnimationFrame(show.timer);
    show = { method, rewardVideo, ends: performance.now() + seconds * 1000, timer: 0 };
    Overlay().hidden = false;
    // The screen goes to the host: the game loses focus (and saves), once per overlay.
    if (!replacing) window.lumora.setFocus(false);
    Tick();
  }

  function End() {
    const ended = show;
    show = null;
    cancelAnimationFrame(ended.timer);
    Overlay().hidden = true;
    if (ended.rewardVideo) {
      if (rewardWatched) {
        console.log('[Host]: reward video watched');
        window.lumora.hostMessage(REWARD_OBJECT, REWARD_METHOD, '');
      } else {
        console.log('[Host]: reward video skipped');
      }
    }
    window.lumora.setFocus(true);
  }

  function RewardVideo() {
    if (show && show.rewardVideo) {
      console.log('[Host]: reward video already showing, request ignored');
      return;
    }
    console.log('[Host]: showing reward video');
    Begin('ShowAD_JL', true, REWARD_SECONDS);
  }

  function Advertisement(method) {
    if (show && show.rewardVideo) {
      console.log('[Host]: advertisement ' + method + ' dropped, a reward video is showing');
      return;
    }
    console.log('[Host]: showing advertisement ' + method);
    Begin(method, false, ADVERTISEMENT_SECONDS);
  }

  const logOnly = (name) => function (...args) { console.log('[Host]: ' + name + '(' + args.join(', ') + ')'); };

  window.lumoraHost = {
    ShowAD_JL: RewardVideo,
    ShowAD_YS: () => Advertisement('ShowAD_YS'),
    ShowAD_Panel: () => Advertisement('ShowAD_Panel'),
    ShowAD_Test: () => Advertisement('ShowAD_Test'),
    StartGame: logOnly('StartGame'),
    GameExit: logOnly('GameExit'),
    MoreGame: logOnly('MoreGame'),
    Policy: logOnly('Policy'),
    CleanPackageData: logOnly('CleanPackageData'),
    SetEmail: logOnly('SetEmail'),
    SetPolicy: logOnly('SetPolicy'),
    SetMoreGame: logOnly('SetMoreGame'),
    SetZhuXiao: logOnly('SetZhuXiao'),
  };
})();
