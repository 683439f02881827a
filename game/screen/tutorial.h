// The explanations of a teaching level: texts, and circles that mark places on the board. It sits
// on the board's object; its elements fade in when the level starts and out when it is left. They
// are authored upright; on a landscape screen they follow what they mark (tutorial_fit.h).
#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/ref.h"
#include "engine/math.h"
#include "engine/ui.h"
#include "game/screen/tutorial_fit.h"

namespace qv {

class Tutorial : public ComponentOf<Tutorial> {
public:
    std::vector<Ref<UIText>> TutorialTexts;
    std::vector<Ref<UIText>> TutorialCircles;

    void OnCreate() override;
    void OnFrame() override;  // refits the elements when the screen has changed size
    void UpdateColors();
    // Every element fades to 0 over `wait` seconds.
    void SetTextsTransparent(float wait);

    template <class V>
    void VisitFields(V& visit) {
        visit("TutorialTexts", TutorialTexts);
        visit("TutorialCircles", TutorialCircles);
    }

private:
    void FitToScreen();

    std::vector<UprightPlace> upright;  // the texts', then the circles'
    Vec2 fittedTo;                      // the screen size the elements were placed for
};

}  // namespace qv
