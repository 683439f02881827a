// The shortest way to solve a position, on the board model alone. `Solve` tries, in turn: the
// search from both ends on a board that packs into 64 bits (exact); a beam search, which finds a
// short solution fast; a depth-first search with the distance bound (IDA*), which either finds a
// shorter one, proves the beam's shortest, or runs out of its budget and leaves a lower bound.
// `Search` is the last two, run in steps, for a game that must not wait on it.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/board/model/cell.h"
#include "game/solver/puzzle.h"

namespace qv::solver {

struct Solution {
    bool found = false;
    std::vector<board::Cell> moves;  // when found: the squares to turn, in order
    bool proved = false;             // no solution takes fewer moves
    int atLeast = 0;                 // no solution takes fewer moves than this
    std::string why;                 // what was and was not shown, when not proved
};

struct SearchBudget {
    int beamWidth = 256;
    std::size_t proofPositions = 2'000'000;  // for the depth-first search
    int maxMoves = 400;
    std::size_t finishPositions = 200'000;  // for each try to finish in a window
};

struct SolveBudget {
    std::size_t packedPositions = 12'000'000;  // for the search from both ends; 0 skips it
    SearchBudget search{4096, 200'000'000, 400, 4'000'000};
};

Solution Solve(const Puzzle& puzzle, const Position& start, const SolveBudget& budget = {});

class Search {
public:
    Search(Puzzle puzzle, const Position& start, const SearchBudget& budget);
    ~Search();
    Search(const Search&) = delete;
    Search& operator=(const Search&) = delete;

    // Looks at up to about `positions` positions; true once the search has ended.
    bool Step(std::size_t positions);
    bool done() const;
    // What the search knows so far: once done, its answer.
    Solution Result() const;

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

}  // namespace qv::solver
