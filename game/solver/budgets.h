// How hard the solver tries: at authoring time, for a level's par, and in play, for a hint, which
// runs off the frame loop and must come within a tenth of a second on the largest board.
#pragma once

#include <cstddef>

#include "game/solver/solver.h"

namespace qv::solver {

inline constexpr SolveBudget kAuthoringBudget{12'000'000, {4096, 100'000'000, 400, 4'000'000}};
inline constexpr SearchBudget kHintBudget{512, 20'000, 400, 10'000, true};
// Where there is no thread for it, a frame's share.
inline constexpr std::size_t kHintPositionsPerFrame = 100'000;
// Made once a level, when the first hint is asked for.
inline constexpr std::size_t kHintPerimeterPositions = 300'000;

// Beams of different widths find different ways, and neither width is always the shorter: a hint
// tries the first kHintTriesAlways and keeps the shortest way, then wider ones only while none is
// found. The depth-first search's share is small: from far off it cannot prove a way in a hint's
// time, but near solved, or where the bound meets the beam's way, it does. It is spent after the
// last beam always tried, whose way is mostly the shorter; the first beam's proof only looks near.
inline constexpr int kHintTries = 3;
inline constexpr int kHintTriesAlways = 2;
inline constexpr std::size_t kHintFirstProofPositions = 2'000;
constexpr SearchBudget HintBudget(int attempt) {
    SearchBudget budget = kHintBudget;
    budget.beamWidth <<= 2 * attempt;
    if (attempt + 1 < kHintTriesAlways) budget.proofPositions = kHintFirstProofPositions;
    return budget;
}

}  // namespace qv::solver
