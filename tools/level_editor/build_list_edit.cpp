/*
 * Rewrites the level part of a build list on disk. The list is read and parsed, the new entries
 * are gathered in a separate array while each level is opened as a check, and the file is written
 * only at the very end. Every failure on the way throws, so an error before the write leaves the
 * file untouched.
 */
#include "tools/level_editor/build_list_edit.h"

#include "content/json_text.h"
#include "content/messages.h"
#include "content/text_file.h"
#include "game/progress/puzzle_load_manager.h"
#include "tools/level_editor/level_error.h"
#include "tools/level_editor/level_session.h"

namespace qv::editor {

namespace {

namespace fs = std::filesystem;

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

// One scene a line, so that a change to the list shows as the lines of the levels it moves.
std::string ListText(const Json& list) {
    std::string text = "{\n  \"scenes\": [\n";
    const Json& scenes = list["scenes"];
    for (std::size_t k = 0; k < scenes.size(); ++k)
        text += "    " + scenes[k].dump() + (k + 1 < scenes.size() ? ",\n" : "\n");
    return text + "  ]\n}\n";
}

}  // namespace

void SetBuildListLevels(const fs::path& buildList, const std::vector<fs::path>& levels) {
    const std::string file = buildList.generic_string();
    std::string text, error;
    if (!ReadTextFile(buildList, text, error)) throw LevelError(file + ": " + error);
    JsonParse parsed = ParseJson(text);
    if (parsed.error) throw LevelError(parsed.error->Message(file));
    if (!parsed.value.is_object())
        throw LevelError(file + ": /: " + Expected("an object {\"scenes\": [...]}", parsed.value));
    // A missing key is added here as null, which the array check below then refuses.
    Json& scenes = parsed.value["scenes"];
    constexpr auto kKept = static_cast<std::size_t>(PuzzleLoadManager::MinLevelId);
    if (!scenes.is_array() || scenes.size() < kKept)
        throw LevelError(file + ": /scenes: expected the " + std::to_string(kKept) + " scenes before the first level");
    Json entries = Json::array();
    for (std::size_t k = 0; k < kKept; ++k) entries.push_back(scenes[k]);
    // A bare file name has an empty parent path; its folder is the current one.
    const fs::path folder = buildList.parent_path().empty() ? fs::path(".") : buildList.parent_path();
    for (const fs::path& level : levels) {
        LevelSession::Open(level);  // refused levels never reach the list
        entries.push_back(EntryFor(folder, level));
    }
    // ListText writes out the scenes alone, so any other key would be lost on saving. The lookup
    // above has made sure that "scenes" exists, so a size of 1 means it is the only key.
    if (parsed.value.size() != 1) throw LevelError(file + ": a build list holds its \"scenes\" and nothing else");
    // scenes refers into parsed.value, so this assignment is what puts the new entries into the
    // text written below.
    scenes = std::move(entries);
    if (!WriteFileAtomically(buildList, ListText(parsed.value), error)) throw LevelError(file + ": " + error);
}

}  // namespace qv::editor
