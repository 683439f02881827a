// A level's tutorial: explanation texts and circles that mark places, laid out for the main
// scene's screen. Texts go into the free space above or below the board (several texts in one
// space stack in the order they were added) or at a given point; circles go around a dot, onto a
// square's touch point, around an element of the main scene, or at a given point.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "tools/level_editor/level_cells.h"
#include "tools/level_editor/level_session.h"
#include "tools/level_editor/screen_layout.h"

namespace qv::editor {

struct TextPlace {
    enum class Kind { Above, Below, At } kind = Kind::Above;
    Vec2 at;  // the text's centre, for At
};

struct CirclePlace {
    enum class Kind { Cell, Square, Element, At } kind = Kind::Cell;
    Cell cell;                      // Cell: around its dot or hole; Square: on the square's touch point
    std::string element;            // Element: a text or image of the main scene, by name
    Vec2 at;                        // At: the circle's centre
    std::optional<float> diameter;  // pixels; each kind has its own default
};

struct TutorialEntry {
    std::string kind;  // "text" or "circle"
    std::string name;
    std::string text;
    ScreenBox box;
};

// Each returns warnings (an element over the board or another element), and throws LevelError,
// changing nothing, for what cannot be placed.
std::vector<std::string> AddTutorialText(LevelSession& session, const std::string& text, const TextPlace& place,
                                         const MainLayout& layout);
std::vector<std::string> AddTutorialCircle(LevelSession& session, const CirclePlace& place, const MainLayout& layout);

std::vector<TutorialEntry> ListTutorial(const LevelSession& session);
// Removes the tutorial with all its texts and circles.
void ClearTutorial(LevelSession& session);

}  // namespace qv::editor
