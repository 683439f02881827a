// The level list's line on the daily puzzle: whether today's is solved, and the streak of days
// solved in a row, shown in the list's header when the page opens.
#pragma once

#include "engine/object.h"

namespace qv {

// Writes the line into the `Header/DailyStanding` text under the list's root, when it has one.
void ShowDailyStanding(Object& listRoot);

}  // namespace qv
