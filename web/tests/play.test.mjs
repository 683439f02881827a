// The game on a phone: the first level drawn, taps turning squares, a level solved by taps with
// its solved screen, the menu and the Escape key, and progress kept across a reload and a closed tab.
import assert from 'node:assert/strict';
import {after, afterEach, before, beforeEach, describe, test} from 'node:test';

import {dump, freshGame, launch, listen, solve, tapCell, tapElement, turn, waitForLevel, waitForState} from './harness.mjs';

// The Light skin's dot colours, as the game's palette gives them.
const LIGHT = {
  Red: [255, 121, 107], Blue: [132, 217, 242], Yellow: [255, 234, 154],
  Green: [167, 248, 169], Pink: [236, 169, 218], Purple: [139, 159, 255],
};

// The name of the palette colour (or 'background') nearest to a pixel: dots fade, so their pixels
// are their colour over the background in some measure.
function nearest(pixel, background) {
  const named = {...LIGHT, background};
  const distance = (c) => c.reduce((sum, v, k) => sum + (v - pixel[k]) ** 2, 0);
  return Object.keys(named).reduce((best, name) => (distance(named[name]) < distance(named[best]) ? name : best));
}

// The canvas pixel at a page point (CSS pixels).
function pixelAt(page, at) {
  return page.evaluate(({x, y}) => {
    const canvas = document.getElementById('canvas');
    const k = canvas.width / canvas.getBoundingClientRect().width;
    return Array.from(canvas.getContext('2d').getImageData(Math.round(x * k), Math.round(y * k), 1, 1).data.slice(0, 3));
  }, at);
}

// Solves the level on screen by taps and waits for its solved screen; returns the moves made.
async function solveByTaps(page) {
  const moves = solve((await dump(page)).board);
  assert.ok(moves.length > 0, 'the level starts scrambled');
  for (const [i, j] of moves) await turn(page, i, j);
  await waitForState(page, 'the solved screen', (s) => s.puzzleSolved && s.texts.TapToContinue.alpha > 0.9);
  return moves;
}

describe('playing on a phone', () => {
  // Each test plays on a phone of its own, from a fresh start on the first level.
  let run, context, page, lines, state;
  before(async () => {
    run = await launch();
  });
  beforeEach(async () => {
    ({context, page, lines, state} = await freshGame(run));
  });
  afterEach(async () => context && context.close());
  after(async () => run && run.close());

  test('the page loads and draws the first level at the phone\'s pixel density', async () => {
    assert.equal(state.level, 3);
    assert.equal(state.puzzleSolved, false);
    assert.equal(state.texts.PuzzleTitle.text, '#1');
    const canvas = await page.evaluate(() => {
      const c = document.getElementById('canvas');
      return {width: c.width, height: c.height};
    });
    assert.deepEqual(canvas, {width: 390 * 3, height: 844 * 3});
    // Every cell is drawn where the board has it, in the colours of its dots; a hole shows the
    // background. The dots fade in after they land: the picture is read until they show.
    const {board} = await dump(page);
    const background = await pixelAt(page, {x: 2, y: 2});
    const wrongCells = async () => {
      const wrong = [];
      for (let j = 0; j < board.Height; ++j)
        for (let i = 0; i < board.Width; ++i) {
          const row = board.Height - 1 - j;
          const colours = [board.square[row][i], board.moving[row][i]].filter((c) => c !== null);
          const centre = await page.evaluate(([x, y]) => window.quorvel.world(x, y), [i, j]);
          const shown = nearest(await pixelAt(page, centre), background);
          if (colours.length === 0 ? shown !== 'background' : !colours.includes(shown))
            wrong.push(`cell (${i}, ${j}) shows ${shown}, not ${colours.length ? colours : 'the background'}`);
        }
      return wrong;
    };
    let wrong = await wrongCells();
    for (const deadline = Date.now() + 10000; wrong.length && Date.now() < deadline; wrong = await wrongCells())
      await page.waitForTimeout(100);
    assert.deepEqual(wrong, []);
    assert.deepEqual(lines.filter((l) => l.startsWith('pageerror')), []);
  });

  test('a tap turns the square under it a quarter turn clockwise', async () => {
    const before = (await dump(page)).board;
    await turn(page, 0, 0);
    const after = await dump(page);
    const top = before.Height - 1;  // rows are listed from the top
    assert.equal(after.board.playerMovesNumber, 1);
    assert.deepEqual(after.board.movesList, [[0, 0]]);
    assert.equal(after.texts.CurrentMovesText.text, 'Moves: 1');
    // The lower-left dot went up to the upper-left cell, the lower-right one to the lower-left.
    assert.equal(after.board.moving[top - 1][0], before.moving[top][0]);
    assert.equal(after.board.moving[top][0], before.moving[top][1]);
  });

  test('a level is solved by taps and its solved screen shows, then a tap leads on', async () => {
    const moves = await solveByTaps(page);
    const solved = await dump(page);
    assert.equal(solved.store['Quorvel.BestScore.Puzzle#3'], moves.length);
    assert.equal(solved.store['Quorvel.LastFinishedPuzzle'], 3);
    await page.touchscreen.tap(195, 422);
    await waitForState(page, 'the next page', (s) => s.level !== null && s.level !== 3);
  });

  test('a reload keeps the progress and the best', async () => {
    await solveByTaps(page);
    const before = await dump(page);
    const best = before.store['Quorvel.BestScore.Puzzle#3'];
    await page.reload();
    let state = await waitForLevel(page);
    assert.deepEqual(state.store, before.store);
    assert.equal(state.level, before.store['Quorvel.LastPlayedPuzzle']);
    if (state.level !== 3) {  // the next level: back to the solved one
      await tapElement(page, 'Canvas/PreviousPuzzleButton');
      state = await waitForState(page, 'the first level again', (s) => s.level === 3 && s.board !== null);
    }
    assert.equal(state.texts.BestScoreText.text, `Best: ${best}   Par: ${state.par}`);
  });

  test('what is stored survives a closed tab, written as it happened', async () => {
    await solveByTaps(page);
    const stored = await dump(page);
    await page.close();
    page = await context.newPage();
    lines = listen(page);
    await page.goto(run.site.url);
    const state = await waitForState(page, 'the game in a new tab', (s) => s.level !== null);
    assert.deepEqual(state.store, stored.store);
  });

  test('the menu opens with a tap and closes with Escape', async () => {
    await tapElement(page, 'Canvas/MenuButton');
    await waitForState(page, 'the menu open', (s) => s.menuOpen);
    await page.keyboard.press('Escape');
    const state = await waitForState(page, 'the menu closed', (s) => !s.menuOpen);
    assert.equal(state.quit, false, 'the page goes on');
  });
});
