// A level file read as what it says: the board's settings and its two layers of dots, checked at
// their places. The game builds the level's scene from it (level_form.h); the game services make
// the level's start from it on the board model alone, without the scene.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "content/json.h"
#include "content/place.h"
#include "game/board/model/cell.h"
#include "game/board/model/grid.h"
#include "game/dots/dot_color.h"

namespace qv {

inline constexpr const char* kLevelFormKey = "level";

// The dots of one layer by cell; none for a hole.
using LevelLayer = board::Grid<std::optional<DotColor>>;

// A dot the seed search keeps off its match: the square dot of `cell`, or the moving dot placed there.
struct UnmatchedDot {
    board::Cell cell;
    bool moving = false;
};

struct LevelFile {
    int width = 0, height = 0;
    int seed = 0;
    bool findSeed = false;
    std::string leaderboard;
    int par = 0;
    bool parProved = false;
    std::vector<board::Cell> solution;  // the squares par's way turns, in order; empty when not known
    std::string chapter;                // the name of the chapter the level opens; empty for none
    int generateColors = 0;
    std::vector<UnmatchedDot> unmatched;
    std::optional<Json> tutorial;  // {"texts": [...], "circles": [...]}, either left out
    LevelLayer moving, square;     // a cell has both dots or neither
    Json objects = Json::array();  // the level's own objects in the general object form
};

// The level in `file` ({"level": {...}, "objects": [...]}), or nullopt with the failure recorded
// on `place`.
std::optional<LevelFile> ReadLevelFile(const Json& file, PlaceTracker& place);

// Whether `json` (a file in the general object form, or part of one) holds a component of one of
// `types`.
bool HoldsComponent(const Json& json, std::span<const std::string_view> types);

// Whether `json` holds a board: a level as older builds wrote it.
bool HoldsBoard(const Json& json);

}  // namespace qv
