/*
 * Steps a test world frame by frame and checks how a MoveDot carries its object to target: at a
 * steady speed, in a straight line, without overshooting, and only while the world is playing.
 * Tests place a dot with MakeMover, then set target or moveSpeed, step, and read the position and
 * IsMoving. The timing tests repeat at three frame rates, so motion must follow elapsed time, not
 * the frame count.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "game/dots/move_dot.h"
#include "tests/dots/game_test_world.h"

namespace qv {
namespace {

using test::GameWorldTest;

class MoveDotTest : public GameWorldTest {
protected:
    // The position is set before Load because the first test expects target to equal it before a
    // frame has run. Moving o hands over the pointer, not the object, so the returned reference
    // stays usable.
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

// The same glide in seconds at the frame rates a phone runs at, in whole frames of each.
struct GlideCase {
    float frame;
    int framesForOneUnit;  // at speed 3: a third of a second
    bool landsExactly;     // forty float steps of 1/40 stop 6e-8 short, which counts as arrived
    friend void PrintTo(const GlideCase& c, std::ostream* out) { *out << std::lround(1 / c.frame) << " Hz"; }
};

class MoveDotTiming : public MoveDotTest, public testing::WithParamInterface<GlideCase> {
protected:
    void SetUp() override { frameSeconds = GetParam().frame; }
};

TEST_P(MoveDotTiming, OneUnitAtSpeed3ArrivesInAThirdOfASecondAndStopsMovingTheFrameAfter) {
    MoveDot& mover = MakeMover({0, 0, 0});
    mover.target = {0, 1, 0};
    // One frame short of arrival: at 60 Hz, 19 steps of 0.05 reach only 0.95.
    StepFrames(GetParam().framesForOneUnit - 1);
    EXPECT_LT(PositionOf(mover).y, 1);
    EXPECT_TRUE(mover.IsMoving);
    StepFrames(1);
    EXPECT_TRUE(ApproxEqual(PositionOf(mover), Vec3{0, 1, 0})) << PositionOf(mover).y;
    EXPECT_LE(PositionOf(mover).y, 1);
    if (GetParam().landsExactly) {
        EXPECT_EQ(PositionOf(mover), (Vec3{0, 1, 0}));
    }
    EXPECT_TRUE(mover.IsMoving);  // describes the position before this frame's move
    StepFrames(1);
    EXPECT_FALSE(mover.IsMoving);
}

TEST_P(MoveDotTiming, MovesAlongTheStraightLineAtMoveSpeed) {
    MoveDot& mover = MakeMover({0, 0, 0});
    mover.target = {3, 4, 0};
    // Twice the speed the timing test counts on; a mover that ignored this field would cover only
    // 0.5 units.
    mover.moveSpeed = 6;
    StepFrames(FramesFor(1.0f / 6));  // 1 unit along (0.6, 0.8)
    EXPECT_NEAR(PositionOf(mover).x, 0.6f, 1e-5f);
    EXPECT_NEAR(PositionOf(mover).y, 0.8f, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(FrameRates, MoveDotTiming,
                         testing::Values(GlideCase{1.0f / 60, 20, true}, GlideCase{1.0f / 30, 10, true},
                                         GlideCase{1.0f / 120, 40, false}),
                         [](const testing::TestParamInfo<GlideCase>& run) {
                             // Googletest allows only letters, digits and underscores in these
                             // names. Rounding yields At60Hz even if 1 / frame is not exactly 60.
                             return "At" + std::to_string(std::lround(1 / run.param.frame)) + "Hz";
                         });

TEST_F(MoveDotTest, ALongFrameLandsExactlyOnTheTargetNeverBeyond) {
    MoveDot& mover = MakeMover({1, 1, 0});
    mover.target = {4, 5, 0};
    // Ten seconds at speed 3 would cover 30 units, but the target is 5 away, so the step must be
    // cut short.
    StepFrames(1, 10.0f);
    EXPECT_EQ(PositionOf(mover), (Vec3{4, 5, 0}));
}

TEST_F(MoveDotTest, ATargetCloserThanAHundredThousandthCountsAsReached) {
    MoveDot& mover = MakeMover({1, 1, 0});
    // The gap is about 5e-6, half the limit, so the dot stays put and does not snap to the target.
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

}  // namespace
}  // namespace qv
