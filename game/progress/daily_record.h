// What the player made of the daily puzzles, kept in the store beside the levels' bests: each
// day's fewest moves, from which the level list tells whether today's is solved and the streak of
// days solved in a row.
#pragma once

#include <optional>
#include <string>

#include "game/daily/daily_date.h"

namespace qv {

class DailyRecord {
public:
    DailyRecord() = delete;

    // A day's best, by its date: "Quorvel.Daily.Best.2027-01-05" holds the fewest moves of a solve
    // made without a hint; missing (or 0) when the day is not solved.
    static constexpr const char BestKey[] = "Quorvel.Daily.Best.";

    static std::string BestKeyOf(daily::DailyDate day);
    static int Best(daily::DailyDate day);
    // Keeps `moves` as the day's best when it is fewer than the best kept; true when it is.
    static bool RecordSolve(daily::DailyDate day, int moves);
    // Days solved in a row, up to today; a streak whose last day is yesterday still stands while
    // today is not solved.
    static int Streak(daily::DailyDate today);
    // "Daily 2027-01-05: solved in 7 moves, 3 days in a row", for the level list.
    static std::string Standing(daily::DailyDate today);

    // Today, in UTC; or the day set, so that replays and tests see one day whenever they run.
    static daily::DailyDate Today();
    static void SetToday(std::optional<daily::DailyDate> day);
};

}  // namespace qv
