// Texts that must stay on one line do, on every phone size: the best and the par beside the moves
// ("Best: 123   Par: 14" on level 32) are drawn in one line, in a smaller font if they must, not
// wrapped onto a second line out of line with "Moves:".
import assert from 'node:assert/strict';
import {after, before, describe, test} from 'node:test';

import {launch, waitForLevel} from './harness.mjs';

const KEY = 'quorvel-progress';
const STORE = 'quorvel-store 1\ni Quorvel.LastPlayedPuzzle 34\ni Quorvel.LastFinishedPuzzle 34\n' +
              'i Quorvel.BestScore.Puzzle#34 123\nend 3\n';
const SIZES = [[360, 640], [390, 844], [430, 932], [844, 390], [932, 430], [1024, 768], [1280, 800]];

// The rows (device pixels) holding ink unlike the background in a box of page points around a centre.
function inkRows(page, centre, halfWidth, halfHeight) {
  return page.evaluate(([x, y, hw, hh]) => {
    const canvas = document.getElementById('canvas');
    const k = canvas.width / canvas.getBoundingClientRect().width;
    const box = {x: Math.round((x - hw) * k), y: Math.round((y - hh) * k), w: Math.round(2 * hw * k), h: Math.round(2 * hh * k)};
    const data = canvas.getContext('2d').getImageData(box.x, box.y, box.w, box.h).data;
    const far = (i) => Math.abs(data[i] - data[0]) + Math.abs(data[i + 1] - data[1]) + Math.abs(data[i + 2] - data[2]) > 60;
    let first = -1, last = -1;
    for (let row = 0; row < box.h; ++row)
      for (let col = 0; col < box.w; ++col)
        if (far(4 * (row * box.w + col))) {
          if (first < 0) first = row;
          last = row;
          break;
        }
    return first < 0 ? 0 : last - first + 1;
  }, [centre.x, centre.y, halfWidth, halfHeight]);
}

describe('texts on one line', () => {
  let run;
  before(async () => {
    run = await launch();
  });
  after(async () => run && run.close());

  test('the best and the par stay on the moves\' line at every size', async () => {
    for (const [width, height] of SIZES) {
      const context = await run.phone({viewport: {width, height}});
      await context.addInitScript(([key, text]) => localStorage.setItem(key, text), [KEY, STORE]);
      const page = await context.newPage();
      await page.goto(run.site.url);
      await waitForLevel(page);
      await page.waitForTimeout(300);  // the texts' fade in
      const at = (path) => page.evaluate((p) => window.quorvel.element(p), path);
      const moves = await at('Canvas/CurrentMovesText'), best = await at('Canvas/BestScoreText');
      // The two elements' centres are 420 reference pixels apart: the scale of this screen.
      const unit = Math.hypot(best.x - moves.x, best.y - moves.y) / 420;
      const half = {w: 190 * unit, h: 60 * unit};
      const movesInk = await inkRows(page, moves, half.w, half.h);
      const bestInk = await inkRows(page, best, half.w, half.h);
      assert.ok(movesInk > 0 && bestInk > 0, `${width}x${height}: both texts drawn (${movesInk}, ${bestInk})`);
      assert.ok(bestInk <= 1.3 * movesInk, `${width}x${height}: the best's ink is ${bestInk} rows high, the moves' ${movesInk}`);
      await context.close();
    }
  });
});
