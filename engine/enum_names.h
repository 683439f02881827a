// Names of enumeration values as scene files spell them. Specialise for each enum a visitor meets.
#pragma once

#include <array>
#include <string_view>

namespace qv {

template <class E>
struct EnumNames;  // static constexpr std::array<std::string_view, N> names; value k is names[k]

}  // namespace qv
