// Where the game's assets (fonts) are found at run time.
#pragma once

#include <string>

namespace qv {

// `requested` when given; else the assets folder beside the executable, when there is one; else
// the source tree's, for runs from a build folder.
std::string FindAssetsDir(const std::string& requested = {});

}  // namespace qv
