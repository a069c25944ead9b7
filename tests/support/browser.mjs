// What the browser tests and the browser benchmark share: the browser,
// started headless on the machine's Mesa, and the page's clock, held by the
// caller.
import { accessSync, constants, mkdirSync, mkdtempSync } from "node:fs";
import { tmpdir } from "node:os";
import { delimiter, join } from "node:path";
import puppeteer from "puppeteer-core";

// Which browser: Debian's Chromium, or with MATRIX_TRANSFORMS_WEB_BROWSER=firefox
// Debian's Firefox ESR (through WebDriver BiDi).
export const browserKind = process.env.MATRIX_TRANSFORMS_WEB_BROWSER === "firefox" ? "firefox" : "chrome";
// Chromium's WebGL through ANGLE over the machine's Mesa, the desktop's rasterizer;
// or with MATRIX_TRANSFORMS_WEB_GL=swiftshader over Chromium's own software
// rasterizer, as a machine without a GPU driver Chromium trusts draws.
export const webGlPath = browserKind === "chrome" && process.env.MATRIX_TRANSFORMS_WEB_GL === "swiftshader"
  ? "swiftshader" : "mesa";

// The browser's program: CHROMIUM or FIREFOX where it is set, else Debian's
// on PATH (chromium, firefox-esr); null where there is none.
export function findBrowser() {
  const [variable, name] = browserKind === "firefox" ? ["FIREFOX", "firefox-esr"] : ["CHROMIUM", "chromium"];
  if (process.env[variable]) return process.env[variable];
  for (const folder of (process.env.PATH ?? "").split(delimiter)) {
    try {
      accessSync(join(folder, name), constants.X_OK);
      return join(folder, name);
    } catch {}
  }
  return null;
}

// Why the browser tests cannot run here, or false. Where
// MATRIX_TRANSFORMS_REQUIRE_BROWSER is set (CI sets it), a missing browser
// is a failure, not a reason.
export function browserMissing() {
  if (findBrowser()) return false;
  const why = browserKind === "firefox"
    ? "no Firefox: scripts/test installs Debian's firefox-esr; elsewhere set FIREFOX to a Firefox"
    : "no Chromium: scripts/test installs Debian's chromium; elsewhere set CHROMIUM to a Chromium or Chrome";
  if (process.env.MATRIX_TRANSFORMS_REQUIRE_BROWSER) throw new Error(why);
  return why;
}

// A headless browser of its own profile (the caller removes the folder), its
// downloads saved without asking into the profile's downloads folder; with
// webgl false, a browser that gives pages no WebGL; gl "swiftshader" or
// "mesa", Chromium's WebGL over that rasterizer (webGlPath's by default).
export async function launchBrowser({ webgl = true, gl = webGlPath } = {}) {
  const profile = mkdtempSync(join(tmpdir(), "mt-browser-"));
  const downloads = join(profile, "downloads");
  mkdirSync(downloads);
  if (browserKind === "firefox") {
    const browser = await puppeteer.launch({
      browser: "firefox", executablePath: findBrowser(), headless: true, userDataDir: join(profile, "firefox"),
      extraPrefsFirefox: {
        // WebGL on the machine's Mesa, as the desktop programs draw.
        "webgl.force-enabled": webgl, "webgl.disabled": !webgl, "gfx.color_management.mode": 0,
        "browser.download.folderList": 2, "browser.download.dir": downloads,
        "browser.download.useDownloadDir": true, "browser.download.always_ask_before_handling_new_types": false,
        "browser.helperApps.neverAsk.saveToDisk": "image/png",
        // Touch events, as a touch screen gives them (the touch tests).
        "dom.w3c_touch_events.enabled": 1,
      },
    });
    return { browser, profile, downloads };
  }
  const args = [
    // WebGL through ANGLE over the machine's Mesa, the desktop programs'
    // rasterizer, or over SwiftShader where webGlPath asks (which drops lines
    // with one end behind the eye).
    ...(gl === "swiftshader"
      ? ["--use-gl=angle", "--use-angle=swiftshader", "--enable-unsafe-swiftshader"]
      : ["--use-gl=angle", "--use-angle=gl-egl"]),
    "--ignore-gpu-blocklist",
    "--force-color-profile=srgb", "--no-first-run", "--disable-background-networking",
    "--disable-component-update", "--disable-sync", "--disable-quic",
    `--user-data-dir=${join(profile, "chromium")}`,
  ];
  if (!webgl) args.push("--disable-webgl");
  // Chromium refuses to start as root with its sandbox on; users never run
  // the tests as root, CI does.
  if (process.getuid?.() === 0) args.push("--no-sandbox");
  const browser = await puppeteer.launch({ executablePath: findBrowser(), headless: true, args });
  const session = await browser.target().createCDPSession();
  await session.send("Browser.setDownloadBehavior", { behavior: "allow", downloadPath: downloads });
  return { browser, profile, downloads };
}

// How a test waits for the page: by polling every so many milliseconds of
// real time. The test clock replaces the page's animation frames, so
// puppeteer's default of polling at each frame would never poll again.
export const byTime = { polling: 50 };

// afterFrames(target, count): resolves once the page or frame has shown that
// many more animation frames of its own, however long a loaded machine takes.
export function afterFrames(target, count) {
  return target.evaluate((left) => new Promise((done) => {
    const step = () => (--left > 0 ? requestAnimationFrame(step) : done());
    requestAnimationFrame(step);
  }), count);
}

// A page of the program at address, on the test's clock, once the program
// has started; what it reports as errors is collected in problems. The
// viewport is 400 x 400 unless viewport says otherwise (a touch screen:
// { hasTouch: true }, set before the page loads, since a change reloads it).
export async function openProgram(browser, address, viewport = {}) {
  const page = await browser.newPage();
  const problems = [];
  page.on("pageerror", (error) => problems.push(error.message));
  page.on("console", (message) => {
    if (message.type() === "error") problems.push(message.text());
  });
  await page.setViewport({ width: 400, height: 400, deviceScaleFactor: 1, ...viewport });
  await page.evaluateOnNewDocument(installTestClock);
  // What the page's policy refuses is an error of the page's, in every browser.
  await page.evaluateOnNewDocument(() => document.addEventListener("securitypolicyviolation", (event) =>
    console.error(`refused by the page's policy: ${event.violatedDirective} ${event.blockedURI}`)));
  await page.goto(address, { waitUntil: "load" });
  await page.waitForFunction(() => window.Module && Module.calledRun && Module.ctx, byTime);
  return { page, problems };
}

// Installed before the program loads: the page's timers and animation
// frames queue here, and run when the test says.
export function installTestClock() {
  const timers = [];
  const frames = [];
  let now = 0;
  let nextId = 1;
  window.setTimeout = (callback, delay = 0, ...values) => {
    const id = nextId++;
    timers.push({ id, at: now + Math.max(0, Number(delay) || 0), run: () => callback(...values) });
    return id;
  };
  window.clearTimeout = (id) => {
    const index = timers.findIndex((timer) => timer.id === id);
    if (index >= 0) timers.splice(index, 1);
  };
  window.requestAnimationFrame = (callback) => {
    const id = nextId++;
    frames.push({ id, run: callback });
    return id;
  };
  window.cancelAnimationFrame = (id) => {
    const index = frames.findIndex((frame) => frame.id === id);
    if (index >= 0) frames.splice(index, 1);
  };
  window.testClock = {
    // The animation frames asked for so far: each draws the scene once.
    runFrames() {
      const due = frames.splice(0);
      for (const frame of due) frame.run(now);
      return due.length;
    },
    // The earliest timer; false when none waits.
    fireTimer() {
      timers.sort((a, b) => a.at - b.at || a.id - b.id);
      const timer = timers.shift();
      if (!timer) return false;
      now = timer.at;
      timer.run();
      return true;
    },
    // The canvas as GL drew it, rows bottom first, read before the browser
    // shows it (the drawing buffer is not kept after that).
    read() {
      const gl = Module.ctx;
      const width = gl.drawingBufferWidth;
      const height = gl.drawingBufferHeight;
      const pixels = new Uint8Array(width * height * 4);
      gl.readPixels(0, 0, width, height, gl.RGBA, gl.UNSIGNED_BYTE, pixels);
      return { width, height, pixels };
    },
  };
}

