// The web server of scripts/web --serve and of the browser tests: files of
// its folder only, with the types a browser needs.
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import { chmodSync, existsSync, mkdirSync, mkdtempSync, readdirSync, rmSync, symlinkSync, utimesSync, writeFileSync } from "node:fs";
import { get } from "node:http";
import { gzipSync, gunzipSync } from "node:zlib";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { serveFolders } from "../support/webServer.mjs";

let folder;
let served;

before(async () => {
  folder = mkdtempSync(join(tmpdir(), "mt-server-"));
  mkdirSync(join(folder, "site"));
  writeFileSync(join(folder, "site", "index.html"), "<!doctype html>");
  writeFileSync(join(folder, "site", "program.wasm"), "\0asm");
  writeFileSync(join(folder, "secret.txt"), "outside");
  writeFileSync(join(folder, "site", "locked.js"), "locked");
  chmodSync(join(folder, "site", "locked.js"), 0);
  // A folder beside the served one whose name begins with its name.
  mkdirSync(join(folder, "site-old"));
  writeFileSync(join(folder, "site-old", "old.txt"), "outside");
  symlinkSync(join(folder, "secret.txt"), join(folder, "site", "link.txt"));
  // A script and its gzip copy, as the web build writes them.
  writeFileSync(join(folder, "site", "page.js"), "var page = 1;\n".repeat(100));
  writeFileSync(join(folder, "site", "page.js.gz"), gzipSync("var page = 1;\n".repeat(100)));
  served = await serveFolders({ "/": join(folder, "site") });
});

after(() => {
  served?.server.close();
  rmSync(folder, { recursive: true, force: true });
});

test("serves the folder's files with their types, the index for the folder itself", async () => {
  const cases = [
    ["", 200, "text/html; charset=utf-8"],
    ["index.html", 200, "text/html; charset=utf-8"],
    ["program.wasm", 200, "application/wasm"],
  ];
  for (const [path, status, type] of cases) {
    const response = await fetch(served.address + path);
    assert.equal(response.status, status, path);
    assert.equal(response.headers.get("content-type"), type, path);
  }
});

// As a static server: the gzip copy where the browser takes gzip, the file
// itself where it does not; validators, and 304 where the browser has the file.
test("sends a file's gzip copy where the browser takes it, and 304 where the browser has the file", async () => {
  const plain = "var page = 1;\n".repeat(100);
  const raw = (headers) => new Promise((resolve, reject) => {
    get(served.address + "page.js", { headers }, (response) => {
      const chunks = [];
      response.on("data", (chunk) => chunks.push(chunk));
      response.on("end", () => resolve({ response, body: Buffer.concat(chunks) }));
    }).once("error", reject);
  });
  const zipped = await raw({ "accept-encoding": "gzip, deflate" });
  assert.equal(zipped.response.statusCode, 200);
  assert.equal(zipped.response.headers["content-encoding"], "gzip");
  assert.equal(zipped.response.headers["content-type"], "text/javascript; charset=utf-8");
  assert.equal(zipped.response.headers.vary, "accept-encoding");
  assert.equal(gunzipSync(zipped.body).toString(), plain);
  assert.ok(zipped.body.length < plain.length / 4, "compressed");
  const unzipped = await raw({});
  assert.equal(unzipped.response.headers["content-encoding"], undefined);
  assert.equal(unzipped.body.toString(), plain);
  // Validators: an entity tag for each representation, 304 when it is given back.
  const tag = zipped.response.headers.etag;
  assert.match(tag, /^"[0-9a-f]+-[0-9a-f]+-gzip"$/);
  assert.equal(unzipped.response.headers.etag, tag.replace("-gzip", ""));
  assert.equal(zipped.response.headers["cache-control"], "no-cache");
  assert.ok(zipped.response.headers["last-modified"]);
  const again = await raw({ "accept-encoding": "gzip", "if-none-match": tag });
  assert.equal(again.response.statusCode, 304);
  assert.equal(again.body.length, 0);
  assert.equal((await raw({ "if-none-match": '"0-0"' })).response.statusCode, 200);
  // A copy that is a link out of the folder, or older than its file, is not sent.
  writeFileSync(join(folder, "outside.js.gz"), gzipSync("outside"));
  writeFileSync(join(folder, "site", "linked.js"), "inside");
  symlinkSync(join(folder, "outside.js.gz"), join(folder, "site", "linked.js.gz"));
  writeFileSync(join(folder, "site", "stale.js.gz"), gzipSync("old"));
  utimesSync(join(folder, "site", "stale.js.gz"), 1, 1);
  writeFileSync(join(folder, "site", "stale.js"), "new");
  for (const [name, text] of [["linked.js", "inside"], ["stale.js", "new"]]) {
    const response = await fetch(served.address + name, { headers: { "accept-encoding": "gzip" } });
    assert.equal(response.headers.get("content-encoding"), null, name);
    assert.equal(await response.text(), text, name);
  }
});

test("serves nothing outside the folder, whatever the request names", async () => {
  const address = served.address.replace(/\/$/, "");
  for (const path of ["/../secret.txt", "/%2e%2e/secret.txt", "/..%2fsecret.txt", "/link.txt",
                      "/../site-old/old.txt", "/..%2fsite-old%2fold.txt",
                      "/missing.js", "/index.html%00.js", "/%E0%A4%A"]) {
    const response = await fetch(address + path);
    assert.ok(response.status === 404 || response.status === 400, `${path}: ${response.status}`);
    assert.notEqual(await response.text(), "outside", path);
  }
});

// Run as a user (root reads any file): a file of mode 000 is answered 403, and the server answers on.
test("a file it may not read is answered 403, and the server stays up",
     { skip: process.getuid?.() === 0 ? "as root every file can be read" : false }, async () => {
  const response = await fetch(served.address + "locked.js");
  assert.equal(response.status, 403);
  assert.equal((await fetch(served.address + "index.html")).status, 200);
});

// A download the client drops closes the file it read from: 300 dropped
// after their first chunk leave the server's descriptors as they were.
test("a download the client drops closes its file", { skip: !existsSync("/proc/self/fd") }, async () => {
  writeFileSync(join(folder, "site", "large.bin"), Buffer.alloc(8 << 20));
  const open = () => readdirSync("/proc/self/fd").length;
  const before = open();
  for (let k = 0; k < 300; ++k) {
    await new Promise((resolve, reject) => {
      const request = get(served.address + "large.bin", (response) => {
        response.once("data", () => {
          request.destroy();
          resolve();
        });
      });
      request.once("error", (error) => (error.code === "ECONNRESET" ? resolve() : reject(error)));
    });
  }
  let now = open();
  for (const until = Date.now() + 10000; now > before + 10 && Date.now() < until; now = open())
    await new Promise((resolve) => setTimeout(resolve, 50));
  assert.ok(now <= before + 10, `${now - before} more descriptors open than before`);
  assert.equal((await fetch(served.address + "index.html")).status, 200);
});

// An address longer than a request may carry is answered 431 with a page that says so.
test("an address too long for a request gets a page that says so", async () => {
  const response = await fetch(served.address + "index.html?x=" + "y".repeat(1 << 20));
  assert.equal(response.status, 431);
  assert.equal(response.headers.get("content-type"), "text/html; charset=utf-8");
  assert.match(await response.text(), /The address is longer than this server takes/);
  assert.equal((await fetch(served.address + "index.html")).status, 200);
});
