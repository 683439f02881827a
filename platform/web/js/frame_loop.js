// The game's frame loop (main.cpp's qv_frame): one frame per animation frame of the display while
// anything on screen changes, and a frame every rest interval, drawing nothing, once the picture
// has stood still (web_game.cpp). A touch, key, resize or a page shown again wakes it at once: the
// game's clock first catches up to the moment of the event, then frames run at the display's rate.
mergeInto(LibraryManager.library, {
  $qvLoop: {
    resting: false,
    timer: 0,
    stopped: false,
    wakeEvents: ['pointerdown', 'pointermove', 'touchstart', 'touchmove', 'mousedown', 'mousemove', 'wheel',
                 'keydown', 'resize', 'visibilitychange', 'focus'],
    // One frame; `woken` when an event ended the rest.
    frame: function (now, woken) {
      var next = _qv_frame(now, woken ? 1 : 0);
      if (next < 0) {
        qvLoop.stopped = true;
      } else if (next > 0) {
        qvLoop.resting = true;
        qvLoop.timer = setTimeout(function () { qvLoop.frame(performance.now(), false); }, next);
      } else {
        qvLoop.resting = false;
        requestAnimationFrame(function (at) { qvLoop.frame(at, false); });
      }
    },
    wake: function () {
      if (!qvLoop.resting || qvLoop.stopped) return;
      clearTimeout(qvLoop.timer);
      qvLoop.resting = false;
      qvLoop.frame(performance.now(), true);
    },
  },

  qv_loop_start__deps: ['$qvLoop'],
  qv_loop_start: function () {
    // On the capture path of the window, so the game hears of the event after its clock caught up.
    qvLoop.wakeEvents.forEach(function (type) {
      window.addEventListener(type, qvLoop.wake, {capture: true, passive: true});
    });
    requestAnimationFrame(function (at) { qvLoop.frame(at, false); });
  },

  // Called by the page's other parts when the next frame must come at once (a font arrived).
  qv_loop_wake__deps: ['$qvLoop'],
  qv_loop_wake: function () { qvLoop.wake(); },
});
