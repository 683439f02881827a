// A scene read and validated once, kept as template objects, and copied into a world as often as
// it is loaded. Each copy's references point into that copy.
#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "content/ref_remap.h"
#include "content/scene_problem.h"
#include "engine/store.h"
#include "engine/world.h"

namespace qv {

// The world that template objects belong to: never stepped, never shown.
struct TemplateWorld {
    MemoryStore store;
    World world{WorldSettings{.playing = false, .store = &store}};
};

class SceneTemplate {
public:
    using RemapFn = void (*)(Component& component, const CopyMap& copies);
    using Remaps = std::unordered_map<const Component*, RemapFn>;  // by template component

    SceneTemplate(std::unique_ptr<TemplateWorld> home, SceneRoots roots, Remaps remaps)
        : home_(std::move(home)), roots_(std::move(roots)), remaps_(std::move(remaps)) {}
    SceneTemplate(const SceneTemplate&) = delete;
    SceneTemplate& operator=(const SceneTemplate&) = delete;

    // A fresh copy of the scene's objects for `world`, not yet adopted: the world adopts them,
    // then runs their load steps.
    SceneRoots Instantiate(World& world) const;

    // The template objects themselves, as read (tests, the editor).
    const SceneRoots& roots() const { return roots_; }

private:
    std::unique_ptr<Object> Copy(const Object& original, World& world, CopyMap& copies) const;
    void Remap(const Object& original, Object& copy, const CopyMap& copies) const;

    std::unique_ptr<TemplateWorld> home_;  // declared first: outlives the objects that belong to it
    SceneRoots roots_;
    Remaps remaps_;
};

// The build list's entry for a scene: instantiates it on every load.
SceneFactory MakeSceneFactory(std::shared_ptr<const SceneTemplate> scene);

}  // namespace qv
