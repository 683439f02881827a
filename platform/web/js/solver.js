// The page's side of the hint's search (game/solver/background_search_page.cpp): the solver
// worker (quorvel-solver.js and its own WebAssembly), started when the page is idle after its
// first frame or when the first hint is asked for, whichever comes first, so that nothing of it
// is on the first visit's way to the first frame. Answers wait here, by the ask's id, until the
// game's next frame takes them; one arriving wakes a resting frame loop. A worker that fails to
// load answers all it was asked as failed, and the next ask starts a new one.
mergeInto(LibraryManager.library, {
  $qvSolver__deps: ['$qvLoop'],
  $qvSolver: {
    script: 'quorvel-solver.js',
    worker: null,
    nextId: 1,
    asked: {},    // id: true while the worker has it
    answers: {},  // id: its words, or null when it failed
    start: function () {
      if (qvSolver.worker) return;
      try {
        qvSolver.worker = new Worker(qvSolver.script);
      } catch (e) {
        console.warn('quorvel: no hints, the solver worker cannot start (' + e + ')');
        return;
      }
      qvSolver.worker.onmessage = function (event) {
        var m = event.data;
        if (m.id === undefined) return qvSolver.fail();
        if (!qvSolver.asked[m.id]) return;  // dropped meanwhile
        delete qvSolver.asked[m.id];
        qvSolver.answers[m.id] = m.failed ? null : m.words;
        qvLoop.wake();
      };
      qvSolver.worker.onerror = function (event) {
        event.preventDefault();  // a worker's failure is not the page's
        qvSolver.fail();
      };
    },
    // Every ask of a worker that cannot run is answered as failed.
    fail: function () {
      if (qvSolver.worker) qvSolver.worker.terminate();
      qvSolver.worker = null;
      for (var id in qvSolver.asked) qvSolver.answers[id] = null;
      qvSolver.asked = {};
      qvLoop.wake();
    },
    // After the first frame, in idle time.
    warm: function () {
      var later = window.requestIdleCallback || function (f) { setTimeout(f, 200); };
      later(qvSolver.start);
    },
  },

  qv_search_ask__deps: ['$qvSolver'],
  qv_search_ask: function (at, count) {
    var id = qvSolver.nextId++;
    qvSolver.start();
    if (!qvSolver.worker) {
      qvSolver.answers[id] = null;
      return id;
    }
    var words = HEAP32.slice(at >> 2, (at >> 2) + count);
    qvSolver.asked[id] = true;
    qvSolver.worker.postMessage({id: id, words: words}, [words.buffer]);
    return id;
  },

  qv_search_answer_size__deps: ['$qvSolver'],
  qv_search_answer_size: function (id) {
    if (!(id in qvSolver.answers)) return -1;
    var words = qvSolver.answers[id];
    return words ? words.length : -2;
  },

  qv_search_answer_copy__deps: ['$qvSolver'],
  qv_search_answer_copy: function (id, at) {
    HEAP32.set(qvSolver.answers[id], at >> 2);
    delete qvSolver.answers[id];
  },

  qv_search_drop__deps: ['$qvSolver'],
  qv_search_drop: function (id) {
    delete qvSolver.answers[id];
    if (!qvSolver.asked[id]) return;
    delete qvSolver.asked[id];
    if (qvSolver.worker) qvSolver.worker.postMessage({drop: id});
  },
});
