// Whole-file writes that a crash or power cut can't leave half done.
#pragma once

#include <string>
#include <string_view>

namespace qv {

// Writes `text` to a temporary file of its own beside `path` (a fresh name, created exclusively),
// flushes it to disk and renames it over `path`, so a reader sees the old file or the new one,
// never half of one, even while other processes write the same file: each rename moves a whole
// file of one writer, and the last one stays. A symlink at `path` is written through: its target
// is replaced and the link stays. Only a regular file is replaced; anything else (a folder, a
// device, a FIFO) is refused and left as it was. On failure no temporary file is left, and
// `error` says why ("cannot be written: ..."). The new file has the permission bits `mode` (less
// the process's umask): a file that holds a secret is written readable by its owner only.
bool WriteFileAtomically(const std::string& path, std::string_view text, std::string& error, unsigned mode = 0666);

// Removes the temporary files of writes to `path` that were cut short (the process killed
// mid-write) and are older than `minimumAgeSeconds`, so that none is taken from a write still going on.
void RemoveStaleTemporaryFiles(const std::string& path, long minimumAgeSeconds);

}  // namespace qv
