/*
 * Turns fixed-width date text into a UTC day and back, and judges whether an instant lies within a
 * day's scoring hours. Parsing checks the layout first, then the digits and the year range, then
 * the calendar, so a day is built only from a real date. Nothing here keeps state between calls.
 */
#include "game/daily/daily_date.h"


namespace qv::daily {

namespace {

// The fixed slices of two or four characters passed in keep the value within int.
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
    // Converting an impossible date would roll it over, 2023-02-29 becoming 1 March, so it is
    // refused first.
    if (!date.ok()) return std::nullopt;
    return DailyDate{std::chrono::sys_days{date}};
}

namespace {

// Digits written by hand: the browser's download carries no printf for four numbers.
void AppendDigits(std::string& text, unsigned value, int width) {
    std::string digits(static_cast<std::size_t>(width), '0');
    // Fills from the right, so 7 at width 2 gives 07.
    for (int k = width - 1; k >= 0 && value > 0; --k, value /= 10) digits[static_cast<std::size_t>(k)] = static_cast<char>('0' + value % 10);
    text += digits;
}

}  // namespace

std::string FormatDate(DailyDate date) {
    const std::chrono::year_month_day ymd = date.Calendar();
    std::string text;
    AppendDigits(text, static_cast<unsigned>(static_cast<int>(ymd.year())), 4);
    text += '-';
    AppendDigits(text, static_cast<unsigned>(ymd.month()), 2);
    text += '-';
    AppendDigits(text, static_cast<unsigned>(ymd.day()), 2);
    return text;
}

DailyDate DayOf(std::chrono::system_clock::time_point now) {
    return {std::chrono::floor<std::chrono::days>(now)};
}

DayWindow WindowAt(DailyDate date, std::chrono::system_clock::time_point now) {
    const std::chrono::system_clock::time_point begins = date.day - kEarliestOffset;
    // For 2024-03-10 the window runs from 10:00 UTC on 9 March to 12:00 UTC on 13 March, both ends
    // included.
    const std::chrono::system_clock::time_point closes = date.Next().day + kLatestOffset + kGraceAfterEnd;
    if (now < begins) return DayWindow::NotBegun;
    if (now > closes) return DayWindow::Closed;
    return DayWindow::Open;
}

}  // namespace qv::daily
