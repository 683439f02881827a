/*
 * Pairs dots with target cells at the least total steps, then repairs such a pairing cheaply after
 * a move. A minimum-cost matcher works on a square matrix and leaves its result in a reusable work
 * space, from which two entry points read either the cost alone or the columns as well. The goal
 * builder runs the matcher colour by colour on table distances, while the improver only swaps
 * goals that were built earlier.
 */
#include "game/solver/assignment.h"

#include <algorithm>
#include <climits>

namespace qv::solver {

namespace {

// The Hungarian method with potentials (rows added one at a time), O(n^3); leaves each column's
// row in room.rowOf, 1-based.
void Assign(const int* cost, std::size_t n, AssignmentRoom& room) {
    // A quarter of INT_MAX leaves headroom for the potentials; real costs must stay well below it.
    constexpr int kInf = INT_MAX / 4;
    // 1-based, column 0 the row being placed.
    room.u.assign(n + 1, 0);
    room.v.assign(n + 1, 0);
    room.minimum.resize(n + 1);
    room.rowOf.assign(n + 1, 0);
    room.way.assign(n + 1, 0);
    room.used.resize(n + 1);
    auto &u = room.u, &v = room.v, &minimum = room.minimum;
    auto &rowOf = room.rowOf, &way = room.way;
    auto& used = room.used;
    for (std::size_t row = 1; row <= n; ++row) {
        rowOf[0] = row;
        std::size_t column = 0;
        std::fill(minimum.begin(), minimum.end(), kInf);
        std::fill(used.begin(), used.end(), 0);
        // Reaches out from the new row to the cheapest unused column until it finds a free one,
        // whose rowOf is 0.
        do {
            used[column] = 1;
            const std::size_t r = rowOf[column];
            int delta = kInf;
            std::size_t nextColumn = 0;
            for (std::size_t c = 1; c <= n; ++c) {
                if (used[c]) continue;
                const int reduced = cost[(r - 1) * n + (c - 1)] - u[r] - v[c];
                if (reduced < minimum[c]) {
                    minimum[c] = reduced;
                    way[c] = column;
                }
                if (minimum[c] < delta) {
                    delta = minimum[c];
                    nextColumn = c;
                }
            }
            // Matched pairs keep a reduced cost of 0 while the nearest unused column drops to 0:
            // minimums of 3 and 5 give a delta of 3 and become 0 and 2.
            for (std::size_t c = 0; c <= n; ++c)
                if (used[c]) {
                    u[rowOf[c]] += delta;
                    v[c] -= delta;
                } else {
                    minimum[c] -= delta;
                }
            column = nextColumn;
        } while (rowOf[column] != 0);
        // Follows way back to column 0, moving each row one column along; the last copy takes the
        // new row out of rowOf[0].
        do {
            const std::size_t previous = way[column];
            rowOf[column] = rowOf[previous];
            column = previous;
        } while (column != 0);
    }
}

}  // namespace

int AssignmentCost(const int* cost, std::size_t n, AssignmentRoom& room) {
    Assign(cost, n, room);
    int total = 0;
    for (std::size_t c = 1; c <= n; ++c) total += cost[(room.rowOf[c] - 1) * n + (c - 1)];
    return total;
}

int MinimumAssignment(const std::vector<int>& cost, std::size_t n, std::vector<std::size_t>& columnOfRow) {
    AssignmentRoom room;
    Assign(cost.data(), n, room);
    columnOfRow.assign(n, 0);
    int total = 0;
    for (std::size_t c = 1; c <= n; ++c) {
        columnOfRow[room.rowOf[c] - 1] = c - 1;
        total += cost[(room.rowOf[c] - 1) * n + (c - 1)];
    }
    return total;
}

Goals AssignGoals(const Puzzle& puzzle, const DistanceTable& table, const Position& p) {
    Goals goals(p.size(), kNoGoal);
    int colors = 0;
    for (Color t : puzzle.targets())
        if (t != kHole) colors = std::max(colors, t + 1);
    for (int color = 0; color < colors; ++color) {
        std::vector<std::size_t> dots, targets;
        for (std::size_t k = 0; k < p.size(); ++k) {
            if (p[k] == color) dots.push_back(k);
            if (puzzle.targets()[k] == color) targets.push_back(k);
        }
        // The matrix must be square, so the longer list is cut: with 3 dots and 2 targets, the dot
        // on the highest cell keeps kNoGoal.
        const std::size_t n = std::min(dots.size(), targets.size());
        std::vector<int> cost(n * n);
        for (std::size_t a = 0; a < n; ++a)
            for (std::size_t b = 0; b < n; ++b) cost[a * n + b] = table.Steps(dots[a], targets[b]);
        std::vector<std::size_t> columnOf;
        MinimumAssignment(cost, n, columnOf);
        for (std::size_t a = 0; a < n; ++a) goals[dots[a]] = static_cast<std::uint16_t>(targets[columnOf[a]]);
    }
    return goals;
}

int GoalSteps(const DistanceTable& table, const Goals& goals) {
    int sum = 0;
    for (std::size_t k = 0; k < goals.size(); ++k)
        if (goals[k] != kNoGoal) sum += table.Steps(k, goals[k]);
    return sum;
}

int ImproveGoals(const DistanceTable& table, const Position& p, Goals& goals, const std::array<std::uint16_t, 4>& moved) {
    int change = 0;
    for (bool improved = true; improved;) {
        improved = false;
        for (const std::size_t a : moved) {
            if (goals[a] == kNoGoal) continue;
            for (std::size_t b = 0; b < p.size(); ++b) {
                if (b == a || goals[b] == kNoGoal || p[b] != p[a]) continue;
                const int now = table.Steps(a, goals[a]) + table.Steps(b, goals[b]);
                const int swapped = table.Steps(a, goals[b]) + table.Steps(b, goals[a]);
                // Only a strict gain swaps, so the sum falls each time and the loop must end: 3 +
                // 4 steps swapped for 2 + 3 changes it by -2.
                if (swapped >= now) continue;
                std::swap(goals[a], goals[b]);
                change += swapped - now;
                improved = true;
            }
        }
    }
    return change;
}

}  // namespace qv::solver
