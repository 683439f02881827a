// The day's par proved off the frame loop, through the hint's background search (a thread of its
// own natively; where there is none, a part at each poll), so that opening the daily puzzle never
// holds up a frame. The proof is the rule's (daily_rule.h): the same budget, so the same par as
// the game services keep.
#pragma once

#include <optional>

#include "game/level_file/level_file.h"
#include "game/solver/background_search.h"

namespace qv::daily {

class DailyParSearch {
public:
    // Starts the proof of `level`'s par.
    explicit DailyParSearch(LevelFile level);

    // The level with its par once the proof has ended: waited for when the background search's
    // polls wait (the headless runner, the tests), else nullopt until it is ready.
    const std::optional<LevelFile>& Poll();

private:
    LevelFile level_;
    solver::BackgroundSearch search_;
    std::optional<LevelFile> proved_;
};

}  // namespace qv::daily
