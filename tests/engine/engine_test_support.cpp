/*
 * Turns slash-separated paths into a scene factory: each path is walked from its root, and a part
 * that is not there yet is made with a probe, so "A" and "A/B" give one root A with B under it.
 */
#include "tests/engine/engine_test_support.h"

#include <memory>
#include <sstream>

namespace qv::test {

SceneFactory ProbedScene(Journal& journal, std::vector<std::string> paths) {
    // The journal is held by reference and must outlive the factory and the probes; the paths are
    // copied.
    return [&journal, paths](World& world) {
        std::vector<std::unique_ptr<Object>> roots;
        for (const auto& path : paths) {
            std::istringstream parts(path);
            std::string name;
            Object* parent = nullptr;
            while (std::getline(parts, name, '/')) {
                Object* existing = nullptr;
                if (parent) {
                    existing = parent->FindChild(name);
                } else {
                    for (auto& root : roots)
                        if (root->name == name) existing = root.get();
                }
                if (!existing) {
                    auto made = std::make_unique<Object>(world, name);
                    made->AddComponent<Probe>(journal, name);
                    existing = parent ? &parent->AddChild(std::move(made)) : roots.emplace_back(std::move(made)).get();
                }
                parent = existing;
            }
        }
        return roots;
    };
}

}  // namespace qv::test
