// The level list end to end: opened from the menu over the screen, its rows' taps (reachable levels
// open, locked ones stay shut), Escape and the back arrow, scrolling by drag and wheel, and the
// screen beneath, which takes no touch while the page shows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/object.h"
#include "game/screen/level_list_page.h"
#include "tests/e2e/game_fixture.h"

namespace qv::test {
namespace {

class LevelList : public GameTest {
protected:
    static constexpr const char* kButton = "Canvas/MenuPanel/LevelListButton";
    static constexpr const char* kBack = "LevelList/Header/BackButton";

    // Starts on the stored level `played` (a build index) with the levels up to `finished` done.
    void StartOn(int played, int finished, const std::vector<std::string>& levels = kThreeLevels) {
        store.SetInt("Quorvel.LastPlayedPuzzle", played);
        store.SetInt("Quorvel.LastFinishedPuzzle", finished);
        ASSERT_NO_FATAL_FAILURE(StartSettled(levels));
    }
    void OpenList() {
        Tap(kMenuButton);
        ASSERT_TRUE(MenuOpen());
        Tap(kButton);
        ASSERT_EQ(Dump()["levelListOpen"], true);
    }
    static std::string Row(int number) { return "LevelList/Rows/Level" + std::to_string(number); }
    bool RowShown(int number) {
        const Object* row = game->world().FindByPath(Row(number));
        return row && row->activeInHierarchy();
    }
    std::string Summary() {
        const Object* summary = game->world().FindByPath("LevelList/Header/Summary");
        return summary ? summary->GetComponent<UIText>()->text : "";
    }
    bool CanvasShown() { return game->world().FindByPath("Canvas")->activeSelf(); }
    // A touch held from `from`, moved up the screen by `up` pixels over ten frames, then lifted.
    void DragUp(Vec2 from, float up) {
        Press(from);
        for (int k = 1; k <= 10; ++k) Press({from.x, from.y - up * static_cast<float>(k) / 10});
        Release();
    }
    void Wheel(float steps) {
        InputEvent e = Event(InputEvent::Kind::Wheel);
        e.steps = steps;
        Frames(1, {e});
    }
    // The runner's own tap on a named element.
    void RunnerTap(const std::string& path) {
        InputEvent e = Event(InputEvent::Kind::Tap);
        e.path = path;
        Frames(1, {e});
        Seconds(0.1f);
    }
};

// One file repeated still makes separate levels, each with its own row and build index: 24 of them
// take indexes 3 to 26.
std::vector<std::string> Levels(int count) { return std::vector<std::string>(static_cast<std::size_t>(count), "first.json"); }

TEST_F(LevelList, OpensOverTheScreenAndEscapeClosesItBackToTheMenuThenTheMenuThenTheGame) {
    ASSERT_NO_FATAL_FAILURE(StartOn(3, 0));
    ASSERT_NO_FATAL_FAILURE(OpenList());
    EXPECT_FALSE(CanvasShown()) << "the screen's texts and buttons are hidden under the page";
    EXPECT_EQ(Level(), 3) << "the level stays beside it";
    Escape();
    EXPECT_EQ(Dump()["levelListOpen"], false);
    EXPECT_TRUE(CanvasShown());
    EXPECT_TRUE(MenuOpen()) << "back to the menu it was opened from";
    EXPECT_FALSE(game->quit());
    Escape();
    EXPECT_FALSE(MenuOpen());
    EXPECT_FALSE(game->quit());
    Escape();
    EXPECT_TRUE(game->quit());
}

TEST_F(LevelList, TheBackArrowClosesItAndTheMenuAnswersItsNextTapAtOnce) {
    ASSERT_NO_FATAL_FAILURE(StartOn(3, 0));
    ASSERT_NO_FATAL_FAILURE(OpenList());
    Tap(kBack);
    EXPECT_EQ(Dump()["levelListOpen"], false);
    EXPECT_TRUE(MenuOpen());
    Tap(kMenuButton);
    EXPECT_FALSE(MenuOpen()) << "the touch that opened the page is not taken for one still held";
    Tap(kMenuButton);
    Tap(kButton);
    EXPECT_EQ(Dump()["levelListOpen"], true) << "and it opens again";
}

TEST_F(LevelList, AFingerHeldWhenEscapeClosesThePageDoesNothingBeneathUntilLifted) {
    ASSERT_NO_FATAL_FAILURE(StartOn(3, 0));
    ASSERT_NO_FATAL_FAILURE(OpenList());
    // The finger goes down while the page is open and is still down when Escape removes it. A
    // fresh touch on this spot would close the menu, so the menu staying open shows that the old
    // touch is ignored.
    Press(kEmptySpot);
    Escape();
    Seconds(0.5f);
    EXPECT_TRUE(MenuOpen()) << "the held finger is not a touch beside the menu";
    Release();
    Tap(kMenuButton);
    EXPECT_FALSE(MenuOpen()) << "once lifted, the next tap counts";
}

TEST_F(LevelList, ATapOnAReachableLevelOpensItAndALockedOneStaysShutSayingWhy) {
    for (const auto& [width, height] : {std::pair{1080, 1920}, std::pair{1920, 1080}, std::pair{390, 844}}) {
        SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
        game.reset();
        store = MemoryStore();
        ASSERT_NO_FATAL_FAILURE(StartOn(3, 3));
        InputEvent resize = Event(InputEvent::Kind::Resize);
        resize.i = width;
        resize.j = height;
        Frames(2, {resize});
        ASSERT_NO_FATAL_FAILURE(OpenList());
        RunnerTap(Row(3));
        EXPECT_EQ(Dump()["levelListOpen"], true) << "level 3 lies past the one after the last finished";
        const UIText& message = *LevelListPage::Instance->Message;
        EXPECT_EQ(message.text, "Solve #2 to go on to #3");
        EXPECT_EQ(message.color.a, 1);
        EXPECT_EQ(Summary(), "1 of 3 solved") << "the header keeps its summary";
        Seconds(3);
        EXPECT_EQ(message.color.a, 0) << "the message fades";
        RunnerTap(Row(2));
        EXPECT_EQ(Dump()["levelListOpen"], false);
        EXPECT_FALSE(MenuOpen());
        Seconds(1);
        EXPECT_EQ(Level(), 4);
        EXPECT_EQ(Text("PuzzleTitle"), "#2");
    }
}

TEST_F(LevelList, TheLevelOnScreenPickedAgainStaysAsItIs) {
    ASSERT_NO_FATAL_FAILURE(StartOn(4, 4));
    Cell(0, 0);
    ASSERT_NO_FATAL_FAILURE(OpenList());
    Tap(Row(2), 1);
    EXPECT_EQ(Dump()["levelListOpen"], false);
    EXPECT_FALSE(MenuOpen());
    EXPECT_EQ(Level(), 4);
    EXPECT_EQ(Dump()["board"]["playerMovesNumber"], 1) << "its moves are kept";
}

TEST_F(LevelList, ADragScrollsTheRowsAndOpensNothingThenARowScrolledIntoViewOpens) {
    ASSERT_NO_FATAL_FAILURE(StartOn(3, 30, Levels(24)));
    ASSERT_NO_FATAL_FAILURE(OpenList());
    EXPECT_TRUE(RowShown(1));
    EXPECT_FALSE(RowShown(24)) << "the last rows lie below the screen";
    DragUp(SquareCentre(0, 0), 1700);
    Seconds(2);  // the flick comes to rest
    EXPECT_EQ(Dump()["levelListOpen"], true) << "a drag that ends on a row opens nothing";
    EXPECT_FALSE(RowShown(1));
    EXPECT_TRUE(RowShown(24));
    RunnerTap(Row(23));
    Seconds(1);
    EXPECT_EQ(Level(), 25);
}

TEST_F(LevelList, EachRowShowsTheLevelsBestAndParWhereItHasOne) {
    // Best scores are keyed by build index, so Puzzle#3 belongs to row 1.
    store.SetInt("Quorvel.BestScore.Puzzle#3", 6);
    ASSERT_NO_FATAL_FAILURE(StartOn(3, 3, {"with_par.json", "first.json", "first.json"}));
    ASSERT_NO_FATAL_FAILURE(OpenList());
    auto text = [&](int row, const char* part) {
        return game->world().FindByPath(Row(row) + "/" + part)->GetComponent<UIText>()->text;
    };
    EXPECT_EQ(text(1, "Best"), "Best 6");
    EXPECT_EQ(text(1, "Par"), "Par 4");
    EXPECT_EQ(text(1, "State"), "Playing now");
    EXPECT_EQ(text(2, "Best"), "Best -");
    EXPECT_EQ(text(2, "Par"), "") << "a level with no par shows none";
    EXPECT_EQ(text(2, "State"), "Not solved");
    EXPECT_EQ(text(3, "State"), "Locked");
    EXPECT_EQ(text(3, "Best"), "");
    EXPECT_EQ(Summary(), "1 of 3 solved");
}

// A level that opens a chapter has a heading row above its own; the first chapter, which no level
// before chapters names, takes the list's opening name. Headings take no tap or key: a row below
// one still opens its own level, and the arrows step from row to row over it.
TEST_F(LevelList, ChaptersHaveHeadingRowsThatTheRowsTapsAndKeysPassOver) {
    std::vector<std::string> levels = Levels(4);
    levels[2] = "chapter_best_known.json";
    ASSERT_NO_FATAL_FAILURE(StartOn(3, 30, levels));
    ASSERT_NO_FATAL_FAILURE(OpenList());
    auto heading = [&](int number) -> std::string {
        const Object* h = game->world().FindByPath("LevelList/Rows/Chapter" + std::to_string(number));
        if (!h || !h->activeInHierarchy()) return "";
        return h->FindChild("Name")->GetComponent<UIText>()->text;
    };
    EXPECT_EQ(heading(1), "First steps");
    EXPECT_EQ(heading(3), "Second steps");
    EXPECT_EQ(heading(2), "") << "a level that opens no chapter has no heading";
    // Heights on the screen, from its bottom.
    const auto y = [&](const std::string& path) {
        return game->world().FindByPath(path)->GetComponent<RectTransform>()->ScreenRect()[1];
    };
    const auto rowAt = [&](int number) { return y(Row(number)); };
    const auto chapter = [&](int number) { return y("LevelList/Rows/Chapter" + std::to_string(number)); };
    // Rows run down the screen; each heading lies between its chapter's first row and the row before.
    EXPECT_GT(chapter(1), rowAt(1));
    EXPECT_GT(rowAt(2), chapter(3));
    EXPECT_GT(chapter(3), rowAt(3));
    EXPECT_GT(rowAt(2) - rowAt(3), rowAt(1) - rowAt(2)) << "the heading takes room of its own";
    const auto text = [&](int row, const char* part) {
        return game->world().FindByPath(Row(row) + "/" + part)->GetComponent<UIText>()->text;
    };
    EXPECT_EQ(text(3, "Par"), "Best known 4") << "a par not proved is not called par";
    // The highlight shows on the level on screen (row 1), and two steps down land on row 3, over
    // the heading.
    for (int k = 0; k < 3; ++k) Frames(1, {KeyEvent(Key::Down)});
    EXPECT_EQ(LevelListPage::Instance->focusedRow(), 2);
    RunnerTap(Row(3));
    Seconds(1);
    EXPECT_EQ(Level(), 5) << "the row below a heading opens its own level";
}

TEST_F(LevelList, TheWheelScrollsAndThePageOpensAtTheLevelOnScreen) {
    // Index 22 is row 20, far enough down that row 1 is out of view unless the page scrolls back.
    ASSERT_NO_FATAL_FAILURE(StartOn(22, 30, Levels(24)));
    ASSERT_NO_FATAL_FAILURE(OpenList());
    EXPECT_TRUE(RowShown(20)) << "the level on screen is in view";
    EXPECT_FALSE(RowShown(1));
    Wheel(30);  // away from the player: towards the top
    EXPECT_TRUE(RowShown(1));
    EXPECT_FALSE(RowShown(20));
    Wheel(-3);
    EXPECT_FALSE(RowShown(1));
}

}  // namespace
}  // namespace qv::test
