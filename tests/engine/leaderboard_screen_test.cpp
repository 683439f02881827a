/*
 * Checks how ShortenedName cuts a name and which lines a LeaderboardScreen offers. The screen is
 * first bound to a world, then shown two views in a row without a Close between them, and its text
 * is read back through Lines and Shown.
 */
#include "engine/services/leaderboard_screen.h"

#include <gtest/gtest.h>

#include "engine/store.h"
#include "engine/world.h"

namespace qv {
namespace {

TEST(LeaderboardScreen, ALongNameIsCutBetweenCharactersNeverInsideOne) {
    struct Case {
        const char* name;
        const char* shown;
    };
    for (const Case& c : std::vector<Case>{{"Ada", "Ada"},
                                           {"Sixteen letters!", "Sixteen letters!"},
                                           {"Seventeen letters", "Seventeen letter..."},
                                           {"\xC3\xA9\xC3\xA9\xC3\xA9", "\xC3\xA9\xC3\xA9..."},  // cut to 2
                                           {"", ""}}) {
        // The accented name is three characters of two bytes each. Keeping 2 of them means keeping
        // four bytes, so a limit counted in bytes would fail here.
        const std::size_t most = std::string(c.name) == "\xC3\xA9\xC3\xA9\xC3\xA9" ? 2 : LeaderboardScreen::kLongestName;
        EXPECT_EQ(ShortenedName(c.name, most), c.shown) << c.name;
    }
}

TEST(LeaderboardScreen, ShowsAtMostTenRowsAndRedrawingKeepsItOpen) {
    MemoryStore store;
    World world({.playing = true, .store = &store});
    LeaderboardScreen screen;
    screen.Bind(world);
    LeaderboardView view{"level-1", {}, {}};
    for (int rank = 1; rank <= 12; ++rank) view.rows.push_back({rank, "P" + std::to_string(rank), rank, rank == 12});
    screen.Show(view);
    const auto lines = screen.Lines();
    // Title and level, ten of the twelve rows, then the closing line make 13 lines, so index 11
    // holds rank 10.
    ASSERT_EQ(lines.size(), 2 + LeaderboardScreen::kMostRows + 1);
    EXPECT_EQ(lines[2 + LeaderboardScreen::kMostRows - 1], "10. P10 10");
    EXPECT_EQ(lines.back(), "Tap to close");

    screen.Show({"level-1", {}, {"Offline"}, "Nothing yet"});
    EXPECT_EQ(screen.Lines(), (std::vector<std::string>{"Leaderboard", "level-1", "Nothing yet", "Offline", "Tap to close"}));
    world.Step(0.02f);
    EXPECT_EQ(screen.Shown(), "level-1");
    screen.Close();
    EXPECT_FALSE(screen.Shown());
    EXPECT_TRUE(screen.Lines().empty());
}

}  // namespace
}  // namespace qv
