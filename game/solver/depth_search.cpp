/*
 * Walks one position in place: going down turns a square and pushes a path entry and a frame, and
 * coming back undoes the turn and pops both. Costs and packed position live in the frames, so they
 * need no undoing. The constructor settles a start that is solved, held by the perimeter or
 * hopeless, and otherwise opens the first round. Step then works through the rounds, and can stop
 * between two squares because all its state is in members.
 */
#include "game/solver/depth_search.h"

#include <algorithm>
#include <climits>

#include "game/solver/move_rules.h"

namespace qv::solver {

DepthSearch::DepthSearch(const Puzzle& puzzle, const MatchingBound& bound, const Perimeter* perimeter,
                         const Position& start, int maxMoves)
    : puzzle_(puzzle), bound_(bound), perimeter_(perimeter), maxMoves_(maxMoves), position_(start) {
    if (!kPerimeterBuilt || (perimeter_ && perimeter_->depth() == 0)) perimeter_ = nullptr;
    const Perimeter::Packed packed = kPerimeterBuilt && perimeter_ ? perimeter_->packing().Pack(start) : 0;
    frames_.push_back({0, 0, bound.Of(start), bound.nearest().Sum(start), packed});
    const int sum = MatchingBound::Sum(frames_.front().costs);
    if (kPerimeterBuilt && perimeter_) {
        held_ = perimeter_->depth() - 1;
        if (perimeter_->Find(packed)) {
            Found(perimeter_->WayToSolved(packed));
            return;
        }
    }
    if (sum == 0) {
        Found({});
    } else if (sum >= MatchingBound::kFar) {
        done_ = true;  // a dot can never reach its colour: no solution at all
        atLeast_ = INT_MAX;
    } else {
        // A start the perimeter lacks is more than `held_` moves from solved, so shorter rounds
        // would find nothing: a sum of 18 with `held_` 6 starts at max(5, 7) = 7.
        StartRound(std::max(MatchingBound::Moves(sum), held_ + 1));
    }
}

void DepthSearch::StartRound(int moves) {
    // Set before the check, so that a search given up at `maxMoves_` still reports what the
    // earlier rounds proved.
    atLeast_ = moves;
    if (moves > maxMoves_) {
        done_ = true;
        return;
    }
    limit_ = moves;
    nextLimit_ = INT_MAX;
    frames_.front().next = 0;
}

void DepthSearch::Back() {
    puzzle_.Turn(position_, path_.back(), true);
    path_.pop_back();
    frames_.pop_back();
}

void DepthSearch::Found(std::vector<std::size_t> tail) {
    solution_.emplace(path_.begin(), path_.end());
    solution_->insert(solution_->end(), tail.begin(), tail.end());
    atLeast_ = static_cast<int>(solution_->size());
    done_ = true;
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
            // Jumps to the least total a cut asked for: if a round of 9 cut positions asking for
            // 11 and 12, the next is 11, not 10.
            StartRound(nextLimit_);
            continue;
        }
        const std::size_t s = here.next++;
        const std::size_t last = depth > 0 ? path_.back() : 0;
        if (!MayFollow(puzzle_, last, here.run, s)) continue;
        if (positions == 0) {
            // Hands the square back, so that the next call tries it instead of skipping it.
            --here.next;
            return false;
        }
        --positions;
        const int near = here.near + bound_.nearest().TurnChange(position_, s);
        if (depth + 1 + DistanceBound::Moves(near) > limit_) {
            // The nearest cells alone cut it: the matching, which costs far more, need not be asked.
            nextLimit_ = std::min(nextLimit_, depth + 1 + DistanceBound::Moves(near));
            continue;
        }
        const auto run = static_cast<std::uint8_t>(depth > 0 && s == last ? here.run + 1 : 1);
        if (kPerimeterBuilt && held_ >= 0 && depth + 1 + held_ >= limit_) {
            // Every way on from here within the limit ends in the perimeter: one look settles it.
            const Perimeter::Packed packed = perimeter_->packing().Turn(here.packed, s, false);
            if (perimeter_->Find(packed)) {
                puzzle_.Turn(position_, s);
                path_.push_back(static_cast<std::uint16_t>(s));
                Found(perimeter_->WayToSolved(packed));
            } else {
                // With `limit_` 12, `held_` 5 and depth 6, this move leaves 5 more; a position not
                // held needs at least 6, so the way takes 13 or more.
                nextLimit_ = std::min(nextLimit_, depth + 2 + held_);
            }
            continue;
        }
        puzzle_.Turn(position_, s);
        // A copy, since the parent's costs still serve its other squares.
        MatchingBound::Costs costs = here.costs;
        bound_.Turned(position_, s, costs);
        const int sum = MatchingBound::Sum(costs);
        const int reach = depth + 1 + MatchingBound::Moves(sum);
        if (reach > limit_) {
            nextLimit_ = std::min(nextLimit_, reach);
            // No frame was pushed, so Back will not undo this turn.
            puzzle_.Turn(position_, s, true);
            continue;
        }
        path_.push_back(static_cast<std::uint16_t>(s));
        const Perimeter::Packed packed =
            kPerimeterBuilt && perimeter_ ? perimeter_->packing().Turn(here.packed, s, false) : 0;
        frames_.push_back({0, run, costs, near, packed});
        if (sum == 0) Found({});
    }
    return true;
}

}  // namespace qv::solver
