#include "platform/sdl/input_collector.h"

#include <algorithm>

namespace qv {

namespace {

Vec2 TouchToScreen(const SDL_TouchFingerEvent& touch, const PointerScale& scale) {
    // Touches come as shares of the window's width and height.
    return {touch.x * scale.pixelWidth, (1 - touch.y) * scale.pixelHeight};
}

}  // namespace

Vec2 WindowPointToScreen(float x, float y, const PointerScale& scale) {
    const float sx = scale.windowWidth > 0 ? scale.pixelWidth / scale.windowWidth : 1;
    const float sy = scale.windowHeight > 0 ? scale.pixelHeight / scale.windowHeight : 1;
    return {x * sx, scale.pixelHeight - y * sy};
}

void InputCollector::Handle(const SDL_Event& event, const PointerScale& scale) {
    switch (event.type) {
        case SDL_QUIT: quit_ = true; break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) Focus(true);
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) Focus(false);
            if (event.window.event == SDL_WINDOWEVENT_CLOSE) quit_ = true;
            break;
        case SDL_APP_DIDENTERFOREGROUND: Focus(true); break;
        case SDL_APP_WILLENTERBACKGROUND: Focus(false); break;
        case SDL_APP_TERMINATING: quit_ = true; break;
        case SDL_KEYDOWN:
            // The phone's back key is Escape too.
            if (!event.key.repeat && (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK))
                escape_ = true;
            break;
        case SDL_FINGERDOWN: FingerDown(event.tfinger, scale); break;
        case SDL_FINGERMOTION: FingerMoved(event.tfinger, scale); break;
        case SDL_FINGERUP: FingerUp(event.tfinger); break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: MouseButton(event.button, scale); break;
        case SDL_MOUSEMOTION:
            // SDL also reports touches as a mouse; those are counted as touches already.
            if (event.motion.which != SDL_TOUCH_MOUSEID)
                mousePosition_ = WindowPointToScreen(static_cast<float>(event.motion.x),
                                                     static_cast<float>(event.motion.y), scale);
            break;
        default: break;
    }
}

InputCollector::Finger* InputCollector::Find(const SDL_TouchFingerEvent& touch) {
    for (auto& finger : fingers_)
        if (finger.device == touch.touchId && finger.id == touch.fingerId && !finger.lifted) return &finger;
    return nullptr;
}

void InputCollector::FingerDown(const SDL_TouchFingerEvent& touch, const PointerScale& scale) {
    if (Finger* finger = Find(touch)) {
        finger->position = TouchToScreen(touch, scale);
        return;
    }
    fingers_.push_back({touch.touchId, touch.fingerId, TouchToScreen(touch, scale)});
}

void InputCollector::FingerMoved(const SDL_TouchFingerEvent& touch, const PointerScale& scale) {
    if (Finger* finger = Find(touch)) finger->position = TouchToScreen(touch, scale);
}

void InputCollector::FingerUp(const SDL_TouchFingerEvent& touch) {
    Finger* finger = Find(touch);
    if (!finger) return;
    if (finger->seen)
        fingers_.erase(fingers_.begin() + (finger - fingers_.data()));
    else
        finger->lifted = true;
}

void InputCollector::MouseButton(const SDL_MouseButtonEvent& button, const PointerScale& scale) {
    if (button.which == SDL_TOUCH_MOUSEID || button.button != SDL_BUTTON_LEFT) return;
    mousePosition_ = WindowPointToScreen(static_cast<float>(button.x), static_cast<float>(button.y), scale);
    if (button.state == SDL_PRESSED) {
        mouseHeld_ = true;
        mouseSeen_ = false;
        mouseLifted_ = false;
    } else if (mouseSeen_) {
        mouseHeld_ = false;
    } else {
        mouseLifted_ = true;
    }
}

void InputCollector::Focus(bool focused) {
    if (!focused) {
        // Releases that happen elsewhere never reach the window: nothing stays held.
        fingers_.clear();
        mouseHeld_ = false;
        mouseLifted_ = false;
    }
    if (focused == focused_) return;
    focused_ = focused;
    focusChange_ = focused;
}

void InputCollector::CopyTo(Input& input) {
    input.touches.clear();
    for (auto& finger : fingers_) {
        input.touches.push_back(finger.position);
        finger.seen = true;
    }
    std::erase_if(fingers_, [](const Finger& finger) { return finger.lifted; });
    input.mouseHeld = mouseHeld_;
    input.mousePosition = mousePosition_;
    mouseSeen_ = true;
    if (mouseLifted_) mouseHeld_ = mouseLifted_ = false;
    if (escape_) input.escapeDown = true;
    escape_ = false;
    if (focusChange_) input.focusChange = focusChange_;
    focusChange_.reset();
}

}  // namespace qv
