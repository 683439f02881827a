// The page's side of the hint's search (game/solver/background_search_page.cpp): the solver
// worker (quorvel-solver.js and its own WebAssembly), started when the page is idle after its
// first frame or when the first hint is asked for, whichever comes first, so that nothing of it
// is on the first visit's way to the first frame. Answers wait here, by the ask's id, until the
// game's next frame takes them; one arriving wakes a resting frame loop. A worker that fails to
// load answers all it was asked as failed, and the next ask starts a new one.
mergeInto(LibraryManager.library, {
  $qvSolver__deps: ['$qvLoop'],
  $qvSolver: {
    worker: null,
    nextId: 1,
    // By id: 0 while the worker has the ask, then its answer's words, or null when it failed.
    answers: {},
    start: function () {
      if (qvSolver.worker) return;
      try {
        qvSolver.worker = new Worker('quorvel-solver.js');
      } catch (e) {
        return;  // every ask then fails: the hint says none was found
      }
      qvSolver.worker.onmessage = function (event) {
        var m = event.data;
        if (m.id === undefined) return qvSolver.fail();
        if (qvSolver.answers[m.id] !== 0) return;  // dropped meanwhile
        qvSolver.answers[m.id] = m.failed ? null : m.words;
        qvLoop.wake();
      };
      qvSolver.worker.onerror = function (event) {
        event.preventDefault();  // a worker's failure is not the page's
        qvSolver.fail();
      };
    },
    fail: function () {
      if (qvSolver.worker) qvSolver.worker.terminate();
      qvSolver.worker = null;
      for (var id in qvSolver.answers) if (qvSolver.answers[id] === 0) qvSolver.answers[id] = null;
      qvLoop.wake();
    },
    // After the first frame, in idle time; but no later than a moment after it, as a level's
    // start animates for a while and a busy phone finds no idle time in it.
    warm: function () {
      if (window.requestIdleCallback) requestIdleCallback(qvSolver.start, {timeout: 100});
      else setTimeout(qvSolver.start, 100);
    },
  },

  qv_search_ask__deps: ['$qvSolver'],
  qv_search_ask: function (at, count) {
    var id = qvSolver.nextId++;
    qvSolver.start();
    qvSolver.answers[id] = null;
    if (qvSolver.worker) {
      var words = HEAP32.slice(at >> 2, (at >> 2) + count);
      qvSolver.answers[id] = 0;
      qvSolver.worker.postMessage({id: id, words: words}, [words.buffer]);
    }
    return id;
  },

  qv_search_answer_size__deps: ['$qvSolver'],
  qv_search_answer_size: function (id) {
    var words = qvSolver.answers[id];
    return words === 0 ? -1 : words ? words.length : -2;
  },

  qv_search_answer_copy__deps: ['$qvSolver'],
  qv_search_answer_copy: function (id, at) {
    HEAP32.set(qvSolver.answers[id], at >> 2);
    delete qvSolver.answers[id];
  },

  qv_search_drop__deps: ['$qvSolver'],
  qv_search_drop: function (id) {
    if (qvSolver.answers[id] === 0 && qvSolver.worker) qvSolver.worker.postMessage({drop: id});
    delete qvSolver.answers[id];
  },
});
