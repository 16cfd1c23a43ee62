// The page around the game, as a phone expects an installed game to behave:
// - the browser's history is the game's back key: one entry per press the game answers (a screen
//   or pop-up on its back-key stack), and going back one entry is one back-key press; on the first
//   screen there is no entry left, so back leaves the page as it leaves any app;
// - the screen and level the player is on ride in the history entry, so a reload comes back there;
// - a newer version fetched whole by the service worker is offered while the game runs, and
//   taken by itself before the game starts the next time;
// - the screen's safe-area insets, as CSS gives them, for the game's layout.
'use strict';
var pellwayShell = (function () {
  const shell = {};
  const canServiceWorker = 'serviceWorker' in navigator && location.protocol !== 'file:';

  // ------------------------------------------------------------ back key and history
  // Entries this page put above its own first one, as history holds them now; each carries its
  // height and the place to come back to.
  const first = history.state && typeof history.state.pellway === 'number' ? history.state : null;
  let height = first ? first.pellway : 0;
  let wanted = height;
  let place = first ? first.place || [] : [];
  // Set while a go() of ours runs: the popstate it brings is the page's own step, not a press.
  let stepping = false;
  if (!first) history.replaceState({ pellway: 0, place: [] }, '');

  function settle() {
    if (stepping) return;
    if (height > wanted) {
      stepping = true;
      history.go(wanted - height);
      return;
    }
    while (height < wanted) {
      height++;
      history.pushState({ pellway: height, place: place }, '');
    }
    history.replaceState({ pellway: height, place: place }, '');
  }

  window.addEventListener('popstate', function (e) {
    const at = e.state && typeof e.state.pellway === 'number' ? e.state.pellway : null;
    if (at === null) return;
    const wasStepping = stepping;
    stepping = false;
    const back = !wasStepping && at < height;
    height = at;
    // One press whatever the browser skipped (a long press on back can jump several entries):
    // the game answers with its top action only, then says how many entries it wants now.
    if (back && shell.game && shell.game.back) shell.game.back();
    else settle();
  });

  // The game, after each step that changed them (and after each press it answered): the presses
  // it answers before one would leave it, and the arguments that open the same screen again.
  shell.setPlace = function (presses, args) {
    wanted = Math.max(0, presses | 0);
    place = args;
    settle();
  };
  // Arguments for the game's command line that bring the player back where the reload found them.
  shell.restartArguments = function () { return first && Array.isArray(first.place) ? first.place.slice() : []; };

  // ------------------------------------------------------------ safe-area insets
  // Read through a hidden element: CSS knows the insets (env()), script does not. The custom
  // properties default to env() and let a test put in the insets of a notched phone.
  const probe = document.createElement('div');
  probe.style.cssText = 'position:fixed;left:0;top:0;width:0;height:0;visibility:hidden;pointer-events:none;' +
    'padding:var(--pellway-inset-top) var(--pellway-inset-right) var(--pellway-inset-bottom) var(--pellway-inset-left)';
  let insets = null;
  shell.insets = function () {
    if (!insets) {
      if (!probe.parentNode) document.documentElement.appendChild(probe);
      const s = getComputedStyle(probe);
      insets = [s.paddingLeft, s.paddingTop, s.paddingRight, s.paddingBottom].map(v => parseFloat(v) || 0);
    }
    return insets;  // CSS pixels: left, top, right, bottom
  };
  window.addEventListener('resize', function () { insets = null; });
  window.addEventListener('orientationchange', function () { insets = null; });

  // ------------------------------------------------------------ versions
  shell.newVersion = false;
  let registration = null;
  function noteWaiting(worker) {
    if (!worker || !navigator.serviceWorker.controller) return;
    const ready = function () {
      if (worker.state !== 'installed') return;
      shell.newVersion = true;
      if (shell.game && shell.game.wake) shell.game.wake();
    };
    worker.addEventListener('statechange', ready);
    ready();
  }
  // The page asks now and then while it runs; the browser also asks at every start.
  shell.checkForUpdate = function () { return registration ? registration.update().catch(() => {}) : Promise.resolve(); };
  // The player's restart: the waiting version takes over, and the page loads again on it.
  shell.restart = function () {
    if (registration && registration.waiting) registration.waiting.postMessage('apply');
    else location.reload();
  };
  // Resolves when the game may start: at once, or (a version waiting from the last run) after the
  // page has reloaded on the new version, so no run ever mixes the two. Only looks: the browser
  // checks for a new worker by itself at every start of a page it controls.
  shell.ready = new Promise(function (start) {
    if (!canServiceWorker) { start(); return; }
    let reloading = false;
    shell.controlled = !!navigator.serviceWorker.controller;
    navigator.serviceWorker.addEventListener('controllerchange', function () {
      // Another version took over this page's files: a run that went on would mix them.
      if (!reloading && shell.controlled) { reloading = true; location.reload(); }
    });
    navigator.serviceWorker.getRegistration().then(function (reg) {
      if (reg && reg.waiting && shell.controlled) {
        reg.waiting.postMessage('apply');
        return;  // the reload above starts the game on the new version
      }
      start();
    }, function () { start(); });
  });
  // Registers the worker (or finds it registered) and listens for the next version. The page calls
  // it once the first screen is up, so the worker's copy of every file does not compete with it.
  shell.register = function () {
    if (!canServiceWorker || registration) return;
    navigator.serviceWorker.register('sw.js', { updateViaCache: 'none' }).then(function (reg) {
      registration = reg;
      noteWaiting(reg.waiting);
      noteWaiting(reg.installing);
      reg.addEventListener('updatefound', function () { noteWaiting(reg.installing); });
    }, function (err) { console.warn('no offline copy', err); });
    document.addEventListener('visibilitychange', function () {
      if (document.visibilityState === 'visible') shell.checkForUpdate();
    });
    setInterval(shell.checkForUpdate, 30 * 60 * 1000);
  };
  return shell;
})();
