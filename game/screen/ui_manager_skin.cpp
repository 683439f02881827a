// The skin and the colour marks: the ones stored from the last run, the skin button's cycle, and the
// recolouring of the screen, the background, the board and its tutorial.
#include "engine/camera.h"
#include "engine/world.h"
#include "game/board/puzzle_maker.h"
#include "game/dots/game_colors.h"
#include "game/progress/game_status_storage.h"
#include "game/progress/player_settings.h"
#include "game/screen/skin_color.h"
#include "game/screen/tutorial.h"
#include "game/screen/ui_manager.h"

namespace qv {

// A stored name that names no skin is kept: the palette falls back to Light for it. The colour
// marks are a part of the look and come back with it.
void UIManager::RestoreStoredSkin() {
    ColorMarks = PlayerSettings::Stored().colorMarks;
    const std::string storedSkin = GameStatusStorage::getString(GameStatusStorage::Skin);
    if (storedSkin.empty()) return;
    CurrentSkin = storedSkin;
    GameStatusStorage::setString(GameStatusStorage::Skin, storedSkin);
}

std::string UIManager::NextSkin(const std::string& skin) {
    if (skin == GameColors::LightSkin) return GameColors::DarkSkin;
    if (skin == GameColors::DarkSkin) return GameColors::SolarizedDark;
    if (skin == GameColors::SolarizedDark) return GameColors::SolarizedLight;
    return GameColors::LightSkin;
}

void UIManager::ChangeSkin() {
    CurrentSkin = NextSkin(CurrentSkin);
    UpdateUIcolors();
    GameStatusStorage::setString(GameStatusStorage::Skin, CurrentSkin);
    SetSNSStatusLive("Skin: " + CurrentSkin);
}

// Every text and picture takes its colour by the role its scene names; what is left is the sign-in
// button, which shows the player's state, and what is drawn outside the screen's elements.
void UIManager::UpdateUIcolors() {
    PaintBySkinRoles(world());
    ShowSignInPicture(SignedIn());

    const Color background = GameColors::GetMainBackgroundColor();
    if (Camera* camera = world().mainCamera()) camera->backgroundColor = background;
    SetBackgroundTarget(background);
    if (BackgroundMaterial) BackgroundMaterial->material.color = background;

    if (PuzzleMaker* board = level.puzzleMaker.get()) {
        board->UpdateColors();
        if (Tutorial* tutorial = CurrentTutorial()) tutorial->UpdateColors();
    }
}

}  // namespace qv
