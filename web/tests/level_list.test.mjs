// The level list on a phone's page: opened from the menu, scrolled by the mouse wheel (a desktop
// browser) and by a finger's drag, and closed by Escape back to the menu.
import assert from 'node:assert/strict';
import {after, before, describe, test} from 'node:test';

import {dump, freshGame, launch, tapElement, waitForFrames, waitForState} from './harness.mjs';

const rowAt = (page, n) => page.evaluate((p) => window.quorvel.element(p), `LevelList/Rows/Level${n}`);

describe('the level list', () => {
  let run;
  before(async () => {
    run = await launch();
  });
  after(async () => run && run.close());

  test('opens from the menu, scrolls by wheel and drag, and Escape closes it', async () => {
    const {context, page} = await freshGame(run);
    try {
      const cdp = await context.newCDPSession(page);
      await tapElement(page, 'Canvas/MenuButton');
      await waitForState(page, 'the menu open', (s) => s.menuOpen);
      await tapElement(page, 'Canvas/MenuPanel/LevelListButton');
      await waitForState(page, 'the level list open', (s) => s.levelListOpen);
      await waitForFrames(page, 2);
      const top = await rowAt(page, 10);

      await page.mouse.move(195, 500);
      await page.mouse.wheel(0, 300);  // towards the page's end: the rows go up
      await waitForFrames(page, 3);
      const wheeled = await rowAt(page, 10);
      assert.ok(wheeled.y < top.y - 50, `row 10 went up from ${top.y} to ${wheeled.y}`);

      // A finger dragged down by 300 points takes the list back to its top.
      const touch = (type, y) => cdp.send('Input.dispatchTouchEvent', {type, touchPoints: type === 'touchEnd' ? [] : [{x: 195, y, id: 3}]});
      await touch('touchStart', 300);
      for (let y = 320; y <= 700; y += 20) await touch('touchMove', y);
      await touch('touchEnd');
      await waitForFrames(page, 30);
      const dragged = await rowAt(page, 10);
      assert.ok(Math.abs(dragged.y - top.y) < 1, `row 10 back at ${top.y}, at ${dragged.y}`);
      assert.equal((await dump(page)).levelListOpen, true, 'a drag opens no level');

      await page.keyboard.press('Escape');
      const closed = await waitForState(page, 'the list closed', (s) => !s.levelListOpen);
      assert.equal(closed.menuOpen, true, 'back to the menu');
      assert.equal(closed.quit, false);
    } finally {
      await context.close();
    }
  });
});
