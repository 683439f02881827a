// What the screen shows on a phone: the background easing to the skin's solved colour and back,
// the open menu covering the level's tutorial, level 5's circles around the Menu and Undo buttons
// in portrait, turned sideways and back, the end page's arrow leading back like its words, every
// control a finger's size on the phones upright and sideways, and a page over the menu keeping
// its taps from the menu beneath.
// Every wait is on the game's own state (its dump, and its clock for what takes time to show).
import assert from 'node:assert/strict';
import {readFileSync} from 'node:fs';
import {after, before, describe, test} from 'node:test';

import {dump, launch, solve, tapCell, tapElement, waitForState} from './harness.mjs';

const KEY = 'quorvel-progress';
// The build index of the last level, however many the game ships.
const LAST_LEVEL = JSON.parse(readFileSync(new URL('../../data/build_list.json', import.meta.url))).scenes.length - 1;

// A store holding these entries, in the native store's text format.
function storeText(entries) {
  const lines = Object.entries(entries).map(([key, value]) =>
    typeof value === 'number' ? `i ${key} ${value}` : `s ${key} ${value.replaceAll(' ', '%20')}`);
  return `quorvel-store 1\n${lines.join('\n')}\nend ${lines.length}\n`;
}

// Waits until `seconds` more of the game's clock have run.
async function waitForGameTime(page, seconds) {
  const start = (await dump(page)).time;
  return waitForState(page, `${seconds} s of the game's clock`, (s) => s.time >= start + seconds);
}

// A phone's page on the game, started from a store of `entries`, once its level (or page) is in
// and has settled.
async function openOn(run, entries, settle = (s) => s.board !== null) {
  const context = await run.phone();
  await context.addInitScript(([key, text]) => localStorage.setItem(key, text), [KEY, storeText(entries)]);
  const page = await context.newPage();
  await page.goto(run.site.url);
  await waitForState(page, 'the game started', (s) => s.level !== null && settle(s));
  await waitForGameTime(page, 1.5);  // the dots fly in, the tutorial fades in
  return page;
}

// Device pixels of the canvas in a rectangle of page points: {x, y, w, h} in device pixels, rgb.
function canvasRegion(page, {x, y, w, h}) {
  return page.evaluate(([x, y, w, h]) => {
    const canvas = document.getElementById('canvas');
    const k = canvas.width / canvas.getBoundingClientRect().width;
    const r = {x: Math.round(x * k), y: Math.round(y * k), w: Math.round(w * k), h: Math.round(h * k)};
    const data = canvas.getContext('2d').getImageData(r.x, r.y, r.w, r.h).data;
    const rgb = [];
    for (let i = 0; i < data.length; i += 4) rgb.push(data[i], data[i + 1], data[i + 2]);
    return {...r, k, rgb};
  }, [x, y, w, h]);
}

// Pixels that differ between two regions of one place, with their centroid in page points.
function difference(a, b) {
  let count = 0, sx = 0, sy = 0;
  for (let p = 0; p < a.w * a.h; ++p)
    if ([0, 1, 2].some((c) => a.rgb[3 * p + c] !== b.rgb[3 * p + c])) {
      ++count;
      sx += a.x + (p % a.w) + 0.5;
      sy += a.y + Math.floor(p / a.w) + 0.5;
    }
  return {count, x: count ? sx / count / a.k : NaN, y: count ? sy / count / a.k : NaN};
}

const element = (page, path) => page.evaluate((p) => window.quorvel.element(p), path);

describe('what the screen shows on a phone', () => {
  let run;
  before(async () => {
    run = await launch();
  });
  after(async () => run && run.close());

  test('the background eases to the skin\'s solved colour and back at the next level, in every skin', async () => {
    // [main background, solved flash] of each skin, as the palette gives them.
    const skins = {
      Light: [[247, 253, 244], [252, 255, 252]],
      Dark: [[39, 37, 36], [10, 10, 10]],
      'Solarized Light': [[253, 246, 227], [253, 250, 241]],
      'Solarized Dark': [[0, 43, 54], [0, 27, 34]],
      Google: [[39, 37, 36], [252, 255, 252]],  // a 14.65 s ease: seen on its way
    };
    const corner = {x: 1, y: 1, w: 1, h: 1};
    const near = (pixel, colour) => Math.hypot(...pixel.map((v, k) => v - colour[k]));
    for (const [skin, [main, flash]] of Object.entries(skins)) {
      const page = await openOn(run, {'Quorvel.Skin': skin});
      const before = (await canvasRegion(page, corner)).rgb.slice(0, 3);
      assert.ok(near(before, main) <= 1.5, `${skin}: ${before} before the solve, not ${main}`);
      for (const [i, j] of solve((await dump(page)).board)) {
        const moves = (await dump(page)).board.playerMovesNumber;
        await tapCell(page, i, j);
        await waitForState(page, `the turn of (${i}, ${j})`, (s) => s.board.playerMovesNumber === moves + 1);
        await waitForGameTime(page, 0.4);  // its dots come to rest
      }
      await waitForState(page, 'the level solved', (s) => s.puzzleSolved);
      await waitForGameTime(page, 2.5);
      const solved = (await canvasRegion(page, corner)).rgb.slice(0, 3);
      const level = (await dump(page)).level;
      await tapElement(page, 'Canvas/TapToContinue');
      await waitForState(page, 'the next level', (s) => s.level === level + 1 && s.board !== null && !s.puzzleSolved);
      await waitForGameTime(page, 2.5);
      const next = (await canvasRegion(page, corner)).rgb.slice(0, 3);
      if (skin === 'Google') {
        assert.ok(near(solved, main) >= 40 && near(solved, flash) < near(main, flash) - 40, `${skin}: ${solved} after the solve`);
        assert.ok(near(next, main) < near(solved, main) - 20, `${skin}: ${next} at the next level`);
      } else {
        assert.ok(near(solved, flash) <= 1.5, `${skin}: ${solved} after the solve, not ${flash}`);
        assert.ok(near(next, main) <= 1.5, `${skin}: ${next} at the next level, not ${main}`);
      }
      await page.context().close();
    }
  });

  describe('level 5 beside level 6, which has no tutorial', () => {
    let five, six;
    before(async () => {
      five = await openOn(run, {'Quorvel.LastPlayedPuzzle': 7, 'Quorvel.LastFinishedPuzzle': 7});
      six = await openOn(run, {'Quorvel.LastPlayedPuzzle': 8, 'Quorvel.LastFinishedPuzzle': 8});
    });
    after(async () => {
      for (const page of [five, six]) if (page) await page.context().close();
    });

    // Around each button only level 5's circle differs: its pixels' centre is the button's.
    async function assertCirclesOnButtons(where) {
      for (const button of ['Canvas/MenuButton', 'Canvas/UndoButton/UndoButtonText']) {
        const at = await element(five, button);
        assert.deepEqual(await element(six, button), at, 'both pages lay the screen out alike');
        // 150 reference pixels of the layout: 1080 x 1920 upright, 1920 x 1080 on its side.
        const {width, height} = five.viewportSize();
        const reach = 150 * (width > height ? Math.min(width / 1920, height / 1080) : Math.min(width / 1080, height / 1920));
        const box = {x: at.x - reach, y: at.y - reach, w: 2 * reach, h: 2 * reach};
        const ring = difference(await canvasRegion(five, box), await canvasRegion(six, box));
        assert.ok(ring.count > 0, `${where}: no circle around ${button}`);
        assert.ok(Math.abs(ring.x - at.x) <= 1.5 && Math.abs(ring.y - at.y) <= 1.5,
          `${where}: the circle around ${button} is centred at (${ring.x.toFixed(1)}, ${ring.y.toFixed(1)}), the button at (${at.x.toFixed(1)}, ${at.y.toFixed(1)})`);
      }
    }

    async function turnTo(width, height) {
      for (const page of [five, six]) {
        const before = await element(page, 'Canvas/MenuButton');
        await page.setViewportSize({width, height});
        const deadline = Date.now() + 5000;
        while (JSON.stringify(await element(page, 'Canvas/MenuButton')) === JSON.stringify(before)) {
          if (Date.now() > deadline) throw new Error(`the game never took the ${width} x ${height} screen`);
          await waitForGameTime(page, 0.05);
        }
        await waitForGameTime(page, 0.1);  // the new layout drawn
      }
    }

    test('the circles marking Menu and Undo stand on them, portrait, sideways and back', async () => {
      await assertCirclesOnButtons('390 x 844');
      await turnTo(844, 390);
      await assertCirclesOnButtons('844 x 390');
      await turnTo(390, 844);
      await assertCirclesOnButtons('390 x 844 again');
    });

    test('the open menu covers the tutorial: within the panel both levels look the same', async () => {
      for (const page of [five, six]) {
        await tapElement(page, 'Canvas/MenuButton');
        await waitForState(page, 'the menu open', (s) => s.menuOpen);
        await waitForGameTime(page, 0.1);
      }
      // The band of each tutorial text, across the panel between its outer buttons' middles.
      const left = (await element(five, 'Canvas/MenuPanel/LeaderboardLogButton')).x;
      const right = (await element(five, 'Canvas/MenuPanel/LeaderboardShareButton')).x;
      const width = right - left;
      for (const text of ['Level/Tutorial/Text 1', 'Level/Tutorial/Text 2']) {
        const at = await element(five, text);
        assert.ok(at, `level 5 has ${text}`);
        const band = {x: left - width / 4, y: at.y - 6, w: 1.5 * width, h: 12};
        const shown = difference(await canvasRegion(five, band), await canvasRegion(six, band));
        assert.equal(shown.count, 0, `${text} shows through the open panel`);
      }
    });
  });

  test('the end page\'s arrow leads back to the last level, as its words do', async () => {
    const settled = (s) => s.level === 2;
    const page = await openOn(run, {'Quorvel.LastPlayedPuzzle': 9999, 'Quorvel.LastFinishedPuzzle': LAST_LEVEL}, settled);
    const state = await dump(page);
    const arrow = await page.evaluate(() => {
      // The page's arrow glyph, wherever the page keeps it.
      for (const path of ['NoMoreLevels/BackButton/Arrow', 'NoMoreLevels/BackArrow']) {
        const at = window.quorvel.element(path);
        if (at) return at;
      }
      return null;
    });
    assert.ok(arrow, 'the end page shows its arrow');
    assert.equal(state.level, 2);
    await page.touchscreen.tap(arrow.x, arrow.y);
    await waitForState(page, 'the last level after a tap on the arrow', (s) => s.level === LAST_LEVEL && s.board !== null);
    await page.context().close();
  });

  // The controls of the play screen and the open menu, by path.
  const PLAY = ['Canvas/PreviousPuzzleButton', 'Canvas/NextPuzzleButton', 'Canvas/MenuButton', 'Canvas/HintControl',
    'Canvas/RedoButton', 'Canvas/UndoButton'];
  const MENU = ['Canvas/MenuPanel/LevelListButton', 'Canvas/MenuPanel/SettingsButton',
    'Canvas/MenuPanel/LeaderboardLogButton', 'Canvas/MenuPanel/LeaderboardShareButton',
    'Canvas/MenuPanel/ColorsStyleButton', 'Canvas/MenuPanel/ResetPuzzleButton', 'Canvas/MenuPanel/HintButton'];
  const box = (page, path) => page.evaluate((p) => window.quorvel.elementBox(p), path);
  const overlap = (a, b) => a.left < b.right - 0.5 && b.left < a.right - 0.5 && a.top < b.bottom - 0.5 && b.top < a.bottom - 0.5;

  // What is wrong with the controls shown: each at least 44 x 44 CSS pixels, on the page, clear
  // of the others.
  async function controlFaults(page, paths) {
    const {width, height} = page.viewportSize();
    const faults = [], shown = [];
    for (const path of paths) {
      const b = await box(page, path);
      if (!b) continue;
      const w = b.right - b.left, h = b.bottom - b.top;
      if (w < 43.5 || h < 43.5) faults.push(`${path} is ${w.toFixed(1)} x ${h.toFixed(1)}`);
      if (b.left < -0.5 || b.top < -0.5 || b.right > width + 0.5 || b.bottom > height + 0.5) faults.push(`${path} is cut`);
      for (const [other, o] of shown) if (overlap(b, o)) faults.push(`${path} overlaps ${other}`);
      shown.push([path, b]);
    }
    return faults;
  }

  for (const [width, height] of [[360, 640], [390, 844], [430, 932], [844, 390], [932, 430]]) {
    test(`every control is a finger's size at ${width} x ${height}`, async () => {
      const context = await run.phone({viewport: {width, height}});
      const page = await context.newPage();
      await page.goto(run.site.url);
      await waitForState(page, 'the game started', (s) => s.board !== null);
      await waitForGameTime(page, 1.5);
      assert.deepEqual(await controlFaults(page, PLAY), [], 'the play screen');
      assert.ok(await box(page, 'Canvas/MenuButton'), 'the menu button shows');
      await tapElement(page, 'Canvas/MenuButton');
      await waitForState(page, 'the menu open', (s) => s.menuOpen);
      assert.deepEqual(await controlFaults(page, MENU), [], 'the menu');
      await context.close();
    });
  }

  // On a 9:16 phone the Sound row lies over the menu's Levels button, as on the reference screen.
  test('a tap on the settings page never reaches the menu\'s Levels button beneath it', async () => {
    const context = await run.phone({viewport: {width: 360, height: 640}});
    const page = await context.newPage();
    await page.goto(run.site.url);
    await waitForState(page, 'the game started', (s) => s.board !== null);
    await waitForGameTime(page, 1.5);
    await tapElement(page, 'Canvas/MenuButton');
    await waitForState(page, 'the menu open', (s) => s.menuOpen);
    const levels = await box(page, 'Canvas/MenuPanel/LevelListButton');
    await tapElement(page, 'Canvas/MenuPanel/SettingsButton');
    await waitForGameTime(page, 0.3);
    const row = await box(page, 'Canvas/Settings/SoundRow');
    assert.ok(row, 'the settings page shows');
    assert.ok(overlap(row, levels), 'the Sound row lies over the Levels button');
    const sound = (s) => s.store['Quorvel.Settings.Sound'];
    const before = sound(await dump(page));
    await page.touchscreen.tap((Math.max(row.left, levels.left) + Math.min(row.right, levels.right)) / 2,
      (Math.max(row.top, levels.top) + Math.min(row.bottom, levels.bottom)) / 2);
    await waitForState(page, 'the Sound row changed', (s) => sound(s) !== before);
    await waitForGameTime(page, 0.3);
    assert.equal((await dump(page)).levelListOpen, false, 'the Levels button beneath did not answer');
    await context.close();
  });
});
