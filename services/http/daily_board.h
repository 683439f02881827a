// What a daily puzzle's board adds to a board's answer: its par, and how many players solved it in
// par moves.
#pragma once

#include <cstdint>
#include <string>

#include "content/json.h"
#include "services/store/storage.h"

namespace qv::services {

// The number of entries on the board with a score of at most `score`, found by looking at ranks
// alone (O(log N) of them): the entries run best first.
std::int64_t EntriesAtMost(Storage& storage, const std::string& leaderboard, int score);

// Adds "par" and "atPar" to a board's answer.
void AddDailyFacts(Json& answer, Storage& storage, const std::string& leaderboard, int par);

}  // namespace qv::services
