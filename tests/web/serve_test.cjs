// The page's own server (scripts/web/serve.py) answers as the README asks of a host: the page, the
// service worker, the scripts and the module always revalidated, only the content-named packs
// cached for good; the precompressed copy the request accepts, with the original's type; an
// unchanged file revalidated as a 304; nothing outside the site folder.
//   node serve_test.cjs SITE-FOLDER
'use strict';
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const { spawn } = require('child_process');
const { check, failures, sleep } = require('./harness.cjs');

const built = path.resolve(process.argv[2]);

function get(port, name, headers = {}) {
  return new Promise((done, fail) => {
    http.get({ host: '127.0.0.1', port, path: '/' + name, headers }, res => {
      res.resume();
      res.on('end', () => done({ status: res.statusCode, headers: res.headers }));
    }).on('error', fail);
  });
}

(async () => {
  const work = fs.mkdtempSync(path.join(os.tmpdir(), 'pellway-serve-'));
  const site = path.join(work, 'site');
  fs.cpSync(built, site, { recursive: true });
  const pack = fs.readdirSync(path.join(site, 'packs')).find(f => f.endsWith('.bin'));
  // A file in the packs' folder whose name says nothing of its content.
  fs.copyFileSync(path.join(site, 'packs', pack), path.join(site, 'packs', 'unnamed.bin'));
  fs.writeFileSync(path.join(work, 'outside.html'), 'not the site');
  const portFile = path.join(work, 'port');
  const server = spawn('python3', [path.join(__dirname, '../../scripts/web/serve.py'), site, '--port', '0', '--port-file', portFile],
    { stdio: ['ignore', 'ignore', 'inherit'] });
  try {
    let port = null;
    for (let i = 0; i < 100 && !port; i++) {
      await sleep(50);
      if (fs.existsSync(portFile)) port = Number(fs.readFileSync(portFile, 'utf8')) || null;
    }
    if (!check(port !== null, 'serve.py listens')) return;
    const br = { 'Accept-Encoding': 'gzip, deflate, br' };
    const always = 'no-cache', forGood = 'public, max-age=31536000, immutable';
    // [file, request headers, status, Cache-Control, Content-Encoding, Content-Type]
    const cases = [
      ['', br, 200, always, 'br', 'text/html; charset=utf-8'],
      ['index.html', { 'Accept-Encoding': 'gzip' }, 200, always, 'gzip', 'text/html; charset=utf-8'],
      ['sw.js', br, 200, always, 'br', 'text/javascript'],
      ['shell.js', {}, 200, always, undefined, 'text/javascript'],
      ['sound-worklet.js', br, 200, always, 'br', 'text/javascript'],
      ['pellway-tubes.js', br, 200, always, 'br', 'text/javascript'],
      ['pellway-tubes.wasm', br, 200, always, 'br', 'application/wasm'],
      ['manifest.webmanifest', br, 200, always, 'br', 'application/manifest+json'],
      ['packs/' + pack, br, 200, forGood, 'br', 'application/octet-stream'],
      ['packs/unnamed.bin', br, 200, always, undefined, 'application/octet-stream'],
      ['%2e%2e/outside.html', {}, 404, undefined, undefined, undefined],
      ['site/../../outside.html', {}, 404, undefined, undefined, undefined],
      ['%2e%2e/%2e%2e/etc/passwd', {}, 404, undefined, undefined, undefined],
      ['no-such-file.js', {}, 404, undefined, undefined, undefined],
    ];
    for (const [name, headers, status, cache, encoding, type] of cases) {
      const r = await get(port, name, headers);
      const got = [r.status, r.headers['cache-control'], r.headers['content-encoding'], r.headers['content-type']];
      check(JSON.stringify(got) === JSON.stringify([status, cache, encoding, type]), `/${name}: ${JSON.stringify(got)}`);
      if (status === 200) check(r.headers.vary === 'Accept-Encoding', `/${name} varies by its encoding`);
    }
    // The worker and the page come back as 304 while unchanged: revalidating costs a round trip.
    for (const name of ['sw.js', 'index.html']) {
      const first = await get(port, name, br);
      const again = await get(port, name, Object.assign({ 'If-None-Match': first.headers.etag }, br));
      check(!!first.headers.etag && again.status === 304, `/${name} revalidated: ${again.status}`);
    }
  } finally {
    server.kill();
    fs.rmSync(work, { recursive: true, force: true });
  }
  console.log(failures() ? `${failures()} failed` : 'serve: all passed');
  process.exit(failures() ? 1 : 0);
})().catch(e => { console.error(e); process.exit(1); });
