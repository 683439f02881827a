// The phone's back gesture and the browser's back button, heard as the game's Escape: it closes
// the top page or the menu, and only on the play screen with nothing open does the game quit,
// which then leaves it (qv_page_quit, js/page.js). An entry of the game's own stands in the
// page's history above the one it was opened on, so that a back stays on the page: it brings the
// page back to that entry, and the game stands on a new entry of its own again at once.
mergeInto(LibraryManager.library, {
  $qvBack__deps: ['$qvCopyText', 'free', 'qv_loop_wake'],
  $qvBack: {
    leaving: false,
    heard: false,  // a back has gone to the game, and the frames that take it have not all run
    isOwn: function (state) { return !!(state && state.quorvelBack); },
    stand: function () { history.pushState({quorvelBack: true}, ''); },
    // Browsers skip, on a back, the entries a page made before the player touched it: the game's
    // entry is made at the first touch or key (a reload keeps the one it stands on).
    listen: function () {
      var arm = function () {
        ['pointerdown', 'keydown'].forEach(function (type) { window.removeEventListener(type, arm, true); });
        if (!qvBack.isOwn(history.state)) qvBack.stand();
      };
      ['pointerdown', 'keydown'].forEach(function (type) { window.addEventListener(type, arm, true); });
      window.addEventListener('popstate', function (event) {
        if (qvBack.leaving || qvBack.isOwn(event.state)) return;  // forward again onto the game's entry
        qvBack.stand();
        qvBack.heard = true;
        var key = qvCopyText('Escape');
        _qv_input_key(key, 0, 0, 0);
        _free(key);
        _qv_loop_wake();
        // The game's next frame takes the key: the loop asked for it before this callback.
        requestAnimationFrame(function () {
          requestAnimationFrame(function () { qvBack.heard = false; });
        });
      });
    },
    // Back past the game's entry and the one below it, to the page before the game; a tab the
    // game was opened in has none, and stays.
    leave: function () {
      if (history.length < 3) return;
      qvBack.leaving = true;
      history.go(-2);
    },
  },
});
