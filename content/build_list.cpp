#include "content/build_list.h"

#include <map>
#include <optional>

#include "content/json_text.h"
#include "content/messages.h"
#include "content/place.h"
#include "content/scene_reader.h"
#include "content/text_file.h"
#include "engine/file_path.h"
#include "engine/regular_file.h"

#ifndef __EMSCRIPTEN__
#include <algorithm>
#include <filesystem>
#endif

namespace qv {
namespace {

constexpr const char* kScenesKey = "scenes";

// Why `entry` may not be used as a path under the content folder, or nullopt. The list is data
// that may come from outside: it must not reach files elsewhere.
std::optional<std::string> UnsafePathReason(const std::string& entry) {
    if (entry.find('\0') != std::string::npos) return "a scene path cannot contain a NUL character";
    if (entry.front() == '/')
        return "the scene path " + Quote(entry) + " is absolute; scene paths are relative to the build list's folder";
    // Any ".." is refused, also one that comes back down, so that no path needs resolving here.
    if (("/" + entry + "/").find("/../") != std::string::npos)
        return "the scene path " + Quote(entry) + " leads out of the content folder";
    return std::nullopt;
}

#ifdef __EMSCRIPTEN__
// The browser reads its content from one packed, read-only file that holds no links, and the
// resolving of real paths would only add to the download.
std::optional<std::string> EscapeThroughLink(const std::string&, const std::string&, const std::string&) {
    return std::nullopt;
}
#else
namespace fs = std::filesystem;

bool IsWithin(const fs::path& folder, const fs::path& target) {
    const auto [mismatch, unused] = std::mismatch(folder.begin(), folder.end(), target.begin(), target.end());
    return mismatch == folder.end();
}

// Links can still lead elsewhere: compare where the path really ends up.
std::optional<std::string> EscapeThroughLink(const std::string& folder, const std::string& target, const std::string& entry) {
    std::error_code error;
    const fs::path realFolder = fs::weakly_canonical(folder.empty() ? "." : folder, error);
    if (error) return std::nullopt;  // the scene's own read reports a missing folder
    const fs::path realTarget = fs::weakly_canonical(target, error);
    if (error || IsWithin(realFolder, realTarget)) return std::nullopt;
    return "the scene path " + Quote(entry) + " leads out of the content folder through a link";
}
#endif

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
    BuildListReader(const std::string& path, const ComponentRegistry* registry, SceneReading reading)
        : file_(ShownPath(path)), folder_(ParentFolder(path)), registry_(registry), reading_(reading) {}

    BuildListLoad Read(std::string_view text);
    BuildListFiles ReadFiles(std::string_view text);

private:
    // The entries, each the files of one build index (none for ""), or a refusal at their place.
    std::optional<std::vector<std::vector<std::string>>> ReadEntries(const Json& json);
    std::optional<std::string> ReadPath(const Json& entry);
    // The scene of one file, made once however often the list names it.
    SceneFactory& FileScene(const std::string& entry, int index, std::string& error);
    std::nullopt_t Refused(std::string reason) {
        place_.Fail(std::move(reason));
        return std::nullopt;
    }

    std::string file_;
    std::string folder_;
    const ComponentRegistry* registry_;  // none when only the files are read
    SceneReading reading_;
    PlaceTracker place_;
    // A file named many times is read once, at its first place, and its scene shared: each load
    // makes a fresh copy of it anyway. Keyed by the path's normal form, so that "./a.json" and
    // "a.json" are one file.
    std::map<std::string, SceneFactory> made_;
};

std::optional<std::string> BuildListReader::ReadPath(const Json& entry) {
    if (!entry.is_string()) return Refused(Expected("a scene path", entry));
    std::string path = entry.get<std::string>();
    if (path.empty()) return path;
    auto unsafe = UnsafePathReason(path);
    if (!unsafe) unsafe = EscapeThroughLink(folder_, JoinPath(folder_, path), path);
    if (unsafe) return Refused(std::move(*unsafe));
    return path;
}

std::optional<std::vector<std::vector<std::string>>> BuildListReader::ReadEntries(const Json& json) {
    if (!json.is_object()) return Refused(Expected("an object {\"scenes\": [...]}", json));
    const std::string_view known[] = {kScenesKey};
    if (const std::string* key = FirstUnknownKey(json, known)) {
        PlaceStep step(place_, *key);
        return Refused(UnknownKey(*key, known));
    }
    const auto scenes = json.find(kScenesKey);
    if (scenes == json.end()) return Refused("a build list needs a list of \"scenes\"");
    PlaceStep step(place_, kScenesKey);
    if (!scenes->is_array()) return Refused(Expected("an array of scene paths", *scenes));
    if (scenes->empty()) return Refused("the build list names no scene; the game starts at build index 0");
    std::vector<std::vector<std::string>> entries;
    for (std::size_t i = 0; i < scenes->size(); ++i) {
        PlaceStep item(place_, i);
        const Json& entry = (*scenes)[i];
        // An array puts the roots of several files at one build index: pages loaded one at a time.
        const bool several = entry.is_array();
        if (several && entry.empty()) return Refused("a list of scene paths names at least one");
        std::vector<std::string> files;
        for (std::size_t k = 0; k < (several ? entry.size() : 1); ++k) {
            std::optional<PlaceStep> inner;
            if (several) inner.emplace(place_, k);
            const auto path = ReadPath(several ? entry[k] : entry);
            if (!path) return std::nullopt;
            if (path->empty() && several) return Refused("a list of scene paths cannot hold an empty one");
            if (!path->empty()) files.push_back(*path);
        }
        entries.push_back(std::move(files));
    }
    return entries;
}

SceneFactory& BuildListReader::FileScene(const std::string& entry, int index, std::string& error) {
    auto& factory = made_[NormalPath(entry)];
    if (factory) return factory;
    const SceneReadOptions options{.buildIndex = index};
    std::string file = JoinPath(folder_, entry);
    if (reading_ == SceneReading::WhenLoaded && IsRegularFile(file)) {
        factory = ReadWhenLoaded(std::move(file), *registry_, options);
    } else {
        // Read now, also when the file cannot be: a missing scene is told at start-up.
        SceneLoad scene = LoadScene(file, *registry_, options);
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
    const auto entries = ReadEntries(parsed.value);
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

BuildListFiles BuildListReader::ReadFiles(std::string_view text) {
    const JsonParse parsed = ParseJson(text);
    if (parsed.error) return {{}, parsed.error->Message(file_)};
    const auto entries = ReadEntries(parsed.value);
    if (!entries) return {{}, place_.error()->Message(file_)};
    BuildListFiles list;
    for (const std::vector<std::string>& files : *entries) {
        list.files.emplace_back();
        for (const std::string& entry : files) list.files.back().push_back(entry);
    }
    return list;
}

}  // namespace

BuildListLoad LoadBuildList(const std::string& path, const ComponentRegistry& registry, SceneReading reading) {
    std::string text, error;
    if (!ReadTextFile(path, text, error)) return {{}, ShownPath(path) + ": " + error, {}};
    return BuildListReader(path, &registry, reading).Read(text);
}

BuildListFiles LoadBuildListFiles(const std::string& path) {
    std::string text, error;
    if (!ReadTextFile(path, text, error)) return {{}, ShownPath(path) + ": " + error};
    return BuildListReader(path, nullptr, SceneReading::AllNow).ReadFiles(text);
}

}  // namespace qv
