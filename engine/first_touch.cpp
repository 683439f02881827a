/*
 * Reduces several fingers to a single touch that follows the finger longest down. Fingers stay in
 * down_ in landing order, and only the front one produces changes; the others are tracked silently
 * so that one can take over where it now is.
 */
#include "engine/first_touch.h"

namespace qv {

using Kind = FirstTouch::Change::Kind;

FirstTouch::Finger* FirstTouch::Find(FingerId id) {
    for (Finger& finger : down_)
        if (finger.id == id) return &finger;
    return nullptr;
}

FirstTouch::Change FirstTouch::Down(FingerId id, Vec2 at) {
    // A second press of a held finger counts as a move, so no id is listed twice.
    if (Find(id)) return Move(id, at);
    down_.push_back({id, at});
    return down_.size() == 1 ? Change{Kind::Down, at} : Change{};
}

FirstTouch::Change FirstTouch::Move(FingerId id, Vec2 at) {
    Finger* finger = Find(id);
    if (!finger) return {};
    finger->at = at;
    return finger == &down_.front() ? Change{Kind::Move, at} : Change{};
}

FirstTouch::Change FirstTouch::Up(FingerId id) {
    Finger* finger = Find(id);
    if (!finger) return {};
    // Decided before the erase, which shifts later fingers into this slot.
    const bool wasFirst = finger == &down_.front();
    down_.erase(down_.begin() + (finger - down_.data()));
    if (!wasFirst) return {};
    if (down_.empty()) return {Kind::Up, {}};
    return {Kind::Move, down_.front().at};  // the next oldest finger carries the touch on
}

FirstTouch::Change FirstTouch::Clear() {
    const bool wasDown = !down_.empty();
    down_.clear();
    return wasDown ? Change{Kind::Up, {}} : Change{};
}

}  // namespace qv
