/*
 * Turns the level files of a content folder into the boards a score is replayed on, keyed by
 * leaderboard, and answers lookups among them. Load passes each file of the build list through
 * ReadLevel, then BoardOfLevel, and gives up at the first error. BoardOfLevel shuffles dot numbers
 * rather than colours, and turns them into colour codes only once the start is settled. Lookups
 * try the loaded levels first and then the day's puzzle, whose boards come from the DailyLevels
 * made in Load.
 */
#include "services/levels/level_catalog.h"

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "content/build_list.h"
#include "content/json_text.h"
#include "content/text_file.h"
#include "engine/file_path.h"
#include "engine/random.h"
#include "game/board/model/match.h"
#include "game/board/model/random_turns.h"
#include "game/board/model/seed_search.h"
#include "game/daily/daily_rule.h"
#include "game/level_file/level_file.h"
#include "services/levels/daily_levels.h"

namespace qv::services {

namespace {

// A moving dot by the cell the level places it on, i * height + j, as the board numbers its dots;
// -1 for a hole. The seed search follows listed moving dots by it.
using DotGrid = board::Grid<std::int32_t>;
constexpr std::int32_t kNoDot = -1;

// The shift by one keeps a colour whose enum value is 0 apart from a hole.
std::uint8_t CodeOf(const std::optional<DotColor>& color) {
    return color ? static_cast<std::uint8_t>(1 + static_cast<int>(*color)) : 0;
}

DotGrid PlacedDots(const LevelFile& level) {
    DotGrid dots(level.width, level.height, kNoDot);
    dots.ForEachCell([&](int i, int j) {
        if (level.moving.occupied(i, j)) dots.set(i, j, i * level.height + j);
    });
    return dots;
}

// Undoes the numbering of PlacedDots: with height 4, the dot placed on (2, 1) is 2 * 4 + 1 = 9,
// and 9 / 4 = 2, 9 % 4 = 1 lead back to it. The colour is read at the cell the dot was placed on,
// so it stays right wherever a shuffle has moved the dot.
std::optional<DotColor> ColorOfDot(const LevelFile& level, std::int32_t dot) {
    if (dot == kNoDot) return std::nullopt;
    return level.moving.at(dot / level.height, dot % level.height);
}

// The level's moving dots as the game deals them: shuffled with its seed, or with the seed its
// search finds, as the board's creation routine does.
DotGrid StartingDots(const LevelFile& level) {
    DotGrid dots = PlacedDots(level);
    std::vector<board::ListedCell<std::int32_t>> listed;
    // Read before the shuffle below, while each cell still holds the dot placed on it. An entry
    // for a square dot carries no number, since squares do not move.
    for (const UnmatchedDot& dot : level.unmatched)
        listed.push_back({dot.cell, dot.moving ? std::optional<std::int32_t>(dots.at(dot.cell)) : std::nullopt});
    const auto unmatched = [&](const DotGrid& trial) {
        return board::ListedCellsUnmatched(trial, std::span<const board::ListedCell<std::int32_t>>(listed),
                                           [&](const DotGrid& grid, board::Cell cell) {
                                               return board::CellMatches(level.square.at(cell), ColorOfDot(level, grid.at(cell)));
                                           });
    };
    // Without a seed the dots stay as placed. With one, a freshly seeded generator repeats the
    // same shuffle each time, which is what lets a replay begin from the player's board.
    const std::optional<int> seed =
        board::StartSeed<Random>(dots, level.width, level.height, level.seed, level.findSeed, unmatched);
    if (!seed) return dots;
    Random random;
    random.Seed(*seed);
    board::Shuffle(dots, level.width, level.height, random);
    return dots;
}

}  // namespace

// Both grids have the level's size, so one walk fills them. The par is left empty here;
// MakeDailyBoard sets it for a day's puzzle.
LevelBoard BoardOfLevel(const LevelFile& level, const std::string& file) {
    LevelBoard board{level.leaderboard, file, ColorGrid(level.width, level.height, 0), ColorGrid(level.width, level.height, 0),
                      std::nullopt};
    const DotGrid start = StartingDots(level);
    board.start.ForEachCell([&](int i, int j) {
        board.start.set(i, j, CodeOf(ColorOfDot(level, start.at(i, j))));
        board.squares.set(i, j, CodeOf(level.square.at(i, j)));
    });
    return board;
}

namespace {

// The components that would put a dot or a board on the level outside its rows.
constexpr std::string_view kBoardParts[] = {"PuzzleMaker", "Dot", "MoveDot"};

// The level of one file of the build list; nullopt for a file that is no level (a menu, a page)
// and, with `error` set, for one that is refused.
std::optional<LevelFile> ReadLevel(const std::string& path, const std::string& shown, std::string& error) {
    std::string text;
    if (!ReadTextFile(path, text, error)) {
        error = shown + ": " + error;
        return std::nullopt;
    }
    const JsonParse parsed = ParseJson(text);
    if (parsed.error) {
        error = parsed.error->Message(shown);
        return std::nullopt;
    }
    const Json& json = parsed.value;
    if (!json.is_object() || !json.contains(kLevelFormKey)) {
        // An older level is reported rather than passed over as a menu or page would be; otherwise
        // its leaderboard would just be missing from the catalog.
        if (HoldsBoard(json))
            error = shown + ": this level is in the object form of older builds, which the game no longer reads; "
                            "convert it with: quorvel-level convert " + shown;
        return std::nullopt;
    }
    PlaceTracker place;
    std::optional<LevelFile> level = ReadLevelFile(json, place);
    if (!level) {
        error = place.error()->Message(shown);
        return std::nullopt;
    }
    // The replayed board is built from the rows alone, so a dot among the objects would be missing
    // from it.
    if (HoldsComponent(level->objects, kBoardParts)) {
        error = shown + ": /objects: a level's dots and board are its rows; its own objects hold none";
        return std::nullopt;
    }
    return level;
}

}  // namespace

std::optional<LevelCatalog> LevelCatalog::Load(const std::string& contentDir, std::string& error) {
    const std::string list = JoinPath(contentDir, "build_list.json");
    const BuildListFiles files = LoadBuildListFiles(list);
    if (!files.ok()) {
        error = files.error;
        return std::nullopt;
    }
    const std::string folder = ParentFolder(list);
    LevelCatalog catalog;
    catalog.daily_ = std::make_shared<DailyLevels>();
    for (const std::vector<std::string>& scene : files.files)
        for (const std::string& entry : scene) {
            const std::string path = JoinPath(folder, entry);
            const std::string shown = ShownPath(path);
            const std::optional<LevelFile> level = ReadLevel(path, shown, error);
            // ReadLevel gives nullopt both for a refused file and for one that is no level, and
            // only the error text tells them apart. So `error` must be empty when Load is called,
            // or the first file read would end the load.
            if (!error.empty()) return std::nullopt;
            if (!level || level->leaderboard.empty()) continue;
            LevelBoard board = BoardOfLevel(*level, entry);
            // The first file to name a leaderboard keeps it. A later one with the same start and
            // squares is dropped quietly, so two such files count as one in size(); a different
            // board ends the load, because a score could not tell which of the two it was played
            // on.
            auto [at, added] = catalog.levels_.try_emplace(board.leaderboard, board);
            if (!added && !(at->second.start == board.start && at->second.squares == board.squares)) {
                error = board.file + ": leaderboard \"" + board.leaderboard + "\" is also the board of " + at->second.file +
                        ", which starts differently";
                return std::nullopt;
            }
        }
    return catalog;
}

// The pointer leads into this catalog's own map, so it lasts no longer than the catalog does.
const LevelBoard* LevelCatalog::Find(const std::string& leaderboard) const {
    auto found = levels_.find(leaderboard);
    return found == levels_.end() ? nullptr : &found->second;
}


LeaderboardLookup LevelCatalog::ForScore(const std::string& leaderboard, std::chrono::system_clock::time_point now) const {
    return Lookup(leaderboard, now, true);
}

LeaderboardLookup LevelCatalog::ForBoard(const std::string& leaderboard, std::chrono::system_clock::time_point now) const {
    return Lookup(leaderboard, now, false);
}

LeaderboardLookup LevelCatalog::Lookup(const std::string& leaderboard, std::chrono::system_clock::time_point now,
                                       bool score) const {
    // The aliasing constructor pairs an empty owner with the level's address: the result tests as
    // non-null, yet releasing it frees nothing.
    if (const LevelBoard* level = Find(leaderboard))
        // The catalog outlives every request: the pointer owns nothing.
        return {std::shared_ptr<const LevelBoard>(std::shared_ptr<const LevelBoard>(), level), 0, {}};
    const std::optional<daily::DailyDate> date = daily::DateOfLeaderboard(leaderboard);
    if (!date || !daily_) return {nullptr, 404, "no leaderboard \"" + leaderboard + "\""};
    // The window is checked before DailyLevels is asked, so a refused day costs no proof and
    // pushes no kept day out. A closed day is refused for a score but still read for a board.
    const daily::DayWindow window = daily::WindowAt(*date, now);
    if (window == daily::DayWindow::NotBegun)
        return {nullptr, 422, "the daily puzzle of " + daily::FormatDate(*date) + " has not begun anywhere on Earth yet"};
    if (score && window == daily::DayWindow::Closed)
        return {nullptr, 422, "the daily puzzle of " + daily::FormatDate(*date) +
                                  " ended more than 48 hours ago everywhere on Earth; it takes no more scores"};
    return {daily_->Of(*date), 0, {}};
}

}  // namespace qv::services
