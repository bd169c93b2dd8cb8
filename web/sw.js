// Keeps the whole site in one cache per build so the game plays offline. scripts/assemble-site.py fills in the
// release's version, the build hash and the file list; a new release (or build) is a new cache, and the old
// ones are removed once it takes over.
const CACHE = "carchain-@VERSION@-@BUILD@";
const FILES = @FILES@;

self.addEventListener("install", (event) => {
  event.waitUntil(
    caches
      .open(CACHE)
      .then((cache) => cache.addAll(FILES.map((file) => new Request(file, { cache: "reload" }))))
      .then(() => self.skipWaiting()),
  );
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches
      .keys()
      .then((keys) => Promise.all(keys.filter((k) => k.startsWith("carchain-") && k !== CACHE).map((k) => caches.delete(k))))
      .then(() => self.clients.claim()),
  );
});

// Cache first: every file of a build belongs with the others, so a page never mixes two builds.
self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(
    caches.open(CACHE).then((cache) =>
      cache
        .match(request, { ignoreSearch: true })
        .then((hit) => hit || (request.mode === "navigate" ? cache.match("./index.html") : undefined))
        .then((hit) => hit || fetch(request)),
    ),
  );
});
