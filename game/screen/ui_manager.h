// The game screen. (Early outline: the members that the dots and the board rely on; the screen
// work fills in the rest.)
#pragma once

#include <string>

#include "engine/component.h"
#include "engine/ref.h"
#include "engine/ui.h"

namespace qv {

class PuzzleMaker;

class UIManager : public ComponentOf<UIManager> {
public:
    static Ref<UIManager> Instance;

    Ref<UIText> CurrentMovesText;
    bool puzzleSolved = false;
    std::string CurrentSkin = "Light";

    void OnCreate() override;
    void UpdatePuzzleInfo(PuzzleMaker& puzzle);
    void PuzzleSolved(int playerMovesNumber, float wait);

    template <class V>
    void VisitFields(V& visit) {
        visit("CurrentMovesText", CurrentMovesText);
    }
};

}  // namespace qv
