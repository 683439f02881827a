#include "session/level_par_files.h"

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "content/json_text.h"
#include "content/text_file.h"

namespace qv {
namespace {

// A level file's settings: {"level": {...}}.
std::optional<Json> SettingsInFile(const std::string& file) {
    std::string text, error;
    if (file.empty() || !ReadTextFile(file, text, error)) return std::nullopt;
    JsonParse parsed = ParseJson(text);
    if (parsed.error || !parsed.value.is_object()) return std::nullopt;
    const auto level = parsed.value.find("level");
    if (level == parsed.value.end() || !level->is_object()) return std::nullopt;
    return std::move(*level);
}

// The par a level file's settings give: {"level": {"par": 9, "parProved": true, ...}}.
std::optional<LevelPar> ParInFile(const std::string& file) {
    const std::optional<Json> settings = SettingsInFile(file);
    if (!settings) return std::nullopt;
    const Json* level = &*settings;
    const auto par = level->find("par");
    if (par == level->end() || !par->is_number_integer() || par->get<long long>() <= 0 ||
        par->get<long long>() > 1000000)
        return std::nullopt;  // 0 or none: not known
    const auto proved = level->find("parProved");
    const auto leaderboard = level->find("leaderboard");
    return LevelPar{static_cast<int>(par->get<long long>()), proved != level->end() && proved->is_boolean() && proved->get<bool>(),
                    leaderboard != level->end() && leaderboard->is_string() ? leaderboard->get<std::string>() : ""};
}

// The chapter a level file opens: {"level": {"chapter": "Holes", ...}}.
std::string ChapterInFile(const std::string& file) {
    const std::optional<Json> settings = SettingsInFile(file);
    if (!settings) return "";
    const auto chapter = settings->find("chapter");
    return chapter != settings->end() && chapter->is_string() ? chapter->get<std::string>() : "";
}

}  // namespace

LevelChapterSource LevelChaptersFromFiles(std::vector<std::string> files) {
    auto known = std::make_shared<std::map<int, std::string>>();
    return [files = std::move(files), known](int buildIndex) -> std::string {
        if (buildIndex < 0 || static_cast<std::size_t>(buildIndex) >= files.size()) return "";
        auto [at, added] = known->try_emplace(buildIndex);
        if (added) at->second = ChapterInFile(files[static_cast<std::size_t>(buildIndex)]);
        return at->second;
    };
}

LevelParSource LevelParsFromFiles(std::vector<std::string> files) {
    auto known = std::make_shared<std::map<int, std::optional<LevelPar>>>();
    return [files = std::move(files), known](int buildIndex) -> std::optional<LevelPar> {
        if (buildIndex < 0 || static_cast<std::size_t>(buildIndex) >= files.size()) return std::nullopt;
        auto [at, added] = known->try_emplace(buildIndex);
        if (added) at->second = ParInFile(files[static_cast<std::size_t>(buildIndex)]);
        return at->second;
    };
}

}  // namespace qv
