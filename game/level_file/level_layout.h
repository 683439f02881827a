// What a level file leaves unsaid because every level has it the same: the names of the objects
// the file stands for, the letters of the colours, the standard dots.
#pragma once

#include <optional>
#include <string>

#include "content/json.h"
#include "game/dots/dot_color.h"
#include "game/level_file/level_letters.h"

namespace qv {

class ComponentRegistry;

namespace level_layout {

inline constexpr const char* kRoot = "Level";
inline constexpr const char* kTag = "Puzzle";
inline constexpr const char* kTemplates = "Templates";
inline constexpr const char* kBoard = "Board";
inline constexpr const char* kMovingTemplate = "MovingDot";
inline constexpr const char* kSquareTemplate = "SquareDot";

// The objects before the level's own general objects under the root: templates, then the board.
inline constexpr int kFixedChildren = 2;

// "Moving 2 1", "Square 2 1"
std::string DotName(int i, int j, bool moving);
// "Level/Board/Moving 2 1"
std::string DotPath(int i, int j, bool moving);
std::string TemplatePath(bool moving);

// The standard dot of `color` on cell (i, j) in the general object form, as the level editor's
// board makes and colours it; named by DotName.
Json DotJson(const ComponentRegistry& registry, DotColor color, int i, int j, bool moving);

}  // namespace level_layout
}  // namespace qv
