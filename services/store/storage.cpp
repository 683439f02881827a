#include "services/store/storage.h"

#include <algorithm>

namespace qv::services {

std::vector<BoardEntry> Storage::TopAndAround(const std::string& leaderboard, int top, std::optional<PlayerId> player,
                                              int span) {
    std::vector<BoardEntry> entries = Ranks(leaderboard, 1, top);
    const std::optional<std::int64_t> rank = player ? RankOf(leaderboard, *player) : std::nullopt;
    if (rank && *rank > top) {
        const std::int64_t first = std::max<std::int64_t>(top + 1, *rank - span);
        for (BoardEntry& entry : Ranks(leaderboard, first, static_cast<int>(*rank + span - first + 1)))
            entries.push_back(std::move(entry));
    }
    return entries;
}

void Storage::SubmitThen(const Submission& submission, SubmitDone done) {
    SubmitResult result;
    try {
        result = Submit(submission);
    } catch (...) {
        return done({}, std::current_exception());
    }
    done(result, nullptr);
}

}  // namespace qv::services
