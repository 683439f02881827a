// A day of the daily puzzle: a UTC calendar date, read and written as YYYY-MM-DD, and the hours in
// which a score for it is still taken.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qv::daily {

struct DailyDate {
    std::chrono::sys_days day;

    std::chrono::year_month_day Calendar() const { return std::chrono::year_month_day{day}; }
    // Days since 1970-01-01.
    std::int64_t Number() const { return day.time_since_epoch().count(); }
    DailyDate Next(int days = 1) const { return {day + std::chrono::days{days}}; }
    // Spelled out: the browser's C++ library has no three-way comparison of time points.
    friend bool operator==(const DailyDate& a, const DailyDate& b) { return a.day == b.day; }
    friend bool operator<(const DailyDate& a, const DailyDate& b) { return a.day < b.day; }
};

// Years the daily puzzle knows: four digits, so that an id never reads two ways.
inline constexpr int kFirstYear = 2000;
inline constexpr int kLastYear = 9999;

// "YYYY-MM-DD" exactly (digits only, a real calendar day); nullopt for anything else.
std::optional<DailyDate> ParseDate(std::string_view text);
std::string FormatDate(DailyDate date);

// The UTC day `now` falls in.
DailyDate DayOf(std::chrono::system_clock::time_point now);

// A day's puzzle opens when the day begins at the first place on Earth (UTC+14) and closes 48
// hours after it ends at the last (UTC-12), so that a game that was offline still gets its score in.
inline constexpr std::chrono::hours kEarliestOffset{14};
inline constexpr std::chrono::hours kLatestOffset{12};
inline constexpr std::chrono::hours kGraceAfterEnd{48};

enum class DayWindow { Open, NotBegun, Closed };
DayWindow WindowAt(DailyDate date, std::chrono::system_clock::time_point now);

}  // namespace qv::daily
