// A line cut to a width, for texts the game cannot measure: each character's width estimated in
// ems of the game's font, on the wide side, so that a line this allows never needs the painters to
// shrink it far. The painters draw a line too wide for its element smaller; a name of wide letters
// ("WWWW...") would shrink past reading, so the leaderboard cuts it with an ellipsis first.
#pragma once

#include <string>

namespace qv {

// The estimated width of the UTF-8 `text` in ems (bold letters are wider).
float TextEms(const std::string& text, bool bold);
// `text` whole when it is at most `ems` wide, else cut between characters with "..." to fit.
std::string FitToEms(const std::string& text, float ems, bool bold);

}  // namespace qv
