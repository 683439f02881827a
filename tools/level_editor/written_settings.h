// The level's settings as its file writes them, before the game's creation routine acts on them:
// opening a level that searches for its seed runs the search and clears the flag.
#pragma once

#include <filesystem>

namespace qv::editor {

// Whether the file's level asks for a seed search at every start. Reads nothing but the flag: a
// file the game would refuse is told by opening it.
bool WritesFindSeed(const std::filesystem::path& file);

}  // namespace qv::editor
