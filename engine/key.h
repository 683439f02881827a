// The keys the game hears, from every frontend: the window's keyboard, the page's and the input
// script's `key NAME`. The game is played on a phone's touch screen; these let a keyboard play it
// too, and Escape is the phone's back key.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/enum_names.h"

namespace qv {

enum class Key : std::uint8_t { Escape, Left, Right, Up, Down, Space, Enter, Backspace, H, M, N, P, R, Y, Z };
inline constexpr std::size_t kKeyCount = 15;

// The input script's names for the keys, in the enum's order.
template <>
struct EnumNames<Key> {
    static constexpr std::array<std::string_view, kKeyCount> names{
        "escape", "left", "right", "up", "down", "space", "enter", "backspace", "h", "m", "n", "p", "r", "y", "z"};
};

// One key going down. Shift is the only modifier the game reads (Shift+Z redoes); a key pressed
// with Ctrl, Alt or the system key belongs to the system and never reaches the game.
struct KeyPress {
    Key key = Key::Escape;
    bool shift = false;
    friend constexpr bool operator==(const KeyPress&, const KeyPress&) = default;
};

// A held arrow walks on as the system repeats it; every other key acts once a press, so that a key
// held a moment too long never turns, undoes or leaves a level twice.
constexpr bool KeyRepeats(Key key) { return key == Key::Left || key == Key::Right || key == Key::Up || key == Key::Down; }

constexpr std::string_view KeyName(Key key) { return EnumNames<Key>::names[static_cast<std::size_t>(key)]; }

// The key of a name; nullopt for a name of no key.
constexpr std::optional<Key> KeyNamed(std::string_view name) {
    for (std::size_t k = 0; k < kKeyCount; ++k)
        if (EnumNames<Key>::names[k] == name) return static_cast<Key>(k);
    return std::nullopt;
}

}  // namespace qv
