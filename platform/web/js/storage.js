// localStorage for the game's store (local_storage_store.cpp). Storage can be missing or refused
// (private windows, blocked site data, a full quota): every call survives that and reports failure.
mergeInto(LibraryManager.library, {
  $qvStorage: {
    // Null where the browser refuses storage to the page; the store then says so at its first write.
    get: function () {
      try {
        return window.localStorage;
      } catch (e) {
        return null;
      }
    },
  },

  qv_storage_read__deps: ['$qvStorage', '$qvCopyText'],
  qv_storage_read: function (key) {
    var storage = qvStorage.get();
    if (!storage) return 0;
    try {
      return qvCopyText(storage.getItem(UTF8ToString(key)));
    } catch (e) {
      console.warn('quorvel: the saved progress could not be read from storage (' + e + ')');
      return 0;
    }
  },

  qv_storage_write__deps: ['$qvStorage'],
  qv_storage_write: function (key, text) {
    var storage = qvStorage.get();
    if (!storage) return 0;
    try {
      storage.setItem(UTF8ToString(key), UTF8ToString(text));
      return 1;
    } catch (e) {
      return 0;
    }
  },

  // Moves the value of `key` to the first free "<key>.unreadable-N" and answers that name.
  qv_storage_set_aside__deps: ['$qvStorage', '$qvCopyText'],
  qv_storage_set_aside: function (key) {
    var storage = qvStorage.get();
    if (!storage) return 0;
    try {
      var name = UTF8ToString(key);
      var value = storage.getItem(name);
      var aside = name + '.unreadable-1';
      for (var n = 2; storage.getItem(aside) !== null; ++n) aside = name + '.unreadable-' + n;
      storage.setItem(aside, value === null ? '' : value);
      storage.removeItem(name);
      return qvCopyText(aside);
    } catch (e) {
      return 0;
    }
  },
});
