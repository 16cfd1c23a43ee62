// The game's own start-up steps on the page (its --timings log), with the CPU slowed as on a phone
// but no link slowdown: what each step of the start costs once the files are in, apart from the
// download. Prints each step's milliseconds since the one before, averaged over the runs.
//   node startup_steps.cjs SITE-FOLDER [--cpu N] [--runs N]
'use strict';
const path = require('path');
const h = require(path.join(__dirname, '../../tests/web/harness.cjs'));

const args = process.argv.slice(2);
const opt = (name, dflt) => { const i = args.indexOf(name); return i >= 0 ? Number(args[i + 1]) : dflt; };
const site = args[0], cpu = opt('--cpu', 4), runs = opt('--runs', 3);

(async () => {
  const rewrite = (name, body) => name !== 'index.html' ? body : Buffer.from(body.toString().replace(
    "arguments: ['--screen', cssW + 'x' + cssH]", "arguments: ['--screen', cssW + 'x' + cssH, '--timings']"));
  const { server, url } = await h.serve(site, { rewrite, headers: { 'Cache-Control': 'no-store' } });
  const sums = new Map();
  try {
    for (let r = 0; r < runs; r++) {
      const profile = h.newProfile();
      const browser = await h.launch(profile);
      try {
        const page = await browser.newPage();
        await h.emulatePhone(page);
        const cdp = await page.target().createCDPSession();
        await cdp.send('Emulation.setCPUThrottlingRate', { rate: cpu });
        const lines = [];
        page.on('console', m => lines.push(m.text()));
        await page.goto(url);
        await page.waitForFunction(() => typeof Module !== 'undefined' && Module.pellwayFrames > 2, { timeout: 60000, polling: 50 });
        await h.sleep(500);
        for (const line of lines) {
          // "timings:   1234.5 ms   +123.4 ms  step": the step and its time since the one before.
          const m = line.match(/^timings:\s+[0-9.]+ ms\s+([+-][0-9.]+) ms\s+(.*)$/);
          if (m) sums.set(m[2], (sums.get(m[2]) || 0) + Number(m[1]));
        }
      } finally {
        await browser.close();
        h.removeProfile(profile);
      }
    }
  } finally {
    server.close();
  }
  for (const [step, sum] of sums) console.log(`${(sum / runs).toFixed(1).padStart(8)} ms  ${step}`);
})().catch(e => { console.error(e); process.exit(1); });
