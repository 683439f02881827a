/*
 * Walks the tree of moves depth first on a stack of its own, so that Step can return at any point
 * and go on from there later. A round starts at the start position with a limit on moves, and the
 * least total that made it cut a position becomes the next round's limit. position_, path_ and
 * frames_ change together: a move turns the position and pushes on both lists, and Back undoes all
 * three, so a round ends with the start position restored.
 */
#include "game/solver/depth_search.h"

#include <algorithm>
#include <climits>

#include "game/solver/move_rules.h"

namespace qv::solver {

DepthSearch::DepthSearch(const Puzzle& puzzle, const DistanceBound& bound, const Position& start, int maxMoves)
    : puzzle_(puzzle), bound_(bound), maxMoves_(maxMoves), position_(start) {
    const int sum = bound.Sum(start);
    frames_.push_back({0, 0, sum});
    if (sum == 0) {
        solution_.emplace();
        done_ = true;
    } else if (sum >= DistanceBound::kFar) {
        done_ = true;  // a dot can never reach its colour: no solution at all
        atLeast_ = INT_MAX;
    } else {
        StartRound(DistanceBound::Moves(sum));
    }
}

void DepthSearch::StartRound(int moves) {
    atLeast_ = moves;
    if (moves > maxMoves_) {
        done_ = true;
        return;
    }
    limit_ = moves;
    nextLimit_ = INT_MAX;
    // Every deeper frame has been popped by now, so rewinding the first one is enough to begin
    // again.
    frames_.front().next = 0;
}

void DepthSearch::Back() {
    puzzle_.Turn(position_, path_.back(), true);
    path_.pop_back();
    frames_.pop_back();
}

bool DepthSearch::Step(std::size_t& positions) {
    const std::size_t squares = puzzle_.squares().size();
    while (!done_) {
        Frame& here = frames_.back();
        const int depth = static_cast<int>(path_.size());
        if (here.next >= squares) {
            if (depth > 0) {
                Back();
                continue;
            }
            // The round found nothing: no solution takes `limit_` moves or fewer.
            if (nextLimit_ == INT_MAX) {
                done_ = true;  // nothing was cut: no position left to reach
                atLeast_ = INT_MAX;
                return true;
            }
            StartRound(nextLimit_);
            continue;
        }
        const std::size_t s = here.next++;
        const std::size_t last = depth > 0 ? path_.back() : 0;
        if (!MayFollow(puzzle_, last, here.run, s)) continue;
        // Squares ruled out by MayFollow cost nothing. With no positions left, the square is
        // handed back, so that the next call tries it first.
        if (positions == 0) {
            --here.next;
            return false;
        }
        --positions;
        const int sum = here.sum + bound_.TurnChange(position_, s);
        const int reach = depth + 1 + DistanceBound::Moves(sum);
        // With 2 moves made and a sum of 9 after this one, reach is 2 + 1 + 3 = 6: a limit of 5
        // cuts it and offers 6 for the next round.
        if (reach > limit_) {
            nextLimit_ = std::min(nextLimit_, reach);
            continue;
        }
        // here.run must be read before the push onto frames_, which may move the frames and leave
        // `here` dangling.
        const auto run = static_cast<std::uint8_t>(depth > 0 && s == last ? here.run + 1 : 1);
        puzzle_.Turn(position_, s);
        path_.push_back(static_cast<std::uint16_t>(s));
        frames_.push_back({0, run, sum});
        if (sum == 0) {
            solution_.emplace(path_.begin(), path_.end());
            atLeast_ = depth + 1;
            done_ = true;
        }
    }
    return true;
}

}  // namespace qv::solver
