/*
 * Finds the header's text by name and writes today's standing from DailyRecord; if any part is
 * missing, nothing is written.
 */
#include "game/screen/level_list_daily.h"

#include "engine/ui.h"
#include "game/progress/daily_record.h"

namespace qv {

void ShowDailyStanding(Object& listRoot) {
    Object* header = listRoot.FindChild("Header");
    Object* line = header ? header->FindChild("DailyStanding") : nullptr;
    if (auto* text = line ? line->GetComponent<UIText>() : nullptr) text->text = DailyRecord::Standing(DailyRecord::Today());
}

}  // namespace qv
