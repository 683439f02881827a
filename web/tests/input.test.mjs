// Input from the page as the game must see it: the first finger only, quick taps between two
// frames, a finger held across a hidden page let go, the keyboard's play, and Escape with the menu
// closed, which a tab cannot obey by closing.
import assert from 'node:assert/strict';
import {after, afterEach, before, beforeEach, describe, test} from 'node:test';

import {dump, freshGame, launch, setHidden, waitForFrames, waitForState} from './harness.mjs';

// Touch events as a phone sends them, finger by finger (CSS pixel points, each with an id).
async function touches(cdp, type, points) {
  await cdp.send('Input.dispatchTouchEvent', {
    type,
    touchPoints: points.map(({x, y, id}) => ({x, y, id, radiusX: 4, radiusY: 4, force: 1})),
  });
}

const squareMiddle = (page, i, j) => page.evaluate(([x, y]) => window.quorvel.world(x, y), [i + 0.5, j + 0.5]);

describe('input from the page', () => {
  // Each test on a phone of its own, the first level ready for taps.
  let run, context, page, cdp;
  before(async () => {
    run = await launch();
  });
  beforeEach(async () => {
    ({context, page} = await freshGame(run));
    cdp = await context.newCDPSession(page);
  });
  afterEach(async () => context && context.close());
  after(async () => run && run.close());

  test('the game follows the first finger: a second one down beside it turns nothing', async () => {
    const a = await squareMiddle(page, 0, 0);
    const b = await squareMiddle(page, 1, 1);
    // A finger held on a square keeps turning it whenever its dots come to rest.
    await touches(cdp, 'touchStart', [{...a, id: 1}]);
    const first = await waitForState(page, 'the first finger\'s turn', (s) => s.board.playerMovesNumber >= 1);
    await touches(cdp, 'touchStart', [{...a, id: 1}, {...b, id: 2}]);
    // Two more turns with both fingers down: the board came to rest under the second one too.
    const held = first.board.playerMovesNumber + 2;
    await waitForState(page, 'two more turns of the held first finger', (s) => s.board.playerMovesNumber >= held);
    await touches(cdp, 'touchEnd', []);
    const {board} = await waitForState(page, 'the dots at rest', (s) => s.board.playerCanMove);
    assert.deepEqual(board.movesList.filter(([i, j]) => i !== 0 || j !== 0), [], 'only square (0, 0) turned');
  });

  test('quick taps that all fall between two frames each count', async () => {
    const menu = await page.evaluate(() => window.quorvel.element('Canvas/MenuButton'));
    const opened = (await dump(page)).menuOpen;
    // Three taps on the Menu button within one task of the page, so surely before the next frame:
    // open, close, open (or the other way round).
    await page.evaluate(({x, y}) => {
      const canvas = document.getElementById('canvas');
      for (let k = 0; k < 3; ++k) {
        const touch = new Touch({identifier: 30 + k, target: canvas, clientX: x, clientY: y});
        canvas.dispatchEvent(new TouchEvent('touchstart', {touches: [touch], changedTouches: [touch], bubbles: true, cancelable: true}));
        canvas.dispatchEvent(new TouchEvent('touchend', {touches: [], changedTouches: [touch], bubbles: true, cancelable: true}));
      }
    }, menu);
    await waitForState(page, 'the menu turned over three times', (s) => s.menuOpen === !opened);
    assert.equal((await waitForFrames(page, 10)).menuOpen, !opened);
    await page.keyboard.press('Escape');
    await waitForState(page, 'the menu closed', (s) => !s.menuOpen);
  });

  test('a finger down when the page is hidden is let go, so the next touch is a new tap', async () => {
    // A finger on the Menu button, then the page hidden and shown again: its lift is never heard.
    const menu = await page.evaluate(() => window.quorvel.element('Canvas/MenuButton'));
    await touches(cdp, 'touchStart', [{...menu, id: 7}]);
    await waitForState(page, 'the menu open', (s) => s.menuOpen);
    await setHidden(page, true);
    await setHidden(page, false);
    await waitForFrames(page, 2);
    // A new touch on the button is a new press: it closes the menu. Were the first finger still
    // thought down, the game would see it held and do nothing.
    await touches(cdp, 'touchStart', [{...menu, id: 8}]);
    await waitForState(page, 'the menu closed by the new touch', (s) => !s.menuOpen);
    await touches(cdp, 'touchEnd', []);
  });

  test('the keyboard plays: the cursor, a turn under it, undo and the two redo keys', async () => {
    await page.keyboard.press('ArrowRight');
    const shown = await waitForState(page, 'the cursor shown', (s) => s.keyboardCursor !== null);
    assert.equal(shown.board.playerMovesNumber, 0, 'the press that shows the cursor only shows it');
    const square = shown.keyboardCursor;
    const at = async (what, test) => waitForState(page, what, (s) => s.board.playerCanMove && test(s));
    await page.keyboard.press('Space');
    await at('a turn under the cursor', (s) => s.board.movesList.length === 1);
    assert.deepEqual((await dump(page)).board.movesList, [square]);
    await page.keyboard.press('z');
    await at('the turn undone', (s) => s.board.movesList.length === 0 && s.board.redoList.length === 1);
    await page.keyboard.press('Shift+Z');
    await at('redone with Shift+Z', (s) => s.board.movesList.length === 1 && s.board.redoList.length === 0);
    await page.keyboard.press('Backspace');
    await at('undone with Backspace', (s) => s.board.movesList.length === 0);
    await page.keyboard.press('y');
    const state = await at('redone with Y', (s) => s.board.movesList.length === 1);
    assert.equal(state.board.playerMovesNumber, 1);
    await page.keyboard.press('m');
    await waitForState(page, 'the menu opened by M, over the cursor', (s) => s.menuOpen && s.keyboardCursor === null);
  });

  test('Escape with the menu closed leaves the game running: a tab is not the app\'s to close', async () => {
    await page.keyboard.press('Escape');
    const state = await waitForFrames(page, 10);  // frames go on
    assert.equal(state.quit, false);
    assert.equal(state.menuOpen, false);
  });
});
