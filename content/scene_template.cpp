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
    for (const auto& [original, component] : copies.components) {
        const auto remap = remaps_.find(original);
        if (remap != remaps_.end()) remap->second(*component, copies);
    }
    return copy;
}

SceneFactory MakeSceneFactory(std::shared_ptr<const SceneTemplate> scene) {
    return [scene = std::move(scene)](World& world) { return scene->Instantiate(world); };
}

}  // namespace qv
