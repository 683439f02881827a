/*
 * Joins the page stack when created in a playing world, then forwards input and click tests to the
 * running screen, if there is one.
 */
#include "game/screen/menu_page.h"

#include "engine/world.h"
#include "game/screen/ui_manager.h"

namespace qv {

void MenuPage::OnCreate() {
    if (world().isPlaying()) ShowPage(*this, *this);
}

void MenuPage::TakeInput(Input&) {
    if (UIManager* screen = UIManager::Instance.get()) screen->TakeInputUnderMenu();
}

bool MenuPage::Clickable(Vec2 screen) const {
    UIManager* ui = UIManager::Instance.get();
    return ui && ui->ClickableOnScreen(screen);
}

}  // namespace qv
