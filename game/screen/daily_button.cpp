/*
 * Rebuilds the day's label every frame but writes it to the text element only when it differs from
 * the last one.
 */
#include "game/screen/daily_button.h"

#include "engine/ui.h"
#include "engine/world.h"
#include "game/progress/daily_record.h"
#include "game/screen/pointer_track.h"
#include "game/screen/ui_manager.h"

namespace qv {

void DailyButton::OnCreate() {
    JoinMenu(*this, *this);
    ShowDay();
}

void DailyButton::OnFrame() { ShowDay(); }

void DailyButton::ShowDay() {
    const std::string label = "Daily " + daily::FormatDate(DailyRecord::Today());
    if (label == shown) return;
    shown = label;
    if (auto* text = object().GetComponent<UIText>()) text->text = label;
}

bool DailyButton::Press(Vec2 screen) {
    const auto* rect = object().GetComponent<RectTransform>();
    if (!rect || !ScreenRectHolds(*rect, screen)) return false;
    // The press counts as taken even when there is no UIManager to load the puzzle, so the result
    // tells only whether the rectangle was hit.
    if (UIManager* screenManager = UIManager::Instance.get()) screenManager->LoadDailyPuzzle();
    return true;
}

}  // namespace qv
