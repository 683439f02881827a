#include "tools/level_editor/build_list_edit.h"

#include <algorithm>

#include "content/json_text.h"
#include "content/messages.h"
#include "content/text_file.h"
#include "game/board/puzzle_maker.h"
#include "game/progress/puzzle_load_manager.h"
#include "tools/level_editor/level_error.h"
#include "tools/level_editor/level_session.h"

namespace qv::editor {

namespace {

namespace fs = std::filesystem;

constexpr auto kKept = static_cast<std::size_t>(PuzzleLoadManager::MinLevelId);

struct BuildList {
    std::string file;
    fs::path folder;
    Json json;
};

BuildList ReadList(const fs::path& path) {
    BuildList list{path.generic_string(), path.parent_path().empty() ? fs::path(".") : path.parent_path(), {}};
    std::string text, error;
    if (!ReadTextFile(path.string(), text, error)) throw LevelError(list.file + ": " + error);
    JsonParse parsed = ParseJson(text);
    if (parsed.error) throw LevelError(parsed.error->Message(list.file));
    if (!parsed.value.is_object())
        throw LevelError(list.file + ": /: " + Expected("an object {\"scenes\": [...]}", parsed.value));
    const Json& scenes = parsed.value["scenes"];
    if (!scenes.is_array() || scenes.size() < kKept)
        throw LevelError(list.file + ": /scenes: expected the " + std::to_string(kKept) + " scenes before the first level");
    if (parsed.value.size() != 1) throw LevelError(list.file + ": a build list holds its \"scenes\" and nothing else");
    list.json = std::move(parsed.value);
    return list;
}

// The level's path as the build list names it: relative to its folder, never leading out of it.
std::string EntryFor(const fs::path& folder, const fs::path& level) {
    // Both paths are made canonical first, so that links and ".." parts cannot hide where the
    // level lies. For a folder /a, the level /a/x/../b.json becomes b.json, while /c.json becomes
    // ../c.json and is refused.
    const fs::path relative = fs::weakly_canonical(level).lexically_relative(fs::weakly_canonical(folder));
    if (relative.empty() || *relative.begin() == "..")
        throw LevelError(level.generic_string() + ": a level must lie inside the build list's folder " +
                         folder.generic_string());
    return relative.generic_string();
}

// A level argument read as the list reads its entries. A path that names a file only from the
// current folder is refused with the entry that would name it, so that nothing is guessed.
fs::path LevelPath(const BuildList& list, const std::string& given) {
    const fs::path path = fs::path(given).is_absolute() ? fs::path(given) : list.folder / given;
    if (fs::exists(path) || fs::path(given).is_absolute() || !fs::exists(given)) return path;
    std::string hint;
    try {
        hint = "; from " + list.folder.generic_string() + " it is " + Quote(EntryFor(list.folder, given));
    } catch (const LevelError&) {
        hint = "; it lies outside the build list's folder";
    }
    throw LevelError(given + ": the build list " + list.file + " names its levels from its own folder " +
                     list.folder.generic_string() + ", where there is no " + Quote(given) + hint);
}

// One scene a line, so that a change to the list shows as the lines of the levels it moves.
std::string ListText(const Json& list) {
    // One scene a line, so that a change to the list shows as the lines of the levels it moves.
    std::string text = "{\n  \"scenes\": [\n";
    const Json& scenes = list["scenes"];
    for (std::size_t k = 0; k < scenes.size(); ++k)
        text += "    " + scenes[k].dump() + (k + 1 < scenes.size() ? ",\n" : "\n");
    return text + "  ]\n}\n";
}

std::string LeaderboardOf(const fs::path& level) { return LevelSession::Open(level)->board().leaderboard; }

// Refuses a second entry for one level and a leaderboard id two levels share: the services
// server refuses to start on such a list.
void RequireDistinct(const BuildList& list, const Json& entries) {
    std::map<std::string, std::string> ids;
    for (std::size_t k = kKept; k < entries.size(); ++k) {
        const std::string entry = entries[k].get<std::string>();
        for (std::size_t e = kKept; e < k; ++e)
            if (entries[e].get<std::string>() == entry)
                throw LevelError(list.file + ": " + Quote(entry) + " is in the build list already, as level " +
                                 std::to_string(e - kKept + 1));
        const std::string id = LeaderboardOf(list.folder / entry);
        if (id.empty()) continue;
        const auto [first, fresh] = ids.emplace(id, entry);
        if (!fresh)
            throw LevelError((list.folder / entry).generic_string() + ": its leaderboard " + Quote(id) + " is " +
                             first->second + "'s already; give it an id of its own (quorvel-level set --leaderboard)");
    }
}

}  // namespace

std::size_t ChangeBuildListLevels(const fs::path& buildList, const std::vector<std::string>& levels, ListChange change) {
    BuildList list = ReadList(buildList);
    Json& scenes = list.json["scenes"];
    Json entries = Json::array();
    const std::size_t kept = change == ListChange::Replace ? kKept : scenes.size();
    for (std::size_t k = 0; k < kept; ++k) entries.push_back(scenes[k]);
    for (const std::string& given : levels) {
        const fs::path level = LevelPath(list, given);
        LevelSession::Open(level);  // refused levels never reach the list
        entries.push_back(EntryFor(list.folder, level));
    }
    for (std::size_t k = kKept; k < entries.size(); ++k)
        if (!entries[k].is_string())
            throw LevelError(list.file + ": /scenes/" + std::to_string(k) + ": " + Expected("a level's path", entries[k]));
    RequireDistinct(list, entries);
    const std::size_t count = entries.size() - kKept;
    scenes = std::move(entries);
    std::string error;
    if (!WriteFileAtomically(buildList, ListText(list.json), error)) throw LevelError(list.file + ": " + error);
    return count;
}

std::map<std::string, std::string> BuildListLeaderboards(const fs::path& buildList) {
    const BuildList list = ReadList(buildList);
    const Json& scenes = list.json["scenes"];
    std::map<std::string, std::string> ids;
    for (std::size_t k = kKept; k < scenes.size(); ++k)
        if (scenes[k].is_string()) {
            const std::string entry = scenes[k].get<std::string>();
            ids.emplace(LeaderboardOf(list.folder / entry), entry);
        }
    ids.erase("");
    return ids;
}

fs::path GameBuildList() { return fs::path(QUORVEL_DATA_DIR) / "build_list.json"; }

std::string LeaderboardTaken(const fs::path& buildList, const std::string& id, const fs::path& file) {
    if (id.empty() || !fs::exists(buildList)) return "";
    const auto ids = BuildListLeaderboards(buildList);
    const auto found = ids.find(id);
    const fs::path folder = buildList.parent_path().empty() ? fs::path(".") : buildList.parent_path();
    if (found == ids.end()) return "";
    // The list's own level, or one made again under its name (as make_levels.sh makes the shipped
    // levels in a scratch folder), keeps its id.
    const fs::path entry = folder / found->second;
    if (fs::weakly_canonical(entry) == fs::weakly_canonical(file) || entry.filename() == file.filename()) return "";
    return "the leaderboard " + Quote(id) + " is " + found->second + "'s in " + buildList.generic_string() +
           ": the services server refuses two levels with one id, so give this level its own";
}

}  // namespace qv::editor
