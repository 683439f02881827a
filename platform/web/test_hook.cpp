#include "platform/web/test_hook.h"

#include <emscripten.h>

#include <string>

#include "platform/web/web_game.h"

namespace qv {
namespace {

WebGame* hooked = nullptr;

}  // namespace

void SetTestHookGame(WebGame* game) { hooked = game; }

}  // namespace qv

extern "C" {

// The state as JSON text, valid until the next call; "null" before the game runs.
EMSCRIPTEN_KEEPALIVE const char* qv_hook_dump() {
    static std::string text;
    text = qv::hooked ? qv::hooked->Dump().dump() : "null";
    return text.c_str();
}

// The page point (CSS pixels) of the world point (x, y) on the board's plane as two floats, valid
// until the next call; null without a game or a camera.
EMSCRIPTEN_KEEPALIVE const float* qv_hook_world(float x, float y) {
    static float point[2];
    if (!qv::hooked || !qv::hooked->WorldOnPage(x, y, point[0], point[1])) return nullptr;
    return point;
}

// The page point of the centre of the UI element at scene path `path`, as qv_hook_world.
EMSCRIPTEN_KEEPALIVE const float* qv_hook_element(const char* path) {
    static float point[2];
    if (!qv::hooked || !path || !qv::hooked->ElementOnPage(path, point[0], point[1])) return nullptr;
    return point;
}

// The page rectangle of the UI element at `path` while it shows, as four floats (left, top,
// right, bottom), valid until the next call; null without one.
EMSCRIPTEN_KEEPALIVE const float* qv_hook_element_box(const char* path) {
    static float box[4];
    if (!qv::hooked || !path || !qv::hooked->ElementBoxOnPage(path, box)) return nullptr;
    return box;
}

}
