// Touch, mouse, wheel, keys and the page's visibility, handed to the game's input (page_input.cpp)
// as each event comes, in a few numbers: in place of emscripten's html5 events, which copy every
// field of every event into memory, through glue of their own.
mergeInto(LibraryManager.library, {
  qv_input_listen__deps: ['$qvCopyText', 'free', '$qvBack', '$qvTextField'],
  qv_input_listen: function () {
    var canvas = Module['canvas'];
    // Every listener on the capture path, as emscripten's were.
    var listen = function (target, type, handle) { target.addEventListener(type, handle, true); };

    // A touch is the game's alone: no scrolling, zooming or mouse events made up from it.
    var touch = function (kind) {
      return function (event) {
        for (var i = 0; i < event.changedTouches.length; ++i) {
          var t = event.changedTouches[i];
          _qv_input_touch(kind, t.identifier, t.clientX, t.clientY);
        }
        event.preventDefault();
      };
    };
    listen(canvas, 'touchstart', touch(0));
    listen(canvas, 'touchmove', touch(1));
    listen(canvas, 'touchend', touch(2));
    listen(canvas, 'touchcancel', touch(2));

    // Pressed on the canvas; moves and the release are heard wherever the pointer goes, so a
    // press never stays stuck.
    var mouse = function (kind) {
      return function (event) { _qv_input_mouse(kind, event.button, event.clientX, event.clientY); };
    };
    listen(canvas, 'mousedown', mouse(0));
    listen(window, 'mousemove', mouse(1));
    listen(window, 'mouseup', mouse(2));

    listen(canvas, 'wheel', function (event) {
      _qv_input_wheel(event.deltaY, event.deltaMode);
      event.preventDefault();  // the page itself never scrolls
    });
    listen(window, 'keydown', function (event) {
      // The name field's own typing comes as its text (js/text_field.js); only Enter and Escape
      // reach the game as keys.
      if (qvTextField.owns(event)) return;
      var key = qvCopyText(event.key || '');
      if (_qv_input_key(key, event.shiftKey, event.ctrlKey || event.altKey || event.metaKey, event.repeat))
        event.preventDefault();
      _free(key);
    });
    listen(document, 'visibilitychange', function () { _qv_input_visible(!document.hidden); });
    qvBack.listen();  // the back gesture, as Escape
  },
});
