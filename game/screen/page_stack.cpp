#include "game/screen/page_stack.h"

#include <algorithm>

#include "game/screen/ui_manager.h"

namespace qv {

void PageStack::Push(Component& component, Page& page) {
    Remove(component);  // a page shown again goes back on top, once
    entries_.push_back({Ref<Component>(&component), &page});
}

void PageStack::Remove(const Component& component) {
    std::erase_if(entries_, [&component](const Entry& e) { return e.component.get() == &component; });
    Prune();
}

Page* PageStack::Top() {
    Prune();
    return entries_.empty() ? nullptr : entries_.back().page;
}

std::size_t PageStack::size() {
    Prune();
    return entries_.size();
}

void PageStack::Prune() {
    std::erase_if(entries_, [](const Entry& e) { return !e.component; });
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
