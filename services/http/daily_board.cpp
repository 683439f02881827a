#include "services/http/daily_board.h"

#include <optional>
#include <vector>

#include "session/services_messages.h"

namespace qv::services {

namespace {

// The score at a rank, or none past the board's last.
std::optional<int> ScoreAt(Storage& storage, const std::string& leaderboard, std::int64_t rank) {
    const std::vector<BoardEntry> entries = storage.Ranks(leaderboard, rank, 1);
    if (entries.empty()) return std::nullopt;
    return entries.front().score;
}

}  // namespace

std::int64_t EntriesAtMost(Storage& storage, const std::string& leaderboard, int score) {
    const auto within = [&](std::int64_t rank) {
        const std::optional<int> at = ScoreAt(storage, leaderboard, rank);
        return at && *at <= score;
    };
    if (!within(1)) return 0;
    // Doubling finds a rank past the last within, then halving finds the last.
    std::int64_t low = 1, high = 2;
    while (within(high)) {
        low = high;
        high *= 2;
    }
    while (high - low > 1) {
        const std::int64_t middle = low + (high - low) / 2;
        (within(middle) ? low : high) = middle;
    }
    return low;
}

void AddDailyFacts(Json& answer, Storage& storage, const std::string& leaderboard, int par) {
    messages::AddParStanding(answer, {par, EntriesAtMost(storage, leaderboard, par)});
}

}  // namespace qv::services
