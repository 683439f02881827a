// Components that a list points at without owning them (the pages on the screen's stack, the
// menu's own controls), each with the interface it is reached through. A component destroyed with
// its scene drops off by itself. A copy of the list starts empty: a copied screen has no pages.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/component.h"
#include "engine/ref.h"

namespace qv {

class LiveLinks {
public:
    LiveLinks() = default;
    LiveLinks(const LiveLinks&) {}
    LiveLinks& operator=(const LiveLinks&) { return *this; }

    // At the end, once: a component added again moves to the end.
    void Add(Component& component, void* link);
    void Remove(const Component& component);
    // The links of the components still alive, oldest first.
    std::size_t size();
    void* at(std::size_t k) const { return links_[k].link; }
    const Component* componentAt(std::size_t k) const { return links_[k].component.get(); }

private:
    struct Link {
        Ref<Component> component;
        void* link;
    };
    void Drop(std::size_t k);

    std::vector<Link> links_;
};

}  // namespace qv
