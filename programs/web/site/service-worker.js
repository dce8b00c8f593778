'use strict';

// Keeps one build of the site, whole, and serves the page from it. The build's name and its
// files are written in when the site is built.
const BUILD = '@BUILD@';
const FILES = '@FILES@';
const KEPT = `mokopon-${BUILD}`;

// A name carrying a build's name never changes its contents.
const NAMED = /\.[0-9a-f]{16}\./;

// All of a build's files or none: a failed fetch fails the install and the kept build stays.
// Each file is checked with the server, so none comes from an older build in the HTTP cache,
// unless its name says it cannot change: the page has fetched those already.
// The page is kept under the site's own address too, which is where a visitor opens it.
self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(KEPT).then(async (cache) => {
    await cache.addAll(FILES.map((file) =>
      new Request(file, { cache: NAMED.test(file) ? 'default' : 'no-cache' })));
    await cache.put(self.registration.scope, await cache.match('index.html'));
  }));
  // Where the browser can, it serves the kept files itself, without starting this worker; what
  // it does not find goes to the network.
  event.addRoutes?.({ condition: { urlPattern: new URLPattern({}) }, source: { cacheName: KEPT } });
});

self.addEventListener('message', (event) => {
  if (event.data === 'take-over') self.skipWaiting();
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys().then((names) => Promise.all(
    names.filter((name) => name.startsWith('mokopon-') && name !== KEPT)
      .map((name) => caches.delete(name)))));
});

self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  const request = event.request.mode === 'navigate'
    ? new URL('index.html', self.registration.scope).href : event.request;
  event.respondWith(caches.open(KEPT)
    .then((cache) => cache.match(request, { ignoreSearch: true }))
    .then((kept) => kept ?? fetch(event.request)));
});
