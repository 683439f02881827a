/*
 * Turns a list of level files into two lookups by build index, one for pars and one for chapters.
 * Both closures share one cache, so whichever is asked first reads the file and the other finds
 * its facts ready. Unreadable or malformed files become empty facts rather than errors, and these
 * are remembered too.
 */
#include "session/level_par_files.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "content/json_text.h"
#include "content/text_file.h"

namespace qv {
namespace {

// A level file's settings: {"level": {...}}.
std::optional<Json> SettingsInFile(const std::string& file) {
    std::string text, error;
    // The error text is dropped: the caller learns only that there are no settings.
    if (file.empty() || !ReadTextFile(file, text, error)) return std::nullopt;
    JsonParse parsed = ParseJson(text);
    if (parsed.error || !parsed.value.is_object()) return std::nullopt;
    const auto level = parsed.value.find("level");
    if (level == parsed.value.end() || !level->is_object()) return std::nullopt;
    return std::move(*level);
}

// The par a level file's settings give: {"level": {"par": 9, "parProved": true, ...}}.
std::optional<LevelPar> ParIn(const Json& level) {
    // The type is checked before the value is read, so "9" or 9.5 gives no par. The range is
    // checked as long long, before the cast to int: 1000000 passes, 1000001 does not.
    const auto par = level.find("par");
    if (par == level.end() || !par->is_number_integer() || par->get<long long>() <= 0 ||
        par->get<long long>() > 1000000)
        return std::nullopt;  // 0 or none: not known
    const auto proved = level.find("parProved");
    const auto leaderboard = level.find("leaderboard");
    // Faults in the other two settings do not cost the level its par: a parProved that is not a
    // boolean counts as false, a leaderboard that is not a string as none.
    return LevelPar{static_cast<int>(par->get<long long>()), proved != level.end() && proved->is_boolean() && proved->get<bool>(),
                    leaderboard != level.end() && leaderboard->is_string() ? leaderboard->get<std::string>() : ""};
}

// The chapter a level file opens: {"level": {"chapter": "Holes", ...}}.
std::string ChapterIn(const Json& level) {
    const auto chapter = level.find("chapter");
    return chapter != level.end() && chapter->is_string() ? chapter->get<std::string>() : "";
}

struct LevelFacts {
    std::optional<LevelPar> par;
    std::string chapter;
};

// What the level list reads of each file, read and parsed once, when first asked for.
class LevelFactsOfFiles {
public:
    explicit LevelFactsOfFiles(std::vector<std::string> files) : files_(std::move(files)) {}

    const LevelFacts& Of(int buildIndex) {
        // Stands in for an index outside the list, so that a reference can be returned without
        // adding to the cache.
        static const LevelFacts none;
        if (buildIndex < 0 || static_cast<std::size_t>(buildIndex) >= files_.size()) return none;
        // The empty entry goes in before the file is read, so a file that fails is not tried
        // again. Map entries stay in place as others are added, which keeps returned references
        // valid.
        auto [at, added] = known_.try_emplace(buildIndex);
        if (added)
            if (const std::optional<Json> settings = SettingsInFile(files_[static_cast<std::size_t>(buildIndex)]))
                at->second = {ParIn(*settings), ChapterIn(*settings)};
        return at->second;
    }

private:
    std::vector<std::string> files_;
    std::map<int, LevelFacts> known_;
};

}  // namespace

LevelFileSources LevelSourcesFromFiles(std::vector<std::string> files) {
    // Each closure holds a share of the cache, which lives until the last of them is gone.
    auto facts = std::make_shared<LevelFactsOfFiles>(std::move(files));
    return {[facts](int buildIndex) { return facts->Of(buildIndex).par; },
            [facts](int buildIndex) { return facts->Of(buildIndex).chapter; }};
}

LevelParSource LevelParsFromFiles(std::vector<std::string> files) { return LevelSourcesFromFiles(std::move(files)).pars; }

}  // namespace qv
