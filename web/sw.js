// Keeps the whole game for offline play. The build writes FILES (every file of the site with its
// SHA-256), so a change to any of them is a new worker. A new worker fetches every file past the
// browser's HTTP cache and checks it against its hash: a half-updated server fails the install,
// and the running version stays whole until the next try. The new version waits until the page
// asks for it (the player's restart, or the next start) and then replaces the old one whole.
const FILES = @FILES@;
const VERSION = '@VERSION@';
const STORE = 'pellway-' + VERSION;

async function sha256(buffer) {
  const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', buffer));
  return Array.from(digest, b => b.toString(16).padStart(2, '0')).join('');
}

// The first version may take what the page has just loaded from the HTTP cache; a later one
// goes past it (an old copy kept there is what left players on an old version). Either way a
// file that is not the one listed is asked for once more, from the server, then refused.
async function fetchChecked(cache, name, first) {
  for (const mode of first ? ['default', 'reload'] : ['reload']) {
    const response = await fetch(name, { cache: mode });
    if (!response.ok) throw new Error(name + ': HTTP ' + response.status);
    if (await sha256(await response.clone().arrayBuffer()) === FILES[name]) {
      await cache.put(name, response);
      return;
    }
  }
  throw new Error(name + ' is not the one this version lists');
}

self.addEventListener('install', event => {
  event.waitUntil((async () => {
    const cache = await caches.open(STORE);
    const first = !self.registration.active;
    try {
      await Promise.all(Object.keys(FILES).map(name => fetchChecked(cache, name, first)));
    } catch (err) {
      // Nothing half-filled stays behind: the next update check starts over.
      await caches.delete(STORE);
      throw err;
    }
    // The first version has nothing to replace: it serves at once.
    if (first) await self.skipWaiting();
  })());
});

self.addEventListener('activate', event => {
  event.waitUntil(caches.keys()
    .then(keys => Promise.all(keys.filter(k => k.startsWith('pellway-') && k !== STORE).map(k => caches.delete(k))))
    .then(() => self.clients.claim()));
});

self.addEventListener('message', event => {
  if (event.data === 'apply') self.skipWaiting();
  else if (event.data === 'version' && event.source) event.source.postMessage({ version: VERSION });
});

// The file a request names, relative to the worker's folder ("" is the page), or null for any
// other address.
function fileOf(request) {
  const url = new URL(request.url);
  const scope = new URL(self.registration.scope);
  if (url.origin !== scope.origin || !url.pathname.startsWith(scope.pathname)) return null;
  const name = decodeURIComponent(url.pathname.slice(scope.pathname.length)) || 'index.html';
  return Object.prototype.hasOwnProperty.call(FILES, name) ? name : null;
}

self.addEventListener('fetch', event => {
  if (event.request.method !== 'GET') return;
  const name = fileOf(event.request);
  if (!name) return;
  // Only this version's own store: while a newer worker waits, its files sit in another store,
  // and a page of this version must not be handed one of them.
  event.respondWith(caches.open(STORE)
    .then(c => c.match(name))
    .then(hit => hit || fetch(event.request)));
});
