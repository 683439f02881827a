#include "session/store_notice.h"

#include "game/screen/ui_elements.h"
#include "game/screen/ui_manager.h"

namespace qv {

void StoreNotice::BeforeStep(const KeyValueStore& store) {
    const std::string notice = store.Notice();
    if (notice.empty() || notice == shown_) return;
    UIManager* screen = UIManager::Instance.get();
    // Before the level is in, a menu opened would close with the level's arrival.
    if (!screen || !screen->CurrentPuzzle() || !screen->Menu.MenuPanel) return;
    if (!screen->MenuOpen()) SetObjectActive(screen->Menu.MenuPanel, true);
    screen->SetSNSStatusLive(notice);
    shown_ = notice;
}

}  // namespace qv
