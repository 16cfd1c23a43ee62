// Keeps the whole game for offline play: everything is stored at install, then served from the
// store first. A new build has a new store name; the old store is dropped when it takes over.
const STORE = 'pellway-@VERSION@';
// The list of every file the build wrote (scripts/web.sh makes it): the packs each page stage
// loads, the module, the page itself.
importScripts('site-files.js');
const FILES = self.PELLWAY_FILES;

self.addEventListener('install', event => {
  event.waitUntil(caches.open(STORE).then(c => c.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', event => {
  event.waitUntil(caches.keys()
    .then(keys => Promise.all(keys.filter(k => k.startsWith('pellway-') && k !== STORE).map(k => caches.delete(k))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', event => {
  if (event.request.method !== 'GET') return;
  event.respondWith(caches.match(event.request, { ignoreSearch: true })
    .then(hit => hit || fetch(event.request)));
});
