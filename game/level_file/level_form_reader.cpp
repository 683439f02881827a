// A level file's scene: the level it says (level_file.h), written out in the general object form
// for the scene reader, which builds and checks the scene as for any other.
#include <cstdint>
#include <vector>

#include "engine/player_only.h"
#include "game/level_file/level_file.h"
#include "game/level_file/level_form.h"
#include "game/level_file/level_layout.h"

namespace qv {

namespace {

namespace layout = level_layout;

// The expanded scene's places: /objects/0 is the root, its child 1 the board.
const std::string kRootPlace = "/objects/0";
// Expands a level read from its file into the general object form: one root holding the dot
// templates, the board and then the level's own objects. As the parts are built, aliases are
// collected that tie places in the expanded scene to places in the level file, so a later refusal
// can speak of the file the author wrote. The JSON and the place strings are made separately and
// must agree on positions, so a change in the order of children or components needs a change in
// both. The form at the end joins this expansion to the file reader.
const std::string kBoardPlace = kRootPlace + "/children/1";
const std::string kMakerPlace = kBoardPlace + "/components/0";

// Writes the squares as one flat list of numbers, column before row: (0, 1) and (2, 3) become [0,
// 1, 2, 3]. The level writer pairs them up again.
Json Flattened(const std::vector<board::Cell>& squares) {
    Json flat = Json::array();
    for (const board::Cell& c : squares) {
        flat.push_back(c.i);
        flat.push_back(c.j);
    }
    return flat;
}

std::string ChildPlace(const std::string& parent, std::size_t index) {
    return parent + "/children/" + std::to_string(index);
}

// Holds references only, so the registry and the level must outlive it. It serves for one Write,
// which moves the alias list out.
class LevelSceneWriter {
public:
    LevelSceneWriter(const ComponentRegistry& registry, const LevelFile& level) : registry_(registry), level_(level) {}

    SceneExpansion Write();

private:
    Json Root();
    Json Templates() const;
    Json Board();
    Json Maker();
    std::optional<Json> Tutorial();
    void AliasDots(std::size_t dotIndex, board::Cell cell, bool moving);
    // One place for the alias list's growth, which every alias would otherwise inline.
    void Alias(PlaceAlias alias) { aliases_.push_back(std::move(alias)); }

    const ComponentRegistry& registry_;
    const LevelFile& level_;
    // Filled from the inside out: the maker's fields come before the maker, the maker before the
    // board, and the root last.
    std::vector<PlaceAlias> aliases_;
};

SceneExpansion LevelSceneWriter::Write() {
    // Building the root is what fills the alias list, so it has to be finished before the list is
    // moved into the result.
    Json root = Root();
    Alias({kRootPlace, "/", false});
    return SceneExpansion{Json::object({{"objects", Json::array({std::move(root)})}}), std::move(aliases_)};
}

// The board's own settings, as its PuzzleMaker holds them; refusals there name the file's keys.
Json LevelSceneWriter::Maker() {
    Json listed = Json::array();
    for (std::size_t k = 0; k < level_.unmatched.size(); ++k) {
        const UnmatchedDot& dot = level_.unmatched[k];
        // The component names its dots by path, while the file names them by cell; entry k keeps
        // its index on both sides, which the alias below relies on.
        listed.push_back(layout::DotPath(dot.cell.i, dot.cell.j, dot.moving));
        Alias({kMakerPlace + "/dotsMustHaveDiffColorAfterShuffle/" + std::to_string(k),
               "/level/unmatched/" + std::to_string(k), false});
    }
    Json maker = Json::object({{"type", "PuzzleMaker"},
                               {"Width", level_.width},
                               {"Height", level_.height},
                               {"MovingDot", layout::TemplatePath(true)},
                               {"SquareDot", layout::TemplatePath(false)},
                               {"RandomSeed", level_.seed},
                               {"leaderboard", level_.leaderboard},
                               {"findSeed", level_.findSeed},
                               {"dotsMustHaveDiffColorAfterShuffle", std::move(listed)},
                               {"generatePuzzleColorNumber", level_.generateColors},
                               {"par", level_.par},
                               {"parProved", level_.parProved},
                               {"solution", Flattened(level_.solution)},
                               {"chapter", level_.chapter}});
    // Width and Height both lead to "size", as the file keeps them as one pair. The template paths
    // are not listed because the file has no key for them.
    for (const auto& [field, key] : {std::pair{"Width", "size"}, {"Height", "size"}, {"RandomSeed", "seed"},
                                     {"leaderboard", "leaderboard"}, {"findSeed", "findSeed"},
                                     {"generatePuzzleColorNumber", "generateColors"}, {"par", "par"},
                                     {"parProved", "parProved"}, {"solution", "solution"}, {"chapter", "chapter"}})
        Alias({kMakerPlace + "/" + field, std::string("/level/") + key, false});
    Alias({kMakerPlace, "/level", false});
    return maker;
}

std::optional<Json> LevelSceneWriter::Tutorial() {
    // No value means that the board gets no Tutorial component at all, rather than an empty one.
    if (!level_.tutorial) return std::nullopt;
    const Json& json = *level_.tutorial;
    Json component = Json::object({{"type", "Tutorial"}});
    for (const auto& [key, field] : {std::pair{"texts", "TutorialTexts"}, {"circles", "TutorialCircles"}}) {
        // A key the author left out becomes an empty array, so the component has both fields
        // either way.
        component[field] = json.contains(key) ? json[key] : Json::array();
        // The flag is true here and for the level's own objects, where the file's JSON is copied
        // unchanged and inner paths therefore run alike in both. Parts built anew pass false.
        Alias({kBoardPlace + "/components/1/" + field, std::string("/level/tutorial/") + key, true});
    }
    Alias({kBoardPlace + "/components/1", "/level/tutorial", false});
    return component;
}

Json LevelSceneWriter::Root() {
    // The board has to stay second, because kBoardPlace names it as child 1.
    Json children = Json::array({Templates(), Board()});
    for (std::size_t k = 0; k < level_.objects.size(); ++k) {
        children.push_back(level_.objects[k]);
        // The level's own objects follow the fixed children, so the file's object 0 is the root's
        // child number kFixedChildren.
        Alias({ChildPlace(kRootPlace, layout::kFixedChildren + k), "/objects/" + std::to_string(k), true});
    }
    return Json::object({{"name", layout::kRoot}, {"tag", layout::kTag}, {"children", std::move(children)}});
}

// DotJson needs a colour and a cell, so both templates are made red at (0, 0) and then renamed.
// Their parent is inactive, which keeps them out of play.
Json LevelSceneWriter::Templates() const {
    Json moving = layout::DotJson(registry_, DotColor::Red, 0, 0, true);
    Json square = layout::DotJson(registry_, DotColor::Red, 0, 0, false);
    moving["name"] = layout::kMovingTemplate;
    square["name"] = layout::kSquareTemplate;
    return Json::object({{"name", layout::kTemplates}, {"active", false}, {"children", Json::array({moving, square})}});
}

// The dots column by column, each cell's moving dot before its square dot, as the editor's board
// builds them.
Json LevelSceneWriter::Board() {
    // The maker goes first and the tutorial, if there is one, second: their aliases are written
    // for components 0 and 1.
    Json components = Json::array({Maker()});
    if (std::optional<Json> tutorial = Tutorial()) components.push_back(std::move(*tutorial));
    Json dots = Json::array();
    for (int i = 0; i < level_.width; ++i)
        for (int j = 0; j < level_.height; ++j) {
            // Testing the moving layer alone is enough, since the reader refuses a cell filled in
            // only one layer; the dereference below needs both colours.
            if (!level_.moving.occupied(i, j)) continue;
            for (bool moving : {true, false}) {
                // Called before the push, while the size of the list is still the index the new
                // dot will get.
                AliasDots(dots.size(), {i, j}, moving);
                dots.push_back(layout::DotJson(registry_, *(moving ? level_.moving : level_.square).at(i, j), i, j, moving));
            }
        }
    Alias({kBoardPlace, "/level", false});
    return Json::object(
        {{"name", layout::kBoard}, {"components", std::move(components)}, {"children", std::move(dots)}});
}

// Leads a dot to its row, the smallest place the file has for it, so dots of one row and layer
// share a target. On a board 2 high, the moving dot of cell (1, 0) leads to "/level/moving/1".
void LevelSceneWriter::AliasDots(std::size_t dotIndex, board::Cell cell, bool moving) {
    Alias({ChildPlace(kBoardPlace, dotIndex),
           std::string("/level/") + (moving ? "moving/" : "square/") + std::to_string(level_.height - 1 - cell.j), false});
}

}  // namespace

SceneForm LevelSceneForm(const ComponentRegistry& registry) {
    SceneForm form;
    form.key = kLevelFormKey;
    form.expand = [&registry](const Json& file, PlaceTracker& place) -> std::optional<SceneExpansion> {
        // The writer only refers to this local level, which is fine because Write returns JSON of
        // its own before the level goes away.
        const std::optional<LevelFile> level = ReadLevelFile(file, place);
        if (!level) return std::nullopt;
        return LevelSceneWriter(registry, *level).Write();
    };
    // Asks an author to convert; a build that only plays reads the levels its own build packed.
    if (!kPlayerOnly)
        form.refuseObjectForm = [](const Json& file, const std::string& fileName) -> std::optional<ContentError> {
            // Only a scene with a board in it is refused; other scenes in the object form give no
            // error here.
            if (!HoldsBoard(file)) return std::nullopt;
            return ContentError{"/", "this level is in the object form of older builds, which the game no longer "
                                     "reads; convert it with: quorvel-level convert " + fileName};
        };
    return form;
}

}  // namespace qv
