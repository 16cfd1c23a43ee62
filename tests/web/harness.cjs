// What every browser test of the page shares: a small static server for the site folder, headless
// Chromium launched as the tests want it, a phone's screen, and the game's own probes to find a
// button or a board cell and put a finger there. Checks print "ok"/"FAIL" lines and are counted
// here; a test ends with process.exit(harness.failures() ? 1 : 0).
'use strict';
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');

const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.webmanifest': 'application/manifest+json', '.png': 'image/png',
  '.json': 'application/json' };

// How long a wait looks again, in ms (or 'raf': every animation frame); a test may set its own.
const defaults = { polling: 100 };

let failed = 0;
function check(ok, what) {
  console.log((ok ? 'ok   ' : 'FAIL ') + what);
  if (!ok) failed++;
  return ok;
}
const failures = () => failed;
const sleep = ms => new Promise(r => setTimeout(r, ms));

// Serves the folder folderNow() names at the time of each request (a test switches it to deploy
// another build). Options: count (an object that gets each file's number of answers),
// lastModified (send the file's age, as a plain static server does, and no caching advice),
// headers (more headers for every answer), rewrite(name, bytes) (the body to send instead).
// Resolves to { server, origin, url } once it listens on a free port of 127.0.0.1.
async function serve(folderNow, { count = null, lastModified = false, headers = {}, rewrite = null } = {}) {
  const folder = typeof folderNow === 'function' ? folderNow : () => folderNow;
  const server = http.createServer((req, res) => {
    const site = path.resolve(folder());
    const name = decodeURIComponent(new URL(req.url, 'http://x').pathname).replace(/^\/+/, '') || 'index.html';
    const file = path.join(site, path.normalize(name));
    if (!file.startsWith(site + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) { res.writeHead(404); res.end(); return; }
    let body = fs.readFileSync(file);
    if (count) count[name] = (count[name] || 0) + 1;
    if (rewrite) body = rewrite(name, body);
    const head = Object.assign({ 'Content-Type': types[path.extname(file)] || 'application/octet-stream' }, headers);
    if (lastModified) head['Last-Modified'] = fs.statSync(file).mtime.toUTCString();
    res.writeHead(200, head);
    res.end(body);
  });
  await new Promise(r => server.listen(0, '127.0.0.1', r));
  const origin = `http://127.0.0.1:${server.address().port}`;
  return { server, origin, url: origin + '/index.html' };
}

// A new profile folder (removed by the caller with removeProfile) and a headless Chromium on it.
// More switches in extraArgs; opts go to puppeteer.launch.
function newProfile(prefix = 'pellway-chromium-') {
  return fs.mkdtempSync(path.join(os.tmpdir(), prefix));
}
function removeProfile(profile) {
  fs.rmSync(profile, { recursive: true, force: true });
}
async function launch(profile, extraArgs = [], opts = {}) {
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--enable-unsafe-swiftshader', `--user-data-dir=${profile}`,
    '--autoplay-policy=no-user-gesture-required', ...extraArgs];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return puppeteer.launch(Object.assign({ executablePath: process.env.PELLWAY_CHROMIUM || '/usr/bin/chromium',
    headless: true, args, defaultViewport: null }, opts));
}
// Switches that keep a tab playing at full speed when another is in front of it.
const backgroundArgs = ['--disable-background-timer-throttling', '--disable-renderer-backgrounding',
  '--disable-backgrounding-occluded-windows'];

// A touch-only Android phone of width x height CSS pixels.
async function emulatePhone(page, width = 360, height = 640, scale = 2) {
  await page.emulate({ userAgent: 'Mozilla/5.0 (Linux; Android 14; Phone) Mobile',
    viewport: { width, height, deviceScaleFactor: scale, isMobile: true, hasTouch: true } });
}

async function waitFor(page, fn, arg, what, seconds = 30, polling = defaults.polling) {
  try {
    await page.waitForFunction(fn, { timeout: seconds * 1000, polling }, arg);
    return true;
  } catch (e) {
    check(false, what + ' (timed out)');
    return false;
  }
}
// The game has drawn its first frame (the page may still be loading its script).
function started(page, what, seconds = 60) {
  return waitFor(page, () => typeof Module !== 'undefined' && Module.pellwayTimes && Module.pellwayTimes.firstFrame,
    null, what, seconds);
}
// "x y" in CSS pixels as numbers, or null when the game shows no usable button of that name.
async function buttonAt(page, name) {
  const a = await page.evaluate(n => typeof Module !== 'undefined' && Module.ccall ?
    Module.ccall('pellway_button_at', 'string', ['string'], [n]) : '', name).catch(() => '');
  return a ? a.split(' ').map(Number) : null;
}
async function waitButton(page, name, seconds = 30) {
  const ok = await waitFor(page, n => typeof Module !== 'undefined' && Module.ccall &&
    !!Module.ccall('pellway_button_at', 'string', ['string'], [n]), name, 'button ' + name + ' shown', seconds);
  // A screen that slides in is not yet where it lands.
  await sleep(900);
  return ok ? buttonAt(page, name) : null;
}
async function tap(page, name) {
  const at = await waitButton(page, name);
  if (!check(at !== null, 'tap ' + name)) return false;
  await page.touchscreen.tap(at[0], at[1]);
  return true;
}
function boardShown(page, what = 'board shown') {
  return waitFor(page, () => !!Module.ccall('pellway_cell_at', 'string', ['number', 'number'], [0, 0]), null, what);
}
// One slide by touch, move = [x0, y0, x1, y1] in board cells, through the page's CDP session.
async function touchDrag(page, cdp, move) {
  const [x0, y0, x1, y1] = move;
  const a = await page.evaluate((x, y) => Module.ccall('pellway_cell_at', 'string', ['number', 'number'], [x, y]), x0, y0);
  if (!check(!!a, `board cell ${x0},${y0} on screen`)) return false;
  const [cx, cy, side] = a.split(' ').map(Number);
  // Board y grows upward, the page's downward.
  const dx = (x1 - x0) * side, dy = -(y1 - y0) * side;
  const point = f => [{ x: cx + dx * f, y: cy + dy * f, id: 1 }];
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: point(0) });
  for (let k = 1; k <= 8; k++) {
    await sleep(16);
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: point(k / 8) });
  }
  await sleep(50);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await sleep(700);
  return true;
}
// What IndexedDB holds, one record per key: what the next start of the page will find (null when
// it cannot be read).
function storedPrefs(page) {
  return page.evaluate(() => new Promise(ok => {
    const r = indexedDB.open('pellway-progress', 1);
    r.onerror = () => ok(null);
    r.onsuccess = () => {
      const st = r.result.transaction('prefs', 'readonly').objectStore('prefs');
      const keys = st.getAllKeys(), values = st.getAll();
      values.onsuccess = () => { const o = {}; keys.result.forEach((k, i) => { o[k] = values.result[i]; }); r.result.close(); ok(o); };
      values.onerror = () => ok(null);
    };
  }));
}

module.exports = { defaults, check, failures, sleep, serve, newProfile, removeProfile, launch, backgroundArgs, emulatePhone,
  waitFor, started, buttonAt, waitButton, tap, boardShown, touchDrag, storedPrefs };
