// The page as an installed phone game: the browser's back is the game's back key, a reload comes
// back to the same screen and level, and a new deploy reaches the player whole within one restart
// (and a half-updated server never does). Screenshots with a notched phone's insets forced, at
// 360x640, 320x568 and 412x915. Headless Chromium, touch only.
//   node phone_test.cjs SITE-FOLDER OUTPUT-FOLDER 'MOVES-JSON'   (moves of easy 1: [[x0,y0,x1,y1],...])
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const { execFileSync } = require('child_process');
const { check, failures, sleep, serve, newProfile, removeProfile, launch, emulatePhone, waitFor, started, buttonAt,
  waitButton, tap, boardShown, touchDrag, storedPrefs: prefs } = require('./harness.cjs');

const [siteArg, out, movesJson] = process.argv.slice(2);
const moves = JSON.parse(movesJson);
const here = path.resolve(__dirname, '../..');
fs.mkdirSync(out, { recursive: true });

// The folder served, switched to "deploy" a build. The server is like a plain static one: files
// with their age and no caching advice, which a browser answers from its HTTP cache by its own
// guess for a while.
let site = null;

// The browser's back, as the phone's back gesture gives it, and the history's state after it.
async function back(page) {
  await page.evaluate(() => history.back());
  await sleep(1200);
}
const height = page => page.evaluate(() => history.state && history.state.pellway);
const insetsCss = (top, bottom) => `:root { --pellway-inset-top: ${top}px !important; --pellway-inset-bottom: ${bottom}px !important; }`;
async function phonePage(browser, width, height, top, bottom) {
  const page = await browser.newPage();
  page.on('pageerror', e => check(false, 'page error: ' + e.message));
  page.on('console', m => { if (process.env.PELLWAY_WEB_VERBOSE) console.log('page:', m.text()); });
  await emulatePhone(page, width, height);
  // A notched phone's insets, as its browser would give them to the page's CSS.
  await page.evaluateOnNewDocument(css => {
    document.addEventListener('DOMContentLoaded', () => {
      const s = document.createElement('style');
      s.textContent = css;
      document.head.appendChild(s);
    });
  }, insetsCss(top, bottom));
  return page;
}

// A second build as a deploy makes it: the page, a level file inside the data and the worker's
// list all changed. The level's change is in its layout only (same length, same JSON), so the
// pack's table holds; the pack keeps its name, the hardest case for a cache. `mixed` leaves one file different from what the worker lists.
const levelPath = 'Levels/easy/Level_easy_2.json';
function deploy(from, to, build, { mixed = false } = {}) {
  fs.rmSync(to, { recursive: true, force: true });
  fs.cpSync(from, to, { recursive: true });
  const index = path.join(to, 'index.html');
  fs.writeFileSync(index, fs.readFileSync(index, 'utf8').replace('<head>', `<head>\n<meta name="pellway-build" content="${build}">`));
  const level = fs.readFileSync(path.join(here, 'assets', levelPath));
  const changed = Buffer.from(level);
  changed[level.indexOf('\n') + 1 + build % 4] = 0x09;  // one space of the indentation turned into a tab
  let found = false;
  for (const f of filesIn(to)) {
    const file = path.join(to, f);
    const bytes = fs.readFileSync(file);
    const at = bytes.indexOf(level);
    if (at < 0) continue;
    changed.copy(bytes, at);
    fs.writeFileSync(file, bytes);
    found = true;
  }
  if (!found) throw new Error('the level file is in no file of the site');
  execFileSync('python3', [path.join(here, 'scripts/web/offline.py'), path.join(here, 'web/sw.js'), to]);
  if (mixed) fs.appendFileSync(index, '\n<!-- changed after the list was made -->\n');
  // Older than now, so a browser's own guess would keep serving its cached copy.
  const old = new Date(Date.now() - 24 * 3600 * 1000);
  for (const f of filesIn(to)) fs.utimesSync(path.join(to, f), old, old);
  return changed.toString('utf8');
}
// Every file below a folder, by its path from there.
function filesIn(dir) {
  return fs.readdirSync(dir, { recursive: true }).filter(f => fs.statSync(path.join(dir, f)).isFile());
}
const buildOf = page => page.evaluate(() => {
  const m = document.querySelector('meta[name="pellway-build"]');
  return m ? m.content : '1';
});
const levelOf = (page) => page.evaluate(p => {
  try { return new TextDecoder().decode(FS.readFile('/assets/' + p)); } catch (e) { return null; }
}, levelPath);

(async () => {
  const work = fs.mkdtempSync(path.join(os.tmpdir(), 'pellway-deploys-'));
  const first = path.join(work, 'build1');
  fs.cpSync(path.resolve(siteArg), first, { recursive: true });
  const old = new Date(Date.now() - 24 * 3600 * 1000);
  for (const f of filesIn(first)) fs.utimesSync(path.join(first, f), old, old);
  site = first;
  const { server, url } = await serve(() => site, { lastModified: true });
  const profile = newProfile();
  const browser = await launch(profile);
  const results = {};
  try {
    // ---------------------------------------------------------------- back and reload
    const page = await phonePage(browser, 360, 640, 32, 24);
    const cdp = await page.createCDPSession();
    await page.goto('about:blank');
    await page.goto(url, { waitUntil: 'load' });
    await started(page, 'first frame');
    await tap(page, 'ConsentAccept');
    await waitButton(page, 'Play');
    check(await height(page) === 0, 'main menu: no history entry of the game');
    await page.screenshot({ path: path.join(out, 'phone-360x640-menu.png') });
    await tap(page, 'Play');
    await tap(page, 'easy');
    await waitButton(page, '1');
    check(await height(page) === 1, 'level select: one entry');
    await back(page);
    check(await buttonAt(page, 'easy') !== null && page.url() === url, 'back from the level select: the packs, still on the page');
    await tap(page, 'easy');
    await tap(page, '1');
    await boardShown(page);
    await sleep(1500);
    await page.screenshot({ path: path.join(out, 'phone-360x640-level.png') });
    await back(page);
    check(await buttonAt(page, 'Resume') !== null, 'back in the puzzle pauses it');
    check(await height(page) === 2, 'paused: two entries: ' + await height(page));
    await page.screenshot({ path: path.join(out, 'phone-360x640-pause.png') });
    await back(page);
    check(await buttonAt(page, 'Resume') === null && await buttonAt(page, 'Pause') !== null,
      'the next back closes the pause menu only');
    for (const m of moves) await touchDrag(page, cdp, m);
    check(await waitButton(page, 'Next', 40) !== null, 'easy 1 won by touch');
    await tap(page, 'Next');
    await boardShown(page);
    await sleep(1500);
    const before = await prefs(page);
    results.back = { historyLength: await page.evaluate(() => history.length) };

    await page.reload({ waitUntil: 'load' });
    await started(page, 'first frame after the reload');
    await boardShown(page);
    await sleep(1500);
    const header = await page.evaluate(() => Module.ccall('pellway_button_at', 'string', ['string'], ['Pause']));
    check(!!header, 'the reload came back to the puzzle');
    check((await prefs(page) || {}).SelectedLevel === 2, 'on level 2, the one it left');
    await page.screenshot({ path: path.join(out, 'phone-360x640-after-reload.png') });
    await back(page);  // pause
    await tap(page, 'PauseMenu');
    await waitButton(page, 'Play');
    check(await height(page) === 0, 'back on the main menu: the game holds no entry');
    await back(page);
    check(page.url() === 'about:blank', 'back on the main menu leaves the page: ' + page.url());
    await page.goto(url, { waitUntil: 'load' });
    await started(page, 'first frame after coming back');
    await waitButton(page, 'Play');

    // ---------------------------------------------------------------- deploys
    const workerVersion = () => page.evaluate(() => new Promise(done => {
      const c = navigator.serviceWorker.controller;
      if (!c) { done(null); return; }
      navigator.serviceWorker.addEventListener('message', e => done(e.data.version), { once: true });
      c.postMessage('version');
    }));
    await waitFor(page, () => navigator.serviceWorker.controller, null, 'the worker controls the page', 60);
    const v1 = await workerVersion();
    check(!!v1, 'build 1 worker: ' + v1);
    check((await prefs(page) || {}).Leveleasy1 === before.Leveleasy1, 'stars of easy 1 stored');

    // A half-updated server (the page changed after the worker's list was made) is refused whole.
    site = path.join(work, 'mixed');
    deploy(first, site, 9, { mixed: true });
    await page.evaluate(() => pellwayShell.checkForUpdate());
    await sleep(5000);
    check(await buttonAt(page, 'NewVersionRestart') === null, 'a mixed deploy is not offered');
    await page.reload({ waitUntil: 'load' });
    await started(page, 'first frame with a mixed deploy on the server');
    check(await buildOf(page) === '1' && await workerVersion() === v1, 'still build 1, whole');

    // Build 2 arrives while the game runs: offered, and the restart runs it whole.
    site = path.join(work, 'build2');
    const level2 = deploy(first, site, 2);
    await waitButton(page, 'Play');
    await page.evaluate(() => pellwayShell.checkForUpdate());
    check(await waitButton(page, 'NewVersionRestart', 60) !== null, 'build 2 offered while build 1 runs');
    check(await buildOf(page) === '1', 'nothing of build 2 runs before the restart');
    await page.screenshot({ path: path.join(out, 'phone-360x640-new-version.png') });
    await tap(page, 'NewVersionRestart');
    await sleep(2000);
    await started(page, 'first frame of build 2');
    check(await buildOf(page) === '2', 'the page is build 2 after one restart');
    check(await levelOf(page) === level2, 'the level file is build 2\'s');
    const v2 = await workerVersion();
    check(v2 && v2 !== v1, 'the worker is build 2\'s: ' + v2);
    check((await prefs(page) || {}).Leveleasy1 === before.Leveleasy1, 'progress kept across the update');

    // Build 3 arrives and is left alone: the next start takes it by itself.
    site = path.join(work, 'build3');
    const level3 = deploy(first, site, 3);
    await waitButton(page, 'Play');
    await page.evaluate(() => pellwayShell.checkForUpdate());
    check(await waitButton(page, 'NewVersionRestart', 60) !== null, 'build 3 offered');
    await page.reload({ waitUntil: 'load' });
    await sleep(2000);
    await started(page, 'first frame of the next start');
    check(await buildOf(page) === '3' && await levelOf(page) === level3, 'the next start runs build 3 whole');
    check(await buttonAt(page, 'NewVersionRestart') === null, 'and offers nothing more');
    check((await prefs(page) || {}).Leveleasy1 === before.Leveleasy1, 'progress kept');
    results.versions = { v1, v2, v3: await workerVersion() };

    // Offline: build 3's own copy starts the game.
    await page.setOfflineMode(true);
    await page.reload({ waitUntil: 'load' });
    await started(page, 'first frame offline');
    check(await buildOf(page) === '3', 'offline start runs build 3');
    await page.setOfflineMode(false);
    await page.close();

    // ---------------------------------------------------------------- other phone sizes
    for (const [w, h, top, bottom] of [[320, 568, 44, 34], [412, 915, 48, 28]]) {
      const p = await phonePage(browser, w, h, top, bottom);
      await p.goto(url, { waitUntil: 'load' });
      await started(p, `first frame at ${w}x${h}`);
      await waitButton(p, 'Play');
      await p.screenshot({ path: path.join(out, `phone-${w}x${h}-menu.png`) });
      await tap(p, 'Create');
      await waitButton(p, 'EditorSave');
      await p.screenshot({ path: path.join(out, `phone-${w}x${h}-editor.png`) });
      await back(p);
      await tap(p, 'Play');
      await tap(p, 'easy');
      await tap(p, '1');
      await boardShown(p);
      await sleep(1500);
      await p.screenshot({ path: path.join(out, `phone-${w}x${h}-level.png`) });
      await p.close();
    }
  } finally {
    await browser.close();
    server.close();
    removeProfile(profile);
    fs.rmSync(work, { recursive: true, force: true });
  }
  console.log(JSON.stringify(results));
  process.exit(failures() ? 1 : 0);
})().catch(e => { console.error(e); process.exit(1); });
