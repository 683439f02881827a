// A dot's colour identity.
#pragma once

#include "engine/enum_names.h"

namespace qv {

enum class DotColor : int { Red = 0, Blue = 1, Yellow = 2, Green = 3, Pink = 4, Purple = 5 };

template <>
struct EnumNames<DotColor> {
    // Listed in the order of the enumerator values: Blue is 1, and "Blue" stands at index 1.
    static constexpr std::array<std::string_view, 6> names{"Red", "Blue", "Yellow", "Green", "Pink", "Purple"};
};

}  // namespace qv
