// Whether a cell is matched: it holds both a square dot and a moving dot, of one colour.
#pragma once

#include <optional>

namespace qv::board {

template <class Color>
constexpr bool CellMatches(const std::optional<Color>& square, const std::optional<Color>& moving) {
    return square && moving && *square == *moving;
}

}  // namespace qv::board
