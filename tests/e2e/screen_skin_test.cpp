// The screen in its skins, end to end: what shows at start-up, the sign-in button in every skin the
// skin button offers, and the texts a new feature added taking the skin like the others.
#include <gtest/gtest.h>

#include <string>

#include "engine/contrast.h"
#include "game/dots/game_colors.h"
#include "tests/e2e/game_fixture.h"

namespace qv::test {
namespace {

class ScreenSkin : public GameTest {
protected:
    const UIText& TextAt(const std::string& path) {
        static const UIText none;
        const Object* o = game->world().FindByPath(path);
        EXPECT_TRUE(o) << path;
        const UIText* text = o ? o->GetComponent<UIText>() : nullptr;
        return text ? *text : none;
    }
    static constexpr const char* kSignInLabel = "Canvas/MenuPanel/LeaderboardLogButton/LeaderboardLogLabel";
};

// Every text of the solved screen starts hidden, the par's words too: none shows before a solve.
TEST_F(ScreenSkin, NoSolvedScreenTextShowsAtStartUp) {
    ASSERT_NO_FATAL_FAILURE(Start());
    for (int frame = 2; frame <= 60; ++frame) {
        Frames(1);
        ASSERT_EQ(Dump()["puzzleSolved"], false);
        for (const char* text : {"PuzzleSolvedParText", "PuzzleSolvedNewBestText", "TapToContinue"})
            ASSERT_EQ(TextAt(std::string("Canvas/") + text).color.a, 0.0f) << text << " at frame " << frame;
    }
}

// The sign-in button says what a tap will do, and its picture stands out from the menu, signed in
// or out, in every skin the skin button offers.
TEST_F(ScreenSkin, TheSignInButtonSaysWhatATapDoesAndShowsInEverySkin) {
    ASSERT_NO_FATAL_FAILURE(StartSettled());
    Tap(kMenuButton);
    EXPECT_EQ(TextAt(kSignInLabel).text, "Sign in");
    Tap(kSignIn);
    Frames(2);
    ASSERT_EQ(Dump()["services"]["signedIn"], true);
    EXPECT_EQ(TextAt(kSignInLabel).text, "Sign out");
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(Screen().CurrentSkin);
        const UIImage& logo = *Screen().Menu.LeaderboardLogo;
        EXPECT_EQ(logo.sprite, "signed-in");
        EXPECT_GE(Contrast(logo.color, GameColors::GetMenuPanelBackgroundColor()), 3.0f);
        Tap(kSkin);
    }
    EXPECT_EQ(Screen().CurrentSkin, GameColors::LightSkin) << "the four skins went round";
    Tap(kSignIn);
    EXPECT_EQ(Dump()["services"]["signedIn"], false);
    EXPECT_EQ(TextAt(kSignInLabel).text, "Sign in");
}

// The solved screen's par line, the hint's words and the menu's Hint are the screen's texts like
// any other: in the texts' colour of every skin, never left in the colour they were authored in.
TEST_F(ScreenSkin, TheParLineAndTheHintTextsTakeTheSkin) {
    store.SetString("Quorvel.Skin", "Solarized Dark");
    ASSERT_NO_FATAL_FAILURE(StartSettled());
    for (const char* path : {"Canvas/PuzzleSolvedParText", "Canvas/HintText", "Canvas/MenuPanel/HintButton"}) {
        const Color c = TextAt(path).color;
        EXPECT_TRUE(GameColors::SameColor(c, GameColors::SolarizedDark_TextColor)) << path << " " << c.r << " " << c.g << " " << c.b;
    }
}

}  // namespace
}  // namespace qv::test
