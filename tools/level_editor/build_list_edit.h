// The level entries of a build list: the scenes before the first level (the main scene, the empty
// scene, the end page) stay as they are, and the levels after them are replaced in order.
#pragma once

#include <filesystem>
#include <vector>

namespace qv::editor {

// Every level must open in the editor and lie inside the build list's folder. Throws LevelError,
// leaving the list as it was, otherwise.
void SetBuildListLevels(const std::filesystem::path& buildList, const std::vector<std::filesystem::path>& levels);

}  // namespace qv::editor
