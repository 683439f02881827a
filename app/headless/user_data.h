// Where the player's own files live: $XDG_DATA_HOME/quorvel, else ~/.local/share/quorvel.
#pragma once

#include <string>

namespace qv {

// The store file of the player, its folder created when missing; empty with `error` set when
// there is no usable folder.
std::string DefaultStorePath(std::string& error);

// The store a run uses: `requested` when given (its folder must exist), else the player's own;
// empty with `error` set when there is none.
std::string StorePathFor(const std::string& requested, std::string& error);

// Whether the folder that is to hold `file` exists, so that a run refuses a file it could not
// write before it starts rather than after it ends; false with `error` naming the `what`.
bool FolderExists(const std::string& file, const char* what, std::string& error);

}  // namespace qv
