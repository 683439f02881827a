#include "game/solver/distance_table.h"

#include <deque>

#include "game/board/model/square.h"

namespace qv::solver {

DistanceTable::DistanceTable(const Puzzle& puzzle) : cells_(puzzle.cells()) {
    if (cells_ > kMaxCells) return;
    std::vector<std::vector<std::uint16_t>> next(cells_);  // the cells a dot can step to
    for (const Square& s : puzzle.squares())
        for (unsigned corner = 0; corner < 4; ++corner)
            next[s.corners[static_cast<unsigned>(board::kMoveTakesFrom[corner])]].push_back(s.corners[corner]);
    steps_.assign(cells_ * cells_, kFar);
    std::deque<std::size_t> queue;
    for (std::size_t from = 0; from < cells_; ++from) {
        std::uint16_t* row = &steps_[from * cells_];
        row[from] = 0;
        queue.push_back(from);
        while (!queue.empty()) {
            const std::size_t at = queue.front();
            queue.pop_front();
            for (std::uint16_t to : next[at])
                if (row[to] == kFar) {
                    row[to] = static_cast<std::uint16_t>(row[at] + 1);
                    queue.push_back(to);
                }
        }
    }
}

}  // namespace qv::solver
