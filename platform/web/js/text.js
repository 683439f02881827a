// Texts handed to the game: copied into its memory as UTF-8, ended by a zero byte, in a block the
// receiver frees; null stays a null pointer.
mergeInto(LibraryManager.library, {
  $qvCopyText__deps: ['malloc'],
  $qvCopyText: function (text) {
    if (text === null) return 0;
    var size = lengthBytesUTF8(text) + 1;
    var ptr = _malloc(size);
    stringToUTF8(text, ptr, size);
    return ptr;
  },
});
