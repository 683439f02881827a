// The board as the screen shows it: the top, then the player's neighbours under it.
#include "session/services_board.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qv {
namespace {

// Each entry's player id is its rank as text and its score equals its rank, so a case picks the
// player by naming a rank: "50" is the entry at rank 50.
std::vector<BoardEntry> Ranks(std::initializer_list<int> ranks) {
    std::vector<BoardEntry> entries;
    for (int rank : ranks) entries.push_back({rank, std::to_string(rank), "P" + std::to_string(rank), rank});
    return entries;
}

// Folds a row's rank and its own mark into one number, so one comparison checks order, content and
// highlighting. Ranks start at 1, so the sign is never lost on a zero.
std::vector<std::int64_t> ShownRanks(const LeaderboardView& view) {
    std::vector<std::int64_t> ranks;
    for (const LeaderboardRow& row : view.rows) ranks.push_back(row.own ? -row.rank : row.rank);
    return ranks;  // the player's own row negative
}

TEST(ServicesBoard, ThePlayersNeighboursShowUnderTheTop) {
    struct Case {
        const char* what;
        std::vector<BoardEntry> entries;
        std::string player;
        std::vector<std::int64_t> shown;
    };
    const std::vector<Case> cases{
        {"far below: two above, the player, two below", Ranks({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 48, 49, 50, 51, 52}), "50",
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 48, 49, -50, 51, 52}},
        {"last on the board: the two above only", Ranks({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 30, 31, 32}), "32",
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 30, 31, -32}},
        {"just under the top: neighbours that are not in it", Ranks({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}), "11",
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, -11, 12, 13}},
        {"in the top: the top alone", Ranks({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}), "4", {1, 2, 3, -4, 5, 6, 7, 8, 9, 10}},
        {"not on the board", Ranks({1, 2, 3}), "99", {1, 2, 3}},
    };
    // The entries already hold both the top and the neighbours, so the view must keep them all in
    // order and mark the one whose id matches. For "99" on a board of three nothing is marked, and
    // no row is added.
    for (const Case& c : cases) EXPECT_EQ(ShownRanks(BoardView("level-1", c.entries, c.player)), c.shown) << c.what;
}

}  // namespace
}  // namespace qv
