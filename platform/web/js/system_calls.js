// The C library's calls beside the content's files (js/content_files.js), each in the few lines
// the game needs in place of emscripten's general versions and their shared helpers (SYSCALLS):
// stdout and stderr as console lines, the terminal query, random bytes.
mergeInto(LibraryManager.library, {
  // Walks the buffers of a read or write (an iovec array) in order, `move` carrying each one's bytes
  // and answering how many it moved; a buffer not moved whole ends the call. The count goes to pnum.
  $qvTransfer: function (iov, iovcnt, pnum, move) {
    var total = 0;
    for (var i = 0; i < iovcnt; ++i) {
      var ptr = {{{ makeGetValue('iov', C_STRUCTS.iovec.iov_base, 'i32') }}};
      var len = {{{ makeGetValue('iov', C_STRUCTS.iovec.iov_len, 'i32') }}};
      iov += {{{ C_STRUCTS.iovec.__size__ }}};
      var moved = move(ptr, len);
      total += moved;
      if (moved < len) break;
    }
    {{{ makeSetValue('pnum', 0, 'total', 'i32') }}};
    return 0;
  },

  // Bytes written to stdout (1) or stderr (2), kept until their line ends; other descriptors are
  // not open for writing.
  $qvOutput: {lines: [null, [], []]},

  fd_write__deps: ['$qvOutput', '$qvTransfer'],
  fd_write: function (fd, iov, iovcnt, pnum) {
    var line = qvOutput.lines[fd];
    if (!line) return {{{ cDefine('EBADF') }}};
    return qvTransfer(iov, iovcnt, pnum, function (ptr, len) {
      for (var at = ptr; at < ptr + len; ++at) {
        var byte = HEAPU8[at];
        if (byte != 0 && byte != 10) {
          line.push(byte);
          continue;
        }
        console[fd == 1 ? 'log' : 'warn'](UTF8ArrayToString(line, 0));
        line.length = 0;
      }
      return len;
    });
  },

  // Every descriptor answers as a terminal, so stdout stays line-buffered and each line reaches
  // the console as it is written.
  __syscall_ioctl__deps: [],
  __syscall_ioctl: function (fd, op, varargs) { return 0; },

  // std::random_device's source. Browsers that run WebAssembly all have crypto.getRandomValues,
  // which fills at most 64 KB a call; getentropy asks for at most 256 bytes.
  getentropy__deps: [],
  getentropy: function (buffer, size) {
    crypto.getRandomValues(HEAPU8.subarray(buffer, buffer + size));
    return 0;
  },
});
