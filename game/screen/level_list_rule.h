// What the level list says of each level, read from the stored progress: its number, whether it is
// solved, its best and par, and whether a tap opens it. A tap opens exactly the levels the arrows
// could walk to today: the first level, every level up to the one after the last finished, and the
// one on screen.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qv {

struct LevelStanding {
    int buildIndex = 0;
    int number = 0;          // as the player sees it: 1 for the first level
    bool solved = false;     // finished once (a best, or at or below the last finished level)
    bool reachable = false;  // a tap opens it
    bool current = false;    // the level on screen
    int best = 0;            // fewest moves of a solve; 0 while there is none
    std::optional<int> par;  // fewest moves from the start, when the level knows it
    bool parProved = true;   // false: the par is only the best way known, no fewer proved impossible
    std::string chapter;     // the name of the chapter the level opens, "" for none
};

// Whether the arrows could reach `level` from the stored progress. Compared in 64 bits: the store
// may hold any 32-bit value.
bool ReachableFromList(int level, std::int32_t lastFinished, int currentLevel, int lastLevel);

// Every level from the first build index to `lastLevel`, as the bound store holds them now. When
// a later level opens a chapter and the first opens none, the first opens `openingChapter`.
std::vector<LevelStanding> ReadLevelStandings(int lastLevel, int currentLevel, const std::string& openingChapter = "");

}  // namespace qv
