// The engine's own identity of a component type, so that finding a component by its type needs no
// C++ run-time type information (the browser build goes without it to stay small).
#pragma once

#include <cstddef>
#include <functional>
#include <type_traits>

namespace qv {

class Component;

namespace component_type_detail {
template <class T>
struct KeyOf;
}  // namespace component_type_detail

// Equal keys: the same component type. Only KeyOf below makes one, so no key can be made up.
class ComponentTypeKey {
public:
    constexpr bool operator==(const ComponentTypeKey&) const = default;
    // For keeping keys in hashed containers.
    struct Hash {
        std::size_t operator()(ComponentTypeKey key) const { return std::hash<const char*>()(key.id_); }
    };

private:
    template <class T>
    friend struct component_type_detail::KeyOf;
    constexpr explicit ComponentTypeKey(const char* id) : id_(id) {}
    const char* id_;
};

namespace component_type_detail {

template <class T>
struct KeyOf {
    // Writable, so that no linker may fold two types' keys into one address.
    static inline char id = 0;
    static constexpr ComponentTypeKey Key() { return ComponentTypeKey(&id); }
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
    return component_type_detail::KeyOf<T>::Key();
}

}  // namespace qv
