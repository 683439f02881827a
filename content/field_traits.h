// The field types that scene files can hold. Every field visitor insists on one of these, so a
// field of any other type is a compile error rather than a field silently left out of the files.
//
//   bool, int, float, std::string, Vec2, Vec3, Color
//   an enum with EnumNames<E>            (written as the value's name)
//   a struct with its own VisitFields    (written as a JSON object)
//   Ref<Object> or Ref<C> for a component type C   (written as an object path, or null)
//   std::vector of any of these          (written as a JSON array)
#pragma once

#include <string>
#include <type_traits>
#include <vector>

#include "engine/component.h"
#include "engine/enum_names.h"
#include "engine/math.h"
#include "engine/ref.h"

namespace qv {

class Object;

template <class T>
inline constexpr bool kScalarField = std::is_same_v<T, bool> || std::is_same_v<T, int> || std::is_same_v<T, float> ||
                                     std::is_same_v<T, std::string> || std::is_same_v<T, Vec2> ||
                                     std::is_same_v<T, Vec3> || std::is_same_v<T, Color>;

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires { EnumNames<E>::names.size(); };

namespace field_detail {
struct AnyVisitor {
    template <class T>
    void operator()(const char*, T&) {}
};
}  // namespace field_detail

template <class T>
concept HasVisitFields = requires(T& target, field_detail::AnyVisitor& visit) { target.VisitFields(visit); };

template <class T>
struct RefTraits : std::false_type {};
template <class T>
struct RefTraits<Ref<T>> : std::bool_constant<std::is_same_v<T, Object> || std::is_base_of_v<Component, T>> {
    using Target = T;
};
template <class T>
inline constexpr bool kRefField = RefTraits<T>::value;

template <class T>
struct VectorTraits : std::false_type {};
template <class T, class A>
struct VectorTraits<std::vector<T, A>> : std::true_type {
    using Element = T;
};
template <class T>
inline constexpr bool kVectorField = VectorTraits<T>::value;

template <class T>
constexpr bool IsSceneField() {
    if constexpr (kScalarField<T> || NamedEnum<T> || kRefField<T>) {
        return true;
    } else if constexpr (kVectorField<T>) {
        return IsSceneField<typename VectorTraits<T>::Element>();
    } else {
        return HasVisitFields<T>;
    }
}

template <class T>
inline constexpr bool kSceneField = IsSceneField<T>();

template <class T>
constexpr void RequireSceneField() {
    static_assert(kSceneField<T>,
                  "scene files cannot hold a field of this type: use bool, int, float, std::string, Vec2, Vec3, "
                  "Color, an enum with EnumNames, a struct with VisitFields, Ref<Object>, Ref<Component type> "
                  "or std::vector of these");
}

}  // namespace qv
