// What a level is, measured from the board after the game's own creation routine: its size, dots
// and colours, its seed, how it starts and, for small boards, the fewest moves that solve it; and
// what a level must be to ship.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/dots/dot_color.h"
#include "tools/level_editor/board_state.h"
#include "tools/level_editor/level_session.h"
#include "tools/level_editor/solver.h"

namespace qv::editor {

struct LevelFacts {
    int width = 0, height = 0;
    int dots = 0, holes = 0;
    std::map<DotColor, int> colors;  // of the square dots
    int seed = 0;
    bool findSeed = false;
    std::vector<Cell> mustStartUnmatched;
    std::string leaderboard;
    BoardState initial;  // as authored: the solved arrangement
    BoardState start;    // after the shuffle the level starts from
    std::vector<Cell> startUnmatched;
    int tutorialTexts = 0, tutorialCircles = 0;
    std::optional<SolveResult> solution;  // when asked for
    int par = 0;                          // as recorded, 0 for none
    bool parProved = false;
    std::vector<Cell> parWay;  // par's own way as recorded, empty for none
};

// "17 (proved fewest)", or "80 (the fewest found; none takes fewer than 24)" when the lower bound
// is known.
std::string ParText(int par, bool proved, std::optional<int> atLeast = std::nullopt);

// `solve` asks for the fewest moves within `limits`.
LevelFacts Measure(const LevelSession& session, bool solve, const SolveLimits& limits = {});

// What is wrong with the recorded way of par: a way without a par, a square that cannot turn, or a
// way that does not solve the start in exactly `par` moves. "" when it is sound or there is none.
std::string ParWayProblem(const LevelFacts& facts);

// What keeps a measured level from shipping: it starts solved, or with fewer than a third of its
// cells unmatched; it is not authored solved; it has no leaderboard; it would search for its seed
// each time it starts. Each problem on one line, without the file.
std::vector<std::string> ShippingProblems(const LevelFacts& facts);

// What keeps any level from being played to the end: its two layers hold different numbers of
// some colour, so no arrangement of the moving dots matches the square dots. Empty when none.
std::string LayerColorProblem(const LevelFacts& facts);

// What keeps the recorded par from belonging to the level's start, judged by `fewest`, the exact
// search's answer for that start: a proved par that is not the fewest, or any par below it (or
// below the bound the search proved). Empty when the par stands or none is recorded.
std::string ParProblem(const LevelFacts& facts, const SolveResult& fewest);

// The least number of cells a level of `dots` dots must start with unmatched: a third, rounded up.
int ThirdOf(int dots);

}  // namespace qv::editor
