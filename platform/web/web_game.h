// The game in the page: the store in localStorage, the page's input, the frame loop on the
// browser's animation frames and the canvas. The game itself runs through the same session class
// as the headless runner, so the page's test hook dumps exactly what `--dump` writes.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/web/canvas_frame.h"
#include "platform/web/canvas_layout.h"
#include "platform/web/frame_rest.h"
#include "platform/web/local_storage_store.h"
#include "platform/web/page_feedback.h"
#include "platform/web/page_input.h"
#include "platform/web/text_field.h"
#include "session/game_session.h"

namespace qv {

class WebGame {
public:
    // The localStorage key of the player's progress.
    static constexpr const char* kStorageKey = "quorvel-progress";

    explicit WebGame(std::vector<SceneFactory> buildList);

    // The answers of Frame besides a rest interval.
    static constexpr int kNextAnimationFrame = 0;
    static constexpr int kStopped = -1;

    // One frame at page time `nowMs` (milliseconds); `woken` when the page woke the loop from rest
    // for an event. Answers when the next frame is due: at the display's next frame, after that
    // many milliseconds at rest, or never (the game stopped on an error).
    int Frame(double nowMs, bool woken);

    Json Dump() { return game_->Dump(); }
    // Where the world point (wx, wy) on the board's plane is on the page, in CSS pixels from the
    // top-left; false without a camera.
    bool WorldOnPage(float wx, float wy, float& x, float& y) const;
    // The centre of the UI element at scene path `path` ("Canvas/MenuButton") on the page, in CSS
    // pixels from the top-left; false when there is no such element.
    bool ElementOnPage(const std::string& path, float& x, float& y) const;
    // The page rectangle (left, top, right, bottom, CSS pixels) of the UI element at `path` while
    // it shows; false when there is none or it is hidden.
    bool ElementBoxOnPage(const std::string& path, float box[4]) const;

private:
    static CanvasLayout MeasureCanvas();
    static OnlineServicesSetup OnlineServices();
    // A screen pixel (origin bottom-left) as a page point.
    void ToPage(Vec2 screen, float& x, float& y) const;
    void FitCanvas();
    void PlaceCanvas();
    double FrameTime(double nowMs);
    void StepClock(double seconds);
    void FollowSleepTimeout();

    LocalStorageStore store_;
    CanvasLayout canvas_;
    std::unique_ptr<GameSession> game_;
    PageInput input_;  // pushes into the game's input queue
    PageTextField textField_;
    CanvasPresenter presenter_;
    PageFeedback feedback_;
    FrameRest rest_;
    double lastFrameMs_ = -1;
    int sleepTimeout_ = 0;
};

}  // namespace qv
