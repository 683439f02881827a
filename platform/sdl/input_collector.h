// SDL's events turned into the engine's input state. Pointer positions are converted here, once,
// from SDL's window coordinates (origin top-left, in window points) to the engine's screen pixels
// (origin bottom-left, y up, in drawable pixels, which differ on high-density screens).
#pragma once

#include <SDL.h>

#include <optional>
#include <vector>

#include "engine/input.h"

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
    // Writes what the game sees this frame. A touch or a click that began and ended since the last
    // frame is still held in this one, so that a quick tap is never lost.
    void CopyTo(Input& input);
    // The window's close button, or the system asking the app to end.
    bool quit() const { return quit_; }

private:
    struct Finger {
        SDL_TouchID device;
        SDL_FingerID id;
        Vec2 position;
        bool seen = false;    // the game has seen it held
        bool lifted = false;  // lifted before the game saw it
    };
    void FingerDown(const SDL_TouchFingerEvent& touch, const PointerScale& scale);
    void FingerMoved(const SDL_TouchFingerEvent& touch, const PointerScale& scale);
    void FingerUp(const SDL_TouchFingerEvent& touch);
    void MouseButton(const SDL_MouseButtonEvent& button, const PointerScale& scale);
    void Focus(bool focused);
    Finger* Find(const SDL_TouchFingerEvent& touch);

    std::vector<Finger> fingers_;  // in the order they touched: the first touch first
    bool mouseHeld_ = false, mouseSeen_ = false, mouseLifted_ = false;
    Vec2 mousePosition_;
    bool escape_ = false;
    bool focused_ = true;  // the game starts as if it had the focus
    std::optional<bool> focusChange_;
    bool quit_ = false;
};

}  // namespace qv
