/*
 * Keeps each day's fewest moves in GameStatusStorage under a key made from the date. The streak
 * and the level list's words are worked out from those bests on each call, so no separate count
 * can fall out of step. The current day comes from the clock unless setToday holds one.
 */
#include "game/progress/daily_record.h"

#include <chrono>

#include "game/progress/game_status_storage.h"

namespace qv {

namespace {

std::optional<daily::DailyDate> setToday;

// Further back than any player has played: the walk back over the store ends there.
constexpr int kLongestStreak = 100'000;

std::string Plural(int count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

}  // namespace

std::string DailyRecord::BestKeyOf(daily::DailyDate day) { return BestKey + daily::FormatDate(day); }

int DailyRecord::Best(daily::DailyDate day) {
    // A negative stored number reads as unsolved, so callers can test the result as true or false.
    const int best = GameStatusStorage::getInt(BestKeyOf(day));
    return best > 0 ? best : 0;
}

bool DailyRecord::RecordSolve(daily::DailyDate day, int moves) {
    if (moves <= 0) return false;
    const int best = Best(day);
    // With 7 kept, another 7 returns false and 6 replaces it; 0 means no best yet, so a first
    // solve is kept whatever its count.
    if (best != 0 && best <= moves) return false;
    GameStatusStorage::SetInt(BestKeyOf(day), moves);
    return true;
}

int DailyRecord::Streak(daily::DailyDate today) {
    // Solved on the 3rd and 4th, the streak on the 5th is 2 before today's solve and 3 after it.
    daily::DailyDate day = Best(today) ? today : today.Next(-1);
    int streak = 0;
    while (streak < kLongestStreak && Best(day)) {
        ++streak;
        day = day.Next(-1);
    }
    return streak;
}

std::string DailyRecord::Standing(daily::DailyDate today) {
    const int best = Best(today), streak = Streak(today);
    std::string words = "Daily " + daily::FormatDate(today) + ": ";
    words += best ? "solved in " + Plural(best, "move", "moves") : std::string("not solved yet");
    if (streak > 0) words += ", " + Plural(streak, "day", "days") + " in a row";
    return words;
}

daily::DailyDate DailyRecord::Today() {
    return setToday ? *setToday : daily::DayOf(std::chrono::system_clock::now());
}

void DailyRecord::SetToday(std::optional<daily::DailyDate> day) { setToday = day; }

}  // namespace qv
