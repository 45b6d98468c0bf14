// The site's service worker: after one visit every file of the site is kept
// in a cache named by the site's version (site.js, written by the build from
// the files' contents), so the quiz starts and runs with no connection. A
// new version is kept in a cache of its own while the old one still serves
// the pages that started with it; it takes over when no such page is left,
// or when a page asks it to ("take-new-version"), and the old cache goes.
'use strict';

importScripts('site.js');

const CACHE = 'vantorel-' + self.vantorelSite.version;
// site.js lists every file but itself; the page reads it too.
const FILES = ['./', 'site.js'].concat(Object.keys(self.vantorelSite.files));

self.addEventListener('install', function (event) {
  // Asked again of the server (or found unchanged there), not taken from the
  // browser's own cache, which may hold an older version's file.
  event.waitUntil(caches.open(CACHE).then(function (cache) {
    return cache.addAll(FILES.map(function (f) { return new Request(f, {cache: 'no-cache'}); }));
  }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (n) {
      return n.startsWith('vantorel-') && n !== CACHE;
    }).map(function (n) { return caches.delete(n); }));
  }).then(function () { return self.clients.claim(); }));
});

self.addEventListener('message', function (event) {
  if (event.data === 'take-new-version') self.skipWaiting();
});

// A part of a kept file, as a server that does byte ranges answers.
async function rangeOf(kept, header) {
  const m = /^bytes=(\d+)-(\d*)$/.exec(header);
  if (!m) return kept;  // several ranges: the whole file, as a server may answer
  const whole = await kept.blob();
  const start = +m[1], end = m[2] ? Math.min(+m[2], whole.size - 1) : whole.size - 1;
  if (start > end) return new Response(null, {status: 416, headers: {'Content-Range': 'bytes */' + whole.size}});
  return new Response(whole.slice(start, end + 1), {status: 206, headers: {
    'Content-Type': kept.headers.get('Content-Type') || 'application/octet-stream',
    'Content-Length': String(end + 1 - start),
    'Content-Range': 'bytes ' + start + '-' + end + '/' + whole.size,
  }});
}

async function answer(request) {
  const cache = await caches.open(CACHE);
  const kept = await cache.match(request, {ignoreSearch: true, ignoreVary: true}) ||
               (request.mode === 'navigate' ? await cache.match('./') : undefined);
  if (!kept) return fetch(request);
  const range = request.headers.get('Range');
  return range ? rangeOf(kept, range) : kept;
}

self.addEventListener('fetch', function (event) {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(answer(request));
});
