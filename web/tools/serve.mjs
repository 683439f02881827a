// A small static server for the browser build: the files of one folder, with the right types (a
// .wasm must be application/wasm to compile while it downloads), compressed as the browser takes
// it (the build's own FILE.br or FILE.gz where there is a current one, else gzip made here), and
// nothing outside the folder, not even through a link. Used by scripts/web-serve.sh and the
// browser tests.
//
//   node serve.mjs SITE_DIR [--port N] [--lan]
//
// It listens on the loopback address only, unless --lan asks for the local network.
import {constants as fsConstants, promises as fs} from 'node:fs';
import {createServer} from 'node:http';
import {extname, normalize, resolve, sep} from 'node:path';
import {gzipSync} from 'node:zlib';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.json': 'application/json; charset=utf-8',
  '.webmanifest': 'application/manifest+json; charset=utf-8',
  '.png': 'image/png',
  '.svg': 'image/svg+xml',
  '.woff2': 'font/woff2',
  '.txt': 'text/plain; charset=utf-8',
  '.gz': 'application/gzip',
  '.br': 'application/octet-stream',
};
// Already compressed: gzip would only cost time.
const STORED = new Set(['.png', '.woff2', '.gz', '.br']);

function typeOf(path) {
  return TYPES[extname(path).toLowerCase()] || 'text/plain; charset=utf-8';
}

// The file a request path names inside `root`, or null for anything that would leave it.
export function fileFor(root, urlPath) {
  let path;
  try {
    path = decodeURIComponent(urlPath.split('?')[0].split('#')[0]);
  } catch {
    return null;
  }
  if (path.includes('\0')) return null;
  if (path.endsWith('/')) path += 'index.html';
  const file = resolve(root, '.' + normalize('/' + path));
  return file === root || file.startsWith(root + sep) ? file : null;
}

const NOT_MODIFIED = Symbol('not modified');

// Whether an Accept-Encoding header takes `coding`: named, or through "*", with a q above 0.
export function takesCoding(header, coding) {
  let star = false;
  for (const part of (header || '').split(',')) {
    const [name, ...parameters] = part.split(';').map((text) => text.trim().toLowerCase());
    const q = parameters.map((p) => /^q\s*=\s*([0-9.]+)$/.exec(p)).find(Boolean);
    const taken = !q || Number(q[1]) > 0;
    if (name === coding) return taken;
    if (name === '*') star = taken;
  }
  return star;
}

// A file's validator, finer than Last-Modified's whole seconds: a file rebuilt within the second
// the browser last fetched it must not be answered "not modified".
function tagOf(stat) {
  return `W/"${stat.size.toString(16)}-${stat.mtimeMs.toString(16)}"`;
}

// Whether the browser's copy is current: by its tag when it sends one (which then decides alone),
// else by the date.
function notModified(request, stat) {
  const tags = request.headers['if-none-match'];
  if (tags) return tags.split(',').map((tag) => tag.trim()).includes(tagOf(stat));
  const since = Date.parse(request.headers['if-modified-since'] || '');
  return !Number.isNaN(since) && Math.floor(stat.mtimeMs / 1000) <= Math.floor(since / 1000);
}

// What a GET of the opened file sends: NOT_MODIFIED when the browser's copy is current, else
// {body, coding}, the coding '' for the file as it is. Brotli is sent only as the build made it:
// at its best it is too slow to make per request. The whole file is read at once (the site's files
// are a few megabytes at most), so Content-Length always matches what is sent, even when the file
// changes while it is served.
async function bodyOf(request, handle, stat, gzipped, file, base) {
  if (notModified(request, stat)) return NOT_MODIFIED;
  const takes = (coding) => takesCoding(request.headers['accept-encoding'], coding);
  if (STORED.has(extname(file))) return {body: await handle.readFile(), coding: ''};
  for (const [coding, ending] of [['br', '.br'], ['gzip', '.gz']]) {
    const packed = takes(coding) && await packedBeside(base, file, stat, ending);
    if (packed) return {body: packed, coding};
  }
  if (!takes('gzip')) return {body: await handle.readFile(), coding: ''};
  let entry = gzipped.get(file);
  if (!entry || entry.mtimeMs !== stat.mtimeMs || entry.size !== stat.size) {
    entry = {mtimeMs: stat.mtimeMs, size: stat.size, bytes: gzipSync(await handle.readFile())};
    gzipped.set(file, entry);
  }
  return {body: entry.bytes, coding: 'gzip'};
}

// The bytes of FILE.gz or FILE.br (`ending`) made by the site's build, opened as safely as any
// file, when it is there and no older than FILE (the build keeps it so while it holds FILE); null
// otherwise.
async function packedBeside(base, file, stat, ending) {
  const opened = await openInside(base, file + ending);
  if (!opened.handle) return null;
  try {
    return opened.stat.mtimeMs >= stat.mtimeMs ? await opened.handle.readFile() : null;
  } finally {
    await opened.handle.close();
  }
}

// Opens the file `file` names if its real path, links followed, lies inside the site `base` (itself
// a real path) and it is a plain file: answers {handle, stat}, or {status} for what cannot be served.
// Reads go through the one handle, so a file removed or replaced meanwhile cannot change what is sent.
async function openInside(base, file) {
  let real, stat;
  try {
    real = await fs.realpath(file);
    if (real !== base && !real.startsWith(base + sep)) return {status: 404};
    // Never open anything but a plain file: a FIFO would wait for a writer, a device could act.
    stat = await fs.stat(real);
  } catch (error) {
    return {status: statusFor(error)};
  }
  if (!stat.isFile()) return {status: 404};
  let handle;
  try {
    handle = await fs.open(real, fsConstants.O_RDONLY | fsConstants.O_NONBLOCK);
    stat = await handle.stat();
  } catch (error) {
    await handle?.close();
    return {status: statusFor(error), error};
  }
  if (stat.isFile()) return {handle, stat};
  await handle.close();
  return {status: 404};
}

// A file that is not there is not found; one that is there but cannot be read is the server's fault.
function statusFor(error) {
  return MISSING.has(error.code) ? 404 : 500;
}
const MISSING = new Set(['ENOENT', 'ENOTDIR', 'ELOOP', 'ENAMETOOLONG']);

// Serves `root`; answers {server, url, close()} once listening. `port` 0 takes a free one. `log`
// hears of every request served, `warn` of every file that could not be read.
export async function startServer({root, port = 0, host = '127.0.0.1', log = () => {}, warn = log}) {
  // The real path: a site reached through a link still holds its own files.
  const base = await fs.realpath(resolve(root));
  const gzipped = new Map();  // file -> {mtimeMs, size, bytes}
  const answer = async (request, response) => {
    const send = (status, text) => {
      response.writeHead(status, {'Content-Type': 'text/plain; charset=utf-8'});
      response.end(request.method === 'HEAD' ? undefined : text + '\n');
    };
    if (request.method !== 'GET' && request.method !== 'HEAD') return send(405, 'only GET and HEAD');
    const file = fileFor(base, request.url);
    if (!file) return send(404, 'not found');
    const opened = await openInside(base, file);
    if (!opened.handle) {
      if (opened.error) warn(`${request.method} ${request.url} ${opened.status}: ${opened.error.message}`);
      return send(opened.status, opened.status === 404 ? 'not found' : 'cannot read this file');
    }
    const {handle, stat} = opened;
    let bytes;
    try {
      bytes = await bodyOf(request, handle, stat, gzipped, file, base);
    } finally {
      await handle.close();
    }
    const headers = {
      'Content-Type': typeOf(file),
      // Always asked again: a rebuilt game must show at the next load (offline play has its own cache).
      'Cache-Control': 'no-cache',
      'Last-Modified': stat.mtime.toUTCString(),
      ETag: tagOf(stat),
      'X-Content-Type-Options': 'nosniff',
    };
    // What is sent depends on what the browser takes, which a cache between must know.
    if (!STORED.has(extname(file))) headers.Vary = 'Accept-Encoding';
    if (bytes === NOT_MODIFIED) {
      response.writeHead(304, headers);
      return response.end();
    }
    if (bytes.coding) headers['Content-Encoding'] = bytes.coding;
    response.writeHead(200, {...headers, 'Content-Length': bytes.body.length});
    log(`${request.method} ${request.url} 200${bytes.coding ? ` ${bytes.coding}` : ''} ${bytes.body.length}`);
    response.end(request.method === 'HEAD' ? undefined : bytes.body);
  };
  const server = createServer((request, response) => {
    answer(request, response).catch((error) => {
      warn(`${request.method} ${request.url} 500: ${error.message}`);
      if (response.headersSent) return response.destroy();
      response.writeHead(500, {'Content-Type': 'text/plain; charset=utf-8'});
      response.end(request.method === 'HEAD' ? undefined : 'cannot read this file\n');
    });
  });
  await new Promise((done, fail) => {
    server.once('error', fail);
    server.listen(port, host, done);
  });
  const address = server.address();
  const shownHost = host === '0.0.0.0' || host === '::' ? 'localhost' : host;
  return {
    server,
    url: `http://${shownHost}:${address.port}/`,
    close: () => new Promise((done) => {
      server.closeAllConnections();
      server.close(() => done());
    }),
  };
}

async function main(args) {
  const root = args.find((a) => !a.startsWith('--'));
  const portAt = args.indexOf('--port');
  const port = portAt >= 0 ? Number(args[portAt + 1]) : 8080;
  const lan = args.includes('--lan');
  if (!root || !Number.isInteger(port) || port < 0 || port > 65535) {
    console.error('usage: node serve.mjs SITE_DIR [--port N] [--lan]');
    process.exit(2);
  }
  let served;
  try {
    served = await startServer({root, port, host: lan ? '0.0.0.0' : '127.0.0.1', warn: (line) => console.error(`serve: ${line}`)});
  } catch (error) {
    if (error.code === 'EADDRINUSE') throw new Error(`port ${port} is taken: choose another with --port N`);
    throw error;
  }
  console.log(`Quorvel is served from ${resolve(root)}`);
  console.log(`  Play: http://localhost:${served.server.address().port}/`);
  if (lan)
    console.log('  On the local network, open this machine\'s address with the same port. Offline play needs\n' +
                '  localhost or HTTPS, so there the game plays online only.');
  else
    console.log('  On a phone: forward the port over USB (Chrome: chrome://inspect, Port forwarding) and open the\n' +
                '  same address there, or start with --lan to serve on the local network.');
  console.log('  Stop with Ctrl+C.');
}

if (import.meta.url === `file://${process.argv[1]}`) {
  main(process.argv.slice(2)).catch((error) => {
    console.error(`serve: ${error.message}`);
    process.exit(1);
  });
}
