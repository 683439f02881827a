// The game's text field as a real <input> over the place the game draws it (text_field.cpp), so
// that a phone shows its own keyboard when the player taps it. The game draws the text; the
// <input> is see-through. What the player types is handed to the game as text, and what they
// delete as Backspace, by comparing the value before and after each change (an input method may
// replace a word at once).
mergeInto(LibraryManager.library, {
  $qvTextField__deps: ['$qvCopyText', 'free', 'qv_loop_wake'],
  $qvTextField: {
    element: null,
    value: [],  // the value as the game has it, in characters
    // Whether a key is the field's own typing, which the page's key listener leaves alone.
    owns: function (event) {
      return qvTextField.element !== null && event.target === qvTextField.element && event.key !== 'Enter' &&
             event.key !== 'Escape';
    },
    make: function () {
      var input = document.createElement('input');
      input.type = 'text';
      input.maxLength = 24;  // as the server keeps names; the game counts characters too
      input.autocomplete = 'off';
      input.spellcheck = false;
      input.setAttribute('autocapitalize', 'words');
      input.setAttribute('enterkeyhint', 'done');
      input.setAttribute('aria-label', 'Your name');
      // 16 px, so that a phone does not zoom the page to it.
      input.style.cssText = 'position:fixed;margin:0;padding:0;border:0;outline:0;background:transparent;' +
                            'color:transparent;caret-color:transparent;font-size:16px;z-index:1;';
      // Any edit reaches the game, wherever the caret or the selection was: a selection deleted or
      // replaced whole (a phone's select-all, a paste) is a change like any other.
      input.addEventListener('input', qvTextField.changed);
      input.addEventListener('keydown', function (event) {
        if (event.key === 'Enter' || event.key === 'Escape') input.blur();
      });
      document.body.appendChild(input);
      return input;
    },
    changed: function () {
      var now = Array.from(qvTextField.element.value);
      var before = qvTextField.value;
      var same = 0;
      while (same < now.length && same < before.length && now[same] === before[same]) ++same;
      for (var k = same; k < before.length; ++k) {
        var name = qvCopyText('Backspace');
        _qv_input_key(name, 0, 0, 0);
        _free(name);
      }
      if (same < now.length) {
        var text = qvCopyText(now.slice(same).join(''));
        _qv_input_text(text);
        _free(text);
      }
      qvTextField.value = now;
      _qv_loop_wake();
    },
  },

  qv_text_field__deps: ['$qvTextField'],
  qv_text_field: function (shown, text, left, top, width, height) {
    var field = qvTextField;
    if (!shown) {
      if (field.element) {
        field.element.blur();
        field.element.remove();
      }
      field.element = null;
      return;
    }
    if (!field.element) field.element = field.make();
    var input = field.element;
    if (text) {
      input.value = UTF8ToString(text);
      field.value = Array.from(input.value);
      // Without a tap, a phone may show no keyboard: the tap on the field brings it.
      input.focus({preventScroll: true});
    }
    input.style.left = left + 'px';
    input.style.top = top + 'px';
    input.style.width = width + 'px';
    input.style.height = height + 'px';
  },
});
