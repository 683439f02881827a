/*
 * Rewrites the solved screen's prompt in place, matching the exact tap text, so repeated frames
 * change nothing more.
 */
#include "session/pointer_wording.h"

#include "game/screen/ui_manager.h"

namespace qv {

void PointerWording::BeforeStep() const {
    if (touchScreen_) return;
    UIManager* screen = UIManager::Instance.get();
    UIText* prompt = screen ? screen->SolvedScreen.TapToContinue.get() : nullptr;
    if (prompt && prompt->text == "Tap to continue") prompt->text = "Click to continue";
}

}  // namespace qv
