// A link to a friend's level in headless Chromium: the page with a level code after '#' starts
// straight into the puzzle, and a link whose code has a typo starts on the start screen. In the
// editor, the code panel's Paste reads the browser's clipboard: refused without the page's
// permission (and says so), and with it the code comes in and opens the puzzle.
//   node level_link_test.cjs SITE-FOLDER SHOTS-FOLDER CODE
'use strict';
const fs = require('fs');
const path = require('path');
const { check, failures, serve, newProfile, removeProfile, launch, emulatePhone } = require('./harness.cjs');

const [siteArg, shotsArg, code] = process.argv.slice(2);
const site = path.resolve(siteArg);
fs.mkdirSync(shotsArg, { recursive: true });

const shown = name => !!Module.ccall('pellway_button_at', 'string', ['string'], [name]);

async function open(browser, url) {
  const page = await browser.newPage();
  page.on('pageerror', e => check(false, 'page error: ' + e.message));
  await emulatePhone(page, 360, 640);
  await page.goto(url, { waitUntil: 'load' });
  await page.waitForFunction(() => Module.pellwayTimes && Module.pellwayTimes.firstFrame, { timeout: 60000 });
  return page;
}

(async () => {
  const { server, url: base } = await serve(site);
  const profile = newProfile('pellway-link-');
  const browser = await launch(profile);
  try {
    const page = await open(browser, base + '#' + code);
    // The puzzle's own buttons, with no start screen before them.
    const inPuzzle = await page.waitForFunction(shown, { timeout: 30000, polling: 50 }, 'Pause').then(() => true, () => false);
    check(inPuzzle, 'a link with a code opens the puzzle');
    check(!(await page.evaluate(shown, 'Play')), 'no start screen on the way');
    await new Promise(r => setTimeout(r, 1500));
    await page.screenshot({ path: path.join(shotsArg, 'level-link.png') });
    await page.close();

    const typo = code.slice(0, 5) + (code[5] === 'Z' ? 'Y' : 'Z') + code.slice(6);
    const other = await open(browser, base + '#' + typo);
    // A first visit asks about privacy over the start screen before its Play shows.
    const onStart = await other.waitForFunction(() => ['Play', 'ConsentAccept'].some(n => !!Module.ccall('pellway_button_at', 'string', ['string'], [n])),
      { timeout: 30000, polling: 50 }).then(() => true, () => false);
    check(onStart, 'a link whose code has a typo starts on the start screen');
    check(!(await other.evaluate(shown, 'Pause')), 'and not in a puzzle');

    // The editor's code panel on the same page.
    const label = name => Module.ccall('pellway_label_text', 'string', ['string'], [name]);
    const tapShown = async (name) => {
      const ok = await other.waitForFunction(shown, { timeout: 30000, polling: 50 }, name).then(() => true, () => false);
      if (!check(ok, 'button ' + name + ' shown')) return false;
      await new Promise(r => setTimeout(r, 900));
      const at = (await other.evaluate(n => Module.ccall('pellway_button_at', 'string', ['string'], [n]), name)).split(' ').map(Number);
      await other.touchscreen.tap(at[0], at[1]);
      return true;
    };
    if (await other.evaluate(shown, 'ConsentAccept')) await tapShown('ConsentAccept');
    await tapShown('Create');
    await tapShown('EditorLevelCode');
    const origin = new URL(base).origin;
    const context = browser.defaultBrowserContext();
    await context.overridePermissions(origin, []);
    await tapShown('CodePaste');
    const refused = await other.waitForFunction(label, { timeout: 10000, polling: 50 }, 'CodeMessage').then(() => true, () => false);
    check(refused, 'a paste the browser refuses says so: ' + JSON.stringify(await other.evaluate(label, 'CodeMessage')));
    check((await other.evaluate(label, 'CodeText')) === '', 'and puts nothing in the field');
    await context.overridePermissions(origin, ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
    await other.bringToFront();
    await other.evaluate(t => navigator.clipboard.writeText(t), 'Try this one:\n' + base + '#' + code.toLowerCase());
    await tapShown('CodePaste');
    const pasted = await other.waitForFunction(c => Module.ccall('pellway_label_text', 'string', ['string'], ['CodeText']).replace(/ /g, '') === c,
      { timeout: 10000, polling: 50 }, code).then(() => true, () => false);
    check(pasted, 'the pasted link brings its code into the field: ' + JSON.stringify(await other.evaluate(label, 'CodeText')));
    check(!(await other.evaluate(label, 'CodeMessage')), 'and the refusal is gone');
    await other.screenshot({ path: path.join(shotsArg, 'editor-code-pasted.png') });
    await tapShown('CodePlay');
    const played = await other.waitForFunction(shown, { timeout: 30000, polling: 50 }, 'Pause').then(() => true, () => false);
    check(played, 'the pasted code opens the puzzle');
  } finally {
    await browser.close();
    server.close();
    removeProfile(profile);
  }
  console.log(failures() ? `${failures()} failed` : 'level link: all passed');
  process.exit(failures() ? 1 : 0);
})().catch(e => { console.error(e); process.exit(1); });
