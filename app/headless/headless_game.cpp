/*
 * Runs one game frame by frame, turning scripted events into the input the game reads. The
 * constructor ties store, services and world together and loads the first scene. From then on
 * StepFrame queues a frame's events, moves what the queue releases into the world's input, calls
 * PrepareStep on it and steps the world. Run feeds StepFrame from a script sorted by frame. The
 * world holds pointers to the store and the services, so both have to outlive it.
 */
#include "app/headless/headless_game.h"

#include <algorithm>

#include "app/headless/state_dump.h"
#include "engine/camera.h"
#include "engine/ui.h"
#include "game/progress/game_status_storage.h"

namespace qv {

HeadlessGame::HeadlessGame(std::vector<SceneFactory> buildList, KeyValueStore& store, int width, int height)
    : services_(store) {
    WorldSettings settings;
    settings.playing = true;
    settings.store = &store;
    settings.services = &services_;
    settings.screenWidth = static_cast<float>(width);
    settings.screenHeight = static_cast<float>(height);
    world_ = std::make_unique<World>(settings);
    services_.Bind(*world_);
    // The binding is static, so it is shared by the whole process: a second game created while
    // this one lives would take it over. It must be in place before the scene below loads.
    GameStatusStorage::Bind(&store);
    world_->SetBuildList(std::move(buildList));
    world_->LoadSceneAdditive(0);  // the main scene; it loads the last played level
}

HeadlessGame::~HeadlessGame() {
    // The world goes first, so that anything its teardown still reads or saves finds the store
    // bound.
    world_.reset();
    GameStatusStorage::Bind(nullptr);
}

// Scripts count y from the top and the world from the bottom: on a screen 1920 high, y = 100
// becomes 1820.
Vec2 HeadlessGame::ScreenPoint(float x, float yFromTop) const { return {x, world_->screenHeight() - yFromTop}; }

namespace {

constexpr FingerId kScriptFinger{};  // the script's touch is one finger

}  // namespace

// Takes a point already measured from the bottom, so callers must not pass it through ScreenPoint.
void HeadlessGame::Tap(Vec2 screen) {
    inputQueue_.FingerDown(kScriptFinger, screen);
    inputQueue_.FingerUp(kScriptFinger);
}

void HeadlessGame::Apply(const InputEvent& event) {
    using Kind = InputEvent::Kind;
    switch (event.kind) {
        case Kind::Touch: inputQueue_.FingerDown(kScriptFinger, ScreenPoint(event.x, event.y)); break;
        case Kind::Release: inputQueue_.FingerUp(kScriptFinger); break;
        case Kind::MouseDown: inputQueue_.MouseDown(ScreenPoint(event.x, event.y)); break;
        case Kind::MouseUp: inputQueue_.MouseUp(); break;
        case Kind::Escape: inputQueue_.Escape(); break;
        case Kind::FocusOn: inputQueue_.Focus(true); break;
        case Kind::FocusOff: inputQueue_.Focus(false); break;
        case Kind::Cell:
            // The centre of square (I, J) as the camera shows it now.
            if (const Camera* camera = world_->mainCamera())
                Tap(camera->WorldToScreen({static_cast<float>(event.i) + 0.5f, static_cast<float>(event.j) + 0.5f, 0}));
            break;
        case Kind::Tap:
            // The element's centre where it is drawn now; an element not there taps nothing.
            if (const Object* element = world_->FindByPath(event.path))
                if (const auto* rect = element->GetComponent<RectTransform>()) {
                    // Read as x, y, width, height: {100, 200, 60, 40} is tapped at (130, 220).
                    const auto r = rect->ScreenRect();
                    Tap({r[0] + r[2] / 2, r[1] + r[3] / 2});
                }
            break;
        case Kind::Resize: world_->SetScreenSize(static_cast<float>(event.i), static_cast<float>(event.j)); break;
    }
}

void HeadlessGame::StepFrame(float frameTime, const std::vector<InputEvent>& events) {
    for (const InputEvent& event : events) Apply(event);
    inputQueue_.TakeFrame(world_->input());
    PrepareStep();
    world_->Step(frameTime);
}

void HeadlessGame::PrepareStep() {
    services_.TakeInput(world_->input());
    screenSize_.BeforeStep(*world_);
}

void HeadlessGame::Run(const InputScript& script, int frames, float frameTime,
                       const std::function<bool(int frame)>& afterFrame) {
    auto next = script.events.begin();
    std::vector<InputEvent> events;
    for (int frame = 0; frame < frames && !quit(); ++frame) {
        events.clear();
        // The iterator only moves forward, so an event is handed over once, and this relies on the
        // script being sorted by frame.
        for (; next != script.events.end() && next->frame <= frame; ++next) events.push_back(*next);
        StepFrame(frameTime, events);
        if (afterFrame && !afterFrame(frame)) return;
    }
}

nlohmann::ordered_json HeadlessGame::Dump() { return DumpState(*world_, &services_); }

}  // namespace qv
