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

// A browser takes a page's GL away when too many draw at once: said, not a black canvas.
document.getElementById("canvas").addEventListener("webglcontextlost", function () {
  say("The browser has taken this page's drawing away (too many pages drawing at once?): reload the page to draw again.");
});
