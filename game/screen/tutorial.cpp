#include "game/screen/tutorial.h"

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

void Tutorial::UpdateColors() {
    for (const auto& text : TutorialTexts) SetRgb(text, SkinRoleColor(SkinRole::TutorialText));
    // The ring is a mark to touch: in a colour that stands out from the board's background.
    for (const auto& circle : TutorialCircles) SetRgb(circle, SkinRoleColor(SkinRole::TutorialRing));
}

void Tutorial::SetTextsTransparent(float wait) {
    for (const auto* list : {&TutorialTexts, &TutorialCircles})
        for (const auto& element : *list) SetFade(element, 0, 1 / wait);
}

}  // namespace qv
