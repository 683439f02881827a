// A way to solved that the game already knows from a level's start, such as the level's recorded
// solution. From the start, or from any position reached by following a first part of it, the rest
// of it solves the board: no hint from there need take more moves.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "game/board/model/cell.h"
#include "game/solver/puzzle.h"
#include "game/solver/solver.h"

namespace qv::solver {

class KnownWay {
public:
    KnownWay() = default;
    // A way that turns a square that cannot turn, or that does not end solved, is no way: empty.
    KnownWay(const Puzzle& puzzle, const Position& start, const std::vector<board::Cell>& moves);

    bool empty() const { return along_.empty(); }
    // Its moves from the start; 0 when empty.
    std::size_t size() const { return along_.empty() ? 0 : along_.size() - 1; }
    // The rest of the way from `p` when `p` lies on it, the fewest moves left where it passes `p`
    // more than once.
    std::optional<std::vector<board::Cell>> From(const Position& p) const;
    // How many of its moves lead to `p`, where it lies on the way (the last time it passes it).
    std::optional<std::size_t> MovesTo(const Position& p) const;

private:
    std::vector<Position> along_;     // the start, then the position after each move
    std::vector<board::Cell> moves_;
};

// The squares that `moves` name, by index in the puzzle's squares, when every one can turn and
// they take `start` to solved.
std::optional<std::vector<std::size_t>> WayThatSolves(const Puzzle& puzzle, const Position& start,
                                                      const std::vector<board::Cell>& moves);

// A search's answer, never longer than `rest`, a way known to solve the same position: proved when
// the search showed that no way is shorter than it.
Solution CappedBy(Solution found, const std::vector<board::Cell>& rest);

}  // namespace qv::solver
