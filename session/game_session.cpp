#include "session/game_session.h"

#include <algorithm>

#include "engine/camera.h"
#include "engine/ui.h"
#include "game/progress/game_status_storage.h"
#include "session/state_dump.h"

namespace qv {

GameSession::GameSession(std::vector<SceneFactory> buildList, KeyValueStore& store, int width, int height,
                         OnlineServicesSetup online)
    : services_(store) {
    // This comes before the first use of active(), which picks the online client only once online_
    // is set.
    if (online.transport)
        online_ = std::make_unique<OnlineGameServices>(store, std::move(online.address), std::move(online.transport));
    else
        // Bests made offline keep their moves too, for a server played with later to take.
        services_.keepSolution = [&store](const std::string& id, std::int64_t score, const ScoreMoves& moves) {
            ServicesRecords(store).Keep(id, score, moves);
        };
    WorldSettings settings;
    settings.playing = true;
    settings.store = &store;
    settings.services = &active();
    settings.screenWidth = static_cast<float>(width);
    settings.screenHeight = static_cast<float>(height);
    world_ = std::make_unique<World>(settings);
    // World and services refer to each other: the world took their pointer in its settings, so
    // they can be bound only now. This and the storage binding come before scene 0 is loaded,
    // which may need both.
    active().Bind(*world_);
    GameStatusStorage::Bind(&store);
    world_->SetBuildList(std::move(buildList));
    world_->LoadSceneAdditive(0);  // the main scene; it loads the last played level
}

GameSession::~GameSession() {
    // Left to the members' own destruction, the world would go after the storage was unbound;
    // resetting it here lets it finish with the store still bound.
    world_.reset();
    GameStatusStorage::Bind(nullptr);
}

// Events count y down from the top edge, the game up from the bottom: at a height of 600, a y of
// 100 becomes 500.
Vec2 GameSession::ScreenPoint(float x, float yFromTop) const { return {x, world_->screenHeight() - yFromTop}; }

namespace {

constexpr FingerId kScriptFinger{};  // the script's touch is one finger

}  // namespace

void GameSession::Tap(Vec2 screen) {
    inputQueue_.FingerDown(kScriptFinger, screen);
    inputQueue_.FingerUp(kScriptFinger);
}

void GameSession::Apply(const InputEvent& event) {
    using Kind = InputEvent::Kind;
    switch (event.kind) {
        case Kind::Touch: inputQueue_.FingerDown(kScriptFinger, ScreenPoint(event.x, event.y)); break;
        case Kind::Release: inputQueue_.FingerUp(kScriptFinger); break;
        case Kind::MouseDown: inputQueue_.MouseDown(ScreenPoint(event.x, event.y)); break;
        case Kind::MouseUp: inputQueue_.MouseUp(); break;
        case Kind::Key: inputQueue_.KeyDown(event.key); break;
        case Kind::FocusOn: inputQueue_.Focus(true); break;
        case Kind::FocusOff: inputQueue_.Focus(false); break;
        // Cell (2, 3) is tapped at world point (2.5, 3.5, 0). Without a main camera nothing is
        // tapped.
        case Kind::Cell:
            // The centre of square (I, J) as the camera shows it now.
            if (const Camera* camera = world_->mainCamera())
                Tap(camera->WorldToScreen({static_cast<float>(event.i) + 0.5f, static_cast<float>(event.j) + 0.5f, 0}));
            break;
        case Kind::Tap:
            // The element's centre where it is drawn now; an element not there taps nothing.
            if (const Object* element = world_->FindByPath(event.path))
                if (const auto* rect = element->GetComponent<RectTransform>()) {
                    // The rectangle is x, y, width, height, already counted from the bottom, so
                    // ScreenPoint is not used: one at (100, 40) sized 60 by 20 is tapped at (130,
                    // 50).
                    const auto r = rect->ScreenRect();
                    Tap({r[0] + r[2] / 2, r[1] + r[3] / 2});
                }
            break;
        case Kind::Wheel: inputQueue_.Wheel(event.steps); break;
        case Kind::Resize: world_->SetScreenSize(static_cast<float>(event.i), static_cast<float>(event.j)); break;
    }
}

void GameSession::StepFrame(float frameTime, const std::vector<InputEvent>& events) {
    // Cell and element taps are aimed here, before the step, so they use the positions the
    // previous frame left.
    for (const InputEvent& event : events) Apply(event);
    inputQueue_.TakeFrame(world_->input());
    PrepareStep();
    world_->Step(frameTime);
}

void GameSession::PrepareStep() {
    // Answers come first, so a board that has just arrived is on the leaderboard screen before
    // that screen takes the input.
    active().Poll();
    active().TakeInput(world_->input());
    screenSize_.BeforeStep(*world_);
    storeNotice_.BeforeStep(world_->store());
    pointerWording_.BeforeStep();
}

Json GameSession::Dump() {
    Json dump = DumpState(*world_, &active());
    Json& services = dump["services"];
    // Offline the server is null and the unsent count is 0, even if bests were kept for a later
    // server.
    services["server"] = online_ ? Json(online_->server()) : Json(nullptr);
    services["unsentScores"] = online_ ? online_->UnsentScores() : 0;
    Json& lines = services["leaderboardLines"] = Json::array();
    for (const std::string& line : active().screen().Lines()) lines.push_back(line);
    return dump;
}

}  // namespace qv
