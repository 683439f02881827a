// Entry and exit animations, fades and recolouring.
#include <gtest/gtest.h>

#include "game/dots/dot_transparency.h"
#include "tests/board/board_fixture.h"

namespace qv::test {
namespace {

using AnimationTest = BoardTest;

const std::vector<std::string> kFourByFour{"RBYG", "BYGP", "YGPU", "GPUR"};

TEST_F(AnimationTest, MovingDotsRiseIntoTheirCellsFromBelow) {
    Load({.squares = kFourByFour});
    // 13.2 units a second for 1/60 s is 0.22 units, already covered by the frame that Load steps.
    const float risenInFirstFrame = 4 * 3.3f * kFrame;  // the level's first frame moves them once
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            const Dot& dot = *board->MovingDotAt(i, j);
            // right and lower dots start further down, each column 1.5 apart per row
            const float expected = float(i) * 0.25f + 4.4f + float(4 - j) * 0.5f;
            EXPECT_NEAR(float(j) - dot.object().position.y, expected - risenInFirstFrame, 1e-4) << i << "," << j;
            // The target is the cell itself from the start; only the position is displaced, so the
            // entry is an ordinary glide.
            EXPECT_EQ(MoverOf(dot).target, (Vec3{float(i), float(j), 0}));
            EXPECT_FLOAT_EQ(MoverOf(dot).moveSpeed, 4 * 3.3f);
        }
    // The two extremes written out: (3, 0) gives 0.75 + 4.4 + 2 = 7.15 and (0, 3) gives 0 + 4.4 +
    // 0.5 = 4.9.
    EXPECT_NEAR(0 - board->MovingDotAt(3, 0)->object().position.y, 7.15f - risenInFirstFrame, 1e-4);
    EXPECT_NEAR(3 - board->MovingDotAt(0, 3)->object().position.y, 4.9f - risenInFirstFrame, 1e-4);
    EXPECT_FALSE(board->PlayerCanMove());
    Step(33);  // 0.55 s after creation
    EXPECT_TRUE(board->PlayerCanMove());
    for (const Dot* dot : MovingDots()) EXPECT_EQ(MoverOf(*dot).moveSpeed, 3.0f);
}

TEST_F(AnimationTest, ADotStillRisingWhenTheSpeedDropsFinishesAtNormalSpeed) {
    // Eight columns put the dot at (7, 0) 1.75 + 4.4 + 2 = 8.15 below its cell. The fast phase
    // covers about 7.3 to 7.5 units, so this dot is still short when the speed drops, while the
    // 7.15 of a 4 x 4 board would be finished.
    Load({.squares = {"RBYGRBYG", "BYGPBYGP", "YGPUYGPU", "GPURGPUR"}});
    const Dot& lowerRight = *board->MovingDotAt(7, 0);
    Step(33);
    EXPECT_LT(lowerRight.object().position.y, 0.0f);
    EXPECT_EQ(MoverOf(lowerRight).moveSpeed, 3.0f);
    // Settle asserts the arrival, so a dot left hanging at the lower speed fails here.
    Settle();
}

TEST_F(AnimationTest, TheExitRaisesEachTargetAfterItsOwnDelay) {
    LoadSettled({.squares = kFourByFour});
    // At 60 frames a second the first wait ends in frame 2 and the second in frame 11, which is
    // why the checks below fall after frames 1, 2, 10 and 13.
    const Dot& upperLeft = *board->MovingDotAt(0, 3);   // waits (1 * 0.7) * 0.5 / 16 = 0.022 s
    const Dot& lowerRight = *board->MovingDotAt(3, 0);  // waits (4 * 0.7 + 3) * 0.5 / 16 = 0.181 s
    board->MovingDotsStartPositionForAnimation(false);
    EXPECT_EQ(MoverOf(upperLeft).target, (Vec3{0, 3, 0}));
    EXPECT_FLOAT_EQ(MoverOf(lowerRight).moveSpeed, 4 * 3.3f);
    Step(1);
    EXPECT_EQ(MoverOf(upperLeft).target.y, 3.0f);
    Step(1);  // 0.033 s
    // The exit lifts the target by the distance the same cell had on entry, here 4.9.
    EXPECT_NEAR(MoverOf(upperLeft).target.y, 3 + 4.9f, 1e-5);
    EXPECT_EQ(upperLeft.object().position.y, 3.0f);  // it leaves from the next frame on
    Step(8);  // 0.167 s
    EXPECT_EQ(MoverOf(lowerRight).target.y, 0.0f);
    Step(3);  // 0.217 s
    EXPECT_NEAR(MoverOf(lowerRight).target.y, 7.15f, 1e-5);
    EXPECT_GT(upperLeft.object().position.y, 3.0f);
}

TEST_F(AnimationTest, FadeRequestsReachTheChosenLayers) {
    LoadSettled({.squares = {"R.", "GY"}});
    auto fadeOf = [](const Dot* dot) { return dot->object().GetComponent<DotTransparency>(); };
    // With true only the moving dots get the new target and the square dots keep theirs at 1; with
    // false, as further down, the square dots get it too.
    board->SetMovingDotsTransparencyTarget(0, 2, true);
    EXPECT_TRUE(board->MovingDotsHidden);
    EXPECT_EQ(fadeOf(board->MovingDotAt(0, 0))->target, 0.0f);
    EXPECT_EQ(fadeOf(board->MovingDotAt(0, 0))->speed, 2.0f);
    EXPECT_EQ(fadeOf(board->SquareDotAt(0, 0))->target, 1.0f);
    board->SetMovingDotsTransparencyTarget(0.5f, 1, false);
    EXPECT_FALSE(board->MovingDotsHidden);
    EXPECT_EQ(fadeOf(board->SquareDotAt(1, 0))->target, 0.5f);
    EXPECT_EQ(fadeOf(board->SquareDotAt(1, 0))->speed, 1.0f);
}

TEST_F(AnimationTest, RecolouringShowsFadedDotsAgainAndSkipsHoles) {
    LoadSettled({.squares = {"R.", "GY"}});
    // The false matters: it fades both layers, so the checks after UpdateColors cover both.
    board->SetMovingDotsTransparencyTarget(0, 2, false);
    Step(60);
    Dot& dot = *board->MovingDotAt(0, 0);
    ASSERT_EQ(dot.renderer()->material.color.a, 0.0f);
    // No frame is stepped after this call, so the full colour, alpha included, must be back at
    // once. The hole at (1, 1) has no dot in either layer and must be passed over.
    board->UpdateColors();
    EXPECT_EQ(dot.renderer()->material.color, dot.Color);
    EXPECT_EQ(board->SquareDotAt(1, 0)->renderer()->material.color, board->SquareDotAt(1, 0)->Color);
}

}  // namespace
}  // namespace qv::test
