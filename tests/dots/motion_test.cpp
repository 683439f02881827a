#include <gtest/gtest.h>

#include "game/dots/dot_transparency.h"
#include "game/dots/move_dot.h"
#include "tests/dots/game_test_world.h"

namespace qv {
namespace {

using test::GameWorldTest;

class MoveDotTest : public GameWorldTest {
protected:
    MoveDot& MakeMover(Vec3 position) {
        auto o = Prepare("MovingDot");
        o->position = position;
        auto& mover = o->AddComponent<MoveDot>();
        Load(std::move(o));
        return mover;
    }
    static Vec3 PositionOf(const MoveDot& mover) { return mover.object().position; }
};

TEST_F(MoveDotTest, ADotNobodyMovesStaysWhereItWasPlaced) {
    MoveDot& mover = MakeMover({2, 3, 0});
    EXPECT_EQ(mover.target, (Vec3{2, 3, 0}));
    StepFrames(3);
    EXPECT_EQ(PositionOf(mover), (Vec3{2, 3, 0}));
    EXPECT_FALSE(mover.IsMoving);
}

TEST_F(MoveDotTest, OneUnitAtSpeed3ArrivesExactlyIn20FramesAndStopsMovingTheFrameAfter) {
    MoveDot& mover = MakeMover({0, 0, 0});
    mover.target = {0, 1, 0};
    StepFrames(19);
    EXPECT_LT(PositionOf(mover).y, 1);
    EXPECT_TRUE(mover.IsMoving);
    StepFrames(1);
    EXPECT_EQ(PositionOf(mover), (Vec3{0, 1, 0}));
    EXPECT_TRUE(mover.IsMoving);  // describes the position before this frame's move
    StepFrames(1);
    EXPECT_FALSE(mover.IsMoving);
}

TEST_F(MoveDotTest, ALongFrameLandsExactlyOnTheTargetNeverBeyond) {
    MoveDot& mover = MakeMover({1, 1, 0});
    mover.target = {4, 5, 0};
    StepFrames(1, 10.0f);
    EXPECT_EQ(PositionOf(mover), (Vec3{4, 5, 0}));
}

TEST_F(MoveDotTest, MovesAlongTheStraightLineAtMoveSpeed) {
    MoveDot& mover = MakeMover({0, 0, 0});
    mover.target = {3, 4, 0};
    mover.moveSpeed = 6;
    StepFrames(10);  // 1 unit along (0.6, 0.8)
    EXPECT_NEAR(PositionOf(mover).x, 0.6f, 1e-5f);
    EXPECT_NEAR(PositionOf(mover).y, 0.8f, 1e-5f);
}

TEST_F(MoveDotTest, ATargetCloserThanAHundredThousandthCountsAsReached) {
    MoveDot& mover = MakeMover({1, 1, 0});
    mover.target = {1.000005f, 1, 0};
    StepFrames(2);
    EXPECT_EQ(PositionOf(mover), (Vec3{1, 1, 0}));
    EXPECT_FALSE(mover.IsMoving);
}

TEST_F(MoveDotTest, NothingMovesInTheEditor) {
    world.SetPlaying(false);
    MoveDot& mover = MakeMover({0, 0, 0});
    mover.target = {1, 0, 0};
    StepFrames(5);
    EXPECT_EQ(PositionOf(mover), (Vec3{0, 0, 0}));
}

class DotTransparencyTest : public GameWorldTest {
protected:
    DotTransparency& MakeFade(float alpha, float target, float speed) {
        auto o = Prepare("Dot");
        o->AddComponent<MeshRenderer>().material.color = {0.2f, 0.4f, 0.6f, alpha};
        auto& fade = o->AddComponent<DotTransparency>();
        fade.target = target;
        fade.speed = speed;
        Load(std::move(o));
        return fade;
    }
    static Color ColorOf(const DotTransparency& fade) {
        return fade.object().GetComponent<MeshRenderer>()->material.color;
    }
};

TEST_F(DotTransparencyTest, FadesInAtHalfAPerSecondAndLandsExactlyOnOne) {
    DotTransparency& fade = MakeFade(0, 1, 0.5f);
    StepFrames(FramesFor(1));
    EXPECT_NEAR(ColorOf(fade).a, 0.5f, 1e-5f);
    // Sixty float steps of 1/120 fall a hair short of 1, so the landing frame is the one after 2 s.
    StepFrames(FramesFor(1));
    EXPECT_NEAR(ColorOf(fade).a, 1, 1e-5f);
    StepFrames(1);
    EXPECT_EQ(ColorOf(fade), (Color{0.2f, 0.4f, 0.6f, 1}));  // red, green and blue untouched
    StepFrames(10);
    EXPECT_EQ(ColorOf(fade).a, 1);
}

TEST_F(DotTransparencyTest, FadesDownToAPartialTargetAndStaysThere) {
    DotTransparency& fade = MakeFade(1, 0.25f, 2);
    StepFrames(22);  // 0.375 s is 22.5 frames
    EXPECT_GT(ColorOf(fade).a, 0.25f);
    StepFrames(1);
    EXPECT_EQ(ColorOf(fade).a, 0.25f);
    StepFrames(30);
    EXPECT_EQ(ColorOf(fade).a, 0.25f);
}

TEST_F(DotTransparencyTest, ContinuesFromWhateverAlphaAnotherWriterLeft) {
    DotTransparency& fade = MakeFade(1, 1, 0.5f);
    fade.object().GetComponent<MeshRenderer>()->material.color.a = 0;  // the board hides its dots
    StepFrames(FramesFor(1));
    EXPECT_NEAR(ColorOf(fade).a, 0.5f, 1e-5f);
}

TEST_F(DotTransparencyTest, AtSpeedZeroTheAlphaNeverChanges) {
    DotTransparency& fade = MakeFade(0.3f, 1, 0);
    StepFrames(60);
    EXPECT_EQ(ColorOf(fade).a, 0.3f);
}

}  // namespace
}  // namespace qv
