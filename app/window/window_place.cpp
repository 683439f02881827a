/*
 * Packs a window's place into one store string of four numbers and reads it back, giving none for
 * text it cannot use.
 */
#include "app/window/window_place.h"

#include <sstream>

namespace qv {

std::optional<WindowPlace> StoredWindowPlace(const KeyValueStore& store) {
    std::istringstream in(store.GetString(kWindowPlaceKey));
    WindowPlace place;
    std::string rest;
    // Exactly four numbers pass: "10 20 800" and "10 20 800 600 x" are both refused.
    if (!(in >> place.x >> place.y >> place.width >> place.height) || (in >> rest)) return std::nullopt;
    // Only the size is checked; a negative x or y is kept.
    if (place.width <= 0 || place.height <= 0) return std::nullopt;
    return place;
}

void KeepWindowPlace(KeyValueStore& store, const WindowPlace& place) {
    store.SetString(kWindowPlaceKey, std::to_string(place.x) + " " + std::to_string(place.y) + " " +
                                         std::to_string(place.width) + " " + std::to_string(place.height));
}

}  // namespace qv
