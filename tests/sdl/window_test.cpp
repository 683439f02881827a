// The window's loop on SDL's offscreen video driver: no display needed.
#include "platform/sdl/window.h"

#include <SDL.h>

#include <cstdlib>

#include "platform/sdl/frame_pacer.h"
#include "tests/sdl/sdl_test_support.h"

namespace qv::test {
namespace {

struct Seen {
    std::vector<float> frameTimes;
    std::vector<Vec2> screens;
};

// Notes each frame and asks to quit after `frames` of them.
class QuitAfter : public ComponentOf<QuitAfter> {
public:
    QuitAfter(Seen& seen, int frames) : seen_(&seen), frames_(frames) {}
    void OnFrame() override {
        seen_->frameTimes.push_back(world().clock().deltaTime());
        seen_->screens.push_back({world().screenWidth(), world().screenHeight()});
        if (static_cast<int>(seen_->frameTimes.size()) == frames_) world().input().quitRequested = true;
    }

private:
    Seen* seen_;
    int frames_;
};

bool HasOffscreenDriver() {
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i)
        if (std::string(SDL_GetVideoDriver(i)) == "offscreen") return true;
    return false;
}

class WindowTest : public SdlWorldTest {};

TEST_F(WindowTest, RunsTheGameUntilItQuitsWithRealClampedFrameTimes) {
    if (!HasOffscreenDriver()) GTEST_SKIP() << "this SDL has no offscreen video driver";
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    // SDL's software renderer, as on a machine without a GPU: the GL libraries that the offscreen
    // driver would load otherwise leak at exit, which the sanitizer runs would report.
    setenv("SDL_RENDER_DRIVER", "software", 1);
    setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
    Seen seen;
    world.CreateObject("Quitter").AddComponent<QuitAfter>(seen, 4);
    AddShape("Dot", Mesh::Disc, {0, 0, 0}, 1, kRed);
    AddText("Title", "Quorvel", {100, 100}, {100, 30}, 20);
    WindowOptions options;
    options.width = 270;
    options.height = 480;
    EXPECT_EQ(RunWindow(world, options), 0);
    ASSERT_EQ(seen.frameTimes.size(), 4u) << "the loop ends in the frame the game quits";
    for (float dt : seen.frameTimes) {
        EXPECT_GT(dt, 0);
        EXPECT_LE(dt, kMaxFrameTime);
    }
    // The game is told the window's size in pixels.
    EXPECT_FLOAT_EQ(seen.screens.back().x, 270);
    EXPECT_FLOAT_EQ(seen.screens.back().y, 480);
}

TEST(FrameTime, IsTheRealOneClampedSoAStallCannotMakeDotsJump) {
    EXPECT_FLOAT_EQ(ClampFrameTime(1.0 / 60), 1.0f / 60);
    EXPECT_FLOAT_EQ(ClampFrameTime(2.5), kMaxFrameTime);
    EXPECT_FLOAT_EQ(ClampFrameTime(-0.01), 0);
}

}  // namespace
}  // namespace qv::test
