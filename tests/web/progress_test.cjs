// Saves in the page's life on a phone, in headless Chromium as a 360x640 touch phone. Two tabs of
// one browser play at once: one wins a level while the other switches the sound again and again,
// then the other way round; every win, unlock and switch must be in IndexedDB, and each tab sees
// the other's unlock. Then the browser is killed 0, 50 and 200 ms after the ball arrives, and the
// next start must still have the stars.
//   node progress_test.cjs SITE-FOLDER 'EASY1-MOVES-JSON' 'EASY2-MOVES-JSON'   (moves: [[x0,y0,x1,y1],...])
'use strict';
const path = require('path');
const harness = require('./harness.cjs');
const { check, failures, sleep, serve, newProfile, removeProfile, emulatePhone, waitFor, buttonAt, tap, touchDrag,
  storedPrefs: stored } = harness;

const [siteArg, moves1Json, moves2Json] = process.argv.slice(2);
const site = path.resolve(siteArg);
const movesOf = { 1: JSON.parse(moves1Json), 2: JSON.parse(moves2Json) };
// Two tabs race and a kill follows a win here: its waits look twice as often.
harness.defaults.polling = 50;

// Both tabs play at once: neither is slowed for being behind the other.
const launch = profile => harness.launch(profile, harness.backgroundArgs);
// Each in a window of its own: a tab behind another is hidden, and a hidden page draws no frames.
let windows = 0;
async function openPage(browser, url) {
  const blank = 'about:blank#window' + ++windows;
  const cdp = await browser.target().createCDPSession();
  await cdp.send('Target.createTarget', { url: blank, newWindow: true });
  const page = await (await browser.waitForTarget(t => t.url() === blank)).page();
  page.on('pageerror', e => check(false, 'page error: ' + e.message));
  page.on('console', m => { if (/could not be stored|could not be read/.test(m.text())) check(false, 'page log: ' + m.text()); });
  await emulatePhone(page, 360, 640);
  page.cdp = await page.createCDPSession();
  await page.goto(url, { waitUntil: 'load' });
  await waitFor(page, () => Module.pellwayTimes && Module.pellwayTimes.firstFrame, null, 'first frame drawn', 60);
  return page;
}
// From the main menu into easy `level` and its win, up to the moment the stars are written.
async function win(page, level) {
  await tap(page, 'Play');
  await tap(page, 'easy');
  await tap(page, String(level));
  await waitFor(page, () => !!Module.ccall('pellway_cell_at', 'string', ['number', 'number'], [0, 0]), null, 'board shown');
  await sleep(1500);
  for (const m of movesOf[level]) await touchDrag(page, page.cdp, m);
}
// The game's own copy of its preferences holds the stars the moment the ball arrives.
function starsWritten(page, level) {
  return waitFor(page, key => {
    try { return JSON.parse(new TextDecoder().decode(FS.readFile('/prefs/prefs.json')))[key] > 0; } catch (e) { return false; }
    // Looked at every animation frame, so the kill follows the arrival within one frame.
  }, 'Leveleasy' + level, 'stars of easy ' + level + ' written', 60, 'raf');
}
async function toggleSound(page, times) {
  await waitFor(page, () => !!Module.ccall('pellway_button_at', 'string', ['string'], ['Sound']), null, 'Sound shown');
  for (let i = 0; i < times; i++) {
    const at = await buttonAt(page, 'Sound');
    if (at) await page.touchscreen.tap(at[0], at[1]);
    await sleep(120);
  }
}
const soundOf = async page => page.evaluate(() =>
  JSON.parse(new TextDecoder().decode(FS.readFile('/prefs/prefs.json'))).soundon);

async function twoTabs(url) {
  const profile = newProfile('pellway-tabs-');
  const browser = await launch(profile);
  try {
    const a = await openPage(browser, url);
    await tap(a, 'ConsentAccept');
    const b = await openPage(browser, url);
    await waitFor(b, () => !!Module.ccall('pellway_button_at', 'string', ['string'], ['Play']), null, 'tab B takes the answer tab A gave');
    // A wins easy 1 while B switches the sound seven times.
    await Promise.all([win(a, 1).then(() => starsWritten(a, 1)), toggleSound(b, 7)]);
    await sleep(1500);
    const bSound = await soundOf(b);
    let s = await stored(a);
    check(s.Leveleasy1 === 3, 'tab A\'s stars kept while tab B saved: ' + s.Leveleasy1);
    check(s.Leveleasy2unlocked === 1, 'tab A\'s unlock kept');
    check(s.soundon === bSound && bSound === 0, 'tab B\'s last switch kept: ' + s.soundon);
    // The other way round: B, whose copy was never reloaded, finds level 2 open and wins it while
    // A, back on the main menu, switches the sound.
    await tap(a, 'WinMenu');
    await Promise.all([win(b, 2).then(() => starsWritten(b, 2)), toggleSound(a, 4)]);
    await sleep(1500);
    const aSound = await soundOf(a);
    s = await stored(b);
    check(s.Leveleasy1 === 3 && s.Leveleasy2 === 3 && s.Leveleasy3unlocked === 1, 'both tabs\' wins kept: ' +
      JSON.stringify([s.Leveleasy1, s.Leveleasy2, s.Leveleasy3unlocked]));
    check(s.soundon === aSound, 'tab A\'s last switch kept: ' + s.soundon);
    check(s.gdprconsent !== undefined, 'the privacy answer kept');
  } finally {
    await browser.close();
    removeProfile(profile);
  }
}

async function killedAfterArrival(url, ms) {
  const profile = newProfile('pellway-kill-');
  let browser = await launch(profile);
  try {
    const page = await openPage(browser, url);
    await tap(page, 'ConsentAccept');
    await win(page, 1);
    await starsWritten(page, 1);
    await sleep(ms);
    browser.process().kill('SIGKILL');
    await new Promise(r => browser.process().once('exit', r));
    browser = await launch(profile);
    const again = await openPage(browser, url);
    const s = await stored(again);
    check(s && s.Leveleasy1 === 3, `killed ${ms} ms after the ball arrived: stars kept (${s && s.Leveleasy1})`);
    check(s && s.Leveleasy2unlocked === 1, `killed ${ms} ms after the ball arrived: unlock kept`);
  } finally {
    await browser.close().catch(() => {});
    removeProfile(profile);
  }
}

(async () => {
  const { server, url } = await serve(site);
  try {
    await twoTabs(url);
    for (const ms of [0, 50, 200]) await killedAfterArrival(url, ms);
  } finally {
    server.close();
  }
  process.exit(failures() ? 1 : 0);
})().catch(e => { console.error(e); process.exit(1); });
