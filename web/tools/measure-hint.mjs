// A hint on the largest level in the browser build, measured in Debian's Chromium as a phone: the
// frames and the game's time from the H key to the ring, and the page's frame intervals meanwhile
// against those while the ring then pulses, so that a search that held up a frame shows as a
// longer interval. Each run is a first visit: the solver worker comes in the page's idle time
// after its first frame, and H is pressed as soon as the level is at rest. With --throttle each
// visit runs on a slow phone: Chromium's slow 4G (1.6 Mbps down, 150 ms latency) and a CPU four
// times slower.
//
//   node web/tools/measure-hint.mjs [--runs N] [--throttle]
import {dump, launch, waitForState} from '../tests/harness.mjs';

const KEY = 'quorvel-progress';
const LAST_LEVEL = 42;  // build index of the 40th level, the largest board
const runs = Number(process.argv[process.argv.indexOf('--runs') + 1] || 3);
const throttled = process.argv.includes('--throttle');
const SLOW_4G = {offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 750e3 / 8};

const storeText = (level) => `quorvel-store 1\ni Quorvel.LastPlayedPuzzle ${level}\nend 1\n`;
const median = (values) => [...values].sort((a, b) => a - b)[values.length >> 1];

function intervals(times) {
  const out = [];
  for (let k = 1; k < times.length; ++k) out.push(times[k] - times[k - 1]);
  return out;
}

function summary(name, gaps) {
  if (gaps.length === 0) return `${name}: no frame between`;
  const slow = gaps.filter((g) => g > 25).length;  // over one and a half frames at 60 a second
  return `${name}: ${gaps.length} frames, median ${median(gaps).toFixed(1)} ms, longest ${Math.max(...gaps).toFixed(1)} ms, ${slow} over 25 ms`;
}

// Before the page's script: the game's clock when H goes down.
function watchKey() {
  window.addEventListener('keydown', (event) => {
    if (event.key === 'h' && window.quorvel.ready) window.keyGameTime = window.quorvel.dump().time;
  }, {capture: true});
}

const run = await launch();
const took = [];
try {
  for (let r = 0; r < runs; ++r) {
    const context = await run.phone();
    await context.addInitScript(([key, text]) => localStorage.setItem(key, text), [KEY, storeText(LAST_LEVEL)]);
    await context.addInitScript(watchKey);
    const page = await context.newPage();
    if (throttled) {
      const cdp = await context.newCDPSession(page);
      await cdp.send('Network.enable');
      await cdp.send('Network.emulateNetworkConditions', SLOW_4G);
      await cdp.send('Emulation.setCPUThrottlingRate', {rate: 4});
    }
    await page.goto(run.site.url);
    await waitForState(page, 'the largest level at rest', (s) => s.level === LAST_LEVEL && s.board && s.board.playerCanMove, 60000);
    // Each frame: its time, and the game's clock the first frame the ring shows.
    await page.evaluate(() => {
      window.frameTimes = [];
      window.shownGameTime = null;
      const tick = (t) => {
        window.frameTimes.push(t);
        if (window.keyGameTime !== undefined && window.shownGameTime === null) {
          const state = window.quorvel.dump();
          if (state.hint) {
            window.shownGameTime = state.time;
            window.shownAt = window.frameTimes.length;
          }
        }
        requestAnimationFrame(tick);
      };
      requestAnimationFrame(tick);
    });
    const before = await dump(page);
    const pressedAt = await page.evaluate(() => window.frameTimes.length);
    await page.keyboard.press('h');
    const shown = await waitForState(page, 'the hint', (s) => s.hint !== null, 30000);
    await page.waitForFunction(() => window.shownGameTime !== null);
    const {keyGameTime, shownGameTime, shownAt} = await page.evaluate(() => (
      {keyGameTime: window.keyGameTime, shownGameTime: window.shownGameTime, shownAt: window.shownAt}));
    took.push((shownGameTime - keyGameTime) * 1000);
    await page.waitForTimeout(1500);
    const times = await page.evaluate(() => window.frameTimes);
    console.log(`run ${r + 1}: the hint after ${shown.frames - before.frames} game frames, ` +
                `${took.at(-1).toFixed(0)} ms of the game's time, ${shown.hint.movesLeft} moves left (par ${shown.par})`);
    console.log(`  ${summary('while searching', intervals(times.slice(pressedAt, shownAt)))}`);
    console.log(`  ${summary('while the ring pulses', intervals(times.slice(shownAt)))}`);
    await context.close();
  }
  console.log(`H to the ring on the game's clock: median ${median(took).toFixed(0)} ms over ${runs} first visits` +
              (throttled ? ' on slow 4G with the CPU 4x slower' : ''));
} finally {
  await run.close();
}
