// One game run: the whole game from the main scene on, its store and game services, stepped one
// frame at a time on the input events of that frame, and its state as JSON. Every frontend runs the
// game through it with its own input and clock: the headless runner (on an input script, at a fixed
// frame time), the window and the browser; the end-to-end tests drive it directly.
#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/input_queue.h"
#include "engine/math.h"
#include "engine/services/local_game_services.h"
#include "engine/world.h"
#include "game/screen/screen_fit.h"
#include "session/input_event.h"

namespace qv {

class GameSession {
public:
    // `buildList` comes from the content layer; the store must outlive the game.
    GameSession(std::vector<SceneFactory> buildList, KeyValueStore& store, int width, int height);
    ~GameSession();

    World& world() { return *world_; }
    LocalGameServices& services() { return services_; }
    // Where a frontend with input of its own (the page) pushes it; the script's events go there too.
    InputQueue& inputQueue() { return inputQueue_; }

    // What every frontend does between filling the frame's input and World::Step: the leaderboard
    // screen, when it shows, takes the input, and a new screen size refits the screen.
    void PrepareStep();
    // Queues the events of one frame in order, then steps it with what the queue lets the frame see.
    void StepFrame(float frameTime, const std::vector<InputEvent>& events = {});
    bool quit() const { return world_->input().quitRequested; }
    int framesRun() const { return static_cast<int>(world_->clock().frameCount()); }

    nlohmann::ordered_json Dump();

private:
    void Apply(const InputEvent& event);
    void Tap(Vec2 screen);
    Vec2 ScreenPoint(float x, float yFromTop) const;

    LocalGameServices services_;
    std::unique_ptr<World> world_;
    InputQueue inputQueue_;
    ScreenSizeWatch screenSize_;
};

}  // namespace qv
