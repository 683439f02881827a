// Where a level's board and the main scene's elements stand on the 1080 x 1920 screen the main
// scene is laid out for, in its pixels with the origin at the top-left (as in screenshots and the
// headless runner's input files). The board's place comes from the game's own camera fit.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/math.h"
#include "tools/level_editor/level_cells.h"

namespace qv {
class PuzzleMaker;
class RectTransform;
}  // namespace qv

namespace qv::editor {

struct ScreenBox {
    float left = 0, top = 0, right = 0, bottom = 0;  // top < bottom

    float width() const { return right - left; }
    float height() const { return bottom - top; }
    Vec2 centre() const { return {(left + right) / 2, (top + bottom) / 2}; }
    bool Overlaps(const ScreenBox& o) const {
        return left < o.right && o.left < right && top < o.bottom && o.top < bottom;
    }
};

// A UI element's rectangle on its world's screen, turned to the top-left origin.
ScreenBox BoxOnScreen(const RectTransform& rect);

// The board as the main camera shows it once the game has fitted the camera to it.
class BoardOnScreen {
public:
    explicit BoardOnScreen(const PuzzleMaker& board);

    Vec2 ToScreen(Vec3 world) const;
    Vec2 CellCentre(Cell cell) const;
    // The touch point of the square whose lower-left cell is `cell`: between its four dots.
    Vec2 SquareCentre(Cell cell) const;
    float PixelsPerCell() const { return pixelsPerUnit_; }
    // Around every dot, the moving dots' full size included.
    ScreenBox Box() const;

private:
    int width_, height_;
    Vec3 origin_;
    float pixelsPerUnit_ = 0;
    Vec3 eye_;
};

struct ScreenElement {
    std::string name;
    ScreenBox box;
    // The point of the screen, as shares of its width and height from the bottom-left corner,
    // that the element keeps its place to when the screen takes another shape: a phone taller
    // than the reference screen moves a bottom-anchored button down with the screen's edge.
    Vec2 anchor{0.5f, 0.5f};
    // A text or image the player sees while playing; the solved screen's and the status line's
    // elements wait hidden (their fades aim at 0), and so do the menu panel's.
    bool shownInPlay = false;
};

// The main scene's UI elements, where they stand and whether they show during play.
class MainLayout {
public:
    // Throws LevelError when the scene cannot be read.
    static MainLayout Load(const std::filesystem::path& mainScene);

    const std::vector<ScreenElement>& elements() const { return elements_; }
    // The element named `name`; throws LevelError naming the known ones for another name.
    const ScreenElement& Element(const std::string& name) const;

    // The free space above (or below) the board, across the screen: up to the nearest element
    // shown in play.
    ScreenBox Above(const ScreenBox& board) const;
    ScreenBox Below(const ScreenBox& board) const;

private:
    std::vector<ScreenElement> elements_;
};

// The main scene of the game's own data folder.
std::filesystem::path DefaultMainScene();

}  // namespace qv::editor
