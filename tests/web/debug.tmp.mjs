import { serveFolders } from "../support/webServer.mjs";
import { launchBrowser, openProgram } from "../support/browser.mjs";
const served = await serveFolders({ "/": "/work/main/build/web/site" });
const { browser } = await launchBrowser();
const opened = await openProgram(browser, served.address + "lab.html?scene=5&paused=1");
const page = opened.page;
await page.setViewport({ width: 1000, height: 700, deviceScaleFactor: 1 });
const settle = () => page.evaluate(() => { for (let k = 0; k < 4; ++k) { testClock.runFrames(); for (let t = 0; t < 8; ++t) testClock.fireTimer(); } testClock.runFrames(); });
const size = () => page.$eval("canvas", (c) => [c.width, c.height]);
await settle(); console.log("start", await size());
await page.mouse.move(150, 150);
for (let k = 0; k < 3; ++k) {
  await page.keyboard.press("f"); await settle(); console.log("f", await size(), await page.evaluate(() => !!document.fullscreenElement));
  await page.keyboard.press("f"); await settle(); console.log("f again", await size());
}
console.log(opened.problems);
await browser.close(); served.server.close(); process.exit(0);
