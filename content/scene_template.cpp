/*
 * Copies the template tree into a world in two passes that share one CopyMap. Copy builds the new
 * objects and records which original became which copy; Remap then walks both trees side by side
 * and redirects the references through that map. The template objects are only read, so
 * Instantiate can run again and again.
 */
#include "content/scene_template.h"

namespace qv {

std::unique_ptr<Object> SceneTemplate::Copy(const Object& original, World& world, CopyMap& copies) const {
    auto copy = std::make_unique<Object>(world, original.name);
    copy->tag = original.tag;
    copy->SetActive(original.activeSelf());
    copy->position = original.position;
    copy->localScale = original.localScale;
    copy->rotation = original.rotation;
    copies.objects.emplace(&original, copy.get());
    for (const auto& component : original.components())
        copies.components.emplace(component.get(), &copy->AddComponent(component->Clone()));
    for (const auto& child : original.children()) copy->AddChild(Copy(*child, world, copies));
    return copy;
}

SceneRoots SceneTemplate::Instantiate(World& world) const {
    CopyMap copies;
    SceneRoots copy;
    copy.reserve(roots_.size());
    for (const auto& root : roots_) copy.push_back(Copy(*root, world, copies));
    for (std::size_t i = 0; i < roots_.size(); ++i) Remap(*roots_[i], *copy[i], copies);
    return copy;
}

// Once every object is copied, since a reference may point at one copied later. A copy's
// components and children are in its original's order.
void SceneTemplate::Remap(const Object& original, Object& copy, const CopyMap& copies) const {
    // A component without an entry in remaps_ stays as Clone made it.
    const auto& components = original.components();
    for (std::size_t i = 0; i < components.size(); ++i)
        if (const auto remap = remaps_.find(components[i].get()); remap != remaps_.end())
            remap->second(*copy.components()[i], copies);
    const auto& children = original.children();
    for (std::size_t i = 0; i < children.size(); ++i) Remap(*children[i], *copy.children()[i], copies);
}

// The factory shares ownership of the template, which therefore stays alive while the factory or a
// copy of it does.
SceneFactory MakeSceneFactory(std::shared_ptr<const SceneTemplate> scene) {
    return [scene = std::move(scene)](World& world) { return scene->Instantiate(world); };
}

}  // namespace qv
