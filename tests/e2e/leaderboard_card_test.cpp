// The leaderboard page as the player opens it from the menu: titled with the level's number, each
// row in its place with the player's own marked, and the top page for every touch and key.
#include <gtest/gtest.h>

#include "engine/services/leaderboard_screen.h"
#include "tests/e2e/game_fixture.h"

namespace qv::test {
namespace {

class LeaderboardCard : public GameTest {
protected:
    static constexpr const char* kPage = "Canvas/Leaderboard";

    // Signed in, with a best on level 1, the menu open.
    void SignedInWithMenu() {
        store.SetInt("Quorvel.BestScore.Puzzle#3", 7);
        ASSERT_NO_FATAL_FAILURE(StartSettled());
        Tap(kMenuButton);
        Tap(kSignIn);
        Frames(2);
        Seconds(0.6f);
        ASSERT_TRUE(MenuOpen());
    }
    void OpenBoard() {
        Tap(kShare);
        ASSERT_EQ(Dump()["services"]["leaderboardShown"], "level-1");
        ASSERT_TRUE(PageShown());
    }
    bool PageShown() { return game->world().FindByPath(kPage) != nullptr; }
    const UIText* TextAt(const std::string& path) {
        const Object* o = game->world().FindByPath(std::string(kPage) + "/" + path);
        return o && o->activeInHierarchy() ? o->GetComponent<UIText>() : nullptr;
    }
    std::array<float, 4> RectOf(const std::string& path) {
        const Object* o = game->world().FindByPath(std::string(kPage) + "/" + path);
        EXPECT_TRUE(o) << path;
        return o ? o->GetComponent<RectTransform>()->ScreenRect() : std::array<float, 4>{};
    }
};

TEST_F(LeaderboardCard, IsTitledWithTheLevelsNumberNotItsId) {
    ASSERT_NO_FATAL_FAILURE(SignedInWithMenu());
    ASSERT_NO_FATAL_FAILURE(OpenBoard());
    const auto lines = game->services().screen().Lines();
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], "Level 1");
    EXPECT_EQ(lines[1], "Leaderboard");
    EXPECT_EQ(lines[2], "1. You 7 (you)");
    ASSERT_TRUE(TextAt("Title"));
    EXPECT_EQ(TextAt("Title")->text, "Level 1");
    ASSERT_TRUE(TextAt("Rows/Row1/Name"));
    EXPECT_EQ(TextAt("Rows/Row1/Name")->text, "You");
}

// Each row's name, however long, stays on its one line between the rank and the score, inside the
// screen, upright and turned; the player's row goes by the player's name and is marked, and a
// fresh answer redraws the page in place.
TEST_F(LeaderboardCard, EachNameKeepsToItsRowAndTheOwnRowIsMarked) {
    ASSERT_NO_FATAL_FAILURE(SignedInWithMenu());
    ASSERT_NO_FATAL_FAILURE(OpenBoard());
    const std::string longest(LeaderboardScreen::kLongestName, 'W');
    game->services().screen().Show(
        {"level-1", {{1, longest, 12, false}, {2, "Ada King of Lovelace", 13, true}, {9, "Ada King of Lovelace III", 30, false}},
         {"Offline"}});
    Frames(1);
    ASSERT_TRUE(PageShown()) << "redrawn in place, not closed";
    EXPECT_EQ(TextAt("Rows/Row2/Name")->text, "Ada King of Lovelace (you)");
    EXPECT_EQ(TextAt("Rows/Row9/Name")->text, "Ada King of Lovelace III") << "24 letters of a name drawn whole";
    const std::string cut = TextAt("Rows/Row1/Name")->text;
    EXPECT_EQ(cut.substr(cut.size() - 3), "...") << "24 wide letters cut to stay readable";
    EXPECT_EQ(cut.substr(0, 10), longest.substr(0, 10));
    EXPECT_TRUE(TextAt("Rows/Row2/Name")->bold);
    EXPECT_FALSE(TextAt("Rows/Row1/Name")->bold);
    EXPECT_TRUE(game->world().FindByPath(std::string(kPage) + "/Rows/Row2/Mark")->activeInHierarchy());
    EXPECT_FALSE(game->world().FindByPath(std::string(kPage) + "/Rows/Row1/Mark")->activeInHierarchy());
    EXPECT_FALSE(game->world().FindByPath(std::string(kPage) + "/Rows/Row3")) << "only the rows of the fresh answer";
    EXPECT_EQ(TextAt("Note0")->text, "Offline");
    EXPECT_FALSE(TextAt("Note1"));
    EXPECT_LT(RectOf("Rows/Row9")[1] + RectOf("Rows/Row9")[3], RectOf("Rows/Row2")[1] - 20) << "a gap before rank 9";

    for (const Vec2 size : {Vec2{1080, 1920}, Vec2{1920, 1080}}) {
        SCOPED_TRACE(size.x);
        InputEvent resize = Event(InputEvent::Kind::Resize);
        resize.i = static_cast<int>(size.x);
        resize.j = static_cast<int>(size.y);
        Frames(2, {resize});
        for (const char* row : {"Rows/Row1", "Rows/Row2", "Rows/Row9"}) {
            SCOPED_TRACE(row);
            const std::string r(row);
            const auto rank = RectOf(r + "/Rank"), name = RectOf(r + "/Name"), score = RectOf(r + "/Score");
            EXPECT_LE(rank[0] + rank[2], name[0]) << "the name starts after the rank";
            EXPECT_LE(name[0] + name[2], score[0]) << "and ends before the score";
            EXPECT_GE(rank[0], 0);
            EXPECT_LE(score[0] + score[2], size.x);
            EXPECT_GE(score[1], 0);
            const UIText* text = TextAt(r + "/Name");
            // Too low for a second line, the element keeps its text on one (the painters' rule).
            EXPECT_LT(name[3], 2 * text->fontSize * UIScaleFactor(size.x, size.y));
        }
    }
}

// Opened over the open menu, the page takes every touch and key: a tap on a menu button beneath
// only closes the page, Escape closes the page alone, and a key of the menu's does nothing.
TEST_F(LeaderboardCard, TakesEveryTouchAndKeyOverTheMenu) {
    ASSERT_NO_FATAL_FAILURE(SignedInWithMenu());
    const std::string skin = Screen().CurrentSkin;
    ASSERT_NO_FATAL_FAILURE(OpenBoard());
    Frames(1, {KeyEvent(Key::M)});
    Frames(1, {KeyEvent(Key::R)});
    EXPECT_TRUE(PageShown());
    EXPECT_TRUE(MenuOpen()) << "M went to the page, not the menu beneath";
    EXPECT_TRUE(Screen().Clickable(CentreOf(kSkin))) << "the pointer shows a hand: a click closes the page";

    Tap(kSkin);
    EXPECT_FALSE(PageShown());
    EXPECT_EQ(Dump()["services"]["leaderboardShown"], nullptr);
    EXPECT_EQ(Screen().CurrentSkin, skin) << "the tap closed the page and reached nothing beneath";
    EXPECT_TRUE(MenuOpen());
    EXPECT_EQ(Dump()["board"]["playerMovesNumber"], 0) << "R went to the page too";

    Seconds(1);  // the share button answers one press a second
    ASSERT_NO_FATAL_FAILURE(OpenBoard());
    Escape();
    Frames(1);
    EXPECT_FALSE(PageShown());
    EXPECT_TRUE(MenuOpen()) << "Escape closes the top page only";
    Escape();
    EXPECT_FALSE(MenuOpen());
}

// Opened from the solved screen, the page keeps the tap that closes it: the level does not lead
// on until a tap after that.
TEST_F(LeaderboardCard, ATapThatClosesItOverTheSolvedScreenLeadsNowhere) {
    store.SetInt("Quorvel.LoggedInGooglePlay", 1);
    ASSERT_NO_FATAL_FAILURE(StartSettled());
    for (int k = 0; k < 4; ++k) Cell(0, 0);
    ASSERT_EQ(Dump()["puzzleSolved"], true);
    Seconds(2);
    Tap(kNext, 0.3f);  // the arrow's place shows the leaderboard logo once solved
    ASSERT_TRUE(PageShown());
    Tap(kNext, 1.2f);
    EXPECT_FALSE(PageShown());
    EXPECT_EQ(Level(), 3) << "the tap closed the page only";
    EXPECT_EQ(Dump()["puzzleSolved"], true);
    Tap(kMenuTitle, 1.2f);
    EXPECT_EQ(Level(), 4) << "the next tap leads on";
}

// Content without the leaderboard page (a test's own build list) draws no board: the client's board
// is closed again at once, rather than left open and unseen while the screen goes on.
TEST(LeaderboardWithoutItsPage, IsClosedAgainAndSaysWhy) {
    MemoryStore store;
    const std::filesystem::path content = MakeContent(kThreeLevels);
    std::ofstream(content / "build_list.json")
        << R"({"scenes": ["scenes/main.json", "", "scenes/end.json", "levels/first.json"]})" << "\n";
    std::string error;
    auto scenes = LoadGameContent(content.string(), error);
    ASSERT_TRUE(scenes) << error;
    GameSession game(std::move(*scenes), store, 1080, 1920);
    for (int k = 0; k < 2; ++k) game.StepFrame(kFrame, {});
    game.services().screen().Show({"level-1", {}, {}});
    for (int k = 0; k < 3; ++k) game.StepFrame(kFrame, {});
    EXPECT_FALSE(game.services().ShownLeaderboard());
    const Json log = game.Dump()["log"];
    EXPECT_NE(log.dump().find("No leaderboard page"), std::string::npos) << log.dump();
    std::filesystem::remove_all(content);
}

}  // namespace
}  // namespace qv::test
