/*
 * Builds today's board through the catalog and adds three solutions expected to pass and up to two
 * cut-down ones expected to fail, or nothing without a level.
 */
#include "services/bench/load_daily.h"

#include <chrono>

#include "game/daily/daily_rule.h"
#include "services/levels/replay.h"

namespace qv::services::load {

void AddDailyPlays(const LevelCatalog& catalog, std::vector<Play>& plays) {
    const std::string today = daily::LeaderboardOf(daily::DayOf(std::chrono::system_clock::now()));
    const std::shared_ptr<const LevelBoard> level = catalog.ForScore(today, std::chrono::system_clock::now()).level;
    if (!level) return;
    const testkit::Moves shortest = testkit::Solution(*level);
    for (int extra = 0; extra < 3; ++extra) plays.push_back({today, testkit::LongerSolution(*level, extra), true});
    // Replay keeps out a cut that still solves the board: with a one-move solution, the last move
    // alone is the whole solution.
    for (testkit::Moves forged : {testkit::Moves(shortest.begin(), shortest.end() - 1), testkit::Moves{shortest.back()}})
        if (!Replay(*level, forged).solved) plays.push_back({today, std::move(forged), false});
}

}  // namespace qv::services::load
