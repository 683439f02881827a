#include "platform/web/page_input.h"

#include <emscripten.h>

#include <cctype>
#include <cstring>
#include <optional>

// The page's side, in js/input.js: listens to the page's events and calls the functions below.
extern "C" void qv_input_listen();

namespace qv {
namespace {

// The one input that listens to the page: the game's, for as long as the page lasts.
PageInput* listening = nullptr;

// The game's key for a key of the page, by the character it types on the player's layout (a
// letter in either case) or its name.
std::optional<Key> KeyOf(const char* name) {
    struct Named {
        const char* name;
        Key key;
    };
    static constexpr Named kKeys[] = {
        {"Escape", Key::Escape},   {"ArrowLeft", Key::Left}, {"ArrowRight", Key::Right}, {"ArrowUp", Key::Up},
        {"ArrowDown", Key::Down},  {" ", Key::Space},        {"Enter", Key::Enter},      {"Backspace", Key::Backspace},
        {"h", Key::H},             {"m", Key::M},             {"n", Key::N},            {"p", Key::P},              {"r", Key::R},
        {"y", Key::Y},             {"z", Key::Z},
    };
    const bool letter = std::strlen(name) == 1 && std::isalpha(static_cast<unsigned char>(name[0]));
    const char lower[2] = {static_cast<char>(std::tolower(static_cast<unsigned char>(name[0]))), '\0'};
    for (const Named& named : kKeys)
        if (std::strcmp(letter ? lower : name, named.name) == 0) return named.key;
    return std::nullopt;
}

}  // namespace

PageInput::PageInput(InputQueue& queue) : queue_(queue) {
    listening = this;
    qv_input_listen();
}

// The page's listeners stay; what they hear goes nowhere from now on.
PageInput::~PageInput() { listening = nullptr; }

void PageInputText(const char* text) {
    if (listening && text) listening->queue().Text(text);
}

}  // namespace qv

// The page's events (js/input.js), in CSS pixels from the page's top-left.
extern "C" {

// A finger that started (0), moved (1), or ended or was cancelled (2).
EMSCRIPTEN_KEEPALIVE void qv_input_touch(int kind, int identifier, float clientX, float clientY) {
    if (!qv::listening) return;
    const qv::FingerId finger{0, identifier};
    const qv::Vec2 at = qv::listening->ToScreen(clientX, clientY);
    switch (kind) {
        case 0: qv::listening->queue().FingerDown(finger, at); break;
        case 1: qv::listening->queue().FingerMove(finger, at); break;
        default: qv::listening->queue().FingerUp(finger); break;
    }
}

// A button pressed (0) or released (2), or the pointer moved (1).
EMSCRIPTEN_KEEPALIVE void qv_input_mouse(int kind, int button, float clientX, float clientY) {
    if (!qv::listening || (kind != 1 && button != 0)) return;  // the primary button only
    const qv::Vec2 at = qv::listening->ToScreen(clientX, clientY);
    switch (kind) {
        case 0: qv::listening->queue().MouseDown(at); break;
        case 2: qv::listening->queue().MouseUp(); break;
        default: qv::listening->queue().MouseMove(at); break;
    }
}

// A key pressed, by its name on the page; answers whether the page must not act on it itself.
EMSCRIPTEN_KEEPALIVE int qv_input_key(const char* name, int shift, int shortcut, int repeat) {
    if (!qv::listening || shortcut) return 0;  // Ctrl, Alt or Meta: the browser's shortcuts
    const std::optional<qv::Key> key = qv::KeyOf(name);
    if (!key) return 0;
    if (!repeat || qv::KeyRepeats(*key)) qv::listening->queue().KeyDown({*key, shift != 0});
    // The page neither scrolls on Space or an arrow nor goes back on Backspace; the browser may
    // still leave full screen on Escape.
    return *key != qv::Key::Escape;
}

// A wheel turned, in the page's units (pixels, lines or pages) and positive towards the page's end.
EMSCRIPTEN_KEEPALIVE void qv_input_wheel(double deltaY, int deltaMode) {
    if (!qv::listening) return;
    // A wheel's notch is about 100 pixels or 3 lines.
    constexpr int kLines = 1, kPages = 2;
    double notches = deltaY / 100;
    if (deltaMode == kLines) notches = deltaY / 3;
    if (deltaMode == kPages) notches = deltaY * 3;
    qv::listening->queue().Wheel(static_cast<float>(-notches));
}

// The page shown or hidden: a hidden page hears no more of the fingers and buttons that were down,
// and the queue lets them go.
EMSCRIPTEN_KEEPALIVE void qv_input_visible(int visible) {
    if (qv::listening) qv::listening->queue().Focus(visible != 0);
}

}  // extern "C"
