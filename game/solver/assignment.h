// Which cell each dot heads for: every dot is given a cell of its colour, one dot a cell, so that
// the steps all of them need add up to the least (an optimal assignment, colour by colour), and
// kept good as dots move by swapping the cells of two dots of a colour wherever that shortens.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "game/solver/distance_table.h"
#include "game/solver/puzzle.h"

namespace qv::solver {

using Goals = std::vector<std::uint16_t>;  // by cell: the cell its dot heads for; kNoGoal on a hole
inline constexpr std::uint16_t kNoGoal = 0xFFFF;

// The optimal goals of a position whose dots are the targets' colours.
Goals AssignGoals(const Puzzle& puzzle, const DistanceTable& table, const Position& p);
// The steps the goals ask for in all.
int GoalSteps(const DistanceTable& table, const Goals& goals);
// Swaps the goals of a dot on one of the `moved` cells with another dot of its colour while that
// shortens the sum; returns the change.
int ImproveGoals(const DistanceTable& table, const Position& p, Goals& goals, const std::array<std::uint16_t, 4>& moved);

// The least cost of giving each row a column of its own, for a square cost matrix (row by row);
// `columnOfRow` gets the columns.
int MinimumAssignment(const std::vector<int>& cost, std::size_t n, std::vector<std::size_t>& columnOfRow);

// The same least cost alone, in room kept from call to call, for a search that asks it at every
// position.
struct AssignmentRoom {
    std::vector<int> u, v, minimum;
    std::vector<std::size_t> rowOf, way;
    std::vector<char> used;
};
int AssignmentCost(const int* cost, std::size_t n, AssignmentRoom& room);

}  // namespace qv::solver
