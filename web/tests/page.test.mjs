// The page as an app on a phone: it fills the screen in portrait and landscape and follows a turn
// of the phone, nothing scrolls, zooms, selects or pops up a menu, and a desktop's mouse plays too.
import assert from 'node:assert/strict';
import {cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {after, before, describe, test} from 'node:test';

import {startServer} from '../tools/serve.mjs';
import {SITE, launch, openGame, setHidden, tapCell, tapElement, waitForState} from './harness.mjs';

// The canvas's place on the page and its pixel size, and whether anything scrolls.
function measure(page) {
  return page.evaluate(() => {
    const canvas = document.getElementById('canvas');
    const box = canvas.getBoundingClientRect();
    const root = document.scrollingElement;
    return {
      box: [box.left, box.top, box.width, box.height],
      pixels: [canvas.width, canvas.height],
      viewport: [innerWidth, innerHeight],
      scrolls: root.scrollHeight > innerHeight || root.scrollWidth > innerWidth,
    };
  });
}

// The board lies on the screen as designed: upright below the moves text and above the menu
// button; on its side left of the column of texts and buttons.
async function assertBoardFits(page, width, height) {
  const {board} = await page.evaluate(() => window.quorvel.dump());
  const corners = await page.evaluate(([w, h]) => [window.quorvel.world(0, h - 1), window.quorvel.world(w - 1, 0)],
                                      [board.Width, board.Height]);
  const moves = await page.evaluate(() => window.quorvel.elementBox('Canvas/CurrentMovesText'));
  const menu = await page.evaluate(() => window.quorvel.elementBox('Canvas/MenuButton'));
  const [topLeft, bottomRight] = corners;
  assert.ok(topLeft.x > 0 && bottomRight.x < width, `the board is within the width: ${JSON.stringify(corners)}`);
  if (width > height) {
    assert.ok(bottomRight.x < Math.min(moves.left, menu.left),
              `the board is left of the moves text (${moves.left}) and the menu (${menu.left}): ${JSON.stringify(corners)}`);
  } else {
    assert.ok(topLeft.y > moves.bottom && bottomRight.y < menu.top,
              `the board is between the moves text (${moves.bottom}) and the menu (${menu.top}): ${JSON.stringify(corners)}`);
  }
  assert.ok(topLeft.y > 0 && bottomRight.y < height);
}

describe('the page on a phone', () => {
  let run;
  before(async () => {
    run = await launch();
  });
  after(async () => run && run.close());

  for (const [name, width, height] of [['portrait', 390, 844], ['landscape', 844, 390]]) {
    test(`fills the screen in ${name}, one canvas pixel per device pixel, with nothing to scroll`, async () => {
      const context = await run.phone({viewport: {width, height}});
      const page = await context.newPage();
      await openGame(page, run.site.url);
      const m = await measure(page);
      assert.deepEqual(m.box, [0, 0, width, height]);
      assert.deepEqual(m.pixels, [width * 3, height * 3]);
      assert.equal(m.scrolls, false);
      await assertBoardFits(page, width, height);
      await context.close();
    });
  }

  test('follows a turn of the phone: the canvas takes the new shape and the game goes on', async () => {
    const context = await run.phone();
    const page = await context.newPage();
    await openGame(page, run.site.url);
    await page.setViewportSize({width: 844, height: 390});
    await page.waitForFunction(() => document.getElementById('canvas').width === 844 * 3);
    assert.deepEqual((await measure(page)).pixels, [844 * 3, 390 * 3]);
    await tapCell(page, 0, 0);
    await waitForState(page, 'a move after turning', (s) => s.board.playerMovesNumber === 1);
    await context.close();
  });

  test('keeps the browser\'s gestures off the game: no zoom, selection or long-press menu', async () => {
    const context = await run.phone();
    const page = await context.newPage();
    await openGame(page, run.site.url);
    const guards = await page.evaluate(() => {
      const canvas = document.getElementById('canvas');
      const style = getComputedStyle(canvas);
      const body = getComputedStyle(document.body);
      const prevented = (type) => !canvas.dispatchEvent(new Event(type, {bubbles: true, cancelable: true}));
      return {
        viewport: document.querySelector('meta[name=viewport]').content,
        touchAction: style.touchAction,
        userSelect: body.userSelect || body.webkitUserSelect,
        contextmenu: prevented('contextmenu'),
        dblclick: prevented('dblclick'),
      };
    });
    assert.equal(guards.touchAction, 'none');
    assert.equal(guards.userSelect, 'none');
    assert.match(guards.viewport, /user-scalable=no/);
    assert.equal(guards.contextmenu, true);
    assert.equal(guards.dblclick, true);
    // Two quick taps where there is no square: still no zoom.
    await page.touchscreen.tap(20, 420);
    await page.touchscreen.tap(20, 420);
    assert.equal(await page.evaluate(() => visualViewport.scale), 1);
    await context.close();
  });

  for (const file of ['quorvel.js', 'quorvel.wasm', 'quorvel.data']) {
    test(`says so and offers to try again when ${file} does not arrive`, async () => {
      const context = await run.phone();
      const page = await context.newPage();
      await page.route(`**/${file}`, (route) => route.abort());
      await page.goto(run.site.url);
      await page.waitForFunction(() => !document.getElementById('message').hidden);
      assert.match(await page.textContent('#message-text'), /could not load/);
      await page.unroute(`**/${file}`);
      await page.click('#message-retry');
      await waitForState(page, 'the game after trying again', (s) => s.level === 3);
      await context.close();
    });
  }

  test('says the game stopped, and offers to start it again, when its code fails in play', async () => {
    const context = await run.phone();
    const page = await context.newPage();
    await openGame(page, run.site.url);
    const square = await page.evaluate(() => window.quorvel.world(0.5, 0.5));
    // The next frame drawn fails inside the game's code, as a fault in it would.
    await page.evaluate(() => {
      CanvasRenderingContext2D.prototype.fillRect = () => { throw new Error('drawing failed'); };
    });
    await page.touchscreen.tap(square.x, square.y);
    await page.waitForFunction(() => !document.getElementById('message').hidden);
    const text = await page.textContent('#message-text');
    assert.match(text, /stopped unexpectedly/);
    assert.match(text, /drawing failed/);
    assert.equal(await page.evaluate(() => window.quorvel.ready), false);
    await page.click('#message-retry');
    await waitForState(page, 'the game after starting again', (s) => s.level === 3);
    await context.close();
  });

  test('shows the message of a content file that is refused instead of a blank screen', async () => {
    // The packaged build list, spoilt in place: its one key misspelt.
    const site = mkdtempSync(join(tmpdir(), 'quorvel-site-'));
    try {
      cpSync(SITE, site, {recursive: true});
      const data = readFileSync(join(site, 'quorvel.data'));
      const at = data.indexOf('"scenes"');
      assert.ok(at >= 0, 'the build list is packaged');
      data.write('"scenez"', at);
      writeFileSync(join(site, 'quorvel.data'), data);
      const server = await startServer({root: site});
      const context = await run.phone();
      const page = await context.newPage();
      await page.goto(server.url);
      await page.waitForFunction(() => !document.getElementById('message').hidden);
      const text = await page.textContent('#message-text');
      assert.match(text, /cannot start/);
      assert.match(text, /build_list\.json/);
      await context.close();
      await server.close();
    } finally {
      rmSync(site, {recursive: true, force: true});
    }
  });

  test('draws every text as the game writes it, after texts of any alphabet', async () => {
    const context = await run.phone();
    await context.addInitScript(() => {
      window.drawnTexts = new Set();
      const fillText = CanvasRenderingContext2D.prototype.fillText;
      CanvasRenderingContext2D.prototype.fillText = function (text, ...rest) {
        window.drawnTexts.add(text);
        return fillText.call(this, text, ...rest);
      };
    });
    const page = await context.newPage();
    // The first level's tutorial draws a ring as a text, "\u25ef", three bytes of UTF-8; the
    // leaderboard's texts come after it.
    await openGame(page, run.site.url);
    await tapElement(page, 'Canvas/MenuButton');
    await waitForState(page, 'the menu', (s) => s.menuOpen);
    await tapElement(page, 'Canvas/MenuPanel/LeaderboardLogButton');
    await waitForState(page, 'signed in', (s) => s.services.signedIn);
    await tapElement(page, 'Canvas/MenuPanel/LeaderboardShareButton');
    await waitForState(page, 'the leaderboard', (s) => s.services.leaderboardShown !== null);
    const expected = ['\u25ef', 'Leaderboard', 'Tap to close', 'Menu', 'Moves: 0'];
    // The leaderboard's texts are drawn in a frame after it opens.
    await page.waitForFunction((texts) => texts.every((t) => window.drawnTexts.has(t)), expected).catch(() => {});
    const drawn = await page.evaluate(() => [...window.drawnTexts]);
    for (const text of expected) assert.ok(drawn.includes(text), `"${text}" drawn, among ${JSON.stringify(drawn)}`);
    await context.close();
  });

  test('keeps the screen from dimming while the game shows, and asks again when it comes back', async () => {
    const context = await run.phone();
    // The browser's screen lock, watched: each request and its lock.
    await context.addInitScript(() => {
      window.screenLocks = [];
      const request = (type) => {
        const lock = new EventTarget();
        lock.type = type;
        lock.release = () => {
          lock.dispatchEvent(new Event('release'));
          return Promise.resolve();
        };
        window.screenLocks.push(lock);
        return Promise.resolve(lock);
      };
      Object.defineProperty(navigator, 'wakeLock', {value: {request}, configurable: true});
    });
    const page = await context.newPage();
    await openGame(page, run.site.url);
    assert.deepEqual(await page.evaluate(() => window.screenLocks.map((l) => l.type)), ['screen']);
    // Hidden, the browser lets the lock go; shown again, the game takes a new one.
    await page.evaluate(() => window.screenLocks[0].release());
    await setHidden(page, true);
    await setHidden(page, false);
    await page.waitForFunction(() => window.screenLocks.length === 2);
    await context.close();
  });

  test('a desktop browser plays with the mouse', async () => {
    const context = await run.browser.newContext({viewport: {width: 1280, height: 800}});
    const page = await context.newPage();
    await openGame(page, run.site.url);
    const at = await page.evaluate(() => window.quorvel.world(0.5, 0.5));
    await page.mouse.click(at.x, at.y);
    const state = await waitForState(page, 'a move by mouse', (s) => s.board.playerMovesNumber === 1);
    assert.deepEqual(state.board.movesList, [[0, 0]]);
    await context.close();
  });
});
