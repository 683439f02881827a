// The puzzles of the days asked for, made by the game's daily rule with their pars proved, and kept
// so that a day's proof runs once while its scores come in. Safe to share between threads.
#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <mutex>

#include "game/daily/daily_date.h"
#include "services/levels/level_board.h"

namespace qv::services {

class DailyLevels {
public:
    // Days kept at once; a day asked for again after it fell out is made again, the same.
    static constexpr std::size_t kKeptDays = 16;

    std::shared_ptr<const LevelBoard> Of(daily::DailyDate date);

private:
    std::mutex lock_;
    std::map<daily::DailyDate, std::shared_ptr<const LevelBoard>> days_;
};

// The day's board, par included, made afresh.
LevelBoard MakeDailyBoard(daily::DailyDate date);

}  // namespace qv::services
