/*
 * Colours a cell by arithmetic alone: the number of colours picks a pattern, and the column plus a
 * shift per row picks the colour in it.
 */
#include "game/board/color_patterns.h"

#include <array>

namespace qv {

namespace {

struct Pattern {
    int rowStep;  // how far the colours shift from one row to the next
    // Shorter patterns leave the tail unset; it is never read, as the index stays below the number
    // of colours.
    std::array<DotColor, kMaxPatternColors> colors;
};

using C = DotColor;
constexpr std::array<Pattern, kMaxPatternColors - kMinPatternColors + 1> kPatterns{{
    {1, {C::Red, C::Blue}},
    {1, {C::Red, C::Yellow, C::Blue}},
    {2, {C::Red, C::Yellow, C::Blue, C::Green}},
    {3, {C::Red, C::Blue, C::Yellow, C::Green, C::Pink}},
    {4, {C::Red, C::Blue, C::Green, C::Purple, C::Pink, C::Yellow}},
}};

}  // namespace

std::optional<DotColor> PatternColor(int colors, int i, int j, int height) {
    if (colors < kMinPatternColors || colors > kMaxPatternColors || i < 0 || j < 0 || j >= height) return std::nullopt;
    const Pattern& pattern = kPatterns[static_cast<size_t>(colors - kMinPatternColors)];
    const int rowFromTop = height - 1 - j;
    // With 4 colours and height 5, cell (1, 2) is 2 rows down: (1 + 2 * 2) % 4 = 1, Yellow.
    const int k = (i + pattern.rowStep * rowFromTop) % colors;
    return pattern.colors[static_cast<size_t>(k)];
}

}  // namespace qv
