// The viewer draws into the canvas; where it cannot start, the page says
// why in one line (pageStart.js).
// The address holds what a student did, so that a copied link opens the
// same picture: ?scene=N, the scene as its menu would choose it; keys=up,left
// the arrow keys pressed since (they turn the scene); walk=... the arrow keys
// ever pressed in scene 7, whose camera keeps its place when the menu goes
// elsewhere and back. Each list holds at most mostKeys, beyond which it is
// left out of the address.
var arrows = {up: 101, down: 103, left: 100, right: 102};
var arrowNames = {101: "up", 103: "down", 100: "left", 102: "right"};
var mostKeys = 200;  // as the lab keeps
var sphereWorld = 7;
var shown = { scene: 1, keys: [], walk: [], keysOverflow: false, walkOverflow: false };
var start = { scene: null, keys: [], walk: [], fit: false };
function arrowList(value, name) {
  var list = value === "" ? [] : value.split(",");
  if (list.some(function (key) { return !Object.prototype.hasOwnProperty.call(arrows, key); })) {
    say(name + " takes arrow keys, up, down, left and right, between commas, not \"" + value + "\".");
    return null;
  }
  if (list.length > mostKeys) {
    say(name + " takes at most " + mostKeys + " keys, not " + list.length + ".");
    return null;
  }
  return list;
}
var refused = false;
var given = [];  // each parameter once: a second would leave the first unsaid
new URLSearchParams(location.search).forEach(function (value, name) {
  if (refused) return;
  if (given.indexOf(name) >= 0) {
    say(name + " is given twice in the address: once is enough.");
    refused = true;
    return;
  }
  given.push(name);
  if (name === "scene") {
    if (!/^[1-7]$/.test(value)) {
      say("scene takes a number from 1 to 7, not \"" + value + "\".");
      refused = true;
    } else {
      start.scene = Number(value);
    }
  } else if (name === "fit") {
    if (value !== "1") {
      say("fit takes 1, the viewer fitted to its frame or window, not \"" + value + "\".");
      refused = true;
    } else {
      start.fit = true;
    }
  } else if (name === "offline") {
    // Followed by pageStart.js's followOffline, below.
  } else if (name === "keys" || name === "walk") {
    var list = arrowList(value, name);
    if (list === null) refused = true;
    else start[name] = list;
  } else {
    say("The viewer's page takes scene=N (1 to 7), keys, walk, fit=1 and offline only, not " + name + ".");
    refused = true;
  }
});
function followAddress() {
  var parts = ["scene=" + shown.scene];
  if (shown.keys.length > 0 && !shown.keysOverflow) parts.push("keys=" + shown.keys.join(","));
  if (shown.walk.length > 0 && !shown.walkOverflow) parts.push("walk=" + shown.walk.join(","));
  if (start.fit) parts.push("fit=1");
  var search = "?" + parts.join("&");
  if (search !== location.search) history.replaceState(history.state, "", search);
}
function keep(list, overflow, name) {
  if (shown[list].length >= mostKeys) shown[overflow] = true;
  if (!shown[overflow]) shown[list].push(name);
}
function choose(scene) {
  Module._pageMenuChosen(1, scene);
  if (Module.menuShown) Module.menuShown(scene);
  Module.menuChosen(scene);
}
function press(names) {
  names.forEach(function (name) { Module._toolkitKey(arrows[name], 1, 0); });
}
var Module = {
  canvas: document.getElementById("canvas"),
  // The viewer's window in the screen's pixels: sharp on a dense screen.
  pixelRatio: window.devicePixelRatio || 1,
  postRun: [function () {
    // A refused address opens the viewer as it starts, its message said.
    if (refused) return;
    // Scene 7's walk first, then the scene, then its turns: as the student did.
    if (start.walk.length > 0) {
      choose(sphereWorld);
      press(start.walk);
    }
    // fit=1: the room of the frame or window, less the list box, followed
    // as it changes; the scene is drawn for that size.
    if (start.fit) Module.fitToRoom();
    var scene = start.scene === null ? 1 : start.scene;
    if (scene !== shown.scene || start.walk.length > 0) choose(scene);
    press(start.keys);
  }],
  // The address follows the scene chosen and the keys pressed.
  menuChosen: function (value) {
    shown.scene = value;
    shown.keys = [];
    shown.keysOverflow = false;
    followAddress();
  },
  specialKeyTaken: function (code) {
    if (!Object.prototype.hasOwnProperty.call(arrowNames, code)) return;
    if (shown.scene === sphereWorld) keep("walk", "walkOverflow", arrowNames[code]);
    else keep("keys", "keysOverflow", arrowNames[code]);
    followAddress();
  },
  onFullScreenRefused: fullScreenRefused,
  onAbort: function (what) { say("The program stopped: " + what); }
};
// Full screen by the page's button, for a projector; again, or the browser's
// Escape, and the window has its size back.
document.getElementById("full-screen").addEventListener("click", function (event) {
  if (!Module._toolkitPageFullScreen) return;
  var state = Module.fullScreen;
  Module._toolkitPageFullScreen(state && state.asked ? 0 : 1);
  if (event.detail > 0) Module.canvas.focus();
});
var problem = startProblem("viewer");
if (problem === null && !refused) {
  var offlineRefused = followOffline();
  if (offlineRefused !== null) {
    say(offlineRefused);
    refused = true;
  }
}
if (problem !== null) {
  say(problem);
} else {
  var program = document.createElement("script");
  program.src = "matrix-transforms.js";
  document.body.appendChild(program);
}
