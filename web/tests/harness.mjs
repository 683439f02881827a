// What the browser tests share: the built site served on the loopback address, Debian's Chromium
// driven by playwright-core as a phone, and waits on the game's own state (window.quorvel.dump(),
// the same dump as the headless runner's --dump).
import {execFileSync} from 'node:child_process';
import {existsSync} from 'node:fs';
import {dirname, join, resolve} from 'node:path';
import {fileURLToPath} from 'node:url';
import {chromium} from 'playwright-core';

import {startServer} from '../tools/serve.mjs';

const ROOT = resolve(dirname(fileURLToPath(import.meta.url)), '..', '..');
export const SITE = process.env.QUORVEL_SITE || join(ROOT, 'build', 'presets-web', 'site');

// A phone of today: 390 x 844 CSS pixels at 3 device pixels each, touch, a mobile viewport.
export const PHONE = {viewport: {width: 390, height: 844}, deviceScaleFactor: 3, hasTouch: true, isMobile: true};

// The browser of the machine (Debian's package chromium): no browser is ever downloaded.
function chromiumPath() {
  if (process.env.QUORVEL_CHROMIUM) return process.env.QUORVEL_CHROMIUM;
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('which', [name], {encoding: 'utf8'}).trim();
    } catch {
      // not this name
    }
  }
  throw new Error('no chromium on PATH: install the Debian package chromium (scripts/setup.sh does)');
}

export async function launch() {
  if (!existsSync(join(SITE, 'quorvel.wasm'))) throw new Error(`${SITE} has no browser build: build the web preset first`);
  const site = await startServer({root: SITE});
  const browser = await chromium.launch({
    executablePath: chromiumPath(),
    // Nothing but the page under test on the network.
    args: ['--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run', '--disable-quic'],
  });
  return {
    site,
    browser,
    // A fresh phone: its own storage, cache and service workers.
    phone: (options = {}) => browser.newContext({...PHONE, ...options}),
    close: async () => {
      await browser.close();
      await site.close();
    },
  };
}

// Console lines and page errors, so a test can show what the page said when it fails.
export function listen(page) {
  const lines = [];
  page.on('console', (message) => lines.push(`${message.type()}: ${message.text()}`));
  page.on('pageerror', (error) => lines.push(`pageerror: ${error.message}`));
  return lines;
}

export const dump = (page) => page.evaluate(() => window.quorvel.dump());

// Waits until `test(state)` holds for the game's dump; fails naming `what` with the last state.
export async function waitForState(page, what, test, timeout = 10000) {
  const deadline = Date.now() + timeout;
  let state = null;
  for (;;) {
    state = await page.evaluate(() => (window.quorvel && window.quorvel.ready ? window.quorvel.dump() : null));
    if (state && test(state)) return state;
    if (Date.now() > deadline) throw new Error(`timed out waiting for ${what}; last state: ${JSON.stringify(state)}`);
    await page.waitForTimeout(50);
  }
}

// Opens the game and waits for a level whose board takes taps (the entry animation over).
export async function openGame(page, url) {
  await page.goto(url);
  return waitForLevel(page);
}

// Dots fly in for a moment, and a tap while they travel is refused: the board takes taps once its
// dots are at rest.
export function waitForLevel(page) {
  return waitForState(page, 'a level on screen, its dots at rest', (s) => s.board !== null && s.level >= 3 && s.board.playerCanMove);
}

// Waits until the game has run `n` more frames: time for something that must not happen to show.
export async function waitForFrames(page, n) {
  const {frames} = await dump(page);
  return waitForState(page, `${n} more frames`, (s) => s.frames >= frames + n);
}

// A phone of its own (storage, cache, service workers) with a page on the game, for one test.
export async function freshGame(run, options = {}) {
  const context = await run.phone(options);
  const page = await context.newPage();
  const lines = listen(page);
  await page.goto(run.site.url);
  const state = await waitForLevel(page);
  return {context, page, lines, state};
}

// A tap on board square (i, j), as a finger makes it.
export async function tapCell(page, i, j) {
  const at = await page.evaluate(([x, y]) => window.quorvel.world(x, y), [i + 0.5, j + 0.5]);
  if (!at) throw new Error(`no camera to find square (${i}, ${j})`);
  await page.touchscreen.tap(at.x, at.y);
}

// Turns square (i, j) and waits until the game has counted it and its dots have come to rest.
export async function turn(page, i, j) {
  const before = (await dump(page)).board.playerMovesNumber;
  await tapCell(page, i, j);
  await waitForState(page, `the turn of square (${i}, ${j})`,
                     (s) => s.board.playerMovesNumber === before + 1 && s.board.playerCanMove);
}

// A tap on the UI element at a scene path ("Canvas/MenuButton").
export async function tapElement(page, path) {
  const at = await page.evaluate((p) => window.quorvel.element(p), path);
  if (!at) throw new Error(`no element ${path}`);
  await page.touchscreen.tap(at.x, at.y);
}

// The page hidden (another app in front, the phone locked) or shown again, as the browser tells it.
export async function setHidden(page, hidden) {
  await page.evaluate((h) => {
    Object.defineProperty(document, 'hidden', {value: h, configurable: true});
    Object.defineProperty(document, 'visibilityState', {value: h ? 'hidden' : 'visible', configurable: true});
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
}

// The grid of a dump's rows (top row first) as cells [i][j].
function cells(board, rows) {
  const grid = [];
  for (let i = 0; i < board.Width; ++i) {
    grid.push([]);
    for (let j = 0; j < board.Height; ++j) grid[i].push(rows[board.Height - 1 - j][i]);
  }
  return grid;
}

// A shortest list of squares to turn that solves `board` (breadth first over its layouts): turning
// square (i, j) moves its four dots a quarter turn clockwise.
export function solve(board, limit = 2000000) {
  const W = board.Width, H = board.Height;
  const square = cells(board, board.square);
  const start = cells(board, board.moving);
  const key = (g) => g.map((column) => column.join(',')).join('|');
  const solved = (g) => g.every((column, i) => column.every((c, j) => c === square[i][j]));
  const turn = (g, i, j) => {
    const n = g.map((column) => column.slice());
    // Clockwise on screen (y up): bottom-left to top-left, top-left to top-right, and so on.
    n[i][j + 1] = g[i][j];
    n[i + 1][j + 1] = g[i][j + 1];
    n[i + 1][j] = g[i + 1][j + 1];
    n[i][j] = g[i + 1][j];
    return n;
  };
  const squares = [];
  for (let i = 0; i + 1 < W; ++i)
    for (let j = 0; j + 1 < H; ++j)
      if ([start[i][j], start[i + 1][j], start[i][j + 1], start[i + 1][j + 1]].every((c) => c !== null)) squares.push([i, j]);
  const seen = new Map([[key(start), null]]);
  let frontier = [start];
  while (frontier.length) {
    const next = [];
    for (const g of frontier) {
      if (solved(g)) {
        const moves = [];
        for (let k = key(g); seen.get(k); k = seen.get(k).from) moves.unshift(seen.get(k).move);
        return moves;
      }
      for (const [i, j] of squares) {
        const n = turn(g, i, j);
        const k = key(n);
        if (seen.has(k)) continue;
        seen.set(k, {from: key(g), move: [i, j]});
        if (seen.size > limit) throw new Error('the level is too large to solve in a test');
        next.push(n);
      }
    }
    frontier = next;
  }
  throw new Error('the level cannot be solved');
}
