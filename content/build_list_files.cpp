#include "content/build_list_files.h"

#include <optional>

#include "content/json_text.h"
#include "content/messages.h"
#include "content/text_file.h"
#include "engine/file_path.h"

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

std::nullopt_t Refused(PlaceTracker& place, std::string reason) {
    place.Fail(std::move(reason));
    return std::nullopt;
}

std::optional<std::string> ReadPath(const Json& entry, const std::string& folder, PlaceTracker& place) {
    if (!entry.is_string()) return Refused(place, Expected("a scene path", entry));
    std::string path = entry.get<std::string>();
    if (path.empty()) return path;
    auto unsafe = UnsafePathReason(path);
    if (!unsafe) unsafe = EscapeThroughLink(folder, JoinPath(folder, path), path);
    if (unsafe) return Refused(place, std::move(*unsafe));
    return path;
}

}  // namespace

std::optional<std::vector<std::vector<std::string>>> ReadBuildListEntries(const Json& json, const std::string& folder,
                                                                          PlaceTracker& place) {
    if (!json.is_object()) return Refused(place, Expected("an object {\"scenes\": [...]}", json));
    const std::string_view known[] = {kScenesKey};
    if (const std::string* key = FirstUnknownKey(json, known)) {
        PlaceStep step(place, *key);
        return Refused(place, UnknownKey(*key, known));
    }
    const auto scenes = json.find(kScenesKey);
    if (scenes == json.end()) return Refused(place, "a build list needs a list of \"scenes\"");
    PlaceStep step(place, kScenesKey);
    if (!scenes->is_array()) return Refused(place, Expected("an array of scene paths", *scenes));
    if (scenes->empty()) return Refused(place, "the build list names no scene; the game starts at build index 0");
    std::vector<std::vector<std::string>> entries;
    for (std::size_t i = 0; i < scenes->size(); ++i) {
        PlaceStep item(place, i);
        const Json& entry = (*scenes)[i];
        // An array puts the roots of several files at one build index: pages loaded one at a time.
        const bool several = entry.is_array();
        if (several && entry.empty()) return Refused(place, "a list of scene paths names at least one");
        std::vector<std::string> files;
        for (std::size_t k = 0; k < (several ? entry.size() : 1); ++k) {
            std::optional<PlaceStep> inner;
            if (several) inner.emplace(place, k);
            const auto path = ReadPath(several ? entry[k] : entry, folder, place);
            if (!path) return std::nullopt;
            if (path->empty() && several) return Refused(place, "a list of scene paths cannot hold an empty one");
            if (!path->empty()) files.push_back(*path);
        }
        entries.push_back(std::move(files));
    }
    return entries;
}


BuildListFiles LoadBuildListFiles(const std::string& path) {
    std::string text, error;
    if (!ReadTextFile(path, text, error)) return {{}, ShownPath(path) + ": " + error};
    const JsonParse parsed = ParseJson(text);
    if (parsed.error) return {{}, parsed.error->Message(ShownPath(path))};
    PlaceTracker place;
    auto entries = ReadBuildListEntries(parsed.value, ParentFolder(path), place);
    if (!entries) return {{}, place.error()->Message(ShownPath(path))};
    return {std::move(*entries), {}};
}

}  // namespace qv
