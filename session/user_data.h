// Where the player's own files live: $XDG_DATA_HOME/quorvel, else ~/.local/share/quorvel.
#pragma once

#include <string>

namespace qv {

// The store file of the player, its folder created when missing; empty with `error` set when
// there is no usable folder.
std::string DefaultStorePath(std::string& error);

// The store a run uses: `requested` when given (its folder must exist), else the player's own;
// empty with `error` set when there is none or it is not a regular file.
std::string StorePathFor(const std::string& requested, std::string& error);

// Whether `file` can be written: its folder exists, and it is a regular file, a symlink to one or
// not there yet (never a folder, a device or a FIFO). A run asks before it starts, so that it
// refuses a file it could not write rather than finding out after it ends; false with `error`
// naming the `what`.
bool CanBeWritten(const std::string& file, const char* what, std::string& error);

}  // namespace qv
