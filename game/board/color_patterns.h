// The five colourings the editor offers for a new board, for 2 to 6 colours. Each gives the
// top-left cell Red.
#pragma once

#include <optional>

#include "game/dots/dot_color.h"

namespace qv {

inline constexpr int kMinPatternColors = 2;
inline constexpr int kMaxPatternColors = 6;

// The colour of cell (i, j) on a board of `height` rows in the pattern of `colors` colours; none
// for a number of colours without a pattern.
std::optional<DotColor> PatternColor(int colors, int i, int j, int height);

}  // namespace qv
