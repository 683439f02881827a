// Where the player's own files live: $XDG_DATA_HOME/quorvel, else ~/.local/share/quorvel.
#pragma once

#include <string>

namespace qv {

// The store file of the player, its folder created when missing; empty with `error` set when
// there is no usable folder.
std::string DefaultStorePath(std::string& error);

}  // namespace qv
