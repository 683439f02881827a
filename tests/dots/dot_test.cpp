/*
 * Runs dots in a small headless world and checks their colour, alpha and scale after loading and
 * after whole frames. MakeDot sets up an object completely before loading it, because loading is
 * when the dot derives its identity from its colour and paints its material. Tests then change
 * fields, step frames of 1/60 s and read the renderer or the object's scale. Most of them run in
 * play mode; the editor fixture at the end repeats the setup with the world not playing, where
 * alpha and recolouring follow other rules.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/dots/dot.h"
#include "game/dots/dot_transparency.h"
#include "game/dots/game_colors.h"
#include "game/dots/move_dot.h"
#include "tests/dots/game_test_world.h"

namespace qv {
namespace {

using test::GameWorldTest;

// What a test can vary about a dot; the defaults give an opaque light red square dot. Designated
// initialisers must follow this order, so color is named before scale.
struct DotSetup {
    bool moving = false;
    DotColor myColor = DotColor::Red;
    Color color = GameColors::Light_Red;
    Vec3 scale{1, 1, 1};
};

class DotTest : public GameWorldTest {
protected:
    // The flag is passed on to the world, which receives it at construction; the editor fixture
    // passes false.
    explicit DotTest(bool playing = true) : GameWorldTest(playing) {}

    // A dot as a level scene holds it: renderer, optional mover, fade and the Dot.
    Dot& MakeDot(const DotSetup& setup) {
        auto o = Prepare(setup.moving ? "MovingDot" : "SquareDot");
        o->localScale = setup.scale;
        o->AddComponent<MeshRenderer>();
        if (setup.moving) o->AddComponent<MoveDot>();
        o->AddComponent<DotTransparency>();
        auto& dot = o->AddComponent<Dot>();
        // The fields are set before Load, since the dot reads them while loading.
        dot.MyColor = setup.myColor;
        dot.Color = setup.color;
        dot.DotMaterial.name = "DotMaterial";
        // This matches none of the colours the tests expect, so a material that was never
        // repainted shows up.
        dot.DotMaterial.color = {0.1f, 0.2f, 0.3f, 1};
        // Only the owning pointer moves here. The object stays where it is, so the reference to
        // the dot remains valid.
        Load(std::move(o));
        return dot;
    }

    // The renderer is not checked for null, so this is only for dots made with one.
    static Color MaterialOf(const Dot& dot) { return dot.renderer()->material.color; }
    static float ScaleOf(const Dot& dot) { return dot.object().localScale.x; }
};

TEST_F(DotTest, LoadRecognisesLightAndDarkColoursOnly) {
    struct Case {
        const char* what;
        DotColor authored;
        Color color;
        DotColor expected;
    };
    // Recognised colours start from a different identity, so a pass means that loading changed it.
    // For the others the authored and expected identities are equal, since an unrecognised colour
    // must leave MyColor alone.
    const std::vector<Case> cases{
        {"Dark_Blue, any alpha", DotColor::Red, GameColors::Dark_Blue.WithAlpha(0.3f), DotColor::Blue},
        {"Light_Pink", DotColor::Red, GameColors::Light_Pink, DotColor::Pink},
        {"Dark_Purple", DotColor::Green, GameColors::Dark_Purple, DotColor::Purple},
        {"Google_Red is not recognised", DotColor::Purple, GameColors::Google_Red, DotColor::Purple},
        {"a Solarized colour is not recognised", DotColor::Green, GameColors::SolarizedLight_Blue, DotColor::Green},
        {"an unknown colour", DotColor::Yellow, {0.2f, 0.2f, 0.2f, 1}, DotColor::Yellow},
    };
    for (const auto& c : cases) {
        const Dot& dot = MakeDot({.myColor = c.authored, .color = c.color});
        EXPECT_EQ(dot.MyColor, c.expected) << c.what;
    }
}

TEST_F(DotTest, LoadShowsTheCurrentSkinsColourOnTheDotsOwnMaterial) {
    // The screen must exist before the dots load, because the skin is looked up at that moment.
    MakeScreen(GameColors::DarkSkin);
    // Light_Blue overrides the authored Red, giving Blue, and the dark skin then shows Blue as
    // Dark_Blue. The skin a colour was authored in does not decide the skin it is shown in.
    const Dot& first = MakeDot({.myColor = DotColor::Red, .color = GameColors::Light_Blue});
    const Dot& second = MakeDot({.myColor = DotColor::Red, .color = GameColors::Light_Green});
    EXPECT_EQ(first.Color, GameColors::Dark_Blue);
    EXPECT_EQ(MaterialOf(first), GameColors::Dark_Blue);
    EXPECT_EQ(first.renderer()->material.name, "DotMaterial");  // DotMaterial given to the renderer
    EXPECT_EQ(MaterialOf(second), GameColors::Dark_Green);      // each dot has its own material
}

TEST_F(DotTest, AnIdentityOutsideTheSixIsGreyWithTheDotsAlpha) {
    Dot& dot = MakeDot({.color = {0.2f, 0.2f, 0.2f, 0.4f}});
    // The identity is spoiled after loading, so only the explicit recolour below sees it.
    dot.MyColor = static_cast<DotColor>(9);
    dot.UpdateDotColor();
    EXPECT_EQ(dot.Color, (Color{0.5f, 0.5f, 0.5f, 0.4f}));
    EXPECT_EQ(MaterialOf(dot), dot.Color);
}

TEST_F(DotTest, InPlayTheDotKeepsItsOwnAlphaAndMyColorChangesShowOnlyOnRecolour) {
    Dot& dot = MakeDot({.color = GameColors::Light_Red.WithAlpha(0.5f)});
    EXPECT_EQ(MaterialOf(dot).a, 0.5f);
    dot.MyColor = DotColor::Green;
    StepFrames(1);
    // In play a frame alone does not pick up the new MyColor; UpdateDotColor has to be called.
    EXPECT_TRUE(GameColors::SameColor(MaterialOf(dot), GameColors::Light_Red));
    dot.UpdateDotColor();
    EXPECT_EQ(dot.Color, GameColors::Light_Green.WithAlpha(0.5f));
}

TEST_F(DotTest, ASkinChangeShowsAFadedDotAtItsColourAlphaThenItFadesToItsTarget) {
    UIManager& screen = MakeScreen();
    Dot& dot = MakeDot({.color = GameColors::Light_Yellow});
    auto* fade = dot.object().GetComponent<DotTransparency>();
    fade->target = 0;
    // At 100 per second one frame can move alpha by about 1.67, more than its full range, so the
    // fade is finished within the two frames.
    fade->speed = 100;
    StepFrames(2);
    ASSERT_EQ(MaterialOf(dot).a, 0);
    screen.CurrentSkin = GameColors::SolarizedDark;
    dot.UpdateDotColor();
    EXPECT_EQ(MaterialOf(dot), GameColors::SolarizedDark_Yellow);  // alpha 1 from Color, at once
    // The recolour does not cancel the fade: target is still 0, and one frame at this speed takes
    // alpha back there.
    StepFrames(1);
    EXPECT_EQ(MaterialOf(dot), GameColors::SolarizedDark_Yellow.WithAlpha(0));
}

TEST_F(DotTest, ASolvedPulseJumpsTo07AndEasesBackExactlyTo05) {
    Dot& dot = MakeDot({.moving = true, .scale = {0.5f, 0.5f, 0.5f}});
    dot.SolvedAnimation = true;
    StepFrames(1);
    EXPECT_EQ(dot.object().localScale, (Vec3{0.7f, 0.7f, 0.7f}));
    // The dot clears the flag as it starts the pulse, otherwise the scale would jump to 0.7 in
    // each frame and never ease back.
    EXPECT_FALSE(dot.SolvedAnimation);
    // 0.2 on each axis is 0.346 along the line, at 2 per second: 0.173 s, the 11th frame.
    StepFrames(10);
    // Ten frames cover 0.333 of the 0.346, leaving about 0.508 on each axis. The next frame would
    // pass the end and must stop exactly on 0.5.
    EXPECT_GT(ScaleOf(dot), 0.5f);
    StepFrames(1);
    EXPECT_EQ(dot.object().localScale, (Vec3{0.5f, 0.5f, 0.5f}));
    StepFrames(5);
    EXPECT_EQ(dot.object().localScale, (Vec3{0.5f, 0.5f, 0.5f}));
}

TEST_F(DotTest, ANewPulseDuringTheReturnStartsAgainFrom07) {
    Dot& dot = MakeDot({.moving = true, .scale = {0.5f, 0.5f, 0.5f}});
    dot.SolvedAnimation = true;
    // The first frame jumps to 0.7 and the next three ease back by about 0.019 per axis each, to
    // roughly 0.642, so the second pulse starts midway.
    StepFrames(4);
    ASSERT_LT(ScaleOf(dot), 0.7f);
    dot.SolvedAnimation = true;
    StepFrames(1);
    EXPECT_EQ(ScaleOf(dot), 0.7f);
}

TEST_F(DotTest, AMovingDotMadeAtAnotherScaleEasesTo05) {
    Dot& dot = MakeDot({.moving = true, .scale = {1, 1, 1}});
    // No pulse was requested, yet the dot eases to its resting scale. From 1 to 0.5 is 0.866 along
    // the line, which at 2 per second takes 26 frames.
    StepFrames(30);
    EXPECT_EQ(dot.object().localScale, (Vec3{0.5f, 0.5f, 0.5f}));
}

TEST_F(DotTest, ASquareDotSnapsToItsMatchScaleInTheNextFrame) {
    // Square dots are resized only while there is a screen, so this test needs one.
    MakeScreen();
    Dot& dot = MakeDot({.scale = {1, 1, 1}});
    StepFrames(1);
    EXPECT_EQ(dot.object().localScale, (Vec3{0.26f, 0.26f, 0.26f}));
    dot.ColorMatch = true;
    StepFrames(1);
    EXPECT_EQ(dot.object().localScale, (Vec3{0.29f, 0.29f, 0.29f}));
}

TEST_F(DotTest, ASquareDotLeavesItsScaleAloneWithoutAScreenOrOnceTheLevelIsSolved) {
    Dot& dot = MakeDot({.scale = {0.4f, 0.4f, 0.4f}});
    dot.ColorMatch = true;
    StepFrames(2);
    EXPECT_EQ(ScaleOf(dot), 0.4f);  // no screen
    UIManager& screen = MakeScreen();
    screen.puzzleSolved = true;
    dot.object().localScale = {0.3f, 0.3f, 0.3f};  // the solved wave's scale
    // With no match the dot would go to 0.26, so staying at 0.3 shows that the solved flag holds
    // the resizing back.
    dot.ColorMatch = false;
    StepFrames(2);
    EXPECT_EQ(ScaleOf(dot), 0.3f);
    // Nothing else needs resetting: resizing resumes in the next frame.
    screen.puzzleSolved = false;
    StepFrames(1);
    EXPECT_EQ(ScaleOf(dot), 0.26f);
}

TEST_F(DotTest, ADotWithoutARendererDoesNotCrash) {
    // Built by hand because MakeDot always adds a renderer.
    auto o = Prepare("Broken");
    auto& dot = o->AddComponent<Dot>();
    dot.Color = GameColors::Dark_Pink;
    Load(std::move(o));
    StepFrames(1);
    // The identity is still taken from the colour, so recognition does not depend on having a
    // renderer.
    EXPECT_EQ(dot.MyColor, DotColor::Pink);
    EXPECT_EQ(dot.renderer(), nullptr);
}

// The same setup in a world that is not playing. The constructor takes no arguments because the
// test framework creates the fixture itself.
class DotInEditorTest : public DotTest {
protected:
    DotInEditorTest() : DotTest(false) {}
};

TEST_F(DotInEditorTest, TheColourIsSavedOpaqueAndAChangedIdentityRecoloursOnTheNextUpdate) {
    Dot& dot = MakeDot({.color = GameColors::Light_Red.WithAlpha(0.5f), .scale = {0.8f, 0.8f, 0.8f}});
    // The authored alpha of 0.5 is replaced by 1 here, while in play the dot would keep it.
    EXPECT_EQ(dot.Color, GameColors::Light_Red);
    EXPECT_EQ(MaterialOf(dot).a, 1);
    dot.MyColor = DotColor::Blue;
    // Unlike in play, one update is enough to show the new identity, with no call to
    // UpdateDotColor.
    StepFrames(1);
    EXPECT_EQ(MaterialOf(dot), GameColors::Light_Blue);
    EXPECT_EQ(ScaleOf(dot), 0.8f);  // the editor never touches scales
}

}  // namespace
}  // namespace qv
