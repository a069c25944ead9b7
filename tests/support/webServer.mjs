// Serves folders over HTTP on 127.0.0.1 only, for the web build and its
// tests: every request is resolved inside one of the folders it was given,
// never outside (no "..", no links followed out), and only files are served.
//   node tests/support/webServer.mjs FOLDER [PORT]   prints the address, serves until stopped
import { createServer } from "node:http";
import { realpathSync, statSync, createReadStream } from "node:fs";
import { extname, join, resolve, sep } from "node:path";
import { fileURLToPath } from "node:url";

const types = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".mjs": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm",
  ".png": "image/png",
  ".css": "text/css; charset=utf-8",
};

// mounts: {"/": folder, "/native/": another}. Resolves to {server, address}.
export function serveFolders(mounts, port = 0) {
  let roots;
  try {
    roots = Object.entries(mounts).map(([prefix, folder]) => [prefix, realpathSync(folder)]);
  } catch (error) {
    return Promise.reject(new Error(`no folder ${error.path}`));
  }
  roots.sort((a, b) => b[0].length - a[0].length);
  const server = createServer((request, response) => {
    const fail = (status) => {
      response.writeHead(status, { "content-type": "text/plain" });
      response.end(`${status}\n`);
    };
    let path;
    try {
      path = decodeURIComponent(new URL(request.url, "http://127.0.0.1").pathname);
    } catch {
      return fail(400);
    }
    const mount = roots.find(([prefix]) => path.startsWith(prefix));
    if (!mount || path.includes("\0")) return fail(404);
    const [prefix, root] = mount;
    let file = resolve(root, "." + sep + path.slice(prefix.length));
    try {
      if (statSync(file).isDirectory()) file = join(file, "index.html");
      file = realpathSync(file);
      if (!file.startsWith(root + sep) || !statSync(file).isFile()) return fail(404);
    } catch {
      return fail(404);
    }
    // Opened before anything is answered: a file that cannot be read (no
    // permission, gone since it was found) is answered 403 or 404, and the
    // server stays up.
    const stream = createReadStream(file);
    stream.once("error", (error) => {
      if (!response.headersSent) return fail(error.code === "EACCES" || error.code === "EPERM" ? 403 : 404);
      response.destroy();
    });
    stream.once("open", () => {
      response.writeHead(200, {
        "content-type": types[extname(file)] ?? "application/octet-stream",
        "cache-control": "no-store",
      });
      stream.pipe(response);
    });
  });
  return new Promise((done, failed) => {
    server.once("error", failed);
    server.listen(port, "127.0.0.1", () => {
      done({ server, address: `http://127.0.0.1:${server.address().port}/` });
    });
  });
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const [folder, port = "8080"] = process.argv.slice(2);
  if (!folder || !/^\d+$/.test(port) || Number(port) > 65535) {
    console.error("usage: webServer.mjs FOLDER [PORT]");
    process.exit(2);
  }
  serveFolders({ "/": folder }, Number(port)).then(
    ({ address }) => console.log(`serving ${folder} at ${address} (Ctrl+C stops)`),
    (error) => {
      console.error(`webServer.mjs: cannot serve ${folder} on 127.0.0.1:${port}: ${error.message}`);
      process.exit(1);
    });
}
