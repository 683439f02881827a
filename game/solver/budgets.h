// How hard the solver tries: at authoring time, for a level's par, and in play, for a hint, which
// runs off the frame loop and must come within a tenth of a second on the largest board.
#pragma once

#include <cstddef>

#include "game/solver/solver.h"

namespace qv::solver {

inline constexpr SolveBudget kAuthoringBudget{12'000'000, {4096, 100'000'000, 400, 4'000'000}};
inline constexpr SearchBudget kHintBudget{128, 150'000, 400, 10'000};
// Where there is no thread for it, a frame's share.
inline constexpr std::size_t kHintPositionsPerFrame = 30'000;
// Made once a level, when the first hint is asked for.
inline constexpr std::size_t kHintPerimeterPositions = 300'000;

// A beam too narrow can miss every way to solved on a large board: each try after the first
// searches twice as wide, up to kHintTries.
inline constexpr int kHintTries = 4;
constexpr SearchBudget HintBudget(int attempt) {
    SearchBudget budget = kHintBudget;
    budget.beamWidth <<= attempt;
    budget.finishPositions <<= attempt;
    return budget;
}

}  // namespace qv::solver
