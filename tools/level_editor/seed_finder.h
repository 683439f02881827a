// Choosing a level's seed: the board's own seed search (the listed cells must start unmatched),
// with what a level author also asks of a start, tried seed after seed on a copy of the board's
// grid; nothing is placed. The seed found is then confirmed by the board's search itself, as the
// level loads with it.
#pragma once

#include <functional>
#include <optional>

#include "tools/level_editor/level_session.h"

namespace qv::editor {

struct SeedWishes {
    int minUnmatched = 0;         // cells that must start unmatched, at the least
    std::optional<int> minMoves;  // the fewest moves that solve the start, when the solver is asked
    std::optional<int> maxMoves;
};

struct SeedFound {
    int seed = 0;
    int unmatched = 0;
    std::optional<int> moves;  // when moves were asked for
};

// Called with the seed being tried every kSeedsPerReport seeds; seeds run from `first` to `last`.
inline constexpr int kSeedsPerReport = 200;
using SeedProgress = std::function<void(int seed, int first, int last)>;

// Tries seeds from `first` (RandomSeed when not given) up to the board's last seed (99,999). On
// success the level keeps the seed, with findSeed cleared; with no seed left it is unchanged and
// nullopt is returned. Throws LevelError for wishes the board cannot meet at all.
std::optional<SeedFound> FindSeed(LevelSession& session, std::optional<int> first, const SeedWishes& wishes,
                                  const SeedProgress& progress = {});

}  // namespace qv::editor
