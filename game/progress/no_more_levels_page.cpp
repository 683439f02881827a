#include "game/progress/no_more_levels_page.h"

#include "engine/camera.h"
#include "engine/world.h"
#include "game/dots/game_colors.h"
#include "game/progress/puzzle_load_manager.h"
#include "game/screen/skin_color.h"
#include "game/screen/ui_elements.h"
#include "game/screen/ui_manager.h"

namespace qv {

void NoMoreLevelsPage::OnCreate() {
    if (!world().isPlaying()) return;
    // The page shows no level: the screen hides the level's texts and controls.
    if (UIManager* screen = UIManager::Instance.get()) screen->HideLevelControls();
    // Hidden at first, each in its role's colour: the fades bring them in.
    for (const auto* list : {&Texts, &Arrows})
        for (const auto& text : *list) SetAlpha(text, 0);
    PaintBySkinRoles(object());
    SetAlpha(GooglePlayLogo, 0);
    const auto& sprites = SkinSprites();
    for (size_t k = 0; k < LevelsImages.size(); ++k) {
        SetAlpha(LevelsImages[k], 0);
        if (LevelsImages[k] && k < sprites.size()) LevelsImages[k]->sprite = sprites[k];
    }
    backButton.emplace(PreviousPuzzleButton.get());
    ShowPage(*this, *this);
}

const std::vector<std::string>& NoMoreLevelsPage::SkinSprites() const {
    if (GameColors::IsDarkSkin()) return LevelsImagesSpriteDark;
    if (GameColors::IsSolarizedDarkSkin()) return LevelsImagesSpriteSolarizedDark;
    if (GameColors::IsSolarizedLightSkin()) return LevelsImagesSpriteSolarizedLight;
    return LevelsImagesSpriteLight;
}

void NoMoreLevelsPage::TakeInput(Input& input) {
    if (leaving) return;
    const bool backKey = input.KeyDown(Key::P) || input.KeyDown(Key::Left);
    if (PressedBackButton(input) || backKey) PreviousPuzzle();
}

// A press that begins on the back button.
bool NoMoreLevelsPage::PressedBackButton(const Input& input) {
    const bool down = input.touchCount() > 0 || input.mouseHeld;
    const bool fresh = down && !pointerWasDown;
    pointerWasDown = down;
    return fresh && OnBackButton(input.mouseHeld ? input.mousePosition : input.touches.front());
}

// The button's rectangle as it stands now: the layout may have moved it since the last press.
bool NoMoreLevelsPage::OnBackButton(Vec2 screen) const {
    const Camera* camera = world().mainCamera();
    if (!camera || !backButton) return false;
    ButtonPressedHandler button = *backButton;
    button.UpdateCornersFromButton(*camera, false);
    const Vec3 point = camera->ScreenToWorld({screen.x, screen.y, 0});
    return button.IsPressed(point.x, point.y);
}

bool NoMoreLevelsPage::Clickable(Vec2 screen) const { return !leaving && OnBackButton(screen); }

void NoMoreLevelsPage::PreviousPuzzle() {
    PuzzleLoadManager* loader = PuzzleLoadManager::Instance.get();
    if (!loader) return;
    leaving = true;
    ClosePage(*this);
    loader->LoadLevel(world().sceneCount() - 1);
}

}  // namespace qv
