/*
 * Tests the leaderboard card as lines of text, with no drawing involved. A view handed to Show
 * holds a board's rows and messages; Lines turns it into two heading lines, the rows or messages
 * and a closing hint, while Rows tells which rows follow a gap. Showing again changes Revision,
 * and Close empties the card. A name given to a board through Name takes the place of its id.
 */
#include "engine/services/leaderboard_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qv {
namespace {

TEST(LeaderboardScreen, ALongNameIsCutBetweenCharactersNeverInsideOne) {
    struct Case {
        const char* name;
        const char* shown;
    };
    // 24 letters fit and 25 are cut to 24, with the dots coming on top of the limit.
    for (const Case& c : std::vector<Case>{{"Ada", "Ada"},
                                           {"Twenty-four letters long", "Twenty-four letters long"},
                                           {"Twenty-five letters long!", "Twenty-five letters long..."},
                                           {"\xC3\xA9\xC3\xA9\xC3\xA9", "\xC3\xA9\xC3\xA9..."},  // cut to 2
                                           {"", ""}}) {
        // The accented name has three characters in six bytes, too few for the usual limit, so it
        // gets a limit of 2: four bytes stay, where counting bytes would keep one character.
        const std::size_t most = std::string(c.name) == "\xC3\xA9\xC3\xA9\xC3\xA9" ? 2 : LeaderboardScreen::kLongestName;
        EXPECT_EQ(ShortenedName(c.name, most), c.shown) << c.name;
    }
}

TEST(LeaderboardScreen, ShowsTheTopAndTheNeighboursAtMostAndEachShowCounts) {
    LeaderboardScreen screen;
    LeaderboardView view{"level-1", {}, {}};
    for (int rank = 1; rank <= 20; ++rank) view.rows.push_back({rank, "P" + std::to_string(rank), rank, rank == 20});
    screen.Show(view);
    const auto lines = screen.Lines();
    const std::size_t most = LeaderboardScreen::kMostRows + LeaderboardScreen::kAroundRows;
    // Two heading lines, the rows and the closing line. The last row shown has rank 15, so the
    // player's own row at rank 20 is left out.
    ASSERT_EQ(lines.size(), 2 + most + 1);
    EXPECT_EQ(lines[2 + most - 1], "15. P15 15");
    EXPECT_EQ(lines.back(), "Tap to close");
    const unsigned first = screen.Revision();

    // Without rows the two messages take their place; this board was given no name, so its id is
    // the second line.
    screen.Show({"level-1", {}, {"Offline"}, "Nothing yet"});
    EXPECT_EQ(screen.Lines(), (std::vector<std::string>{"Leaderboard", "level-1", "Nothing yet", "Offline", "Tap to close"}));
    EXPECT_NE(screen.Revision(), first) << "a fresh answer is drawn again";
    EXPECT_EQ(screen.Shown(), "level-1");
    screen.Close();
    EXPECT_FALSE(screen.Shown());
    EXPECT_FALSE(screen.View());
    EXPECT_TRUE(screen.Lines().empty());
}

// The card is titled with the name the game gave the board; a row after a rank that does not
// follow is set apart; the player's own row goes by the player's name, "You" when it has none.
TEST(LeaderboardScreen, TitlesGapsAndTheOwnRow) {
    LeaderboardScreen screen;
    screen.Name("quorvel.level.005", "Level 5");
    const std::string longest(LeaderboardScreen::kLongestName, 'W');
    screen.Show({"quorvel.level.005",
                 {{1, longest, 12, false}, {2, "Ada King of Lovelace", 13, true}, {7, "", 20, true}, {8, "Bo", 21, false}},
                 {}});
    EXPECT_EQ(screen.Lines(), (std::vector<std::string>{"Level 5", "Leaderboard", "1. " + longest + " 12",
                                                        "2. Ada King of Lovelace 13 (you)", "7. You 20 (you)", "8. Bo 21",
                                                        "Tap to close"}));
    // A gap is a rank that is not the previous one plus one: 7 after 2 is marked, 8 after 7 is
    // not.
    const auto rows = screen.Rows();
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_FALSE(rows[1].afterGap);
    EXPECT_TRUE(rows[2].afterGap) << "7 does not follow 2";
    EXPECT_FALSE(rows[3].afterGap);
}

}  // namespace
}  // namespace qv
