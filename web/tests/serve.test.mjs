// The static server as its command line starts it, in a site folder made here: only files whose
// real path lies inside the site are served, and a file it cannot read is an answer, never the end
// of the server. Needs no browser build.
import assert from 'node:assert/strict';
import {execFileSync, spawn} from 'node:child_process';
import {chmodSync, copyFileSync, mkdirSync, mkdtempSync, rmSync, symlinkSync, unlinkSync, utimesSync, writeFileSync} from 'node:fs';
import {request} from 'node:http';
import {tmpdir} from 'node:os';
import {dirname, join} from 'node:path';
import {fileURLToPath} from 'node:url';
import {after, before, describe, test} from 'node:test';
import {brotliCompressSync, brotliDecompressSync, gunzipSync, gzipSync} from 'node:zlib';

import {takesCoding} from '../tools/serve.mjs';

const SERVE = join(dirname(fileURLToPath(import.meta.url)), '..', 'tools', 'serve.mjs');
const SECRET = 'a file outside the site';
// Root reads any file whatever its mode: there the server runs as the unprivileged user, so that a
// file of mode 000 is one it cannot open.
const NOBODY = process.getuid && process.getuid() === 0 ? {uid: 65534, gid: 65534} : {};

// GET (or HEAD) of a raw request path, taking gzip (or the codings `accept` names); answers
// {status, body, coding}.
function get(port, path, {gzip = false, accept = gzip ? 'gzip' : null, method = 'GET', asIf = {}} = {}) {
  return new Promise((done, fail) => {
    const headers = {...(accept ? {'Accept-Encoding': accept} : {}), ...asIf};
    const asked = request({host: '127.0.0.1', port, path, method, headers}, (response) => {
      const chunks = [];
      response.on('data', (chunk) => chunks.push(chunk));
      response.on('end', () => done({status: response.statusCode, body: Buffer.concat(chunks),
                                     coding: response.headers['content-encoding'] || '', headers: response.headers}));
      response.on('error', fail);
    });
    asked.on('error', fail);
    asked.end();
  });
}

// `node serve.mjs SITE --port 0` (through `siteArg`, which may be a link to the site); answers the
// child and the port it printed.
function startServe(serveCopy, siteArg) {
  const child = spawn(process.execPath, [serveCopy, siteArg, '--port', '0'], {...NOBODY, stdio: ['ignore', 'pipe', 'pipe']});
  let output = '';
  return new Promise((done, fail) => {
    const read = (chunk) => {
      output += chunk;
      const found = /localhost:(\d+)\//.exec(output);
      if (found) done({child, port: Number(found[1]), output: () => output});
    };
    child.stdout.on('data', read);
    child.stderr.on('data', read);
    child.on('exit', (code) => fail(new Error(`serve.mjs exited with ${code} before listening:\n${output}`)));
  });
}

describe('the static server', () => {
  let work, site, server;

  before(async () => {
    work = mkdtempSync(join(tmpdir(), 'quorvel-serve-'));
    chmodSync(work, 0o755);
    site = join(work, 'site');
    mkdirSync(join(site, 'sub'), {recursive: true});
    mkdirSync(join(work, 'outside'));
    writeFileSync(join(site, 'index.html'), '<p>the site</p>\n');
    writeFileSync(join(site, 'sub', 'page.js'), 'the page\n');
    writeFileSync(join(work, 'secret.txt'), SECRET);
    writeFileSync(join(work, 'outside', 'secret.txt'), SECRET);
    symlinkSync(join(work, 'secret.txt'), join(site, 'link.txt'));
    symlinkSync(join(work, 'outside'), join(site, 'linkdir'));
    symlinkSync('sub/page.js', join(site, 'inner.js'));
    writeFileSync(join(site, 'closed.js'), 'no one may read this\n');
    chmodSync(join(site, 'closed.js'), 0o000);
    execFileSync('mkfifo', [join(site, 'pipe.js')]);
    // The build's own gzip beside a file; here it says so, to tell it from gzip made on the fly.
    for (const name of ['packed.js', 'stale.js', 'outlinked.js']) writeFileSync(join(site, name), 'the file\n');
    writeFileSync(join(site, 'packed.js.gz'), gzipSync('the build\'s gzip\n'));
    writeFileSync(join(site, 'stale.js.gz'), gzipSync('an older build\n'));
    utimesSync(join(site, 'stale.js.gz'), new Date(2000, 0, 1), new Date(2000, 0, 1));
    writeFileSync(join(work, 'outside', 'outlinked.js.gz'), gzipSync(SECRET));
    symlinkSync(join(work, 'outside', 'outlinked.js.gz'), join(site, 'outlinked.js.gz'));
    writeFileSync(join(site, 'packed.js.br'), brotliCompressSync('the build\'s brotli\n'));
    writeFileSync(join(site, 'stale.js.br'), brotliCompressSync('an older build\n'));
    utimesSync(join(site, 'stale.js.br'), new Date(2000, 0, 1), new Date(2000, 0, 1));
    writeFileSync(join(work, 'outside', 'outlinked.js.br'), brotliCompressSync(SECRET));
    symlinkSync(join(work, 'outside', 'outlinked.js.br'), join(site, 'outlinked.js.br'));
    // The server runs from a copy beside the site: the unprivileged user may not reach the checkout.
    const serveCopy = join(work, 'serve.mjs');
    copyFileSync(SERVE, serveCopy);
    // The site named through a link: its files are still inside it.
    symlinkSync(site, join(work, 'site-link'));
    server = await startServe(serveCopy, join(work, 'site-link'));
  });

  after(() => {
    server?.child.kill();
    rmSync(work, {recursive: true, force: true});
  });

  // Whether the server prints `pattern` within a few seconds: its output comes on a pipe of its own,
  // which may be read after the answer it goes with.
  const said = async (pattern) => {
    for (let tries = 0; tries < 250 && !pattern.test(server.output()); ++tries) await new Promise((tick) => setTimeout(tick, 20));
    return pattern.test(server.output());
  };

  const alive = async () => {
    assert.equal(server.child.exitCode, null, `the server exited:\n${server.output()}`);
    assert.equal((await get(server.port, '/')).status, 200, 'the server still serves');
  };

  test('serves the files inside the site, links among them too', async () => {
    for (const gzip of [false, true]) {
      const index = await get(server.port, '/', {gzip});
      assert.equal(index.status, 200);
      const inner = await get(server.port, '/inner.js');
      assert.equal(inner.status, 200);
      assert.equal(inner.body.toString(), 'the page\n');
    }
  });

  test("the build's gzip of a file is sent while current, never when older than the file or outside the site", async () => {
    const sent = async (path) => {
      const {status, body} = await get(server.port, path, {gzip: true});
      assert.equal(status, 200, path);
      return gunzipSync(body).toString();
    };
    assert.equal(await sent('/packed.js'), "the build's gzip\n");
    assert.equal(await sent('/stale.js'), 'the file\n');
    assert.equal(await sent('/outlinked.js'), 'the file\n');
    assert.equal((await get(server.port, '/packed.js')).body.toString(), 'the file\n', 'without gzip, the file itself');
  });

  test("the build's brotli is sent to a browser that takes it, while current; else gzip", async () => {
    const sent = async (path, accept) => {
      const {status, body, coding} = await get(server.port, path, {accept});
      assert.equal(status, 200, path);
      const unpack = {br: brotliDecompressSync, gzip: gunzipSync, '': (b) => b}[coding];
      return `${coding}: ${unpack(body).toString()}`;
    };
    const chromium = 'gzip, deflate, br, zstd';
    assert.equal(await sent('/packed.js', chromium), "br: the build's brotli\n");
    assert.equal(await sent('/stale.js', chromium), 'gzip: the file\n', 'an older brotli is not sent');
    assert.equal(await sent('/outlinked.js', chromium), 'gzip: the file\n', 'nor one outside the site');
    assert.equal(await sent('/packed.js', 'br;q=0, gzip'), "gzip: the build's gzip\n");
    assert.equal(await sent('/packed.js', 'gzip;q=0'), ': the file\n');
  });

  // A rebuild within the second the browser fetched a file (a service worker's own script, say)
  // is still a change: the tag tells it, where the date's whole seconds cannot.
  test('a file written again within the same second is not answered "not modified"', async () => {
    const file = join(site, 'rebuilt.js');
    writeFileSync(file, 'the first build\n');
    utimesSync(file, new Date(2026, 0, 1, 12, 0, 0, 100), new Date(2026, 0, 1, 12, 0, 0, 100));
    const first = await get(server.port, '/rebuilt.js');
    assert.equal(first.status, 200);
    const asIf = {'If-None-Match': first.headers.etag, 'If-Modified-Since': first.headers['last-modified']};
    assert.equal((await get(server.port, '/rebuilt.js', {asIf})).status, 304, 'unchanged: not sent again');
    writeFileSync(file, 'the second build\n');
    utimesSync(file, new Date(2026, 0, 1, 12, 0, 0, 900), new Date(2026, 0, 1, 12, 0, 0, 900));
    const again = await get(server.port, '/rebuilt.js', {asIf});
    assert.equal(again.status, 200);
    assert.equal(again.body.toString(), 'the second build\n');
  });

  test('reads which codings a browser takes as its header says', () => {
    const cases = [
      ['gzip, deflate, br', 'br', true], ['gzip', 'br', false], ['', 'gzip', false], [undefined, 'gzip', false],
      ['BR;Q=1.0', 'br', true], ['br;q=0', 'br', false], ['br; q=0.000', 'br', false], ['gzip;q=0.5', 'gzip', true],
      ['*', 'br', true], ['*;q=0, gzip', 'br', false], ['br;q=0, *', 'br', false], ['x-gzip', 'gzip', false],
    ];
    for (const [header, coding, taken] of cases) assert.equal(takesCoding(header, coding), taken, `${header} takes ${coding}`);
  });

  test('nothing outside the site: no link out of it, no climbing out of it', async () => {
    const paths = ['/link.txt', '/linkdir/secret.txt', '/../secret.txt', '/%2e%2e/secret.txt', '/sub/..%2f..%2fsecret.txt',
                   '/sub/%2e%2e/%2e%2e/secret.txt', '/..%5csecret.txt', '/link.txt%00.html'];
    for (const path of paths)
      for (const gzip of [false, true])
        for (const method of ['GET', 'HEAD']) {
          const {status, body} = await get(server.port, path, {gzip, method});
          assert.equal(status, 404, `${method} ${path}${gzip ? ' (gzip)' : ''} answers ${status}`);
          assert.ok(!body.toString().includes(SECRET), `${path} shows the file outside the site`);
        }
    await alive();
  });

  test('a file it cannot read, or one that is not a plain file, is an answer and it keeps serving', async () => {
    for (const gzip of [false, true]) {
      assert.equal((await get(server.port, '/closed.js', {gzip})).status, 500, 'a file it may not read');
      assert.ok(await said(/GET \/closed\.js 500: /), `the server says which file it could not read:\n${server.output()}`);
      assert.equal((await get(server.port, '/pipe.js', {gzip})).status, 404, 'a FIFO');
      assert.equal((await get(server.port, '/sub', {gzip})).status, 404, 'a folder');
      await alive();
    }
  });

  test('files removed and written again while it serves them (a rebuild of the site)', async () => {
    const file = join(site, 'sub', 'rebuilt.js');
    const body = 'x'.repeat(200000);
    let rebuilding = true;
    const rebuild = (async () => {
      while (rebuilding) {
        writeFileSync(file, body);
        await new Promise((tick) => setImmediate(tick));
        try {
          unlinkSync(file);
        } catch {
          // already gone
        }
        await new Promise((tick) => setImmediate(tick));
      }
    })();
    const answers = new Map();
    try {
      for (let round = 0; round < 100; ++round) {
        const replies = await Promise.all([false, true, false, true].map((gzip) => get(server.port, '/sub/rebuilt.js', {gzip})));
        for (const {status} of replies) answers.set(status, (answers.get(status) || 0) + 1);
      }
    } finally {
      rebuilding = false;
      await rebuild;
    }
    assert.deepEqual([...answers.keys()].filter((status) => status !== 200 && status !== 404), [],
                     `answers: ${JSON.stringify([...answers])}`);
    await alive();
  });
});
