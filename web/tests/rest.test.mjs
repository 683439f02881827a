// A game at rest leaves the phone alone: once nothing on screen changes, the page asks for no
// animation frames, yet the game's clock keeps time; a tap brings the display's rate back within
// the very event, so the turn it starts animates from its first frame.
import assert from 'node:assert/strict';
import {after, afterEach, before, describe, test} from 'node:test';

import {dump, freshGame, launch, tapCell, waitForState} from './harness.mjs';

// Counts the page's animation frame requests, and notes whether one was made while a touch was
// being delivered, from its pointer event (the browser's first) to the end of its touch event
// (the one the game reads): the first listener on the window's capture path marks the touch, the
// last one on its bubble path closes it.
function countFrames() {
  window.frameLog = {requests: 0, duringTouch: false, touches: 0};
  const request = window.requestAnimationFrame.bind(window);
  let touching = false;
  window.requestAnimationFrame = (callback) => {
    ++window.frameLog.requests;
    if (touching) window.frameLog.duringTouch = true;
    return request(callback);
  };
  window.addEventListener('pointerdown', () => { touching = true; }, true);
  window.addEventListener('touchstart', () => {
    touching = false;
    ++window.frameLog.touches;
  }, false);
}

const frameLog = (page) => page.evaluate(() => ({...window.frameLog}));

// Waits until the level's opening has played out: half a second without a frame asked for.
async function waitForRest(page, timeout = 10000) {
  const deadline = Date.now() + timeout;
  for (let last = (await frameLog(page)).requests; ;) {
    await page.waitForTimeout(500);
    const now = (await frameLog(page)).requests;
    if (now === last) return;
    if (Date.now() > deadline) throw new Error(`still ${now - last} frames in half a second after ${timeout} ms`);
    last = now;
  }
}

describe('a game at rest', () => {
  let run, context, page;
  before(async () => {
    run = await launch();
  });
  afterEach(async () => context && context.close());
  after(async () => run && run.close());

  test('asks for no frames while nothing changes, keeps its clock, and wakes on a tap', async () => {
    ({context, page} = await freshGame(run, {}));
    await page.addInitScript(countFrames);
    await page.reload();
    await waitForState(page, 'a level on screen', (s) => s.board !== null && s.level >= 3 && s.board.playerCanMove);
    await waitForRest(page);

    const start = {log: await frameLog(page), time: (await dump(page)).time};
    await page.waitForTimeout(1000);
    const end = {log: await frameLog(page), time: (await dump(page)).time};
    assert.ok(end.log.requests - start.log.requests <= 2,
              `${end.log.requests - start.log.requests} animation frames asked for in a second at rest`);
    const elapsed = end.time - start.time;
    assert.ok(elapsed > 0.6 && elapsed < 1.6, `the game's clock went on ${elapsed} s in a second at rest`);

    const moves = (await dump(page)).board.playerMovesNumber;
    await tapCell(page, 0, 0);
    const woken = await frameLog(page);
    assert.equal(woken.touches, 1);
    assert.ok(woken.duringTouch, 'the tap asked for the next animation frame at once');
    await waitForState(page, 'the turn', (s) => s.board.playerMovesNumber === moves + 1 && s.board.playerCanMove);
    const turned = await frameLog(page);
    assert.ok(turned.requests - woken.requests >= 10, `the turn ran ${turned.requests - woken.requests} frames`);
  });
});
