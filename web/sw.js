// The page's service worker: keeps every file of this build in a cache
// named after the build, so the game starts with the network off after a
// first visit. A new build has a new name: it fills its own cache while the
// old one still serves, then takes over and removes the old caches.
var BUILD = '@VELMORA_BUILD@';
var CACHE = 'velmora-' + BUILD;
var FILES = ['./', 'index.html', 'index.js', 'index.wasm', 'index.data', 'content.data', 'manifest.webmanifest',
             'icons/icon-32.png', 'icons/icon-180.png', 'icons/icon-192.png', 'icons/icon-512.png'];

self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(CACHE).then(function (cache) {
    // Past the browser's own cache: the files must be this build's.
    return cache.addAll(FILES.map(function (f) { return new Request(f, { cache: 'reload' }); }));
  }).then(function () { return self.skipWaiting(); }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (n) { return n.indexOf('velmora-') === 0 && n !== CACHE; })
      .map(function (n) { return caches.delete(n); }));
  }).then(function () { return self.clients.claim(); }));
});

// The page's own files come from the cache (the address's test aids,
// ?level= and ?dump=, do not make a different page); anything else, and a
// file the cache lacks, from the network.
self.addEventListener('fetch', function (event) {
  var request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(CACHE).then(function (cache) {
    return cache.match(request, { ignoreSearch: true }).then(function (hit) {
      return hit || fetch(request);
    });
  }));
});
