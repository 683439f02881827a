// How hard the solver tries: at authoring time, for a level's par, and in play, for a hint, which
// must come within a few frames on the largest board, each frame doing a part of it.
#pragma once

#include <cstddef>

#include "game/solver/solver.h"

namespace qv::solver {

inline constexpr SolveBudget kAuthoringBudget{12'000'000, {4096, 100'000'000, 400, 4'000'000}};
inline constexpr SearchBudget kHintBudget{128, 100'000, 400, 50'000};
inline constexpr std::size_t kHintPositionsPerFrame = 20'000;

}  // namespace qv::solver
