// Which move may follow which in a search, without losing any shortest solution: turns of squares
// that share no cell can be swapped, so only one order of them is tried (the lower square first),
// and four turns of one square in a row are no move at all.
#pragma once

#include <cstddef>

#include "game/solver/puzzle.h"

namespace qv::solver {

// `last` is the move before, `run` how many times in a row it was made (0 at the start).
inline bool MayFollow(const Puzzle& puzzle, std::size_t last, int run, std::size_t next) {
    if (run == 0) return true;
    if (next == last) return run < 3;
    return next > last || puzzle.Overlap(next, last);
}

}  // namespace qv::solver
