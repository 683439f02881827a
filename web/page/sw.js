// Offline play: every file of this version of the game is kept in a cache of its own name, made
// from the files' contents when the site is built, and answered from there first. A new version
// fills its own cache, takes over at once and drops the older ones.
'use strict';

var VERSION = '__QUORVEL_VERSION__';
var FILES = __QUORVEL_FILES__;
var CACHE = 'quorvel-' + VERSION;

self.addEventListener('install', function (event) {
  event.waitUntil(
    caches.open(CACHE).then(function (cache) {
      // Checked with the server, not taken from the HTTP cache unasked: the files must be this
      // version's, and what the page has just loaded is not sent again.
      return cache.addAll(FILES.map(function (file) { return new Request(file, {cache: 'no-cache'}); }));
    }).then(function () { return self.skipWaiting(); })
  );
});

self.addEventListener('activate', function (event) {
  event.waitUntil(
    caches.keys().then(function (names) {
      return Promise.all(names.filter(function (name) {
        return name.indexOf('quorvel-') === 0 && name !== CACHE;
      }).map(function (name) { return caches.delete(name); }));
    }).then(function () { return self.clients.claim(); })
  );
});

self.addEventListener('fetch', function (event) {
  var request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(
    caches.open(CACHE).then(function (cache) {
      // The page itself is one file whatever its address says after the folder.
      var key = request.mode === 'navigate' ? './' : request;
      return cache.match(key, {ignoreSearch: request.mode === 'navigate'}).then(function (cached) {
        return cached || fetch(request);
      });
    })
  );
});
