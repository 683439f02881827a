// The ranks a board read shows: the top, then the rows around a player below it.
#include "services/store/rank_index.h"

#include <gtest/gtest.h>

#include <vector>

namespace qv::services {
namespace {

TEST(RankIndex, ShowsTheTopThenTheRowsAroundAPlayerBelowIt) {
    // Twenty players; player P has rank P.
    RankIndex ranks;
    // Players are added from last to first, so the order of adding cannot produce the right ranks
    // by luck. Each score equals the player's number, and the lowest score leads.
    for (PlayerId player = 20; player >= 1; --player) ranks.Add("b", {static_cast<int>(player), 100 - player, player});
    struct Case {
        int top;
        std::optional<PlayerId> player;
        std::vector<std::int64_t> shown;
    };
    // Each read asks for 2 rows on either side. Player 11's rows, 9 to 13, overlap the top 10 and
    // must not repeat; player 14's, 12 to 16, leave rank 11 out; player 20's stop at the last
    // rank. A player within the top, or not on the board, adds no rows.
    const std::vector<Case> cases{
        {10, 5, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {10, 11, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}},
        {10, 14, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 13, 14, 15, 16}},
        {10, 20, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 18, 19, 20}},
        {3, 99, {1, 2, 3}},
        {3, std::nullopt, {1, 2, 3}},
        {30, 20, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20}},
    };
    for (const Case& c : cases) {
        std::vector<std::int64_t> shown;
        for (const RankedKey& one : ranks.TopAndAround("b", c.top, c.player, 2)) {
            EXPECT_EQ(one.rank, one.key.player) << "top " << c.top;
            shown.push_back(one.rank);
        }
        EXPECT_EQ(shown, c.shown) << "top " << c.top << ", player " << c.player.value_or(0);
    }
    EXPECT_TRUE(ranks.TopAndAround("none", 10, 1, 2).empty());
}

}  // namespace
}  // namespace qv::services
