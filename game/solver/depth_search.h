// The shortest solution, proved: depth-first searches to a growing number of moves (IDA*), each
// cut wherever the distance bound says the moves left cannot reach solved in time. Every search
// that ends without a solution proves that none takes that many moves or fewer. It runs in steps of
// a number of positions, as the beam search does.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "game/solver/distance_bound.h"
#include "game/solver/puzzle.h"

namespace qv::solver {

class DepthSearch {
public:
    // Searches for solutions of at most `maxMoves` moves.
    DepthSearch(const Puzzle& puzzle, const DistanceBound& bound, const Position& start, int maxMoves);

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
        std::int32_t sum = 0;
    };

    void StartRound(int moves);
    void Back();

    const Puzzle& puzzle_;
    const DistanceBound& bound_;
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
