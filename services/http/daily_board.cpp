/*
 * Adds a daily board's par, and the storage's count of results within it, to an answer.
 */
#include "services/http/daily_board.h"

#include "session/services_messages.h"

namespace qv::services {

void AddDailyFacts(Json& answer, Storage& storage, const std::string& leaderboard, int par) {
    messages::AddParStanding(answer, {par, storage.CountAtMost(leaderboard, par)});
}

}  // namespace qv::services
