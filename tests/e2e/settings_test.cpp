// The settings page through the game as a player reaches it: from the menu, its rows, Escape and
// Done, what it stores and what a later game on the same store starts with; and the sounds and
// vibrations the game asks of the frontend, which follow the settings.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/renderers.h"
#include "game/board/puzzle_maker.h"
#include "game/dots/dot.h"
#include "game/feedback/sound_cue.h"
#include "game/progress/player_settings.h"
#include "game/screen/settings_page.h"
#include "tests/e2e/game_fixture.h"

namespace qv::test {
namespace {

constexpr const char* kSettingsButton = "Canvas/MenuPanel/SettingsButton";
constexpr const char* kMarksRow = "Canvas/Settings/MarksRow";
constexpr const char* kSoundRow = "Canvas/Settings/SoundRow";
constexpr const char* kVibrationRow = "Canvas/Settings/VibrationRow";
constexpr const char* kSkinRow = "Canvas/Settings/SkinRow";
constexpr const char* kDone = "Canvas/Settings/DoneButton";

class Settings : public GameTest {
protected:
    void OpenSettings() {
        Tap(kMenuButton);
        Tap(kSettingsButton);
        ASSERT_TRUE(SettingsPage::Instance) << "the settings button opens the page";
    }
    Mesh MeshAt(int i, int j, bool moving) {
        PuzzleMaker* board = Screen().CurrentPuzzle();
        const Dot* dot = moving ? board->MovingDotAt(i, j) : board->SquareDotAt(i, j);
        return dot->renderer()->mesh;
    }
    // Steps one frame with a turn of square (0, 0) and answers what that frame asked for.
    Feedback TurnAndListen() {
        InputEvent e = Event(InputEvent::Kind::Cell);
        Frames(1, {e});
        Feedback asked = game->world().feedback();
        Seconds(0.5f);
        return asked;
    }
    static bool Has(const Feedback& f, SoundCue cue) {
        return std::count(f.sounds.begin(), f.sounds.end(), static_cast<int>(cue)) > 0;
    }
};

TEST_F(Settings, EachRowChangesItsSettingAtOnceAndStoresIt) {
    ASSERT_NO_FATAL_FAILURE(StartSettled());
    ASSERT_NO_FATAL_FAILURE(OpenSettings());
    EXPECT_EQ(MeshAt(0, 0, true), Mesh::Disc);
    Tap(kMarksRow);
    EXPECT_TRUE(store.GetInt(PlayerSettings::ColorMarksKey));
    EXPECT_NE(MeshAt(0, 0, true), MeshAt(1, 0, true)) << "the board's two colours take two shapes at once";
    Tap(kSoundRow);
    Tap(kVibrationRow);
    EXPECT_EQ(PlayerSettings::Stored(), (PlayerSettings{true, false, false}));
    Tap(kSkinRow);
    EXPECT_EQ(Screen().CurrentSkin, "Dark");
    EXPECT_EQ(store.GetString("Quorvel.Skin"), "Dark");
}

TEST_F(Settings, EscapeAndDoneGoBackToTheMenuAndTheBoardTakesTouchesAgain) {
    ASSERT_NO_FATAL_FAILURE(StartSettled());
    ASSERT_NO_FATAL_FAILURE(OpenSettings());
    Escape();
    Frames(1);
    EXPECT_FALSE(SettingsPage::Instance);
    EXPECT_TRUE(MenuOpen()) << "Escape leaves the page, not the menu";
    EXPECT_FALSE(game->quit());
    Tap(kSettingsButton);
    ASSERT_TRUE(SettingsPage::Instance);
    Cell(0, 0);
    EXPECT_EQ(Dump()["board"]["playerMovesNumber"], 0) << "the page stands over the board";
    Tap(kDone);
    EXPECT_FALSE(SettingsPage::Instance);
    Tap(kMenuButton);
    Cell(0, 0);
    EXPECT_EQ(Dump()["board"]["playerMovesNumber"], 1);
}

TEST_F(Settings, ALaterGameOnTheStoreStartsWithTheMarks) {
    store.SetInt(PlayerSettings::ColorMarksKey, 1);
    ASSERT_NO_FATAL_FAILURE(StartSettled());
    EXPECT_TRUE(Screen().ColorMarks);
    EXPECT_NE(MeshAt(0, 0, true), MeshAt(1, 0, true));
    EXPECT_NE(MeshAt(0, 0, false), Mesh::Disc);
}

// Sound on by default: a turn ticks and, with vibration, taps; an undo has its own sound; a solve
// is heard. With both off the game asks for nothing.
TEST_F(Settings, TheGameAsksForSoundsAndVibrationsAsTheSettingsSay) {
    ASSERT_NO_FATAL_FAILURE(StartSettled());
    const Feedback turn = TurnAndListen();
    EXPECT_TRUE(Has(turn, SoundCue::Turn));
    EXPECT_GT(turn.vibrationMs, 0);
    Frames(1, {Event(InputEvent::Kind::Touch, CentreOf(kUndo).x, CentreOf(kUndo).y)});
    Frames(1, {Event(InputEvent::Kind::Release)});
    EXPECT_TRUE(Has(game->world().feedback(), SoundCue::Undo)) << "carried out the frame after the tap";
    Seconds(0.5f);
    PlayerSettings{false, false, false}.Store();
    const Feedback quiet = TurnAndListen();
    EXPECT_TRUE(quiet.sounds.empty());
    EXPECT_EQ(quiet.vibrationMs, 0);
}

TEST_F(Settings, ATouchOnTheBoardWhileTheDotsStillMoveIsRefusedAudibly) {
    ASSERT_NO_FATAL_FAILURE(StartSettled());
    InputEvent e = Event(InputEvent::Kind::Cell);
    Frames(1, {e});
    Frames(2);  // the dots are on their way
    Frames(1, {e});
    EXPECT_TRUE(Has(game->world().feedback(), SoundCue::Refused));
    EXPECT_EQ(Dump()["board"]["playerMovesNumber"], 1);
}

}  // namespace
}  // namespace qv

namespace qv::test {
namespace {

// Content made before the page existed has nothing at its build index: the button then opens
// nothing, and the screen never waits for a page that does not come.
TEST_F(Settings, ContentWithoutThePageLeavesTheScreenTakingInput) {
    content = MakeContent(kThreeLevels);
    std::ofstream(content / "build_list.json")
        << R"({"scenes": ["scenes/main.json", "", "scenes/end.json", "levels/first.json"]})" << "\n";
    std::string error;
    auto scenes = LoadGameContent(content.string(), error);
    ASSERT_TRUE(scenes) << error;
    game = std::make_unique<GameSession>(std::move(*scenes), store, 1080, 1920);
    Seconds(1);
    Tap(kMenuButton);
    Tap(kSettingsButton);
    EXPECT_FALSE(SettingsPage::Instance);
    Tap(kMenuButton);
    EXPECT_FALSE(MenuOpen());
    Cell(0, 0);
    EXPECT_EQ(Dump()["board"]["playerMovesNumber"], 1);
}

TEST_F(Settings, TheVibrationRowShowsOnlyWhereTheDeviceCanVibrate) {
    ASSERT_NO_FATAL_FAILURE(StartSettled());
    ASSERT_NO_FATAL_FAILURE(OpenSettings());
    EXPECT_TRUE(game->world().FindByPath(kVibrationRow)->activeInHierarchy());
    Tap(kDone);  // back to the open menu
    game->world().feedback().canVibrate = false;
    Tap(kSettingsButton);
    ASSERT_TRUE(SettingsPage::Instance);
    EXPECT_FALSE(game->world().FindByPath(kVibrationRow)->activeInHierarchy());
    const bool before = Dump()["store"].contains("Quorvel.Settings.Vibration");
    Tap(kVibrationRow);
    EXPECT_EQ(Dump()["store"].contains("Quorvel.Settings.Vibration"), before) << "the hidden row takes no press";
}

}  // namespace
}  // namespace qv::test
