// The fades of texts, images and dots: one behaviour on three kinds of element, at the frame rates
// a phone runs at; the text fade's own turns on arrival.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "game/dots/dot_transparency.h"
#include "game/effects/image_transparency.h"
#include "game/effects/text_transparency.h"
#include "tests/dots/game_test_world.h"

namespace qv {
namespace {

using test::GameWorldTest;

// 60 Hz, a phone saving power at 30, and a 120 Hz screen.
const std::vector<float> kFrameTimes{1.0f / 60, 1.0f / 30, 1.0f / 120};

enum class Faded { Dot, Text, Image };

struct FadeRun {
    Faded element;
    float frame;
    friend void PrintTo(const FadeRun& run, std::ostream* out) {
        static const char* names[] = {"Dot", "Text", "Image"};
        *out << names[static_cast<int>(run.element)] << "At" << std::lround(1 / run.frame) << "Hz";
    }
};

std::vector<FadeRun> AllRuns(const std::vector<Faded>& elements) {
    std::vector<FadeRun> runs;
    for (Faded element : elements)
        for (float frame : kFrameTimes) runs.push_back({element, frame});
    return runs;
}

std::string RunName(const testing::TestParamInfo<FadeRun>& info) {
    std::ostringstream name;
    PrintTo(info.param, &name);
    return name.str();
}

constexpr Color kAuthored{0.1f, 0.2f, 0.3f, 1};

// An element of the run's kind with its fade, reached through the fields all three share.
class FadeTest : public GameWorldTest, public testing::WithParamInterface<FadeRun> {
protected:
    void SetUp() override { frameSeconds = GetParam().frame; }

    void Make(float alpha, float fadeTarget, float fadeSpeed) {
        auto o = Prepare("Faded");
        Color start = kAuthored;
        start.a = alpha;
        switch (GetParam().element) {
            case Faded::Dot: {
                color = &o->AddComponent<MeshRenderer>().material.color;
                Bind(o->AddComponent<DotTransparency>());
                break;
            }
            case Faded::Text: {
                color = &o->AddComponent<UIText>().color;
                Bind(o->AddComponent<TextTransparency>());
                break;
            }
            case Faded::Image: {
                color = &o->AddComponent<UIImage>().color;
                Bind(o->AddComponent<ImageTransparency>());
                break;
            }
        }
        *color = start;
        *target = fadeTarget;
        *speed = fadeSpeed;
        Load(std::move(o));
    }
    float Alpha() const { return color->a; }

    Color* color = nullptr;
    float* target = nullptr;
    float* speed = nullptr;

private:
    template <class Fade>
    void Bind(Fade& fade) {
        target = &fade.target;
        speed = &fade.speed;
    }
};

// Every time below is a whole number of frames at each rate. Float steps may fall a hair short of their sum, so the landing can come one frame after the time.
TEST_P(FadeTest, FadesInAtItsSpeedLandsExactlyOnTheTargetAndKeepsItsColour) {
    Make(0, 1, 0.5f);
    StepFrames(FramesFor(1));
    EXPECT_NEAR(Alpha(), 0.5f, 1e-5f);
    StepFrames(FramesFor(1));
    EXPECT_NEAR(Alpha(), 1, 1e-5f);
    StepFrames(1);
    EXPECT_EQ(*color, kAuthored) << "red, green and blue untouched";
    StepFrames(10);
    EXPECT_EQ(Alpha(), 1);
    EXPECT_EQ(*target, 1);
}

TEST_P(FadeTest, FadesDownToAPartialTargetAndRestsThereForGood) {
    Make(1, 0.25f, 2);  // 0.375 s
    StepFrames(FramesFor(0.375f - frameSeconds));
    EXPECT_GT(Alpha(), 0.25f);
    StepFrames(2);
    EXPECT_EQ(Alpha(), 0.25f);
    StepFrames(FramesFor(1));
    EXPECT_EQ(Alpha(), 0.25f);
    EXPECT_EQ(*target, 0.25f) << "no fade turns round by itself without being told to";
}

TEST_P(FadeTest, ContinuesFromWhateverAlphaAnotherWriterLeft) {
    Make(1, 1, 2);
    color->a = 0;  // hidden before it fades in, as the board hides its dots
    StepFrames(FramesFor(0.2f));
    EXPECT_NEAR(Alpha(), 0.4f, 1e-5f);
    EXPECT_EQ(color->b, kAuthored.b);
}

TEST_P(FadeTest, ANewTargetMidwayTurnsTheFadeRoundFromWhereItIs) {
    Make(0, 1, 1);
    StepFrames(FramesFor(0.5f));
    *target = 0;
    StepFrames(FramesFor(0.2f));
    EXPECT_NEAR(Alpha(), 0.3f, 1e-5f);
    StepFrames(FramesFor(0.3f) + 1);
    EXPECT_EQ(Alpha(), 0);
}

TEST_P(FadeTest, AtSpeedZeroTheAlphaNeverChanges) {
    Make(0.3f, 1, 0);
    StepFrames(FramesFor(1));
    EXPECT_EQ(Alpha(), 0.3f);
}

INSTANTIATE_TEST_SUITE_P(Elements, FadeTest, testing::ValuesIn(AllRuns({Faded::Dot, Faded::Text, Faded::Image})), RunName);

class TextFadeTest : public GameWorldTest, public testing::WithParamInterface<float> {
protected:
    void SetUp() override { frameSeconds = GetParam(); }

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
    // Frames until the alpha stands exactly on `alpha`.
    int FramesUntilAlpha(const TextTransparency& fade, float alpha) {
        return FramesUntil([&] { return AlphaOf(fade) == alpha; });
    }
    // A leg of `seconds` lands in the frame that covers them or in the next.
    void ExpectLeg(int frames, float seconds) {
        EXPECT_GE(frames, FramesFor(seconds));
        EXPECT_LE(frames, FramesFor(seconds) + 1);
    }
};

// What happens in the frame after the alpha has landed on its target.
TEST_P(TextFadeTest, OnArrivalTheTargetTurnsRoundAsItsSwitchesSay) {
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

TEST_P(TextFadeTest, APulseBlinksBetweenZeroAndOneALegPerSecondAtSpeedOne) {
    TextTransparency& fade = MakeText(0, 1, 1, false, true);
    ExpectLeg(FramesUntilAlpha(fade, 1), 1);
    StepFrames(1);
    EXPECT_EQ(AlphaOf(fade), 1) << "the switch frame does not move the alpha";
    EXPECT_EQ(fade.target, 0);
    ExpectLeg(FramesUntilAlpha(fade, 0), 1);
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

TEST_P(TextFadeTest, AutomaticBackTo0MakesOneAppearanceThenRests) {
    TextTransparency& fade = MakeText(0, 1, 0.5f, true, false);
    ExpectLeg(FramesUntilAlpha(fade, 1), 2);
    StepFrames(1);
    EXPECT_EQ(fade.target, 0);
    ExpectLeg(FramesUntilAlpha(fade, 0), 2);
    StepFrames(FramesFor(1));
    EXPECT_EQ(AlphaOf(fade), 0);
    EXPECT_EQ(fade.target, 0);
}

INSTANTIATE_TEST_SUITE_P(FrameRates, TextFadeTest, testing::ValuesIn(kFrameTimes),
                         [](const testing::TestParamInfo<float>& run) { return "At" + std::to_string(std::lround(1 / run.param)) + "Hz"; });

// A fade whose element is missing, or of another kind, leaves everything on its object alone.
TEST_F(GameWorldTest, AFadeWithoutItsElementLeavesTheOtherElementsAlone) {
    const Color half{0.1f, 0.2f, 0.3f, 0.5f};
    auto o = Prepare("ImageAndDot");
    o->AddComponent<UIImage>().color = half;
    o->AddComponent<MeshRenderer>().material.color = half;
    auto& textFade = o->AddComponent<TextTransparency>();
    textFade.target = 0;
    textFade.speed = 10;
    textFade.pulse = true;
    Object& imageAndDot = Load(std::move(o));
    auto t = Prepare("Text");
    t->AddComponent<UIText>().color = half;
    auto& imageFade = t->AddComponent<ImageTransparency>();
    imageFade.target = 1;
    imageFade.speed = 10;
    Object& text = Load(std::move(t));

    StepFrames(FramesFor(1));
    EXPECT_EQ(imageAndDot.GetComponent<UIImage>()->color, half);
    EXPECT_EQ(imageAndDot.GetComponent<MeshRenderer>()->material.color, half);
    EXPECT_EQ(text.GetComponent<UIText>()->color, half);
    EXPECT_EQ(textFade.target, 0) << "nothing reached, nothing switched";
    EXPECT_EQ(imageFade.target, 1);
}

}  // namespace
}  // namespace qv
