// The puzzle of the day, made from the date alone, so that the game and the game services deal the
// same board on every device: its shape and colours drawn from the day's place in a cycle of
// kCycleDays, its seed the first from one drawn from the day's number whose start leaves most
// dots off their colour, and its par the solver's proved fewest moves. A puzzle is a level file
// like any other, on no level list.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "game/board/model/grid.h"
#include "game/daily/daily_date.h"
#include "game/level_file/level_file.h"
#include "game/solver/solver.h"

namespace qv::daily {

struct DailyShape {
    int width, height, colors;
};

// The boards a day may draw. Small enough that a par is proved in a slow phone's browser within a
// second; with their colours drawn in every order, they give more than a year of distinct boards.
inline constexpr std::array<DailyShape, 4> kDailyShapes{{{4, 3, 3}, {3, 4, 3}, {5, 2, 3}, {2, 5, 3}}};

// Days in a row that never share a board: each day of a cycle this long takes a shape and an order
// of colours no other day of the cycle takes, so no two days within a year look alike.
inline constexpr int kCycleDays = 366;

inline constexpr std::string_view kLeaderboardPrefix = "quorvel.daily.";

std::string LeaderboardOf(DailyDate date);
// The day of a daily leaderboard id; nullopt for any other id.
std::optional<DailyDate> DateOfLeaderboard(std::string_view leaderboard);

// The day's level, solved as laid out and shuffled from its seed as every level is; no par yet.
LevelFile MakeDailyLevel(DailyDate date);

// The solver's view of a level without holes: its square dots as targets, its start as the
// moving dots after the seed's shuffle.
solver::Puzzle PuzzleOf(const LevelFile& level);
solver::Position StartOf(const LevelFile& level);

// How hard the par's proof may try: far above what any shape of kDailyShapes needs.
inline constexpr solver::SolveBudget kDailyParBudget{2'000'000, {1024, 20'000'000, 200, 1'000'000}};

// The day's level with its par, proved by the solver (parProved false only if the budget ran out).
LevelFile MakeDailyLevelWithPar(DailyDate date);
// The level as a level file's text (docs/level-format.md), which the game loads as it loads any.
std::string LevelText(const LevelFile& level);

// Records a search's answer on the level as its par.
void RecordPar(LevelFile& level, const solver::Solution& solution);

}  // namespace qv::daily
