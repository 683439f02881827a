// What a daily puzzle's board adds to a board's answer: its par, and how many players solved it in
// par moves.
#pragma once

#include <cstdint>
#include <string>

#include "content/json.h"
#include "services/store/storage.h"

namespace qv::services {

// Adds "par" and "atPar" to a board's answer.
void AddDailyFacts(Json& answer, Storage& storage, const std::string& leaderboard, int par);

}  // namespace qv::services
