// One row of the level list: its words and marks for a level, in the current skin's colours. A row
// is a copy of the page's template, whose children are found by name: Card, Edge, Number, Mark,
// State, Best and Par.
#pragma once

#include <string>

#include "engine/math.h"
#include "engine/object.h"
#include "game/screen/level_list_rule.h"

namespace qv {

// "Best 12" or "Best -"; "Par 9", "Best known 31" for a par not proved, or "" while the level has
// no par.
std::string BestWords(const LevelStanding& level);
std::string ParWords(const LevelStanding& level);
// "Solved at par", "Solved under par" (for a par not proved, "Solved at best known" and "Beat the
// best known"), "Solved", "Not solved", "Locked", or "Playing now".
const char* StateWords(const LevelStanding& level);

// A chapter's heading row: its name in the heading's Name text.
void ShowChapterHeading(Object& heading, const std::string& name);

// A row the keyboard's highlight is on has an edge in the arrows' colour.
void ShowLevelRow(Object& row, const LevelStanding& level, bool focused = false);

// `a` moved towards `b` by `share` (0 to 1), opaque: the list's card tints, which must read well on
// the menu's background in every skin.
Color Mix(const Color& a, const Color& b, float share);

}  // namespace qv
