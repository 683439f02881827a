/*
 * Elements start invisible and are fitted on a frame whose screen size differs from the last one
 * fitted. The first fit records each element's authored place and every later fit starts from that
 * record, so repeated turns do not add up.
 */
#include "game/screen/tutorial.h"

#include "engine/world.h"
#include "game/board/puzzle_maker.h"
#include "game/dots/skin_roles.h"
#include "game/screen/ui_elements.h"
#include "game/screen/screen_view.h"

namespace qv {

void Tutorial::OnCreate() {
    if (ScreenState::Current()) UpdateColors();
    // Invisible at first; each element's fade component brings it in.
    for (const auto* list : {&TutorialTexts, &TutorialCircles})
        for (const auto& element : *list) SetAlpha(element, 0);
}

void Tutorial::OnFrame() {
    const Vec2 size{world().screenWidth(), world().screenHeight()};
    if (size == fittedTo) return;
    fittedTo = size;
    FitToScreen();
}

void Tutorial::FitToScreen() {
    const auto* board = object().GetComponent<PuzzleMaker>();
    const bool landscape = IsLandscape(world().screenWidth(), world().screenHeight());
    std::size_t k = 0;
    std::vector<RectTransform*> texts;
    for (const auto* list : {&TutorialTexts, &TutorialCircles})
        for (const auto& element : *list) {
            UIText* text = element.get();
            RectTransform* rect = text ? text->object().GetComponent<RectTransform>() : nullptr;
            if (!rect) continue;
            // Recorded before anything moves the element. The index counts only elements with a
            // text and a rectangle: two texts and one circle take 0, 1 and 2. That set and its
            // order must stay the same between fits, or places go to the wrong elements.
            if (upright.size() <= k) upright.push_back(PlaceOf(*rect, *text));
            const UprightPlace& place = upright[k++];
            if (landscape && board)
                FitOnItsSide(world(), *board, *rect, *text, place, list == &TutorialCircles);
            else
                Restore(*rect, *text, place);
            if (list == &TutorialTexts) texts.push_back(rect);
        }
    // Needs the rectangles just placed. Circles are left out, since moving one would take it off
    // what it marks.
    if (landscape && board) Unstack(world(), texts);
}

void Tutorial::UpdateColors() {
    for (const auto& text : TutorialTexts) SetRgb(text, SkinRoleColor(SkinRole::TutorialText));
    // The ring is a mark to touch: in a colour that stands out from the board's background.
    for (const auto& circle : TutorialCircles) SetRgb(circle, SkinRoleColor(SkinRole::TutorialRing));
}

// The fade's speed is alpha per second: a wait of 0.5 gives 2, which takes a full alpha of 1 to 0
// in half a second.
void Tutorial::SetTextsTransparent(float wait) {
    for (const auto* list : {&TutorialTexts, &TutorialCircles})
        for (const auto& element : *list) SetFade(element, 0, 1 / wait);
}

}  // namespace qv
