// The solver worker's search on the largest level's start, timed in Node's V8 (the engine Chromium
// runs the worker on) apart from the page: the ask is the one the page makes at H, caught in
// Debian's Chromium, then handed to fresh copies of the worker's own script and WebAssembly. Each
// run is a first hint on the board (its tables made) and then the same ask again (tables kept).
//
//   node web/tools/measure-solver.mjs [--site DIR] [--runs N]
import {readFileSync} from 'node:fs';
import {join} from 'node:path';
import {performance} from 'node:perf_hooks';
import vm from 'node:vm';

function option(name, fallback) {
  const at = process.argv.indexOf(name);
  return at >= 0 ? process.argv[at + 1] : fallback;
}
process.env.QUORVEL_SITE = option('--site', process.env.QUORVEL_SITE || '');
if (!process.env.QUORVEL_SITE) delete process.env.QUORVEL_SITE;
const {SITE, launch, waitForState} = await import('../tests/harness.mjs');

const KEY = 'quorvel-progress';
const LAST_LEVEL = 42;  // build index of the 40th level, the largest board
const runs = Number(option('--runs', 7));
const median = (values) => [...values].sort((a, b) => a - b)[values.length >> 1];

// The words of the page's first ask on the largest level.
async function catchAsk() {
  const run = await launch();
  try {
    const context = await run.phone();
    await context.addInitScript(([key, text]) => localStorage.setItem(key, text),
                                [KEY, `quorvel-store 1\ni Quorvel.LastPlayedPuzzle ${LAST_LEVEL}\nend 1\n`]);
    await context.addInitScript(() => {
      const post = Worker.prototype.postMessage;
      Worker.prototype.postMessage = function (message, transfer) {
        if (message.words && !window.firstAsk) window.firstAsk = Array.from(message.words);
        return post.call(this, message, transfer);
      };
    });
    const page = await context.newPage();
    await page.goto(run.site.url);
    await waitForState(page, 'the largest level at rest', (s) => s.level === LAST_LEVEL && s.board && s.board.playerCanMove);
    await page.keyboard.press('h');
    await page.waitForFunction(() => window.firstAsk);
    return await page.evaluate(() => window.firstAsk);
  } finally {
    await run.close();
  }
}

// A fresh worker: its script run as a worker runs it, its messages to the page answered here.
function startWorker() {
  const wasm = readFileSync(join(SITE, 'quorvel-solver.wasm'));
  const answers = [];
  const self = {
    postMessage: (message) => answers.push(message),
    addEventListener: () => {},
  };
  const context = vm.createContext({
    self, performance, MessageChannel, WebAssembly, console, Int32Array,
    fetch: async () => new Response(wasm, {headers: {'Content-Type': 'application/wasm'}}),
  });
  vm.runInContext(readFileSync(join(SITE, 'quorvel-solver.js'), 'utf8'), context);
  return {self, answers};
}

async function timeAsk(worker, id, words) {
  const start = performance.now();
  worker.self.onmessage({data: {id, words: Int32Array.from(words)}});
  while (!worker.answers.some((a) => a.id === id)) await new Promise((done) => setImmediate(done));
  return performance.now() - start;
}

const ask = await catchAsk();
const first = [], again = [];
for (let r = 0; r < runs; ++r) {
  const worker = startWorker();
  // The module in before the clock starts, as the page's idle time brings it.
  await timeAsk(worker, 0, [0]);
  first.push(await timeAsk(worker, 1, ask));
  again.push(await timeAsk(worker, 2, ask));
}
console.log(`the solver worker on the largest level's start, ${runs} runs in Node ${process.version}:`);
console.log(`  first hint on the board: median ${median(first).toFixed(1)} ms (min ${Math.min(...first).toFixed(1)}, max ${Math.max(...first).toFixed(1)})`);
console.log(`  the same ask again:      median ${median(again).toFixed(1)} ms (min ${Math.min(...again).toFixed(1)}, max ${Math.max(...again).toFixed(1)})`);
