// The browser build's weight, each file as the site's server sends it: the build's own gzip
// (zopfli) or brotli of it, or the file itself where it is compressed already. Two budgets: the
// critical path, what the first frame waits for (the page, what it preloads and the script it
// runs), and everything the site serves (the service worker keeps the whole of it on a first
// visit), which leaves room for what loads once the game plays. Bytes are not noisy, so a build
// over a budget fails here, naming the files that weigh most.
import assert from 'node:assert/strict';
import {existsSync, readFileSync} from 'node:fs';
import {request} from 'node:http';
import {relative, sep} from 'node:path';
import {after, before, test} from 'node:test';
import {brotliDecompressSync, gunzipSync} from 'node:zlib';

import {filesUnder} from '../tools/pack-content.mjs';
import {startServer} from '../tools/serve.mjs';
import {SITE} from './harness.mjs';

// The first visit's critical path, as sent to a browser that takes brotli and to one that takes
// only gzip, and everything the site serves, as gzip. Kilobytes of 1,000 bytes. The budgets are
// what the build weighs with the daily puzzle (resumed too), the name page and the resumed level, each
// rounded up to the next kilobyte, so that any growth is a choice made here. The solver already
// loads on its own after the first frame (the solver worker); the online client is the largest
// part of the critical path that the first frame does not need, and moving it after the first
// frame is what would bring these down again.
const CRITICAL_BROTLI_KB = 147;
const CRITICAL_GZIP_KB = 166;
const TOTAL_GZIP_KB = 203;

const kb = (bytes) => `${(bytes / 1000).toFixed(1)} KB`;

// What a GET of `path` with `accepted` as Accept-Encoding sends: {body, coding}.
function fetchAsBrowser(url, path, accepted = 'gzip, deflate') {
  return new Promise((done, fail) => {
    const asked = request(new URL(path, url), {headers: {'Accept-Encoding': accepted}}, (response) => {
      const chunks = [];
      response.on('data', (chunk) => chunks.push(chunk));
      response.on('end', () => done({body: Buffer.concat(chunks), coding: response.headers['content-encoding'] || ''}));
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

// The page and what its head and body ask for at once: preloads, style sheets and scripts (the
// critical path). Icons are the browser's to fetch when it likes; the manifest is read after load.
function criticalFiles() {
  const page = readFileSync(`${SITE}/index.html`, 'utf8');
  const asked = new Set(['index.html']);
  for (const [, rel, href] of page.matchAll(/<link\b[^>]*\brel="([^"]+)"[^>]*\bhref="([^"]+)"/g))
    if (rel === 'preload' || rel === 'stylesheet') asked.add(href);
  for (const [, src] of page.matchAll(/<script\b[^>]*\bsrc="([^"]+)"/g)) asked.add(src);
  return [...asked];
}

// Each file's bytes as sent with `accepted`, checked to be the file as the build packed it.
async function sentSizes(names, accepted) {
  const files = [];
  for (const name of names) {
    const {body, coding} = await fetchAsBrowser(server.url, name, accepted);
    const unpack = {gzip: gunzipSync, br: brotliDecompressSync}[coding];
    // What arrives is the file: a stale packed copy beside it would serve an older build.
    assert.ok((unpack ? unpack(body) : body).equals(readFileSync(`${SITE}/${name}`)), `${name} is not sent as it is`);
    // And as the build packed it, not packed on the fly: the build's copy must count as current.
    const ending = {gzip: '.gz', br: '.br'}[coding];
    if (ending) assert.ok(body.equals(readFileSync(`${SITE}/${name}${ending}`)), `${name} is sent without the build's ${name}${ending}`);
    files.push({name, sent: body.length});
  }
  return files;
}

function assertWithin(files, budgetKb, what) {
  files.sort((a, b) => b.sent - a.sent);
  const total = files.reduce((sum, f) => sum + f.sent, 0);
  const largest = files.slice(0, 3).map((f) => `${f.name} ${kb(f.sent)}`).join(', ');
  assert.ok(total <= budgetKb * 1000, `${what} is ${kb(total)} in ${files.length} files, over its ${budgetKb} KB; the largest: ${largest}`);
}

test('the critical path is the page, its preloads and its script, each a file of the site', () => {
  const critical = criticalFiles();
  for (const name of ['index.html', 'page.js', 'quorvel.js', 'quorvel.wasm', 'quorvel.data'])
    assert.ok(critical.includes(name), `${name} is not on the critical path: ${critical.join(', ')}`);
  const served = new Set(siteFiles());
  for (const name of critical) assert.ok(served.has(name), `the page asks at once for ${name}, which the site lacks`);
});

test(`the critical path weighs at most ${CRITICAL_BROTLI_KB} KB as brotli and ${CRITICAL_GZIP_KB} KB as gzip`, async () => {
  assertWithin(await sentSizes(criticalFiles(), 'br, gzip'), CRITICAL_BROTLI_KB, 'the critical path as brotli');
  assertWithin(await sentSizes(criticalFiles(), 'gzip, deflate'), CRITICAL_GZIP_KB, 'the critical path as gzip');
});

test(`everything the site serves weighs at most ${TOTAL_GZIP_KB} KB as sent gzipped`, async () => {
  assertWithin(await sentSizes(siteFiles(), 'gzip, deflate'), TOTAL_GZIP_KB, 'the site as gzip');
});

test("every file that compresses has the build's gzip and brotli of it beside it", async () => {
  for (const name of siteFiles().filter((n) => !/\.(png|woff2)$/.test(n))) {
    assert.ok(existsSync(`${SITE}/${name}.gz`), `${name} has no ${name}.gz beside it`);
    assert.ok(existsSync(`${SITE}/${name}.br`), `${name} has no ${name}.br beside it`);
    const file = readFileSync(`${SITE}/${name}`);
    assert.ok(brotliDecompressSync(readFileSync(`${SITE}/${name}.br`)).equals(file), `${name}.br does not hold ${name}`);
  }
});
