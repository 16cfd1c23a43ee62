// The first load as a phone on a slow link sees it, in one run: the page's own server (serve.py,
// with the precompressed files) slowed to Slow 4G (400 kB/s shared, 150 ms round trip), Chromium
// with a cold profile and its CPU four times slower (CDP Emulation.setCPUThrottlingRate), a
// 360x640 touch phone. Prints the first game frame, the menu ready for a tap, the bytes on the
// wire before it, when the late packs were in, then plays easy 1 by touch and prints the frames
// of its ball run (rate, longest gap between drawn frames, share of the screen each redrew).
//   node load_bench.cjs SITE-FOLDER 'MOVES-JSON' [--rate B/s] [--rtt MS] [--cpu N] [--trace FILE]
//                       [--trace-load FILE] [--profile FILE] [--gpu]
// --trace writes Chromium's trace of the ball run, --trace-load that of the load up to the menu
// (open them in the browser's performance panel); --profile writes the page's JavaScript and
// WebAssembly profile of the ball run (a .cpuprofile; bench/web/profile_top.py sums it). Chromium runs with --disable-gpu (composited on
// the CPU, WebGL on SwiftShader) unless --gpu (composited through SwiftShader as a graphics chip).
// --picture chooses how the page shows the game instead of its own test of the browser's WebGL.
'use strict';
const { spawn } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');

const args = process.argv.slice(2);
const opt = (name, dflt) => { const i = args.indexOf(name); return i >= 0 ? Number(args[i + 1]) : dflt; };
const [site, movesJson] = args;
const moves = JSON.parse(movesJson);
const rate = opt('--rate', 400000), rtt = opt('--rtt', 150), cpu = opt('--cpu', 4);
const traceFile = args.includes('--trace') ? args[args.indexOf('--trace') + 1] : null;
const loadTraceFile = args.includes('--trace-load') ? args[args.indexOf('--trace-load') + 1] : null;
const profileFile = args.includes('--profile') ? args[args.indexOf('--profile') + 1] : null;
const gpu = args.includes('--gpu');
const sleep = ms => new Promise(r => setTimeout(r, ms));

async function buttonAt(page, name) {
  const a = await page.evaluate(n => Module.ccall('pellway_button_at', 'string', ['string'], [n]), name);
  return a ? a.split(' ').map(Number) : null;
}
async function tap(page, name) {
  await page.waitForFunction(n => !!Module.ccall('pellway_button_at', 'string', ['string'], [n]),
    { timeout: 60000, polling: 100 }, name);
  await sleep(900);  // a screen that slides in is not yet where it lands
  const at = await buttonAt(page, name);
  await page.touchscreen.tap(at[0], at[1]);
}
async function drag(page, cdp, [x0, y0, x1, y1]) {
  const a = await page.evaluate((x, y) => Module.ccall('pellway_cell_at', 'string', ['number', 'number'], [x, y]), x0, y0);
  const [cx, cy, side] = a.split(' ').map(Number);
  const dx = (x1 - x0) * side, dy = -(y1 - y0) * side;
  const point = f => [{ x: cx + dx * f, y: cy + dy * f, id: 1 }];
  // Slow enough for a page whose CPU is four times slower to see every step of the drag.
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: point(0) });
  await sleep(150);
  for (let k = 1; k <= 12; k++) {
    await sleep(60);
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: point(k / 12) });
  }
  await sleep(200);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
}

(async () => {
  const portFile = path.join(os.tmpdir(), `pellway-bench-port-${process.pid}`);
  const server = spawn('python3', [path.join(__dirname, '../../scripts/web/serve.py'), site, '--port', '0',
    '--rate', String(rate), '--rtt', String(rtt), '--port-file', portFile], { stdio: 'ignore' });
  for (let i = 0; i < 100 && !fs.existsSync(portFile); i++) await sleep(50);
  const port = Number(fs.readFileSync(portFile, 'utf8'));
  fs.rmSync(portFile, { force: true });
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'pellway-bench-'));
  const flags = ['--headless', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--enable-unsafe-swiftshader', `--user-data-dir=${profile}`];
  if (!gpu) flags.push('--disable-gpu');
  if (process.getuid && process.getuid() === 0) flags.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: process.env.PELLWAY_CHROMIUM || '/usr/bin/chromium',
    headless: true, args: flags, defaultViewport: null });
  const out = { link: { bytesPerSecond: rate, rttMs: rtt }, cpuSlowdown: cpu, gpu };
  try {
    const page = await browser.newPage();
    await page.emulate({ userAgent: 'Mozilla/5.0 (Linux; Android 14; Phone) Mobile',
      viewport: { width: 360, height: 640, deviceScaleFactor: 2, isMobile: true, hasTouch: true } });
    const cdp = await page.createCDPSession();
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: cpu });
    if (loadTraceFile) await page.tracing.start({ path: loadTraceFile, screenshots: false });
    await page.goto(`http://127.0.0.1:${port}/index.html`, { waitUntil: 'domcontentloaded' });
    await page.waitForFunction(() => Module.pellwayTimes && Module.pellwayTimes.menuReady, { timeout: 120000, polling: 50 });
    if (loadTraceFile) await page.tracing.stop();
    const t = await page.evaluate(() => {
      const ready = Module.pellwayTimes.menuReady;
      // Bytes on the wire (headers and all) of every answer complete before the menu was ready.
      const entries = performance.getEntriesByType('navigation').concat(performance.getEntriesByType('resource'));
      const before = entries.filter(e => e.responseEnd <= ready).reduce((s, e) => s + e.transferSize, 0);
      return { firstFrameMs: Module.pellwayTimes.firstFrame, menuReadyMs: ready, bytesBeforeMenu: before };
    });
    out.firstFrameMs = Math.round(t.firstFrameMs);
    out.menuReadyMs = Math.round(t.menuReadyMs);
    out.bytesBeforeMenu = t.bytesBeforeMenu;
    await page.waitForFunction(() => Module.pellwayTimes.lateLoaded, { timeout: 120000, polling: 100 });
    out.lateLoadedMs = Math.round(await page.evaluate(() => Module.pellwayTimes.lateLoaded));
    out.bytesTotal = await page.evaluate(() => performance.getEntriesByType('navigation').concat(
      performance.getEntriesByType('resource')).reduce((s, e) => s + e.transferSize, 0));

    await tap(page, 'ConsentAccept');
    await tap(page, 'Play');
    await tap(page, 'easy');
    await tap(page, '1');
    await page.waitForFunction(() => !!Module.ccall('pellway_cell_at', 'string', ['number', 'number'], [0, 0]),
      { timeout: 60000, polling: 100 });
    await sleep(1500);
    for (const m of moves.slice(0, -1)) { await drag(page, cdp, m); await sleep(700); }
    // The last slide completes the pipe: the frames from here to the win screen are the ball run.
    const screens0 = await page.evaluate(() => Module.ccall('pellway_screens_drawn', 'number', [], []));
    await page.evaluate(() => {
      Module.pellwayFrameWork = [];
      window.benchFrames = [];
      let seen = Module.pellwayFrames;
      const tick = (now) => {
        if (Module.pellwayFrames !== seen) { seen = Module.pellwayFrames; window.benchFrames.push(now); }
        if (window.benchFrames !== null) requestAnimationFrame(tick);
      };
      requestAnimationFrame(tick);
    });
    if (traceFile) await page.tracing.start({ path: traceFile, screenshots: false });
    if (profileFile) {
      await cdp.send('Profiler.enable');
      await cdp.send('Profiler.setSamplingInterval', { interval: 200 });
      await cdp.send('Profiler.start');
    }
    await drag(page, cdp, moves[moves.length - 1]);
    await page.waitForFunction(() => !!Module.ccall('pellway_button_at', 'string', ['string'], ['Next']),
      { timeout: 60000, polling: 100 });
    if (traceFile) await page.tracing.stop();
    if (profileFile) fs.writeFileSync(profileFile, JSON.stringify((await cdp.send('Profiler.stop')).profile));
    const frames = await page.evaluate(() => { const f = window.benchFrames; window.benchFrames = null; return f; });
    const work = (await page.evaluate(() => { const w = Module.pellwayFrameWork; Module.pellwayFrameWork = null; return w; }))
      .sort((a, b) => a - b);
    const screens = await page.evaluate(() => Module.ccall('pellway_screens_drawn', 'number', [], [])) - screens0;
    // From the slide's arrival to the win screen; the first and last second are the slide and the
    // fly-off, so the middle of the run is where the ball rolls.
    const gaps = frames.slice(1).map((f, i) => f - frames[i]);
    const span = (frames[frames.length - 1] - frames[0]) / 1000;
    out.ballRun = { frames: frames.length, seconds: +span.toFixed(2), fps: +((frames.length - 1) / span).toFixed(1),
      longestGapMs: Math.round(Math.max(...gaps)), gapsOver50ms: gaps.filter(g => g > 50).length,
      // The share of the screen a drawn frame redrew, on average (1: every frame drew it all).
      screenShareDrawn: +(screens / Math.max(1, frames.length)).toFixed(2),
      // The game's own step per frame on the page's thread, in ms (mean, 95th percentile, most).
      frameWorkMs: work.length ? [work.reduce((a, b) => a + b, 0) / work.length, work[Math.floor(work.length * 0.95)],
        work[work.length - 1]].map(v => +v.toFixed(1)) : null };
  } catch (e) {
    console.log(JSON.stringify(out, null, 1));
    throw e;
  } finally {
    if (process.env.PELLWAY_BENCH_SHOT) await (await browser.pages()).pop().screenshot({ path: process.env.PELLWAY_BENCH_SHOT }).catch(() => {});
    await browser.close();
    server.kill();
    fs.rmSync(profile, { recursive: true, force: true });
  }
  console.log(JSON.stringify(out, null, 1));
})().catch(e => { console.error(e); process.exit(1); });
