#include "game/solver/distance_table.h"

#include "game/board/model/square.h"

namespace qv::solver {

DistanceTable::DistanceTable(const Puzzle& puzzle) : cells_(puzzle.cells()) {
    if (cells_ > kMaxCells) return;
    std::vector<std::vector<std::uint16_t>> next(cells_);  // the cells a dot can step to
    for (const Square& s : puzzle.squares())
        for (unsigned corner = 0; corner < 4; ++corner)
            next[s.corners[static_cast<unsigned>(board::kMoveTakesFrom[corner])]].push_back(s.corners[corner]);
    steps_.assign(cells_ * cells_, kFar);
    // Each cell joins a walk's queue once at most, so the queue is a list read from the front.
    std::vector<std::size_t> queue;
    queue.reserve(cells_);
    for (std::size_t from = 0; from < cells_; ++from) {
        std::uint16_t* row = &steps_[from * cells_];
        row[from] = 0;
        queue.assign(1, from);
        for (std::size_t head = 0; head < queue.size(); ++head) {
            const std::size_t at = queue[head];
            for (std::uint16_t to : next[at])
                if (row[to] == kFar) {
                    row[to] = static_cast<std::uint16_t>(row[at] + 1);
                    queue.push_back(to);
                }
        }
    }
}

}  // namespace qv::solver
