#include "content/build_list.h"

#include <map>
#include <optional>

#include "content/build_list_files.h"
#include "content/json_text.h"
#include "content/place.h"
#include "content/scene_reader.h"
#include "content/text_file.h"
#include "engine/file_path.h"
#include "engine/regular_file.h"

namespace qv {
namespace {

// A scene read from its file on its first load and kept for the later ones. Loads run on the
// world's thread, one at a time.
SceneFactory ReadWhenLoaded(std::string path, const ComponentRegistry& registry, SceneReadOptions options) {
    auto kept = std::make_shared<std::shared_ptr<const SceneTemplate>>();
    return [path = std::move(path), &registry, options, kept](World& world) {
        if (!*kept) {
            SceneLoad scene = LoadScene(path, registry, options);
            if (!scene) {
                world.Fail(scene.error);
                return SceneRoots();
            }
            *kept = std::move(scene.scene);
        }
        return (*kept)->Instantiate(world);
    };
}

class BuildListReader {
public:
    BuildListReader(const std::string& path, const ComponentRegistry& registry, SceneReading reading)
        : file_(ShownPath(path)), folder_(ParentFolder(path)), registry_(registry), reading_(reading) {}

    BuildListLoad Read(std::string_view text);

private:
    // The scene of one file, made once however often the list names it.
    SceneFactory& FileScene(const std::string& entry, int index, std::string& error);

    std::string file_;
    std::string folder_;
    const ComponentRegistry& registry_;
    SceneReading reading_;
    PlaceTracker place_;
    // A file named many times is read once, at its first place, and its scene shared: each load
    // makes a fresh copy of it anyway. Keyed by the path's normal form, so that "./a.json" and
    // "a.json" are one file.
    std::map<std::string, SceneFactory> made_;
};

SceneFactory& BuildListReader::FileScene(const std::string& entry, int index, std::string& error) {
    auto& factory = made_[NormalPath(entry)];
    if (factory) return factory;
    const SceneReadOptions options{.buildIndex = index};
    std::string file = JoinPath(folder_, entry);
    if (reading_ == SceneReading::WhenLoaded && IsRegularFile(file)) {
        factory = ReadWhenLoaded(std::move(file), registry_, options);
    } else {
        // Read now, also when the file cannot be: a missing scene is told at start-up.
        SceneLoad scene = LoadScene(file, registry_, options);
        if (!scene) {
            error = scene.error;
            return factory;
        }
        factory = MakeSceneFactory(std::move(scene.scene));
    }
    return factory;
}

// The roots of every file's scene, in the list's order.
SceneFactory Together(std::vector<SceneFactory> parts) {
    return [parts = std::move(parts)](World& world) {
        SceneRoots roots;
        for (const SceneFactory& part : parts)
            for (auto& root : part(world)) roots.push_back(std::move(root));
        return roots;
    };
}

BuildListLoad BuildListReader::Read(std::string_view text) {
    const JsonParse parsed = ParseJson(text);
    if (parsed.error) return {{}, parsed.error->Message(file_), {}};
    const auto entries = ReadBuildListEntries(parsed.value, folder_, place_);
    if (!entries) return {{}, place_.error()->Message(file_), {}};
    BuildListLoad list;
    for (std::size_t index = 0; index < entries->size(); ++index) {
        const std::vector<std::string>& files = (*entries)[index];
        // Only a place of one file is a level with a file of its own.
        list.files.push_back(files.size() == 1 ? JoinPath(folder_, files.front()) : std::string());
        std::vector<SceneFactory> parts;
        for (const std::string& entry : files) {
            std::string error;
            SceneFactory& factory = FileScene(entry, static_cast<int>(index), error);
            if (!error.empty()) return {{}, error, {}};
            parts.push_back(factory);
        }
        if (parts.empty()) {
            list.scenes.emplace_back([](World&) { return SceneRoots(); });
        } else {
            list.scenes.push_back(parts.size() == 1 ? parts.front() : Together(std::move(parts)));
        }
    }
    return list;
}

}  // namespace

BuildListLoad LoadBuildList(const std::string& path, const ComponentRegistry& registry, SceneReading reading) {
    std::string text, error;
    if (!ReadTextFile(path, text, error)) return {{}, ShownPath(path) + ": " + error, {}};
    return BuildListReader(path, registry, reading).Read(text);
}

}  // namespace qv
