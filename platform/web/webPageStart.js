// What both pages share: the line a page says things in, and why a program
// cannot start here, if it cannot. Loaded before each page's own script.

// Says text in the page's one line.
function say(text) {
  var message = document.getElementById("message");
  message.textContent = text;
  message.hidden = false;
}

// Why the program (the viewer, the lab) cannot start in this page, or null.
// WebGL is tried on a canvas of its own: the program's canvas must get its
// context from the program, with the program's settings.
function startProblem(program) {
  if (location.protocol === "file:")
    return "Browsers do not run this page from a file on the disk: open it from its web address " +
           "(to serve its folder yourself: scripts/web --serve, in the project).";
  // A frame sandboxed without allow-same-origin: the page may fetch nothing of its own site.
  if (window.origin === "null")
    return "This page is in a sandboxed frame that keeps it from loading its program: the page " +
           "that shows it must add allow-same-origin to the frame's sandbox (or leave sandbox out).";
  if (!document.createElement("canvas").getContext("webgl"))
    return "This browser draws no WebGL here, which the " + program + " needs: turn on hardware " +
           "acceleration in the browser's settings, or try another browser.";
  return null;
}

// Full screen refused: said in one line, the page as it was.
function fullScreenRefused(inFrame) {
  say(inFrame ? "Full screen is not allowed in this frame: the page that shows it must allow it, " +
                "<iframe ... allow=\"fullscreen\">."
              : "The browser did not give this page full screen.");
}

// ?offline=1: the pages' files kept by a service worker (offline.js), so that
// a page opened once opens again without the network; ?offline=0 forgets
// them. Null, or why the address's value cannot be followed.
function followOffline() {
  var value = new URLSearchParams(location.search).get("offline");
  if (value === null) return null;
  if (value !== "0" && value !== "1")
    return "offline takes 1, the pages kept for use without the network (or 0, forgotten), not " +
           JSON.stringify(value) + ".";
  if (!("serviceWorker" in navigator) || !window.caches) {
    if (value === "1")
      say("This browser keeps no pages for use without the network here: only from an https:// address or from this computer.");
    return null;
  }
  if (value === "1") {
    navigator.serviceWorker.register("offline.js").then(function () {
      return navigator.serviceWorker.ready;
    }).then(function () {
      document.documentElement.dataset.offline = "kept";
    }).catch(function (error) {
      say("The pages could not be kept for use without the network: " + error.message);
    });
  } else {
    if (navigator.serviceWorker.controller) navigator.serviceWorker.controller.postMessage("forget");
    navigator.serviceWorker.getRegistrations().then(function (registrations) {
      return Promise.all(registrations.map(function (registration) { return registration.unregister(); }));
    }).then(function () {
      return caches.delete("matrix-transforms-offline");
    }).then(function () {
      document.documentElement.dataset.offline = "forgotten";
    });
  }
  return null;
}

// A browser takes a page's GL away when too many draw at once: said, not a black canvas.
document.getElementById("canvas").addEventListener("webglcontextlost", function () {
  say("The browser has taken this page's drawing away (too many pages drawing at once?): reload the page to draw again.");
});
