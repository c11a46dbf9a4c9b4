// Keeps one build of the game for playing offline and for visits that
// download nothing that did not change. tools/web/page.sh fills in the
// build's digest and its files: the core the page needs before the game
// starts, stored when the worker is installed, and the files fetched later
// (the level packs, the fonts), stored as the page reads them. A new build
// is a new worker with a cache of its own, filled beside the old one while
// the old build plays on; it takes over once no tab of the old one is open,
// so a page never mixes two builds.
"use strict";
const BUILD = "@BUILD@";
const CORE = "@CORE@";
const LATER = "@LATER@";
const CACHE = `spritz-${BUILD}`;

// What the browser's own cache holds of `urls` goes into `cache`, without
// asking the network: the first visit fetched those files before this
// worker was there.
async function keepFetched(cache, urls) {
  await Promise.all(
    urls.map(async (url) => {
      if (await cache.match(url)) return;
      try {
        const response = await fetch(url, { cache: "only-if-cached", mode: "same-origin" });
        if (response.ok) await cache.put(url, response);
      } catch (error) {
        // not in the browser's cache: fetched when the page reads it
      }
    }),
  );
}

// The level packs and fonts an older build stored and this one has too
// (their addresses name their digest or did not change).
async function keepFromOlder(cache) {
  for (const name of await caches.keys()) {
    if (name === CACHE || !name.startsWith("spritz-")) continue;
    const older = await caches.open(name);
    for (const url of LATER) {
      if (!url.includes("?v=")) continue;
      const kept = await older.match(url);
      if (kept) await cache.put(url, kept);
    }
  }
}

self.addEventListener("install", (event) => {
  event.waitUntil(
    (async () => {
      const cache = await caches.open(CACHE);
      // Revalidated: what the browser's cache holds unchanged costs a 304.
      await cache.addAll(CORE.map((url) => new Request(url, { cache: "no-cache" })));
      await keepFromOlder(cache);
      await keepFetched(cache, LATER);
    })(),
  );
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    (async () => {
      for (const name of await caches.keys()) {
        if (name !== CACHE && name.startsWith("spritz-")) await caches.delete(name);
      }
      // The first visit's page is served by this build from now on.
      await self.clients.claim();
    })(),
  );
});

// The page says when it has read more files (a level ahead, a font).
self.addEventListener("message", (event) => {
  if (event.data === "keep-fetched") {
    event.waitUntil(caches.open(CACHE).then((cache) => keepFetched(cache, LATER)));
  }
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(
    (async () => {
      const cache = await caches.open(CACHE);
      // A visit's address carries its choices (?lang=...): the page is one.
      const navigation = request.mode === "navigate";
      const kept = await cache.match(navigation ? "./" : request, { ignoreSearch: navigation });
      if (kept) return kept;
      const response = await fetch(request);
      if (response.ok && LATER.includes(new URL(request.url).href.slice(self.registration.scope.length))) {
        await cache.put(request, response.clone());
      }
      return response;
    })(),
  );
});
