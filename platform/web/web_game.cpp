#include "platform/web/web_game.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>

#include "engine/camera.h"
#include "engine/object.h"
#include "engine/ui.h"
#include "platform/web/fetch_transport.h"

// The page's side, in js/page.js and js/canvas.js.
extern "C" {
void qv_page_keep_awake(int awake);
void qv_page_quit();
void qv_page_show_error(const char* message);
int qv_canvas_take_dirty();
void qv_canvas_css_size(double* width, double* height);
void qv_canvas_set_size(int width, int height);
}

namespace qv {
namespace {

// As natively: after a stall (a tab in the background, a busy phone) the game steps as if one
// slow frame had passed instead of jumping.
constexpr double kMaxFrameTime = 1.0 / 20;
constexpr double kFirstFrameTime = 1.0 / 60;

}  // namespace

WebGame::WebGame(std::vector<SceneFactory> buildList)
    : store_(kStorageKey), canvas_(MeasureCanvas()),
      game_(std::make_unique<GameSession>(std::move(buildList), store_, canvas_.gameWidth, canvas_.height,
                                          OnlineServices())),
      input_(game_->inputQueue()) {
    PlaceCanvas();
}

// With a server address set on the page, the game plays online through fetch.
OnlineServicesSetup WebGame::OnlineServices() {
    OnlineServicesSetup online;
    if (auto address = PageServicesAddress()) online = {*address, std::make_unique<FetchTransport>(*address)};
    return online;
}

CanvasLayout WebGame::MeasureCanvas() {
    double cssWidth = 0, cssHeight = 0;
    qv_canvas_css_size(&cssWidth, &cssHeight);
    return LayOutCanvas(cssWidth, cssHeight, emscripten_get_device_pixel_ratio());
}

void WebGame::FitCanvas() {
    const CanvasLayout layout = MeasureCanvas();
    if (layout == canvas_) return;
    canvas_ = layout;
    PlaceCanvas();
    game_->world().SetScreenSize(static_cast<float>(layout.gameWidth), static_cast<float>(layout.height));
}

// The canvas holds one pixel per device pixel, so dots and texts are as sharp as the screen.
void WebGame::PlaceCanvas() {
    qv_canvas_set_size(canvas_.width, canvas_.height);
    input_.SetPlacement(canvas_.ratio, static_cast<float>(canvas_.gameX), static_cast<float>(canvas_.height));
    presenter_.Invalidate();  // a resized canvas is blank
}

// At rest the frames stand a rest interval apart, and the clock keeps time across it; beyond that
// (a tab in the background) it is a stall.
double WebGame::FrameTime(double nowMs) {
    const double seconds = lastFrameMs_ < 0 ? kFirstFrameTime : (nowMs - lastFrameMs_) / 1000;
    lastFrameMs_ = nowMs;
    const double longest = rest_.resting() ? FrameRest::kRestIntervalMs / 1000.0 + kMaxFrameTime : kMaxFrameTime;
    return std::clamp(seconds, 0.0, longest);
}

// In steps no longer than a frame at the slowest, as at the display's rate.
void WebGame::StepClock(double seconds) {
    const int steps = std::max(1, static_cast<int>(std::ceil(seconds / kMaxFrameTime)));
    for (int k = 0; k < steps && game_->world().failure().empty(); ++k) {
        game_->StepFrame(static_cast<float>(seconds / steps));
        feedback_.Play(game_->world().feedback());  // each step's own: the next one starts with none
    }
}

void WebGame::FollowSleepTimeout() {
    const int timeout = game_->world().input().sleepTimeout;
    if (timeout == sleepTimeout_) return;
    sleepTimeout_ = timeout;
    qv_page_keep_awake(timeout < 0 ? 1 : 0);
}

int WebGame::Frame(double nowMs, bool woken) {
    FitCanvas();
    StepClock(FrameTime(nowMs));
    if (!game_->world().failure().empty()) {
        // A level that cannot be read: the page says which, and the game stops there.
        qv_page_show_error(game_->world().failure().c_str());
        return kStopped;
    }
    FollowSleepTimeout();
    textField_.Follow(game_->world().input().textField, input_);
    if (game_->quit()) {
        // A page cannot end itself the way an app does: an installed game's window closes, a tab
        // stays and the game goes on.
        game_->world().input().quitRequested = false;
        qv_page_quit();
    }
    if (qv_canvas_take_dirty()) presenter_.Invalidate();
    const bool drew = presenter_.Present(BuildDrawList(game_->world()), canvas_);
    return rest_.AfterFrame(drew, woken) ? FrameRest::kRestIntervalMs : kNextAnimationFrame;
}

bool WebGame::WorldOnPage(float wx, float wy, float& x, float& y) const {
    const Camera* camera = game_->world().mainCamera();
    if (!camera) return false;
    ToPage(camera->WorldToScreen({wx, wy, 0}), x, y);
    return true;
}

bool WebGame::ElementOnPage(const std::string& path, float& x, float& y) const {
    const Object* object = game_->world().FindByPath(path);
    const auto* rect = object ? object->GetComponent<RectTransform>() : nullptr;
    if (!rect) return false;
    const auto corners = rect->GetScreenCorners();
    ToPage({(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2}, x, y);
    return true;
}

bool WebGame::ElementBoxOnPage(const std::string& path, float box[4]) const {
    const Object* object = game_->world().FindByPath(path);
    const auto* rect = object && object->activeInHierarchy() ? object->GetComponent<RectTransform>() : nullptr;
    if (!rect) return false;
    const auto r = rect->ScreenRect();  // bottom-left origin
    ToPage({r[0], r[1] + r[3]}, box[0], box[1]);
    ToPage({r[0] + r[2], r[1]}, box[2], box[3]);
    return true;
}

void WebGame::ToPage(Vec2 screen, float& x, float& y) const {
    x = (screen.x + static_cast<float>(canvas_.gameX)) / canvas_.ratio;
    y = (static_cast<float>(canvas_.height) - screen.y) / canvas_.ratio;
}

}  // namespace qv
