// Writing a level file from a level's objects. The general writer first refuses what no file can
// hold; the level file is then read back and must build the same objects, field for field, so
// that nothing the form leaves unsaid is lost on the way.
#include <algorithm>
#include <map>
#include <mutex>
#include <tuple>
#include <vector>

#include "content/json_text.h"
#include "content/messages.h"
#include "content/scene_reader.h"
#include "content/scene_template.h"
#include "content/scene_writer.h"
#include "engine/object.h"
#include "game/board/puzzle_maker.h"
#include "game/dots/dot.h"
#include "game/dots/move_dot.h"
#include "game/level_file/level_form.h"
#include "game/level_file/level_layout.h"

namespace qv {

namespace {

namespace layout = level_layout;

using Rows = std::vector<std::string>;

// Turns a level's objects into level file text and accepts the text only if it builds the same
// objects again. The root is first dumped in the general form; settings and rows are then taken
// mostly from the live board, the tutorial and further objects from that dump. The finished text
// is loaded as a scene, dumped the same way and compared with the first dump. Helpers that gather
// the parts may therefore pass over what they cannot express, as the comparison refuses the loss.
// The two blocks of rows held here have the same size, with the top row first.
struct Layers {
    Rows moving, square;
};

// Drops the fraction, so 2.5 becomes 2. A dot off the whole cells is thus written at a
// neighbouring cell, and the comparison then reports its changed position.
int CellOf(float coordinate) { return static_cast<int>(coordinate); }

// Rows from the top, letters apart by a space; holes where no dot stands.
Layers LayersOf(const PuzzleMaker& board) {
    // A negative side is taken as 0, since it would turn into a huge count when converted to
    // size_t.
    const int width = std::max(board.Width, 0), height = std::max(board.Height, 0);
    // A row has one character per cell and a space between cells: 5 characters for width 3. Width
    // 0 is set apart because the formula would give -1.
    const std::string blank = width > 0 ? std::string(static_cast<std::size_t>(2 * width - 1), ' ') : "";
    Layers layers{Rows(static_cast<std::size_t>(height), blank), Rows(static_cast<std::size_t>(height), blank)};
    // Cell i sits at character 2 * i, so with width 3 the holes go to characters 0, 2 and 4.
    for (auto& rows : {&layers.moving, &layers.square})
        for (auto& row : *rows)
            for (int i = 0; i < width; ++i) row[static_cast<std::size_t>(2 * i)] = layout::kHole;
    for (const auto& child : board.object().children()) {
        const Dot* dot = child->GetComponent<Dot>();
        // Children without a Dot and inactive children have no letter in the rows.
        if (!dot || !child->activeSelf()) continue;
        const int i = CellOf(child->position.x), j = CellOf(child->position.y);
        if (i < 0 || i >= width || j < 0 || j >= height) continue;  // the read-back check names it
        Rows& rows = child->GetComponent<MoveDot>() ? layers.moving : layers.square;
        // The first row is the top one: on a board 2 high, a dot at (2, 0) goes to row 1,
        // character 4. A second dot of the same layer and cell overwrites the first, and the
        // comparison then finds one missing.
        rows[static_cast<std::size_t>(height - 1 - j)][static_cast<std::size_t>(2 * i)] = layout::Letter(dot->MyColor);
    }
    return layers;
}

// One line: {"a": 1, "b": [1, 2]}
std::string Inline(const Json& value) {
    // Still empty for the first item only, which is how the loops know when to put a comma. Keys
    // and plain values go through dump, so they are quoted and escaped.
    std::string out;
    if (value.is_object()) {
        for (const auto& [key, item] : value.items()) out += (out.empty() ? "" : ", ") + Json(key).dump() + ": " + Inline(item);
        return "{" + out + "}";
    }
    if (value.is_array()) {
        for (const auto& item : value) out += (out.empty() ? "" : ", ") + Inline(item);
        return "[" + out + "]";
    }
    return value.dump();
}

// Uses the two shapes ReadUnmatched takes: a bare pair for a square dot, and the pair under
// "moving" for a moving one.
Json UnmatchedOf(const PuzzleMaker& board) {
    Json list = Json::array();
    for (const auto& listed : board.dotsMustHaveDiffColorAfterShuffle) {
        if (!listed) continue;  // the read-back check names what went missing
        const Object& dot = listed->object();
        const Json cell = Json::array({CellOf(dot.position.x), CellOf(dot.position.y)});
        list.push_back(dot.GetComponent<MoveDot>() ? Json::object({{"moving", cell}}) : cell);
    }
    return list;
}

// The level's settings, each on its line, defaults left out.
std::vector<std::string> SettingLines(const PuzzleMaker& board, const Json& generalBoard) {
    std::vector<std::string> lines{"\"size\": " + Inline(Json::array({board.Width, board.Height})),
                                   "\"seed\": " + std::to_string(board.RandomSeed)};
    if (board.findSeed) lines.push_back("\"findSeed\": true");
    if (const Json unmatched = UnmatchedOf(board); !unmatched.empty()) lines.push_back("\"unmatched\": " + Inline(unmatched));
    if (!board.leaderboard.empty()) lines.push_back("\"leaderboard\": " + Json(board.leaderboard).dump());
    // parProved is written only beside a par above 0, because the reader refuses a proved flag
    // without one.
    if (board.par > 0) {
        lines.push_back("\"par\": " + std::to_string(board.par));
        lines.push_back(std::string("\"parProved\": ") + (board.parProved ? "true" : "false"));
    }
    if (!board.solution.empty()) {
        Json squares = Json::array();
        // Takes the flat list two numbers at a time, so [0, 1, 2, 3] becomes [[0, 1], [2, 3]]. The
        // bound keeps k + 1 inside the list; an odd last number is left out, and the comparison
        // reports it.
        for (std::size_t k = 0; k + 1 < board.solution.size(); k += 2)
            squares.push_back(Json::array({board.solution[k], board.solution[k + 1]}));
        lines.push_back("\"solution\": " + Inline(squares));
    }
    if (!board.chapter.empty()) lines.push_back("\"chapter\": " + Json(board.chapter).dump());
    if (board.generatePuzzleColorNumber != 0)
        lines.push_back("\"generateColors\": " + std::to_string(board.generatePuzzleColorNumber));
    const Json& components = generalBoard["components"];
    // Looks for the tutorial only as the second component, the one position where the level form
    // builds it. The size is tested first so that the index exists.
    if (components.size() > 1 && components[1]["type"] == "Tutorial")
        lines.push_back("\"tutorial\": " + Inline(Json::object({{"texts", components[1]["TutorialTexts"]},
                                                              {"circles", components[1]["TutorialCircles"]}})));
    return lines;
}

// Ends without a comma or a newline, since the caller knows what follows. The last row gets no
// comma, as JSON allows none there.
std::string RowsText(const char* key, const Rows& rows) {
    std::string out = "    \"" + std::string(key) + "\": [\n";
    for (std::size_t r = 0; r < rows.size(); ++r) out += "      " + Json(rows[r]).dump() + (r + 1 < rows.size() ? ",\n" : "\n");
    return out + "    ]";
}

// FormatJson's text, two levels in.
std::string Indented(const Json& value) {
    std::string text = FormatJson(value);
    text.pop_back();  // its newline
    std::string out;
    // Only line breaks of the layout are met here: a newline inside a JSON string is written as an
    // escape, so the indenting cannot alter a value.
    for (const char c : text) out += c == '\n' ? std::string("\n  ") : std::string(1, c);
    return out;
}

// The first place where `written` and `built` differ, as a path of keys, or nullopt.
std::optional<std::string> FirstDifference(const Json& written, const Json& built, const std::string& at) {
    // A change of kind counts as a difference even between numbers, so a whole 1 does not match a
    // decimal 1.0. Objects and arrays of the same kind are left to the steps below.
    if (written.type() != built.type() || (!written.is_structured() && written != built))
        return at + ": " + Describe(written) + " would be read back as " + Describe(built);
    if (written.is_object()) {
        for (const auto& [key, value] : written.items()) {
            if (!built.contains(key)) return at + "/" + key + ": the level file would drop it";
            if (auto found = FirstDifference(value, built[key], at + "/" + key)) return found;
        }
        // The first loop finds keys that are lost or changed; this one finds keys that only the
        // rebuilt object has.
        for (const auto& [key, value] : built.items())
            if (!written.contains(key)) return at + "/" + key + ": the level file would add it";
    } else if (written.is_array()) {
        // The shared items are compared before the lengths, so the message names the first item
        // that differs and speaks of the whole array only when one is a longer copy of the other.
        for (std::size_t k = 0; k < std::min(written.size(), built.size()); ++k)
            if (auto found = FirstDifference(written[k], built[k], at + "/" + std::to_string(k))) return found;
        if (written.size() != built.size())
            return at + ": " + Describe(written) + " would be read back as " + Describe(built);
    }
    return std::nullopt;
}

// The board's dots in the order the level file builds them, column by column, the moving dot of a
// cell first: their order means nothing to the game, which finds them by their cells.
void SortDots(Json& root) {
    // Relies on the caller having checked that the root has its fixed children, the board being
    // the second.
    Json& board = root["children"][1];
    if (!board.contains("children")) return;
    Json& dots = board["children"];
    auto key = [](const Json& dot) {
        // A dot without a written position is taken to be at the origin.
        const Json& p = dot.value("position", Json::array({0.0, 0.0, 0.0}));
        // Compares x, then y, then z negated, so of two dots on one cell the one with the greater
        // z comes first.
        return std::tuple(p[0].get<double>(), p[1].get<double>(), -p[2].get<double>());
    };
    // Stable, so dots with equal positions keep the order they had.
    std::stable_sort(dots.begin(), dots.end(), [&](const Json& a, const Json& b) { return key(a) < key(b); });
}

// Goes through text and parses it again, so both sides of the comparison have passed the same
// conversion. On failure it sets the error and returns null, which is why callers test the error
// before they index the result.
Json GeneralForm(const Object& root, const ComponentRegistry& registry, const std::string& file, std::string& error) {
    const SceneText written = WriteSceneText({&root}, registry, file);
    if (!written.error.empty()) {
        error = written.error;
        return nullptr;
    }
    return ParseJson(written.text).value["objects"][0];
}

// The fields of a component as a new one has them: a level file leaves them out, so that its
// objects say only what the author chose.
const Json& DefaultFields(const std::string& type, const ComponentRegistry& registry) {
    // Kept between calls so that each type is probed once, with the lock guarding the shared map.
    // References to map entries stay valid when others are added, so the result can be used after
    // the lock is released.
    static std::map<std::string, Json> known;
    static std::mutex guard;
    const std::lock_guard lock(guard);
    if (const auto it = known.find(type); it != known.end()) return it->second;
    Json fields = Json::object();
    if (const ComponentType* registered = registry.Find(type)) {
        // A fresh component is put on an object in a world of its own and dumped; what the dump
        // shows are the defaults.
        TemplateWorld home;
        Object probe(home.world, "probe");
        probe.AddComponent(registered->create());
        fields = DumpObject(probe, registry)["components"][0];
        // Without this the type would count as a default and be removed from the components that
        // are written.
        fields.erase(kComponentTypeKey);
    }
    // A type the registry does not know is kept with no fields, so nothing is left out of its
    // components.
    return known.emplace(type, std::move(fields)).first->second;
}

void LeaveOutDefaults(Json& object, const ComponentRegistry& registry) {
    if (object.value("position", Json()) == Json::array({0.0, 0.0, 0.0})) object.erase("position");
    if (object.contains("components"))
        for (Json& component : object["components"]) {
            const Json& defaults = DefaultFields(component.value(kComponentTypeKey, "").get<std::string>(), registry);
            // Walks the defaults and erases from the component, so the erasing does not disturb
            // the loop. A field goes only if its value equals the default exactly.
            for (const auto& [key, value] : defaults.items())
                if (component.contains(key) && component[key] == value) component.erase(key);
        }
    if (object.contains("children"))
        for (Json& child : object["children"]) LeaveOutDefaults(child, registry);
}

// Gives null both when the child is missing and when it has no PuzzleMaker, so the caller has one
// case to refuse.
const Object* FindBoard(const Object& root) {
    const Object* board = root.FindChild(layout::kBoard);
    return board && board->GetComponent<PuzzleMaker>() ? board : nullptr;
}

}  // namespace

LevelText WriteLevelText(const Object& root, const ComponentRegistry& registry, const std::string& file) {
    std::string error;
    Json general = GeneralForm(root, registry, file, error);
    if (!error.empty()) return {"", error};
    const Object* boardObject = FindBoard(root);
    // Must pass before the board is dereferenced and before child 1 of the dump is read.
    if (root.name != layout::kRoot || !boardObject || general["children"].size() < layout::kFixedChildren)
        return {"", file + ": /objects/0 (" + root.name + "): a level file holds a root \"Level\" with its " +
                        "\"Templates\" and its \"Board\" (PuzzleMaker), in that order"};
    const PuzzleMaker& board = *boardObject->GetComponent<PuzzleMaker>();
    const Json& generalBoard = general["children"][1];

    std::string text = "{\n  \"" + std::string(kLevelFormKey) + "\": {\n";
    // Each setting can end in a comma because the two layers always follow.
    for (const std::string& line : SettingLines(board, generalBoard)) text += "    " + line + ",\n";
    const Layers layers = LayersOf(board);
    // Stops right after the level's closing brace, so that either the objects with their comma or
    // the final newline can come next.
    text += RowsText("moving", layers.moving) + ",\n" + RowsText("square", layers.square) + "\n  }";
    Json objects = Json::array();
    // emplace_back makes a copy and returns it, so the defaults are removed from the copy while
    // the dump stays whole for the comparison.
    for (std::size_t k = layout::kFixedChildren; k < general["children"].size(); ++k)
        LeaveOutDefaults(objects.emplace_back(general["children"][k]), registry);
    if (!objects.empty()) text += ",\n  \"objects\": " + Indented(objects);
    text += "\n}\n";

    // Read back as the game reads it, and compared with what was asked for.
    const SceneLoad check = ReadScene(text, file, registry);
    // A refusal by the reader also ends the writing here, for example when a cell has a moving dot
    // but no square dot.
    if (!check) return {"", check.error};
    const Json built = GeneralForm(*check.scene->roots().front(), registry, file, error);
    if (!error.empty()) return {"", error};
    // Only the original needs sorting, as the rebuilt board already has its dots in this order. It
    // is done after the text is finished, so the text does not depend on it.
    SortDots(general);
    if (auto difference = FirstDifference(general, built, "/objects/0"))
        return {"", file + ": " + *difference + "; a level file holds only standard dots on whole cells, and the " +
                        "level's own objects beside its board"};
    return {std::move(text), ""};
}

}  // namespace qv
