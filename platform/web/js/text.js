// Texts handed to the game: copied into its memory as UTF-8, ended by a zero byte, in a block the
// receiver frees; null stays a null pointer.
mergeInto(LibraryManager.library, {
  $qvCopyText__deps: ['malloc'],
  $qvCopyText: function (text) {
    if (text === null) return 0;
    var bytes = new TextEncoder().encode(text);
    var ptr = _malloc(bytes.length + 1);
    HEAPU8.set(bytes, ptr);
    HEAPU8[ptr + bytes.length] = 0;
    return ptr;
  },
});
