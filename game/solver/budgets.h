// How hard the solver tries: at authoring time, for a level's par, and in play, for a hint, which
// runs off the frame loop and must come within a tenth of a second on the largest board.
#pragma once

#include <cstddef>

#include "game/solver/perimeter.h"
#include "game/solver/solver.h"

namespace qv::solver {

inline constexpr SolveBudget kAuthoringBudget{12'000'000, {4096, 100'000'000, 400, 4'000'000}};
// A build without a perimeter starts narrower, as its beam must finish in windows.
inline constexpr SearchBudget kHintBudget{kPerimeterBuilt ? 2048 : 512, 20'000, 400, 10'000, true};
// Where there is no thread for it, a frame's share.
inline constexpr std::size_t kHintPositionsPerFrame = 100'000;
// Made once a level, when the first hint is asked for.
inline constexpr std::size_t kHintPerimeterPositions = 300'000;

// A beam that ends its ways in the perimeter needs no try to finish in a window, and a wide one
// finds the shortest way the narrower ones find, in a few tens of milliseconds on the largest
// board: a hint tries it, then wider ones only while no way is found. The depth-first search's
// share is small: from far off it cannot prove a way in a hint's time, but near solved, or where
// the bound meets the beam's way, it does.
inline constexpr int kHintTries = kPerimeterBuilt ? 2 : 3;
inline constexpr int kHintTriesAlways = 1;
constexpr SearchBudget HintBudget(int attempt) {
    SearchBudget budget = kHintBudget;
    budget.beamWidth <<= 2 * attempt;
    return budget;
}

}  // namespace qv::solver
