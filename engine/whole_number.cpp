/*
 * Parses text as a 64-bit number first, then checks it against the caller's range.
 */
#include "engine/whole_number.h"

#include <charconv>

namespace qv {

std::optional<std::int64_t> ReadWholeNumber(std::string_view text, std::int64_t min, std::int64_t max) {
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // Past 64 bits error is set; "12a" parses as 12 but leaves stop at the 'a'.
    if (error != std::errc() || stop != end) return std::nullopt;
    if (value < min || value > max) return std::nullopt;
    return value;
}

}  // namespace qv
