// The web build's frames beside the desktop's, in one run: each scene's
// frame as its display handler draws it, in headless Chromium (WebGL through
// ANGLE over Mesa) and on the desktop (frameBenchmarks' sceneFrame, Mesa
// under the same X display), with the ratio of the two. Both draw a run of
// frames back to back and wait for the last at the end. Then the rate a user
// sees in each scene: the real page, on the browser's own clock.
//   node bench/web.mjs SITE FRAME_BENCHMARKS [FRAMES]
import { spawnSync } from "node:child_process";
import { rmSync } from "node:fs";
import { launchBrowser, openProgram } from "../tests/support/browser.mjs";
import { serveFolders } from "../tests/support/webServer.mjs";

const [site, frameBenchmarks, framesText = "300"] = process.argv.slice(2);
const frames = Number(framesText);
if (!site || !frameBenchmarks || !Number.isInteger(frames) || frames < 1) {
  console.error("usage: node bench/web.mjs SITE FRAME_BENCHMARKS [FRAMES]");
  process.exit(2);
}

const desktop = spawnSync(frameBenchmarks, ["--benchmark_filter=^sceneFrame/", "--benchmark_format=json"],
                          { encoding: "utf8", maxBuffer: 1 << 24 });
if (desktop.status !== 0) {
  console.error(`${frameBenchmarks}: ${desktop.stderr}`);
  process.exit(1);
}
const desktopMs = {};
for (const run of JSON.parse(desktop.stdout).benchmarks)
  desktopMs[run.name.split("/")[1]] = run.real_time / 1000;  // microseconds

const served = await serveFolders({ "/": site });
const { browser, profile } = await launchBrowser();
console.log("scene  desktop ms  browser ms  browser / desktop");
for (let number = 1; number <= 7; ++number) {
  const { page } = await openProgram(browser, served.address);
  await page.mouse.click(150, 150, { button: "right" });
  await page.click(`#scene-menu li:nth-child(${number})`);
  const ms = await page.evaluate((count) => {
    testClock.runFrames();
    const gl = Module.ctx;
    const pixel = new Uint8Array(4);
    gl.readPixels(0, 0, 1, 1, gl.RGBA, gl.UNSIGNED_BYTE, pixel);  // the first frame done
    const started = performance.now();
    for (let k = 0; k < count; ++k) {
      testClock.fireTimer();
      testClock.runFrames();
    }
    gl.readPixels(0, 0, 1, 1, gl.RGBA, gl.UNSIGNED_BYTE, pixel);  // and the last
    return (performance.now() - started) / count;
  }, frames);
  await page.close();
  const d = desktopMs[number];
  console.log(`${String(number).padStart(5)}  ${d.toFixed(3).padStart(10)}  ${ms.toFixed(3).padStart(10)}` +
              `  ${(ms / d).toFixed(2).padStart(17)}`);
}

// The rate a user sees: the real page on the browser's own clock, its
// animation frames that drew counted over a few seconds, scene by scene.
const seconds = Number(process.env.SECONDS_SEEN ?? "5");
console.log(`\nscene  page frames/s (the browser's own clock, ${seconds} s)`);
for (let number = 1; number <= 7; ++number) {
  const page = await browser.newPage();
  await page.setViewport({ width: 400, height: 400, deviceScaleFactor: 1 });
  await page.evaluateOnNewDocument(() => {
    window.framesSeen = 0;
    const ask = window.requestAnimationFrame.bind(window);
    window.requestAnimationFrame = (callback) => ask((time) => {
      ++window.framesSeen;
      callback(time);
    });
  });
  await page.goto(served.address + `?scene=${number}`, { waitUntil: "load" });
  await page.waitForFunction(() => window.Module && Module.calledRun && Module.ctx, { polling: 50 });
  const rate = await page.evaluate((span) => new Promise((done) => {
    setTimeout(() => {  // settled first
      const first = window.framesSeen, started = performance.now();
      setTimeout(() => done((window.framesSeen - first) / ((performance.now() - started) / 1000)), span * 1000);
    }, 1000);
  }), seconds);
  await page.close();
  console.log(`${String(number).padStart(5)}  ${rate.toFixed(1).padStart(8)}`);
}
await browser.close();
served.server.close();
rmSync(profile, { recursive: true, force: true });
