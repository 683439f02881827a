// The page shown past the last level: it hides the screen's level controls, gives its own elements
// the current skin's look, and leads back to the last level. The screen ignores input while it
// shows (there is no board), so the page hit-tests its own back button.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/ref.h"
#include "engine/ui.h"
#include "game/screen/button_pressed_handler.h"

namespace qv {

class NoMoreLevelsPage : public ComponentOf<NoMoreLevelsPage> {
public:
    std::vector<Ref<UIText>> Texts;
    std::vector<Ref<UIText>> Arrows;
    Ref<UIImage> GooglePlayLogo;
    std::vector<Ref<UIImage>> LevelsImages;
    std::vector<std::string> LevelsImagesSpriteLight;
    std::vector<std::string> LevelsImagesSpriteDark;
    std::vector<std::string> LevelsImagesSpriteSolarizedLight;
    std::vector<std::string> LevelsImagesSpriteSolarizedDark;
    // The page's control bound to PreviousPuzzle: the object whose rectangle holds the arrow and
    // its words, so that a touch on either leads back.
    Ref<Object> PreviousPuzzleButton;

    void OnCreate() override;
    void OnFrame() override;
    // Back to the last level.
    void PreviousPuzzle();

    template <class V>
    void VisitFields(V& visit) {
        visit("Texts", Texts);
        visit("Arrows", Arrows);
        visit("GooglePlayLogo", GooglePlayLogo);
        visit("LevelsImages", LevelsImages);
        visit("LevelsImagesSpriteLight", LevelsImagesSpriteLight);
        visit("LevelsImagesSpriteDark", LevelsImagesSpriteDark);
        visit("LevelsImagesSpriteSolarizedLight", LevelsImagesSpriteSolarizedLight);
        visit("LevelsImagesSpriteSolarizedDark", LevelsImagesSpriteSolarizedDark);
        visit("PreviousPuzzleButton", PreviousPuzzleButton);
    }

private:
    const std::vector<std::string>& SkinSprites() const;
    bool PressedBackButton();

    std::optional<ButtonPressedHandler> backButton;
    bool pointerWasDown = true;  // a touch held over from the level does not count as a press
    bool leaving = false;
};

}  // namespace qv
