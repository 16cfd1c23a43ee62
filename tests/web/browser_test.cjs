// The page as a phone plays it: headless Chromium at 360x640 CSS pixels, pixel ratio 2, touch
// only. A fresh player answers the privacy question, goes from the main menu to easy 1 by taps,
// wins it with touch drags, reloads the page and finds the stars and the unlocked level 2 again.
// Prints the times and rates it measured as JSON; writes screenshots to the output folder.
//   node browser_test.cjs SITE-FOLDER OUTPUT-FOLDER 'MOVES-JSON'   (moves: [[x0,y0,x1,y1],...])
'use strict';
const fs = require('fs');
const path = require('path');
const { check, failures, sleep, serve, newProfile, removeProfile, launch, emulatePhone, waitFor, buttonAt, waitButton,
  tap, touchDrag, storedPrefs } = require('./harness.cjs');

const [siteArg, out, movesJson] = process.argv.slice(2);
const site = path.resolve(siteArg);
const moves = JSON.parse(movesJson);
fs.mkdirSync(out, { recursive: true });

// Animation frames the browser ran and frames the game drew over a stretch of real time.
async function rates(page, ms) {
  return page.evaluate(async (ms) => {
    const f0 = Module.pellwayFrames;
    let raf = 0;
    const t0 = performance.now();
    await new Promise(done => {
      const tick = () => { raf++; if (performance.now() - t0 < ms) requestAnimationFrame(tick); else done(); };
      requestAnimationFrame(tick);
    });
    const s = (performance.now() - t0) / 1000;
    return { animationFrames: +(raf / s).toFixed(1), gameFrames: +((Module.pellwayFrames - f0) / s).toFixed(1) };
  }, ms);
}

(async () => {
  const sent = {};
  const { server, url } = await serve(site, { count: sent });
  const profile = newProfile();
  const browser = await launch(profile);
  const measured = {};
  try {
    const page = await browser.newPage();
    page.on('console', m => {
      if (process.env.PELLWAY_WEB_VERBOSE) console.log('page:', m.text());
      // The engine logs a sound, font or ICU item it could not load; the page's data must hold them all.
      if (/cannot|could not|failed to load|no such|exception/i.test(m.text()) && !/GL Driver|favicon/.test(m.text())) check(false, 'page log: ' + m.text());
    });
    page.on('pageerror', e => check(false, 'page error: ' + e.message));
    await emulatePhone(page, 360, 640);
    const cdp = await page.createCDPSession();

    await page.goto(url, { waitUntil: 'load' });
    if (await waitFor(page, () => Module.pellwayTimes && Module.pellwayTimes.firstFrame, null, 'first frame drawn', 60)) {
      measured.firstFrameMs = Math.round(await page.evaluate(() => Module.pellwayTimes.firstFrame));
    }
    const canvas = await page.evaluate(() => [canvas.width, canvas.height, document.documentElement.scrollHeight]);
    check(canvas[0] === 720 && canvas[1] === 1280, `canvas at the screen's pixels (720x1280): ${canvas[0]}x${canvas[1]}`);
    check(canvas[2] <= 640, 'nothing to scroll');

    // Line breaks and letter cases from the browser's segmenter and case mapping, through the
    // game's own calls: words keep their spaces, Japanese keeps its phrases (and opens them up when
    // every break is asked for) without starting a line on a small kana or closing mark, Korean
    // breaks only at spaces, and the cases follow the culture.
    const breaks = [
      ['Slide a tile', 0, 'Slide |a |tile'],
      ['well-known', 0, 'well-|known'],
      ['広告を表示します。', 0, '広告を|表示します。'],
      ['ゲームは', 1, 'ゲー|ム|は'],
      ['레벨 선택', 0, '레벨 |선택'],
      ['选择关卡。', 0, '选|择|关|卡。'],
    ];
    for (const [text, every, want] of breaks) {
      const got = await page.evaluate((t, e) => Module.ccall('pellway_line_pieces_probe', 'string', ['string', 'number'], [t, e]), text, every);
      check(got === want, `line pieces of "${text}"${every ? ' (every break)' : ''}: ${got}`);
    }
    const cases = [
      ['istanbul', 1, 'tr-TR', 'İSTANBUL'], ['straße', 1, 'de-DE', 'STRASSE'], ['IJSSEL MEER', 3, 'nl-NL', 'IJssel Meer'],
      ['level complete', 3, 'en-US', 'Level Complete'], ['dža', 3, 'hr-HR', 'Dža'], ['ÉTÉ', 2, 'fr-FR', 'été'],
    ];
    for (const [text, format, culture, want] of cases) {
      const got = await page.evaluate((t, f, c) => Module.ccall('pellway_case_probe', 'string', ['string', 'number', 'string'], [t, f, c]), text, format, culture);
      check(got === want, `case ${format} of "${text}" in ${culture}: ${got}`);
    }

    // Dates the hint allowance stores are written and read back by the browser's Intl in every
    // culture the game has a table for, on a twelve- and a twenty-four-hour clock alike.
    for (const culture of ['en-US', 'de-DE', 'fr-FR', 'es-ES', 'pt-BR', 'ro-RO', 'tr-TR', 'ru-RU', 'zh-CN', 'zh-TW',
                           'ja-JP', 'ko-KR', 'it-IT', 'nl-NL', 'nb-NO', 'ar', 'ar-EG', '']) {
      const bad = [];
      for (const ms of [Date.UTC(2027, 0, 2, 15, 4, 5), Date.UTC(2026, 11, 31, 0, 0, 0), Date.UTC(2027, 6, 9, 12, 30, 59)]) {
        const text = await page.evaluate((m, c) => Module.ccall('pellway_date_round_trip', 'string', ['number', 'string'], [m, c]), ms, culture);
        if (!text) bad.push(new Date(ms).toISOString());
      }
      check(bad.length === 0, `dates read back in culture "${culture}"` + (bad.length ? ': not ' + bad.join(', ') : ''));
    }

    await tap(page, 'ConsentAccept');
    await waitButton(page, 'Play');
    check((await buttonAt(page, 'Quit')) === null && (await buttonAt(page, 'Privacy')) !== null,
      'no Quit button on a page');
    await page.screenshot({ path: path.join(out, 'menu.png') });
    measured.menu = await rates(page, 2000);
    await tap(page, 'Play');
    await tap(page, 'easy');
    await tap(page, '1');
    await waitFor(page, () => !!Module.ccall('pellway_cell_at', 'string', ['number', 'number'], [0, 0]), null, 'board shown');
    await sleep(1500);
    await page.screenshot({ path: path.join(out, 'level.png') });
    for (const m of moves) await touchDrag(page, cdp, m);
    measured.ballRun = await rates(page, 1500);
    const won = await waitButton(page, 'Next', 40);
    check(won !== null, 'win screen after the touch drags');
    await sleep(1500);
    await page.screenshot({ path: path.join(out, 'win.png') });
    await waitFor(page, () => Module.pellwayStored > 0, null, 'progress stored in IndexedDB');
    const before = await storedPrefs(page);
    check(before && before.Leveleasy1 > 0, 'stars stored: ' + JSON.stringify(before && before.Leveleasy1));

    // A reload starts the program afresh: only IndexedDB carries the progress over, and the page's
    // history the screen it was on.
    await page.reload({ waitUntil: 'load' });
    await waitFor(page, () => Module.pellwayTimes && Module.pellwayTimes.firstFrame, null, 'first frame after reload', 60);
    const after = await storedPrefs(page);
    check(after && after.Leveleasy1 === before.Leveleasy1, 'stars still there after the reload');
    check(after && Object.keys(after).length === Object.keys(before).length, 'every stored key came back');
    check((await buttonAt(page, 'ConsentAccept')) === null, 'the privacy answer is remembered');
    check(await waitFor(page, () => !!Module.ccall('pellway_cell_at', 'string', ['number', 'number'], [0, 0]), null,
      'the reload comes back to the level'), 'back on easy 1 after the reload');
    await tap(page, 'Pause');
    await tap(page, 'PauseMenu');
    await tap(page, 'Play');
    await tap(page, 'easy');
    await waitButton(page, '2');
    await page.screenshot({ path: path.join(out, 'levels-after-reload.png') });
    // A locked level's button does nothing; an open one starts its level.
    await tap(page, '2');
    check(await waitFor(page, () => !!Module.ccall('pellway_cell_at', 'string', ['number', 'number'], [0, 0]), null,
      'level 2 opens after the reload'), 'level 2 unlocked');
    await sleep(1500);  // landed: the page's history has the level now

    // Offline: the service worker's copy alone starts the game, progress and all.
    await page.setOfflineMode(true);
    const served = Object.values(sent).reduce((a, b) => a + b, 0);
    await page.reload({ waitUntil: 'load' });
    await waitFor(page, () => Module.pellwayTimes && Module.pellwayTimes.firstFrame, null, 'first frame offline', 60);
    check((await storedPrefs(page) || {}).Leveleasy1 === before.Leveleasy1, 'offline start keeps the stars');
    check(Object.values(sent).reduce((a, b) => a + b, 0) === served, 'nothing asked of the server while offline');
    check(await waitFor(page, () => !!Module.ccall('pellway_cell_at', 'string', ['number', 'number'], [0, 0]), null,
      'level 2 again, offline'), 'the offline start comes back to level 2');
    measured.requests = sent;
  } finally {
    await browser.close();
    server.close();
    removeProfile(profile);
  }
  console.log(JSON.stringify(measured));
  process.exit(failures() ? 1 : 0);
})().catch(e => { console.error(e); process.exit(1); });
