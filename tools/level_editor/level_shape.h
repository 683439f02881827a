// What makes a scene a level beyond the board's rules: the level loader removes a level by
// destroying its one root tagged "Puzzle", so everything of the level must stand under that root,
// and a level without a board would show nothing to play.
#pragma once

#include <optional>
#include <string>

#include "content/scene_problem.h"

namespace qv::editor {

inline constexpr const char* kLevelTag = "Puzzle";

// One line in the game's form ("<file>: <place>: <reason>"), or nullopt for a level in shape.
std::optional<std::string> LevelShapeProblem(const SceneRoots& roots, const std::string& file);

}  // namespace qv::editor
