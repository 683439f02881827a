// A search that finds a short solution fast, without proving it shortest: moves are made one
// layer at a time, and each layer keeps only the `width` positions nearest to solved. How near is
// told by goals: each dot heads for a cell of its colour, chosen at the start so that the steps add
// up to the least, its goal travelling with it as it moves, and goals swapped between dots of a
// colour wherever that shortens the sum. It is done in steps of a number of positions, so that a frame can run a
// part of it and the next frame go on. Given a perimeter of positions near solved, a layer's
// position that lies in it ends its way there by the fewest moves: the beam need only come near.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "game/solver/assignment.h"
#include "game/solver/distance_table.h"
#include "game/solver/perimeter.h"
#include "game/solver/puzzle.h"

namespace qv::solver {

class BeamSearch {
public:
    // `finishPositions` is what each try to finish in a window may search (0: no try);
    // `perimeter` may be null.
    BeamSearch(const Puzzle& puzzle, const DistanceTable& table, const Position& start, int width, int maxMoves,
               std::size_t finishPositions, const Perimeter* perimeter = nullptr);

    // Looks at up to about `positions` positions, taking off those it looked at; true once the
    // search has ended.
    bool Step(std::size_t& positions);
    bool done() const { return done_; }
    // When done: the squares to turn, by index in the puzzle's squares, if a solution was found.
    const std::optional<std::vector<std::size_t>>& solution() const { return solution_; }

private:
    struct Node {
        std::uint64_t hash;
        std::int32_t parent;  // in the layer before
        std::uint16_t square;
        std::uint8_t run;
        std::int32_t sum;
    };

    std::uint64_t Key(std::size_t cell, Color color) const { return keys_[cell * 256 + color]; }
    void Expand(std::size_t parent);
    void NextLayer();
    // Keeps a finish in a window from the node when it beats the solution found so far.
    bool TryToFinish(const Position& p, std::size_t node);
    bool Stalled();
    // Keeps the way through the perimeter from the nearest of the layer's positions that lie in it.
    void MeetPerimeter(const std::vector<Color>& layer);
    std::vector<std::size_t> PathTo(std::size_t node) const;

    const Puzzle& puzzle_;
    const DistanceTable& table_;
    std::size_t width_;
    int maxMoves_;
    std::size_t finishPositions_;
    const Perimeter* perimeter_;
    std::vector<std::uint64_t> keys_;     // a random key for each cell and colour: a position's hash
    std::vector<std::vector<Node>> layers_;  // every layer's nodes, for the way back
    std::vector<Color> positions_;         // the last layer's positions, cells() each
    std::vector<std::uint16_t> goals_;     // and their dots' goals
    std::vector<Node> children_;           // the next layer's candidates
    std::size_t expanded_ = 0;             // parents of the last layer expanded so far
    std::optional<Position> finishFrom_;  // the last layer's nearest position, to try to finish from
    int nearestSum_ = 1 << 30;  // the least sum a layer's nearest position has had
    int stalledLayers_ = 0;     // layers since it fell
    bool done_ = false;
    std::optional<std::vector<std::size_t>> solution_;
};

}  // namespace qv::solver
