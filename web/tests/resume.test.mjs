// A level left mid-play on a phone comes back as it was: a reload or a closed tab brings back its
// board, its moves, what can be undone and redone, and the moves count.
import assert from 'node:assert/strict';
import {after, afterEach, before, beforeEach, describe, test} from 'node:test';

import {dump, freshGame, launch, turn, waitForLevel, waitForState} from './harness.mjs';

// What must come back: the board and its history, not the frame's motion.
const kept = (board) => ({
  moving: board.moving, movesList: board.movesList, redoList: board.redoList, moves: board.playerMovesNumber,
});

async function undo(page) {
  const before = (await dump(page)).board.playerMovesNumber;
  await page.keyboard.press('z');
  await waitForState(page, 'the undo', (s) => s.board.playerMovesNumber === before - 1 && s.board.playerCanMove);
}

describe('a level resumed', () => {
  let run, context, page;
  before(async () => {
    run = await launch();
  });
  beforeEach(async () => {
    ({context, page} = await freshGame(run));
  });
  afterEach(async () => context && context.close());
  after(async () => run && run.close());

  // Two turns of different squares, and one of them undone, so that the redo list is kept too.
  async function play() {
    await turn(page, 0, 0);
    await turn(page, 1, 0);
    await turn(page, 0, 0);
    await undo(page);
    const state = await dump(page);
    assert.equal(state.puzzleSolved, false);
    return state;
  }

  test('a reload mid-level keeps the board and the moves', async () => {
    const before = await play();
    await page.reload();
    const after = await waitForLevel(page);
    assert.equal(after.level, before.level);
    assert.deepEqual(kept(after.board), kept(before.board));
    assert.equal(after.texts.CurrentMovesText.text, `Moves: ${before.board.playerMovesNumber}`);
    assert.deepEqual(after.log, []);
  });

  test('a tab closed mid-level comes back on the same board in a new one', async () => {
    const before = await play();
    await page.close();
    const again = await context.newPage();
    await again.goto(run.site.url);
    const after = await waitForLevel(again);
    assert.deepEqual(kept(after.board), kept(before.board));
  });
});
