/*
 * Finds the top page by walking the links from newest to oldest, and reaches the stack through the
 * running screen, so showing or closing a page does nothing without one.
 */
#include "game/screen/page_stack.h"

#include "engine/object.h"
#include "game/screen/ui_manager.h"

namespace qv {

Page* PageStack::Top() {
    for (std::size_t k = pages_.size(); k-- > 0;) {
        const Component* component = pages_.componentAt(k);
        if (component && component->object().activeInHierarchy()) return static_cast<Page*>(pages_.at(k));
    }
    return nullptr;
}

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
