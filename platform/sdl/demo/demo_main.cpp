// quorvel_sdl_demo: the renderer on a demo scene, in a window or as a PNG.
//   quorvel_sdl_demo [--size WxH] [--board N] [--png FILE]
// Without --png it opens a window: a touch or click pulses a dot, Escape quits.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/camera.h"
#include "engine/renderers.h"
#include "engine/world.h"
#include "platform/sdl/demo/demo_world.h"
#include "platform/sdl/screenshot.h"
#include "platform/sdl/window.h"

namespace {

// Pulses the moving dot under a new press and eases every moving dot back to rest.
class DemoControls : public qv::ComponentOf<DemoControls> {
public:
    // A press counts only on the frame it begins, found by comparing it with the last frame's
    // state, so a held finger pulses a dot once. The easing step is scaled by the frame's time,
    // which keeps its speed independent of the frame rate.
    void OnFrame() override {
        qv::Input& input = world().input();
        if (input.KeyDown(qv::Key::Escape)) input.quitRequested = true;
        const bool pressed = input.touchCount() > 0 || input.mouseHeld;
        if (pressed && !wasPressed_) Pulse(input.touchCount() > 0 ? input.touches[0] : input.mousePosition);
        wasPressed_ = pressed;
        world().ForEachObject([&](qv::Object& o) {
            if (o.name == "MovingDot")
                o.localScale = qv::StepToward(o.localScale, {0.5f, 0.5f, 0.5f}, 2 * world().clock().deltaTime());
        });
    }

private:
    void Pulse(qv::Vec2 screen) {
        const qv::Camera* camera = world().mainCamera();
        if (!camera) return;
        // The camera stands at z -10, so a depth of 10 reaches the plane z 0 where the moving dots
        // lie.
        const qv::Vec3 point = camera->ScreenToWorld({screen.x, screen.y, 10});
        world().ForEachObject([&](qv::Object& o) {
            // Dots sit on whole coordinates, so rounding the point names a cell and exact
            // comparison is enough: (2.4, 0.7) finds the dot at (2, 1). A press off the board
            // matches nothing.
            if (o.name == "MovingDot" && std::round(point.x) == o.position.x && std::round(point.y) == o.position.y)
                o.localScale = {0.7f, 0.7f, 0.7f};
        });
    }
    bool wasPressed_ = false;
};

// Both numbers must be read and be positive: "540x" yields one and fails, as does "0x960". A
// failed call may already have changed `width`, so the caller must not go on with it.
bool ParseSize(const std::string& text, int& width, int& height) {
    return std::sscanf(text.c_str(), "%dx%d", &width, &height) == 2 && width > 0 && height > 0;
}

// Exit code 2 marks a bad command line, apart from the 1 of a failed screenshot.
int Usage() {
    std::fprintf(stderr, "usage: quorvel_sdl_demo [--size WxH] [--board N] [--png FILE]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    int width = 540, height = 960, board = 4;
    std::string png;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // An option given last has no value, so it falls through to the usage message instead of
        // reading past the arguments.
        const bool hasValue = i + 1 < argc;
        if (arg == "--size" && hasValue) {
            if (!ParseSize(argv[++i], width, height)) return Usage();
        } else if (arg == "--board" && hasValue) {
            board = std::atoi(argv[++i]);
            // Text that is not a number comes out of atoi as 0 and is turned away here too.
            if (board < 1 || board > 32) return Usage();
        } else if (arg == "--png" && hasValue) {
            png = argv[++i];
        } else {
            return Usage();
        }
    }
    // The world holds a pointer to the store, so the store is declared first and destroyed last.
    qv::MemoryStore store;
    qv::World world({.store = &store,
                     .screenWidth = static_cast<float>(width),
                     .screenHeight = static_cast<float>(height)});
    qv::demo::DemoLayout layout;
    layout.columns = layout.rows = board;
    qv::demo::BuildDemoWorld(world, layout);
    if (png.empty()) {
        // Only the window gets the controls; a screenshot shows the dots at rest.
        world.CreateObject("Controls").AddComponent<DemoControls>();
        qv::WindowOptions options;
        options.width = width;
        options.height = height;
        return qv::RunWindow(world, options);
    }
    std::string error;
    if (!qv::SaveScreenshot(world, png, error)) {
        std::fprintf(stderr, "quorvel_sdl_demo: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
