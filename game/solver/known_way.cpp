/*
 * Replays a list of moves and accepts it only if each names a square and the last leaves the board
 * solved. An accepted way is kept as its positions and moves, so that a position is looked up by
 * comparison and answered with the moves after it.
 */
#include "game/solver/known_way.h"

#include <algorithm>
#include <string>

namespace qv::solver {

std::optional<std::vector<std::size_t>> WayThatSolves(const Puzzle& puzzle, const Position& start,
                                                      const std::vector<board::Cell>& moves) {
    if (start.size() != puzzle.cells()) return std::nullopt;
    std::vector<std::size_t> squares;
    Position p = start;
    for (board::Cell move : moves) {
        const std::size_t square = puzzle.SquareAt(move);
        if (square == puzzle.squares().size()) return std::nullopt;
        puzzle.Turn(p, square);
        squares.push_back(square);
    }
    if (!puzzle.Solved(p)) return std::nullopt;
    return squares;
}

KnownWay::KnownWay(const Puzzle& puzzle, const Position& start, const std::vector<board::Cell>& moves) {
    const auto squares = WayThatSolves(puzzle, start, moves);
    if (!squares) return;
    moves_ = moves;
    along_.push_back(start);
    for (std::size_t square : *squares) {
        Position next = along_.back();
        puzzle.Turn(next, square);
        along_.push_back(std::move(next));
    }
}

std::optional<std::size_t> KnownWay::MovesTo(const Position& p) const {
    // Searched from the end: a way of 8 moves that passes `p` after 2 and after 5 gives 5, leaving
    // 3.
    for (std::size_t k = along_.size(); k-- > 0;)
        if (along_[k] == p) return k;
    return std::nullopt;
}

std::optional<std::vector<board::Cell>> KnownWay::From(const Position& p) const {
    const auto moves = MovesTo(p);
    if (!moves) return std::nullopt;
    return std::vector<board::Cell>(moves_.begin() + static_cast<std::ptrdiff_t>(*moves), moves_.end());
}

Solution CappedBy(Solution found, const std::vector<board::Cell>& rest) {
    if (found.found && found.moves.size() <= rest.size()) return found;
    const int moves = static_cast<int>(rest.size());
    found.found = true;
    found.moves = rest;
    // Judged before `atLeast` is lowered: against a rest of 9 moves, an `atLeast` of 9 or 12
    // proves it and becomes 9, while 7 does not and stays.
    found.proved = found.atLeast >= moves;
    found.atLeast = std::min(found.atLeast, moves);
    found.why = found.proved ? "" : "a way known before; none takes fewer than " + std::to_string(found.atLeast) + " moves";
    return found;
}

}  // namespace qv::solver
