// The game reads, sets aside and replaces only regular files: a path given to it may name a device,
// a folder or a FIFO, which it must neither open for reading (a FIFO would block), move nor replace.
// A symlink is followed to the file it names, so that the link stays and its target is kept up to date.
#pragma once

#include <optional>
#include <string>

namespace qv {

struct RegularFile {
    std::string path;     // `path` itself, or the end of the symlinks at `path`
    bool exists = false;  // false: nothing is there yet, and a write creates it
};

// Where a read or write of `path` lands. nullopt with `error` saying why ("it is a folder, not a
// regular file") when that is anything but a regular file or a name not taken yet.
std::optional<RegularFile> ResolveRegularFile(const std::string& path, std::string& error);

// Whether `path` names a regular file, following links, as std::filesystem::is_regular_file does
// but without the library's error-text machinery, which would weigh on the browser build.
bool IsRegularFile(const std::string& path);

// Reads the whole regular file at `path` (already resolved), refusing anything else without
// blocking on it; false with `error` saying why.
bool ReadRegularFile(const std::string& path, std::string& text, std::string& error);

}  // namespace qv
