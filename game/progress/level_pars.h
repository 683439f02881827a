// The levels' pars as the level list shows them before any level is loaded. The content loader,
// which knows where the levels' files are, gives the source; with none, no level has a par.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace qv {

struct LevelPar {
    int moves = 0;        // the fewest moves from the level's start that the solver found
    bool proved = false;  // and proved that no fewer will do
    std::string leaderboard{};  // the level's leaderboard id, which changes when its start does
};

using LevelParSource = std::function<std::optional<LevelPar>(int buildIndex)>;

class LevelPars {
public:
    LevelPars() = delete;
    static void SetSource(LevelParSource source);
    static std::optional<LevelPar> Of(int buildIndex);
};

}  // namespace qv
