// The engine's own identity of a component type, so that finding a component by its type needs no
// C++ run-time type information (the browser build goes without it to stay small).
#pragma once

#include <type_traits>

namespace qv {

class Component;

// Equal keys: the same component type.
using ComponentTypeKey = const void*;

namespace component_type_detail {

template <class T>
struct KeyOf {
    // Writable, so that no linker may fold two types' keys into one address.
    static inline char key = 0;
};

}  // namespace component_type_detail

// A concrete component type: it derives from ComponentOf<itself>, which gives it its key. Only
// these can be looked up, so that asking for a base class, or for a subclass that inherits another
// component's key, fails to compile rather than finding nothing or the wrong thing.
template <class T>
concept KeyedComponent = requires { typename T::KeyedType; } && std::is_same_v<typename T::KeyedType, T> &&
                         std::is_base_of_v<Component, T>;

template <KeyedComponent T>
constexpr ComponentTypeKey ComponentTypeKeyOf() {
    return &component_type_detail::KeyOf<T>::key;
}

}  // namespace qv
