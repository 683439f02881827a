// One game run: the whole game from the main scene on, its store and game services. Without a
// window it runs at a fixed frame time on input from an input script and gives the state as JSON;
// the runner's command line and the end-to-end tests drive the game through it, and the window and
// the browser frontends run the same game through it with their own input and clock.
#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/headless/input_script.h"
#include "app/headless/screen_fit.h"
#include "engine/input_queue.h"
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
    // Where a frontend with input of its own (the page) pushes it; the script's events go there too.
    InputQueue& inputQueue() { return inputQueue_; }

    // What every frontend does between filling the frame's input and World::Step: the leaderboard
    // screen, when it shows, takes the input, and a new screen size refits the screen.
    void PrepareStep();
    // Queues the events of one frame in order, then steps it with what the queue lets the frame see.
    void StepFrame(float frameTime, const std::vector<InputEvent>& events = {});
    // Steps `frames` frames (fewer when the game quits), applying the script's events; its frame
    // numbers count from the first frame of this call. `afterFrame`, when given, is called with the
    // number of each frame once it has run (the frame the frontend would draw then); returning
    // false ends the run.
    void Run(const InputScript& script, int frames, float frameTime,
             const std::function<bool(int frame)>& afterFrame = {});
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
