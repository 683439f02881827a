// The explanations of a teaching level: texts, and circles that mark places on the board. It sits
// on the board's object; its elements fade in when the level starts and out when it is left.
#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/ref.h"
#include "engine/ui.h"

namespace qv {

class Tutorial : public ComponentOf<Tutorial> {
public:
    std::vector<Ref<UIText>> TutorialTexts;
    std::vector<Ref<UIText>> TutorialCircles;

    void OnCreate() override;
    void UpdateColors();
    // Every element fades to 0 over `wait` seconds.
    void SetTextsTransparent(float wait);

    template <class V>
    void VisitFields(V& visit) {
        visit("TutorialTexts", TutorialTexts);
        visit("TutorialCircles", TutorialCircles);
    }
};

}  // namespace qv
