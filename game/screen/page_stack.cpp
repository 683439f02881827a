#include "game/screen/page_stack.h"

#include "game/screen/ui_manager.h"

namespace qv {

PageStack* ScreenPages() {
    UIManager* screen = UIManager::Instance.get();
    return screen ? &screen->Pages() : nullptr;
}

void ShowPage(Component& component, Page& page) {
    if (PageStack* pages = ScreenPages()) pages->Push(component, page);
}

void ClosePage(const Component& component) {
    if (PageStack* pages = ScreenPages()) pages->Remove(component);
}

}  // namespace qv
