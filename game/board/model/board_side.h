// How large a board may be: wider boards could not be shown, and their grids would be huge.
#pragma once

namespace qv {

// Largest board side accepted.
inline constexpr int kMaxBoardSide = 64;

}  // namespace qv
