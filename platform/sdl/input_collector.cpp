#include "platform/sdl/input_collector.h"

#include <optional>

namespace qv {

namespace {

// On 1080 x 1920 pixels a touch at (0.5, 0.25) becomes (540, 1440): a quarter down from the top is
// three quarters up.
Vec2 TouchToScreen(const SDL_TouchFingerEvent& touch, const PointerScale& scale) {
    // Touches come as shares of the window's width and height.
    return {touch.x * scale.pixelWidth, (1 - touch.y) * scale.pixelHeight};
}

// The device is part of the identity, so equal finger numbers on two touch devices stay apart.
FingerId FingerOf(const SDL_TouchFingerEvent& touch) { return {touch.touchId, touch.fingerId}; }

// The game's key for a key of the keyboard, by what it reads on the player's layout.
std::optional<Key> KeyOf(SDL_Keycode sym) {
    switch (sym) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return Key::Escape;  // the phone's back key is Escape too
        case SDLK_LEFT: return Key::Left;
        case SDLK_RIGHT: return Key::Right;
        case SDLK_UP: return Key::Up;
        case SDLK_DOWN: return Key::Down;
        case SDLK_SPACE: return Key::Space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return Key::Enter;
        case SDLK_BACKSPACE: return Key::Backspace;
        case SDLK_h: return Key::H;
        case SDLK_m: return Key::M;
        case SDLK_n: return Key::N;
        case SDLK_p: return Key::P;
        case SDLK_r: return Key::R;
        case SDLK_y: return Key::Y;
        case SDLK_z: return Key::Z;
        // Other keys have no meaning to the game, and KeyDown drops them.
        default: return std::nullopt;
    }
}

}  // namespace

// Mouse positions come in window units, which can be coarser than pixels. With a 540 x 960 window
// over 1080 x 1920 pixels, (100, 200) becomes (200, 1520). The y is scaled before it is flipped
// because the height it is taken from is already in pixels. A window size of zero uses a scale of
// 1 rather than dividing by it.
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
        case SDL_KEYDOWN: KeyDown(event.key); break;
        case SDL_TEXTINPUT: queue_.Text(event.text.text); break;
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
        case SDL_MOUSEWHEEL:
            // A "natural" scrolling setting reports the wheel flipped; the game wants the hand's way.
            queue_.Wheel(event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.preciseY : event.wheel.preciseY);
            break;
        default: break;
    }
}

void InputCollector::FollowTextField(const TextField& field, const PointerScale& scale) {
    if (textEntry_ != field.shown) {
        if (field.shown)
            SDL_StartTextInput();
        else
            SDL_StopTextInput();
        textEntry_ = field.shown;
    }
    if (!field.shown || scale.pixelWidth <= 0 || scale.pixelHeight <= 0) return;
    // Back to window points, top-left origin, for the input method's window.
    const float sx = scale.windowWidth / scale.pixelWidth, sy = scale.windowHeight / scale.pixelHeight;
    SDL_Rect at{static_cast<int>(field.x * sx), static_cast<int>((scale.pixelHeight - field.y - field.height) * sy),
                static_cast<int>(field.width * sx), static_cast<int>(field.height * sy)};
    SDL_SetTextInputRect(&at);
}

void InputCollector::KeyDown(const SDL_KeyboardEvent& key) {
    const SDL_Keycode sym = key.keysym.sym;
    const Uint16 mod = key.keysym.mod;
    // The desktop's own: F11 and Alt+Enter for full screen.
    if ((sym == SDLK_F11 && !(mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI))) ||
        ((sym == SDLK_RETURN || sym == SDLK_KP_ENTER) && (mod & KMOD_ALT) && !(mod & (KMOD_CTRL | KMOD_GUI)))) {
        if (!key.repeat) ++fullscreenToggles_;
        return;
    }
    const std::optional<Key> game = KeyOf(sym);
    if (!game || (key.repeat && !KeyRepeats(*game))) return;
    // Ctrl+Z and Ctrl+Y are undo and redo on a desktop, as Z and Y are here; every other key with
    // Ctrl, Alt or the system key is the system's shortcut.
    const bool editKey = (*game == Key::Z || *game == Key::Y) && (mod & KMOD_CTRL) && !(mod & (KMOD_ALT | KMOD_GUI));
    if (!editKey && (mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI))) return;
    queue_.KeyDown({*game, (mod & KMOD_SHIFT) != 0});
}

void InputCollector::MouseButton(const SDL_MouseButtonEvent& button, const PointerScale& scale) {
    // Only the left button plays. Its release is queued without a position, unlike the press.
    if (button.which == SDL_TOUCH_MOUSEID || button.button != SDL_BUTTON_LEFT) return;
    if (button.state == SDL_PRESSED)
        queue_.MouseDown(WindowPointToScreen(static_cast<float>(button.x), static_cast<float>(button.y), scale));
    else
        queue_.MouseUp();
}

}  // namespace qv
