// The page shown past the last level: it hides the screen's level controls, gives its own elements
// the current skin's look, and leads back to the last level, from its back button or, as the
// screen's previous arrow does, from the P and left arrow keys. It is a page on the screen's
// stack, so it takes the input while it shows.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/ref.h"
#include "engine/ui.h"
#include "game/screen/button_pressed_handler.h"
#include "game/screen/page_stack.h"

namespace qv {

class NoMoreLevelsPage : public ComponentOf<NoMoreLevelsPage>, public Page {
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
    void TakeInput(Input& input) override;
    bool Clickable(Vec2 screen) const override;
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
    bool PressedBackButton(const Input& input);
    bool OnBackButton(Vec2 screen) const;

    std::optional<ButtonPressedHandler> backButton;
    bool pointerWasDown = true;  // a touch held over from the level does not count as a press
    bool leaving = false;
};

}  // namespace qv
