// What the game asks of the page around it: an error in place of the game, keeping the screen
// awake while it runs, and closing an installed game's window when the player quits.
mergeInto(LibraryManager.library, {
  $qvPage: {
    wakeLock: null,
    wanted: false,
    // A screen lock ends whenever the page is hidden: it is taken again each time it shows.
    takeWakeLock: function () {
      if (!qvPage.wanted || qvPage.wakeLock || document.visibilityState != 'visible') return;
      if (!navigator.wakeLock || !navigator.wakeLock.request) return;
      navigator.wakeLock.request('screen').then(function (lock) {
        qvPage.wakeLock = lock;
        lock.addEventListener('release', function () { qvPage.wakeLock = null; });
        if (!qvPage.wanted) lock.release();
      }, function () { /* refused (battery saver, no permission): the screen may dim */ });
    },
  },

  qv_page_keep_awake__deps: ['$qvPage'],
  qv_page_keep_awake: function (awake) {
    qvPage.wanted = !!awake;
    if (!qvPage.listening) {
      qvPage.listening = true;
      document.addEventListener('visibilitychange', qvPage.takeWakeLock);
    }
    if (qvPage.wanted) qvPage.takeWakeLock();
    else if (qvPage.wakeLock) qvPage.wakeLock.release();
  },

  qv_page_quit__deps: ['$qvBack'],
  qv_page_quit: function () {
    // Only a window of its own (the game added to the home screen) may close; a tab stays, unless
    // the quit came of a back gesture, which goes back to the page before the game.
    var own = ['standalone', 'fullscreen'].some(function (mode) {
      return window.matchMedia && window.matchMedia('(display-mode: ' + mode + ')').matches;
    });
    if (own) window.close();
    else if (qvBack.heard) qvBack.leave();
  },

  qv_page_show_error: function (message) {
    var text = UTF8ToString(message);
    console.error('quorvel: ' + text);
    if (Module['showError']) Module['showError'](text);
  },
});
