// Offline play: after one visit the service worker has kept every file of this version, so the
// game loads and plays, hints and all, with the server gone; a new build is a new cache that replaces the old one.
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import {cpSync, mkdtempSync, readdirSync, rmSync, statSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {dirname, join, relative, sep} from 'node:path';
import {fileURLToPath} from 'node:url';
import {after, before, describe, test} from 'node:test';

import {startServer} from '../tools/serve.mjs';
import {SITE, dump, launch, listen, tapCell, waitForLevel, waitForState} from './harness.mjs';

const WEB = join(dirname(fileURLToPath(import.meta.url)), '..');

function filesUnder(dir) {
  return readdirSync(dir).flatMap((name) => {
    const path = join(dir, name);
    return statSync(path).isDirectory() ? filesUnder(path) : [relative(SITE, path).split(sep).join('/')];
  });
}

async function waitForWorker(page) {
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
}

const cacheNames = (page) => page.evaluate(() => caches.keys());

describe('offline play', () => {
  let run;
  before(async () => {
    run = await launch();
  });
  after(async () => run && run.close());

  test('after one visit the game loads and plays with the network gone', async () => {
    // A server of this test's own, as it stops halfway.
    const server = await startServer({root: SITE});
    const context = await run.phone();
    const page = await context.newPage();
    const lines = listen(page);
    await page.goto(server.url);
    await waitForLevel(page);
    await waitForWorker(page);

    const names = await cacheNames(page);
    assert.equal(names.length, 1);
    assert.match(names[0], /^quorvel-[0-9a-f]{16}$/);
    const kept = await page.evaluate(async (name) => {
      const cache = await caches.open(name);
      return (await cache.keys()).map((request) => new URL(request.url).pathname.slice(1));
    }, names[0]);
    // Every file but the worker itself, which the browser keeps on its own, and the build's gzip and
    // brotli of each, which the server sends in its place.
    for (const file of filesUnder(SITE).filter((f) => f !== 'sw.js' && !/\.(gz|br)$/.test(f))) assert.ok(kept.includes(file), `${file} is kept for offline play`);

    await server.close();
    await page.reload();
    await waitForLevel(page);
    await tapCell(page, 0, 0);
    await waitForState(page, 'a move made offline', (s) => s.board.playerMovesNumber === 1);
    // The hint's solver worker and its WebAssembly come from the cache as well.
    await page.keyboard.press('h');
    await waitForState(page, 'a hint offline', (s) => s.hint !== null || s.texts.HintText.text === 'No hint found', 30000);
    assert.notEqual((await dump(page)).hint, null, 'the hint searched offline');
    // A new tab, even at another address of the game, opens from the cache too.
    const second = await context.newPage();
    await second.goto(server.url + '?from=home-screen');
    await waitForLevel(second);
    assert.deepEqual(lines.filter((l) => l.startsWith('pageerror')), []);
    await context.close();
  });

  test('a new build replaces the cache of the old one', async () => {
    // A copy of the site whose page changes between two builds.
    const site = mkdtempSync(join(tmpdir(), 'quorvel-site-'));
    const pageDir = mkdtempSync(join(tmpdir(), 'quorvel-page-'));
    let server, context;
    try {
      cpSync(SITE, site, {recursive: true});
      cpSync(join(WEB, 'page'), pageDir, {recursive: true});
      const build = () => execFileSync('node', [join(WEB, 'tools', 'build-site.mjs'), pageDir, site, join(WEB, '..', 'data')]);
      build();
      server = await startServer({root: site});
      context = await run.phone();
      const page = await context.newPage();
      await page.goto(server.url);
      await waitForLevel(page);
      await waitForWorker(page);
      const [first] = await cacheNames(page);

      writeFileSync(join(pageDir, 'page.js'), '// a new version\n', {flag: 'a'});
      build();
      await page.reload();  // the browser finds the new worker; it takes over at once
      let names = [first];
      // The reload's own check for a new worker can come late on a busy machine: ask again now
      // and then, as the browser itself does, and give the new version time to fill its cache.
      for (let tries = 0; tries < 300 && names.includes(first); ++tries) {
        if (tries % 10 === 9) await page.evaluate(() => navigator.serviceWorker.getRegistration().then((r) => r?.update()));
        await page.waitForTimeout(100);
        names = await cacheNames(page);
      }
      assert.equal(names.length, 1, `only the new version is kept: ${names}`);
      assert.notEqual(names[0], first);
      await page.reload();
      await waitForLevel(page);
    } finally {
      // A failed check leaves neither open, or the test file would never end.
      await context?.close();
      await server?.close();
      rmSync(site, {recursive: true, force: true});
      rmSync(pageDir, {recursive: true, force: true});
    }
  });
});
