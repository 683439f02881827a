#include "game/daily/daily_date.h"

#include <cstdio>

namespace qv::daily {

namespace {

std::optional<int> Digits(std::string_view text) {
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

}  // namespace

std::optional<DailyDate> ParseDate(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    const std::optional<int> year = Digits(text.substr(0, 4));
    const std::optional<int> month = Digits(text.substr(5, 2));
    const std::optional<int> day = Digits(text.substr(8, 2));
    if (!year || !month || !day || *year < kFirstYear || *year > kLastYear) return std::nullopt;
    const std::chrono::year_month_day date{std::chrono::year{*year}, std::chrono::month{static_cast<unsigned>(*month)},
                                           std::chrono::day{static_cast<unsigned>(*day)}};
    if (!date.ok()) return std::nullopt;
    return DailyDate{std::chrono::sys_days{date}};
}

std::string FormatDate(DailyDate date) {
    const std::chrono::year_month_day ymd = date.Calendar();
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(ymd.year()), static_cast<unsigned>(ymd.month()),
                  static_cast<unsigned>(ymd.day()));
    return text;
}

DailyDate DayOf(std::chrono::system_clock::time_point now) {
    return {std::chrono::floor<std::chrono::days>(now)};
}

DayWindow WindowAt(DailyDate date, std::chrono::system_clock::time_point now) {
    const std::chrono::system_clock::time_point begins = date.day - kEarliestOffset;
    const std::chrono::system_clock::time_point closes = date.Next().day + kLatestOffset + kGraceAfterEnd;
    if (now < begins) return DayWindow::NotBegun;
    if (now > closes) return DayWindow::Closed;
    return DayWindow::Open;
}

}  // namespace qv::daily
