// Base of every component: the lifecycle entry points and the timed routines it owns.
#pragma once

#include <memory>

#include "engine/component_type.h"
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
    ComponentTypeKey typeKey() const { return typeKey_; }

protected:
    explicit Component(ComponentTypeKey typeKey) : typeKey_(typeKey) {}
    Component(const Component&) = default;
    Component& operator=(const Component&) = default;

private:
    friend class Object;
    friend class World;
    ComponentTypeKey typeKey_;
    Object* object_ = nullptr;
    bool loaded_ = false;
    bool created_ = false;
};

// Gives a component type its key and its copy for instantiation from a template object. Every
// concrete component derives from ComponentOf<itself>, directly or through a class template that
// passes its own Derived on; a subclass of a concrete component would share that component's key
// and cannot be added or looked up.
template <class Derived>
class ComponentOf : public Component {
public:
    using KeyedType = Derived;

    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }

protected:
    ComponentOf() : Component(component_type_detail::KeyOf<Derived>::Key()) {}
};

// `component` as a T, or null when it is of another type.
template <KeyedComponent T>
T* ComponentAs(Component* component) {
    return component && component->typeKey() == ComponentTypeKeyOf<T>() ? static_cast<T*>(component) : nullptr;
}

}  // namespace qv
