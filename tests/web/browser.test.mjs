// The web build in a real headless Chromium (or, with
// MATRIX_TRANSFORMS_WEB_BROWSER=firefox, Firefox ESR): the page's title, the menu by
// right-click, every scene's picture against the desktop picture in docs/,
// the arrow keys, no GL error; and the fixed-function layer's own cases
// (tests/layerCases.cpp) against the same cases on the desktop.
//
// The desktop pictures are taken in the same run by the desktop lab
// (NATIVE_LAB, on the X display the test is given), else read from docs/.
//
// The page's clock is the test's: its timers and animation frames wait in a
// queue until the test runs them, so a scene is drawn exactly the frames the
// desktop picture was (scripts/screenshots: its keys, then frame K, the K+1st
// frame the scene draws), through the program's own timer, redisplay and
// menu paths.
//
//   WEB_SITE=dist/web [NATIVE_LAB=build/release/matrix-transforms-lab] node --test tests/web/
// CHROMIUM or FIREFOX names the browser where it is not chromium or firefox-esr on PATH.
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { spawn, spawnSync } from "node:child_process";
import { mkdtempSync, readFileSync, readdirSync, rmSync, statSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { afterFrames, browserKind, browserMissing, byTime, installTestClock, launchBrowser, openProgram, webGlPath } from "../support/browser.mjs";
import { serveFolders, strictPolicy } from "../support/webServer.mjs";

const root = resolve(dirname(fileURLToPath(import.meta.url)), "../..");
const site = resolve(process.env.WEB_SITE ?? join(root, "dist/web"));
const layerCases = resolve(process.env.WEB_LAYER_CASES ?? join(root, "build/web/layerCases"));
const noBrowser = browserMissing();  // every test here is skipped for it

// Firefox ESR's WebDriver BiDi cannot make touches here (its touch
// synthesis fails with NS_ERROR_ILLEGAL_VALUE, headless or not): the touch
// tests run in Chromium.
const noTouch = browserKind === "firefox" && "Firefox's WebDriver BiDi makes no touches";

// The menu's labels, as the viewer's window shows them.
const menuLabels = [
  "1) Простая модель атома",
  "2) Брусок в ортогональной проекции",
  "3) Брусок в перспективной проекции",
  "4) Модель атома в перспективе",
  '5) Система "Солнце-Земля-Луна"',
  "6) Каркасный тор - своя матрица",
  "7) Фантастический мир со сферами",
];

// The desktop pictures' poses, as scripts/screenshots takes them: by scene,
// the keys as the browser names them, then frame K.
const poses = Object.fromEntries(
  readFileSync(join(root, "tests/support/poses.txt"), "utf8").split("\n")
    .filter((line) => line.trim() !== "" && !line.startsWith("#"))
    .map((line) => {
      const [number, keys, frames] = line.trim().split(/\s+/);
      const named = keys === "-" ? [] : keys.split(",").map((key) => "Arrow" + key[0].toUpperCase() + key.slice(1));
      return [number, [named.join(" "), Number(frames)]];
    }));

// The desktop lab's picture of each pose into folder, as scripts/screenshots
// takes the README's; and its scene pane paused at frame 0 of scene 2.
const denseScenes = [1, 5, 6];  // lines, lit spheres, a wireframe

// The desktop lab's scene pane, size ("WxH", or its own) at the pose, into folder/file.
function takeNativePicture(lab, folder, number, keys, frames, file, size = "") {
  const arrows = keys.split(" ").filter(Boolean).map((key) => key.replace("Arrow", "").toLowerCase());
  const options = ["-geometry", `${size}+0+0`, "--scene", String(number), "--no-matrices", "--frames",
                   String(frames), "--screenshot", join(folder, file)];
  if (arrows.length > 0) options.push("--keys", arrows.join(","));
  const run = spawnSync(lab, options, { encoding: "utf8", timeout: 60000 });
  if (run.status !== 0) throw new Error(`${lab} ${options.join(" ")}: ${run.stderr || run.error}`);
}

function takeNativePictures(lab, folder) {
  const take = (...pose) => takeNativePicture(lab, folder, ...pose);
  for (const [number, [keys, frames]] of Object.entries(poses)) take(number, keys, frames, `scene${number}.png`);
  // Twice the size, as a screen of two pixels to the page's one shows the viewer.
  for (const number of denseScenes) take(number, ...poses[number], `scene${number}-600.png`, "600x600");
  take(2, "", 0, "lab-scene2.png");
  take(2, "", 0, "lab-scene2-600.png", "600x600");
  take(3, "", 0, "scene3-rest.png");
  take(3, "ArrowRight ArrowRight ArrowRight", 0, "scene3-right3.png");
  take(3, "ArrowDown ArrowDown ArrowDown", 0, "scene3-down3.png");
  take(5, "", 0, "scene5-rest.png");
}

let browser;
let served;
let profile;
let downloads;  // where the browser saves what a page hands it
let pictures;
let sets;  // exercise files the pages fetch, served as /sets/

// A set of one exercise: scene 1's flipped y, element (1, 1) of glOrtho's
// matrix in the lab's 300 x 300 scene pane: 2 / (top - bottom) = 2 / -200.
const flippedSet = `title: Проверка
exercise: flipped
scene: 1
ask: element projection 1 1
tolerance: 0.00001
question: Элемент (1, 1) матрицы проекции?
`;

before(async () => {
  if (noBrowser) return;
  let nativeFolder = join(root, "docs");
  if (process.env.NATIVE_LAB) {
    pictures = mkdtempSync(join(tmpdir(), "mt-native-"));
    takeNativePictures(process.env.NATIVE_LAB, pictures);
    nativeFolder = pictures;
  }
  sets = mkdtempSync(join(tmpdir(), "mt-sets-"));
  writeFileSync(join(sets, "flipped.txt"), flippedSet);
  writeFileSync(join(sets, "two.txt"), "title: Две\n" +
    "exercise: first\nscene: 1\nask: element projection 1 1\ntolerance: 0.00001\nquestion: Q1\n" +
    "exercise: second\nscene: 1\nask: element projection 0 0\ntolerance: 0.00001\nquestion: Q2\n");
  writeFileSync(join(sets, "bad.txt"), "title: T\nexercise: a\nscene: 5\nask: matrix Mars\n");
  // A course page that shows a page of the site in a frame, as one is
  // pasted: ?ADDRESS shows ADDRESS, ?ADDRESS&sandbox in a sandbox of scripts
  // only, ?ADDRESS&allow with full screen allowed; a control of the course
  // page's own after it.
  writeFileSync(join(sets, "host.html"), '<!doctype html><meta charset="utf-8"><title>A course page</title>\n' +
    '<iframe width="820" height="520"></iframe><button id="after">after</button>\n<script src="host.js"></script>\n');
  writeFileSync(join(sets, "host.js"), 'var parts = location.search.slice(1).split("&");\n' +
    'var frame = document.querySelector("iframe");\n' +
    'if (parts[1] === "sandbox") frame.setAttribute("sandbox", "allow-scripts");\n' +
    'if (parts[1] === "allow") frame.setAttribute("allow", "fullscreen");\n' +
    'frame.src = decodeURIComponent(parts[0]);\n');
  writeFileSync(join(sets, "earth.txt"), '5) Система "Солнце-Земля-Луна"\nЗемля\n  glTranslatef(0, 0, -300)\n' +
    "  glRotatef(0 /* rotationX */, 1, 0, 0)\n  glRotatef(0 /* earthAngle */, 0, 1, 0)\n  glTranslatef(150, 0, 0)\n");
  // The pages under the strict policy a course site may set: a script or a
  // style it refuses is a console error, which every test counts.
  served = await serveFolders({ "/": site, "/native/": nativeFolder, "/layer/": layerCases, "/sets/": sets },
                              0, { "/": { "content-security-policy": strictPolicy } });
  ({ browser, profile, downloads } = await launchBrowser());
});

after(async () => {
  await browser?.close();
  served?.server.close();
  for (const folder of [profile, pictures, sets]) if (folder) rmSync(folder, { recursive: true, force: true });
});

function openViewer() {
  return openProgram(browser, served.address);
}

// What full screen shows once the page has seen the browser's change events
// for all it asked (none under way) and the canvas follows, or after a
// minute on a loaded machine, the page's frames and timers run meanwhile.
// Full screen, the canvas takes the room the browser gives it there (the
// screen's, in a headless Chromium its window's), every pixel shown: its box
// is its size, read as ["full", true]; else [width, height, in full screen].
// Polled until it is what fullScreen wants, the window's size there being size.
async function fullScreenState(page, fullScreen, size) {
  const wanted = fullScreen ? ["full", true] : [...size, false];
  const read = () => page.evaluate(() => {
    for (let k = 0; k < 4; ++k) {
      testClock.runFrames();
      for (let t = 0; t < 8; ++t) testClock.fireTimer();
    }
    const canvas = document.getElementById("canvas");
    const full = document.fullscreenElement === canvas;
    const room = canvas.width === innerWidth && canvas.height === innerHeight &&
                 canvas.clientWidth === innerWidth && canvas.clientHeight === innerHeight;
    return { shown: full && room ? ["full", true] : [canvas.width, canvas.height, full],
             changing: !!Module.fullScreen && Module.fullScreen.changing };
  });
  for (const until = Date.now() + 60000; Date.now() < until;) {
    const now = await read();
    if (!now.changing && JSON.stringify(now.shown) === JSON.stringify(wanted)) break;
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
  return (await read()).shown;
}

async function chooseScene(page, number) {
  await page.mouse.click(150, 150, { button: "right" });
  await page.waitForSelector("#scene-menu:not([hidden])");
  await page.click(`#scene-menu li:nth-child(${number})`);
}

// The scene at its pose, as the desktop picture was taken: chosen from the
// menu, its keys pressed, its frame drawn; the GL errors after it.
async function poseScene(page, number) {
  const [keys, frames] = poses[number];
  await chooseScene(page, number);
  for (const key of keys.split(" ").filter(Boolean)) await page.keyboard.press(key);
  return drawFrames(page, frames);
}

// Frame K of the scene shown: the frame already asked for, then K more,
// each brought by the viewer's timer; the last one read as drawn.
async function drawFrames(page, frames) {
  return page.evaluate((count) => {
    testClock.runFrames();
    for (let k = 0; k < count; ++k) {
      testClock.fireTimer();
      testClock.runFrames();
    }
    testClock.lastFrame = testClock.read();
    return { error: Module._pageGlError(), webgl: Module.ctx.getError() };
  }, frames);
}

// The frame just drawn against a desktop picture: how many pixels differ, by
// how many colour levels at most, and how many are a line's pixel one pixel
// off (its colour beside it in the other picture, both ways). The browser
// draws into a texture it shows the other way up from a window, so where a
// line passes exactly between two pixel centres (as the rasterizer rounds
// it) the two take opposite pixels; Mesa 25 rounds lines so that this
// happens now and then.
async function compareWithNative(page, picture) {
  return page.evaluate(async (url) => {
    const drawn = testClock.lastFrame;
    const image = new Image();
    image.src = url;
    await image.decode();
    const canvas = document.createElement("canvas");
    canvas.width = image.width;
    canvas.height = image.height;
    const context = canvas.getContext("2d");
    context.drawImage(image, 0, 0);
    const native = context.getImageData(0, 0, image.width, image.height).data;
    const { width, height } = drawn;
    if (image.width !== width || image.height !== height)
      return { size: `${width}x${height} against ${image.width}x${image.height}` };
    // Both pictures by (x, y) from the top left; off the picture, nothing matches.
    const outside = (x, y) => x < 0 || y < 0 || x >= width || y >= height;
    const drawnAt = (x, y, c) => (outside(x, y) ? -999 : drawn.pixels[((height - 1 - y) * width + x) * 4 + c]);
    const nativeAt = (x, y, c) => (outside(x, y) ? -999 : native[(y * width + x) * 4 + c]);
    const alike = (a, b) => [0, 1, 2].every((c) => Math.abs(a(c) - b(c)) <= 1);
    // The pixel's colour in one picture found beside it in the other.
    const besideIn = (picture, x, y, other) => {
      for (let dy = -1; dy <= 1; ++dy)
        for (let dx = -1; dx <= 1; ++dx)
          if ((dx || dy) && alike((c) => other(x, y, c), (c) => picture(x + dx, y + dy, c))) return true;
      return false;
    };
    // A white line's pixel of the desktop picture where the browser left the
    // background (the colour of the picture's top left corner).
    const white = (x, y) => [0, 1, 2].every((c) => nativeAt(x, y, c) === 255);
    const background = (x, y) => [0, 1, 2].every((c) => drawnAt(x, y, c) === nativeAt(0, 0, c));
    let differing = 0;
    let largest = 0;
    let pixelOff = 0;
    let lineMissing = 0;
    let highestMissing = height;  // the top row of a missing line's pixels
    let otherwise = 0;  // differing pixels neither a pixel off nor a missing line's
    let otherBox = [width, height, -1, -1];  // where they are: left, top, right, bottom
    const where = [];  // the first differing pixels
    for (let y = 0; y < height; ++y) {
      for (let x = 0; x < width; ++x) {
        let worst = 0;
        for (let c = 0; c < 3; ++c) worst = Math.max(worst, Math.abs(drawnAt(x, y, c) - nativeAt(x, y, c)));
        if (worst === 0) continue;
        if (++differing <= 12) where.push(`(${x}, ${y})`);
        if (worst > 1 && besideIn(nativeAt, x, y, drawnAt) && besideIn(drawnAt, x, y, nativeAt)) {
          ++pixelOff;
        } else if (white(x, y) && background(x, y)) {
          largest = Math.max(largest, worst);
          ++lineMissing;
          highestMissing = Math.min(highestMissing, y);
        } else {
          largest = Math.max(largest, worst);
          ++otherwise;
          otherBox = [Math.min(otherBox[0], x), Math.min(otherBox[1], y), Math.max(otherBox[2], x), Math.max(otherBox[3], y)];
        }
      }
    }
    return { differing, largest, pixelOff, lineMissing, highestMissing, otherwise, otherBox, where: where.join(" ") };
  }, served.address + "native/" + picture);
}

// On SwiftShader, another rasterizer than the desktop's, a scene is like the
// desktop picture where: its lines may take the pixel beside (another rounding
// of where a line runs, up to 1 % of the picture, 2 % in scene 7's grid); in
// scene 5 the lit orbit lines and the Earth's shading may differ by some colour
// levels, only in the rows the Earth and the orbits cross (rows 100 to 155,
// 0.5 % of the picture at most); and in scene 7 the grid lines of the floor in
// front of the camera are missing, which have an end behind the eye and which
// SwiftShader drops: white pixels of the desktop picture left the background,
// all in rows 150 and below (988 pixels in Chromium 156). Nothing else.
function likeOnSwiftShader(scene, comparison) {
  const picture = 300 * 300;
  assert.ok(comparison.pixelOff <= (scene === 7 ? 0.02 : 0.01) * picture,
            `${comparison.pixelOff} pixels a pixel off`);
  if (scene === 5) {
    const [, top, , bottom] = comparison.otherBox;
    assert.ok(comparison.otherwise === 0 || (top >= 100 && bottom <= 155),
              `other differences in rows ${top} to ${bottom}`);
    assert.ok(comparison.otherwise <= 0.005 * picture, `${comparison.otherwise} other pixels differ`);
  } else {
    assert.ok(comparison.otherwise <= 9, `${comparison.otherwise} other pixels differ, at ${comparison.otherBox}`);
  }
  if (scene === 7) {
    assert.ok(comparison.lineMissing <= 0.02 * picture, `${comparison.lineMissing} line pixels missing`);
    assert.ok(comparison.highestMissing >= 150, `a line missing in row ${comparison.highestMissing}`);
  } else {
    assert.equal(comparison.lineMissing, 0, "no line missing");
  }
}

describe("the viewer in a browser", { skip: noBrowser }, () => {
  test("the page is titled as the window and holds the 300 x 300 picture", async () => {
    const { page, problems } = await openViewer();
    assert.equal(await page.title(), "Матричные преобразования");
    const size = await page.$eval("canvas", (canvas) => [canvas.width, canvas.height]);
    assert.deepEqual(size, [300, 300]);
    assert.deepEqual(problems, []);
    await page.close();
  });

  test("without WebGL the page says so in one line and starts nothing", async () => {
    const { browser: plain, profile: plainProfile } = await launchBrowser({ webgl: false });
    try {
      const page = await plain.newPage();
      await page.goto(served.address, { waitUntil: "load" });
      const message = await page.$eval("#message", (element) => [element.hidden, element.textContent]);
      assert.deepEqual(message, [false, "This browser draws no WebGL here, which the viewer needs: turn on " +
                                        "hardware acceleration in the browser's settings, or try another browser."]);
      assert.deepEqual(await page.evaluate(() => [...document.scripts].map((script) => script.src.split("/").pop())),
                       ["pageStart.js", "viewerPage.js"], "the page's own scripts, not the program");
    } finally {
      await plain.close();
      rmSync(plainProfile, { recursive: true, force: true });
    }
  });

  test("the right button opens the menu of the seven scenes; a choice closes it", async () => {
    const { page } = await openViewer();
    await page.mouse.click(150, 150, { button: "right" });
    await page.waitForSelector("#scene-menu:not([hidden])");
    const labels = await page.$$eval("#scene-menu li", (items) => items.map((item) => item.textContent));
    assert.deepEqual(labels, menuLabels);
    await page.click("#scene-menu li:nth-child(3)");
    assert.equal(await page.$eval("#scene-menu", (menu) => menu.hidden), true);
    await page.close();
  });

  test("the menu stays inside the canvas's frame, and the keyboard reaches it", async () => {
    const { page, problems } = await openViewer();
    await page.mouse.click(250, 250, { button: "right" });  // near the frame's lower right corner
    await page.waitForSelector("#scene-menu:not([hidden])");
    const [menu, canvas] = await page.evaluate(() => [
      document.getElementById("scene-menu").getBoundingClientRect().toJSON(),
      document.getElementById("canvas").getBoundingClientRect().toJSON()]);
    assert.ok(menu.right <= canvas.right && menu.bottom <= canvas.bottom,
              `the menu at ${JSON.stringify(menu)} runs past the canvas's frame`);
    assert.ok(menu.left >= canvas.left && menu.top >= canvas.top);
    // In a font that makes its labels wider than the frame, they wrap.
    await page.keyboard.press("Escape");
    // A rule added to the page's own stylesheet: the page's policy takes no inline style.
    await page.evaluate(() => document.styleSheets[0].insertRule("#scene-menu li { font-size: 22px; }",
                                                                 document.styleSheets[0].cssRules.length));
    await page.mouse.click(250, 250, { button: "right" });
    await page.waitForSelector("#scene-menu:not([hidden])");
    const wide = await page.$eval("#scene-menu", (list) => list.getBoundingClientRect().toJSON());
    assert.ok(wide.left >= canvas.left && wide.right <= canvas.right,
              `the wide menu at ${JSON.stringify(wide)} runs past the canvas's frame`);
    await page.evaluate(() => document.styleSheets[0].deleteRule(document.styleSheets[0].cssRules.length - 1));
    await page.keyboard.press("Escape");
    await page.mouse.click(250, 250, { button: "right" });
    await page.waitForSelector("#scene-menu:not([hidden])");
    // Down twice from the first entry, then Enter: scene 3.
    await page.keyboard.press("ArrowDown");
    await page.keyboard.press("ArrowDown");
    await page.keyboard.press("Enter");
    assert.equal(await page.$eval("#scene-menu", (list) => list.hidden), true);
    await drawFrames(page, 1);
    const comparison = await compareWithNative(page, "scene3-rest.png");
    assert.equal(comparison.size, undefined);
    assert.ok(comparison.largest <= 1, `scene 3 differs by ${comparison.largest} levels`);
    assert.deepEqual(problems, []);
    await page.close();
  });

  test("the menu is also a list box under the canvas, labelled, which a choice in either keeps in step", async () => {
    const { page, problems } = await openViewer();
    const box = await page.$eval("#scene-select", (select) => ({
      label: select.getAttribute("aria-label"),
      options: [...select.options].map((option) => option.textContent),
      value: select.value,
      under: select.getBoundingClientRect().top >= document.getElementById("canvas").getBoundingClientRect().bottom,
    }));
    assert.deepEqual(box, { label: "Сцена — scene", options: menuLabels, value: "1", under: true });
    await page.select("#scene-select", "5");
    await drawFrames(page, 0);
    const comparison = await compareWithNative(page, "scene5-rest.png");
    assert.equal(comparison.size, undefined);
    assert.ok(comparison.largest <= 1, `scene 5 differs by ${comparison.largest} levels`);
    await chooseScene(page, 3);
    assert.equal(await page.$eval("#scene-select", (select) => select.value), "3");
    assert.deepEqual(problems, []);
    await page.close();
  });

  test("the keyboard: Tab goes from the picture, which is named, to the list box, the full-screen button and out of the page", async () => {
    const { page, problems } = await openViewer();
    const order = [];
    for (let k = 0; k < 4; ++k) {
      await page.keyboard.press("Tab");
      order.push(await page.evaluate(() => document.activeElement?.id || "body"));
    }
    assert.deepEqual(order, ["canvas", "scene-select", "full-screen", "body"]);
    assert.deepEqual(await page.$eval("#canvas", (c) => [c.getAttribute("role"), c.getAttribute("aria-label")]),
                     ["application", "Матричные преобразования: сцена — the scene"]);
    // On the picture the arrow keys still turn the scene: the address follows them.
    await page.focus("#canvas");
    await page.keyboard.press("ArrowUp");
    await page.waitForFunction(() => /keys=up/.test(location.search), byTime);
    assert.deepEqual(problems, []);
    await page.close();
  });

  // The viewer's program has no key for full screen: the page's button asks
  // for it, and the scene is drawn for the room the browser gives it there.
  test("the full-screen button fills the screen with the scene; the button again, or the browser leaving, brings back 300 x 300", async () => {
    const { page, problems } = await openViewer();
    const state = (fullScreen) => fullScreenState(page, fullScreen, [300, 300]);
    assert.deepEqual(await state(false), [300, 300, false]);
    await page.click("#full-screen");
    assert.deepEqual(await state(true), ["full", true], "full screen: the room it gives, every pixel");
    // The scene drawn for it: scene 1's black background and the atom in the middle, not a stretched 300 x 300.
    const drawn = await page.evaluate(() => { const d = testClock.read(); return [d.width, d.height, innerWidth, innerHeight]; });
    assert.deepEqual(drawn.slice(0, 2), drawn.slice(2, 4));
    await page.$eval("#full-screen", (button) => button.click());
    assert.deepEqual(await state(false), [300, 300, false], "the button again: the size it had");
    // By the keyboard, and left by the browser.
    await page.focus("#full-screen");
    await page.keyboard.press("Enter");
    assert.deepEqual(await state(true), ["full", true], "by Enter");
    await page.evaluate(() => document.exitFullscreen());
    assert.deepEqual(await state(false), [300, 300, false], "left by the browser: the size it had");
    assert.deepEqual(problems, []);
    await page.close();
  });

  test("touch: a drag across or down turns the scene as the arrow keys do, a long press opens the menu", { skip: noTouch }, async () => {
    const { page, problems } = await openProgram(browser, served.address + "?scene=3", { hasTouch: true });
    await drawFrames(page, 0);
    // 65 pixels to the right: three steps of 20.
    await page.touchscreen.touchStart(100, 150);
    for (const x of [115, 130, 145, 165]) await page.touchscreen.touchMove(x, 150);
    await page.touchscreen.touchEnd();
    await drawFrames(page, 0);
    const comparison = await compareWithNative(page, "scene3-right3.png");
    assert.equal(comparison.size, undefined);
    assert.ok(comparison.largest <= 1, `the turned bar differs by ${comparison.largest} levels`);
    // 65 pixels down: three steps of the down arrow, as a drag up the screen is the up arrow's.
    const down = await openProgram(browser, served.address + "?scene=3", { hasTouch: true });
    await drawFrames(down.page, 0);
    await down.page.touchscreen.touchStart(150, 100);
    for (const y of [115, 130, 145, 165]) await down.page.touchscreen.touchMove(150, y);
    await down.page.touchscreen.touchEnd();
    await drawFrames(down.page, 0);
    assert.equal(await down.page.evaluate(() => location.search), "?scene=3&keys=down,down,down");
    const tilted = await compareWithNative(down.page, "scene3-down3.png");
    assert.equal(tilted.size, undefined);
    assert.ok(tilted.largest <= 1, `the tilted bar differs by ${tilted.largest} levels`);
    assert.deepEqual(down.problems, []);
    await down.page.close();
    // A press held still: the menu, once its time has come.
    await page.touchscreen.touchStart(150, 150);
    const menuShown = await page.evaluate(() => {
      for (let k = 0; k < 20; ++k) {
        const list = document.getElementById("scene-menu");
        if (list && !list.hidden) return true;
        testClock.fireTimer();
      }
      const list = document.getElementById("scene-menu");
      return !!list && !list.hidden;
    });
    await page.touchscreen.touchEnd();
    assert.ok(menuShown, "a long press opens the menu");
    assert.deepEqual(problems, []);
    await page.close();
    // On a dense screen a step is still 20 of the page's pixels, not of the canvas's.
    const dense = await openProgram(browser, served.address + "?scene=3", { hasTouch: true, deviceScaleFactor: 2 });
    await drawFrames(dense.page, 0);
    await dense.page.touchscreen.touchStart(100, 150);
    for (const x of [115, 130, 145, 165]) await dense.page.touchscreen.touchMove(x, 150);
    await dense.page.touchscreen.touchEnd();
    assert.equal(await dense.page.evaluate(() => location.search), "?scene=3&keys=right,right,right");
    assert.deepEqual(dense.problems, []);
    await dense.page.close();
  });

  // A sphere is many strips, each a glBegin and glEnd of its own (some 560 a
  // frame in scene 7): the layer joins those drawn in the same state, so WebGL
  // sees a draw for each sphere, orbit and grid, not one for each strip.
  for (const [scene, most, what] of [[1, 7, "four spheres and three orbits"],
                                     [7, 40, "fifty-one spheres, the torus and the grid"]]) {
    test(`scene ${scene} reaches WebGL in a draw for each sphere, not for each strip`, async () => {
      const { page, problems } = await openProgram(browser, served.address + `?scene=${scene}`);
      const draws = await page.evaluate(() => {
        testClock.runFrames();
        const gl = Module.ctx;
        const { drawArrays, drawElements } = gl;
        let count = 0;
        gl.drawArrays = function (...parts) {
          ++count;
          return drawArrays.apply(gl, parts);
        };
        gl.drawElements = function (...parts) {
          ++count;
          return drawElements.apply(gl, parts);
        };
        let frames = 0;
        for (let k = 0; k < 10; ++k) {
          testClock.fireTimer();
          frames += testClock.runFrames();
        }
        Object.assign(gl, { drawArrays, drawElements });
        return count / frames;
      });
      assert.ok(draws > 0 && draws <= most, `${draws} draws a frame for ${what}`);
      assert.deepEqual(problems, []);
      await page.close();
    });
  }

  test("?scene=5 opens the viewer at scene 5, the address follows the menu and the arrow keys; a bad one is said in one line", async () => {
    const { page, problems } = await openProgram(browser, served.address + "?scene=5");
    await drawFrames(page, 0);
    const comparison = await compareWithNative(page, "scene5-rest.png");
    assert.equal(comparison.size, undefined);
    assert.ok(comparison.largest <= 1, `scene 5 differs by ${comparison.largest} levels`);
    // The address follows a scene chosen from the menu.
    await chooseScene(page, 3);
    assert.equal(await page.evaluate(() => location.search), "?scene=3");
    assert.deepEqual(problems, []);
    await page.close();
    // The arrow keys since the scene was chosen, and scene 7's walk, which outlasts the menu.
    const walked = await openProgram(browser, served.address + "?scene=5");
    await drawFrames(walked.page, 0);
    for (const key of ["ArrowUp", "ArrowUp", "ArrowLeft"]) await walked.page.keyboard.press(key);
    assert.equal(await walked.page.evaluate(() => location.search), "?scene=5&keys=up,up,left");
    await chooseScene(walked.page, 7);
    await walked.page.keyboard.press("ArrowUp");
    await walked.page.keyboard.press("ArrowLeft");
    await chooseScene(walked.page, 5);
    await walked.page.keyboard.press("ArrowDown");
    const link = await walked.page.evaluate(() => location.search);
    assert.equal(link, "?scene=5&keys=down&walk=up,left");
    // A link opens it again: the keys pressed through the viewer's own handler, the address as it was.
    const again = await openProgram(browser, served.address + link);
    await drawFrames(again.page, 0);
    assert.equal(await again.page.evaluate(() => location.search), link);
    assert.equal(await again.page.$eval("#message", (m) => m.hidden), true);
    assert.deepEqual([...walked.problems, ...again.problems], []);
    await walked.page.close();
    await again.page.close();
    for (const [query, said] of [["?scene=8", 'scene takes a number from 1 to 7, not "8".'],
                                 ["?keys=up,jump", 'keys takes arrow keys, up, down, left and right, between commas, not "up,jump".'],
                                 ["?fit=yes", 'fit takes 1, the viewer fitted to its frame or window, not "yes".'],
                                 ["?frame=3", "The viewer's page takes scene=N (1 to 7), keys, walk, fit=1 and offline only, not frame."],
                                 // Names an object has of its own are no arrow keys.
                                 ["?keys=constructor", 'keys takes arrow keys, up, down, left and right, between commas, not "constructor".'],
                                 ["?walk=up,toString", 'walk takes arrow keys, up, down, left and right, between commas, not "up,toString".'],
                                 ["?scene=5&scene=6", "scene is given twice in the address: once is enough."]]) {
      const bad = await openProgram(browser, served.address + query);
      assert.equal(await bad.page.$eval("#message", (m) => m.textContent), said);
      await bad.page.close();
    }
  });

  test("on a screen of two pixels to the page's one, the canvas has twice the pixels, the desktop's picture at that size",
       { skip: process.env.NATIVE_LAB ? false : "NATIVE_LAB is not set: no desktop picture at 600 x 600" }, async () => {
    for (const number of denseScenes) {
      const { page, problems } = await openProgram(browser, served.address, { deviceScaleFactor: 2 });
      assert.deepEqual(await page.$eval("canvas", (c) => [c.width, c.height, c.clientWidth, c.clientHeight]),
                       [600, 600, 300, 300], "600 x 600 pixels in the page's 300 x 300");
      assert.deepEqual(await poseScene(page, number), { error: 0, webgl: 0 });
      const comparison = await compareWithNative(page, `scene${number}-600.png`);
      console.log(`scene ${number} at 600 x 600: ${JSON.stringify(comparison)}`);
      assert.equal(comparison.size, undefined);
      assert.ok(comparison.largest <= 1, `scene ${number}: colour levels differ by ${comparison.largest}`);
      assert.ok(comparison.pixelOff <= 90, `scene ${number}: ${comparison.pixelOff} pixels a pixel off`);
      assert.deepEqual(problems, []);
      await page.close();
    }
  });

  test("?fit=1 fits the viewer to its window, less the line under it, and follows the window", async () => {
    const { page, problems } = await openProgram(browser, served.address + "?fit=1&scene=1", { width: 500, height: 400 });
    const room = () => page.evaluate(() => ({
      pixels: [Module.canvas.width, Module.canvas.height], shown: [Module.canvas.clientWidth, Module.canvas.clientHeight],
      below: document.body.scrollHeight - Module.canvas.offsetHeight, scrolls: document.body.scrollHeight > innerHeight }));
    let fitted = await room();
    assert.equal(fitted.pixels[0], 500);
    assert.equal(fitted.pixels[1], 400 - fitted.below, "the list box still in view");
    assert.deepEqual(fitted.shown, fitted.pixels);
    assert.equal(fitted.scrolls, false);
    // Drawn as the desktop draws a window of that size, when there is one to compare.
    if (process.env.NATIVE_LAB) {
      const [width, height] = fitted.pixels;
      takeNativePicture(process.env.NATIVE_LAB, pictures, 1, ...poses[1], "scene1-fitted.png", `${width}x${height}`);
      assert.deepEqual(await poseScene(page, 1), { error: 0, webgl: 0 });
      const comparison = await compareWithNative(page, "scene1-fitted.png");
      assert.equal(comparison.size, undefined);
      assert.ok(comparison.largest <= 1 && comparison.pixelOff <= 45, JSON.stringify(comparison));
    }
    // A phone held upright: the canvas follows.
    await page.setViewport({ width: 360, height: 640, deviceScaleFactor: 1 });
    await page.waitForFunction(() => Module.canvas.width === 360, byTime);
    fitted = await room();
    assert.deepEqual(fitted.pixels, [360, 640 - fitted.below]);
    assert.deepEqual(await drawFrames(page, 1), { error: 0, webgl: 0 });
    assert.match(await page.evaluate(() => location.search), /fit=1/);
    assert.deepEqual(problems, []);
    await page.close();
  });

  for (const [number, [, frames]] of Object.entries(poses)) {
    test(`scene ${number} at frame ${frames} matches the desktop picture`, async () => {
      const { page, problems } = await openViewer();
      assert.deepEqual(await poseScene(page, Number(number)), { error: 0, webgl: 0 });
      const comparison = await compareWithNative(page, `scene${number}.png`);
      console.log(`scene ${number}: ${JSON.stringify(comparison)}`);
      assert.equal(comparison.size, undefined);
      if (webGlPath === "swiftshader") {
        likeOnSwiftShader(Number(number), comparison);
      } else {
        // The same rasterizer draws both: at most one colour level apart where
        // a vertex program rounds differently, and a few line pixels a pixel
        // off (none at all on Debian 12's Mesa, 12 in scene 7 on Debian 13's).
        assert.ok(comparison.largest <= 1, `colour levels differ by ${comparison.largest}`);
        assert.ok(comparison.pixelOff <= 45, `${comparison.pixelOff} pixels a pixel off`);
      }
      assert.deepEqual(problems, []);
      await page.close();
    });
  }
});

// A case's line: name, errors, matrices (float bits), pixels (RGB, rows
// bottom first).
function parseCases(lines) {
  const cases = new Map();
  for (const line of lines) {
    const match = /^case (\S+) errors (.*?) matrices (\S+) (\S+) pixels ([0-9a-f]+)$/.exec(line.trim());
    if (match) cases.set(match[1], { errors: match[2].trim(), matrices: [match[3], match[4]], pixels: match[5] });
  }
  return cases;
}

describe("the fixed-function layer against the desktop's pipeline", { skip: noBrowser }, () => {
  test("every case raises the same errors, leaves the same matrices and draws the same pixels",
       { skip: process.env.NATIVE_LAYER_CASES ? false : "NATIVE_LAYER_CASES is not set" }, async () => {
    const run = spawnSync(process.env.NATIVE_LAYER_CASES, [], { encoding: "utf8", timeout: 60000,
                                                                 maxBuffer: 1 << 26 });
    assert.equal(run.status, 0, run.stderr);
    const native = parseCases(run.stdout.split("\n"));
    const page = await browser.newPage();
    const lines = [];
    page.on("console", (message) => lines.push(message.text()));
    await page.goto(served.address + "layer/", { waitUntil: "load" });
    await page.waitForFunction(() => window.Module && Module.calledRun, byTime);
    // Polled by time: a loaded machine may take many seconds to run them.
    for (const started = Date.now(); !lines.includes("cases done") && Date.now() - started < 60000;)
      await new Promise((done) => setTimeout(done, 100));
    await page.close();
    const web = parseCases(lines);
    assert.deepEqual([...web.keys()], [...native.keys()]);
    assert.ok(native.size >= 5);
    for (const [name, expected] of native) {
      const actual = web.get(name);
      assert.equal(actual.errors, expected.errors, `${name}: errors`);
      assert.deepEqual(actual.matrices, expected.matrices, `${name}: matrices`);
      let differing = 0;
      let largest = 0;
      const where = [];  // the first differing pixels, (x, y) from the lower left
      for (let k = 0; k < expected.pixels.length; k += 6) {
        let worst = 0;
        for (let c = 0; c < 6; c += 2) {
          const a = parseInt(actual.pixels.slice(k + c, k + c + 2), 16);
          const b = parseInt(expected.pixels.slice(k + c, k + c + 2), 16);
          worst = Math.max(worst, Math.abs(a - b));
        }
        if (worst > 0 && ++differing <= 12) where.push(`(${(k / 6) % 64}, ${Math.floor(k / 6 / 64)})`);
        largest = Math.max(largest, worst);
      }
      console.log(`layer case ${name}: ${differing} pixels differ, by ${largest} levels at most` +
                  (differing > 0 ? `, at ${where.join(" ")}` : ""));
      assert.ok(largest <= 1, `${name}: pixels differ by ${largest} colour levels`);
    }
  });
});

// The lab's page on the test's clock: the frames it asks for drawn now.
async function openLab(query, viewport = {}) {
  const opened = await openProgram(browser, served.address + "lab.html" + query, viewport);
  await opened.page.setViewport({ width: 1000, height: 700, deviceScaleFactor: 1, ...viewport });  // the whole window
  await opened.page.evaluate(() => testClock.runFrames());
  return opened;
}

// A page of the lab at query, on the browser's own clock, once its message
// line says something: the page and what it says.
async function labSaying(query) {
  const page = await browser.newPage();
  await page.goto(served.address + "lab.html" + query, { waitUntil: "load" });
  await page.waitForFunction(() => !document.getElementById("message").hidden, byTime);
  return { page, said: await page.$eval("#message", (m) => m.textContent) };
}

// What p prints, as the page shows it in its box, after the frames due.
async function printed(page) {
  await page.evaluate(() => {
    document.getElementById("printed").value = "";
    testClock.runFrames();
  });
  await page.mouse.move(150, 150);
  await page.keyboard.press("p");
  return page.$eval("#printed", (box) => box.value);
}

// What the desktop lab prints with p, started with these options on the
// test's X display: its window found, p sent to it as a key, the page read
// once printed whole (or after a minute), the lab ended.
async function nativePrinted(options) {
  const lab = spawn(process.env.NATIVE_LAB, ["-geometry", "+0+0", ...options], { stdio: ["ignore", "pipe", "pipe"] });
  let out = "";
  lab.stdout.on("data", (chunk) => { out += chunk; });
  try {
    const found = spawnSync("xdotool", ["search", "--sync", "--onlyvisible", "--name", "лаборатория"],
                            { encoding: "utf8", timeout: 60000 });
    const window = found.stdout.trim().split("\n").pop();
    if (!window) throw new Error(`no window of the desktop lab: ${found.stderr}`);
    for (const until = Date.now() + 60000; Date.now() < until && !out.includes("h, ? или F1 — все клавиши");) {
      spawnSync("xdotool", ["mousemove", "--window", window, "150", "150", "key", "--window", window, "p"]);
      await new Promise((resolve) => setTimeout(resolve, 200));
    }
  } finally {
    lab.kill();
  }
  return out;
}

// The numbers of a printed line after its prefix, as a reader takes them.
function numbersAfter(text, prefix) {
  const line = text.split("\n").find((l) => l.includes(prefix));
  if (line === undefined) return [];
  return (line.slice(line.indexOf(prefix) + prefix.length).match(/-?\d+(\.\d+)?(e[-+]?\d+)?/g) ?? []).map(Number);
}

// The block of the printed page that begins with heading.
function block(text, heading) {
  const lines = text.split("\n");
  const start = lines.findIndex((line) => line.startsWith(heading));
  if (start < 0) return [];
  const end = lines.findIndex((line, k) => k > start && line.trim() === "");
  return lines.slice(start, end < 0 ? undefined : end);
}

// The lab's scene pane, side x side at the window's top left, against a
// desktop picture of that size: by how many colour levels it differs at most,
// and how many colours the rest of the window's rows beside it hold (the page).
async function scenePaneAgainst(page, picture, side) {
  return page.evaluate(async (url, side) => {
    const drawn = testClock.read();
    const image = new Image();
    image.src = url;
    await image.decode();
    const canvas = document.createElement("canvas");
    canvas.width = side;
    canvas.height = side;
    canvas.getContext("2d").drawImage(image, 0, 0);
    const native = canvas.getContext("2d").getImageData(0, 0, side, side).data;
    let largest = 0;
    const colours = new Set();
    for (let y = 0; y < side; ++y) {
      for (let x = 0; x < drawn.width; ++x) {
        const a = ((drawn.height - 1 - y) * drawn.width + x) * 4;  // GL's rows, from the bottom
        if (x < side) {
          for (let c = 0; c < 3; ++c)
            largest = Math.max(largest, Math.abs(drawn.pixels[a + c] - native[(y * side + x) * 4 + c]));
        } else {
          colours.add(drawn.pixels[a] * 65536 + drawn.pixels[a + 1] * 256 + drawn.pixels[a + 2]);
        }
      }
    }
    return { largest, pageColours: colours.size };
  }, served.address + "native/" + picture, side);
}

describe("the lab in a browser", { skip: noBrowser }, () => {
  // The element that has the focus, named by its id, its key, or its tag.
  const focused = (where) => where.evaluate(() => {
    const element = document.activeElement;
    if (!element || element === document.body) return "body";
    return element.id || (element.dataset.key !== undefined ? `key ${element.dataset.key}` : element.tagName);
  });

  test("the keyboard as on a web page: Tab reaches every control and leaves, buttons take Enter and Space, the canvas is named", async () => {
    const { page, problems } = await openLab("?scene=5&paused=1");
    // Tab from the page as it opens (nothing focused): the canvas first;
    // there Tab is the lab's (the next object), and Escape, then Tab, goes on.
    await page.keyboard.press("Tab");
    assert.equal(await focused(page), "canvas");
    await page.keyboard.press("Tab");
    assert.equal(await focused(page), "canvas", "Tab on the canvas selects an object");
    await page.keyboard.press("Escape");
    await page.keyboard.press("Tab");
    assert.equal(await focused(page), "scene-select");
    // Shift+Tab goes the other way, from the controls back onto the canvas.
    const keys = [" ", "b", "n", "r", "p", "m", "+", "-", "o", "f", "e", "h"].map((key) => `key ${key}`);
    await page.focus("#copy-link");
    const back = [];
    await page.keyboard.down("Shift");
    for (let k = 0; k < keys.length + 2; ++k) {
      await page.keyboard.press("Tab");
      back.push(await focused(page));
    }
    await page.keyboard.up("Shift");
    assert.deepEqual(back, [...keys.slice().reverse(), "scene-select", "canvas"]);
    // And on from the first control: every one in turn, then out of the page.
    await page.focus("#scene-select");
    const order = ["scene-select"];
    for (let k = 0; k < 30 && order[order.length - 1] !== "body"; ++k) {
      await page.keyboard.press("Tab");
      order.push(await focused(page));
    }
    assert.deepEqual(order, ["scene-select", ...keys, "copy-link", "text-button", "exercises-file", "chain-file", "body"],
                     "every control in turn, then out of the page");

    // Named for a screen reader, in the page's language.
    const canvas = await page.$eval("#canvas", (c) => ({ role: c.getAttribute("role"), name: c.getAttribute("aria-label"),
                                                          lang: document.documentElement.lang }));
    assert.deepEqual(canvas, { role: "application", name: "Лаборатория: сцена и страница матриц — the lab: the scene and its page of matrices",
                               lang: "ru" });
    if (browserKind === "chrome") {
      const tree = await page.accessibility.snapshot({ root: await page.$("#canvas") });
      assert.equal(tree.role, "application");
      assert.match(tree.name, /^Лаборатория: сцена/);
    }
    const english = await openLab("?scene=5&paused=1&lang=en");
    assert.deepEqual(await english.page.evaluate(() => [document.documentElement.lang, document.getElementById("hint").textContent]),
                     ["en", "On the picture: Tab the next object, h every key; Escape, then Tab, leaves the picture."]);
    // "Frame ▶" by Enter and by Space: a frame on each, the lab paused still, the focus kept.
    await english.page.focus('#lab-keys button[data-key="n"]');
    await english.page.keyboard.press("Enter");
    await english.page.evaluate(() => testClock.runFrames());
    await english.page.keyboard.press(" ");
    await english.page.evaluate(() => testClock.runFrames());
    await english.page.waitForFunction(() => /frames=2/.test(location.search), byTime);
    assert.match(await english.page.evaluate(() => location.search), /paused=1&frames=2\b/);
    assert.equal(await focused(english.page), "key n");
    assert.deepEqual([...problems, ...english.problems], []);
    await page.close();
    await english.page.close();
  });

  test("in a frame a course page pastes: the keys and out, full screen refused in one line, a sandbox said", async () => {
    const host = await browser.newPage();
    const problems = [];
    host.on("pageerror", (error) => problems.push(error.message));
    await host.setViewport({ width: 1000, height: 800, deviceScaleFactor: 1 });
    // As pasted: no allow="fullscreen", a control of the course page after
    // it, the course page on a site of its own (localhost, the frame's 127.0.0.1).
    const course = served.address.replace("127.0.0.1", "localhost") + "sets/host.html?";
    await host.goto(course + encodeURIComponent(served.address + "lab.html?scene=2&paused=1"), { waitUntil: "load" });
    const frameOf = async () => {
      const frame = host.frames().find((candidate) => candidate !== host.mainFrame());
      await frame.waitForFunction(() => window.Module?.calledRun, byTime);
      return frame;
    };
    let frame = await frameOf();
    await frame.focus("#canvas");
    const size = () => frame.$eval("#canvas", (c) => [c.width, c.height, c.clientWidth, c.clientHeight]);
    const before = await size();
    await host.keyboard.press("f");
    await frame.waitForFunction(() => !document.getElementById("message").hidden, byTime);
    assert.equal(await frame.$eval("#message", (m) => m.textContent),
                 'Full screen is not allowed in this frame: the page that shows it must allow it, <iframe ... allow="fullscreen">.');
    await afterFrames(frame, 10);  // frames drawn since
    assert.deepEqual(await size(), before, "the canvas as it was");
    assert.equal(await frame.evaluate(() => document.fullscreenElement), null);
    // Escape, then Tab, and on through the lab's controls: out of the frame, onto the course page's button.
    await host.keyboard.press("Escape");
    for (let k = 0; k < 20 && (await focused(host)) !== "after"; ++k) await host.keyboard.press("Tab");
    assert.equal(await focused(host), "after");

    // Allowed, fitted to a frame of 640 x 480: full screen lays the lab out
    // for the room it gives, every pixel shown, and f brings the frame's back.
    await host.goto(course + encodeURIComponent(served.address + "lab.html?fit=1&scene=2&paused=1") + "&allow",
                    { waitUntil: "load" });
    await host.$eval("iframe", (element) => { element.width = 640; element.height = 480; });
    frame = await frameOf();
    await frame.focus("#canvas");
    const room = () => frame.evaluate(() => ({
      full: document.fullscreenElement === Module.canvas, pixels: [Module.canvas.width, Module.canvas.height],
      box: [Module.canvas.clientWidth, Module.canvas.clientHeight], room: [innerWidth, innerHeight],
      scrolls: document.documentElement.scrollHeight > innerHeight }));
    const until = async (wanted) => {
      let now;
      for (const end = Date.now() + 60000; Date.now() < end; await new Promise((done) => setTimeout(done, 50))) {
        now = await room();
        if (wanted(now)) break;
      }
      return now;
    };
    const same = (a, b) => a[0] === b[0] && a[1] === b[1];
    const fitted = await until((now) => now.pixels[0] === 640);
    assert.equal(fitted.scrolls, false, JSON.stringify(fitted));
    await host.keyboard.press("f");
    const full = await until((now) => now.full && same(now.pixels, now.room) && same(now.box, now.room));
    assert.deepEqual([full.full, full.pixels, full.box], [true, full.room, full.room], JSON.stringify(full));
    await host.keyboard.press("f");
    const back = await until((now) => !now.full && same(now.pixels, fitted.pixels));
    assert.deepEqual([back.full, back.pixels, back.scrolls], [false, fitted.pixels, false], JSON.stringify(back));

    // Sandboxed without allow-same-origin: the page cannot load its program, and says so.
    for (const name of ["index.html", "lab.html"]) {
      await host.goto(course + encodeURIComponent(served.address + name) + "&sandbox", { waitUntil: "load" });
      frame = host.frames().find((candidate) => candidate !== host.mainFrame());
      await frame.waitForFunction(() => !document.getElementById("message").hidden, byTime);
      assert.equal(await frame.$eval("#message", (m) => m.textContent),
                   "This page is in a sandboxed frame that keeps it from loading its program: the page that " +
                   "shows it must add allow-same-origin to the frame's sandbox (or leave sandbox out).", name);
    }
    assert.deepEqual(problems, []);
    await host.close();
  });

  test("the README's frames, pasted as they stand, show their pages whole, with no scroll bar", async () => {
    const readme = readFileSync(join(root, "README.md"), "utf8");
    const frames = [...readme.matchAll(/^<iframe src="\.\.\.\/([^"]+)" width="(\d+)" height="(\d+)" allow="fullscreen"><\/iframe>$/gm)];
    assert.equal(frames.length, 2, "the README's two frames");
    for (const [, address, width, height] of frames) {
      const host = await browser.newPage();
      await host.setViewport({ width: 1000, height: 800, deviceScaleFactor: 1 });
      const course = served.address.replace("127.0.0.1", "localhost") + "sets/host.html?";
      await host.goto(course + encodeURIComponent(served.address + address), { waitUntil: "load" });
      await host.$eval("iframe", (frame, w, h) => { frame.width = w; frame.height = h; }, width, height);
      const frame = host.frames().find((candidate) => candidate !== host.mainFrame());
      await frame.waitForFunction(() => window.Module?.calledRun && Module.canvas.width > 0, byTime);
      // The fitting follows the frame's size, a few frames later.
      const fits = () => document.documentElement.scrollHeight <= innerHeight &&
                         document.documentElement.scrollWidth <= innerWidth;
      await frame.waitForFunction(fits, byTime).catch(() => {});
      const room = await frame.evaluate(() => ({
        scrolls: document.documentElement.scrollHeight > innerHeight || document.documentElement.scrollWidth > innerWidth,
        canvas: [Module.canvas.clientWidth, Module.canvas.clientHeight], inner: [innerWidth, innerHeight],
        whole: document.documentElement.scrollHeight }));
      assert.equal(room.scrolls, false, `${address} in ${width} x ${height}: ${JSON.stringify(room)}`);
      assert.ok(room.canvas[1] >= Number(height) / 2, `${address}: the picture takes the frame: ${JSON.stringify(room)}`);
      await host.close();
    }
  });

  test("served under a strict policy, both pages run and draw with nothing refused", async () => {
    const response = await fetch(served.address + "lab.html");
    assert.equal(response.headers.get("content-security-policy"), strictPolicy);
    for (const name of ["", "lab.html?scene=5&paused=1&outside=1"]) {
      const { page, problems } = await openProgram(browser, served.address + name, { width: 1000, height: 800 });
      await page.evaluate(() => { testClock.runFrames(); testClock.fireTimer(); testClock.runFrames(); });
      assert.deepEqual(await page.evaluate(() => ({ error: Module._pageGlError(), webgl: Module.ctx.getError() })),
                       { error: 0, webgl: 0 });
      assert.deepEqual(problems, [], name || "index.html");
      await page.close();
    }
  });
  test("its window: the scene pane as the desktop lab draws it, the page beside it, the outside view on request", async () => {
    const { page, problems } = await openLab("?scene=2&paused=1");
    assert.deepEqual(await page.$eval("canvas", (c) => [c.width, c.height]), [800, 300]);
    const panes = await scenePaneAgainst(page, "lab-scene2.png", 300);
    assert.ok(panes.largest <= 1, `the scene pane differs by ${panes.largest} colour levels`);
    assert.ok(panes.pageColours > 20, "the page pane holds text");
    await page.close();

    const outside = await openLab("?scene=5&paused=1&outside=1");
    assert.deepEqual(await outside.page.$eval("canvas", (c) => [c.width, c.height]), [800, 600]);
    const below = await outside.page.evaluate(() => {
      const drawn = testClock.read();
      const colours = new Set();
      for (let y = 0; y < 300; ++y)  // GL's rows: the lower half is the outside view
        for (let x = 0; x < 300; ++x) {
          const a = (y * drawn.width + x) * 4;
          colours.add(drawn.pixels[a] * 65536 + drawn.pixels[a + 1] * 256 + drawn.pixels[a + 2]);
        }
      return colours.size;
    });
    assert.ok(below > 20, "the outside view shows the volume and the scene");
    assert.deepEqual([...problems, ...outside.problems], []);
    await outside.page.close();
  });

  test("pause and step: frame 0, then n draws frame 1, the Earth's elements marked where they changed", async () => {
    const { page } = await openLab("?scene=5&paused=1");
    const first = await printed(page);
    assert.match(first.split("\n")[0], /^5\) Система "Солнце-Земля-Луна" — кадр 0, пауза$/);
    await page.keyboard.press("n");
    const second = await printed(page);
    assert.match(second.split("\n")[0], /— кадр 1, пауза$/);
    // Rows 0 and 2 of the Earth's matrix change in columns 0, 2 and 3; the Sun's not at all.
    const marks = (lines) => lines.filter((line) => /^\s+-?[\d.]/.test(line))
      .map((row) => row.trim().split(/\s+/).map((cell) => cell.endsWith("*")));
    const earth = marks(block(second, "Земля"));
    assert.deepEqual(earth, [[true, false, true, true], [false, false, false, false],
                             [true, false, true, true], [false, false, false, false]]);
    assert.ok(marks(block(second, "Солнце")).flat().every((mark) => !mark));
    await page.close();
  });

  test("h shows every key over the whole window and Escape takes it away; b goes back a frame", async () => {
    const { page, problems } = await openLab("?scene=5&paused=1");
    // The top left pixel of the scene pane and of the page, GL's rows counted from the bottom.
    const corners = () => page.evaluate(() => {
      testClock.runFrames();
      const drawn = testClock.read();
      const at = (x, y) => {
        const a = ((drawn.height - 1 - y) * drawn.width + x) * 4;
        return [drawn.pixels[a], drawn.pixels[a + 1], drawn.pixels[a + 2]];
      };
      return [at(1, 1), at(799, 299)];
    });
    const before = await corners();
    await page.mouse.move(150, 150);
    await page.keyboard.press("h");
    assert.deepEqual(await corners(), [[20, 22, 30], [20, 22, 30]], "the help's own background over every pane");
    await page.keyboard.press("Escape");
    assert.deepEqual(await corners(), before);
    for (const step of [1, 2]) {
      await page.keyboard.press("n");
      assert.match((await printed(page)).split("\n")[0], new RegExp(`— кадр ${step}, пауза$`));
    }
    await page.keyboard.press("b");
    assert.match((await printed(page)).split("\n")[0], /— кадр 1, пауза$/);
    assert.deepEqual(problems, []);
    await page.close();
  });

  test("on a screen of two pixels to the page's one, the lab's panes as at 800 x 300, with twice the pixels", async () => {
    const { page, problems } = await openLab("?scene=2&paused=1", { deviceScaleFactor: 2 });
    assert.deepEqual(await page.$eval("canvas", (c) => [c.width, c.height, c.clientWidth, c.clientHeight]),
                     [1600, 600, 800, 300], "no outside view: the window is 800 x 300 of the page's pixels");
    await page.evaluate(() => testClock.runFrames());
    const panes = await scenePaneAgainst(page, "lab-scene2-600.png", 600);
    assert.ok(panes.largest <= 1, `the scene pane differs from the desktop's 600 x 600 by ${panes.largest} levels`);
    assert.ok(panes.pageColours > 20, "the page pane holds text");
    assert.match(await printed(page), /^2\) Брусок в ортогональной проекции — кадр 0, пауза$/m);
    assert.deepEqual(problems, []);
    await page.close();
  });

  test("?fit=1 lays the lab's panes out for its window, less what is under the canvas, and follows the window", async () => {
    const { page, problems } = await openLab("?fit=1&scene=2&paused=1", { width: 1000, height: 700 });
    const room = () => page.evaluate(() => ({
      pixels: [Module.canvas.width, Module.canvas.height],
      below: document.body.scrollHeight - Module.canvas.offsetHeight, scrolls: document.body.scrollHeight > innerHeight }));
    let fitted = await room();
    assert.deepEqual(fitted.pixels, [1000, 700 - fitted.below]);
    assert.equal(fitted.scrolls, false);
    await page.evaluate(() => testClock.runFrames());
    await page.mouse.move(150, 150);
    await page.keyboard.press("n");  // a frame on: the lab's address follows, and keeps fit=1
    await page.evaluate(() => testClock.runFrames());
    await page.waitForFunction(() => /frames=1/.test(location.search), byTime);
    assert.match(await page.evaluate(() => location.search), /fit=1/);
    await page.setViewport({ width: 600, height: 500, deviceScaleFactor: 1 });
    await page.waitForFunction(() => Module.canvas.width === 600, byTime);
    fitted = await room();
    assert.deepEqual(fitted.pixels, [600, 500 - fitted.below]);
    await page.evaluate(() => testClock.runFrames());
    assert.deepEqual(await page.evaluate(() => ({ error: Module._pageGlError(), webgl: Module.ctx.getError() })),
                     { error: 0, webgl: 0 });
    assert.match(await printed(page), /^2\) Брусок в ортогональной проекции — кадр 1, пауза$/m);
    assert.deepEqual(problems, []);
    await page.close();
    // On a dense screen, the room in the screen's pixels.
    const dense = await openLab("?fit=1&scene=2", { width: 1000, height: 700, deviceScaleFactor: 2 });
    assert.deepEqual(await dense.page.evaluate(() => [Module.canvas.width, Module.canvas.clientWidth]), [2000, 1000]);
    await dense.page.close();
    const bad = await labSaying("?fit=2");
    assert.equal(bad.said, 'fit takes 1, the lab fitted to its frame or window, not "2".');
    await bad.page.close();
  });

  // The page's memory grows with what it draws: a window of 3200 x 1200
  // pixels (800 x 300 at four screen pixels to the page's one), one fitted
  // to 2560 x 1440 at two and one fitted to a 4K screen at two, each paused
  // so that every pane is counted and read, run on with no abort and nothing said.
  test("a canvas of millions of pixels draws, its memory grown, with no abort", async () => {
    for (const [query, viewport] of [["?scene=3&paused=1", { deviceScaleFactor: 4 }],
                                     ["?scene=3&paused=1&fit=1", { width: 2560, height: 1440, deviceScaleFactor: 2 }],
                                     ["?scene=3&paused=1&fit=1", { width: 3840, height: 2160, deviceScaleFactor: 2 }]]) {
      const { page, problems } = await openLab(query, viewport);
      const drawn = await page.evaluate(() => {
        for (let k = 0; k < 4; ++k) {
          testClock.runFrames();
          for (let t = 0; t < 8; ++t) testClock.fireTimer();
        }
        return [Module.canvas.width, Module.canvas.height, document.getElementById("message").hidden];
      });
      assert.ok(drawn[0] * drawn[1] >= 3200 * 1200, `${drawn[0]} x ${drawn[1]}`);
      assert.ok(drawn[2], await page.$eval("#message", (m) => m.textContent));
      const text = await printed(page);
      assert.match(text.split("\n")[0], /^3\) Брусок в перспективной проекции — кадр 0, пауза$/);
      assert.deepEqual(problems, []);
      await page.close();
    }
  });

  test("f makes the canvas the browser's full screen; f, or the browser leaving it, brings back its size", async () => {
    const { page, problems } = await openLab("?scene=5&paused=1");
    const state = (fullScreen) => fullScreenState(page, fullScreen, [800, 300]);
    await page.mouse.move(150, 150);
    assert.deepEqual(await state(false), [800, 300, false]);
    for (const leave of ["f", "the browser"]) {
      await page.keyboard.press("f");
      assert.deepEqual(await state(true), ["full", true], "full screen: the room it gives, every pixel");
      if (leave === "f") await page.keyboard.press("f");
      else await page.evaluate(() => document.exitFullscreen());
      assert.deepEqual(await state(false), [800, 300, false], `left by ${leave}: the size it had`);
    }
    // Pressed faster than the browser changes the screen, the last press holds.
    for (const [presses, fullScreen] of [[2, false], [3, true], [2, true], [1, false]]) {
      for (let k = 0; k < presses; ++k) await page.keyboard.press("f");
      assert.deepEqual(await state(fullScreen), fullScreen ? ["full", true] : [800, 300, false],
                       `f ${presses} times at once`);
    }
    // A report of the state the page has seen already is no change (Firefox
    // reports a leaving twice, the second after the page has asked to enter
    // again): here one comes as the page asks.
    await page.evaluate(() => window.addEventListener("keydown",
      () => document.dispatchEvent(new Event("fullscreenchange")), { once: true }));
    await page.keyboard.press("f");
    assert.deepEqual(await state(true), ["full", true], "a change reported twice");
    assert.deepEqual(problems, []);
    await page.close();
  });

  // A phone held upright: the lab fitted to its 360 x 640, the page's lines
  // readable (12 CSS pixels a line or more) at the phone's densities; A+ and
  // A- size them, and so do two fingers apart or together over the page.
  test("on a phone's 360 x 640 a page line is 12 CSS pixels or more; A+ and A- size the text, and a pinch over the page", async () => {
    // The pitch of the page's lines, in CSS pixels: the period of its rows of
    // ink, the lag at which the page pane's (the canvas right of the scene's)
    // count of inked pixels a row best matches itself.
    const linePitch = (page) => page.evaluate(() => {
      testClock.runFrames();
      const drawn = testClock.read();
      const p = drawn.pixels, ratio = drawn.width / Module.canvas.clientWidth;
      const left = Math.floor(drawn.width * 0.6);
      const ink = [];
      for (let y = 0; y < drawn.height; ++y) {
        let count = 0;
        for (let x = left; x < drawn.width; ++x) {
          const a = (y * drawn.width + x) * 4;
          count += p[a] > 120 || p[a + 1] > 120 || p[a + 2] > 120;
        }
        ink.push(count);
      }
      const mean = ink.reduce((sum, n) => sum + n, 0) / ink.length;
      const f = ink.map((n) => n - mean);
      let best = 0, bestLag = 0;
      for (let lag = Math.round(6 * ratio); lag <= Math.round(60 * ratio); ++lag) {
        let r = 0;
        for (let y = 0; y + lag < f.length; ++y) r += f[y] * f[y + lag];
        r /= f.length - lag;
        if (r > best) { best = r; bestLag = lag; }
      }
      return bestLag / ratio;
    });
    for (const ratio of [1, 2, 3]) {
      const { page, problems } = await openLab("?scene=5&paused=1&fit=1",
                                               { width: 360, height: 640, deviceScaleFactor: ratio, hasTouch: true });
      await page.setViewport({ width: 360, height: 640, deviceScaleFactor: ratio, hasTouch: true });
      await page.evaluate(() => { window.dispatchEvent(new Event("resize")); testClock.runFrames(); });
      // The canvas fills the room as fitted, with every pixel the screen has for it, and nothing scrolls.
      const room = await page.evaluate(() => ({
        pixels: [Module.canvas.width, Module.canvas.height], box: [Module.canvas.clientWidth, Module.canvas.clientHeight],
        scrolls: document.documentElement.scrollHeight > innerHeight || document.documentElement.scrollWidth > innerWidth }));
      assert.deepEqual(room.pixels, room.box.map((side) => side * ratio), JSON.stringify(room));
      assert.equal(room.box[0], 360);
      assert.equal(room.scrolls, false);
      const natural = await linePitch(page);
      assert.ok(natural >= 12 && natural < 40, `a line of ${natural} CSS pixels at ratio ${ratio}`);
      if (ratio === 2) {
        const press = async (key) => {
          await page.$eval(`#lab-keys button[data-key="${key}"]`, (button) => button.click());
          await page.evaluate(() => testClock.runFrames());
        };
        await press("+");
        const larger = await linePitch(page);
        assert.ok(larger > natural, `A+: ${larger} after ${natural}`);
        await press("-");
        assert.equal(await linePitch(page), natural, "A- brings it back");
        if (!noTouch) {
          // Two fingers over the page, moved apart: the text larger, as A+ makes it.
          const box = await page.$eval("#canvas", (c) => { const b = c.getBoundingClientRect(); return [b.left, b.top, b.width, b.height]; });
          const x = box[0] + box[2] * 0.8, y = box[1] + box[3] * 0.5;
          const session = await page.createCDPSession();
          const fingers = (spread) => [{ x: x - spread, y, id: 1 }, { x: x + spread, y, id: 2 }];
          await session.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: fingers(5) });
          await session.send("Input.dispatchTouchEvent", { type: "touchMove", touchPoints: fingers(16) });
          await session.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
          assert.equal(await linePitch(page), larger, "a pinch apart over the page: a step larger");
        }
      }
      assert.deepEqual(problems, []);
      await page.close();
    }
  });

  test("fitted to its window (?fit=1), full screen lays the lab out for the screen and f brings the fitted size back", async () => {
    const { page, problems } = await openLab("?fit=1&scene=5&paused=1", { width: 1000, height: 700 });
    const read = () => page.evaluate(() => {
      for (let k = 0; k < 4; ++k) {
        testClock.runFrames();
        for (let t = 0; t < 8; ++t) testClock.fireTimer();
      }
      const canvas = document.getElementById("canvas");
      return { pixels: [canvas.width, canvas.height], box: [canvas.clientWidth, canvas.clientHeight], room: [innerWidth, innerHeight],
               full: document.fullscreenElement === canvas, changing: !!Module.fullScreen && Module.fullScreen.changing,
               below: document.body.scrollHeight - canvas.offsetHeight };
    });
    // Polled by time, as the browser changes the screen when it will.
    const until = async (wanted) => {
      let now;
      for (const end = Date.now() + 60000; Date.now() < end; await new Promise((done) => setTimeout(done, 50))) {
        now = await read();
        if (!now.changing && wanted(now)) break;
      }
      return now;
    };
    const fitted = await read();
    assert.deepEqual(fitted.pixels, [1000, 700 - fitted.below]);
    await page.mouse.move(150, 150);
    await page.keyboard.press("f");
    const same = (a, b) => a[0] === b[0] && a[1] === b[1];
    const full = await until((now) => now.full && same(now.pixels, now.room) && same(now.box, now.room));
    assert.deepEqual([full.full, full.pixels, full.box], [true, full.room, full.room], "the screen's room, every pixel shown");
    await page.keyboard.press("f");
    const back = await until((now) => !now.full && now.pixels[0] === 1000);
    assert.deepEqual([back.full, back.pixels], [false, [1000, 700 - back.below]], "fitted again");
    assert.deepEqual(problems, []);
    await page.close();
  });

  test("touch in the lab: a tap on the scene picks, two fingers apart bring the observer nearer", { skip: noTouch }, async () => {
    const { page, problems } = await openLab("?scene=5&paused=1&outside=1", { hasTouch: true });
    const outsidePane = () => page.evaluate(() => {
      for (let k = 0; k < 4; ++k) {
        testClock.runFrames();
        for (let t = 0; t < 8; ++t) testClock.fireTimer();
      }
      testClock.runFrames();
      const drawn = testClock.read();
      let magenta = 0, sum = 0;
      for (let y = 0; y < 300; ++y)  // GL's rows: the outside view is the lower half
        for (let x = 0; x < 300; ++x) {
          const a = (y * drawn.width + x) * 4;
          magenta += drawn.pixels[a] === 255 && drawn.pixels[a + 1] === 0 && drawn.pixels[a + 2] === 255;
          sum = (sum * 31 + drawn.pixels[a] + drawn.pixels[a + 1] * 7 + drawn.pixels[a + 2] * 13) % 1000000007;
        }
      return { magenta, sum };
    });
    const before = await outsidePane();
    assert.equal(before.magenta, 0);
    await page.touchscreen.tap(150, 140);  // the Sun, in the scene pane, above the orbit's line
    const tapped = await outsidePane();
    assert.ok(tapped.magenta > 4, "the tap picked a point, marked in the outside view");
    const client = await page.createCDPSession();
    const fingers = (type, apart) => client.send("Input.dispatchTouchEvent", {
      type, touchPoints: type === "touchEnd" ? [] : [{ x: 150 - apart, y: 450 }, { x: 150 + apart, y: 450 }] });
    await fingers("touchStart", 20);
    for (const apart of [35, 50, 65, 80]) await fingers("touchMove", apart);
    await fingers("touchEnd", 0);
    const nearer = await outsidePane();
    assert.notEqual(nearer.sum, tapped.sum, "the pinch changed the outside view");
    assert.deepEqual(problems, []);
    await page.close();
  });

  test("a click picks a point, c plays its chain, and what the sun hides is outlined", async () => {
    const { page, problems } = await openLab("?scene=5&paused=1&outside=1");
    // Pixels of exactly one colour in a pane: the scene pane at the top, the outside view under it.
    // The frames asked for drawn, and the lab's timers run a while, so that every pane follows.
    const settle = () => page.evaluate(() => {
      for (let k = 0; k < 4; ++k) {
        testClock.runFrames();
        for (let t = 0; t < 8; ++t) testClock.fireTimer();
      }
      testClock.runFrames();
    });
    const count = async (colour, top) => { await settle(); return page.evaluate(([r, g, b, top]) => {
      const drawn = testClock.read();
      let n = 0;
      for (let y = top ? 300 : 0; y < (top ? 600 : 300); ++y)  // GL's rows, from the bottom
        for (let x = 0; x < 300; ++x) {
          const a = (y * drawn.width + x) * 4;
          n += drawn.pixels[a] === r && drawn.pixels[a + 1] === g && drawn.pixels[a + 2] === b;
        }
      return n;
    }, [...colour, top]); };
    const magenta = [255, 0, 255], cyan = [0, 255, 255], red = [255, 0, 0];
    await page.mouse.move(150, 150);
    for (let k = 0; k < 20; ++k) {
      await page.keyboard.press("n");
      await settle();
    }
    assert.ok(await count(cyan, false) > 4, "frame 20: the moon, hidden by the sun, outlined");
    await page.keyboard.press("n");
    await settle();
    assert.equal(await count(magenta, false), 0, "nothing followed yet");
    await page.mouse.click(125, 149);  // the Earth, left of the Sun
    assert.ok(await count(magenta, false) > 4, "its point marked in the outside view");
    assert.equal(await count(red, true), 0);
    await page.keyboard.press("c");
    assert.ok(await count(red, true) > 10, "its axes where the first call puts them");
    assert.deepEqual(problems, []);
    await page.close();
  });

  // The pick reads the depth kept at the pixel clicked, by the depth test
  // right after the frame is drawn (WebGL cannot read depth back): the point
  // it picks is the desktop lab's of the same pixel, on the Earth's surface.
  // Its coordinates carry the depth: a step of the depth buffer there moves
  // it some 0.009 along the line of sight.
  test("a click picks the point the desktop lab picks at the same pixel", { skip: !process.env.NATIVE_LAB }, async () => {
    const { page, problems } = await openLab("?scene=5&paused=1&frames=21");
    await page.mouse.click(125, 149);  // the Earth, left of the Sun
    const web = await printed(page);
    const desktop = await nativePrinted(["--scene", "5", "--paused", "--frames", "21", "--click", "125,149"]);
    const heading = "Путь точки ";
    const picked = numbersAfter(web, heading), nativePicked = numbersAfter(desktop, heading);
    assert.equal(picked.length, 3, web);
    assert.equal(nativePicked.length, 3, desktop);
    for (let k = 0; k < 3; ++k) assert.ok(Math.abs(picked[k] - nativePicked[k]) <= 0.01, `${picked} against ${nativePicked}`);
    const fromCentre = Math.hypot(...picked);
    assert.ok(fromCentre <= 15.001 && fromCentre >= 15 * 0.985, `${fromCentre} from the Earth's centre`);
    const pixel = "пиксель (столбец, строка снизу) ";
    assert.deepEqual(numbersAfter(web, pixel), [125, 150]);
    assert.deepEqual(numbersAfter(web, pixel), numbersAfter(desktop, pixel));
    assert.deepEqual(problems, []);
    await page.close();
  });

  // The page as text, for a screen reader and for copying: the numbers the
  // desktop lab's p prints for the same state, in step with the lab.
  test("the page as text under the canvas: by ?text=1 and its button, read by a screen reader, as the desktop prints it",
       { skip: !process.env.NATIVE_LAB }, async () => {
    const { page, problems } = await openLab("?scene=5&paused=1&frames=21&text=1");
    const shown = () => page.evaluate(() => document.getElementById("page-text").textContent);
    await page.waitForFunction(() => document.getElementById("page-text").textContent !== "", byTime);
    const web = await shown();
    const desktop = await nativePrinted(["--scene", "5", "--paused", "--frames", "21"]);
    const lastPage = desktop.slice(desktop.lastIndexOf("5) "));
    const numbers = (text) => text.match(/-?\d+(\.\d+)?(e[-+]?\d+)?/g).map(Number);
    assert.ok(numbers(web).length > 100, web);
    assert.deepEqual(numbers(web), numbers(lastPage), "every number as the desktop prints it");
    assert.match(web, /^Проекция — gluPerspective\(45, 1, 1, 425\)$/m);
    assert.match(web, /^Луна — глубина стека 2$/m);
    if (browserKind === "chrome") {
      const tree = await page.accessibility.snapshot({ root: await page.$("#page-text-view"), interestingOnly: false });
      const names = [];
      const walk = (node) => { if (node.name) names.push(node.name); (node.children ?? []).forEach(walk); };
      walk(tree);
      const read = names.join("\n");
      assert.match(read, /Страница текстом/, "its heading");
      assert.match(read, /Проекция — gluPerspective\(45, 1, 1, 425\)/, "the page's lines");
    }
    // In step: Tab on the picture selects the Sun, and the text follows with its point's path.
    assert.doesNotMatch(web, /Путь точки/);
    await page.focus("#canvas");
    await page.keyboard.press("Tab");
    await page.evaluate(() => testClock.runFrames());
    await page.waitForFunction(() => /Путь точки/.test(document.getElementById("page-text").textContent), byTime);
    // The button hides it, by Enter, the focus kept, the address without text=1; and shows it again.
    await page.focus("#text-button");
    await page.keyboard.press("Enter");
    assert.deepEqual(await page.evaluate(() => [document.getElementById("page-text-view").hidden,
                                                 document.getElementById("text-button").getAttribute("aria-expanded"),
                                                 /text=/.test(location.search), document.activeElement.id]),
                     [true, "false", false, "text-button"]);
    await page.keyboard.press(" ");
    assert.deepEqual(await page.evaluate(() => [document.getElementById("page-text-view").hidden, /text=1/.test(location.search)]),
                     [false, true]);
    assert.deepEqual(problems, []);
    await page.close();
    const { said } = await labSaying("?text=yes");
    assert.equal(said, 'text takes 1, the page as text under the canvas (or 0, not shown), not "yes".');
  });

  test("a drag along an argument of the projection's call changes it, and the picture with it", async () => {
    const { page } = await openLab("?scene=1&paused=1");
    const before = block(await printed(page), "Проекция")[0];
    // The projection's heading is the page's first line in the heading colour.
    const heading = await page.evaluate(() => {
      const drawn = testClock.read();
      const p = drawn.pixels;
      const at = (x, y) => ((drawn.height - 1 - y) * drawn.width + x) * 4;
      const coloured = (x, y) => {
        const a = at(x, y);
        return Math.abs(p[a] - 255) < 8 && Math.abs(p[a + 1] - 220) < 8 && Math.abs(p[a + 2] - 120) < 8;
      };
      const written = (x, y) => { const a = at(x, y); return p[a] > 100 || p[a + 1] > 100 || p[a + 2] > 100; };
      for (let y = 0; y < drawn.height; ++y) {  // from the top
        let left = -1, right = -1;
        for (let x = 300; x < drawn.width; ++x)
          if (coloured(x, y)) {
            if (left < 0) left = x;
            right = x;
          }
        if (left < 0) continue;
        // Where the page has a second column, its gutter is empty in every row
        // of the block below the heading: the heading ends there.
        for (let x = left + 40, empty = 0; x <= right; ++x) {
          let any = false;
          for (let dy = 0; dy < 60 && !any && y + dy < drawn.height; ++dy) any = written(x, y + dy);
          empty = any ? 0 : empty + 1;
          if (empty >= 8) {
            for (right = x - empty; right > left && !coloured(right, y); --right) {}
            break;
          }
        }
        return { y: y + 3, left, right };
      }
      return null;
    });
    assert.ok(heading, "the projection's heading is drawn");
    // The scene pane's pixels, summed with their places, to tell one picture from another.
    const scenePicture = () => page.evaluate(() => {
      const drawn = testClock.read();
      let sum = 0;
      for (let y = 0; y < 300; ++y)
        for (let x = 0; x < 300; ++x) {
          const a = (y * drawn.width + x) * 4;
          sum = (sum * 31 + drawn.pixels[a] + 7 * drawn.pixels[a + 1] + 13 * drawn.pixels[a + 2]) % 1000000007;
        }
      return sum;
    });
    const pictureBefore = await scenePicture();
    const x = Math.round(heading.left + 0.8 * (heading.right - heading.left));
    await page.mouse.move(x, heading.y);
    await page.mouse.down();
    for (let k = 1; k <= 5; ++k) await page.mouse.move(x + 8 * k, heading.y);
    await page.mouse.up();
    const after = block(await printed(page), "Проекция")[0];
    // The call's arguments as numbers, an edited one's comment ("/* было 100 */") left out.
    const argumentsOf = (line) => line.slice(line.indexOf("(") + 1, line.lastIndexOf(")"))
      .replace(/\/\*.*?\*\//g, "").split(",").map(Number);
    const was = argumentsOf(before), now = argumentsOf(after);
    assert.deepEqual(was, [-100, 100, 100, -100, -200, 200]);
    const changed = was.map((value, k) => now[k] !== value);
    assert.equal(changed.filter(Boolean).length, 1, `${before} against ${after}`);
    const k = changed.indexOf(true);
    assert.ok(now[k] > was[k], `${before} against ${after}`);
    assert.notEqual(await scenePicture(), pictureBefore, "the picture changed with the call");
    await page.close();
  });

  // A room without a network: the pages opened once with ?offline=1 open
  // again with their server gone, from what the service worker kept.
  test("?offline=1 keeps both pages for a room without a network; ?offline=0 forgets them; a wrong value is said", async () => {
    const own = await serveFolders({ "/": site }, 0, { "/": { "content-security-policy": strictPolicy } });
    const context = await browser.createBrowserContext();
    let back = null;
    try {
      const problems = [];
      const open = async (address) => {
        const page = await context.newPage();
        page.on("pageerror", (error) => problems.push(error.message));
        page.on("console", (message) => { if (message.type() === "error") problems.push(message.text()); });
        await page.evaluateOnNewDocument(() => {
          window.draws = 0;
          for (const name of ["drawArrays", "drawElements"]) {
            const draw = WebGLRenderingContext.prototype[name];
            WebGLRenderingContext.prototype[name] = function (...values) { ++window.draws; return draw.apply(this, values); };
          }
        });
        await page.goto(address, { waitUntil: "load" });
        return page;
      };
      const first = await open(own.address + "lab.html?offline=1");
      await first.waitForFunction(() => document.documentElement.dataset.offline === "kept" &&
                                        navigator.serviceWorker.controller !== null, byTime);
      await first.close();
      // The server gone: no page of it opens without the worker, and both open with it.
      own.server.close();
      own.server.closeAllConnections();
      const elsewhere = await browser.createBrowserContext();
      const bare = await elsewhere.newPage();
      await assert.rejects(bare.goto(own.address + "lab.html", { waitUntil: "load" }), "without the worker nothing opens");
      await elsewhere.close();
      for (const address of ["lab.html?scene=5&paused=1", "?scene=3"]) {
        const page = await open(own.address + address);
        await page.waitForFunction(() => window.Module?.calledRun && Module.ctx && window.draws > 0, byTime);
        assert.equal(await page.$eval("#message", (m) => m.hidden), true, `${address}: nothing said`);
        await page.close();
      }
      // Its server back, ?offline=0 forgets the pages.
      back = await serveFolders({ "/": site }, Number(new URL(own.address).port));
      const forget = await open(back.address + "?offline=0");
      await forget.waitForFunction(() => document.documentElement.dataset.offline === "forgotten", byTime);
      assert.deepEqual(await forget.evaluate(async () => [(await navigator.serviceWorker.getRegistrations()).length,
                                                           (await caches.keys()).length]), [0, 0]);
      await forget.close();
      assert.deepEqual(problems, []);
    } finally {
      // A failure leaves no server nor worker behind for the tests after it.
      own.server.close();
      own.server.closeAllConnections();
      back?.server.close();
      await context.close();
    }
    const { said } = await labSaying("?offline=yes");
    assert.equal(said, 'offline takes 1, the pages kept for use without the network (or 0, forgotten), not "yes".');
  });

  test("s hands the frame to the browser as a PNG download", async () => {
    try {
      const { page } = await openLab("?scene=3&paused=1");
      await page.mouse.move(150, 150);
      await page.keyboard.press("s");
      await page.evaluate(() => testClock.runFrames());  // the frame is saved as it is drawn again
      // Polled by time: a loaded machine may take seconds to write it. Firefox
      // makes the file empty first and writes it whole through a .part file.
      let files = [];
      const written = () => {
        const names = readdirSync(downloads);
        if (names.some((name) => name.endsWith(".part"))) return [];
        return names.filter((name) => name.endsWith(".png") && statSync(join(downloads, name)).size > 0);
      };
      for (const started = Date.now(); files.length === 0 && Date.now() - started < 30000;) {
        await new Promise((done) => setTimeout(done, 100));
        files = written();
      }
      assert.equal(files.length, 1);
      const bytes = readFileSync(join(downloads, files[0]));
      assert.deepEqual([...bytes.subarray(0, 8)], [137, 80, 78, 71, 13, 10, 26, 10]);
      assert.deepEqual([bytes.readUInt32BE(16), bytes.readUInt32BE(20)], [300, 300]);
      // Decoded, the right way up: the desktop's picture of the same frame,
      // pixel for pixel. Served beside the exercise files: the page's policy
      // loads pictures from its own site only.
      writeFileSync(join(sets, "saved.png"), bytes);
      const largest = await page.evaluate(async (png, native) => {
        const pixelsOf = async (source) => {
          const image = new Image();
          image.src = source;
          await image.decode();
          const canvas = document.createElement("canvas");
          canvas.width = image.width;
          canvas.height = image.height;
          canvas.getContext("2d").drawImage(image, 0, 0);
          return canvas.getContext("2d").getImageData(0, 0, image.width, image.height).data;
        };
        const saved = await pixelsOf(png);
        const desktop = await pixelsOf(native);
        let most = 0;
        for (let k = 0; k < saved.length; ++k) if (k % 4 !== 3) most = Math.max(most, Math.abs(saved[k] - desktop[k]));
        return most;
      }, served.address + "sets/saved.png", served.address + "native/scene3-rest.png");
      assert.ok(largest <= 1, `the saved frame differs from the desktop's by ${largest} colour levels`);
      await page.close();
    } finally {
      for (const name of readdirSync(downloads)) rmSync(join(downloads, name), { force: true });
    }
  });

  test("said in one line: a page opened from disk, the GL taken away, the lab ended after a screenshot", async () => {
    const said = async (page) => {
      await page.waitForFunction(() => !document.getElementById("message").hidden, byTime);
      return page.$eval("#message", (m) => m.textContent);
    };
    for (const name of ["index.html", "lab.html"]) {
      const page = await browser.newPage();
      await page.goto("file://" + join(site, name), { waitUntil: "load" });
      assert.equal(await said(page), "Browsers do not run this page from a file on the disk: open it from " +
                   "its web address (to serve its folder yourself: scripts/web --serve, in the project).", name);
      await page.close();
    }
    const { page } = await openLab("?scene=5&paused=1");
    await page.evaluate(() => Module.ctx.getExtension("WEBGL_lose_context").loseContext());
    assert.match(await said(page), /^The browser has taken this page's drawing away/);
    await page.close();
    const shot = await openLab("?scene=3&screenshot=shot.png");
    await shot.page.evaluate(() => { for (let k = 0; k < 8; ++k) testClock.fireTimer(); });
    assert.equal(await said(shot.page), "The lab has ended (its picture is saved): reload the page to start it again.");
    await shot.page.close();
  });

  test("a .wasm served with another type than application/wasm loads, with no error said", async () => {
    const page = await browser.newPage();
    const problems = [];
    page.on("pageerror", (error) => problems.push(error.message));
    await page.setRequestInterception(true);
    page.on("request", async (request) => {
      if (!request.url().endsWith(".wasm")) return request.continue();
      const body = readFileSync(join(site, new URL(request.url()).pathname.split("/").pop()));
      await request.respond({ status: 200, contentType: "application/octet-stream", body });
    });
    await page.evaluateOnNewDocument(installTestClock);
    await page.goto(served.address + "lab.html?scene=5", { waitUntil: "load" });
    await page.waitForFunction(() => window.Module && Module.calledRun && Module.ctx, byTime);
    assert.equal(await page.$eval("#message", (m) => m.hidden), true);
    assert.deepEqual(problems, []);
    await page.close();
  });

  test("a set named in the address is shown and checked, its progress kept across a reload", async () => {
    const { page, problems } = await openLab("?exercises=sets/flipped.txt");
    const answer = async (text) => {
      await page.mouse.move(150, 150);
      await page.keyboard.press("a");
      await page.keyboard.type(text);
      await page.keyboard.press("Enter");
    };
    let text = await printed(page);
    assert.match(text, /^  1\. flipped — не сделано, попыток: 0$/m);
    await answer("0.01");
    await answer("-0.01");
    text = await printed(page);
    assert.match(text, /^  1\. flipped — сделано, попыток: 2$/m);
    assert.match(text, /^  сделано 1 из 1$/m);
    await page.reload({ waitUntil: "load" });
    await page.waitForFunction(() => window.Module && Module.calledRun && Module.ctx, byTime);
    text = await printed(page);
    assert.match(text, /^  1\. flipped — сделано, попыток: 2$/m, "kept in the browser's storage");
    assert.deepEqual(problems, []);
    await page.close();

    // A set the lab refuses is said in one line, naming the file; one that cannot be fetched too.
    for (const [query, said] of [
      ["?exercises=sets/bad.txt", 'matrix-transforms-lab: /bad.txt: line 4: "Mars" names nothing of scene 5: ' +
                                   "Солнце (Sun), Земля (Earth), Луна (Moon), projection"],
      ["?exercises=sets/missing.txt", "The exercise file at sets/missing.txt cannot be read: status 404"],
      ["?chain=sets/missing.txt", "The chain file at sets/missing.txt cannot be read: status 404"],
      ["?exercises=opened", "No exercise file has been opened in this tab: open one with the button under the canvas."],
    ]) {
      const refused = await labSaying(query);
      assert.equal(refused.said, said);
      await refused.page.close();
    }
  });

  // Progress in the browser's storage, as a database keeps it: a value too
  // large for a progress file left as it is (copied nowhere, the lab
  // running), a lone surrogate read as U+FFFD alone (it ate the tab after
  // it), and two tabs answering in turn keeping each other's records.
  test("progress in the browser's storage: too large left as it is, read whole, kept across two tabs", async () => {
    const key = "matrix-transforms/progress.txt";
    const answer = async (page, text) => {
      await page.mouse.move(150, 150);
      await page.keyboard.press("a");
      await page.keyboard.type(text);
      await page.keyboard.press("Enter");
      await page.evaluate(() => testClock.runFrames());
    };
    const stored = (page, name = key) => page.evaluate((k) => localStorage.getItem(k), name);
    // What one tab stores reaches another a moment later, longer on a loaded
    // machine: waited for, as a student's next answer would be.
    const reaches = (page, holds) => page.waitForFunction(holds, byTime, key);
    const first = await openLab("");
    await first.page.evaluate((k) => { localStorage.clear(); localStorage.setItem(k, "我".repeat(2e6)); }, key);
    await first.page.close();

    const large = await openLab("?exercises=sets/two.txt");
    await reaches(large.page, (k) => (localStorage.getItem(k) || "").length === 2e6);
    await answer(large.page, "-0.01");
    const said = await large.page.$eval("#message", (m) => m.textContent);
    assert.match(said, /larger than 1024 KiB; it stays as it is, and progress is not kept this time$/);
    assert.equal(await stored(large.page), "我".repeat(2e6), "left as it is");
    assert.deepEqual(large.problems, []);
    await large.page.evaluate((k) => localStorage.setItem(k, "Две\uD800\tfirst\tdone\t1\n"), key);
    await large.page.close();

    const surrogate = await openLab("?exercises=sets/two.txt");
    await reaches(surrogate.page, (k) => (localStorage.getItem(k) || "").startsWith("Две"));
    await answer(surrogate.page, "-0.01");
    assert.equal(await stored(surrogate.page, key + ".damaged"), null, "read as a record, not damaged");
    assert.match(await stored(surrogate.page), /^Две\uFFFD\tfirst\tdone\t1$/m);
    assert.match(await stored(surrogate.page), /^Две\tfirst\tdone\t1$/m);
    await surrogate.page.evaluate(() => localStorage.clear());
    await surrogate.page.close();

    const a = await openLab("?exercises=sets/two.txt"), b = await openLab("?exercises=sets/two.txt");
    for (const tab of [a, b]) await reaches(tab.page, (k) => localStorage.getItem(k) === null);
    await b.page.mouse.move(150, 150);
    await b.page.keyboard.press("e");  // the second exercise
    await answer(a.page, "-0.01");
    await reaches(b.page, (k) => /first\tdone\t1/.test(localStorage.getItem(k) || ""));
    await answer(b.page, "0.01");
    await reaches(a.page, (k) => /second\tdone\t1/.test(localStorage.getItem(k) || ""));
    await answer(a.page, "0.02");  // wrong: a second try of the first
    const kept = await stored(a.page);
    assert.match(kept, /^Две\tfirst\tdone\t2$/m, kept);
    assert.match(kept, /^Две\tsecond\tdone\t1$/m, kept);
    assert.deepEqual([...a.problems, ...b.problems], []);
    await a.page.evaluate(() => localStorage.clear());
    await a.page.close();
    await b.page.close();
  });

  test("a storm of 1,100 keys, moves, wheel turns and clicks, faster than the frames, leaves it answering", async () => {
    const { page, problems } = await openLab("?scene=5");
    await page.focus("#canvas");
    const keys = ["n", "b", " ", "Tab", "ArrowUp", "ArrowDown", "ArrowLeft", "ArrowRight", "x", "1", "2", "Enter",
                  "[", "]", "p", "o", "m", "h", "Escape", "Delete", "Backspace", "+", "-", "c", "g"];
    let seed = 1;  // the same storm every run
    const next = () => (seed = (seed * 1103515245 + 12345) % 2147483648) / 2147483648;
    for (let burst = 0; burst < 22; ++burst) {
      // Fifty events at once, then the frames they asked for.
      const sent = [];
      for (let k = 0; k < 50; ++k) {
        const kind = next();
        if (kind < 0.5) sent.push(page.keyboard.press(keys[Math.floor(next() * keys.length)]));
        else if (kind < 0.8) sent.push(page.mouse.move(next() * 800, next() * 300));
        else if (kind < 0.85) sent.push(page.mouse.wheel({ deltaY: next() < 0.5 ? -100 : 100 }));
        else sent.push(page.mouse.click(next() * 800, next() * 300, { button: next() < 0.2 ? "right" : "left" }));
      }
      await Promise.all(sent);
      await page.evaluate(() => testClock.runFrames());
    }
    await page.keyboard.press("Escape");  // a menu or the help the storm left open
    await page.keyboard.press("Escape");
    const errors = await page.evaluate(() => ({ error: Module._pageGlError(), webgl: Module.ctx.getError() }));
    assert.deepEqual(errors, { error: 0, webgl: 0 });
    assert.match(await printed(page), /Система "Солнце-Земля-Луна"|кадр/, "p prints the page still");
    assert.deepEqual(problems, []);
    await page.close();
  });

  test("the buttons under the canvas press the lab's keys: pause, a frame on and back, the page", async () => {
    const { page, problems } = await openLab("?scene=5");
    const press = async (key) => {
      // Clicked in the page: puppeteer's own click waits for an animation frame, which the test's clock holds.
      await page.$eval(`#lab-keys button[data-key="${key}"]`, (button) => button.click());
      await page.evaluate(() => testClock.runFrames());
    };
    assert.equal(await page.$$eval("#lab-keys button[data-key]", (buttons) => buttons.length), 12);
    await press(" ");
    const paused = (await printed(page)).split("\n")[0];
    assert.match(paused, /, пауза$/);
    const frame = Number(paused.match(/кадр (\d+)/)[1]);
    await press("n");
    assert.match((await printed(page)).split("\n")[0], new RegExp(`кадр ${frame + 1}, пауза$`));
    await press("b");
    assert.match((await printed(page)).split("\n")[0], new RegExp(`кадр ${frame}, пауза$`));
    await press("m");  // the page hidden: the canvas keeps the scene pane alone
    assert.deepEqual(await page.$eval("canvas", (c) => [c.width, c.height]), [300, 300]);
    assert.deepEqual(problems, []);
    await page.close();
  });

  test("the address follows the lab, and a link copied from it opens the same frame, view and edits", async () => {
    const { page, problems } = await openLab("?scene=5&paused=1&click=1,1");
    await page.mouse.move(150, 150);
    for (const key of ["n", "n", "ArrowUp"]) {
      await page.keyboard.press(key);
      await page.evaluate(() => testClock.runFrames());
    }
    const search = await page.evaluate(() => location.search);
    assert.equal(search, "?scene=5&paused=1&frames=2&keys=up");  // the click was once
    const before = await printed(page);
    const again = await openLab(search);
    const after = await printed(again.page);
    assert.match(after.split("\n")[0], /— кадр 2, пауза$/);
    // The link button says the link, copied or to copy.
    await page.$eval("#copy-link", (button) => button.click());
    assert.match(await page.$eval("#message", (m) => m.textContent),
                 new RegExp(`^(Ссылка скопирована|Скопируйте ссылку): .*lab\\.html\\?scene=5&paused=1&frames=2&keys=up$`));
    // The same matrix; the marks of what changed follow the frame drawn before it.
    const unmarked = (text) => block(text, "Земля").map((line) => line.replace(/\*/g, " "));
    assert.deepEqual(unmarked(after), unmarked(before));

    // An edit on the page, typed: the Earth's turn made 30 degrees at frame 2,
    // where earthAngle is 10, so earthAngle + 20 from then on. The
    // address holds it, and a link opens the same calls and matrices, with
    // nothing said of the pose (the address gives it). The picture is the
    // in-process tests' (LabAddress).
    await page.mouse.move(550, 150);
    await page.focus("#canvas");  // the link button kept it: pressed as by a key
    for (const key of ["Tab", "Tab", "ArrowDown", "ArrowDown", "3", "0", "Enter"]) await page.keyboard.press(key);
    await page.evaluate(() => testClock.runFrames());
    const edited = await page.evaluate(() => location.search);
    assert.match(edited, /^\?scene=5&paused=1&frames=2&keys=up&edits=[^&]+$/);
    assert.match(new URLSearchParams(edited).get("edits"), /^Earth — stack depth \d\n(  .*\n)*  glRotatef\(30 \/\* earthAngle \+ 20 \*\/, 0, 1, 0\)\n/);
    await page.keyboard.press("Escape");  // the Earth's calls folded again, as a start shows them
    const editedText = await printed(page);
    assert.match(block(editedText, "Земля").join("\n"), /earthAngle \+ 20/);
    const linked = await openLab(edited);
    assert.deepEqual(unmarked(await printed(linked.page)), unmarked(editedText));
    assert.equal(await linked.page.$eval("#message", (m) => m.hidden), true, "nothing said");
    assert.equal(await linked.page.evaluate(() => location.search), edited, "the address as it was");
    assert.deepEqual([...problems, ...again.problems, ...linked.problems], []);
    await page.close();
    await again.page.close();
    await linked.page.close();
  });

  test("a chain file named in the address starts the lab with its edits", async () => {
    const { page, problems } = await openLab("?chain=sets/earth.txt&paused=1");
    const text = await printed(page);
    assert.match(text, /^5\) Система "Солнце-Земля-Луна" — кадр 0, пауза$/m);
    assert.match(block(text, "Земля").join("\n"), /glTranslatef\(150\b/);
    assert.deepEqual(problems, []);
    await page.close();
  });

  test("a bad option in the address is said in one line, and the lab does not start", async () => {
    for (const [query, said] of [
      ["?scene=9", 'matrix-transforms-lab: --scene takes a number from 1 to 7, not "9"'],
      ["?scene=5%00", 'The address holds a NUL character (%00) in "scene": the lab does not start.'],
      ["?screenshot=x.png&frames=1000000", 'frames goes up to 3600 in a page, not "1000000".'],
      // Names an object has of its own are no options of the lab.
      ["?constructor=x", 'matrix-transforms-lab: unknown option "--constructor"'],
      ["?__proto__=x", 'matrix-transforms-lab: unknown option "--__proto__"'],
      ["?paused=2", 'paused takes 1 (or 0, not set), not "2".'],
      ["?scene=5&scene=6", "scene is given twice in the address: once is enough."],
      ["?screenshot-window=/&frames=1", "matrix-transforms-lab: cannot write /: it names no file"],
    ]) {
      const refused = await labSaying(query);
      assert.equal(refused.said, said, query);
      await refused.page.close();
    }
  });

  test("?help=1 and ?version=1 show the lab's options and version in the page", async () => {
    for (const [query, shown] of [["?help=1", /^usage: matrix-transforms-lab /], ["?version=1", /^matrix-transforms-lab \d/]]) {
      const { page, said } = await labSaying(query);
      assert.match(await page.$eval("#printed", (box) => box.value), shown, query);
      assert.match(said, /^The lab's options are in the box below/);
      await page.close();
    }
  });
});
