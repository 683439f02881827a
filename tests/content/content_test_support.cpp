/*
 * Supplies what the content tests run on: a registry of engine and test components, scenes parsed
 * from text, and real files on disk. A test usually makes a registry, writes files through a
 * TempFolder or parses a string with Read, then looks objects up by path with Find. The folder
 * lives as long as its TempFolder object, so paths returned by Write lead nowhere after that.
 */
#include "content_test_support.h"

#include <cctype>
#include <fstream>
#include <functional>
#include <sstream>

#include "content/engine_components.h"
#include "tests/unique_folder.h"

namespace qv::test {

// Each call builds a separate registry, so a test may add validators to its own. Stranger is left
// out on purpose, as tests need a type the registry does not know.
std::unique_ptr<ComponentRegistry> MakeTestRegistry() {
    auto registry = std::make_unique<ComponentRegistry>();
    RegisterEngineComponents(*registry);
    registry->Register<Gadget>("Gadget");
    registry->Register<Marker>("Marker");
    return registry;
}

SceneLoad Read(const ComponentRegistry& registry, std::string_view text) {
    return ReadScene(text, "test.json", registry);
}

Object* Find(const SceneRoots& roots, std::string_view path) {
    for (const auto& root : roots) {
        Object* found = nullptr;
        // A std::function lets the lambda call itself for the children. The walk goes on after a
        // match, but the check on found keeps the first one, parents before children.
        std::function<void(Object&)> visit = [&](Object& o) {
            if (!found && o.Path() == path) found = &o;
            for (const auto& child : o.children()) visit(*child);
        };
        visit(*root);
        if (found) return found;
    }
    return nullptr;
}

Object* Find(const SceneTemplate& scene, std::string_view path) { return Find(scene.roots(), path); }

// Board's gadget refers to "Board/A" and "Other", which appear later in the text, so references
// can be bound only once the objects exist. "Board/A" stands twice in markers to show that repeats
// and order are kept.
const char* const kFullScene = R"({
  "objects": [
    {
      "name": "Board",
      "tag": "Puzzle",
      "position": [1.5, -2, 0.25],
      "scale": [2, 3, 4],
      "rotation": 90,
      "components": [
        {
          "type": "Gadget",
          "on": true,
          "count": -42,
          "speed": 0.1,
          "label": "déjà \"vu\"\n",
          "size": [3.5, 4],
          "offset": [1, 2, -10],
          "tint": [0.2, 0.4, 0.6, 0.8],
          "shade": "Dark",
          "trim": {"label": "rim", "tint": [1, 0, 0, 1], "marks": [1, 2, 3], "anchor": "Other"},
          "path": [[0, 0], [1, 0.5]],
          "flags": [true, false, true],
          "shades": ["Solarized", "Light"],
          "trims": [{"label": "a", "anchor": "Board/B"}, {"marks": [9]}],
          "anchor": "Board/A",
          "marker": "Board/B",
          "partner": "Other",
          "markers": ["Board/A", "Board/B", "Board/A"]
        }
      ],
      "children": [
        {"name": "A", "position": [0, 1, 0], "components": [{"type": "Marker", "id": 1}]},
        {"name": "B", "active": false, "scale": 0.5, "components": [{"type": "Marker", "id": 2}]}
      ]
    },
    {"name": "Other", "components": [{"type": "Gadget"}]}
  ]
})";

TempFolder::TempFolder() : path_(MakeUniqueFolder("quorvel-content-")) {}

TempFolder::~TempFolder() {
    // The overload with an error code does not throw on a failed removal, which matters inside a
    // destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::filesystem::path TempFolder::Write(const std::string& relative, std::string_view text) const {
    const auto file = path_ / relative;
    std::filesystem::create_directories(file.parent_path());
    // Binary mode keeps line ends as given on every platform. An existing file is replaced, and
    // the stream closes on return, before the caller can read the file.
    std::ofstream out(file, std::ios::binary);
    out << text;
    return file;
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string TestName(const char* label) {
    std::string name;
    // The cast is needed because isalnum is undefined for negative values, which a plain char can
    // hold.
    for (const char* c = label; *c; ++c) name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    return name;
}

}  // namespace qv::test
