// The page's sound in headless Chromium as a 360x640 touch phone, twice: as the browser is (the
// game's mix played by an audio worklet, SDL's device never opened), and with the audio worklet
// taken away before the page starts (SDL's device, a ScriptProcessorNode). Each time the music is
// heard once its pack is in; switching the sound off puts the audio context to sleep (its clock
// stands still and nothing is mixed); the tap that switches it on again is heard at once.
//   node sound_test.cjs SITE-FOLDER
'use strict';
const path = require('path');
const { check, failures, sleep, serve, newProfile, removeProfile, launch, emulatePhone, waitFor, started, tap,
  waitButton } = require('./harness.cjs');

const site = path.resolve(process.argv[2]);

// The mixer's buffers mixed and those that held sound.
const mixerCounts = page => page.evaluate(() => Module.ccall('pellway_sound_counts', 'string', [], []).split(' ').map(Number));
const processorCounts = page => page.evaluate(() => pellwaySound.counts());
const contextState = page => page.evaluate(() => {
  const c = pellwaySound.context();
  return c ? { state: c.state, time: c.currentTime } : null;
});

async function play(browser, url, withWorklet, results) {
  const what = withWorklet ? 'worklet' : 'without a worklet';
  const page = await browser.newPage();
  page.on('pageerror', e => check(false, 'page error: ' + e.message));
  page.on('console', m => {
    if (process.env.PELLWAY_WEB_VERBOSE) console.log('page:', m.text());
    if (/sound worklet could not start/.test(m.text())) check(false, 'page log: ' + m.text());
  });
  await emulatePhone(page, 360, 640);
  if (!withWorklet) {
    // A browser without audio worklets.
    await page.evaluateOnNewDocument(() => {
      delete window.AudioWorkletNode;
      delete window.AudioWorklet;
      Object.defineProperty(BaseAudioContext.prototype, 'audioWorklet', { get: () => undefined, configurable: true });
    });
  }
  await page.goto(url, { waitUntil: 'load' });
  await started(page, what + ': first frame');
  const how = await page.evaluate(() => ({ path: pellwaySound.path,
    scriptProcessor: !!(Module.SDL2 && Module.SDL2.audio && Module.SDL2.audio.scriptProcessorNode) }));
  if (withWorklet) check(how.path === 'worklet' && !how.scriptProcessor, 'the page plays through its audio worklet: ' + JSON.stringify(how));
  else check(how.path === 'script-processor' && how.scriptProcessor, 'without a worklet, SDL\'s device plays: ' + JSON.stringify(how));

  await tap(page, 'ConsentAccept');
  await waitButton(page, 'Play');
  await waitFor(page, () => Module.pellwayTimes.lateLoaded, null, what + ': sounds and music arrived', 60);
  // Sound is on for a new player: the music plays.
  check(await waitFor(page, () => Number(Module.ccall('pellway_sound_counts', 'string', [], []).split(' ')[1]) > 0, null,
    what + ': the mixer gives sound', 20), what + ': music mixed');
  const before = await processorCounts(page);
  if (withWorklet) check(before && before.sounding > 0, what + ': the processor played blocks of sound: ' + JSON.stringify(before));

  // Sound off: nothing plays, the context sleeps.
  await tap(page, 'Sound');
  const asleep = await waitFor(page, () => pellwaySound.asleep && pellwaySound.context().state === 'suspended', null,
    what + ': the context sleeps once the sound is off', 10);
  check(asleep, what + ': asleep with nothing playing');
  const s0 = await contextState(page), m0 = await mixerCounts(page);
  await sleep(1500);
  const s1 = await contextState(page), m1 = await mixerCounts(page);
  check(s1.time === s0.time && m1[0] === m0[0], `${what}: a still, silent screen does no sound work (context clock ` +
    `${s0.time.toFixed(3)} -> ${s1.time.toFixed(3)} s, buffers mixed ${m0[0]} -> ${m1[0]})`);

  // The tap that switches it on is heard.
  await tap(page, 'Sound');
  check(await waitFor(page, m => Number(Module.ccall('pellway_sound_counts', 'string', [], []).split(' ')[1]) > m, m1[1],
    what + ': sound mixed again after the tap', 10), what + ': the tap that switches sound on is mixed');
  check(await waitFor(page, () => pellwaySound.context().state === 'running', null, what + ': awake', 10), what + ': awake again');
  await sleep(1000);
  const after = await processorCounts(page);
  if (withWorklet) check(after && after.sounding > before.sounding, what + ': the processor plays it: ' + JSON.stringify(after));
  results[withWorklet ? 'worklet' : 'fallback'] = { mixer: await mixerCounts(page), processor: after };
  await page.close();
}

(async () => {
  const { server, url } = await serve(site);
  const results = {};
  for (const withWorklet of [true, false]) {
    // A new profile each time: the second must not find the first's service worker or progress.
    const profile = newProfile('pellway-sound-');
    const browser = await launch(profile);
    try {
      await play(browser, url, withWorklet, results);
    } finally {
      await browser.close();
      removeProfile(profile);
    }
  }
  server.close();
  console.log(JSON.stringify(results));
  process.exit(failures() ? 1 : 0);
})().catch(e => { console.error(e); process.exit(1); });
