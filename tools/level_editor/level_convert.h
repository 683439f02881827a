// Converting a level file that an older build wrote in the general object form into the level
// file of today, in place.
#pragma once

#include <filesystem>

namespace qv::editor {

enum class Conversion { Converted, AlreadyCurrent };

// Reads `path` as it was written, writes the level file that builds the same objects through a
// temporary file and a rename. Throws LevelError, leaving the file as it was, when the level
// breaks a rule of the game or holds what the level file cannot.
Conversion ConvertLevelFile(const std::filesystem::path& path);

}  // namespace qv::editor
