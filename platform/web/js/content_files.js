// The game's content as a read-only folder at /data, from the pack that web/tools/pack-content.mjs
// makes (quorvel.data): the few file calls the content reader makes (open, read, seek, close, stat,
// readlink, getcwd), answered here in place of emscripten's whole file system, which the build
// leaves out (-sFILESYSTEM=0). Nothing can be written: the saved progress lives in localStorage.
//
// The pack is fetched as soon as this script runs, alongside the WebAssembly, and the game's main
// waits for it (js/hand_over.js).
mergeInto(LibraryManager.library, {
  $qvContent__postset: 'qvContent.start();',
  $qvContent: {
    url: 'quorvel.data',
    files: null,    // path -> Uint8Array
    folders: null,  // path -> true, every folder above a file and the root
    open: [],       // fd -> {bytes, at}, from fd 3 on
    loading: null,

    start: function () {
      qvContent.loading = fetch(qvContent.url).then(function (response) {
        if (!response.ok) throw new Error('HTTP ' + response.status);
        return response.arrayBuffer();
      }).then(function (buffer) {
        qvContent.unpack(new Uint8Array(buffer));
      }, function (error) {
        throw new Error('Its content (' + qvContent.url + ') did not arrive: ' + error.message);
      });
    },
    unpack: function (pack) {
      var line = pack.indexOf(10);
      if (line < 0) throw new Error('Its content (' + qvContent.url + ') is not a content pack.');
      var index = JSON.parse(new TextDecoder().decode(pack.subarray(0, line)));
      var files = new Map(), folders = new Map([['/', true]]);
      var at = line + 1;
      index.forEach(function (entry) {
        var path = entry[0], size = entry[1];
        if (at + size > pack.length) throw new Error('Its content (' + qvContent.url + ') is cut short.');
        files.set(path, pack.subarray(at, at + size));
        at += size;
        for (var slash = path.lastIndexOf('/'); slash > 0; slash = path.lastIndexOf('/', slash - 1))
          folders.set(path.slice(0, slash), true);
      });
      qvContent.files = files;
      qvContent.folders = folders;
    },
    // An absolute path without '.', '..' or doubled slashes; the working folder is the root.
    normal: function (pathPtr) {
      var path = UTF8ToString(pathPtr);
      // Most paths the reader asks for already are (a few hundred calls at start).
      if (path[0] == '/' && !/\/\/|\/\.\.?(\/|$)|.\/$/.test(path)) return path;
      var parts = [];
      path.split('/').forEach(function (part) {
        if (part == '..') parts.pop();
        else if (part && part != '.') parts.push(part);
      });
      return '/' + parts.join('/');
    },
    // What the path names: a file's bytes, true for a folder, null for nothing.
    find: function (pathPtr) {
      var path = qvContent.normal(pathPtr);
      return qvContent.files.get(path) || (qvContent.folders.has(path) ? true : null);
    },
    stream: function (fd) {
      return fd >= 3 ? qvContent.open[fd] : undefined;
    },
    // A size or an offset (whole, below 2^53) as the 64-bit integer at ptr.
    setI64: function (ptr, value) {
      HEAP32[ptr >> 2] = value >>> 0;
      HEAP32[(ptr >> 2) + 1] = Math.floor(value / 0x100000000);
    },
  },

  __syscall_open__deps: ['$qvContent'],
  __syscall_open: function (path, flags, varargs) {
    var found = qvContent.find(path);
    if (!found) return (flags & {{{ cDefine('O_CREAT') }}}) ? -{{{ cDefine('EROFS') }}} : -{{{ cDefine('ENOENT') }}};
    if (flags & {{{ cDefine('O_ACCMODE') }}}) return -{{{ cDefine('EROFS') }}};
    if (found === true) return -{{{ cDefine('EISDIR') }}};
    var fd = 3;
    while (qvContent.open[fd]) ++fd;
    qvContent.open[fd] = {bytes: found, at: 0};
    return fd;
  },

  __syscall_stat64__deps: ['$qvContent'],
  __syscall_stat64: function (path, buf) {
    var found = qvContent.find(path);
    if (!found) return -{{{ cDefine('ENOENT') }}};
    HEAPU8.fill(0, buf, buf + {{{ C_STRUCTS.stat.__size__ }}});
    var folder = found === true;
    {{{ makeSetValue('buf', C_STRUCTS.stat.st_mode, 'folder ? 0x416d /* S_IFDIR | 0555 */ : 0x8124 /* S_IFREG | 0444 */', 'i32') }}};
    {{{ makeSetValue('buf', C_STRUCTS.stat.st_nlink, '1', 'i32') }}};
    qvContent.setI64(buf + {{{ C_STRUCTS.stat.st_size }}}, folder ? 4096 : found.length);
    {{{ makeSetValue('buf', C_STRUCTS.stat.st_blksize, '4096', 'i32') }}};
    return 0;
  },

  // No links in the pack: every path that is there is not one.
  __syscall_readlink__deps: ['$qvContent'],
  __syscall_readlink: function (path, buf, bufsize) {
    return qvContent.find(path) ? -{{{ cDefine('EINVAL') }}} : -{{{ cDefine('ENOENT') }}};
  },

  __syscall_getcwd: function (buf, size) {
    if (size < 2) return -{{{ cDefine('ERANGE') }}};
    stringToUTF8('/', buf, size);
    return buf;
  },

  fd_read__deps: ['$qvContent', '$qvTransfer'],
  fd_read: function (fd, iov, iovcnt, pnum) {
    var stream = qvContent.stream(fd);
    if (!stream) return {{{ cDefine('EBADF') }}};
    return qvTransfer(iov, iovcnt, pnum, function (ptr, len) {
      var chunk = stream.bytes.subarray(stream.at, stream.at + len);
      HEAPU8.set(chunk, ptr);
      stream.at += chunk.length;
      return chunk.length;
    });
  },

  fd_seek__deps: ['$qvContent'],
  fd_seek: function (fd, {{{ defineI64Param('offset') }}}, whence, newOffset) {
    {{{ receiveI64ParamAsI32s('offset') }}}
    var stream = qvContent.stream(fd);
    if (!stream) return {{{ cDefine('EBADF') }}};
    var offset = offset_high * 0x100000000 + (offset_low >>> 0);
    var base = whence == {{{ cDefine('SEEK_SET') }}} ? 0 : whence == {{{ cDefine('SEEK_CUR') }}} ? stream.at
             : whence == {{{ cDefine('SEEK_END') }}} ? stream.bytes.length : NaN;
    var at = base + offset;
    if (!(at >= 0)) return {{{ cDefine('EINVAL') }}};
    stream.at = at;
    qvContent.setI64(newOffset, at);
    return 0;
  },

  fd_close__deps: ['$qvContent'],
  fd_close: function (fd) {
    if (!qvContent.stream(fd)) return {{{ cDefine('EBADF') }}};
    delete qvContent.open[fd];
    return 0;
  },
});

// Every other file call says it is not there (ENOSYS). Without its file system emscripten leaves
// an empty function in its place, which would answer 0, success, to a call it never carried out,
// or one that calls file system helpers that are not there.
(function () {
  var library = LibraryManager.library;
  var refusals = {
    syscall: function () { return -{{{ cDefine('ENOSYS') }}}; },
    wasi: function () { return {{{ cDefine('ENOSYS') }}}; },
  };
  Object.keys(library).forEach(function (name) {
    var kind = /^__syscall_/.test(name) ? 'syscall' : /^fd_/.test(name) ? 'wasi' : null;
    if (!kind || typeof library[name] != 'function') return;
    var body = library[name].toString().replace(/^[^{]*\{/, '').replace(/\}\s*$/, '');
    var empty = !body.replace('SYSCALLS.varargs = varargs;', '').trim();
    if (!empty && !/SYSCALLS\.(do|getStreamFromFD)/.test(body)) return;
    library[name] = refusals[kind];
  });
})();
