// One game run without a window: the whole game from the main scene on, a fixed frame time, input
// from an input script, and the state as JSON. The runner's command line and the end-to-end tests
// both drive the game through this class.
#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/headless/input_script.h"
#include "engine/math.h"
#include "engine/services/local_game_services.h"
#include "engine/world.h"

namespace qv {

class HeadlessGame {
public:
    // `buildList` comes from the content layer; the store must outlive the game.
    HeadlessGame(std::vector<SceneFactory> buildList, KeyValueStore& store, int width, int height);
    ~HeadlessGame();

    World& world() { return *world_; }
    LocalGameServices& services() { return services_; }

    // Applies the events of one frame, then steps it. Events are applied in order.
    void StepFrame(float frameTime, const std::vector<InputEvent>& events = {});
    // Steps `frames` frames (fewer when the game quits), applying the script's events; its frame
    // numbers count from the first frame of this call.
    void Run(const InputScript& script, int frames, float frameTime);
    bool quit() const { return world_->input().quitRequested; }
    int framesRun() const { return static_cast<int>(world_->clock().frameCount()); }

    nlohmann::ordered_json Dump();

private:
    void Apply(const InputEvent& event, std::optional<Vec2>& oneFrameTouch);
    Vec2 ScreenPoint(float x, float yFromTop) const;

    LocalGameServices services_;
    std::unique_ptr<World> world_;
    std::optional<Vec2> heldTouch_;  // screen pixels, origin bottom-left
    bool mouseHeld_ = false;
    Vec2 mousePosition_;
};

}  // namespace qv
