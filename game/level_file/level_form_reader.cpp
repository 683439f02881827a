// Reading a level file: its settings and rows checked at their places, then written out in the
// general object form for the scene reader, which builds and checks the scene as for any other.
#include <cstdint>
#include <span>
#include <vector>

#include "content/messages.h"
#include "engine/player_only.h"
#include "game/board/level_rules.h"
#include "game/level_file/level_form.h"
#include "game/level_file/level_layout.h"

namespace qv {

namespace {

namespace layout = level_layout;

constexpr const char* kObjectsKey = "objects";
constexpr std::string_view kFileKeys[] = {kLevelFormKey, kObjectsKey};
constexpr std::string_view kLevelKeys[] = {"size",     "seed",   "findSeed", "unmatched", "leaderboard", "par",
                                           "parProved", "generateColors", "tutorial", "moving", "square"};
constexpr std::string_view kTutorialKeys[] = {"texts", "circles"};
constexpr std::string_view kMovingKey[] = {"moving"};

// The expanded scene's places: /objects/0 is the root, its child 1 the board.
const std::string kRootPlace = "/objects/0";
const std::string kBoardPlace = kRootPlace + "/children/1";
const std::string kMakerPlace = kBoardPlace + "/components/0";

std::string ChildPlace(const std::string& parent, std::size_t index) {
    return parent + "/children/" + std::to_string(index);
}

// A layer's letter grid: cells[i][j], j from the bottom as on the board; nullopt is a hole.
using Layer = std::vector<std::vector<std::optional<DotColor>>>;

struct Cell {
    int i = 0, j = 0;
};

std::string CellText(Cell cell) { return "(" + std::to_string(cell.i) + ", " + std::to_string(cell.j) + ")"; }

class LevelFormReader {
public:
    explicit LevelFormReader(const ComponentRegistry& registry, PlaceTracker& place)
        : registry_(registry), place_(place) {}

    std::optional<SceneExpansion> Read(const Json& file);

private:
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
    bool ReadLayer(const Json& level, const char* key, Layer& layer);
    bool ReadRow(const Json& row, int j, Layer& layer);
    bool CheckPairs();
    bool ReadUnmatched(const Json& json);
    bool ReadCell(const Json& json, Cell& cell);
    bool ReadTutorial(const Json& json);
    bool ReadObjects(const Json& file);

    Json Root();
    Json Templates() const;
    Json Board();
    void AliasDots(std::size_t dotIndex, Cell cell, bool moving);
    // One place for the alias list's growth, which every alias would otherwise inline.
    void Alias(PlaceAlias alias) { aliases_.push_back(std::move(alias)); }

    const ComponentRegistry& registry_;
    PlaceTracker& place_;
    int width_ = 0, height_ = 0;
    Json maker_ = Json::object();
    std::optional<Json> tutorial_;
    Layer moving_, square_;
    Json objects_ = Json::array();
    std::vector<PlaceAlias> aliases_;
};

bool LevelFormReader::CheckKeys(const Json& json, std::span<const std::string_view> known, std::string_view what) {
    if (!json.is_object()) return Fail(Expected(what, json));
    const std::string* key = FirstUnknownKey(json, known);
    if (!key) return true;
    PlaceStep step(place_, *key);
    return Fail(UnknownKey(*key, known));
}

std::optional<SceneExpansion> LevelFormReader::Read(const Json& file) {
    if (!CheckKeys(file, kFileKeys, "a level {\"level\": {...}}")) return std::nullopt;
    {
        PlaceStep step(place_, kLevelFormKey);
        if (!ReadLevel(file[kLevelFormKey])) return std::nullopt;
    }
    if (!ReadObjects(file)) return std::nullopt;
    Alias({kRootPlace, "/", false});
    return SceneExpansion{Json::object({{"objects", Json::array({Root()})}}), std::move(aliases_)};
}

bool LevelFormReader::ReadLevel(const Json& level) {
    if (!CheckKeys(level, kLevelKeys, "the level's settings {\"size\": [w, h], ...}")) return false;
    for (const char* required : {"size", "moving", "square"})
        if (!level.contains(required)) return Fail(std::string("a level needs its \"") + required + "\"");
    {
        PlaceStep step(place_, "size");
        if (!ReadSize(level["size"])) return false;
    }
    if (!ReadSettings(level)) return false;
    if (!ReadLayer(level, "moving", moving_) || !ReadLayer(level, "square", square_) || !CheckPairs()) return false;
    if (const auto it = level.find("unmatched"); it != level.end()) {
        PlaceStep step(place_, "unmatched");
        if (!ReadUnmatched(*it)) return false;
    }
    if (const auto it = level.find("tutorial"); it != level.end()) {
        PlaceStep step(place_, "tutorial");
        if (!ReadTutorial(*it)) return false;
    }
    return true;
}

// The board's own settings, as its PuzzleMaker holds them; refusals there name the file's keys.
bool LevelFormReader::ReadSettings(const Json& level) {
    int seed = 0, generate = 0, par = 0;
    bool findSeed = false, parProved = false;
    std::string leaderboard;
    if (!ReadInt(level, "seed", seed) || !ReadInt(level, "generateColors", generate) || !ReadInt(level, "par", par) ||
        !ReadBool(level, "findSeed", findSeed) || !ReadBool(level, "parProved", parProved))
        return false;
    if (par < 0) {
        PlaceStep step(place_, "par");
        return Fail("the par is a number of moves, 0 or more, not " + std::to_string(par));
    }
    // The file holds the flag only beside a par: accepted alone, the level could not be saved again.
    if (parProved && par == 0) {
        PlaceStep step(place_, "parProved");
        return Fail("the level has no \"par\" to be proved: give it one, or leave \"parProved\" out");
    }
    if (const auto it = level.find("leaderboard"); it != level.end()) {
        PlaceStep step(place_, "leaderboard");
        if (!it->is_string()) return Fail(Expected("a leaderboard's identifier", *it));
        leaderboard = it->get<std::string>();
    }
    maker_ = Json::object({{"type", "PuzzleMaker"},
              {"Width", width_},
              {"Height", height_},
              {"MovingDot", layout::TemplatePath(true)},
              {"SquareDot", layout::TemplatePath(false)},
              {"RandomSeed", seed},
              {"leaderboard", leaderboard},
              {"findSeed", findSeed},
              {"dotsMustHaveDiffColorAfterShuffle", Json::array()},
              {"generatePuzzleColorNumber", generate},
              {"par", par},
              {"parProved", parProved}});
    for (const auto& [field, key] : {std::pair{"Width", "size"}, {"Height", "size"}, {"RandomSeed", "seed"},
                                     {"leaderboard", "leaderboard"}, {"findSeed", "findSeed"},
                                     {"generatePuzzleColorNumber", "generateColors"}, {"par", "par"},
                                     {"parProved", "parProved"}})
        Alias({kMakerPlace + "/" + field, std::string("/level/") + key, false});
    Alias({kMakerPlace, "/level", false});
    return true;
}

bool LevelFormReader::ReadSize(const Json& json) {
    if (!json.is_array() || json.size() != 2 || !json[0].is_number_integer() || !json[1].is_number_integer())
        return Fail(Expected("the board's size [width, height] in whole cells", json));
    width_ = json[0].get<int>();
    height_ = json[1].get<int>();
    for (int side : {width_, height_})
        if (side < 1 || side > kMaxBoardSide)
            return Fail("the board's sides must be from 1 to " + std::to_string(kMaxBoardSide) + " cells, not " +
                        std::to_string(side));
    return true;
}

bool LevelFormReader::ReadInt(const Json& level, const char* key, int& value) {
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

bool LevelFormReader::ReadBool(const Json& level, const char* key, bool& value) {
    const auto it = level.find(key);
    if (it == level.end()) return true;
    PlaceStep step(place_, key);
    if (!it->is_boolean()) return Fail(Expected("true or false", *it));
    value = it->get<bool>();
    return true;
}

bool LevelFormReader::ReadLayer(const Json& level, const char* key, Layer& layer) {
    PlaceStep step(place_, key);
    const Json& rows = level[key];
    if (!rows.is_array() || rows.size() != static_cast<std::size_t>(height_))
        return Fail(Expected("the board's " + std::to_string(height_) + " rows, the top one first", rows));
    layer.assign(static_cast<std::size_t>(width_), std::vector<std::optional<DotColor>>(static_cast<std::size_t>(height_)));
    for (std::size_t r = 0; r < rows.size(); ++r) {
        PlaceStep row(place_, r);
        if (!ReadRow(rows[r], height_ - 1 - static_cast<int>(r), layer)) return false;
    }
    return true;
}

bool LevelFormReader::ReadRow(const Json& row, int j, Layer& layer) {
    if (!row.is_string()) return Fail(Expected("a row of colour letters such as \"R B . Y\"", row));
    std::string cells = row.get<std::string>();
    std::erase(cells, ' ');
    if (cells.size() != static_cast<std::size_t>(width_))
        return Fail("the row has " + std::to_string(cells.size()) + " cells; the board is " + std::to_string(width_) +
                    " wide");
    for (int i = 0; i < width_; ++i) {
        const char c = cells[static_cast<std::size_t>(i)];
        const auto color = layout::ColorOfLetter(c);
        if (!color && c != layout::kHole)
            return Fail("cell " + CellText({i, j}) + " holds " + Quote(std::string(1, c)) + "; a cell holds one of " +
                        layout::LetterList() + ", or " + std::string(1, layout::kHole) + " for a hole");
        layer[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] = color;
    }
    return true;
}

bool LevelFormReader::CheckPairs() {
    for (int i = 0; i < width_; ++i)
        for (int j = 0; j < height_; ++j) {
            const bool moving = moving_[i][j].has_value(), square = square_[i][j].has_value();
            if (moving == square) continue;
            PlaceStep step(place_, moving ? "square" : "moving");
            PlaceStep row(place_, static_cast<std::size_t>(height_ - 1 - j));
            return Fail("cell " + CellText({i, j}) + (moving ? " has a moving dot but no square dot"
                                                              : " has a square dot but no moving dot") +
                        "; a hole is a " + std::string(1, layout::kHole) + " in both layers");
        }
    return true;
}

bool LevelFormReader::ReadCell(const Json& json, Cell& cell) {
    if (!json.is_array() || json.size() != 2 || !json[0].is_number_integer() || !json[1].is_number_integer())
        return Fail(Expected("a cell [column, row], the row counted from the bottom", json));
    cell = {json[0].get<int>(), json[1].get<int>()};
    if (cell.i < 0 || cell.i >= width_ || cell.j < 0 || cell.j >= height_)
        return Fail("cell " + CellText(cell) + " is not on the " + std::to_string(width_) + " x " +
                    std::to_string(height_) + " board");
    if (!square_[cell.i][cell.j]) return Fail("cell " + CellText(cell) + " is a hole");
    return true;
}

// [i, j] is the square dot of cell (i, j); {"moving": [i, j]} the moving dot the level places there.
bool LevelFormReader::ReadUnmatched(const Json& json) {
    if (!json.is_array()) return Fail(Expected("a list of cells", json));
    for (std::size_t k = 0; k < json.size(); ++k) {
        PlaceStep step(place_, k);
        const bool moving = json[k].is_object();
        const Json* at = &json[k];
        std::optional<PlaceStep> inner;
        if (moving) {
            if (!CheckKeys(*at, kMovingKey, "{\"moving\": [column, row]}")) return false;
            if (!at->contains("moving")) return Fail("a moving dot's entry is {\"moving\": [column, row]}");
            inner.emplace(place_, "moving");
            at = &(*at)["moving"];
        }
        Cell cell;
        if (!ReadCell(*at, cell)) return false;
        maker_["dotsMustHaveDiffColorAfterShuffle"].push_back(layout::DotPath(cell.i, cell.j, moving));
        Alias({kMakerPlace + "/dotsMustHaveDiffColorAfterShuffle/" + std::to_string(k),
                            "/level/unmatched/" + std::to_string(k), false});
    }
    return true;
}

bool LevelFormReader::ReadTutorial(const Json& json) {
    if (!CheckKeys(json, kTutorialKeys, "the tutorial's {\"texts\": [...], \"circles\": [...]}")) return false;
    Json component = Json::object({{"type", "Tutorial"}});
    for (const auto& [key, field] : {std::pair{"texts", "TutorialTexts"}, {"circles", "TutorialCircles"}}) {
        component[field] = json.contains(key) ? json[key] : Json::array();
        Alias({kBoardPlace + "/components/1/" + field, std::string("/level/tutorial/") + key, true});
    }
    Alias({kBoardPlace + "/components/1", "/level/tutorial", false});
    tutorial_ = std::move(component);
    return true;
}

bool LevelFormReader::ReadObjects(const Json& file) {
    const auto objects = file.find(kObjectsKey);
    if (objects == file.end()) return true;
    PlaceStep step(place_, kObjectsKey);
    if (!objects->is_array()) return Fail(Expected("an array of objects", *objects));
    objects_ = *objects;
    for (std::size_t k = 0; k < objects_.size(); ++k)
        Alias({ChildPlace(kRootPlace, layout::kFixedChildren + k), "/objects/" + std::to_string(k), true});
    return true;
}

Json LevelFormReader::Root() {
    Json children = Json::array({Templates(), Board()});
    for (const Json& object : objects_) children.push_back(object);
    return Json::object({{"name", layout::kRoot}, {"tag", layout::kTag}, {"children", std::move(children)}});
}

Json LevelFormReader::Templates() const {
    Json moving = layout::DotJson(registry_, DotColor::Red, 0, 0, true);
    Json square = layout::DotJson(registry_, DotColor::Red, 0, 0, false);
    moving["name"] = layout::kMovingTemplate;
    square["name"] = layout::kSquareTemplate;
    return Json::object({{"name", layout::kTemplates}, {"active", false}, {"children", Json::array({moving, square})}});
}

// The dots column by column, each cell's moving dot before its square dot, as the editor's board
// builds them.
Json LevelFormReader::Board() {
    Json dots = Json::array();
    for (int i = 0; i < width_; ++i)
        for (int j = 0; j < height_; ++j) {
            if (!moving_[i][j]) continue;
            for (bool moving : {true, false}) {
                AliasDots(dots.size(), {i, j}, moving);
                dots.push_back(layout::DotJson(registry_, *(moving ? moving_ : square_)[i][j], i, j, moving));
            }
        }
    Json components = Json::array({maker_});
    if (tutorial_) components.push_back(*tutorial_);
    Alias({kBoardPlace, "/level", false});
    return Json::object(
        {{"name", layout::kBoard}, {"components", std::move(components)}, {"children", std::move(dots)}});
}

void LevelFormReader::AliasDots(std::size_t dotIndex, Cell cell, bool moving) {
    Alias({ChildPlace(kBoardPlace, dotIndex),
                        std::string("/level/") + (moving ? "moving/" : "square/") + std::to_string(height_ - 1 - cell.j),
                        false});
}

// A file in the general object form with a board is a level as older builds wrote it.
bool HoldsBoard(const Json& json) {
    if (json.is_object()) {
        if (const auto type = json.find("type"); type != json.end() && *type == "PuzzleMaker") return true;
        for (const auto& [key, value] : json.items())
            if (HoldsBoard(value)) return true;
    } else if (json.is_array()) {
        for (const auto& item : json)
            if (HoldsBoard(item)) return true;
    }
    return false;
}

}  // namespace

SceneForm LevelSceneForm(const ComponentRegistry& registry) {
    SceneForm form;
    form.key = kLevelFormKey;
    form.expand = [&registry](const Json& file, PlaceTracker& place) {
        return LevelFormReader(registry, place).Read(file);
    };
    // Asks an author to convert; a build that only plays reads the levels its own build packed.
    if (!kPlayerOnly)
        form.refuseObjectForm = [](const Json& file, const std::string& fileName) -> std::optional<ContentError> {
            if (!HoldsBoard(file)) return std::nullopt;
            return ContentError{"/", "this level is in the object form of older builds, which the game no longer "
                                     "reads; convert it with: quorvel-level convert " + fileName};
        };
    return form;
}

}  // namespace qv
