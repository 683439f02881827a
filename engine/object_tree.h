// Walks over objects and everything under them, parents before their children. Templates rather
// than std::function: each walk calls its visitor directly, which is both less code for the
// browser to download and quicker on the paths that walk every frame.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/object.h"

namespace qv {

// `object` and everything under it, each handed to `visit`. O is Object or const Object. A
// visitor that adds children to the object it is handed sees them too.
template <class O, class Visit>
void VisitTree(O& object, Visit& visit) {
    visit(object);
    const auto& children = object.children();
    for (std::size_t i = 0; i < children.size(); ++i) VisitTree<O>(*children[i], visit);
}

// Every tree of `roots`, in order.
template <class O, class Visit>
void VisitTrees(const std::vector<std::unique_ptr<Object>>& roots, Visit& visit) {
    for (std::size_t i = 0; i < roots.size(); ++i) VisitTree<O>(*roots[i], visit);
}

}  // namespace qv
