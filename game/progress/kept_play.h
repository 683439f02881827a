// The level in play as the store keeps it between runs: which level, the start it was played
// from, the moves made and those undone (for redo), and whether a hint has shown. The board is
// its start turned through the moves made, so these few fields bring back the exact board, and
// the moves made stay the whole solve a server replays.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/board/model/cell.h"

namespace qv {

struct KeptPlay {
    int level = 0;
    // What the level's start looks like (see PuzzleMaker::StartPrint): a level remade since no
    // longer matches it.
    std::string start;
    std::vector<board::Cell> made;
    std::vector<board::Cell> undone;  // the next to redo last
    bool hinted = false;
};

// The text kept under the store key, and back; nothing for text that is not a whole kept play
// (an empty value, a value from another build, a damaged one).
std::string WriteKeptPlay(const KeptPlay& play);
std::optional<KeptPlay> ReadKeptPlay(const std::string& text);

}  // namespace qv
