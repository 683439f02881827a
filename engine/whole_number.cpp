#include "engine/whole_number.h"

namespace qv {

std::optional<std::int64_t> ReadWholeNumber(std::string_view text, std::int64_t min, std::int64_t max) {
    const bool negative = !text.empty() && text.front() == '-';
    if (negative) text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    // The bound of the magnitude on this side of zero, so that no digit can overflow; -(min + 1) + 1
    // keeps the most negative number from overflowing itself.
    std::uint64_t limit = 0;
    if (negative && min < 0) limit = static_cast<std::uint64_t>(-(min + 1)) + 1;
    if (!negative && max > 0) limit = static_cast<std::uint64_t>(max);
    std::uint64_t magnitude = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        const auto digit = static_cast<std::uint64_t>(c - '0');
        if (digit > limit || magnitude > (limit - digit) / 10) return std::nullopt;
        magnitude = magnitude * 10 + digit;
    }
    const auto value = static_cast<std::int64_t>(negative ? 0 - magnitude : magnitude);
    if (value < min || value > max) return std::nullopt;
    return value;
}

}  // namespace qv
