// The rules a level's scene must keep for the board to play it. Every scene read from a file is
// checked against them (through the content layer's scene validators), and the level editor checks
// what it is about to save.
#pragma once

#include <optional>

#include "content/scene_problem.h"
#include "game/board/model/board_side.h"

namespace qv {

// A scene without a board is not a level and passes. A level passes when it has exactly one board
// whose Width and Height lie within 1 .. kMaxBoardSide, when every active dot stands on a whole cell
// of that grid, carries a mesh renderer and a fade, has a Color of alpha 1 (anything else could
// never match its cell's other dot) and shares its cell with exactly one dot of the
// other layer, and when every dot listed for the seed search is one of those dots. The first
// problem found is returned, naming the cell.
std::optional<SceneProblem> ValidateLevel(const SceneRoots& roots);

}  // namespace qv
