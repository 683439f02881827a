/*
 * Works out, for each colour and cell, the steps to the nearest target of that colour, by one
 * breadth-first walk a colour that starts from all its targets together. The walk goes against the
 * way turns carry dots, so one pass serves every cell a dot may start from. Sum adds these entries
 * over a whole position, while TurnChange looks at four dots only, which lets a search carry its
 * sum from move to move.
 */
#include "game/solver/distance_bound.h"

#include <algorithm>

#include "game/board/model/square.h"

namespace qv::solver {

namespace {

constexpr std::uint16_t kUnreached = 0xFFFF;

// For each cell, the cells whose dot a turn can bring onto it.
std::vector<std::vector<std::uint16_t>> CellsFeeding(const Puzzle& puzzle) {
    std::vector<std::vector<std::uint16_t>> feeding(puzzle.cells());
    for (const Square& s : puzzle.squares())
        for (unsigned corner = 0; corner < 4; ++corner)
            feeding[s.corners[corner]].push_back(s.corners[static_cast<unsigned>(board::kMoveTakesFrom[corner])]);
    return feeding;
}

}  // namespace

DistanceBound::DistanceBound(const Puzzle& puzzle) : puzzle_(puzzle) {
    // colors_ ends one above the highest target colour. A colour below it that no target asks for
    // still gets a row, which stays unreached.
    for (Color t : puzzle.targets())
        if (t != kHole) colors_ = std::max(colors_, t + 1);
    const std::size_t cells = puzzle.cells();
    steps_.assign(static_cast<std::size_t>(colors_) * cells, kUnreached);
    const auto feeding = CellsFeeding(puzzle);
    for (int color = 0; color < colors_; ++color) {
        // Backwards from every cell of the colour at once.
        std::uint16_t* steps = &steps_[static_cast<std::size_t>(color) * cells];
        // Each cell joins the queue once at most, so the queue is a list read from the front.
        std::vector<std::size_t> queue;
        queue.reserve(cells);
        for (std::size_t k = 0; k < cells; ++k)
            if (puzzle.targets()[k] == color) {
                steps[k] = 0;
                queue.push_back(k);
            }
        for (std::size_t head = 0; head < queue.size(); ++head) {
            const std::size_t at = queue[head];
            for (std::uint16_t from : feeding[at])
                if (steps[from] == kUnreached) {
                    // The queue gives cells in order of distance, so the first value written is
                    // the least and is never lowered later.
                    steps[from] = static_cast<std::uint16_t>(steps[at] + 1);
                    queue.push_back(from);
                }
        }
    }
}

int DistanceBound::Steps(Color color, std::size_t cell) const {
    // Such a colour lies above every target colour and has no row to read.
    if (color >= colors_) return kFar;
    const std::uint16_t s = steps_[static_cast<std::size_t>(color) * puzzle_.cells() + cell];
    return s == kUnreached ? kFar : s;
}

int DistanceBound::Sum(const Position& p) const {
    int sum = 0;
    // Capping at each dot keeps the total within an int however many dots are stuck, and once at
    // kFar it stays there.
    for (std::size_t k = 0; k < p.size(); ++k)
        if (p[k] != kHole) sum = std::min(sum + Steps(p[k], k), kFar);
    return sum;
}

int DistanceBound::TurnChange(const Position& p, std::size_t square) const {
    const auto& c = puzzle_.squares()[square].corners;
    int change = 0;
    for (unsigned corner = 0; corner < 4; ++corner) {
        const std::size_t from = c[static_cast<unsigned>(board::kMoveTakesFrom[corner])];
        // Each dot is counted where it lands less where it stood: three dots one step nearer and
        // one dot a step farther give -3 + 1 = -2.
        change += Steps(p[from], c[corner]) - Steps(p[from], from);
    }
    return change;
}

}  // namespace qv::solver
