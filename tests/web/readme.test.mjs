// The README's figures for the web pages: what a browser fetches to show
// each page (its HTML, scripts and stylesheet, its icon, the program's .js
// and .wasm), plain and as the web build's gzip copies beside them, which
// a server sends compressed, within a tenth of the figure the README gives;
// and the lab's compressed transfer within the 180 kB it may take.
import { test } from "node:test";
import assert from "node:assert/strict";
import { existsSync, readFileSync } from "node:fs";
import { join } from "node:path";

const site = process.env.WEB_SITE;
const readme = readFileSync(new URL("../../README.md", import.meta.url), "utf8");

function pageBytes(files) {
  let plain = 0;
  let compressed = 0;
  for (const file of files) {
    const content = readFileSync(join(site, file));
    plain += content.length;
    // The icon is sent as it is: a PNG is compressed already.
    const copy = join(site, file + ".gz");
    assert.ok(file.endsWith(".png") || existsSync(copy), `no gzip copy of ${file}`);
    compressed += existsSync(copy) ? readFileSync(copy).length : content.length;
  }
  return { plain, compressed };
}

test("the README gives the pages' sizes as they are, plain and compressed", { skip: !site && "no WEB_SITE" }, () => {
  const sentence = /about (\d+) kB for\s+the viewer \((\d+) kB gzip-compressed\) and (\d+) kB for the lab\s+\((\d+) kB gzip-compressed\)/;
  const figures = readme.match(sentence);
  assert.ok(figures, "the README's sentence of the pages' sizes is not found");
  const [, viewer, viewerCompressed, lab, labCompressed] = figures.slice(0).map(Number);
  const measured = {
    viewer: pageBytes(["index.html", "pageStart.js", "viewerPage.js", "pages.css", "matrix-transforms.png",
                       "matrix-transforms.js", "matrix-transforms.wasm"]),
    lab: pageBytes(["lab.html", "pageStart.js", "labPage.js", "pages.css", "matrix-transforms-lab.png",
                    "matrix-transforms-lab.js", "matrix-transforms-lab.wasm"]),
  };
  const cases = [
    ["the viewer", viewer, measured.viewer.plain],
    ["the viewer compressed", viewerCompressed, measured.viewer.compressed],
    ["the lab", lab, measured.lab.plain],
    ["the lab compressed", labCompressed, measured.lab.compressed],
  ];
  assert.ok(measured.lab.compressed <= 180000, `the lab's compressed transfer is ${measured.lab.compressed} bytes`);
  for (const [what, said, bytes] of cases) {
    const kilobytes = bytes / 1000;
    assert.ok(Math.abs(kilobytes - said) <= said / 10,
              `${what}: the README says about ${said} kB, the files are ${kilobytes.toFixed(1)} kB`);
  }
});

// How the README words a pose: the arrow keys pressed, counted in runs.
function poseWords(keys) {
  if (keys === "-") return "not turned";
  const runs = [];
  for (const key of keys.split(",")) {
    if (runs.length && runs[runs.length - 1][0] === key) runs[runs.length - 1][1] += 1;
    else runs.push([key, 1]);
  }
  return runs.map(([key, count]) => `${key} ${count}`).join(", ");
}

test("each scene's picture in the README says the pose it was taken in", () => {
  const poses = readFileSync(new URL("../support/poses.txt", import.meta.url), "utf8")
    .split("\n").filter((line) => line.trim() && !line.startsWith("#"))
    .map((line) => line.trim().split(/\s+/));
  assert.equal(poses.length, 7);
  for (const [scene, keys, frame] of poses) {
    const caption = `![](docs/scene${scene}.png)<br>${poseWords(keys)}; frame ${frame} |`;
    assert.ok(readme.includes(caption), `the README's scene table lacks «${caption}»`);
  }
  const [, keys, frame] = poses[0];
  assert.ok(readme.includes(`(${poseWords(keys)}; frame ${frame}).*`),
            "the README's first picture does not say its pose");
});
