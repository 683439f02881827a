// The glue's start, handed over to the page (web/page/page.js) in place of emscripten's: once the
// WebAssembly is compiled and instantiated as it streams in, main runs when the content is unpacked
// (js/content_files.js) and what the page waits for (its fonts, Module.fonts) is in. The page is
// handed the reading of the game's memory for its test hook first.
//
// A --pre-js: emscripten calls ready() when the WebAssembly is in, and this one is declared after
// its own.
function ready() {
  Promise.all([qvContent.loading, Module['fonts']]).then(function () {
    Module['onReady'](qvHook);
    run();
  });
}

var qvHook = {
  point: function (at) {
    return at ? {x: HEAPF32[at >> 2], y: HEAPF32[(at >> 2) + 1]} : null;
  },
  dump: function () {
    return JSON.parse(UTF8ToString(_qv_hook_dump()));
  },
  world: function (x, y) {
    return qvHook.point(_qv_hook_world(x, y));
  },
  element: function (path) {
    var text = qvCopyText(path);
    var at = _qv_hook_element(text);
    _free(text);
    return qvHook.point(at);
  },
  elementBox: function (path) {
    var text = qvCopyText(path);
    var at = _qv_hook_element_box(text);
    _free(text);
    if (!at) return null;
    var f = at >> 2;
    return {left: HEAPF32[f], top: HEAPF32[f + 1], right: HEAPF32[f + 2], bottom: HEAPF32[f + 3]};
  },
};
