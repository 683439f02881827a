// The game in a desktop window: SDL2, portrait by default, resizable, sharp on high-density
// screens, input from touch, mouse and keys, frames paced to the display.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/math.h"

namespace qv {

class World;

// Where a window stood on the desktop, in points: its top-left corner and its size.
struct WindowPlace {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const WindowPlace&) const = default;
};

struct WindowOptions {
    std::string title = "Quorvel";
    int width = 540, height = 960;  // window points; shrunk to fit a smaller display
    int minWidth = 1, minHeight = 1;  // window points: the player cannot make it smaller
    // The place to open at, when it still lies on a display; else `width` x `height`, centred.
    std::optional<WindowPlace> place;
    // Whether a click at the screen pixel (origin bottom-left) would do something: the pointer
    // then shows a hand. None: the pointer stays an arrow.
    std::function<bool(World&, Vec2)> clickable;
    // Told, when the window closes, where it last stood while neither full screen nor maximised.
    std::function<void(const WindowPlace&)> placeKept;
    bool vsync = true;
    std::string assetsDir;  // empty: found as FindAssetsDir() finds it
    int maxFrames = 0;      // above 0: the window closes after drawing that many frames
    // Called every frame once the input and the screen size are in, just before World::Step.
    std::function<void(World&)> beforeStep;
    // The PCM of the game's sound numbers (mono floats at the rate given); none: a silent window.
    std::function<std::vector<float>(int sound, int sampleRate)> sounds;
};

// Runs `world` frame by frame in a window until the game sets Input::quitRequested or the window
// is closed (which sets it too). Returns 0, or 1 when the window cannot be opened (the reason on
// stderr).
int RunWindow(World& world, const WindowOptions& options);

// The same, with the world made by `makeWorld` once the window and its renderer are open, so that
// whatever the world needs (reading the game's content) can be readied while they open. A null
// world ends the run with 1; `makeWorld` says why.
int RunWindow(const std::function<World*()>& makeWorld, const WindowOptions& options);

}  // namespace qv
