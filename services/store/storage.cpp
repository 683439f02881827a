/*
 * Builds fallbacks from the virtual Ranks, RankOf and Submit; a board may change between the
 * separate reads behind one answer.
 */
#include "services/store/storage.h"

#include <algorithm>

namespace qv::services {

std::vector<BoardEntry> Storage::TopAndAround(const std::string& leaderboard, int top, std::optional<PlayerId> player,
                                              int span) {
    std::vector<BoardEntry> entries = Ranks(leaderboard, 1, top);
    const std::optional<std::int64_t> rank = player ? RankOf(leaderboard, *player) : std::nullopt;
    if (rank && *rank > top) {
        // Starts past `top` so that no rank is asked for twice: top 10, span 2 and rank 12 give
        // first 11 and a count of 4, ranks 11 to 14.
        const std::int64_t first = std::max<std::int64_t>(top + 1, *rank - span);
        for (BoardEntry& entry : Ranks(leaderboard, first, static_cast<int>(*rank + span - first + 1)))
            entries.push_back(std::move(entry));
    }
    return entries;
}

std::int64_t Storage::CountAtMost(const std::string& leaderboard, int score) {
    const auto within = [&](std::int64_t rank) {
        const std::vector<BoardEntry> entries = Ranks(leaderboard, rank, 1);
        return !entries.empty() && entries.front().score <= score;
    };
    if (!within(1)) return 0;
    // Doubling finds a rank past the last within, then halving finds the last.
    std::int64_t low = 1, high = 2;
    // With five entries within, low/high go 1/2, 2/4, 4/8, then 4/6 and 5/6, giving 5. A rank past
    // the board's end counts as not within, which stops the doubling.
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

void Storage::SubmitThen(const Submission& submission, SubmitDone done) {
    SubmitResult result;
    try {
        result = Submit(submission);
    } catch (...) {
        return done({}, std::current_exception());
    }
    // Outside the try, so that a throw from `done` does not call it a second time.
    done(result, nullptr);
}

}  // namespace qv::services
