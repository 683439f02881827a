// A screen that changes size mid-level (a window resized, a phone turned): the camera is refitted
// and the buttons' hit areas follow, so taps land where the buttons are drawn.
#include <gtest/gtest.h>

#include "tests/e2e/game_fixture.h"

namespace qv::test {
namespace {

class Resize : public GameTest {
protected:
    void ResizeTo(int width, int height) {
        InputEvent e = Event(InputEvent::Kind::Resize);
        e.i = width;
        e.j = height;
        Frames(1, {e});
    }
};

TEST_F(Resize, ButtonsAndSquaresAnswerWhereTheyAreDrawnAfterTheScreenTurns) {
    ASSERT_NO_FATAL_FAILURE(StartSettled());
    const float portraitSize = game->world().mainCamera()->orthographicSize;
    for (const Vec2 size : {Vec2{1920, 1080}, Vec2{1536, 2048}, Vec2{720, 1920}}) {
        SCOPED_TRACE(testing::Message() << size.x << " x " << size.y);
        ResizeTo(static_cast<int>(size.x), static_cast<int>(size.y));
        EXPECT_FLOAT_EQ(game->world().screenWidth(), size.x);
        Tap(kMenuButton, 0.3f);
        EXPECT_TRUE(MenuOpen()) << "the menu button's hit area moved with the button";
        Tap(kMenuButton, 0.3f);
        ASSERT_FALSE(MenuOpen());
    }
    EXPECT_GT(game->world().mainCamera()->orthographicSize, portraitSize) << "fitted anew to the narrower screen";

    const int moves = Dump()["board"]["playerMovesNumber"].get<int>();
    Press(SquareCentre(0, 0));
    Release();
    Seconds(0.5f);
    EXPECT_EQ(Dump()["board"]["playerMovesNumber"], moves + 1) << "a touch on the drawn square turns it";
}

TEST_F(Resize, ASizeChangeWhileNoBoardIsRegisteredIsHarmless) {
    ASSERT_NO_FATAL_FAILURE(Start());
    ResizeTo(800, 600);  // in the frame the level registers
    ResizeTo(1080, 1920);
    Seconds(0.7f);
    Tap(kMenuButton, 0.3f);
    EXPECT_TRUE(MenuOpen());
}

}  // namespace
}  // namespace qv::test
