// The hint on the screen: asked for from the menu or with the H key, the ring and the moves left
// while it shows.
#include <string>

#include "engine/world.h"
#include "game/board/puzzle_maker.h"
#include "game/screen/ui_elements.h"
#include "game/screen/ui_manager.h"

namespace qv {

namespace {

constexpr float kHintTextFade = 4;

std::string HintWording(const HintGuide& hint) {
    if (const auto& shown = hint.shown()) {
        if (shown->movesLeft == 1) return "Hint: this turn solves it";
        // A way the search could not prove the shortest says so.
        return "Hint: " + std::string(shown->proved ? "" : "about ") + std::to_string(shown->movesLeft) + " moves to go";
    }
    if (hint.failed()) return "No hint found";
    return hint.searching() ? "Finding a hint..." : "";
}

}  // namespace

// Asked again while the ring shows, the hint goes.
void UIManager::AskForHint() {
    PuzzleMaker* board = level.puzzleMaker.get();
    if (!board || puzzleSolved) return;
    CloseMenu();  // the board must show to follow the hint
    if (hint.shown())
        hint.Dismiss();
    else
        hint.Ask(*board);
}

void UIManager::FollowHint() {
    PuzzleMaker* board = level.puzzleMaker.get();
    if (!board) return;
    hint.Frame(*board, world().clock().time());
    // Kept with the play at once, so that a resumed solve still counts as hinted.
    if (hint.used() && !board->hintTaken) {
        board->hintTaken = true;
        board->KeepPlay();
    }
    const std::string wording = puzzleSolved ? "" : HintWording(hint);
    if (UIText* text = HintText.get(); text && !wording.empty()) text->text = wording;
    SetFade(HintText, wording.empty() ? 0.0f : 1.0f, kHintTextFade);
    // Pulsing while the search runs: a picture that changes keeps the page at the display's rate,
    // where each frame runs its small part of the search.
    if (auto* fade = FadeOf(HintText)) fade->pulse = hint.searching() && !puzzleSolved;
}

}  // namespace qv
