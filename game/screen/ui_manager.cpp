#include "game/screen/ui_manager.h"

namespace qv {

Ref<UIManager> UIManager::Instance;

void UIManager::OnCreate() { Instance = this; }
void UIManager::UpdatePuzzleInfo(PuzzleMaker&) {}
void UIManager::PuzzleSolved(int, float) { puzzleSolved = true; }

}  // namespace qv
