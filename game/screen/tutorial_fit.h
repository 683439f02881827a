// Where a tutorial's texts and circles go on a landscape screen. They are authored on the upright
// reference screen (1080 x 1920), around the board or around the screen's buttons; on its side the
// board and the buttons stand elsewhere, so each element moves to what it marks: a circle around
// a button to that button, anything else to the same place of the board, circles sized with the
// board and texts kept whole on screen beside the buttons' column.
#pragma once

#include <vector>

#include "engine/math.h"
#include "engine/ui.h"

namespace qv {

class Object;
class PuzzleMaker;
class World;

// An element's place and size as the scene gave them.
struct UprightPlace {
    Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    float fontSize = 0;
};

UprightPlace PlaceOf(const RectTransform& rect, const UIText& text);
void Restore(RectTransform& rect, UIText& text, const UprightPlace& place);
void FitOnItsSide(World& world, const PuzzleMaker& board, RectTransform& rect, UIText& text, const UprightPlace& upright,
                  bool circle);
// Texts that came to lie over an earlier one (two that stood apart below the buttons upright) move
// towards the middle of the screen, one line each, until they stand clear.
void Unstack(World& world, const std::vector<RectTransform*>& texts);

}  // namespace qv
