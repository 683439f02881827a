// Scene validators: checks that a game subsystem adds to the registry, run on every scene after it
// has been read in full and before it is accepted. A validator names the place of a problem by
// the object, component or field at fault; the reader turns that into the place in the file.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

class Component;
class Object;

using SceneRoots = std::vector<std::unique_ptr<Object>>;

struct SceneProblem {
    std::string reason;
    const Object* object = nullptr;        // the object at fault, if one is
    const Component* component = nullptr;  // narrower: one of its components
    std::string field;                     // narrower still: a field of that component, or a place
                                           // inside one such as "markers/1"

    static SceneProblem OfScene(std::string reason) { return Make(std::move(reason), nullptr, nullptr, ""); }
    static SceneProblem At(const Object& object, std::string reason) {
        return Make(std::move(reason), &object, nullptr, "");
    }
    static SceneProblem At(const Component& component, std::string reason) {
        return Make(std::move(reason), nullptr, &component, "");
    }
    static SceneProblem At(const Component& component, std::string field, std::string reason) {
        return Make(std::move(reason), nullptr, &component, std::move(field));
    }

private:
    static SceneProblem Make(std::string reason, const Object* object, const Component* component, std::string field) {
        SceneProblem problem;
        problem.reason = std::move(reason);
        problem.object = object;
        problem.component = component;
        problem.field = std::move(field);
        return problem;
    }
};

// The scene a validator is shown: read in full, references bound, not in any world.
struct SceneCandidate {
    const SceneRoots& roots;
    std::string_view file;
    int buildIndex = -1;  // position in the build list, or -1 for a scene read on its own
};

// nullopt accepts the scene.
using SceneValidator = std::function<std::optional<SceneProblem>(const SceneCandidate& scene)>;

}  // namespace qv
