// Serves folders over HTTP on 127.0.0.1 only, for the web build and its
// tests: every request is resolved inside one of the folders it was given,
// never outside (no "..", no links followed out), and only files are served.
// As a static server does: a file's gzip copy beside it (FILE.gz) where the
// browser takes gzip, and validators (the file's time and an entity tag
// from its size and time, another for the gzip copy) with which a browser asks again cheaply, answered
// 304 where the file is as it had it.
// A download the client drops closes its file; where the process has no
// descriptor left a file is answered 503, not 404; an address too long for a
// request is answered with a page that says so.
//   node tests/support/webServer.mjs FOLDER [PORT]   prints the address, serves until
//                                                    stopped, under the strict policy below
import { createServer } from "node:http";
import { realpathSync, statSync, createReadStream } from "node:fs";
import { pipeline } from "node:stream";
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

// The policy the pages are served under, strict as a course site's may be:
// scripts and styles of the site's own files only, WebAssembly compiled,
// nothing inline, nothing from elsewhere.
export const strictPolicy = "default-src 'self'; script-src 'self' 'wasm-unsafe-eval'; style-src 'self'";

// mounts: {"/": folder, "/native/": another}; headers: {"/": {name: value}},
// further headers for a mount's files. Resolves to {server, address}.
export function serveFolders(mounts, port = 0, headers = {}) {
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
    // The gzip copy as the file is: inside the folder as well, and not older.
    let status;
    let sent = file;
    try {
      status = statSync(file);
      if (/\bgzip\b/.test(request.headers["accept-encoding"] ?? "")) {
        const compressed = realpathSync(file + ".gz");
        const copy = statSync(compressed);
        if (compressed.startsWith(root + sep) && copy.isFile() && copy.mtimeMs >= status.mtimeMs) sent = compressed;
      }
    } catch {
      sent = file;
    }
    // One tag for each representation: the gzip copy's is another.
    const tag = status ? `"${status.size.toString(16)}-${Math.floor(status.mtimeMs).toString(16)}` +
                         `${sent !== file ? "-gzip" : ""}"` : null;
    const validators = status ? { etag: tag, "last-modified": status.mtime.toUTCString() } : {};
    if (tag !== null && request.headers["if-none-match"] === tag) {
      response.writeHead(304, { ...validators, "cache-control": "no-cache" });
      return response.end();
    }
    // Opened before anything is answered: a file that cannot be read (no
    // permission, gone since it was found) is answered 403 or 404, one that
    // cannot be opened for want of descriptors 503, and the server stays up.
    const stream = createReadStream(sent);
    stream.once("error", (error) => {
      if (response.headersSent) return;
      const exhausted = error.code === "EMFILE" || error.code === "ENFILE";
      if (exhausted) response.setHeader("retry-after", "1");
      fail(exhausted ? 503 : error.code === "EACCES" || error.code === "EPERM" ? 403 : 404);
    });
    stream.once("open", () => {
      response.writeHead(200, {
        ...(headers[prefix] ?? {}),
        ...validators,
        ...(sent !== file ? { "content-encoding": "gzip" } : {}),
        vary: "accept-encoding",
        "content-type": types[extname(file)] ?? "application/octet-stream",
        "cache-control": "no-cache",
      });
      // The file closed however the download ends, a client gone among them.
      pipeline(stream, response, () => {});
    });
  });
  // Before a request reaches the handler: an address longer than a request
  // may carry gets a page that says so, not a bare status.
  server.on("clientError", (error, socket) => {
    if (!socket.writable) return socket.destroy();
    const long = error.code === "HPE_HEADER_OVERFLOW";
    const status = long ? "431 Request Header Fields Too Large" : "400 Bad Request";
    const said = long ? "The address is longer than this server takes: open the page with a shorter one."
                      : "The request could not be read.";
    const page = `<!doctype html><meta charset="utf-8"><title>${status}</title><p>${said}</p>\n`;
    socket.end(`HTTP/1.1 ${status}\r\ncontent-type: text/html; charset=utf-8\r\n` +
               `content-length: ${Buffer.byteLength(page)}\r\nconnection: close\r\n\r\n${page}`);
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
  serveFolders({ "/": folder }, Number(port), { "/": { "content-security-policy": strictPolicy } }).then(
    ({ address }) => console.log(`serving ${folder} at ${address} (Ctrl+C stops)`),
    (error) => {
      console.error(`webServer.mjs: cannot serve ${folder} on 127.0.0.1:${port}: ${error.message}`);
      process.exit(1);
    });
}
