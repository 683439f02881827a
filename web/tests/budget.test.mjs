// The browser build's weight: everything the site serves (the service worker keeps the whole of it
// on a first visit), each file as `gzip -9` makes it, as a host would send it. Bytes are not noisy,
// so a build over its budget fails here, naming the files that weigh most.
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import {relative, sep} from 'node:path';
import {test} from 'node:test';

import {filesUnder} from '../tools/pack-content.mjs';
import {SITE} from './harness.mjs';

// The aim is 150 KB; the WebAssembly alone is 135 KiB of it (the game with its solver for hints,
// the online client, the engine, the content reader and the JSON and number code they share with
// the native build), everything else 44 KiB. Until the aim is in reach the budget holds what has
// been won, with a little room: a change that adds weight says so here.
const BUDGET_KIB = 180;

const kib = (bytes) => `${(bytes / 1024).toFixed(1)} KiB`;

function siteWeight(site) {
  const files = filesUnder(site).map((path) => ({
    name: relative(site, path).split(sep).join('/'),
    gzipped: execFileSync('gzip', ['-9', '--no-name', '--stdout', path], {maxBuffer: 1 << 30}).length,
  }));
  files.sort((a, b) => b.gzipped - a.gzipped);
  return {files, total: files.reduce((sum, f) => sum + f.gzipped, 0)};
}

test(`everything the site serves weighs at most ${BUDGET_KIB} KiB gzipped`, () => {
  const {files, total} = siteWeight(SITE);
  assert.ok(files.some((f) => f.name === 'quorvel.wasm'), `no browser build in ${SITE}`);
  const largest = files.slice(0, 3).map((f) => `${f.name} ${kib(f.gzipped)}`).join(', ');
  assert.ok(total <= BUDGET_KIB * 1024,
            `the site weighs ${kib(total)} gzipped in ${files.length} files, over its ${BUDGET_KIB} KiB; ` +
            `the largest: ${largest}`);
});
