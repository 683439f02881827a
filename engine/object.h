// Scene object: name, tag, active flag, parent and owned children, transform and owned components.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/ref.h"

namespace qv {

class World;

class Object {
public:
    Object(World& world, std::string name);
    ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    World& world() const { return *world_; }

    std::string name;
    std::string tag;
    // Transform. Positions are world positions: children keep their world position when re-parented.
    Vec3 position;
    Vec3 localScale{1, 1, 1};
    float rotation = 0;  // degrees about the screen axis

    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const;
    void SetActive(bool active) { active_ = active; }

    Object* parent() const { return parent_; }
    const std::vector<std::unique_ptr<Object>>& children() const { return children_; }
    Object* FindChild(const std::string& childName) const;
    // Moves this object of the running world under `newParent` (null: a root of its scene),
    // keeping its world position.
    void SetParent(Object* newParent);
    // Builds a hierarchy before it joins the world (scene construction).
    Object& AddChild(std::unique_ptr<Object> child);

    int sceneIndex() const { return sceneIndex_; }
    // True once the object belongs to the running world (not while a scene is being built).
    bool inWorld() const { return inWorld_; }
    bool destroyed() const { return !life_; }

    template <KeyedComponent T, class... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(std::move(component));
        return ref;
    }
    Component& AddComponent(std::unique_ptr<Component> component) { return Attach(std::move(component)); }

    // The first component of exactly type T.
    template <KeyedComponent T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = ComponentAs<T>(c.get())) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Path of names from the scene root, joined by '/'.
    std::string Path() const;

private:
    friend class World;
    friend const LifeToken& LifeTokenOf(const Object&);
    Component& Attach(std::unique_ptr<Component> component);
    void ReleaseLife();
    // A branch belongs to one scene: the object and everything under it.
    void SetSceneIndex(int sceneIndex);

    World* world_;
    LifeToken life_;
    bool active_ = true;
    Object* parent_ = nullptr;
    int sceneIndex_ = -1;
    bool inWorld_ = false;
    std::vector<std::unique_ptr<Object>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace qv
