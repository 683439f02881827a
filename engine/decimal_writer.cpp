/*
 * Turns doubles into text in two ways: as the shortest digits that read back as the same double,
 * laid out with a point or an exponent, or rounded to a chosen number of significant digits
 * through printf.
 */
#include "engine/decimal_writer.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string_view>

#include <dragonbox/dragonbox.h>

namespace qv {
namespace {

void AppendExponent(std::string& out, int e) {
    out += e < 0 ? '-' : '+';
    const unsigned k = static_cast<unsigned>(e < 0 ? -e : e);
    if (k >= 100) out += static_cast<char>('0' + k / 100);
    out += static_cast<char>('0' + k / 10 % 10);
    out += static_cast<char>('0' + k % 10);
}

// digits * 10^exponent in fixed notation from 10^-4 to 10^15, else as d.ddde+XX.
void AppendFormatted(std::string& out, std::string_view digits, int exponent) {
    constexpr int kMinExp = -4, kMaxExp = 15;
    // n is where the decimal point falls, counted from the first digit: 125 with exponent -1 gives
    // n = 2 and 12.5, 15 with exponent 2 gives n = 4 and 1500.0, 15 with exponent -5 gives n = -3
    // and 0.00015.
    const int k = static_cast<int>(digits.size()), n = k + exponent;
    if (k <= n && n <= kMaxExp) {
        out.append(digits).append(static_cast<std::size_t>(n - k), '0').append(".0");
    } else if (0 < n && n <= kMaxExp) {
        out.append(digits.substr(0, static_cast<std::size_t>(n))).append(".").append(digits.substr(static_cast<std::size_t>(n)));
    } else if (kMinExp < n && n <= 0) {
        out.append("0.").append(static_cast<std::size_t>(-n), '0').append(digits);
    } else {
        out += digits[0];
        if (k > 1) out.append(".").append(digits.substr(1));
        out += 'e';
        AppendExponent(out, n - 1);
    }
}

}  // namespace

void AppendJsonDouble(std::string& out, double value) {
    // Tests the sign bit, not value < 0, so that negative zero comes out as -0.0.
    if (std::signbit(value)) {
        out += '-';
        value = -value;
    }
    // Zero must leave here: to_decimal takes only finite, non-zero values.
    if (value == 0) {
        out += "0.0";
        return;
    }
    // The compact cache: a short table and a little arithmetic in place of the full table, for
    // numbers written now and then.
    namespace policy = jkj::dragonbox::policy;
    const auto decimal = jkj::dragonbox::to_decimal(value, policy::sign::ignore, policy::cache::compact);
    char digits[24];
    const char* end = std::to_chars(digits, digits + sizeof digits, decimal.significand).ptr;
    AppendFormatted(out, std::string_view(digits, static_cast<std::size_t>(end - digits)), decimal.exponent);
}

std::string GeneralDecimal(double value, int precision) {
    char text[64];
    // printf treats a negative precision as absent and would use six digits, hence the floor of 1.
    const int length = std::snprintf(text, sizeof text, "%.*g", precision < 1 ? 1 : precision, value);
    return std::string(text, static_cast<std::size_t>(length));
}

}  // namespace qv
