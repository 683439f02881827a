// The window's loop on SDL's offscreen video driver: no display needed.
#include "platform/sdl/window.h"

#include <SDL.h>

#include <cstdlib>
#include <functional>

#include "platform/sdl/frame_pacer.h"
#include "tests/sdl/sdl_test_support.h"

namespace qv::test {
namespace {

// Runs RunWindow over a small world with a scripted component in it, then judges the loop by what
// that component noted. Recorder writes into the fixture's Seen through a pointer, so Seen must
// outlive the run. A step can ask the game to quit or push SDL events, which is how a test acts
// from inside a loop that returns only at the end.
struct Seen {
    std::vector<float> frameTimes;
    std::vector<Vec2> screens;
    std::vector<bool> escapes;
};

// Notes each frame, then runs the script's step for it (frame 1 first), if any.
class Recorder : public ComponentOf<Recorder> {
public:
    using Step = std::function<void(World&)>;
    Recorder(Seen& seen, std::vector<Step> script) : seen_(&seen), script_(std::move(script)) {}
    void OnFrame() override {
        seen_->frameTimes.push_back(world().clock().deltaTime());
        seen_->screens.push_back({world().screenWidth(), world().screenHeight()});
        seen_->escapes.push_back(world().input().KeyDown(Key::Escape));
        const size_t frame = seen_->frameTimes.size();
        // The frame was noted above, so the count is already 1 in the first frame and picks
        // script_[0]. An empty step tests false and is skipped, as are frames past the script's
        // end.
        if (frame <= script_.size() && script_[frame - 1]) script_[frame - 1](world());
    }

private:
    Seen* seen_;
    std::vector<Step> script_;
};

// Taking the event by value gives a temporary an address to pass; SDL copies it into its queue.
void Push(SDL_Event event) { SDL_PushEvent(&event); }

SDL_Event Escape() {
    SDL_Event event{};
    event.key.type = SDL_KEYDOWN;
    event.key.keysym.sym = SDLK_ESCAPE;
    return event;
}

SDL_Event Close() {
    SDL_Event event{};
    event.type = SDL_QUIT;
    return event;
}

// Asks which drivers SDL was built with, which needs no initialised video.
bool HasOffscreenDriver() {
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i)
        if (std::string(SDL_GetVideoDriver(i)) == "offscreen") return true;
    return false;
}

class WindowTest : public SdlWorldTest {
protected:
    void SetUp() override {
        // Skipping in SetUp also keeps the test's body from running.
        if (!HasOffscreenDriver()) GTEST_SKIP() << "this SDL has no offscreen video driver";
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        // SDL's software renderer, as on a machine without a GPU: the GL libraries that the
        // offscreen driver would load otherwise leak at exit, which the sanitizer runs report.
        setenv("SDL_RENDER_DRIVER", "software", 1);
        setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
        AddShape("Dot", Mesh::Disc, {0, 0, 0}, 1, kRed);
        AddText("Title", "Quorvel", {100, 100}, {100, 30}, 20);
        // Differs from the fixture's 200 x 200, so the sizes noted later can only come from the
        // window.
        options.width = 270;
        options.height = 480;
    }
    Seen seen;
    WindowOptions options;
};

TEST_F(WindowTest, RunsTheGameUntilItQuitsWithRealClampedFrameTimes) {
    // Placed after three empty steps, this runs in frame 4, hence the four frame times expected.
    const Recorder::Step quit = [](World& w) { w.input().quitRequested = true; };
    world.CreateObject("Recorder").AddComponent<Recorder>(seen, std::vector<Recorder::Step>{{}, {}, {}, quit});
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

TEST_F(WindowTest, EscapeReachesTheGameAndClosingTheWindowQuits) {
    world.CreateObject("Recorder").AddComponent<Recorder>(
        seen, std::vector<Recorder::Step>{[](World&) { Push(Escape()); }, [](World&) { Push(Close()); }});
    EXPECT_EQ(RunWindow(world, options), 0);
    // Escape is pushed during frame 1, after that frame noted its keys, so frame 2 is the first to
    // see it.
    EXPECT_EQ(seen.escapes, (std::vector<bool>{false, true})) << "the close ends the run before a third frame";
    EXPECT_TRUE(world.input().quitRequested);
}

TEST(FrameTime, IsTheRealOneClampedSoAStallCannotMakeDotsJump) {
    EXPECT_FLOAT_EQ(ClampFrameTime(1.0 / 60), 1.0f / 60);
    // A stall of 2.5 seconds is cut to the limit, and a negative time becomes 0 instead of running
    // the game backwards.
    EXPECT_FLOAT_EQ(ClampFrameTime(2.5), kMaxFrameTime);
    EXPECT_FLOAT_EQ(ClampFrameTime(-0.01), 0);
}

}  // namespace
}  // namespace qv::test
