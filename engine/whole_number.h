// Decimal whole numbers of the store's fields and the services' records, read whole and within a
// range.
#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

namespace qv {

// The whole of `text` as a number from `min` to `max`: an optional '-', then decimal digits and
// nothing else (no '+', no spaces). Empty text, anything else and numbers out of range are refused.
std::optional<std::int64_t> ReadWholeNumber(std::string_view text, std::int64_t min, std::int64_t max);

template <class T>
std::optional<T> ReadWholeNumber(std::string_view text) {
    static_assert(std::numeric_limits<T>::is_signed && sizeof(T) <= sizeof(std::int64_t));
    const auto value = ReadWholeNumber(text, std::numeric_limits<T>::min(), std::numeric_limits<T>::max());
    if (!value) return std::nullopt;
    return static_cast<T>(*value);
}

}  // namespace qv
