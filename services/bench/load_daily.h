// The daily puzzle in the load benchmark: today's board, made by the server's own rule, played
// as the shipped levels are (valid scores, some longer than the fewest moves, and forged ones).
#pragma once

#include <vector>

#include "services/bench/load_run.h"

namespace qv::services::load {

// Appends the plays of today's (UTC) daily puzzle to `plays`.
void AddDailyPlays(const LevelCatalog& catalog, std::vector<Play>& plays);

}  // namespace qv::services::load
