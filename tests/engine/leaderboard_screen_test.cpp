#include "engine/services/leaderboard_screen.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "engine/object.h"
#include "engine/store.h"
#include "engine/ui.h"
#include "engine/world.h"

namespace qv {
namespace {

TEST(LeaderboardScreen, ALongNameIsCutBetweenCharactersNeverInsideOne) {
    struct Case {
        const char* name;
        const char* shown;
    };
    for (const Case& c : std::vector<Case>{{"Ada", "Ada"},
                                           {"Twenty-four letters long", "Twenty-four letters long"},
                                           {"Twenty-five letters long!", "Twenty-five letters long..."},
                                           {"\xC3\xA9\xC3\xA9\xC3\xA9", "\xC3\xA9\xC3\xA9..."},  // cut to 2
                                           {"", ""}}) {
        const std::size_t most = std::string(c.name) == "\xC3\xA9\xC3\xA9\xC3\xA9" ? 2 : LeaderboardScreen::kLongestName;
        EXPECT_EQ(ShortenedName(c.name, most), c.shown) << c.name;
    }
}

TEST(LeaderboardScreen, ShowsTheTopAndTheNeighboursAtMostAndRedrawingKeepsItOpen) {
    MemoryStore store;
    World world({.playing = true, .store = &store});
    LeaderboardScreen screen;
    screen.Bind(world);
    LeaderboardView view{"level-1", {}, {}};
    for (int rank = 1; rank <= 20; ++rank) view.rows.push_back({rank, "P" + std::to_string(rank), rank, rank == 20});
    screen.Show(view);
    const auto lines = screen.Lines();
    const std::size_t most = LeaderboardScreen::kMostRows + LeaderboardScreen::kAroundRows;
    ASSERT_EQ(lines.size(), 2 + most + 1);
    EXPECT_EQ(lines[2 + most - 1], "15. P15 15");
    EXPECT_EQ(lines.back(), "Tap to close");

    screen.Show({"level-1", {}, {"Offline"}, "Nothing yet"});
    EXPECT_EQ(screen.Lines(), (std::vector<std::string>{"Leaderboard", "level-1", "Nothing yet", "Offline", "Tap to close"}));
    world.Step(0.02f);
    EXPECT_EQ(screen.Shown(), "level-1");
    screen.Close();
    EXPECT_FALSE(screen.Shown());
    EXPECT_TRUE(screen.Lines().empty());
}

// The card is titled with the name the game gave the board, the level's number, not its id; each
// row's name, however long, stays on its one line between the rank and the score, inside the card.
TEST(LeaderboardScreen, TheCardIsTitledByNameAndANameKeepsToItsPlace) {
    MemoryStore store;
    World world({.playing = true, .store = &store});
    LeaderboardScreen screen;
    screen.Bind(world);
    screen.Name("quorvel.level.005", "Level 5");
    const std::string longest(LeaderboardScreen::kLongestName, 'W');
    screen.Show({"quorvel.level.005", {{1, longest, 12, false}, {2, "Ada King of Lovelace", 13, false}}, {}});
    const auto lines = screen.Lines();
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[0], "Level 5");
    EXPECT_EQ(lines[2], "1. " + longest + " 12") << "a name of the longest length is drawn whole";
    world.Step(0.02f);
    const Object* card = world.FindByPath("LeaderboardScreen/Card");
    ASSERT_TRUE(card);
    const auto inside = card->GetComponent<RectTransform>()->ScreenRect();
    for (const char* row : {"Row1", "Row2"}) {
        SCOPED_TRACE(row);
        auto rect = [&](const char* part) {
            const Object* o = world.FindByPath(std::string("LeaderboardScreen/Card/") + row + "/" + part);
            EXPECT_TRUE(o) << part;
            return o ? o->GetComponent<RectTransform>()->ScreenRect() : std::array<float, 4>{};
        };
        const auto rank = rect("Rank"), name = rect("Name"), score = rect("Score");
        EXPECT_LE(rank[0] + rank[2], name[0]) << "the name starts after the rank";
        EXPECT_LE(name[0] + name[2], score[0]) << "and ends before the score";
        EXPECT_GE(rank[0], inside[0]);
        EXPECT_LE(score[0] + score[2], inside[0] + inside[2]);
        // Too low for a second line, the element keeps its text on one (the painters' rule).
        const UIText* text = world.FindByPath(std::string("LeaderboardScreen/Card/") + row + "/Name")->GetComponent<UIText>();
        EXPECT_LT(name[3], 2 * text->fontSize * UIScaleFactor(world.screenWidth(), world.screenHeight()));
    }
}

}  // namespace
}  // namespace qv
