/*
 * Keeps the scene tree: each object owns its children and components, while parent pointers lead
 * back up for paths and the active check. AddChild builds branches and SetParent moves them, and
 * both give the whole branch its new parent's scene index. Attach hands a component its owner and
 * loads it at once if the object is already in the world.
 */
#include "engine/object.h"

#include <algorithm>

#include "engine/world.h"

namespace qv {

const LifeToken& LifeTokenOf(const Object& object) { return object.life_; }
const LifeToken& LifeTokenOf(const Component& component) { return LifeTokenOf(component.object()); }

World& Component::world() const { return object_->world(); }

RoutineHandle Component::StartRoutine(Routine routine) {
    return world().routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) { world().routines().Stop(handle); }

Object::Object(World& world, std::string objectName)
    : name(std::move(objectName)), world_(&world), life_(std::make_shared<char>(0)) {}

Object::~Object() {
    // The whole branch loses its tokens before anything is freed, so a Ref into it already reads
    // null inside the destructors of its children and components.
    ReleaseLife();
    children_.clear();
    components_.clear();
}

void Object::ReleaseLife() {
    life_.reset();
    for (auto& child : children_) child->ReleaseLife();
}

bool Object::activeInHierarchy() const {
    for (const Object* o = this; o; o = o->parent_)
        if (!o->active_) return false;
    return true;
}

Object* Object::FindChild(const std::string& childName) const {
    for (const auto& child : children_)
        if (child->name == childName) return child.get();
    return nullptr;
}

void Object::SetParent(Object* newParent) {
    if (newParent == parent_) return;
    // A loop of parents would make Path and activeInHierarchy run without end.
    for (Object* p = newParent; p; p = p->parent_)
        if (p == this) return;  // never under itself
    std::unique_ptr<Object> self = world_->Detach(*this);
    // Parent and scene index are still untouched here, so getting no owner back leaves them as
    // they were.
    if (!self) return;
    parent_ = newParent;
    if (newParent) {
        SetSceneIndex(newParent->sceneIndex_);
        newParent->children_.push_back(std::move(self));
    } else {
        world_->roots_.push_back(std::move(self));
    }
}

Object& Object::AddChild(std::unique_ptr<Object> child) {
    child->parent_ = this;
    child->SetSceneIndex(sceneIndex_);
    children_.push_back(std::move(child));
    return *children_.back();
}

void Object::SetSceneIndex(int sceneIndex) {
    sceneIndex_ = sceneIndex;
    for (auto& child : children_) child->SetSceneIndex(sceneIndex);
}

std::string Object::Path() const {
    return parent_ ? parent_->Path() + "/" + name : name;
}

Component& Object::Attach(std::unique_ptr<Component> component) {
    component->object_ = this;
    component->loaded_ = false;
    component->created_ = false;
    Component& ref = *component;
    components_.push_back(std::move(component));
    if (inWorld_) {
        // Set before the call, so code run from OnLoad finds the component marked as loaded.
        ref.loaded_ = true;
        ref.OnLoad();
    }
    return ref;
}

}  // namespace qv
