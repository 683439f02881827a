// The shortest way to solve a position, on the board model alone: a beam search, which finds a
// short solution fast, then a depth-first search with the matching bound (IDA*) that ends at a
// perimeter of positions near solved, which either finds a shorter one, proves the beam's
// shortest, or runs out of its budget and leaves a lower bound. The board's tables (the steps
// between cells, the perimeter) are made once and shared by every search on the board. `Search`
// runs in steps, for a caller that shares out its time; `Solve` runs one to its end. A way already
// known from the start (a level's recorded solution, or the rest of it) caps the search: its answer
// is never longer, and the proof need only look for shorter ones.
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
    bool beamMeetsPerimeter = false;         // whether the beam ends its ways in the perimeter, if any,
                                             // in place of the window
};

struct SolveBudget {
    std::size_t packedPositions = 12'000'000;  // the perimeter's, on a board that packs; 0: none
    SearchBudget search{4096, 200'000'000, 400, 4'000'000};
};

class PackedPuzzle;
class Perimeter;
class DistanceTable;
class MatchingBound;

// What every search on one board reads and none changes, so that threads may share it.
class BoardTables {
public:
    // The perimeter holds up to about `perimeterPositions` positions when the board packs.
    BoardTables(Puzzle puzzle, std::size_t perimeterPositions);
    ~BoardTables();
    BoardTables(const BoardTables&) = delete;
    BoardTables& operator=(const BoardTables&) = delete;

    const Puzzle& puzzle() const { return puzzle_; }
    const DistanceTable& table() const { return *table_; }
    const MatchingBound& bound() const { return *bound_; }
    const Perimeter* perimeter() const { return perimeter_.get(); }

private:
    Puzzle puzzle_;
    std::unique_ptr<DistanceTable> table_;
    std::unique_ptr<MatchingBound> bound_;
    std::unique_ptr<PackedPuzzle> packing_;
    std::unique_ptr<Perimeter> perimeter_;
};

Solution Solve(const Puzzle& puzzle, const Position& start, const SolveBudget& budget = {});
// A known way that does not take the start to solved is left out.
using KnownMoves = std::optional<std::vector<board::Cell>>;

Solution Solve(const std::shared_ptr<const BoardTables>& tables, const Position& start, const SearchBudget& budget,
               const KnownMoves& known = std::nullopt);

class Search {
public:
    Search(std::shared_ptr<const BoardTables> tables, const Position& start, const SearchBudget& budget,
           const KnownMoves& known = std::nullopt);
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
