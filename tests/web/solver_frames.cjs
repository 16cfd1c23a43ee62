// How the page's frames fare while the solver works: the page has no threads, so the next-slide
// search and the level making run in slices of its frames. Opens the page (served from SITE) on a
// chosen level with the game's own command line, then measures the gaps between the browser's
// animation frames while (a) the next-slide hint searches on extra3 14, the shipped level with the
// largest search, and (b) the first level past extra3's end is made after a "restart", and for
// comparison (c) while the puzzle scene stands still. Prints one JSON line.
//   node solver_frames.cjs SITE-FOLDER   (scripts/web.sh writes the site to build/web-site)
'use strict';
const path = require('path');
const { serve, newProfile, removeProfile, launch: launchIn, emulatePhone } = require('./harness.cjs');

const site = path.resolve(process.argv[2]);
let extraArgs = [];
// The page's own command line, with the level and scene to open on.
function rewrite(name, body) {
  if (name !== 'index.html') return body;
  return Buffer.from(body.toString().replace("arguments: ['--screen', cssW + 'x' + cssH],",
    "arguments: ['--screen', cssW + 'x' + cssH].concat(" + JSON.stringify(extraArgs) + "),"));
}
const sleep = (ms) => new Promise(r => setTimeout(r, ms));

async function open(browser, url, args) {
  extraArgs = args;
  const page = await browser.newPage();
  await emulatePhone(page, 360, 640);
  await page.goto(url, { waitUntil: 'load' });
  await page.waitForFunction(() => Module.pellwayTimes && Module.pellwayTimes.firstFrame, { timeout: 60000 });
  return page;
}
const shown = (page, name) => page.evaluate((n) => Module.ccall('pellway_button_at', 'string', ['string'], [n]), name);

// Gaps between animation frames, in ms, from now until until() (evaluated in the page) holds.
async function gapsUntil(page, until, seconds) {
  return page.evaluate(async (untilText, seconds) => {
    const until = new Function('return (' + untilText + ')();');
    const gaps = [];
    const f0 = Module.pellwayFrames;
    let last = performance.now();
    const t0 = last;
    await new Promise(done => {
      const tick = () => {
        const now = performance.now();
        gaps.push(now - last);
        last = now;
        if (until() || now - t0 > seconds * 1000) done(); else requestAnimationFrame(tick);
      };
      requestAnimationFrame(tick);
    });
    // The frame that ends the stretch may be a scene change (the made level's puzzle scene).
    const beforeLast = gaps.length > 1 ? Math.max(...gaps.slice(0, -1)) : 0;
    const longGaps = gaps.map((g, i) => [i, +g.toFixed(1)]).filter(([, g]) => g > 20);
    gaps.sort((a, b) => a - b);
    return { longestBeforeLastMs: +beforeLast.toFixed(1), longGaps, frames: gaps.length, gameFrames: Module.pellwayFrames - f0, seconds: +((last - t0) / 1000).toFixed(2),
      longestMs: +gaps[gaps.length - 1].toFixed(1), medianMs: +gaps[gaps.length >> 1].toFixed(1),
      over20Ms: gaps.filter(g => g > 20).length, over33Ms: gaps.filter(g => g > 33.4).length };
  }, until.toString(), seconds);
}

(async () => {
  const { server, url } = await serve(site, { rewrite, headers: { 'Cache-Control': 'no-store' } });
  // A fresh browser for each opening: the page's service worker would serve the first command line
  // again, and its stored progress would carry over.
  const profiles = [];
  const launch = () => {
    const profile = newProfile();
    profiles.push(profile);
    return launchIn(profile);
  };
  let browser = await launch();
  const prefs = (pack, level) => ['--start-scene', 'main', '--pref', 'SelectedDifficulty=' + pack, '--pref', 'SelectedLevel=' + level,
    '--pref', 'gdprfirst=0', '--pref', 'gdprconsent=0', '--pref', 'OldPlayer=1', '--pref', 'HintsCount=5'];
  const result = {};
  try {
    let page = await open(browser, url, prefs('extra3', 14));
    for (let i = 0; i < 200 && !(await shown(page, 'NextSlide')); i++) await sleep(50);
    await sleep(2500);  // the opening wave
    result.still = await gapsUntil(page, () => false, 3);
    const at = (await shown(page, 'NextSlide')).split(' ').map(Number);
    await page.touchscreen.tap(at[0], at[1]);
    // A found slide spends a hint, which the game stores at once: the search has ended then.
    result.hintSearch = await gapsUntil(page, () => {
      try { return JSON.parse(new TextDecoder().decode(FS.readFile('/user/prefs.json'))).HintsCount === 4; } catch (e) { return false; }
    }, 60);
    await browser.close();

    browser = await launch();
    page = await open(browser, url, prefs('endless_extra3', 1));
    if (process.env.SHOT) await page.screenshot({ path: process.env.SHOT });
    result.levelMaking = await gapsUntil(page, () => Module.ccall('pellway_button_at', 'string', ['string'], ['NextSlide']) !== '', 120);
  } finally {
    await browser.close();
    server.close();
    for (const p of profiles) removeProfile(p);
  }
  console.log(JSON.stringify(result));
})().catch(e => { console.error(e); process.exit(1); });
