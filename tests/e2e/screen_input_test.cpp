// End-to-end replays of the screen's input: the menu, the Escape key, the pattern view, skins and
// signing in and out with the status line's messages.
#include <gtest/gtest.h>

#include "engine/camera.h"
#include "game/board/puzzle_maker.h"
#include "game/dots/dot.h"
#include "game/dots/game_colors.h"
#include "tests/e2e/game_fixture.h"

namespace qv::test {
namespace {

using Input_ = GameTest;

// The last tap hits the same button as the first, so it proves the button toggles, provided the
// tap on the title between them left the menu open.
TEST_F(Input_, TheMenuOpensClosesAndSwallowsTouchesOnItsPanel) {
    ASSERT_NO_FATAL_FAILURE(StartSettled());
    Tap(kMenuButton);
    EXPECT_TRUE(MenuOpen());
    Tap(kMenuTitle);
    EXPECT_TRUE(MenuOpen()) << "a touch on the panel outside its buttons is swallowed";
    Tap(kMenuButton);
    EXPECT_FALSE(MenuOpen());
}

TEST_F(Input_, ATouchOutsideTheMenuOnlyClosesIt) {
    ASSERT_NO_FATAL_FAILURE(StartSettled());
    Tap(kMenuButton);
    // The closing touch, held and slid onto a square or the menu button, does nothing more.
    Press(kEmptySpot);
    EXPECT_FALSE(MenuOpen());
    Press(SquareCentre(0, 0));
    // The finger rests on the square for half a second, so a held touch has time to be wrongly
    // counted as a turn before it slides on.
    Seconds(0.5f);
    Press(CentreOf(kMenuButton));
    Seconds(0.5f);
    EXPECT_FALSE(MenuOpen());
    EXPECT_EQ(Dump()["board"]["playerMovesNumber"], 0);
    Release();
    // This is the same square the slide crossed. It counts now because the release ended the touch
    // that closed the menu.
    Cell(0, 0);
    EXPECT_EQ(Dump()["board"]["playerMovesNumber"], 1) << "after the release touches count again";
}

// One key has two meanings, chosen by whether the menu is open, so quit() is read after each
// press: the first press must be used up by closing the menu.
TEST_F(Input_, EscapeClosesTheMenuElseQuits) {
    ASSERT_NO_FATAL_FAILURE(StartSettled());
    Tap(kMenuButton);
    Escape();
    EXPECT_FALSE(MenuOpen());
    EXPECT_FALSE(game->quit());
    Escape();
    EXPECT_TRUE(game->quit());
}

TEST_F(Input_, HoldingATouchOffTheBoardShowsThePatternUntilRelease) {
    ASSERT_NO_FATAL_FAILURE(StartSettled());
    Press(kEmptySpot);
    // At 2 per second the fade from 1 to 0 takes 0.5 s, so 0.6 s leaves about 0.1 s to spare. The
    // exact comparisons with 0 and 1 need each fade to have landed.
    Seconds(0.6f);
    EXPECT_EQ(Dump()["board"]["MovingDotsHidden"], true);
    // The renderer is fetched once and read again after the release, so the board must keep the
    // same dot while its movers are hidden and shown.
    const auto* mover = Screen().CurrentPuzzle()->MovingDotAt(0, 0)->renderer();
    EXPECT_EQ(mover->material.color.a, 0) << "faded out at 2 per second";
    Release();
    Seconds(0.6f);
    EXPECT_EQ(Dump()["board"]["MovingDotsHidden"], false);
    EXPECT_EQ(mover->material.color.a, 1);
}

// The steps walk the cycle Solarized Dark, Solarized Light, Light, Dark, each starting from the
// skin the one before left.
TEST_F(Input_, TheSkinButtonCyclesAndStoresTheSkin) {
    // The skin has to be in the store before the game starts, since the test expects it in force
    // straight after start-up.
    store.SetString("Quorvel.Skin", "Solarized Dark");
    ASSERT_NO_FATAL_FAILURE(StartSettled());
    EXPECT_EQ(Dump()["CurrentSkin"], "Solarized Dark");
    Tap(kMenuButton);
    Tap(kSkin);
    EXPECT_EQ(Dump()["CurrentSkin"], "Solarized Light");
    EXPECT_EQ(store.GetString("Quorvel.Skin"), "Solarized Light");
    EXPECT_EQ(Status(), "Skin: Solarized Light");
    EXPECT_EQ(game->world().mainCamera()->backgroundColor, GameColors::SolarizedLight_MainBackgroundColor);
    // A full second's hold would run past Light if the button repeated while held.
    Press(CentreOf(kSkin));
    Seconds(1);
    Release();
    Frames(1);
    EXPECT_EQ(Dump()["CurrentSkin"], "Light") << "a held finger cycles one skin only";
    Tap(kSkin);
    EXPECT_EQ(Dump()["CurrentSkin"], "Dark");
}

// The unknown name stays as the current skin and only the colours fall back. The first tap then
// enters the cycle at Light.
TEST_F(Input_, AStoredSkinThatNamesNoSkinIsKeptWithTheLightColours) {
    store.SetString("Quorvel.Skin", "Neon");
    ASSERT_NO_FATAL_FAILURE(StartSettled());
    EXPECT_EQ(Dump()["CurrentSkin"], "Neon");
    EXPECT_EQ(game->world().mainCamera()->backgroundColor, GameColors::Light_MainBackgroundColor);
    Tap(kMenuButton);
    Tap(kSkin);
    EXPECT_EQ(Dump()["CurrentSkin"], "Light");
}

TEST_F(Input_, SigningInAndOutShowsTheStatusAndRemembersIt) {
    // The best is stored under puzzle 3 and later read from the leaderboard "level-1", so the test
    // depends on the content pairing the two.
    store.SetInt("Quorvel.BestScore.Puzzle#3", 7);
    ASSERT_NO_FATAL_FAILURE(StartSettled());
    Tap(kMenuButton);
    Tap(kShare);
    EXPECT_EQ(Status(), "Please log in to Google Play");
    // Press and release are sent separately so the test can look between frames: "login started"
    // stands only until the completion in the next frame replaces it.
    Press(CentreOf(kSignIn));
    Release();  // the request is carried out in this frame
    EXPECT_EQ(Status(), "Google Play: login started");
    Frames(1);  // the completion
    EXPECT_EQ(Status(), "Google Play: logged in");
    EXPECT_EQ(store.GetInt("Quorvel.LoggedInGooglePlay"), 1);
    Frames(2);
    // Comparing the whole log also shows that the score was reported once and nothing else was
    // logged.
    EXPECT_EQ(game->world().log().lines(), std::vector<std::string>{"Update Score Success"})
        << "the stored best is reported at once";
    EXPECT_EQ(game->services().BestScore("level-1"), 7);
    EXPECT_EQ(Screen().Menu.LeaderboardLogo->sprite, "signed-in");
    Seconds(0.6f);
    Tap(kShare);
    EXPECT_EQ(Dump()["services"]["leaderboardShown"], "level-1");
    Tap(kMenuTitle);  // a new tap closes the leaderboard screen
    EXPECT_TRUE(Dump()["services"]["leaderboardShown"].is_null());
    EXPECT_TRUE(MenuOpen()) << "the game did not see that tap";
    Seconds(0.5f);
    Tap(kSignIn);
    EXPECT_EQ(Status(), "Google Play: logged out");
    EXPECT_EQ(store.GetInt("Quorvel.LoggedInGooglePlay"), 0);
    EXPECT_EQ(Dump()["services"]["signedIn"], false);
    Seconds(1);
    EXPECT_EQ(Screen().Menu.LeaderboardShareLogo->color.a, 0.15f);
}

TEST_F(Input_, AFailedSignInSaysSoAndIsNotRetried) {
    store.SetInt("Quorvel.LoggedInGooglePlay", 1);
    // The failure must be set up before the start, because the stored 1 makes the game try to sign
    // in by itself while starting.
    failSignIn = true;
    ASSERT_NO_FATAL_FAILURE(StartSettled());
    EXPECT_EQ(store.GetInt("Quorvel.LoggedInGooglePlay"), 0) << "the automatic sign-in failed";
    Tap(kMenuButton);
    Tap(kSignIn);
    EXPECT_EQ(Status(), "Google Play: login failed");
    EXPECT_EQ(store.GetInt("Quorvel.LoggedInGooglePlay"), 0);
    Focus(false);
    Focus(true);
    Frames(2);
    EXPECT_EQ(Status(), "Google Play: login failed") << "no automatic sign-in after a failure";
}

TEST_F(Input_, TheStoredSignInComesBackSilentlyAndFocusNeverSignsOut) {
    store.SetInt("Quorvel.LoggedInGooglePlay", 1);
    ASSERT_NO_FATAL_FAILURE(StartSettled());
    EXPECT_EQ(Dump()["services"]["signedIn"], true);
    // An empty status is what sets this sign-in apart from a tapped one, which announces its start
    // and its result.
    EXPECT_EQ(Status(), "");
    Focus(false);
    Frames(1);
    EXPECT_EQ(Dump()["services"]["signedIn"], true);
}

TEST_F(Input_, AFailedScoreReportIsOnlyLogged) {
    store.SetInt("Quorvel.LoggedInGooglePlay", 1);
    ASSERT_NO_FATAL_FAILURE(StartSettled());
    // Set only after the start, so the automatic sign-in is done and just the report of the coming
    // solve fails.
    game->services().failScoreReport = true;
    // Four turns of this one square solve the puzzle, so 4 becomes the stored best even though the
    // leaderboard refused it.
    for (int k = 0; k < 4; ++k) Cell(0, 0);
    EXPECT_EQ(game->world().log().lines(), std::vector<std::string>{"Update Score Fail"});
    EXPECT_EQ(store.GetInt("Quorvel.BestScore.Puzzle#3"), 4);
}

TEST_F(Input_, TheSolvedScreensLogoOpensTheLeaderboard) {
    // Being signed in is what gives the arrow's place its other use here, so the level must still
    // be 3 after the tap.
    store.SetInt("Quorvel.LoggedInGooglePlay", 1);
    ASSERT_NO_FATAL_FAILURE(StartSettled());
    for (int k = 0; k < 4; ++k) Cell(0, 0);
    Seconds(1.5f);
    Tap(kNext, 0.1f);
    EXPECT_EQ(Dump()["services"]["leaderboardShown"], "level-1");
    EXPECT_EQ(Level(), 3) << "the arrow's place opens the leaderboard instead of leading on";
}

TEST_F(Input_, NoLeaderboardIsSaidOnALevelWithoutOne) {
    // Without the sign-in, the share button would ask the player to log in and never get as far as
    // looking for a leaderboard.
    store.SetInt("Quorvel.LoggedInGooglePlay", 1);
    // The last played puzzle decides where the game starts, here level 4, which has no
    // leaderboard.
    store.SetInt("Quorvel.LastPlayedPuzzle", 4);
    ASSERT_NO_FATAL_FAILURE(StartSettled());
    Tap(kMenuButton);
    Tap(kShare);
    EXPECT_EQ(Status(), "No leaderboard");
}

}  // namespace
}  // namespace qv::test

namespace qv::test {
namespace {

// Redo and the hint are one tap away on the play screen, beside undo.
TEST_F(Input_, RedoAndTheHintAreOneTapAwayBesideUndo) {
    // On this level a single turn must not solve the puzzle, or the undo and redo steps would meet
    // the solved screen; the assertions after the first turn check that.
    ASSERT_NO_FATAL_FAILURE(StartSettled({"keys.json"}));
    auto moves = [this] { return Dump()["board"]["playerMovesNumber"].get<int>(); };
    Cell(0, 0);
    ASSERT_EQ(moves(), 1);
    ASSERT_FALSE(Dump()["puzzleSolved"].get<bool>());
    EXPECT_EQ(Dump()["texts"]["RedoButtonText"]["alpha"], 0.25) << "nothing to redo yet";
    Tap("Canvas/RedoButton", 0.5f);
    EXPECT_EQ(moves(), 1);
    Tap(kUndo, 0.5f);
    ASSERT_EQ(moves(), 0);
    EXPECT_EQ(Dump()["texts"]["RedoButtonText"]["alpha"], 1) << "lit once a move was undone";
    Tap("Canvas/RedoButton", 0.5f);
    EXPECT_EQ(moves(), 1);
    // The list holds one move, not two: redo brings back the undone move and adds no second entry.
    EXPECT_EQ(Dump()["board"]["movesList"].size(), 1u);

    EXPECT_TRUE(Dump()["hint"].is_null());
    Tap("Canvas/HintControl");
    // The hint may take several frames to appear, so the loop polls for it. The limit of 300
    // frames makes a hint that never comes fail the next check instead of hanging the test.
    for (int k = 0; k < 300 && Dump()["hint"].is_null(); ++k) Frames(1);
    EXPECT_FALSE(Dump()["hint"].is_null()) << "the hint control rings the square to turn next";
    EXPECT_FALSE(MenuOpen());
}

}  // namespace
}  // namespace qv::test
