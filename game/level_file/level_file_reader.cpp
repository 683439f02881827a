// Reading a level file: its settings and rows checked at their places, into the level they say.
#include <cstdint>
#include <span>
#include <string_view>

#include "content/messages.h"
#include "game/board/model/board_side.h"
#include "game/level_file/level_file.h"
#include "game/level_file/level_letters.h"

namespace qv {

namespace {

namespace layout = level_layout;

// Turns the parsed JSON of a level file into a LevelFile, or leaves with the place tracker the
// reason it cannot. Each step checks one part of the JSON, stores it in the reader's level and
// ends the whole reading at the first refusal. The order matters: rows are measured against the
// stored size, and listed cells against the stored size and layers. Scoped place steps follow the
// reading into the JSON, so a refusal is recorded while the steps to the bad value still stand.
// Two free functions at the end search JSON for components by their type instead.
constexpr const char* kObjectsKey = "objects";
constexpr std::string_view kFileKeys[] = {kLevelFormKey, kObjectsKey};
// A key outside this list is refused, not ignored, so a new setting must be added here as well as
// where its value is read.
constexpr std::string_view kLevelKeys[] = {"size",     "seed",   "findSeed", "unmatched", "leaderboard", "par",
                                           "parProved", "solution", "chapter", "generateColors", "tutorial", "moving", "square"};
constexpr std::string_view kTutorialKeys[] = {"texts", "circles"};
constexpr std::string_view kMovingKey[] = {"moving"};

using Cell = board::Cell;

std::string CellText(Cell cell) { return "(" + std::to_string(cell.i) + ", " + std::to_string(cell.j) + ")"; }

// Good for one file: Read moves the level out at the end, so a second file needs a new reader. The
// bool methods return false only once a reason has been recorded, and their callers just pass the
// false up.
class LevelFileReader {
public:
    explicit LevelFileReader(PlaceTracker& place) : place_(place) {}

    std::optional<LevelFile> Read(const Json& file);

private:
    // Returns false so that a check can record its reason and stop in a single return statement.
    bool Fail(std::string reason) {
        place_.Fail(std::move(reason));
        return false;
    }
    bool CheckKeys(const Json& json, std::span<const std::string_view> known, std::string_view what);
    bool ReadLevel(const Json& level);
    bool ReadSize(const Json& json);
    bool ReadSettings(const Json& level);
    bool ReadInt(const Json& level, const char* key, int& value);
    bool ReadBool(const Json& level, const char* key, bool& value);
    bool ReadLayer(const Json& level, const char* key, LevelLayer& layer);
    bool ReadRow(const Json& row, int j, LevelLayer& layer);
    bool CheckPairs();
    bool ReadUnmatched(const Json& json);
    bool ReadCell(const Json& json, Cell& cell);
    bool ReadTutorial(const Json& json);
    bool ReadSolution(const Json& json);
    bool ReadChapter(const Json& json);
    bool ReadObjects(const Json& file);

    PlaceTracker& place_;
    LevelFile level_;
};

// The kind is checked before the names, so callers may look keys up once this has returned true.
bool LevelFileReader::CheckKeys(const Json& json, std::span<const std::string_view> known, std::string_view what) {
    if (!json.is_object()) return Fail(Expected(what, json));
    const std::string* key = FirstUnknownKey(json, known);
    if (!key) return true;
    // Steps onto the unknown key itself, so the refusal points at that key and not at the object
    // around it.
    PlaceStep step(place_, *key);
    return Fail(UnknownKey(*key, known));
}

std::optional<LevelFile> LevelFileReader::Read(const Json& file) {
    if (!CheckKeys(file, kFileKeys, "a level {\"level\": {...}}")) return std::nullopt;
    {
        // The inner block ends this step before the objects are read; otherwise their place would
        // be given as lying inside the level.
        PlaceStep step(place_, kLevelFormKey);
        if (!ReadLevel(file[kLevelFormKey])) return std::nullopt;
    }
    if (!ReadObjects(file)) return std::nullopt;
    // A member is not moved by a plain return, so without the explicit move the whole level would
    // be copied.
    return std::move(level_);
}

bool LevelFileReader::ReadLevel(const Json& level) {
    if (!CheckKeys(level, kLevelKeys, "the level's settings {\"size\": [w, h], ...}")) return false;
    // These three are indexed directly further down, and indexing a const Json by a key it lacks
    // is undefined, so their presence is settled first.
    for (const char* required : {"size", "moving", "square"})
        if (!level.contains(required)) return Fail(std::string("a level needs its \"") + required + "\"");
    {
        PlaceStep step(place_, "size");
        if (!ReadSize(level["size"])) return false;
    }
    if (!ReadSettings(level)) return false;
    // The pair check compares the two layers, so it runs last, after both have been filled; the ||
    // chain stops at the first refusal.
    if (!ReadLayer(level, "moving", level_.moving) || !ReadLayer(level, "square", level_.square) || !CheckPairs()) return false;
    // The optional parts come after the layers because an unmatched cell is looked up in the
    // square layer to tell a dot from a hole.
    if (const auto it = level.find("unmatched"); it != level.end()) {
        PlaceStep step(place_, "unmatched");
        if (!ReadUnmatched(*it)) return false;
    }
    if (const auto it = level.find("solution"); it != level.end()) {
        PlaceStep step(place_, "solution");
        if (!ReadSolution(*it)) return false;
    }
    if (const auto it = level.find("chapter"); it != level.end()) {
        PlaceStep step(place_, "chapter");
        if (!ReadChapter(*it)) return false;
    }
    if (const auto it = level.find("tutorial"); it != level.end()) {
        PlaceStep step(place_, "tutorial");
        if (!ReadTutorial(*it)) return false;
    }
    return true;
}

// The board's own settings, as its PuzzleMaker holds them; refusals there name the file's keys.
bool LevelFileReader::ReadSettings(const Json& level) {
    LevelFile& l = level_;
    // Settings the file leaves out keep the values a new LevelFile has, since the two helpers
    // touch their target only when the key is there.
    if (!ReadInt(level, "seed", l.seed) || !ReadInt(level, "generateColors", l.generateColors) ||
        !ReadInt(level, "par", l.par) || !ReadBool(level, "findSeed", l.findSeed) ||
        !ReadBool(level, "parProved", l.parProved))
        return false;
    if (l.par < 0) {
        // ReadInt's own step has ended by now, so the place is entered again for this refusal.
        PlaceStep step(place_, "par");
        return Fail("the par is a number of moves, 0 or more, not " + std::to_string(l.par));
    }
    // The file holds the flag only beside a par: accepted alone, the level could not be saved again.
    if (l.parProved && l.par == 0) {
        PlaceStep step(place_, "parProved");
        return Fail("the level has no \"par\" to be proved: give it one, or leave \"parProved\" out");
    }
    if (const auto it = level.find("leaderboard"); it != level.end()) {
        PlaceStep step(place_, "leaderboard");
        if (!it->is_string()) return Fail(Expected("a leaderboard's identifier", *it));
        l.leaderboard = it->get<std::string>();
    }
    return true;
}

// Takes exactly two whole numbers, each from 1 to kMaxBoardSide. The rows, the layers and the cell
// checks all rely on these stored sides being positive.
bool LevelFileReader::ReadSize(const Json& json) {
    if (!json.is_array() || json.size() != 2 || !json[0].is_number_integer() || !json[1].is_number_integer())
        return Fail(Expected("the board's size [width, height] in whole cells", json));
    level_.width = json[0].get<int>();
    level_.height = json[1].get<int>();
    for (int side : {level_.width, level_.height})
        if (side < 1 || side > kMaxBoardSide)
            return Fail("the board's sides must be from 1 to " + std::to_string(kMaxBoardSide) + " cells, not " +
                        std::to_string(side));
    return true;
}

// An absent key counts as success and leaves the value alone; only a value that is present can be
// refused.
bool LevelFileReader::ReadInt(const Json& level, const char* key, int& value) {
    const auto it = level.find(key);
    if (it == level.end()) return true;
    PlaceStep step(place_, key);
    // Whole numbers only are converted: a decimal too large for the conversion would be undefined.
    const bool fits = it->is_number_unsigned()  ? it->get<std::uint64_t>() <= INT32_MAX
                      : it->is_number_integer() ? it->get<std::int64_t>() >= INT32_MIN && it->get<std::int64_t>() <= INT32_MAX
                                                : false;
    if (!fits) return Fail(Expected("a whole number", *it));
    value = it->get<int>();
    return true;
}

// As with ReadInt, an absent key keeps the default. Numbers and strings are not taken for flags: 1
// and "true" are both refused.
bool LevelFileReader::ReadBool(const Json& level, const char* key, bool& value) {
    const auto it = level.find(key);
    if (it == level.end()) return true;
    PlaceStep step(place_, key);
    if (!it->is_boolean()) return Fail(Expected("true or false", *it));
    value = it->get<bool>();
    return true;
}

// Needs the size already stored and the key known to be present.
bool LevelFileReader::ReadLayer(const Json& level, const char* key, LevelLayer& layer) {
    PlaceStep step(place_, key);
    const Json& rows = level[key];
    if (!rows.is_array() || rows.size() != static_cast<std::size_t>(level_.height))
        return Fail(Expected("the board's " + std::to_string(level_.height) + " rows, the top one first", rows));
    // The layer starts as holes at the board's size, and ReadRow then sets each cell of its row.
    layer = LevelLayer(level_.width, level_.height, std::nullopt);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        PlaceStep row(place_, r);
        // The file lists rows from the top while j counts from the bottom. On a board 3 high, r =
        // 0 fills j = 2 and r = 2 fills j = 0.
        if (!ReadRow(rows[r], level_.height - 1 - static_cast<int>(r), layer)) return false;
    }
    return true;
}

bool LevelFileReader::ReadRow(const Json& row, int j, LevelLayer& layer) {
    if (!row.is_string()) return Fail(Expected("a row of colour letters such as \"R B . Y\"", row));
    std::string cells = row.get<std::string>();
    // Spaces are only for the eye: "R B ." and "RB." both give three cells.
    std::erase(cells, ' ');
    // The length has to match before the loop below, which indexes the text up to the board's
    // width.
    if (cells.size() != static_cast<std::size_t>(level_.width))
        return Fail("the row has " + std::to_string(cells.size()) + " cells; the board is " + std::to_string(level_.width) +
                    " wide");
    for (int i = 0; i < level_.width; ++i) {
        const char c = cells[static_cast<std::size_t>(i)];
        const auto color = layout::ColorOfLetter(c);
        // ColorOfLetter gives no colour for the hole character either, so that one is let through
        // and stored as an empty cell; any other character without a colour is refused.
        if (!color && c != layout::kHole)
            return Fail("cell " + CellText({i, j}) + " holds " + Quote(std::string(1, c)) + "; a cell holds one of " +
                        layout::LetterList() + ", or " + std::string(1, layout::kHole) + " for a hole");
        layer.set(i, j, color);
    }
    return true;
}

// After this, a cell has a dot in both layers or in neither. The scene writer depends on it: it
// tests only the moving layer and then takes a colour from both.
bool LevelFileReader::CheckPairs() {
    for (int i = 0; i < level_.width; ++i)
        for (int j = 0; j < level_.height; ++j) {
            const bool moving = level_.moving.occupied(i, j), square = level_.square.occupied(i, j);
            if (moving == square) continue;
            // Points at the layer that lacks the dot, and turns j back into the file's row index:
            // on a board 3 high, j = 2 is row 0.
            PlaceStep step(place_, moving ? "square" : "moving");
            PlaceStep row(place_, static_cast<std::size_t>(level_.height - 1 - j));
            return Fail("cell " + CellText({i, j}) + (moving ? " has a moving dot but no square dot"
                                                              : " has a square dot but no moving dot") +
                        "; a hole is a " + std::string(1, layout::kHole) + " in both layers");
        }
    return true;
}

// Checks the bounds before the layer is asked about the cell.
bool LevelFileReader::ReadCell(const Json& json, Cell& cell) {
    if (!json.is_array() || json.size() != 2 || !json[0].is_number_integer() || !json[1].is_number_integer())
        return Fail(Expected("a cell [column, row], the row counted from the bottom", json));
    cell = {json[0].get<int>(), json[1].get<int>()};
    if (cell.i < 0 || cell.i >= level_.width || cell.j < 0 || cell.j >= level_.height)
        return Fail("cell " + CellText(cell) + " is not on the " + std::to_string(level_.width) + " x " +
                    std::to_string(level_.height) + " board");
    // Looking in the square layer is enough for both kinds of dot, because CheckPairs has already
    // made the layers agree on their holes.
    if (!level_.square.occupied(cell)) return Fail("cell " + CellText(cell) + " is a hole");
    return true;
}

// [i, j] is the square dot of cell (i, j); {"moving": [i, j]} the moving dot the level places there.
bool LevelFileReader::ReadUnmatched(const Json& json) {
    if (!json.is_array()) return Fail(Expected("a list of cells", json));
    for (std::size_t k = 0; k < json.size(); ++k) {
        PlaceStep step(place_, k);
        const bool moving = json[k].is_object();
        const Json* at = &json[k];
        // Kept outside the if block so that the step into "moving" is still in force when ReadCell
        // refuses the cell. Being declared after the index step, it is also undone before it.
        std::optional<PlaceStep> inner;
        if (moving) {
            if (!CheckKeys(*at, kMovingKey, "{\"moving\": [column, row]}")) return false;
            if (!at->contains("moving")) return Fail("a moving dot's entry is {\"moving\": [column, row]}");
            inner.emplace(place_, "moving");
            at = &(*at)["moving"];
        }
        Cell cell;
        if (!ReadCell(*at, cell)) return false;
        // The entry [1, 0] is stored as cell (1, 0) with false, and {"moving": [1, 0]} as the same
        // cell with true. The file's order is kept.
        level_.unmatched.push_back({cell, moving});
    }
    return true;
}

// Only the key names are checked here; the values under them are carried on as they stand.
bool LevelFileReader::ReadTutorial(const Json& json) {
    if (!CheckKeys(json, kTutorialKeys, "the tutorial's {\"texts\": [...], \"circles\": [...]}")) return false;
    level_.tutorial = json;
    return true;
}

// The squares by their bottom-left cells, as the solver and the runner's turns name them. Whether
// the way solves the start is the editor's check: the file reader knows the board, not the start.
bool LevelFileReader::ReadSolution(const Json& json) {
    if (!json.is_array()) return Fail(Expected("a list of squares [column, row], in the order they turn", json));
    for (std::size_t k = 0; k < json.size(); ++k) {
        PlaceStep step(place_, k);
        const Json& square = json[k];
        if (!square.is_array() || square.size() != 2 || !square[0].is_number_integer() || !square[1].is_number_integer())
            return Fail(Expected("a square [column, row], by its bottom-left cell", square));
        const Cell cell{square[0].get<int>(), square[1].get<int>()};
        // A square also covers the next column and the next row, so its corner cannot be in the
        // last of either. On a 3 x 2 board (1, 0) passes, while (2, 0) is refused since 2 + 1
        // reaches the width.
        if (cell.i < 0 || cell.i + 1 >= level_.width || cell.j < 0 || cell.j + 1 >= level_.height)
            return Fail("no square of the " + std::to_string(level_.width) + " x " + std::to_string(level_.height) +
                        " board has its bottom-left cell at " + CellText(cell));
        level_.solution.push_back(cell);
    }
    return true;
}

// An empty name is refused: a level that opens no chapter leaves the key out.
bool LevelFileReader::ReadChapter(const Json& json) {
    if (!json.is_string() || json.get<std::string>().empty())
        return Fail(Expected("the name of the chapter the level opens", json));
    level_.chapter = json.get<std::string>();
    return true;
}

// Only the list itself is checked; its entries go unread into the level.
bool LevelFileReader::ReadObjects(const Json& file) {
    const auto objects = file.find(kObjectsKey);
    if (objects == file.end()) return true;
    PlaceStep step(place_, kObjectsKey);
    if (!objects->is_array()) return Fail(Expected("an array of objects", *objects));
    level_.objects = *objects;
    return true;
}

}  // namespace

std::optional<LevelFile> ReadLevelFile(const Json& file, PlaceTracker& place) { return LevelFileReader(place).Read(file); }

// Searches depth first through the whole JSON and stops at the first match. An object counts
// wherever it lies, not only in a list of components, if its "type" is a string equal to one of
// the names.
bool HoldsComponent(const Json& json, std::span<const std::string_view> types) {
    if (json.is_object()) {
        if (const auto type = json.find("type"); type != json.end() && type->is_string())
            for (std::string_view named : types)
                if (type->get<std::string>() == named) return true;
        // Reached also when the object's own type is missing or does not match, since a wanted
        // component may lie deeper.
        for (const auto& [key, value] : json.items())
            if (HoldsComponent(value, types)) return true;
    } else if (json.is_array()) {
        for (const auto& item : json)
            if (HoldsComponent(item, types)) return true;
    }
    // Strings, numbers, booleans and null have nothing inside to search, so they end here as well.
    return false;
}

bool HoldsBoard(const Json& json) {
    constexpr std::string_view kBoard[] = {"PuzzleMaker"};
    return HoldsComponent(json, kBoard);
}

}  // namespace qv
