/*
 * Drives frames through a test world and checks how the main camera's background colour eases
 * toward a flash's TargetColor, and how a second component copies a camera's colour onto a quad's
 * material. The tests write TargetColor, step frames, then read the colour straight off the
 * Camera, since that field is the only place the result appears. Landing is judged by Color
 * equality, which tolerates tiny differences. The eased distance is measured along the line
 * between the colours, so expected times are that distance divided by 0.1 per second.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/camera.h"
#include "game/dots/game_colors.h"
#include "game/effects/background_flash.h"
#include "game/effects/set_background_material_color.h"
#include "tests/dots/game_test_world.h"

namespace qv {
namespace {

using test::GameWorldTest;

class BackgroundFlashTest : public GameWorldTest {
protected:
    // The tag and the Camera are in place before Load, so the flash finds its main camera on
    // loading. The returned reference is taken before the object is handed over and stays usable
    // afterwards.
    BackgroundFlash& MakeCamera(const Color& background) {
        auto o = Prepare("Main Camera");
        o->tag = "MainCamera";
        o->AddComponent<Camera>().backgroundColor = background;
        auto& flash = o->AddComponent<BackgroundFlash>();
        Load(std::move(o));
        return flash;
    }
    // Returns a mutable reference even from a const flash, because some tests overwrite the
    // background through it to play a second writer.
    static Color& BackgroundOf(const BackgroundFlash& flash) {
        return flash.object().GetComponent<Camera>()->backgroundColor;
    }
    // Frames until the background lands on the target, or -1 after `limit`.
    int FramesToLand(BackgroundFlash& flash, int limit) {
        // Steps before comparing, so the smallest result is 1, even for a background that already
        // equals the target.
        for (int frame = 1; frame <= limit; ++frame) {
            StepFrames(1);
            if (BackgroundOf(flash) == flash.TargetColor) return frame;
        }
        return -1;
    }
};

TEST_F(BackgroundFlashTest, StartsAtRestOnTheCamerasBackground) {
    const Color start{0.2f, 0.3f, 0.4f, 1};
    BackgroundFlash& flash = MakeCamera(start);
    EXPECT_EQ(flash.TargetColor, start);
    // Within the equality distance nothing is written, not even the last bit.
    flash.TargetColor = {0.200001f, 0.3f, 0.4f, 1};
    StepFrames(3);
    EXPECT_EQ(BackgroundOf(flash), start);
}

// Main background to the solved flash colour and back, at 0.1 per second along the line.
TEST_F(BackgroundFlashTest, TheSolvedEaseTakesTheSkinsTime) {
    struct Case {
        std::string skin;
        float seconds;
    };
    const std::vector<Case> cases{
        {GameColors::LightSkin, 0.378f},     {GameColors::DarkSkin, 1.859f},
        {GameColors::SolarizedLight, 0.571f}, {GameColors::SolarizedDark, 1.004f},
        {GameColors::Google, 14.65f},
    };
    UIManager& screen = MakeScreen();
    for (const auto& c : cases) {
        // The skin has to be set before the two colours are read, as the getters take no argument
        // and answer for the current skin.
        screen.CurrentSkin = c.skin;
        const Color main = GameColors::GetMainBackgroundColor();
        const Color flashColor = GameColors::GetPuzzleSolvedBackgroundFlashColor();
        BackgroundFlash& flash = MakeCamera(main);
        // Rounded up because landing happens on a whole frame: 0.378 s * 60 = 22.68 gives 23. The
        // slowest skin needs about 879 frames, well inside the limit of 2000.
        const int expected = static_cast<int>(std::ceil(c.seconds * 60));
        flash.TargetColor = flashColor;
        EXPECT_NEAR(FramesToLand(flash, 2000), expected, 1) << c.skin;
        EXPECT_EQ(BackgroundOf(flash), flashColor) << c.skin;
        flash.TargetColor = main;
        EXPECT_NEAR(FramesToLand(flash, 2000), expected, 1) << c.skin << " back";
        // Each pass makes its own object tagged MainCamera; leaving the old one would put two main
        // cameras in the world for the next skin.
        world.DestroyImmediate(flash.object());
    }
}

TEST_F(BackgroundFlashTest, ANewTargetMidwayRedirectsFromWhereTheBackgroundIs) {
    BackgroundFlash& flash = MakeCamera({0, 0, 0, 1});
    flash.TargetColor = {1, 0, 0, 1};
    StepFrames(60);  // 0.1 along red
    // Red already stands at 0.1, so the new line runs along green alone and one frame adds 0.1 /
    // 60 = 1/600 to it. An ease still measured from the first colour would lose the red.
    flash.TargetColor = {0.1f, 0.5f, 0, 1};
    StepFrames(1);
    EXPECT_NEAR(BackgroundOf(flash).r, 0.1f, 1e-4f);
    EXPECT_NEAR(BackgroundOf(flash).g, 1 / 600.0f, 1e-5f);
}

TEST_F(BackgroundFlashTest, BackgroundAndTargetSetTogetherChangeAtOnceAndStay) {
    BackgroundFlash& flash = MakeCamera(GameColors::Light_MainBackgroundColor);
    flash.TargetColor = GameColors::Light_PuzzleSolvedBackgroundFlash;
    StepFrames(5);
    BackgroundOf(flash) = GameColors::Dark_MainBackgroundColor;  // a skin change
    // Both writes happen between two frames, so the flash finds no distance left to ease. With the
    // target left on the light flash colour, the next frames would pull the dark background back
    // toward it.
    flash.TargetColor = GameColors::Dark_MainBackgroundColor;
    StepFrames(5);
    EXPECT_EQ(BackgroundOf(flash), GameColors::Dark_MainBackgroundColor);
}

// The background keeps alpha 1 while the target has 0.5, so the two never compare equal even once
// red, green and blue have arrived. The ease therefore stays active, which the nudge of blue to
// 0.55 makes visible.
TEST_F(BackgroundFlashTest, ATranslucentTargetIsNeverReachedAndTheBackgroundStaysOpaque) {
    BackgroundFlash& flash = MakeCamera({0.5f, 0.5f, 0.5f, 1});
    flash.TargetColor = {0.5f, 0.5f, 0.6f, 0.5f};
    StepFrames(FramesFor(2));
    EXPECT_EQ(BackgroundOf(flash), (Color{0.5f, 0.5f, 0.6f, 1}));
    BackgroundOf(flash).b = 0.55f;  // still easing: every frame rewrites toward the target
    StepFrames(1);
    EXPECT_GT(BackgroundOf(flash).b, 0.55f);
}

TEST_F(BackgroundFlashTest, AFrameLongEnoughLandsExactly) {
    BackgroundFlash& flash = MakeCamera({0, 0, 0, 1});
    flash.TargetColor = {0.3f, 0.4f, 0, 1};  // 0.5 away: 5 s
    // A single frame of 5 s covers sqrt(0.09 + 0.16) = 0.5 at 0.1 per second. The result must be
    // the target itself, without overshoot.
    StepFrames(1, 5.0f);
    EXPECT_EQ(BackgroundOf(flash), flash.TargetColor);
}

// It eases the main camera only: a camera beside it that is not the main one keeps its colour.
TEST_F(GameWorldTest, ABackgroundFlashWithoutAMainCameraLeavesOtherCamerasAlone) {
    const Color grey{0.2f, 0.2f, 0.2f, 1};
    auto o = Prepare("Stray");
    o->AddComponent<Camera>().backgroundColor = grey;
    auto& flash = o->AddComponent<BackgroundFlash>();
    Object& stray = Load(std::move(o));
    flash.TargetColor = {1, 0, 0, 1};
    StepFrames(FramesFor(2));
    EXPECT_EQ(stray.GetComponent<Camera>()->backgroundColor, grey);
    EXPECT_EQ(flash.TargetColor, (Color{1, 0, 0, 1}));
}

// The quad covers the screen, so it must show the camera's colour as the flash eases it.
TEST_F(GameWorldTest, TheFlatBackgroundFollowsItsCamerasColour) {
    auto quad = Prepare("Background");
    auto& renderer = quad->AddComponent<MeshRenderer>();
    Load(std::move(quad));
    auto o = Prepare("Main Camera");
    auto& camera = o->AddComponent<Camera>();
    camera.backgroundColor = {0.1f, 0.2f, 0.3f, 1};
    o->AddComponent<SetBackgroundMaterialColor>().FlatBackground = &renderer;
    Load(std::move(o));
    // Checked before any frame is stepped, so the first copy has to happen during Load; the later
    // check covers the copy made in a frame.
    EXPECT_EQ(renderer.material.color, camera.backgroundColor);
    camera.backgroundColor = {0.9f, 0.9f, 0.9f, 1};
    StepFrames(1);
    EXPECT_EQ(renderer.material.color, (Color{0.9f, 0.9f, 0.9f, 1}));
}

// Covers both missing halves: a renderer without a camera, where the magenta must survive, and a
// camera whose FlatBackground was left unset, which only has to load without failing.
TEST_F(GameWorldTest, TheFlatBackgroundNeedsACameraOnItsOwnObject) {
    auto quad = Prepare("Background");
    auto& renderer = quad->AddComponent<MeshRenderer>();
    renderer.material.color = {1, 0, 1, 1};
    Load(std::move(quad));
    auto o = Prepare("NoCamera");
    o->AddComponent<SetBackgroundMaterialColor>().FlatBackground = &renderer;
    auto bare = Prepare("NoMaterial");
    bare->AddComponent<Camera>();
    bare->AddComponent<SetBackgroundMaterialColor>();
    Load(std::move(o));
    Load(std::move(bare));
    EXPECT_EQ(renderer.material.color, (Color{1, 0, 1, 1}));
}

}  // namespace
}  // namespace qv
