// The browser build's weight: everything the site serves (the service worker keeps the whole of it
// on a first visit), each file as the site's server sends it to a browser that takes gzip but not
// brotli: the build's own gzip of it (zopfli), or the file itself where it is compressed already.
// A browser that takes brotli gets a tenth less. Bytes are not noisy, so a build over its budget
// fails here, naming the files that weigh most.
import assert from 'node:assert/strict';
import {existsSync, readFileSync} from 'node:fs';
import {request} from 'node:http';
import {relative, sep} from 'node:path';
import {after, before, test} from 'node:test';
import {brotliDecompressSync, gunzipSync} from 'node:zlib';

import {filesUnder} from '../tools/pack-content.mjs';
import {startServer} from '../tools/serve.mjs';
import {SITE} from './harness.mjs';

// The aim: 150 KB (150,000 bytes) in all, as sent gzipped. The WebAssembly is 108 KB of it (the
// game with its solver for hints, the online client, the engine, the content reader and the JSON
// and number code they share with the native build), the fonts 15, the icons 11, everything else 14.
const BUDGET_KB = 150;

const kb = (bytes) => `${(bytes / 1000).toFixed(1)} KB`;

// What a GET of `path` with gzip, and not brotli, accepted sends: {body, gzip}.
function fetchAsBrowser(url, path) {
  return new Promise((done, fail) => {
    const asked = request(new URL(path, url), {headers: {'Accept-Encoding': 'gzip, deflate'}}, (response) => {
      const chunks = [];
      response.on('data', (chunk) => chunks.push(chunk));
      response.on('end', () => done({body: Buffer.concat(chunks), gzip: response.headers['content-encoding'] === 'gzip'}));
      response.on('error', fail);
    });
    asked.on('error', fail);
    asked.end();
  });
}

// The site's own files: its FILE.gz and FILE.br are how some of them are sent, not files of their own.
const siteFiles = () => filesUnder(SITE).map((path) => relative(SITE, path).split(sep).join('/'))
  .filter((name) => !/\.(gz|br)$/.test(name));

let server;
before(async () => {
  assert.ok(existsSync(`${SITE}/quorvel.wasm`), `no browser build in ${SITE}`);
  server = await startServer({root: SITE});
});
after(() => server?.close());

test(`everything the site serves weighs at most ${BUDGET_KB} KB as sent gzipped`, async () => {
  const files = [];
  for (const name of siteFiles()) {
    const {body, gzip} = await fetchAsBrowser(server.url, name);
    // What arrives is the file: a stale gzip beside it would serve an older build.
    assert.ok((gzip ? gunzipSync(body) : body).equals(readFileSync(`${SITE}/${name}`)), `${name} is not sent as it is`);
    // And as the build packed it, not gzip made on the fly: the build's copy must count as current.
    if (gzip) assert.ok(body.equals(readFileSync(`${SITE}/${name}.gz`)), `${name} is sent without the build's ${name}.gz`);
    files.push({name, sent: body.length});
  }
  files.sort((a, b) => b.sent - a.sent);
  const total = files.reduce((sum, f) => sum + f.sent, 0);
  const largest = files.slice(0, 3).map((f) => `${f.name} ${kb(f.sent)}`).join(', ');
  assert.ok(total <= BUDGET_KB * 1000,
            `the site sends ${kb(total)} in ${files.length} files, over its ${BUDGET_KB} KB; the largest: ${largest}`);
});

test("every file that compresses has the build's gzip and brotli of it beside it", async () => {
  for (const name of siteFiles().filter((n) => !/\.(png|woff2)$/.test(n))) {
    assert.ok(existsSync(`${SITE}/${name}.gz`), `${name} has no ${name}.gz beside it`);
    assert.ok(existsSync(`${SITE}/${name}.br`), `${name} has no ${name}.br beside it`);
    const file = readFileSync(`${SITE}/${name}`);
    assert.ok(brotliDecompressSync(readFileSync(`${SITE}/${name}.br`)).equals(file), `${name}.br does not hold ${name}`);
  }
});
