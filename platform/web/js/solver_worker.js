// The solver worker's script (quorvel-solver.js, a --pre-js of its WebAssembly's glue): takes the
// page's asks for a hint's search ({id, words}) and drops ({drop: id}), runs one search at a time
// in the order asked, a slice at a time so that a drop is heard between two slices, and posts each
// answer back ({id, words}, or {id, failed} for an ask it cannot read). A module that does not
// load posts {failed} once: the page then answers every ask it made as failed. Until the first
// ask comes, it runs a search of its own, so that the first hint finds its code at its fastest.
//
// emscripten's glue calls ready() once its WebAssembly is in; this one is declared after its own.
var Module = {};
var qvWorker = {
  asks: [],
  current: null,  // the id searched now, or WARM_UP
  WARM_UP: 'warm-up',
  loaded: false,
  tick: new MessageChannel(),
  sliceMs: 10,    // a slice's time before the worker looks at its messages again
  next: function () {
    if (!qvWorker.loaded || qvWorker.current !== null || !qvWorker.asks.length) return;
    var ask = qvWorker.asks.shift();
    var at = _malloc(ask.words.length * 4);
    HEAP32.set(ask.words, at >> 2);
    var begun = _qv_worker_begin(at, ask.words.length);
    _free(at);
    if (!begun) {
      self.postMessage({id: ask.id, failed: true});
      qvWorker.next();
      return;
    }
    qvWorker.current = ask.id;
    qvWorker.tick.port2.postMessage(0);
  },
  slice: function () {
    if (qvWorker.current === null) return qvWorker.next();
    var until = performance.now() + qvWorker.sliceMs;
    var ended;
    do ended = _qv_worker_step(); while (!ended && performance.now() < until);
    if (!ended) return qvWorker.tick.port2.postMessage(0);
    if (qvWorker.current === qvWorker.WARM_UP) {
      qvWorker.current = null;
      return qvWorker.next();
    }
    var count = _malloc(4);
    var at = _qv_worker_answer(count);
    var words = HEAP32.slice(at >> 2, (at >> 2) + HEAP32[count >> 2]);
    _free(count);
    self.postMessage({id: qvWorker.current, words: words}, [words.buffer]);
    qvWorker.current = null;
    qvWorker.next();
  },
};
qvWorker.tick.port1.onmessage = qvWorker.slice;

self.onmessage = function (event) {
  var message = event.data;
  if (message.drop === undefined) {
    qvWorker.asks.push(message);
    if (qvWorker.current === qvWorker.WARM_UP) qvWorker.current = null;  // a hint goes first
  } else if (message.drop === qvWorker.current) {
    qvWorker.current = null;  // the next slice starts the next ask
  } else {
    qvWorker.asks = qvWorker.asks.filter(function (ask) { return ask.id !== message.drop; });
  }
  qvWorker.next();
};
self.addEventListener('unhandledrejection', function (event) {
  self.postMessage({failed: String(event.reason)});
});

function ready() {
  qvWorker.loaded = true;
  if (qvWorker.asks.length) return qvWorker.next();
  _qv_worker_begin_warm_up();
  qvWorker.current = qvWorker.WARM_UP;
  qvWorker.tick.port2.postMessage(0);
}
