#include "engine/world.h"

#include <algorithm>
#include <functional>
#include <iterator>

namespace qv {
namespace {

// The components of the active objects, parents first, each with its object's life, so that one
// destroyed along the way is skipped.
std::vector<std::pair<Component*, std::weak_ptr<const void>>> ActiveComponents(
    const std::vector<std::unique_ptr<Object>>& roots) {
    // The result is a snapshot, so callbacks may add or remove objects without upsetting the
    // caller's loop. What they add is not in it.
    std::vector<std::pair<Component*, std::weak_ptr<const void>>> found;
    auto collect = [&found](Object& o) {
        if (!o.activeInHierarchy()) return;
        for (const auto& c : o.components()) found.emplace_back(c.get(), LifeTokenOf(o));
    };
    VisitTrees<Object>(roots, collect);
    return found;
}

}  // namespace

// ----- timed routines

void Wait::await_suspend(Routine::Handle h) const noexcept {
    // ResumeDue asks for a frame later than waitedInFrame, so even a wait of zero seconds does not
    // resume within the same frame.
    auto& promise = h.promise();
    promise.resumeAt = promise.scheduler->now() + static_cast<double>(seconds);
    promise.waitedInFrame = promise.scheduler->frame();
}

RoutineScheduler::~RoutineScheduler() {
    for (auto& e : entries_)
        if (e.handle) e.handle.destroy();
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
    // The scheduler takes over the coroutine frame here and has to destroy it itself, in Sweep or
    // in its destructor.
    Routine::Handle handle = routine.Release();
    if (!handle) return {};
    handle.promise().scheduler = this;
    handle.promise().resumeAt = now();
    entries_.push_back(Entry{nextId_++, &owner, LifeTokenOf(owner), handle});
    Entry& entry = entries_.back();
    // The id is copied before the first step, because a routine that finishes in that step is
    // erased by the Sweep below. Its handle then simply reads as not running.
    const RoutineHandle result{entry.id};
    Resume(entry);  // the first step runs inside the starting call
    Sweep();
    return result;
}

void RoutineScheduler::Resume(Entry& entry) {
    // While this flag is set Sweep passes the entry over. A routine may stop itself, destroy its
    // owner or start another routine, and its coroutine frame must not be destroyed while it
    // executes.
    entry.running = true;
    entry.handle.resume();
    entry.running = false;
    if (entry.handle.done()) entry.dead = true;
}

// Marks first and frees afterwards: Sweep does nothing during a ResumeDue pass and spares a
// running routine, whose entry then goes in a later sweep.
void RoutineScheduler::Stop(RoutineHandle handle) {
    for (auto& e : entries_)
        if (e.id == handle.id) e.dead = true;
    Sweep();
}

void RoutineScheduler::StopOwnedBy(const Component& owner) {
    for (auto& e : entries_)
        if (e.owner == &owner) e.dead = true;
    Sweep();
}

// An entry that is marked dead but not yet swept already counts as stopped.
bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    for (const auto& e : entries_)
        if (e.id == handle.id) return !e.dead;
    return false;
}

size_t RoutineScheduler::count() const {
    return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.dead; }));
}

void RoutineScheduler::ResumeDue() {
    // std::prev below needs at least one entry.
    if (entries_.empty()) return;
    // Routines started while resuming are appended after `last` and wait for the next frame. No entry
    // is erased before the pass ends (Sweep waits for it), so the walk stays valid.
    const auto last = std::prev(entries_.end());
    // A small tolerance keeps a wait that is a whole number of fixed frames from slipping a frame
    // through float rounding.
    const double due = now() + 1e-6;
    resuming_ = true;
    for (auto it = entries_.begin();; ++it) {
        // An owner may have been destroyed since the last pass, even by a routine resumed earlier
        // in this one, so its life is checked right before resuming.
        if (it->ownerLife.expired()) it->dead = true;
        if (!it->dead) {
            const auto& promise = it->handle.promise();
            if (promise.resumeAt <= due && promise.waitedInFrame < frame()) Resume(*it);
        }
        // Tested after the work so that `last` itself is still handled. A plain end() test would
        // also reach the routines added during the pass.
        if (it == last) break;
    }
    resuming_ = false;
    Sweep();
}

void RoutineScheduler::Sweep() {
    if (resuming_) return;
    for (auto it = entries_.begin(); it != entries_.end();) {
        if ((it->dead || it->ownerLife.expired()) && !it->running) {
            it->handle.destroy();
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

// ----- world

World::World(WorldSettings settings)
    : playing_(settings.playing),
      store_(settings.store),
      services_(settings.services),
      screenWidth_(settings.screenWidth),
      screenHeight_(settings.screenHeight),
      routines_(clock_) {}

World::~World() {
    // Objects first (their routines read as dead afterwards), then the scheduler frees the frames.
    for (auto& root : roots_) root->ReleaseLife();
    roots_.clear();
}

void World::Step(float frameTime) {
    clock_.Advance(frameTime);
    feedback_.Clear();
    // A field that takes text says so in each frame it shows: one gone, however it went, says nothing.
    input_.textField = {};
    CompletePendingLoads();
    auto posted = std::move(posted_);
    posted_.clear();
    for (auto& fn : posted) fn();
    if (input_.focusChange) DeliverFocus(*input_.focusChange);
    RunFrameRoutines();
    routines_.ResumeDue();
    DestroyPending();
    input_.ClearFrameEvents();
}

void World::CompletePendingLoads() {
    auto loads = std::move(pendingLoads_);
    pendingLoads_.clear();
    for (const auto& [index, root] : loads) {
        const bool listed = index >= 0 && index < sceneCount();
        const SceneFactory* factory = listed ? &buildList_[static_cast<size_t>(index)] : index == kMadeScene ? &madeScene_ : nullptr;
        if (!factory || !*factory) continue;
        auto objects = (*factory)(*this);
        // Weak: a load step or creation routine may destroy other objects of the scene at once.
        std::vector<Ref<Object>> added;
        for (auto& object : objects) {
            if (!root.empty() && object->name != root) continue;
            added.emplace_back(object.get());
            Adopt(std::move(object), index);
        }
        // All load steps of the scene before any of its creation routines.
        for (const auto& o : added)
            if (o) RunLoadSteps(*o);
        for (const auto& o : added)
            if (o) RunCreationRoutines(*o);
    }
}

void World::Adopt(std::unique_ptr<Object> object, int sceneIndex) {
    auto mark = [&](Object& o) {
        o.inWorld_ = true;
        o.sceneIndex_ = sceneIndex;
        o.world_ = this;
    };
    // The whole tree is marked, not just its top, so children know their world and scene before
    // any entry point runs.
    VisitTree<Object>(*object, mark);
    object->parent_ = nullptr;
    roots_.push_back(std::move(object));
}

Object& World::CreateObject(const std::string& name, Object* parent, int sceneIndex) {
    auto object = std::make_unique<Object>(*this, name);
    object->inWorld_ = true;
    Object& ref = *object;
    if (parent) {
        parent->AddChild(std::move(object));
    } else {
        object->sceneIndex_ = sceneIndex;
        roots_.push_back(std::move(object));
    }
    return ref;
}

// Both walks stop at an object that an entry point destroyed at once: it and its children are freed.
void World::RunLoadSteps(Object& object) {
    const std::weak_ptr<const void> life = LifeTokenOf(object);
    if (life.expired()) return;
    // Indices and a fresh size() each round, because an entry point may add components to this
    // very object. Setting the flag before the call keeps a nested walk from running OnLoad twice.
    for (size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        if (c.loaded_) continue;
        c.loaded_ = true;
        c.OnLoad();
        if (life.expired()) return;
    }
    for (size_t i = 0; i < object.children_.size(); ++i) {
        RunLoadSteps(*object.children_[i]);
        if (life.expired()) return;
    }
}

void World::RunCreationRoutines(Object& object) {
    const std::weak_ptr<const void> life = LifeTokenOf(object);
    // Unlike load steps, creation waits for the object to be active. RunFrameRoutines catches up
    // on those activated later.
    if (life.expired() || !object.activeInHierarchy()) return;
    for (size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        if (c.created_) continue;
        c.created_ = true;
        c.OnCreate();
        if (life.expired() || !object.activeInHierarchy()) return;
    }
    for (size_t i = 0; i < object.children_.size(); ++i) {
        RunCreationRoutines(*object.children_[i]);
        if (life.expired()) return;
    }
}

Object& World::Instantiate(const Object& original, Object* parent) {
    // A class of its own, so that it can call itself for the children.
    struct Copy {
        World& world;
        std::unique_ptr<Object> operator()(const Object& from) const {
            auto to = std::make_unique<Object>(world, from.name);
            to->tag = from.tag;
            to->position = from.position;
            to->localScale = from.localScale;
            to->rotation = from.rotation;
            to->active_ = from.active_;
            for (const auto& c : from.components_) {
                auto clone = c->Clone();
                clone->object_ = to.get();
                // The clone has not been through its entry points, whatever the original has, so
                // both flags start over.
                clone->loaded_ = false;
                clone->created_ = false;
                to->components_.push_back(std::move(clone));
            }
            for (const auto& child : from.children_) to->AddChild((*this)(*child));
            return to;
        }
    };
    auto object = Copy{*this}(original);
    Object& ref = *object;
    // Without a parent the copy becomes a root in the original's scene, even if the original is a
    // child.
    const int scene = parent ? parent->sceneIndex_ : original.sceneIndex_;
    Adopt(std::move(object), scene);
    if (parent) ref.SetParent(parent);
    // Only OnLoad runs inside this call; OnCreate is left to a later walk, such as
    // RunFrameRoutines.
    RunLoadSteps(ref);
    return ref;
}

// Queues a reference that can turn null, so an object queued twice, or freed earlier in another
// way, is skipped by DestroyPending.
void World::Destroy(Object& object) { pendingDestroy_.emplace_back(&object); }

std::unique_ptr<Object> World::Detach(Object& object) {
    auto& siblings = object.parent_ ? object.parent_->children_ : roots_;
    for (auto it = siblings.begin(); it != siblings.end(); ++it) {
        if (it->get() == &object) {
            // Ownership moves out before the erase, which would otherwise free the object while
            // the caller still needs it.
            std::unique_ptr<Object> owned = std::move(*it);
            siblings.erase(it);
            return owned;
        }
    }
    return nullptr;
}

void World::ReleaseRoutines(Object& object) {
    for (auto& c : object.components_) routines_.StopOwnedBy(*c);
    for (auto& child : object.children_) ReleaseRoutines(*child);
}

void World::DestroyImmediate(Object& object) {
    object.ReleaseLife();  // references read null from here on
    // Normally this frees the coroutine frames while the components they belong to still exist.
    // During a ResumeDue pass the entries are only marked dead and are freed when the pass ends.
    ReleaseRoutines(object);
    std::unique_ptr<Object> owned = Detach(object);
    owned.reset();
}

void World::DestroyPending() {
    auto pending = std::move(pendingDestroy_);
    pendingDestroy_.clear();
    for (auto& ref : pending)
        if (Object* o = ref.get()) DestroyImmediate(*o);
}

void World::ForEachObject(const std::function<void(Object&)>& fn) const { VisitTrees<Object>(roots_, fn); }

Object* World::FindWithTag(const std::string& tag) const {
    Object* found = nullptr;
    auto findTagged = [&](Object& o) {
        // `!found` keeps the first match in visit order, since the walk goes on after a hit.
        // Inactive objects do not count here, whereas FindByPath accepts them.
        if (!found && o.tag == tag && o.activeInHierarchy()) found = &o;
    };
    VisitTrees<Object>(roots_, findTagged);
    return found;
}

Object* World::FindByPath(const std::string& path) const {
    Object* found = nullptr;
    auto findPath = [&](Object& o) {
        if (!found && o.Path() == path) found = &o;
    };
    VisitTrees<Object>(roots_, findPath);
    return found;
}

Camera* World::mainCamera() const {
    Object* o = FindWithTag("MainCamera");
    // Only the first active object with the tag is asked, so the result is null if that one has no
    // Camera, even when another has.
    return o ? o->GetComponent<Camera>() : nullptr;
}

void World::DeliverFocus(bool focus) {
    for (auto& [c, life] : ActiveComponents(roots_))
        if (!life.expired()) c->OnFocus(focus);
}

void World::RunFrameRoutines() {
    // Both loops use this one snapshot, so components added by a callback get their first frame
    // routine in the next Step.
    auto active = ActiveComponents(roots_);
    // Creation routines of components that became active, before any frame routine of this frame.
    for (auto& [c, life] : active) {
        // Activity is checked again, since an earlier callback in this loop may have switched the
        // object off.
        if (life.expired() || c->created_ || !c->object().activeInHierarchy()) continue;
        // Covers components that no load walk has reached, so that OnLoad still comes before
        // OnCreate.
        if (!c->loaded_) {
            c->loaded_ = true;
            c->OnLoad();
        }
        c->created_ = true;
        c->OnCreate();
    }
    for (auto& [c, life] : active) {
        // A component whose object was inactive in the loop above but has been switched on since
        // is not created yet, so it waits for the next frame.
        if (life.expired() || !c->created_ || !c->object().activeInHierarchy()) continue;
        if (playing_)
            c->OnFrame();
        else
            c->OnEditorFrame();
    }
}

}  // namespace qv
