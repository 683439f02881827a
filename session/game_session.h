// One game run: the whole game from the main scene on, its store and game services, stepped one
// frame at a time on the input events of that frame, and its state as JSON. Every frontend runs the
// game through it with its own input and clock: the headless runner (on an input script, at a fixed
// frame time), the window and the browser; the end-to-end tests drive it directly.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "content/json.h"
#include "engine/input_queue.h"
#include "engine/math.h"
#include "engine/services/local_game_services.h"
#include "engine/world.h"
#include "game/screen/screen_fit.h"
#include "session/input_event.h"
#include "session/online_game_services.h"
#include "session/pointer_wording.h"
#include "session/store_notice.h"

namespace qv {

// A server to play online with, and the way to reach it. Without a transport the game plays with
// the local stand-in.
struct OnlineServicesSetup {
    ServicesAddress address;
    std::unique_ptr<ServicesTransport> transport;
};

class GameSession {
public:
    // `buildList` comes from the content layer; the store must outlive the game.
    GameSession(std::vector<SceneFactory> buildList, KeyValueStore& store, int width, int height,
                OnlineServicesSetup online = {});
    ~GameSession();

    World& world() { return *world_; }
    // The local stand-in, which the game uses unless it plays online.
    LocalGameServices& services() { return services_; }
    // The online client, when the game plays online.
    OnlineGameServices* online() { return online_.get(); }
    // Waits for the answers of the online client's requests, up to `seconds` (see
    // ServicesTransport::WaitForAnswers); true at once when the game plays offline.
    bool WaitForServices(double seconds) { return !online_ || online_->WaitForAnswers(seconds); }
    // Where a frontend with input of its own (the page) pushes it; the script's events go there too.
    InputQueue& inputQueue() { return inputQueue_; }

    // What every frontend does between filling the frame's input and World::Step: the game
    // services take the answers that came in, their leaderboard screen, when it shows, takes the
    // input, and a new screen size refits the screen.
    void PrepareStep();
    // Whether the device has a touch screen (the default): without one the screen asks for clicks.
    void SetTouchScreen(bool touchScreen) { pointerWording_.SetTouchScreen(touchScreen); }
    // Queues the events of one frame in order, then steps it with what the queue lets the frame see.
    void StepFrame(float frameTime, const std::vector<InputEvent>& events = {});
    bool quit() const { return world_->input().quitRequested; }
    int framesRun() const { return static_cast<int>(world_->clock().frameCount()); }

    Json Dump();

private:
    void Apply(const InputEvent& event);
    void Tap(Vec2 screen);
    Vec2 ScreenPoint(float x, float yFromTop) const;

    DrawnGameServices& active() { return online_ ? static_cast<DrawnGameServices&>(*online_) : services_; }

    LocalGameServices services_;
    std::unique_ptr<OnlineGameServices> online_;
    std::unique_ptr<World> world_;
    InputQueue inputQueue_;
    ScreenSizeWatch screenSize_;
    StoreNotice storeNotice_;
    PointerWording pointerWording_;
};

}  // namespace qv
