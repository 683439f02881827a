// Input from the page as the game must see it: the first finger only, quick taps between two
// frames, a finger held across a hidden page let go, and Escape with the menu closed, which a
// tab cannot obey by closing.
import assert from 'node:assert/strict';
import {after, before, describe, test} from 'node:test';

import {dump, launch, openGame, setHidden, waitForState} from './harness.mjs';

// Touch events as a phone sends them, finger by finger (CSS pixel points, each with an id).
async function touches(cdp, type, points) {
  await cdp.send('Input.dispatchTouchEvent', {
    type,
    touchPoints: points.map(({x, y, id}) => ({x, y, id, radiusX: 4, radiusY: 4, force: 1})),
  });
}

const squareMiddle = (page, i, j) => page.evaluate(([x, y]) => window.quorvel.world(x, y), [i + 0.5, j + 0.5]);

describe('input from the page', () => {
  let run, context, page, cdp;
  before(async () => {
    run = await launch();
    context = await run.phone();
    page = await context.newPage();
    cdp = await context.newCDPSession(page);
  });
  after(async () => run && run.close());

  test('the game follows the first finger: a second one down beside it turns nothing', async () => {
    await openGame(page, run.site.url);
    const a = await squareMiddle(page, 0, 0);
    const b = await squareMiddle(page, 1, 1);
    // A finger held on a square keeps turning it whenever its dots come to rest.
    await touches(cdp, 'touchStart', [{...a, id: 1}]);
    await waitForState(page, 'the first finger\'s turn', (s) => s.board.playerMovesNumber >= 1);
    await touches(cdp, 'touchStart', [{...a, id: 1}, {...b, id: 2}]);
    await page.waitForTimeout(800);
    await touches(cdp, 'touchEnd', []);
    await page.waitForTimeout(400);
    const {board} = await dump(page);
    assert.ok(board.movesList.length >= 2, 'the held first finger went on turning its square');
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
    await page.waitForTimeout(200);
    assert.equal((await dump(page)).menuOpen, !opened);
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
    await page.waitForTimeout(200);
    // A new touch on the button is a new press: it closes the menu. Were the first finger still
    // thought down, the game would see it held and do nothing.
    await touches(cdp, 'touchStart', [{...menu, id: 8}]);
    await waitForState(page, 'the menu closed by the new touch', (s) => !s.menuOpen);
    await touches(cdp, 'touchEnd', []);
  });

  test('Escape with the menu closed leaves the game running: a tab is not the app\'s to close', async () => {
    const frames = (await dump(page)).frames;
    await page.keyboard.press('Escape');
    await page.waitForTimeout(300);
    const state = await dump(page);
    assert.equal(state.quit, false);
    assert.ok(state.frames > frames + 5, 'frames go on');
    assert.equal(state.menuOpen, false);
  });
});
