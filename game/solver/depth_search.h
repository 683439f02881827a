// The shortest solution, proved: depth-first searches to a growing number of moves (IDA*), each
// cut wherever the matching bound says the moves left cannot reach solved in time. With a
// perimeter, a search stops where the moves it has left are those the perimeter holds: the
// position is then either held, and the way found, or further off than the moves allow. Every
// search that ends without a solution proves that none takes that many moves or fewer. It runs in
// steps of a number of positions, so that a caller can share out its time.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "game/solver/matching_bound.h"
#include "game/solver/perimeter.h"
#include "game/solver/puzzle.h"

namespace qv::solver {

class DepthSearch {
public:
    // Searches for solutions of at most `maxMoves` moves; `perimeter` may be null.
    DepthSearch(const Puzzle& puzzle, const MatchingBound& bound, const Perimeter* perimeter, const Position& start,
                int maxMoves);

    bool Step(std::size_t& positions);
    bool done() const { return done_; }
    // No solution takes fewer moves than this (the optimum, once one is found).
    int atLeast() const { return atLeast_; }
    // When found: a shortest solution, by index in the puzzle's squares.
    const std::optional<std::vector<std::size_t>>& solution() const { return solution_; }

private:
    struct Frame {
        std::uint16_t next = 0;  // the next square to try from here
        std::uint8_t run = 0;    // how many times in a row the move into here was made
        MatchingBound::Costs costs{};
        std::int32_t near = 0;         // the nearest cells' bound, which cuts before the matching's
        Perimeter::Packed packed = 0;  // the position, packed, when there is a perimeter
    };

    void StartRound(int moves);
    void Back();
    void Found(std::vector<std::size_t> tail);

    const Puzzle& puzzle_;
    const MatchingBound& bound_;
    const Perimeter* perimeter_;
    int held_ = -1;  // the most moves from solved of which the perimeter holds every position
    int maxMoves_;
    Position position_;
    std::vector<std::uint16_t> path_;
    std::vector<Frame> frames_;  // one more than path_
    int limit_ = 0;              // this round's number of moves
    int nextLimit_ = 0;          // the least beyond it that a cut position asked for
    int atLeast_ = 0;
    bool done_ = false;
    std::optional<std::vector<std::size_t>> solution_;
};

}  // namespace qv::solver
