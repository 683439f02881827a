// The page around the game: starts it once its fonts are in, keeps the browser's own gestures
// off the game, shows what went wrong when it cannot run, makes the game playable offline, and
// offers a small hook for tests and bug reports (window.quorvel).
(function () {
  'use strict';

  var started = performance.now();
  var canvas = document.getElementById('canvas');
  var message = document.getElementById('message');
  var messageText = document.getElementById('message-text');
  var retry = document.getElementById('message-retry');

  function showMessage(text, offerRetry) {
    messageText.textContent = text;
    retry.hidden = !offerRetry;
    message.hidden = false;
    canvas.style.visibility = 'hidden';
  }
  retry.addEventListener('click', function () { location.reload(); });

  if (typeof WebAssembly !== 'object') {
    showMessage('Quorvel needs a browser that runs WebAssembly.', false);
    return;
  }

  // Long presses, double taps and pinches belong to the game.
  ['contextmenu', 'dblclick', 'selectstart', 'gesturestart'].forEach(function (type) {
    document.addEventListener(type, function (event) { event.preventDefault(); }, {passive: false});
  });

  // The game starts once its fonts are in, so its first frame already shows them; a font that is
  // slow to come does not hold the game back for long.
  var FONT_WAIT_MS = 3000;
  function waitForFonts() {
    if (!document.fonts || !document.fonts.load) return Promise.resolve();
    var fonts = Promise.all([
      document.fonts.load('16px "Quorvel Sans"'),
      document.fonts.load('bold 16px "Quorvel Sans"'),
    ]);
    var timeout = new Promise(function (resolve) { setTimeout(resolve, FONT_WAIT_MS); });
    return Promise.race([fonts, timeout]).catch(function () {});
  }

  var game = null;  // the game's side of the hook (platform/web/js/hand_over.js), once it runs
  var hook = {
    ready: false,          // the game runs
    pageStartMs: started,  // the page's script starting, from the start of the navigation
    runtimeMs: null,       // page start to the game's code being ready (its files fetched and compiled)
    firstFrameMs: null,    // page start to the game's first drawn frame
    // The game's state, as the headless runner's --dump writes it.
    dump: function () {
      return hook.ready ? game.dump() : null;
    },
    // The page point (CSS pixels) of the world point (x, y) on the board's plane, or null: the dot
    // of cell (i, j) stands at (i, j), the middle of square (i, j) at (i + 0.5, j + 0.5).
    world: function (x, y) {
      return hook.ready ? game.world(x, y) : null;
    },
    // The page point of the centre of the UI element at a scene path ("Canvas/MenuButton"), or null.
    element: function (path) {
      return hook.ready ? game.element(path) : null;
    },
    // The page rectangle {left, top, right, bottom} of the UI element at a scene path while it
    // shows, or null.
    elementBox: function (path) {
      return hook.ready ? game.elementBox(path) : null;
    },
  };
  window.quorvel = hook;

  // What the game's code (quorvel.js) is handed: it starts once its fonts are in as well.
  window.Module = {
    canvas: canvas,
    fonts: waitForFonts(),
    onReady: function (side) {
      hook.runtimeMs = performance.now() - started;
      game = side;
      hook.ready = true;
    },
    onFirstFrame: function () {
      hook.firstFrameMs = performance.now() - started;
    },
    showError: function (text) {
      hook.ready = false;
      showMessage('Quorvel cannot start:\n' + text, false);
    },
  };

  // Until the first frame, any failure is the game not loading: a file that did not come (the
  // first visit offline, a server gone) or a browser that cannot run it. After it, the game's code
  // failed and stopped.
  function failed(what) {
    hook.ready = false;
    if (hook.firstFrameMs !== null) {
      showMessage('Quorvel stopped unexpectedly.\n' + what + '\nYour progress is saved.', true);
    } else {
      var offline = navigator.onLine === false;
      showMessage(offline ? 'Quorvel could not load: this device is offline.\nConnect once to play; after that it plays offline too.'
                          : 'Quorvel could not load.\n' + what, true);
    }
  }
  window.addEventListener('error', function (event) { failed(event.message || String(event.error)); });
  window.addEventListener('unhandledrejection', function (event) { failed(String(event.reason)); });

  function loadCode() {
    var code = document.createElement('script');
    code.src = 'quorvel.js';
    code.async = true;
    code.onerror = function () { failed('Its code (quorvel.js) did not arrive.'); };
    document.body.appendChild(code);
  }
  // The code compiles the WebAssembly as it streams in; a browser that cannot (Safari before 15)
  // hands it the whole file instead.
  if (WebAssembly.instantiateStreaming) {
    loadCode();
  } else {
    fetch('quorvel.wasm').then(function (response) {
      if (!response.ok) throw new Error('Its code (quorvel.wasm) did not arrive: HTTP ' + response.status);
      return response.arrayBuffer();
    }).then(function (bytes) {
      Module.wasm = bytes;
      loadCode();
    });
  }

  // Offline play: the service worker keeps every file of this version.
  if ('serviceWorker' in navigator && window.isSecureContext) {
    window.addEventListener('load', function () {
      navigator.serviceWorker.register('sw.js').catch(function (error) {
        console.warn('quorvel: offline play is not available (' + error + ')');
      });
    });
  }
})();
