/*
 * Checks that a text or image swings around its authored rotation as a sine of the world clock,
 * and that it holds still at alpha 0. Each test builds one element, steps frames and compares the
 * object's rotation with the formula angle + amplitude * sin(speed * time). The rotation and any
 * settings are given before Load, so the swing starts from authored values.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "game/effects/oscillation.h"
#include "tests/dots/game_test_world.h"

namespace qv {
namespace {

using test::GameWorldTest;

class SwingTest : public GameWorldTest {
protected:
    template <class Graphic>
    Oscillation<Graphic>& MakeSwing(float rotation, float alpha) {
        auto o = Prepare("Element");
        o->rotation = rotation;
        o->AddComponent<RectTransform>();
        o->AddComponent<Graphic>().color.a = alpha;
        auto& swing = o->AddComponent<Oscillation<Graphic>>();
        Load(std::move(o));
        return swing;
    }
};

TEST_F(SwingTest, SwingsAroundTheAuthoredAngleInPhaseWithTheClock) {
    auto& swing = MakeSwing<UIText>(20, 1);
    float low = 20, high = 20;
    for (int frame = 0; frame < 60; ++frame) {
        StepFrames(1);
        const float t = world.clock().time();
        // The defaults are an amplitude of 5 degrees and a speed of 10 radians per second.
        EXPECT_NEAR(swing.object().rotation, 20 + 5 * std::sin(10 * t), 1e-4f);
        low = std::min(low, swing.object().rotation);
        high = std::max(high, swing.object().rotation);
    }
    EXPECT_GE(low, 15);
    EXPECT_LE(high, 25);
    // One second spans 10 radians, over one and a half periods, so both extremes are passed.
    // Frames are 0.167 radians apart, so a peak is missed by at most about 0.02 degrees, within
    // the 0.1 allowed.
    EXPECT_LT(low, 15.1f);
    EXPECT_GT(high, 24.9f);
}

TEST_F(SwingTest, AFaintElementSwingsAndAnInvisibleOneFreezes) {
    auto& swing = MakeSwing<UIImage>(0, 0.01f);
    StepFrames(7);
    const float angle = swing.object().rotation;
    EXPECT_NE(angle, 0);
    swing.object().GetComponent<UIImage>()->color.a = 0;
    StepFrames(5);
    // The angle is held, not reset to 0. Had the swing gone on, 12 frames would give 5 * sin(2) =
    // 4.55 instead of the 4.60 reached after 7.
    EXPECT_EQ(swing.object().rotation, angle);
}

TEST_F(SwingTest, SettingsComeFromTheLayout) {
    auto o = Prepare("Element");
    o->AddComponent<UIText>();
    auto& swing = o->AddComponent<TextOscillation>();
    swing.amplitudeAngle = 10;
    swing.oscillationSpeed = 1;
    Load(std::move(o));
    StepFrames(FramesFor(0.5f));
    // Time is 0.5 s at speed 1, so the expected angle is 10 * sin(0.5), about 4.79 around an
    // authored angle of 0.
    EXPECT_NEAR(swing.object().rotation, 10 * std::sin(0.5f), 1e-4f);
}

}  // namespace
}  // namespace qv
