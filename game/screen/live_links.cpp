/*
 * Keeps the links in the order they were added, dropping dead ones only when size() is called, so
 * call it before indexing.
 */
#include "game/screen/live_links.h"

namespace qv {

void LiveLinks::Add(Component& component, void* link) {
    Remove(component);
    links_.push_back({Ref<Component>(&component), link});
}

void LiveLinks::Remove(const Component& component) {
    // Backwards, because an erase shifts only entries already visited.
    for (std::size_t k = links_.size(); k-- > 0;)
        if (links_[k].component.get() == &component) Drop(k);
}

std::size_t LiveLinks::size() {
    for (std::size_t k = links_.size(); k-- > 0;)
        if (!links_[k].component) Drop(k);
    return links_.size();
}

void LiveLinks::Drop(std::size_t k) { links_.erase(links_.begin() + static_cast<std::ptrdiff_t>(k)); }

}  // namespace qv
