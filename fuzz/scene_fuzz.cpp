// The scene and level reader, with every component of the game and the level validators: any
// bytes either give a scene that copies into a world, writes out and reads back, or are refused
// with one line naming the file.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "content/scene_reader.h"
#include "content/scene_writer.h"
#include "content/utf8.h"
#include "engine/store.h"
#include "engine/world.h"
#include "fuzz/fuzz_check.h"
#include "session/game_content.h"

namespace {

using qv::fuzz::Require;

// Levels come after the main scene, the empty one and the end scene in the build list.
constexpr int kFirstLevelIndex = 3;

void CheckWritesBack(const qv::SceneTemplate& scene) {
    qv::MemoryStore store;
    qv::World world{{.store = &store}};
    const qv::SceneRoots copy = scene.Instantiate(world);
    std::vector<const qv::Object*> roots;
    for (const auto& root : copy) roots.push_back(root.get());
    const qv::SceneText written = qv::WriteSceneText(roots, qv::GameComponents());
    Require(written.error.empty(), "an accepted scene writes out");
    Require(static_cast<bool>(qv::ReadScene(written.text, "again.json", qv::GameComponents(), {.buildIndex = kFirstLevelIndex})),
            "a written scene reads back");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const qv::SceneLoad load = qv::ReadScene(text, "fuzz.json", qv::GameComponents(), {.buildIndex = kFirstLevelIndex});
    if (!load) {
        Require(load.error.rfind("fuzz.json", 0) == 0, "a refusal names the file");
        Require(load.error.find('\n') == std::string::npos, "a refusal is one line");
        Require(qv::IsValidUtf8(load.error), "a refusal is text");
        return 0;
    }
    CheckWritesBack(*load.scene);
    return 0;
}
