// Base of every component: the lifecycle entry points and the timed routines it owns.
#pragma once

#include <memory>

#include "engine/routine.h"

namespace qv {

class Object;
class World;

class Component {
public:
    virtual ~Component() = default;

    Object& object() const { return *object_; }
    World& world() const;

    // Load step: once when the object is created or its scene loads, before any creation routine of
    // that scene.
    virtual void OnLoad() {}
    // Creation routine: once, the first time the component is active, before its first frame routine.
    virtual void OnCreate() {}
    // Frame routine, every frame while active and the game is playing.
    virtual void OnFrame() {}
    // Frame routine while the level is shown in the editor (not playing).
    virtual void OnEditorFrame() {}
    // The app gained (true) or lost (false) the input focus.
    virtual void OnFocus(bool /*hasFocus*/) {}

    virtual std::unique_ptr<Component> Clone() const = 0;

    // Starts a timed routine owned by this component; its first step runs inside this call.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);

    bool created() const { return created_; }

protected:
    Component() = default;
    Component(const Component&) = default;
    Component& operator=(const Component&) = default;

private:
    friend class Object;
    friend class World;
    Object* object_ = nullptr;
    bool loaded_ = false;
    bool created_ = false;
};

// Gives a component type its copy for instantiation from a template object.
template <class Derived>
class ComponentOf : public Component {
public:
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

}  // namespace qv
