// The web build beside the desktop, in one run on the same X display.
// 1. Each scene's frame as its display handler draws it: in the browser (WebGL
//    through ANGLE over Mesa, the frames run back to back on the test clock)
//    and on the desktop (frameBenchmarks' sceneFrame). The two take turns,
//    round after round, so that a busy moment of a shared machine weighs on
//    both; the medians and their ratio.
// 2. The rate a user sees: each scene's real page on the browser's own clock,
//    its animation frames that drew counted, beside the desktop viewer's rate
//    (bench/programs.sh), and beside a page that only clears a WebGL canvas of
//    the same kind each frame, which is what the browser itself allows; and
//    the lab's scene 7 with its page, in Chromium over Mesa and over its own
//    software rasterizer (SwiftShader, what a laptop whose GPU Chromium does
//    not trust gets), beside the desktop lab's (bench/programs.sh, in the
//    same scripts/bench run).
// 3. The first frame over a slow line: each page opened afresh in Chromium
//    over a line of 1.6 Mbit/s and 40 ms (the project's server sending the
//    gzip copies), the time from the address to the program's first draw.
//   node bench/web.mjs SITE BENCH_BUILD [FRAMES]
// MATRIX_TRANSFORMS_WEB_BROWSER=firefox measures in Firefox ESR; ROUNDS=N
// takes N turns a scene (5), SECONDS_SEEN=N counts N seconds a page (5).
import { spawnSync } from "node:child_process";
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { browserKind, launchBrowser, openProgram } from "../tests/support/browser.mjs";
import { serveFolders } from "../tests/support/webServer.mjs";

const [site, build, framesText = "200"] = process.argv.slice(2);
const frames = Number(framesText);
const rounds = Number(process.env.ROUNDS ?? "5");
const seconds = Number(process.env.SECONDS_SEEN ?? "5");
const whole = (n) => Number.isInteger(n) && n >= 1;
if (!site || !build || !whole(frames) || !whole(rounds) || !whole(seconds)) {
  console.error("usage: node bench/web.mjs SITE BENCH_BUILD [FRAMES]  (ROUNDS and SECONDS_SEEN whole, 1 or more)");
  process.exit(2);
}
const median = (values) => [...values].sort((a, b) => a - b)[(values.length - 1) >> 1];

// One scene's desktop frame, in milliseconds.
function desktopFrame(number) {
  const run = spawnSync(join(build, "bench", "frameBenchmarks"),
                        [`--benchmark_filter=^sceneFrame/${number}$`, "--benchmark_min_time=0.3",
                         "--benchmark_format=json"],
                        { encoding: "utf8", maxBuffer: 1 << 24 });
  if (run.status !== 0) {
    console.error(`frameBenchmarks: ${run.stderr.trim().split("\n").pop()}`);
    process.exit(1);
  }
  return JSON.parse(run.stdout).benchmarks[0].real_time / 1000;  // microseconds
}

// One scene's browser frame, in milliseconds: frames drawn back to back,
// timed from the first one done to the last.
async function browserFrame(browser, address, number) {
  const { page } = await openProgram(browser, `${address}?scene=${number}`);
  const ms = await page.evaluate((count) => {
    testClock.runFrames();
    const gl = Module.ctx;
    const pixel = new Uint8Array(4);
    gl.readPixels(0, 0, 1, 1, gl.RGBA, gl.UNSIGNED_BYTE, pixel);
    const started = performance.now();
    for (let k = 0; k < count; ++k) {
      testClock.fireTimer();
      testClock.runFrames();
    }
    gl.readPixels(0, 0, 1, 1, gl.RGBA, gl.UNSIGNED_BYTE, pixel);
    return (performance.now() - started) / count;
  }, frames);
  await page.close();
  return ms;
}

// Animation frames a second of the page at address, once it has settled.
async function pageRate(browser, address, viewport = { width: 400, height: 400 }) {
  const page = await browser.newPage();
  await page.setViewport({ ...viewport, deviceScaleFactor: 1 });
  await page.evaluateOnNewDocument(() => {
    window.framesSeen = 0;
    const ask = window.requestAnimationFrame.bind(window);
    window.requestAnimationFrame = (callback) => ask((time) => {
      ++window.framesSeen;
      callback(time);
    });
  });
  await page.goto(address, { waitUntil: "load" });
  await page.waitForFunction(() => window.Module && Module.calledRun && Module.ctx, { polling: 50 });
  const rate = await page.evaluate((span) => new Promise((done) => {
    setTimeout(() => {
      const first = window.framesSeen, started = performance.now();
      setTimeout(() => done((window.framesSeen - first) / ((performance.now() - started) / 1000)), span * 1000);
    }, 1000);
  }), seconds);
  await page.close();
  return rate;
}

// A canvas as the programs make it, cleared to a new colour each frame.
const clearingPage = `<!doctype html><title>clear</title><canvas width="300" height="300"></canvas><script>
const gl = document.querySelector("canvas").getContext("webgl", { antialias: false, alpha: false,
  depth: true, stencil: true, preserveDrawingBuffer: true, premultipliedAlpha: true });
let shade = 0;
const frame = () => {
  gl.clearColor((shade = (shade + 1) % 256) / 255, 0, 0.5, 1);
  gl.clear(gl.COLOR_BUFFER_BIT | gl.DEPTH_BUFFER_BIT | gl.STENCIL_BUFFER_BIT);
  requestAnimationFrame(frame);
};
requestAnimationFrame(frame);
window.Module = { calledRun: true, ctx: gl };
</script>`;
const clearing = mkdtempSync(join(tmpdir(), "mt-clearing-"));
writeFileSync(join(clearing, "index.html"), clearingPage);

const served = await serveFolders({ "/": site, "/clearing/": clearing });
const { browser, profile } = await launchBrowser();
console.log(`${browserKind}: each scene's frame, medians of ${rounds} turns of ${frames} frames`);
console.log("scene  desktop ms  browser ms  browser / desktop");
for (let number = 1; number <= 7; ++number) {
  const desktop = [], inBrowser = [];
  for (let round = 0; round < rounds; ++round) {
    desktop.push(desktopFrame(number));
    inBrowser.push(await browserFrame(browser, served.address, number));
  }
  const d = median(desktop), b = median(inBrowser);
  console.log(`${String(number).padStart(5)}  ${d.toFixed(3).padStart(10)}  ${b.toFixed(3).padStart(10)}` +
              `  ${(b / d).toFixed(2).padStart(17)}`);
}

console.log(`\nframes a second as a user sees them, ${seconds} s a scene`);
const pageRates = [];
for (let number = 1; number <= 7; ++number) pageRates.push(await pageRate(browser, `${served.address}?scene=${number}`));
const clearingRate = await pageRate(browser, `${served.address}clearing/`);
const labWindow = { width: 1000, height: 700 };
const labRates = { mesa: await pageRate(browser, `${served.address}lab.html?scene=7`, labWindow) };
await browser.close();
if (browserKind === "chrome") {
  const software = await launchBrowser({ gl: "swiftshader" });
  labRates.swiftshader = await pageRate(software.browser, `${served.address}lab.html?scene=7`, labWindow);
  await software.browser.close();
  rmSync(software.profile, { recursive: true, force: true });
}

// Milliseconds from the address to the program's first WebGL draw, the page
// opened afresh (nothing cached) over the line: the median of three.
async function firstFrame(browser, address, line) {
  const times = [];
  for (let k = 0; k < 3; ++k) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    const session = await page.createCDPSession();
    await session.send("Network.enable");
    await session.send("Network.setCacheDisabled", { cacheDisabled: true });
    await session.send("Network.emulateNetworkConditions", { offline: false, ...line });
    await page.evaluateOnNewDocument(() => {
      for (const name of ["drawArrays", "drawElements"]) {
        const draw = WebGLRenderingContext.prototype[name];
        WebGLRenderingContext.prototype[name] = function (...values) {
          if (window.firstDrawAt === undefined) window.firstDrawAt = performance.now();
          return draw.apply(this, values);
        };
      }
    });
    await page.goto(address, { waitUntil: "load", timeout: 120000 });
    await page.waitForFunction(() => window.firstDrawAt !== undefined, { polling: 20, timeout: 120000 });
    times.push(await page.evaluate(() => window.firstDrawAt));
    await context.close();
  }
  return median(times);
}
const slowLine = { latency: 40, downloadThroughput: 1.6e6 / 8, uploadThroughput: 0.4e6 / 8 };
const firstFrames = {};
if (browserKind === "chrome") {
  const fresh = await launchBrowser();
  for (const [name, path] of [["viewer", ""], ["lab", "lab.html"]])
    firstFrames[name] = await firstFrame(fresh.browser, served.address + path, slowLine);
  await fresh.browser.close();
  rmSync(fresh.profile, { recursive: true, force: true });
}
served.server.close();
rmSync(profile, { recursive: true, force: true });
rmSync(clearing, { recursive: true, force: true });

const here = dirname(fileURLToPath(import.meta.url));
const viewer = spawnSync(join(here, "programs.sh"), [build, String(seconds)],
                         { encoding: "utf8", env: { ...process.env, ONLY: "viewer" } });
if (viewer.status !== 0) {
  console.error(`bench/programs.sh: ${viewer.stderr.trim().split("\n").pop()}`);
  process.exit(1);
}
const desktopRates = {};
for (const [, number, rate] of viewer.stdout.matchAll(/scene (\d): +([\d.]+)/g)) desktopRates[number] = Number(rate);
console.log("scene  page  desktop viewer");
pageRates.forEach((rate, k) => {
  console.log(`${String(k + 1).padStart(5)}  ${rate.toFixed(1).padStart(4)}  ${desktopRates[k + 1].toFixed(1).padStart(14)}`);
});
console.log(`a page that only clears its canvas: ${clearingRate.toFixed(1)}`);
console.log(`the lab's scene 7 with its page, 1000 x 700: ${labRates.mesa.toFixed(1)} over Mesa` +
            (labRates.swiftshader !== undefined ? `, ${labRates.swiftshader.toFixed(1)} over SwiftShader` : ""));
if (browserKind === "chrome")
  console.log(`first frame over 1.6 Mbit/s and 40 ms: the viewer ${(firstFrames.viewer / 1000).toFixed(2)} s, ` +
              `the lab ${(firstFrames.lab / 1000).toFixed(2)} s`);
