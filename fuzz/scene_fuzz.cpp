// The scene and level reader, with every component of the game and the level validators: any
// bytes either give a scene that copies into a world, writes out and reads back, or are refused
// with one line naming the file. A level read from the level form also writes back as a level
// file that builds the very same objects, as the editor's saves rely on.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "content/json_text.h"
#include "content/scene_reader.h"
#include "content/scene_writer.h"
#include "content/utf8.h"
#include "engine/store.h"
#include "engine/world.h"
#include "fuzz/fuzz_check.h"
#include "game/level_file/level_form.h"
#include "session/game_content.h"

namespace {

using qv::fuzz::Require;

// Levels come after the main scene, the empty one and the end scene in the build list.
constexpr int kFirstLevelIndex = 3;

qv::SceneLoad Read(std::string_view text, const std::string& file) {
    return qv::ReadScene(text, file, qv::GameComponents(), {.buildIndex = kFirstLevelIndex});
}

void CheckWritesBack(const qv::SceneTemplate& scene) {
    qv::MemoryStore store;
    qv::World world{{.store = &store}};
    const qv::SceneRoots copy = scene.Instantiate(world);
    std::vector<const qv::Object*> roots;
    for (const auto& root : copy) roots.push_back(root.get());
    const qv::SceneText written = qv::WriteSceneText(roots, qv::GameComponents());
    Require(written.error.empty(), "an accepted scene writes out");
    Require(static_cast<bool>(Read(written.text, "again.json")), "a written scene reads back");
}

bool InLevelForm(std::string_view text) {
    const qv::JsonParse parsed = qv::ParseJson(text);
    return !parsed.error && parsed.value.is_object() && parsed.value.contains(qv::kLevelFormKey);
}

// The scene's objects in the general object form, to compare two scenes by.
std::string ObjectForm(const qv::SceneTemplate& scene) {
    std::vector<const qv::Object*> roots;
    for (const auto& root : scene.roots()) roots.push_back(root.get());
    return qv::WriteSceneText(roots, qv::GameComponents()).text;
}

void CheckLevelWritesBack(const qv::SceneTemplate& scene) {
    Require(scene.roots().size() == 1, "a level file builds one root");
    const qv::LevelText level = qv::WriteLevelText(*scene.roots().front(), qv::GameComponents(), "fuzz.json");
    Require(level.error.empty(), "an accepted level writes back as a level file");
    const qv::SceneLoad again = Read(level.text, "again.json");
    Require(static_cast<bool>(again), "a written level reads back");
    Require(ObjectForm(*again.scene) == ObjectForm(scene), "a written level builds the same objects");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const qv::SceneLoad load = Read(text, "fuzz.json");
    if (!load) {
        Require(load.error.rfind("fuzz.json", 0) == 0, "a refusal names the file");
        Require(load.error.find('\n') == std::string::npos, "a refusal is one line");
        Require(qv::IsValidUtf8(load.error), "a refusal is text");
        return 0;
    }
    CheckWritesBack(*load.scene);
    if (InLevelForm(text)) CheckLevelWritesBack(*load.scene);
    return 0;
}
