/*
 * Feeds the level's targets and shuffled start to a background solver search, and on the first
 * poll with an answer keeps a copy of the level with its par recorded.
 */
#include "game/daily/daily_par_search.h"

#include "game/daily/daily_rule.h"

namespace qv::daily {

DailyParSearch::DailyParSearch(LevelFile level)
    : level_(level),
      search_(nullptr, PuzzleOf(level), StartOf(level), {kDailyParBudget.search}, 1, kDailyParBudget.packedPositions) {}

const std::optional<LevelFile>& DailyParSearch::Poll() {
    if (proved_) return proved_;
    const std::optional<solver::SearchAnswer>& answer = search_.Poll();
    if (!answer) return proved_;
    proved_ = level_;
    RecordPar(*proved_, answer->solution);
    return proved_;
}

}  // namespace qv::daily
