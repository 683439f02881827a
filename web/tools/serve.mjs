// A small static server for the browser build: the files of one folder, with the right types (a
// .wasm must be application/wasm to compile while it downloads), gzip when the browser takes it,
// and nothing outside the folder. Used by scripts/web-serve.sh and the browser tests.
//
//   node serve.mjs SITE_DIR [--port N] [--lan]
//
// It listens on the loopback address only, unless --lan asks for the local network.
import {createReadStream, promises as fs} from 'node:fs';
import {createServer} from 'node:http';
import {extname, join, normalize, resolve, sep} from 'node:path';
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
};
// Already compressed: gzip would only cost time.
const STORED = new Set(['.png', '.woff2']);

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

// Serves `root`; answers {server, url, close()} once listening. `port` 0 takes a free one.
export async function startServer({root, port = 0, host = '127.0.0.1', log = () => {}}) {
  const base = resolve(root);
  const gzipped = new Map();  // file -> {mtimeMs, bytes}
  const server = createServer(async (request, response) => {
    const send = (status, text) => {
      response.writeHead(status, {'Content-Type': 'text/plain; charset=utf-8'});
      response.end(request.method === 'HEAD' ? undefined : text + '\n');
    };
    if (request.method !== 'GET' && request.method !== 'HEAD') return send(405, 'only GET and HEAD');
    const file = fileFor(base, request.url);
    if (!file) return send(404, 'not found');
    let stat;
    try {
      stat = await fs.stat(file);
    } catch {
      return send(404, 'not found');
    }
    if (!stat.isFile()) return send(404, 'not found');
    const headers = {
      'Content-Type': typeOf(file),
      // Always asked again: a rebuilt game must show at the next load (offline play has its own cache).
      'Cache-Control': 'no-cache',
      'Last-Modified': stat.mtime.toUTCString(),
      'X-Content-Type-Options': 'nosniff',
    };
    const since = Date.parse(request.headers['if-modified-since'] || '');
    if (!Number.isNaN(since) && Math.floor(stat.mtimeMs / 1000) <= Math.floor(since / 1000)) {
      response.writeHead(304, headers);
      return response.end();
    }
    const wantsGzip = /\bgzip\b/.test(request.headers['accept-encoding'] || '');
    if (wantsGzip && !STORED.has(extname(file))) {
      let entry = gzipped.get(file);
      if (!entry || entry.mtimeMs !== stat.mtimeMs) {
        entry = {mtimeMs: stat.mtimeMs, bytes: gzipSync(await fs.readFile(file))};
        gzipped.set(file, entry);
      }
      response.writeHead(200, {...headers, 'Content-Encoding': 'gzip', 'Content-Length': entry.bytes.length, Vary: 'Accept-Encoding'});
      log(`${request.method} ${request.url} 200 gzip ${entry.bytes.length}`);
      return response.end(request.method === 'HEAD' ? undefined : entry.bytes);
    }
    response.writeHead(200, {...headers, 'Content-Length': stat.size});
    log(`${request.method} ${request.url} 200 ${stat.size}`);
    if (request.method === 'HEAD') return response.end();
    createReadStream(file).pipe(response);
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
    served = await startServer({root, port, host: lan ? '0.0.0.0' : '127.0.0.1'});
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
