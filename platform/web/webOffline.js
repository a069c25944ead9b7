// The pages' service worker, for a course without a network in its room: a
// page opened once with ?offline=1 (pageStart.js) keeps the pages' files, and
// opens again without the network. The network first, so that a page has
// the newest files wherever it can; what it brought is kept for when it cannot.
var store = "matrix-transforms-offline";
var files = ["index.html", "viewerPage.js", "lab.html", "labPage.js", "pageStart.js", "pages.css",
             "matrix-transforms.js", "matrix-transforms.wasm", "matrix-transforms.png",
             "matrix-transforms-lab.js", "matrix-transforms-lab.wasm", "matrix-transforms-lab.png"];

self.addEventListener("install", function (event) {
  event.waitUntil(caches.open(store).then(function (cache) {
    return cache.addAll(files);
  }).then(function () {
    return self.skipWaiting();
  }));
});

self.addEventListener("activate", function (event) {
  event.waitUntil(self.clients.claim());
});

// ?offline=0: a page asks the worker to forget; from then on it keeps nothing
// it fetches, while it still serves the pages it controls.
var forgetting = false;
self.addEventListener("message", function (event) {
  if (event.data !== "forget") return;
  forgetting = true;
  event.waitUntil(caches.delete(store));
});

self.addEventListener("fetch", function (event) {
  var request = event.request;
  var address = new URL(request.url);
  if (request.method !== "GET" || address.origin !== self.location.origin) return;
  // A page is kept once, whatever its address asks of it (lab.html?scene=5);
  // the folder's own address is its index.html.
  var page = address.pathname.replace(/\/$/, "/index.html");
  var key = request.mode === "navigate" ? address.origin + page : request;
  event.respondWith(fetch(request).then(function (response) {
    if (response.ok && response.type === "basic" && !forgetting) {
      var copy = response.clone();
      event.waitUntil(caches.open(store).then(function (cache) { return cache.put(key, copy); }));
    }
    return response;
  }).catch(function () {
    return caches.match(key).then(function (kept) { return kept || Response.error(); });
  }));
});
