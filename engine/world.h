// The running game: scenes and their objects, the frame loop in its fixed order, timed routines,
// and the services that components reach (clock, input, store, log, game services).
//
// One frame, Step(dt):
//   1. scene loads requested in the previous frame complete: load steps of the new scene's
//      components, then their creation routines; queued completions and focus changes are delivered
//   2. creation routines of components that became active, then the frame routines of all active
//      components (editor frame routines when not playing)
//   3. timed routines whose wait has elapsed resume
//   4. destruction requested during the frame happens
// The frontend draws after Step returns.
#pragma once

#include <algorithm>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/camera.h"
#include "engine/clock.h"
#include "engine/feedback.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/object_tree.h"
#include "engine/routine.h"
#include "engine/store.h"

namespace qv {

class GameServicesClient;
class World;

// Builds the root objects of one scene into the world (not yet adopted). The content layer
// provides these from scene files, each read and validated on its scene's first load; one that
// cannot be read reports it through World::Fail and builds nothing.
using SceneFactory = std::function<std::vector<std::unique_ptr<Object>>(World&)>;

class RoutineScheduler {
public:
    explicit RoutineScheduler(const Clock& clock) : clock_(clock) {}
    ~RoutineScheduler();

    RoutineHandle Start(Component& owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopOwnedBy(const Component& owner);
    void ResumeDue();
    bool IsRunning(RoutineHandle handle) const;
    size_t count() const;
    double now() const { return clock_.exactTime(); }
    std::int64_t frame() const { return clock_.frameCount(); }

private:
    struct Entry {
        std::uint64_t id;
        const Component* owner;
        std::weak_ptr<const void> ownerLife;
        Routine::Handle handle;
        bool running = false;  // inside a resume right now
        bool dead = false;     // stopped; destroyed once it is not running
    };
    void Resume(Entry& entry);
    void Sweep();

    const Clock& clock_;
    std::list<Entry> entries_;
    std::uint64_t nextId_ = 1;
    bool resuming_ = false;  // inside ResumeDue: dead entries are erased when it ends
};

struct WorldSettings {
    bool playing = true;
    KeyValueStore* store = nullptr;  // required
    GameServicesClient* services = nullptr;
    float screenWidth = 1080, screenHeight = 1920;
};

class World {
public:
    explicit World(WorldSettings settings);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // ----- frame loop
    void Step(float frameTime);
    const Clock& clock() const { return clock_; }
    Input& input() { return input_; }
    bool isPlaying() const { return playing_; }
    void SetPlaying(bool playing) { playing_ = playing; }

    // ----- services
    KeyValueStore& store() const { return *store_; }
    DebugLog& log() { return log_; }
    GameServicesClient* services() const { return services_; }
    // The sounds and vibration the frame being stepped asks for, or the last one asked for.
    Feedback& feedback() { return feedback_; }
    // A fault the game cannot go on from, such as a scene file refused when it is first loaded:
    // the run ends as on a quit, and the frontend reports the first message on one line.
    void Fail(std::string message) {
        if (failure_.empty()) failure_ = std::move(message);
        input_.quitRequested = true;
    }
    const std::string& failure() const { return failure_; }
    // Runs `fn` at the start of the next frame, on the frame loop (completions of outside work).
    void Post(std::function<void()> fn) { posted_.push_back(std::move(fn)); }

    // ----- screen
    float screenWidth() const { return screenWidth_; }
    float screenHeight() const { return screenHeight_; }
    void SetScreenSize(float width, float height) {
        screenWidth_ = width;
        screenHeight_ = height;
    }
    // The camera of the object tagged "MainCamera", or null.
    Camera* mainCamera() const;

    // ----- scenes
    void SetBuildList(std::vector<SceneFactory> buildList) { buildList_ = std::move(buildList); }
    int sceneCount() const { return static_cast<int>(buildList_.size()); }
    // Loads the scene at `buildIndex` beside the loaded ones; it completes at the start of the next frame.
    void LoadSceneAdditive(int buildIndex) { pendingLoads_.push_back({buildIndex, {}}); }
    // Loads only the root named `root` of that scene: a place in the build list may hold several
    // pages, each shown on its own.
    void LoadSceneRootAdditive(int buildIndex, std::string root) { pendingLoads_.push_back({buildIndex, std::move(root)}); }
    // A scene made while the game runs rather than listed (the day's puzzle), loaded as
    // LoadSceneAdditive(kMadeScene); its objects carry that scene index. One at a time: setting
    // another replaces it for later loads.
    static constexpr int kMadeScene = 1'000'000;
    void SetMadeScene(SceneFactory scene) { madeScene_ = std::move(scene); }
    bool HasPendingLoads() const { return !pendingLoads_.empty(); }
    // Whether the root of that scene was asked for and has not loaded yet: a page asked for twice
    // in a frame loads once.
    bool RootLoadPending(int buildIndex, std::string_view root) const {
        return std::any_of(pendingLoads_.begin(), pendingLoads_.end(),
                           [&](const PendingLoad& load) { return load.index == buildIndex && load.root == root; });
    }
    // Completes the pending loads now (the engine does this at the start of every frame).
    void CompletePendingLoads();

    // ----- objects
    // A new object in the running world; components added to it later run their load step at once.
    Object& CreateObject(const std::string& name, Object* parent = nullptr, int sceneIndex = 0);
    // Runs the load step of every component of `object` and its children that has not had one.
    void RunLoadSteps(Object& object);
    // Copies `original` with its components and children, places the copy under `parent` and runs
    // its load steps.
    Object& Instantiate(const Object& original, Object* parent = nullptr);
    // Destroys `object` with everything under it at the end of the frame.
    void Destroy(Object& object);
    // Destroys at once. Not to be used on an object whose routine is running.
    void DestroyImmediate(Object& object);

    Object* FindWithTag(const std::string& tag) const;
    Object* FindByPath(const std::string& path) const;
    const std::vector<std::unique_ptr<Object>>& roots() const { return roots_; }

    template <KeyedComponent T>
    std::vector<T*> FindAllActive() const {
        std::vector<T*> found;
        auto collect = [&found](Object& o) {
            if (!o.activeInHierarchy()) return;
            for (const auto& c : o.components())
                if (auto* t = ComponentAs<T>(c.get())) found.push_back(t);
        };
        VisitTrees<Object>(roots_, collect);
        return found;
    }
    void ForEachObject(const std::function<void(Object&)>& fn) const;

    // ----- routines
    RoutineScheduler& routines() { return routines_; }

private:
    friend class Object;
    void Adopt(std::unique_ptr<Object> object, int sceneIndex);
    void RunCreationRoutines(Object& object);
    void DeliverFocus(bool focus);
    void RunFrameRoutines();
    void DestroyPending();
    void ReleaseRoutines(Object& object);
    std::unique_ptr<Object> Detach(Object& object);

    bool playing_;
    KeyValueStore* store_;
    GameServicesClient* services_;
    float screenWidth_, screenHeight_;
    Clock clock_;
    Input input_;
    Feedback feedback_;
    DebugLog log_;
    std::string failure_;
    RoutineScheduler routines_;
    std::vector<SceneFactory> buildList_;
    SceneFactory madeScene_;
    struct PendingLoad {
        int index = 0;
        std::string root;  // empty: every root of the scene
    };
    std::vector<PendingLoad> pendingLoads_;
    std::vector<std::unique_ptr<Object>> roots_;
    std::vector<Ref<Object>> pendingDestroy_;
    std::vector<std::function<void()>> posted_;
};

}  // namespace qv
