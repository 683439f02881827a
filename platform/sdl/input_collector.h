// SDL's events pushed into the engine's input queue. Pointer positions are converted here, once,
// from SDL's window coordinates (origin top-left, in window points) to the engine's screen pixels
// (origin bottom-left, y up, in drawable pixels, which differ on high-density screens).
#pragma once

#include <SDL.h>

#include <optional>
#include <utility>

#include "engine/input.h"
#include "engine/input_queue.h"

namespace qv {

// The window's size in points (what mouse events count in) and in pixels (what is drawn).
struct PointerScale {
    float windowWidth = 0, windowHeight = 0;
    float pixelWidth = 0, pixelHeight = 0;
};

// A point of the window (top-left origin, points) in screen pixels.
Vec2 WindowPointToScreen(float x, float y, const PointerScale& scale);

class InputCollector {
public:
    void Handle(const SDL_Event& event, const PointerScale& scale);
    // Writes what the game sees this frame, by the engine's one policy for every frontend (a tap
    // shorter than a frame is still held in one).
    void CopyTo(Input& input) { queue_.TakeFrame(input); }
    // The system's text entry (an input method's window, a phone's keyboard) on while the game's
    // field takes text, at the field; off otherwise, so that no key is taken for text in play.
    void FollowTextField(const TextField& field, const PointerScale& scale);
    // The window's close button, or the system asking the app to end.
    bool quit() const { return quit_; }
    // How many times F11 or Alt+Enter asked to switch full screen on or off since the last call.
    int TakeFullscreenToggles() { return std::exchange(fullscreenToggles_, 0); }

private:
    void MouseButton(const SDL_MouseButtonEvent& button, const PointerScale& scale);
    void KeyDown(const SDL_KeyboardEvent& key);

    InputQueue queue_;
    bool quit_ = false;
    std::optional<bool> textEntry_;  // what SDL was last told; SDL starts with it on
    int fullscreenToggles_ = 0;
};

}  // namespace qv
