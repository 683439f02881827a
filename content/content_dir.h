// Where a run finds its content folder.
#pragma once

#include <string>

namespace qv {

// The content folder a run uses: `requested` when given, else the `data` folder beside the
// executable when it holds a build_list.json (an installed game), else the source tree's `data`
// folder (a build run from its build folder). The window, the headless runner and the game
// services use it.
std::string FindContentDir(const std::string& requested);

}  // namespace qv
