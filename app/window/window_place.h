// The window's place on the desktop, kept in the player's store between runs, so that the game
// comes back where and as large as it was left.
#pragma once

#include <optional>

#include "engine/store.h"
#include "platform/sdl/window.h"

namespace qv {

// "X Y WIDTH HEIGHT" in points.
inline constexpr char kWindowPlaceKey[] = "Quorvel.Window.Place";

// The kept place; none when nothing is kept or the value is not one.
std::optional<WindowPlace> StoredWindowPlace(const KeyValueStore& store);
void KeepWindowPlace(KeyValueStore& store, const WindowPlace& place);

}  // namespace qv
