// A level's best kept with the start it was made on, so that a best of an earlier build's start
// is never shown (or reported) against the start the level has now. The store keeps the best under
// GameStatusStorage::BestScoreKey as before, and beside it the level's leaderboard id and the
// print of its start (PuzzleMaker::StartPrint), which change when the start does.
#pragma once

#include <optional>
#include <string>

#include "game/progress/level_pars.h"

namespace qv {

class DebugLog;

// What a level's start is known by; either may be empty where it is not known (the level list
// knows the leaderboard id from the level's file, not the start's print).
struct LevelStart {
    std::string leaderboard;
    std::string print;
};

class LevelRecords {
public:
    LevelRecords() = delete;

    // Prefixes of the keys beside the best; the build index follows in decimal digits.
    static constexpr const char BestBoardKey[] = "Quorvel.BestScore.Board#";
    static constexpr const char BestStartKey[] = "Quorvel.BestScore.Start#";

    // The level's best (0 for none) when it was made on `start`. A best kept for another start, or
    // one kept before starts were kept beside bests that cannot be of this start (fewer moves than
    // a proved par), is dropped from the store with one line on `log`. An older best that may be
    // of this start is tied to it, once the start's print is known. Without a log (a list that
    // only shows bests) nothing is written: what is not of this start reads 0.
    static int Best(int buildIndex, const LevelStart& start, const std::optional<LevelPar>& par, DebugLog* log);
    // A new best, with the start it was made on.
    static void KeepBest(int buildIndex, int moves, const LevelStart& start);
};

}  // namespace qv
