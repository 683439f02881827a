#include <gtest/gtest.h>

#include <vector>

#include "game/effects/image_transparency.h"
#include "game/effects/text_transparency.h"
#include "tests/dots/game_test_world.h"

namespace qv {
namespace {

using test::GameWorldTest;

class TextFadeTest : public GameWorldTest {
protected:
    TextTransparency& MakeText(float alpha, float target, float speed, bool backTo0 = false, bool pulse = false) {
        auto o = Prepare("Text");
        o->AddComponent<UIText>().color = {0.1f, 0.2f, 0.3f, alpha};
        auto& fade = o->AddComponent<TextTransparency>();
        fade.target = target;
        fade.speed = speed;
        fade.automaticBackTo0 = backTo0;
        fade.pulse = pulse;
        Load(std::move(o));
        return fade;
    }
    static float AlphaOf(const TextTransparency& fade) { return fade.object().GetComponent<UIText>()->color.a; }
};

// What happens in the frame after the alpha has landed on its target.
TEST_F(TextFadeTest, OnArrivalTheTargetTurnsRoundAsItsSwitchesSay) {
    struct Case {
        float reached;
        bool backTo0, pulse;
        float next;
    };
    const std::vector<Case> cases{
        {0, false, false, 0}, {0, true, false, 0},       {0, false, true, 1},     {0, true, true, 1},
        {1, true, false, 0},  {1, true, true, 0},        {1, false, true, 0},     {1, false, false, 1},
        {0.25f, true, false, 0}, {0.25f, true, true, 0}, {0.25f, false, true, 1}, {0.25f, false, false, 0.25f},
    };
    for (const auto& c : cases) {
        TextTransparency& fade = MakeText(c.reached, c.reached, 1, c.backTo0, c.pulse);
        StepFrames(1);
        EXPECT_EQ(fade.target, c.next) << c.reached << " backTo0 " << c.backTo0 << " pulse " << c.pulse;
        EXPECT_EQ(AlphaOf(fade), c.reached);  // the switch frame does not move the alpha
    }
}

// Whole seconds of float steps fall a hair short of their sum, so each leg lands on its target in
// the frame after its second; the switch follows in the next frame.
TEST_F(TextFadeTest, APulseBlinksBetweenZeroAndOneALegPerSecondAtSpeedOne) {
    TextTransparency& fade = MakeText(0, 1, 1, false, true);
    StepFrames(FramesFor(1));
    EXPECT_NEAR(AlphaOf(fade), 1, 1e-5f);
    StepFrames(2);
    EXPECT_EQ(AlphaOf(fade), 1);
    EXPECT_EQ(fade.target, 0);
    StepFrames(FramesFor(1) + 1);
    EXPECT_EQ(AlphaOf(fade), 0);
    StepFrames(1);
    EXPECT_EQ(fade.target, 1);
    StepFrames(FramesFor(0.5f));
    EXPECT_NEAR(AlphaOf(fade), 0.5f, 1e-5f);
    // Clearing pulse and fading out mid-leg goes down from here and rests at 0.
    fade.pulse = false;
    fade.target = 0;
    StepFrames(1);
    EXPECT_LT(AlphaOf(fade), 0.5f);
    StepFrames(FramesFor(1));
    EXPECT_EQ(AlphaOf(fade), 0);
    EXPECT_EQ(fade.target, 0);
}

TEST_F(TextFadeTest, AutomaticBackTo0MakesOneAppearanceThenRests) {
    TextTransparency& fade = MakeText(0, 1, 0.5f, true, false);
    StepFrames(FramesFor(2) + 1);
    EXPECT_EQ(AlphaOf(fade), 1);
    StepFrames(1);
    EXPECT_EQ(fade.target, 0);
    StepFrames(FramesFor(2) + 1);
    EXPECT_EQ(AlphaOf(fade), 0);
    StepFrames(FramesFor(1));
    EXPECT_EQ(AlphaOf(fade), 0);
    EXPECT_EQ(fade.target, 0);
}

TEST_F(TextFadeTest, AnotherWriterSettingTheAlphaIsRespected) {
    TextTransparency& fade = MakeText(1, 1, 2);
    fade.object().GetComponent<UIText>()->color.a = 0;  // hidden before it fades in
    StepFrames(FramesFor(0.25f));
    EXPECT_NEAR(AlphaOf(fade), 0.5f, 1e-5f);
    EXPECT_EQ(fade.object().GetComponent<UIText>()->color.b, 0.3f);
}

TEST_F(GameWorldTest, AnImageFadeRestsOnItsTargetForGood) {
    auto o = Prepare("Image");
    o->AddComponent<UIImage>().color = {1, 1, 1, 0};
    auto& fade = o->AddComponent<ImageTransparency>();
    fade.target = 0.6f;
    fade.speed = 1;
    Load(std::move(o));
    StepFrames(FramesFor(1));
    EXPECT_EQ(fade.object().GetComponent<UIImage>()->color.a, 0.6f);
    EXPECT_EQ(fade.target, 0.6f);
}

TEST_F(GameWorldTest, AFadeWithoutItsElementDoesNothing) {
    auto o = Prepare("Empty");
    o->AddComponent<TextTransparency>();
    o->AddComponent<ImageTransparency>();
    Load(std::move(o));
    StepFrames(3);
    SUCCEED();
}

}  // namespace
}  // namespace qv
