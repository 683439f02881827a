// The hint in the browser: searched in the solver worker, so the page's frames never wait for it
// and the ring comes within a tenth of a second of H on the game's clock, on the largest level; the
// worker is fetched only after the first frame; and a worker that cannot load leaves the game
// playing, its hint saying none was found.
import assert from 'node:assert/strict';
import {after, before, describe, test} from 'node:test';

import {dump, launch, listen, turn, waitForLevel, waitForState} from './harness.mjs';

const KEY = 'quorvel-progress';
const LARGEST_LEVEL = 42;  // build index of the 40th level, the largest board
const storeText = (level) => `quorvel-store 1\ni Quorvel.LastPlayedPuzzle ${level}\nend 1\n`;
const SOLVER_FILES = /\/quorvel-solver\.(js|wasm)$/;

// Before the page's own script: the work of every animation frame's callbacks, and the game's
// clock when the H key goes down and when the ring first shows after it.
function watchFrames() {
  window.hintWatch = {frameMs: [], keyTime: null, shownTime: null};
  const watch = window.hintWatch;
  const original = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (callback) => original((at) => {
    const start = performance.now();
    callback(at);
    if (watch.keyTime === null || watch.shownTime !== null) return;
    watch.frameMs.push(performance.now() - start);
    const state = window.quorvel.dump();
    if (state && state.hint) watch.shownTime = state.time;
  });
  // When the page starts its solver worker, from the start of the navigation.
  const PageWorker = window.Worker;
  window.Worker = function (url, options) {
    watch.workerAtMs = watch.workerAtMs ?? performance.now();
    return new PageWorker(url, options);
  };
  window.addEventListener('keydown', (event) => {
    if (event.key === 'h' && window.quorvel.ready) watch.keyTime = window.quorvel.dump().time;
  }, {capture: true});
}

async function openLevel(run, level, {route, slowCpu} = {}) {
  const context = await run.phone();
  await context.addInitScript(([key, text]) => localStorage.setItem(key, text), [KEY, storeText(level)]);
  await context.addInitScript(watchFrames);
  if (route) await context.route(SOLVER_FILES, route);
  const page = await context.newPage();
  if (slowCpu) await (await context.newCDPSession(page)).send('Emulation.setCPUThrottlingRate', {rate: 4});
  const lines = listen(page);
  // What the page and its workers fetched (the service worker's own fetches are not the page's).
  const fetched = [];
  page.on('requestfinished', (request) => fetched.push(request.url()));
  await page.goto(run.site.url);
  await waitForState(page, 'the level at rest', (s) => s.level === level && s.board && s.board.playerCanMove);
  return {context, page, lines, fetched};
}

async function waitForSolver(fetched) {
  for (let tries = 0; tries < 300 && !fetched.some((url) => /quorvel-solver\.wasm$/.test(url)); ++tries)
    await new Promise((done) => setTimeout(done, 50));
}

// A square of `board` other than `hinted` that turns: all four of its dots there.
function otherSquare(board, [hi, hj]) {
  const dot = (i, j) => board.moving[i][j] !== null;
  for (let i = 0; i + 1 < board.Width; ++i)
    for (let j = 0; j + 1 < board.Height; ++j)
      if ((i !== hi || j !== hj) && dot(i, j) && dot(i + 1, j) && dot(i, j + 1) && dot(i + 1, j + 1)) return [i, j];
  throw new Error('no other square turns');
}

async function askHint(page) {
  await page.keyboard.press('h');
  await waitForState(page, 'the hint', (s) => s.hint !== null || s.texts.HintText.text === 'No hint found', 30000);
  await page.waitForFunction(() => window.hintWatch.shownTime !== null || window.quorvel.dump().hint === null);
  return page.evaluate(() => window.hintWatch);
}

describe('the hint in the browser', () => {
  let run;
  before(async () => {
    run = await launch();
  });
  after(async () => run && run.close());

  // Two hints on the largest level, the solver worker in as it is once the page has been idle a
  // moment after its first frame: the first search makes the board's tables, the second has them.
  // Answers what was watched of each.
  async function twoHintsOnTheLargest(options) {
    const {context, page, lines, fetched} = await openLevel(run, LARGEST_LEVEL, options);
    await waitForSolver(fetched);
    await page.waitForTimeout(200);
    const watched = [];
    for (let k = 0; k < 2; ++k) {
      watched.push(await askHint(page));
      const {hint, texts, board} = await dump(page);
      assert.ok(hint, `a hint: ${texts.HintText.text}`);
      // Another square turned: the way is dropped, and the next hint is a new search.
      await turn(page, ...otherSquare(board, hint.square));
      await page.evaluate(() => { Object.assign(window.hintWatch, {frameMs: [], keyTime: null, shownTime: null}); });
    }
    assert.deepEqual(lines.filter((l) => l.startsWith('pageerror')), []);
    await context.close();
    return watched;
  }

  test('no frame waits for the search on the largest level', async () => {
    for (const {frameMs} of await twoHintsOnTheLargest()) {
      assert.ok(frameMs.length > 0);
      const longest = Math.max(...frameMs);
      assert.ok(longest <= 20, `a frame took ${longest.toFixed(1)} ms of the page's time while the hint was searched`);
    }
  });

  // On a phone's slow CPU (Chromium's 4x slowdown): from the start the hint is the way the level
  // file knows, and a square off it is a search of a few frames in the worker, so the ring comes
  // well within the aim; counted on the game's clock, which the machine's load does not stretch.
  test('the ring comes within 100 ms of H on the game\'s clock on the largest level', async () => {
    for (const {keyTime, shownTime} of await twoHintsOnTheLargest({slowCpu: true})) {
      const took = shownTime - keyTime;
      assert.ok(took <= 0.1, `the ring came ${(took * 1000).toFixed(0)} ms after H on the game's clock`);
    }
  });

  test('the solver is fetched after the first frame, and a hint asked at once still comes', async () => {
    const context = await run.phone();
    await context.addInitScript(watchFrames);
    const page = await context.newPage();
    await page.goto(run.site.url);
    await waitForLevel(page);
    await page.keyboard.press('h');
    const state = await waitForState(page, 'the hint', (s) => s.hint !== null, 30000);
    assert.ok(state.hint.movesLeft > 0);
    const {workerAtMs, firstFrameAtMs} = await page.evaluate(() => ({
      workerAtMs: window.hintWatch.workerAtMs,
      firstFrameAtMs: window.quorvel.pageStartMs + window.quorvel.firstFrameMs,
    }));
    assert.ok(workerAtMs > firstFrameAtMs, `the solver worker started at ${workerAtMs} ms, the first frame at ${firstFrameAtMs} ms`);
    await context.close();
  });

  test('a solver that cannot load says no hint was found, and the game plays on', async () => {
    const {context, page, lines} = await openLevel(run, LARGEST_LEVEL, {route: (route) => route.fulfill({status: 404})});
    // From the start the level file's own way is the hint, with no search; off it, only the
    // worker can answer.
    await askHint(page);
    const {hint, board} = await dump(page);
    assert.ok(hint, "the level's own way is hinted without the worker");
    await turn(page, ...otherSquare(board, hint.square));
    await page.keyboard.press('h');
    await waitForState(page, 'the hint refused', (s) => s.texts.HintText.text === 'No hint found', 30000);
    const refused = (await dump(page)).board;
    await turn(page, ...otherSquare(refused, [-1, -1]));
    assert.equal((await dump(page)).board.playerMovesNumber, refused.playerMovesNumber + 1);
    assert.deepEqual(lines.filter((l) => l.startsWith('pageerror')), []);
    await context.close();
  });
});
