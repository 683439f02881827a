// Every page at the sizes of the phones, tablets and windows the game is played on, portrait and
// landscape: each control a finger can hit (at least 44 x 44 pixels, wholly on screen, clear of
// every other control), each text readable (12 pixels or more), wholly on screen and clear of the
// page's other texts (their letters as the native painter draws them). The headless screen's
// pixels stand for CSS pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <sstream>
#include <string>
#include <vector>

#include "engine/object_tree.h"
#include "engine/services/leaderboard_screen.h"
#include "game/screen/level_list_page.h"
#include "game/screen/name_page.h"
#include "game/screen/settings_page.h"
#include "tests/e2e/game_fixture.h"
#include "tests/e2e/text_extent.h"

namespace qv::test {
namespace {

constexpr float kFingerPixels = 44;
constexpr float kSmallestText = 12;

struct ScreenSize {
    int width, height;
};
constexpr ScreenSize kSizes[] = {{360, 640}, {390, 844}, {430, 932}, {844, 390}, {932, 430}, {1024, 768}, {1280, 800}};

// Left, bottom, right, top in screen pixels, bottom-left origin as the UI layer gives them.
struct Box {
    float l, b, r, t;
    float width() const { return r - l; }
    float height() const { return t - b; }
    bool Overlaps(const Box& o) const { return l < o.r - 0.5f && o.l < r - 0.5f && b < o.t - 0.5f && o.b < t - 0.5f; }
};

Box BoxOf(const Object& o) {
    const auto r = o.GetComponent<RectTransform>()->ScreenRect();
    return {r[0], r[1], r[0] + r[2], r[1] + r[3]};
}

// The controls of a page, by path, and the root under which its texts lie.
struct Page {
    const char* name;
    std::vector<std::string> controls;
    std::string texts;
};

class Layout : public GameTest {
protected:
    TextExtent letters{std::string(QUORVEL_SOURCE_DIR) + "/assets/fonts"};

    void Resize(ScreenSize size) {
        InputEvent resize = Event(InputEvent::Kind::Resize);
        resize.i = size.width;
        resize.j = size.height;
        Frames(2, {resize});
        Seconds(0.3f);
    }
    void RunnerTap(const std::string& path) {
        InputEvent e = Event(InputEvent::Kind::Tap);
        e.path = path;
        Frames(1, {e});
        Seconds(0.3f);
    }

    // What is wrong with the page as it shows now, one line each.
    std::string Faults(const Page& page) {
        std::ostringstream faults;
        const World& world = game->world();
        const Box screen{0, 0, world.screenWidth(), world.screenHeight()};
        auto onScreen = [&screen](const Box& b) {
            return b.l >= screen.l - 0.5f && b.b >= screen.b - 0.5f && b.r <= screen.r + 0.5f && b.t <= screen.t + 0.5f;
        };
        std::vector<std::pair<std::string, Box>> shown;
        for (const std::string& path : page.controls) {
            const Object* o = world.FindByPath(path);
            if (!o || !o->activeInHierarchy()) continue;
            const Box b = BoxOf(*o);
            if (b.width() < kFingerPixels - 0.5f || b.height() < kFingerPixels - 0.5f)
                faults << path << " is " << b.width() << " x " << b.height() << " px\n";
            if (!onScreen(b)) faults << path << " is cut at the screen's edge\n";
            for (const auto& [other, box] : shown)
                if (box.Overlaps(b)) faults << path << " overlaps " << other << "\n";
            shown.emplace_back(path, b);
        }
        const Object* root = world.FindByPath(page.texts);
        if (!root) return faults.str() + "no " + page.texts + "\n";
        const float scale = UIScaleFactor(world.screenWidth(), world.screenHeight());
        std::vector<std::pair<std::string, Box>> texts;
        auto check = [&](const Object& o) {
            const auto* text = o.GetComponent<UIText>();
            if (!text || text->text.empty() || !o.activeInHierarchy()) return;
            const std::string named = o.name + " \"" + text->text + "\"";
            if (text->fontSize * scale < kSmallestText - 0.01f)
                faults << named << " is " << text->fontSize * scale << " px high\n";
            if (!onScreen(BoxOf(o))) faults << named << " is cut at the screen's edge\n";
            const TextExtent::Drawn letter = letters.Of(*text, o.GetComponent<RectTransform>()->ScreenRect(), text->fontSize * scale);
            // A line too long for its element is drawn smaller: it must stay readable.
            if (static_cast<float>(letter.pixels) < kSmallestText - 0.01f && text->fontSize * scale >= kSmallestText - 0.01f)
                faults << named << " is drawn " << letter.pixels << " px high to fit its width\n";
            if (text->color.a < 0.05f) return;  // faded out: nothing to see over another
            const auto& l = letter.box;
            const Box drawn{l[0], l[1], l[2], l[3]};
            for (const auto& [other, box] : texts)
                if (box.Overlaps(drawn)) faults << named << " is drawn over " << other << "\n";
            texts.emplace_back(named, drawn);
        };
        VisitTree<const Object>(*root, check);
        return faults.str();
    }

    void ExpectFit(const Page& page, ScreenSize size) {
        EXPECT_EQ(Faults(page), "") << page.name << " at " << size.width << " x " << size.height;
    }
};

const Page kPlay{"the play screen",
                         {"Canvas/PreviousPuzzleButton", "Canvas/NextPuzzleButton", "Canvas/MenuButton", "Canvas/HintControl",
                          "Canvas/RedoButton", "Canvas/UndoButton"},
                         "Canvas"};
const Page kMenu{"the menu",
                         {"Canvas/MenuPanel/SettingsButton", "Canvas/MenuPanel/LevelListButton",
                          "Canvas/MenuPanel/LeaderboardLogButton", "Canvas/MenuPanel/LeaderboardShareButton",
                          "Canvas/MenuPanel/ColorsStyleButton", "Canvas/MenuPanel/ResetPuzzleButton",
                          "Canvas/MenuPanel/HintButton"},
                         "Canvas/MenuPanel"};
const Page kSettings{"the settings page",
                             {"Canvas/Settings/SkinRow", "Canvas/Settings/MarksRow", "Canvas/Settings/SoundRow",
                              "Canvas/Settings/VibrationRow", "Canvas/Settings/NameRow", "Canvas/Settings/DoneButton"},
                             "Canvas/Settings"};
const Page kName{"the name page", {"Canvas/Name/Field", "Canvas/Name/SaveButton", "Canvas/Name/CancelButton"},
                 "Canvas/Name"};
const Page kEnd{"the end page", {"NoMoreLevels/BackButton"}, "NoMoreLevels"};
// The whole page closes at a tap: it has no control of its own.
const Page kLeaderboard{"the leaderboard", {}, "Canvas/Leaderboard"};

// As full as a board gets: the top rows, the player's among its neighbours further down, names of
// the longest length, and both notes.
LeaderboardView FullBoard() {
    LeaderboardView view{"level-1", {}, {"Offline: the board as last seen", "Your best of 12 moves is waiting to be sent"}};
    for (int rank = 1; rank <= 10; ++rank) view.rows.push_back({rank, std::string(LeaderboardScreen::kLongestName, 'W'), 100 + rank});
    for (int rank = 40; rank <= 44; ++rank) view.rows.push_back({rank, "Player " + std::to_string(rank), 900 + rank});
    view.rows[12] = {42, "Ada King of Lovelace III", 942, true};
    return view;
}

Page LevelListPageAsShown(const World& world) {
    Page page{"the level list", {"LevelList/Header/BackButton"}, "LevelList"};
    for (int number = 1; number <= 3; ++number) {
        const std::string row = "LevelList/Rows/Level" + std::to_string(number);
        if (const Object* o = world.FindByPath(row); o && o->activeInHierarchy()) page.controls.push_back(row);
    }
    return page;
}

TEST_F(Layout, EveryPageFitsAFingerAtEverySize) {
    ASSERT_TRUE(letters.ok()) << "the fonts the texts are measured in";
    for (const ScreenSize size : kSizes) {
        SCOPED_TRACE(std::to_string(size.width) + " x " + std::to_string(size.height));
        game.reset();
        store = MemoryStore();
        store.SetInt("Quorvel.LastPlayedPuzzle", 4);
        store.SetInt("Quorvel.LastFinishedPuzzle", 5);
        ASSERT_NO_FATAL_FAILURE(StartSettled());
        Resize(size);
        Seconds(1);
        ExpectFit(kPlay, size);
        RunnerTap(kMenuButton);
        ASSERT_TRUE(MenuOpen());
        ExpectFit(kMenu, size);
        RunnerTap(kShare);  // signed out: the status line asks for a sign-in
        ASSERT_NE(Status(), "");
        ExpectFit(kMenu, size);
        RunnerTap(kSignIn);
        Seconds(0.5f);
        ExpectFit(kMenu, size);
        game->services().screen().Show(FullBoard());  // as the client shows one
        Frames(2);
        ASSERT_TRUE(game->world().FindByPath(kLeaderboard.texts));
        ExpectFit(kLeaderboard, size);
        Escape();
        Frames(2);
        ASSERT_TRUE(MenuOpen());
        RunnerTap("Canvas/MenuPanel/SettingsButton");
        ASSERT_TRUE(SettingsPage::Instance);
        // The name row shows with a server's player; the local stand-in has none, so it is shown here.
        SettingsPage::Instance->NameRow->SetActive(true);
        ExpectFit(kSettings, size);
        Escape();
        Frames(2);
        // As the first sign-in or the name row opens it, with the longest name the server keeps.
        game->world().LoadSceneRootAdditive(NamePage::kNameScene, "Name");
        Frames(2);
        ASSERT_TRUE(NamePage::Instance);
        NamePage::Instance->FieldText->text = std::string(24, 'W') + "|";
        NamePage::Instance->Message->text = "The name \"WWWWWWWWWWWWWWWWWWWWWWWW\" is another player's; choose another";
        ExpectFit(kName, size);
        EXPECT_TRUE(game->world().input().textField.shown) << "the system's text entry stands over the field";
        Escape();
        Frames(2);
        ASSERT_FALSE(NamePage::Instance);
        EXPECT_FALSE(game->world().input().textField.shown) << "and goes with the page";
        RunnerTap("Canvas/MenuPanel/LevelListButton");
        ASSERT_TRUE(LevelListPage::IsOpen());
        ExpectFit(LevelListPageAsShown(game->world()), size);
        Escape();
        Frames(2);
        Escape();
        store.SetInt("Quorvel.LastPlayedPuzzle", 5);
        Screen().LoadPuzzle(5);
        Seconds(1);
        RunnerTap(kNext);
        Seconds(1.5f);
        ASSERT_EQ(Level(), 2);
        ExpectFit(kEnd, size);
    }
}

// The play screen's texts that come and go: the hint's line, then the solved screen's lines.
TEST_F(Layout, TheHintAndTheSolvedScreenFitAtEverySize) {
    ASSERT_TRUE(letters.ok());
    for (const ScreenSize size : kSizes) {
        SCOPED_TRACE(std::to_string(size.width) + " x " + std::to_string(size.height));
        game.reset();
        store = MemoryStore();
        store.SetInt("Quorvel.BestScore.Puzzle#3", 123);
        ASSERT_NO_FATAL_FAILURE(StartSettled());
        Resize(size);
        Frames(1, {KeyEvent(Key::H)});
        Seconds(1);
        ASSERT_TRUE(Shown("HintText"));
        ExpectFit(kPlay, size);
        Frames(1, {KeyEvent(Key::H)});  // the hint goes
        // The 2 x 2 level starts solved: four turns of its one square solve it again.
        for (int k = 0; k < 4; ++k) Cell(0, 0);
        Seconds(1.5f);
        ASSERT_EQ(Dump()["puzzleSolved"], true);
        ExpectFit(kPlay, size);
    }
}

}  // namespace
}  // namespace qv::test
