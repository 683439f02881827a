/*
 * Decides whether two draw lists are equal by comparing the frame's own values first and then the
 * items pairwise, each through the overload for its type. A field added to an item or to the
 * placement has to be compared here too, or a change in it alone would pass for the same frame.
 */
#include "platform/sdl/frame_change.h"

namespace qv {
namespace {

bool Same(const UIPlacement& a, const UIPlacement& b) {
    return a.pivot == b.pivot && a.pivotOffset == b.pivotOffset && a.size == b.size && a.scale == b.scale &&
           a.rotation == b.rotation;
}

bool Same(const ShapeItem& a, const ShapeItem& b) {
    return a.mesh == b.mesh && a.center == b.center && a.size == b.size && a.rotation == b.rotation &&
           a.color == b.color && a.depth == b.depth;
}

bool Same(const TextItem& a, const TextItem& b) {
    return Same(a.place, b.place) && a.text == b.text && a.fontPixels == b.fontPixels && a.align == b.align &&
           a.bold == b.bold && a.color == b.color;
}

bool Same(const ImageItem& a, const ImageItem& b) {
    return Same(a.place, b.place) && a.sprite == b.sprite && a.color == b.color;
}

bool Same(const DrawItem& a, const DrawItem& b) {
    // Must come first: std::get throws when `b` holds another type of item.
    if (a.index() != b.index()) return false;
    return std::visit([&b](const auto& item) { return Same(item, std::get<std::decay_t<decltype(item)>>(b)); }, a);
}

}  // namespace

bool SameFrame(const DrawList& a, const DrawList& b) {
    if (a.width != b.width || a.height != b.height || a.uiScale != b.uiScale || !(a.background == b.background) ||
        a.items.size() != b.items.size())
        return false;
    // Equal counts were checked above, so `k` is valid in both. Order matters: the same items
    // rearranged make a different frame.
    for (size_t k = 0; k < a.items.size(); ++k)
        if (!Same(a.items[k], b.items[k])) return false;
    return true;
}

}  // namespace qv
