// A hint on the largest level in the browser build, measured in Debian's Chromium as a phone: the
// frames from the H key to the ring, and the page's frame intervals meanwhile against those while
// the ring then pulses, so that a search that held up a frame shows as a longer interval.
//
//   node web/tools/measure-hint.mjs [--runs N]
import {dump, launch, waitForState} from '../tests/harness.mjs';

const KEY = 'quorvel-progress';
const LAST_LEVEL = 42;  // build index of the 40th level, the largest board
const runs = Number(process.argv[process.argv.indexOf('--runs') + 1] || 3);

const storeText = (level) => `quorvel-store 1\ni Quorvel.LastPlayedPuzzle ${level}\nend 1\n`;
const median = (values) => [...values].sort((a, b) => a - b)[values.length >> 1];

function intervals(times) {
  const out = [];
  for (let k = 1; k < times.length; ++k) out.push(times[k] - times[k - 1]);
  return out;
}

function summary(name, gaps) {
  const slow = gaps.filter((g) => g > 25).length;  // over one and a half frames at 60 a second
  return `${name}: ${gaps.length} frames, median ${median(gaps).toFixed(1)} ms, longest ${Math.max(...gaps).toFixed(1)} ms, ${slow} over 25 ms`;
}

const run = await launch();
try {
  for (let r = 0; r < runs; ++r) {
    const context = await run.phone();
    await context.addInitScript(([key, text]) => localStorage.setItem(key, text), [KEY, storeText(LAST_LEVEL)]);
    const page = await context.newPage();
    await page.goto(run.site.url);
    await waitForState(page, 'the largest level at rest', (s) => s.level === LAST_LEVEL && s.board && s.board.playerCanMove);
    await page.evaluate(() => {
      window.frameTimes = [];
      const tick = (t) => {
        window.frameTimes.push(t);
        requestAnimationFrame(tick);
      };
      requestAnimationFrame(tick);
    });
    await page.waitForTimeout(300);
    const before = await dump(page);
    const pressedAt = await page.evaluate(() => window.frameTimes.length);
    await page.keyboard.press('h');
    const shown = await waitForState(page, 'the hint', (s) => s.hint !== null, 30000);
    const shownAt = await page.evaluate(() => window.frameTimes.length);
    await page.waitForTimeout(1500);
    const times = await page.evaluate(() => window.frameTimes);
    const searching = intervals(times.slice(pressedAt, shownAt));
    const pulsing = intervals(times.slice(shownAt));
    console.log(`run ${r + 1}: the hint after ${shown.frames - before.frames} game frames, ` +
                `${shown.hint.movesLeft} moves left (par ${shown.par})`);
    console.log(`  ${summary('while searching', searching)}`);
    console.log(`  ${summary('while the ring pulses', pulsing)}`);
    await context.close();
  }
} finally {
  await run.close();
}
