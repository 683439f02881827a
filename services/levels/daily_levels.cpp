#include "services/levels/daily_levels.h"

#include <iterator>

#include "game/daily/daily_rule.h"
#include "services/levels/level_catalog.h"

namespace qv::services {

LevelBoard MakeDailyBoard(daily::DailyDate date) {
    const LevelFile level = daily::MakeDailyLevelWithPar(date);
    LevelBoard board = BoardOfLevel(level, "the daily puzzle of " + daily::FormatDate(date));
    board.par = level.par;
    return board;
}

std::shared_ptr<const LevelBoard> DailyLevels::Of(daily::DailyDate date) {
    {
        std::lock_guard<std::mutex> held(lock_);
        if (auto found = days_.find(date); found != days_.end()) return found->second;
    }
    // Proved outside the lock, so that other days' requests do not wait; two first requests of one
    // day may both prove it, and the same board is kept.
    auto made = std::make_shared<const LevelBoard>(MakeDailyBoard(date));
    std::lock_guard<std::mutex> held(lock_);
    const std::shared_ptr<const LevelBoard> kept = days_.try_emplace(date, made).first->second;
    // The days furthest from this one go first: the open days stay.
    while (days_.size() > kKeptDays) {
        auto first = days_.begin(), last = std::prev(days_.end());
        days_.erase(date.day - first->first.day > last->first.day - date.day ? first : last);
    }
    return kept;
}

}  // namespace qv::services
