#include "platform/sdl/input_collector.h"

namespace qv {

namespace {

Vec2 TouchToScreen(const SDL_TouchFingerEvent& touch, const PointerScale& scale) {
    // Touches come as shares of the window's width and height.
    return {touch.x * scale.pixelWidth, (1 - touch.y) * scale.pixelHeight};
}

FingerId FingerOf(const SDL_TouchFingerEvent& touch) { return {touch.touchId, touch.fingerId}; }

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
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) queue_.Focus(true);
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) queue_.Focus(false);
            if (event.window.event == SDL_WINDOWEVENT_CLOSE) quit_ = true;
            break;
        case SDL_APP_DIDENTERFOREGROUND: queue_.Focus(true); break;
        case SDL_APP_WILLENTERBACKGROUND: queue_.Focus(false); break;
        case SDL_APP_TERMINATING: quit_ = true; break;
        case SDL_KEYDOWN:
            // The phone's back key is Escape too.
            if (!event.key.repeat && (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK))
                queue_.Escape();
            if (!event.key.repeat && event.key.keysym.sym == SDLK_h) queue_.Hint();
            break;
        case SDL_FINGERDOWN: queue_.FingerDown(FingerOf(event.tfinger), TouchToScreen(event.tfinger, scale)); break;
        case SDL_FINGERMOTION: queue_.FingerMove(FingerOf(event.tfinger), TouchToScreen(event.tfinger, scale)); break;
        case SDL_FINGERUP: queue_.FingerUp(FingerOf(event.tfinger)); break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: MouseButton(event.button, scale); break;
        case SDL_MOUSEMOTION:
            // SDL also reports touches as a mouse; those are counted as touches already.
            if (event.motion.which != SDL_TOUCH_MOUSEID)
                queue_.MouseMove(WindowPointToScreen(static_cast<float>(event.motion.x),
                                                     static_cast<float>(event.motion.y), scale));
            break;
        default: break;
    }
}

void InputCollector::MouseButton(const SDL_MouseButtonEvent& button, const PointerScale& scale) {
    if (button.which == SDL_TOUCH_MOUSEID || button.button != SDL_BUTTON_LEFT) return;
    if (button.state == SDL_PRESSED)
        queue_.MouseDown(WindowPointToScreen(static_cast<float>(button.x), static_cast<float>(button.y), scale));
    else
        queue_.MouseUp();
}

}  // namespace qv
