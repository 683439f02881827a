/*
 * Decides whether a scene's objects form a level that can be played, and describes the first
 * problem it meets. One walk over the scene gathers its boards and active dots; the checks then
 * run on those lists, board size first, then the dots, then the board's list of dots. The order
 * matters, because the tables used for the dots are sized and indexed from the checked width and
 * height. A scene without a board passes with no further checks.
 */
#include "game/board/level_rules.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/decimal_writer.h"
#include "engine/object.h"
#include "engine/object_tree.h"
#include "engine/renderers.h"
#include "game/board/model/cell.h"
#include "game/board/puzzle_maker.h"
#include "game/dots/dot.h"
#include "game/dots/dot_transparency.h"
#include "game/dots/move_dot.h"

namespace qv {

namespace {

// Points into the scene being checked, so it must not outlive the roots. What makes a dot a moving
// one is its MoveDot, not its name or depth.
struct LevelDot {
    const Object* object;
    const Dot* dot;
    bool moving;
};

struct SceneContents {
    std::vector<const PuzzleMaker*> boards;
    std::vector<LevelDot> dots;  // active dots only: inactive ones are templates
};

// Boards are gathered whether active or not, so a second board that is switched off still counts
// against the level.
SceneContents Collect(const SceneRoots& roots) {
    SceneContents found;
    auto visit = [&](const Object& o) {
        if (auto* board = o.GetComponent<PuzzleMaker>()) found.boards.push_back(board);
        if (auto* dot = o.GetComponent<Dot>(); dot && o.activeInHierarchy())
            found.dots.push_back({&o, dot, o.GetComponent<MoveDot>() != nullptr});
    };
    VisitTrees<const Object>(roots, visit);
    return found;
}

// Six significant digits, as an author would write the value: 0.3f is "0.3", 2.0f is "2". Rounded
// here and written by the JSON writer the game already carries, instead of a printf-style writer
// whose exact arithmetic would ride along in the browser build for these messages alone.
std::string Number(float value) {
    double v = value;
    // No power of ten brings zero or infinity into the six-digit range, so they skip the rounding,
    // as does NaN.
    if (v != 0 && std::isfinite(v)) {
        // The scale is the power of ten that puts the value between 1e5 and 1e6. For 0.3f it
        // reaches 1e6, the scaled value of about 300000.01 rounds to 300000, and dividing gives
        // 0.3.
        double scale = 1;
        while (std::fabs(v) * scale < 1e5) scale *= 10;
        while (std::fabs(v) * scale >= 1e6) scale /= 10;
        v = std::round(v * scale) / scale;
    }
    if (std::isnan(v)) return "nan";
    if (std::isinf(v)) return v < 0 ? "-inf" : "inf";
    std::string text;
    AppendJsonDouble(text, v);
    if (text.ends_with(".0")) text.resize(text.size() - 2);
    return text;
}

std::string Cell(int i, int j) { return "cell (" + std::to_string(i) + ", " + std::to_string(j) + ")"; }
std::string CellUnder(const Vec3& p) {
    const board::Cell c = board::CellOf(p.x, p.y);
    return Cell(c.i, c.j);
}
std::string Layer(bool moving) { return moving ? "moving dot" : "square dot"; }

// Width is tested first, so it is the one named when both are out of range.
std::optional<SceneProblem> CheckSize(const PuzzleMaker& board) {
    for (auto [name, value] : {std::pair<const char*, int>{"Width", board.Width}, {"Height", board.Height}})
        if (value < 1 || value > kMaxBoardSide)
            return SceneProblem::At(board, name,
                                    std::string(name) + " must be from 1 to " + std::to_string(kMaxBoardSide) + ", not " +
                                        std::to_string(value));
    return std::nullopt;
}

// Play keeps each dot's authored alpha and a cell matches only when its two dots' colours agree in
// all four channels, so a dot of any alpha but 1 (or with no Color at all) leaves its level unwinnable.
std::optional<SceneProblem> CheckAlpha(const LevelDot& d, const std::string& cell) {
    const Color& color = d.dot->Color;
    if (color.a == 1) return std::nullopt;
    // The alpha is already known not to be 1 here; a Color still equal to a default one is
    // reported as missing rather than by its alpha.
    const std::string has = color == Color{} ? "no Color" : "a Color of alpha " + Number(color.a);
    return SceneProblem::At(*d.dot, "Color",
                            "the " + Layer(d.moving) + " on " + cell + " has " + has +
                                ": a dot's alpha must be 1, or its cell never counts as matched and the level cannot be won");
}

// The dot's own parts, its colour's alpha and its place: on a whole cell inside the grid.
std::optional<SceneProblem> CheckDot(const LevelDot& d, const PuzzleMaker& board) {
    const Vec3 p = d.object->position;
    const std::string where = Layer(d.moving) + " at (" + Number(p.x) + ", " + Number(p.y) + ")";
    // The comparison is exact, so 2.5 is refused, and so is NaN, which equals nothing. Infinity
    // equals its own floor and gets past this line, but the bounds test that follows refuses it.
    if (p.x != std::floor(p.x) || p.y != std::floor(p.y)) return SceneProblem::At(*d.object, where + " is not on a whole cell");
    if (p.x < 0 || p.y < 0 || p.x >= static_cast<float>(board.Width) || p.y >= static_cast<float>(board.Height))
        return SceneProblem::At(*d.object, where + " lies outside the " + std::to_string(board.Width) + " x " +
                                               std::to_string(board.Height) + " board");
    // The position is now known to be a whole cell on the board, so messages from here on can name
    // the cell instead of raw coordinates.
    const std::string cell = CellUnder(p);
    if (!d.object->GetComponent<MeshRenderer>())
        return SceneProblem::At(*d.object, "the " + Layer(d.moving) + " on " + cell + " has no MeshRenderer to be drawn with");
    if (!d.object->GetComponent<DotTransparency>())
        return SceneProblem::At(*d.object,
                                "the " + Layer(d.moving) + " on " + cell + " has no DotTransparency: it would never fade in");
    return CheckAlpha(d, cell);
}

std::optional<SceneProblem> CheckDots(const std::vector<LevelDot>& dots, const PuzzleMaker& board) {
    const auto cells = static_cast<size_t>(board.Width) * static_cast<size_t>(board.Height);
    std::vector<const LevelDot*> moving(cells, nullptr), square(cells, nullptr);
    // Cells are numbered column by column: on a board of height 4, cell (2, 1) is 2 * 4 + 1 = 9.
    // The pairing loop further down repeats this formula, so the two must change together.
    auto index = [&](const Vec3& p) {
        const board::Cell c = board::CellOf(p.x, p.y);
        return static_cast<size_t>(c.i) * static_cast<size_t>(board.Height) + static_cast<size_t>(c.j);
    };
    for (const LevelDot& d : dots) {
        // This has to come before the table is indexed: it refuses positions off the board, which
        // would otherwise reach outside the vectors.
        if (auto problem = CheckDot(d, board)) return problem;
        // A reference to the table entry, so that the assignment at the end of the loop body
        // records the dot. The layers have separate tables, so a moving and a square dot may share
        // a cell but two of the same layer may not.
        const LevelDot*& slot = (d.moving ? moving : square)[index(d.object->position)];
        if (slot) {
            const Vec3 p = d.object->position;
            return SceneProblem::At(*d.object, "two " + Layer(d.moving) + "s on " + CellUnder(p));
        }
        slot = &d;
    }
    // Pairing can be judged only once all dots are placed, since they come in scene order. A cell
    // empty in both tables is a hole and passes.
    for (int i = 0; i < board.Width; ++i)
        for (int j = 0; j < board.Height; ++j) {
            const size_t k = static_cast<size_t>(i) * static_cast<size_t>(board.Height) + static_cast<size_t>(j);
            if (moving[k] && !square[k])
                return SceneProblem::At(*moving[k]->object, "the moving dot on " + Cell(i, j) + " has no square dot under it");
            if (square[k] && !moving[k])
                return SceneProblem::At(*square[k]->object, "the square dot on " + Cell(i, j) + " has no moving dot on it");
        }
    return std::nullopt;
}

// Entries are matched by address against the active dots, so one that points to an inactive
// template is refused even though it is not null. Entry numbers in the messages count from 0.
std::optional<SceneProblem> CheckListedDots(const std::vector<LevelDot>& dots, const PuzzleMaker& board) {
    const auto& listed = board.dotsMustHaveDiffColorAfterShuffle;
    for (size_t k = 0; k < listed.size(); ++k) {
        const Dot* dot = listed[k].get();
        const bool inLevel = dot && std::any_of(dots.begin(), dots.end(), [&](const LevelDot& d) { return d.dot == dot; });
        if (!inLevel)
            return SceneProblem::At(board, "dotsMustHaveDiffColorAfterShuffle",
                                    "entry " + std::to_string(k) + (dot ? " names a dot that is not on the board (an inactive one?)"
                                                                        : " names no dot"));
    }
    return std::nullopt;
}

}  // namespace

std::optional<SceneProblem> ValidateLevel(const SceneRoots& roots) {
    const SceneContents contents = Collect(roots);
    if (contents.boards.empty()) return std::nullopt;
    if (contents.boards.size() > 1)
        return SceneProblem::At(*contents.boards[1], "a level has one board, and this is a second one");
    const PuzzleMaker& board = *contents.boards[0];
    // A negative width or height would become an enormous count when CheckDots converts it to an
    // unsigned size for its tables, so the size must pass first.
    if (auto problem = CheckSize(board)) return problem;
    if (auto problem = CheckDots(contents.dots, board)) return problem;
    return CheckListedDots(contents.dots, board);
}

}  // namespace qv
