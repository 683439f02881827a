// Figures of the browser build, measured in Debian's Chromium as a phone against the local
// server (gzip on, as a host would serve it): what a first visit transfers, file by file, and the
// time from the start of the page to the game's first drawn frame, as the median of fresh loads,
// and the main thread's work a second at rest and in play.
// With --shots DIR it also saves screenshots of the first level, a solved level and the menu.
// With --throttle every fresh load runs on a slow phone: Chromium's emulation of a slow 4G network
// (1.6 Mbps down, 750 kbps up, 150 ms latency) and a CPU four times slower.
//
//   node web/tools/measure.mjs [--site DIR] [--loads N] [--shots DIR] [--throttle]
import {mkdirSync} from 'node:fs';
import {join} from 'node:path';

function option(args, name, fallback) {
  const at = args.indexOf(name);
  return at >= 0 ? args[at + 1] : fallback;
}

// The harness takes the site's folder as it loads, so --site is set before it does.
process.env.QUORVEL_SITE = option(process.argv, '--site', process.env.QUORVEL_SITE || '');
if (!process.env.QUORVEL_SITE) delete process.env.QUORVEL_SITE;
const {launch, solve, tapCell, tapElement, waitForLevel, waitForState} = await import('../tests/harness.mjs');

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const mid = sorted.length >> 1;
  return sorted.length % 2 ? sorted[mid] : (sorted[mid - 1] + sorted[mid]) / 2;
};

const SLOW_4G = {offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 750e3 / 8};
const CPU_SLOWDOWN = 4;

async function throttle(context, page) {
  const cdp = await context.newCDPSession(page);
  await cdp.send('Network.enable');
  await cdp.send('Network.emulateNetworkConditions', SLOW_4G);
  await cdp.send('Emulation.setCPUThrottlingRate', {rate: CPU_SLOWDOWN});
}

// One fresh visit: no cache, no service worker yet. Answers the files it fetched (the page's, and
// the service worker's as it keeps the rest for offline play) and its timing.
async function visit(run, throttled) {
  const context = await run.phone();
  const page = await context.newPage();
  if (throttled) await throttle(context, page);
  const files = [];
  let firstVisit = true;
  context.on('requestfinished', async (request) => {
    if (!firstVisit) return;
    const sizes = await request.sizes();
    const response = await request.response();
    files.push({
      url: new URL(request.url()).pathname,
      bytes: sizes.responseBodySize,
      encoding: (response && (await response.headerValue('content-encoding'))) || '',
      by: request.serviceWorker() ? 'worker' : 'page',
    });
  });
  await page.goto(run.site.url);
  await page.waitForFunction(() => window.quorvel && window.quorvel.firstFrameMs !== null);
  const {firstFrameMs, runtimeMs, pageStartMs} = await page.evaluate(() => window.quorvel);
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.waitForLoadState('networkidle');
  // The player's next visit: everything from the offline cache, the compiled code kept.
  firstVisit = false;
  await page.reload();
  await page.waitForFunction(() => window.quorvel && window.quorvel.firstFrameMs !== null);
  const again = await page.evaluate(() => window.quorvel.firstFrameMs);
  await context.close();
  return {files, firstFrameMs, runtimeMs, fromNavigation: pageStartMs + firstFrameMs, again};
}

function report(title, files) {
  const total = files.reduce((sum, f) => sum + f.bytes, 0);
  console.log(title);
  for (const f of files.sort((a, b) => b.bytes - a.bytes))
    console.log(`  ${String(f.bytes).padStart(8)}  ${f.url}${f.encoding ? ` (${f.encoding})` : ''}`);
  console.log(`  ${String(total).padStart(8)}  total, ${(total / 1024).toFixed(1)} KiB in ${files.length} files`);
  return total;
}

// The browser's main-thread time per second of play, at rest and while dots travel (a turn
// every half second), from Chromium's own counters. Rest is measured once the level's opening
// has played out and nothing on screen changes.
async function frameCost(run) {
  const context = await run.phone();
  const page = await context.newPage();
  await page.goto(run.site.url);
  await waitForLevel(page);
  await page.waitForTimeout(2000);
  const cdp = await context.newCDPSession(page);
  await cdp.send('Performance.enable');
  const busy = async () => {
    const {metrics} = await cdp.send('Performance.getMetrics');
    const get = (name) => metrics.find((m) => m.name === name).value;
    return {task: get('TaskDuration'), script: get('ScriptDuration'), at: get('Timestamp')};
  };
  const perSecond = async (seconds, act) => {
    const start = await busy();
    await act(seconds);
    const end = await busy();
    const elapsed = end.at - start.at;
    return `${((end.task - start.task) / elapsed * 1000).toFixed(1)} ms of work a second ` +
           `(${((end.script - start.script) / elapsed * 1000).toFixed(1)} ms of it script)`;
  };
  console.log(`Main thread at rest:           ${await perSecond(5, (s) => page.waitForTimeout(s * 1000))}`);
  console.log(`Main thread turning squares:   ${await perSecond(5, async (s) => {
    for (let k = 0; k < s * 2; ++k) {
      await tapCell(page, 0, 0);
      await page.waitForTimeout(500);
    }
  })}`);
  await context.close();
}

async function screenshots(run, dir) {
  mkdirSync(dir, {recursive: true});
  const context = await run.phone();
  const page = await context.newPage();
  await page.goto(run.site.url);
  const {board} = await waitForLevel(page);
  await page.screenshot({path: join(dir, 'first-level.png')});
  await tapElement(page, 'Canvas/MenuButton');
  await waitForState(page, 'the menu', (s) => s.menuOpen);
  await page.waitForTimeout(800);
  await page.screenshot({path: join(dir, 'menu.png')});
  await page.keyboard.press('Escape');
  await waitForState(page, 'the menu closed', (s) => !s.menuOpen);
  await page.waitForTimeout(800);
  for (const [i, j] of solve(board)) {
    const before = (await page.evaluate(() => window.quorvel.dump())).board.playerMovesNumber;
    await tapCell(page, i, j);
    await waitForState(page, 'a turn', (s) => s.board.playerMovesNumber === before + 1);
    await page.waitForTimeout(450);
  }
  await waitForState(page, 'the solved screen', (s) => s.puzzleSolved && s.texts.TapToContinue.alpha > 0.99);
  await page.screenshot({path: join(dir, 'solved.png')});
  await context.close();
  console.log(`screenshots in ${dir}: first-level.png, menu.png, solved.png`);
}

async function main(args) {
  const loads = Number(option(args, '--loads', '10'));
  const shots = option(args, '--shots', null);
  const throttled = args.includes('--throttle');
  const run = await launch();
  try {
    const visits = [];
    for (let n = 0; n < loads; ++n) visits.push(await visit(run, throttled));
    const {files} = visits[0];
    const page = report('First visit, what the page loads, as transferred (gzip where the server compresses):',
                        files.filter((f) => f.by === 'page'));
    const worker = report('... and what the service worker adds for offline play (a 0 is a 304 revalidation):',
                          files.filter((f) => f.by === 'worker'));
    console.log(`First visit in all: ${((page + worker) / 1024).toFixed(1)} KiB`);
    const spread = (times) =>
      `median ${median(times).toFixed(0)} ms (min ${Math.min(...times).toFixed(0)}, max ${Math.max(...times).toFixed(0)})`;
    console.log(`Over ${loads} fresh loads${throttled ? ' on slow 4G with the CPU 4x slower' : ''}, from the start of the page's script:`);
    console.log(`  the game's code ready (files fetched, WebAssembly compiled): ${spread(visits.map((v) => v.runtimeMs))}`);
    console.log(`  the first frame drawn (content read, first frame run):      ${spread(visits.map((v) => v.firstFrameMs))}`);
    console.log(`  the first frame drawn on the next visit (from the cache):    ${spread(visits.map((v) => v.again))}`);
    console.log(`  the first frame drawn, from the start of the navigation:    ${spread(visits.map((v) => v.fromNavigation))}`);
    await frameCost(run);
    if (shots) await screenshots(run, shots);
  } finally {
    await run.close();
  }
}

main(process.argv.slice(2)).catch((error) => {
  console.error(`measure: ${error.stack || error.message}`);
  process.exit(1);
});
