// Pictures of the page on three phones with a notch's and a home bar's insets forced, to look at:
// the main menu, the level select, easy 1, its pause menu, its win screen and the editor, at
// 320x568 (ratio 2), 360x640 (ratio 3) and 412x915 (ratio 2.625), touch only, a fresh player each.
// Not a test: it fails only when a screen cannot be reached. LANGS picks the languages (default
// "en"; e.g. LANGS=en,de,ar), as the browser's first language.
//   node phone_screens.cjs SITE-FOLDER OUTPUT-FOLDER 'EASY1-MOVES-JSON'
'use strict';
const fs = require('fs');
const path = require('path');
const { check, failures, sleep, serve, newProfile, removeProfile, launch, emulatePhone, started, waitButton, tap,
  boardShown, touchDrag } = require('./harness.cjs');

const [siteArg, out, movesJson] = process.argv.slice(2);
const moves = JSON.parse(movesJson);
fs.mkdirSync(out, { recursive: true });
const phones = [[320, 568, 2, 44, 34], [360, 640, 3, 32, 24], [412, 915, 2.625, 48, 28]];
const langs = (process.env.LANGS || 'en').split(',');

async function shoot(browser, url, [w, h, ratio, top, bottom], lang) {
  const page = await browser.newPage();
  page.on('pageerror', e => check(false, 'page error: ' + e.message));
  await emulatePhone(page, w, h, ratio);
  await page.evaluateOnNewDocument((css, lang) => {
    Object.defineProperty(navigator, 'languages', { get: () => [lang] });
    Object.defineProperty(navigator, 'language', { get: () => lang });
    document.addEventListener('DOMContentLoaded', () => {
      const s = document.createElement('style');
      s.textContent = css;
      document.head.appendChild(s);
    });
  }, `:root { --pellway-inset-top: ${top}px !important; --pellway-inset-bottom: ${bottom}px !important; }`, lang);
  const cdp = await page.createCDPSession();
  const name = what => path.join(out, `screen-${w}x${h}-${lang}-${what}.png`);
  await page.goto(url, { waitUntil: 'load' });
  await started(page, `${w}x${h} ${lang}: first frame`);
  await tap(page, 'ConsentAccept');
  await waitButton(page, 'Play');
  await page.screenshot({ path: name('1-menu') });
  await tap(page, 'Create');
  await waitButton(page, 'EditorSave');
  await page.screenshot({ path: name('6-editor') });
  await page.evaluate(() => history.back());
  await tap(page, 'Play');
  await tap(page, 'easy');
  await waitButton(page, '1');
  await page.screenshot({ path: name('2-levels') });
  await tap(page, '1');
  await boardShown(page);
  await sleep(1500);
  await page.screenshot({ path: name('3-level') });
  await tap(page, 'Pause');
  await waitButton(page, 'Resume');
  await page.screenshot({ path: name('4-pause') });
  await tap(page, 'Resume');
  await sleep(800);
  for (const m of moves) await touchDrag(page, cdp, m);
  await waitButton(page, 'Next', 40);
  await sleep(2500);  // the stars come in one after another
  await page.screenshot({ path: name('5-win') });
  await page.close();
}

(async () => {
  const { server, url } = await serve(path.resolve(siteArg));
  try {
    for (const lang of langs) {
      for (const phone of phones) {
        // A fresh player each time: the privacy question, no progress.
        const profile = newProfile();
        const browser = await launch(profile);
        try {
          await shoot(browser, url, phone, lang);
        } finally {
          await browser.close();
          removeProfile(profile);
        }
      }
    }
  } finally {
    server.close();
  }
  process.exit(failures() ? 1 : 0);
})().catch(e => { console.error(e); process.exit(1); });
