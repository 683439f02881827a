#include "session/game_session.h"

#include <algorithm>

#include "engine/camera.h"
#include "engine/ui.h"
#include "game/progress/game_status_storage.h"
#include "session/state_dump.h"

namespace qv {

GameSession::GameSession(std::vector<SceneFactory> buildList, KeyValueStore& store, int width, int height)
    : services_(store) {
    WorldSettings settings;
    settings.playing = true;
    settings.store = &store;
    settings.services = &services_;
    settings.screenWidth = static_cast<float>(width);
    settings.screenHeight = static_cast<float>(height);
    world_ = std::make_unique<World>(settings);
    services_.Bind(*world_);
    GameStatusStorage::Bind(&store);
    world_->SetBuildList(std::move(buildList));
    world_->LoadSceneAdditive(0);  // the main scene; it loads the last played level
}

GameSession::~GameSession() {
    world_.reset();
    GameStatusStorage::Bind(nullptr);
}

Vec2 GameSession::ScreenPoint(float x, float yFromTop) const { return {x, world_->screenHeight() - yFromTop}; }

void GameSession::Apply(const InputEvent& event, std::optional<Vec2>& oneFrameTouch) {
    using Kind = InputEvent::Kind;
    Input& input = world_->input();
    switch (event.kind) {
        case Kind::Touch: heldTouch_ = ScreenPoint(event.x, event.y); break;
        case Kind::Release: heldTouch_.reset(); break;
        case Kind::MouseDown:
            mouseHeld_ = true;
            mousePosition_ = ScreenPoint(event.x, event.y);
            break;
        case Kind::MouseUp: mouseHeld_ = false; break;
        case Kind::Escape: input.escapeDown = true; break;
        case Kind::FocusOn: input.focusChange = true; break;
        case Kind::FocusOff: input.focusChange = false; break;
        case Kind::Cell:
            // The centre of square (I, J) as the camera shows it now.
            if (const Camera* camera = world_->mainCamera())
                oneFrameTouch = camera->WorldToScreen({static_cast<float>(event.i) + 0.5f, static_cast<float>(event.j) + 0.5f, 0});
            break;
        case Kind::Tap:
            // The element's centre where it is drawn now; an element not there taps nothing.
            if (const Object* element = world_->FindByPath(event.path))
                if (const auto* rect = element->GetComponent<RectTransform>()) {
                    const auto r = rect->ScreenRect();
                    oneFrameTouch = Vec2{r[0] + r[2] / 2, r[1] + r[3] / 2};
                }
            break;
        case Kind::Resize: world_->SetScreenSize(static_cast<float>(event.i), static_cast<float>(event.j)); break;
    }
}

void GameSession::StepFrame(float frameTime, const std::vector<InputEvent>& events) {
    std::optional<Vec2> oneFrameTouch;
    for (const InputEvent& event : events) Apply(event, oneFrameTouch);
    Input& input = world_->input();
    input.touches.clear();
    if (oneFrameTouch)
        input.touches.push_back(*oneFrameTouch);
    else if (heldTouch_)
        input.touches.push_back(*heldTouch_);
    input.mouseHeld = mouseHeld_;
    input.mousePosition = mousePosition_;
    PrepareStep();
    world_->Step(frameTime);
}

void GameSession::PrepareStep() {
    services_.TakeInput(world_->input());
    screenSize_.BeforeStep(*world_);
}

nlohmann::ordered_json GameSession::Dump() { return DumpState(*world_, &services_); }

}  // namespace qv
