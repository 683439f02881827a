// Writes a component's (or a struct's) fields to JSON through its VisitFields: the scene writer
// and the state dumps share it.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "content/field_traits.h"
#include "content/json.h"
#include "content/write_context.h"
#include "engine/object.h"

namespace qv {

// Turns typed C++ fields into JSON values, with the conversion chosen at compile time. WriteFields
// hands a FieldWriter to the source's VisitFields, which calls it back with names and fields;
// WriteField then picks a branch by the field's type, and vectors and nested structs lead back
// into it. One WriteContext travels through the whole walk, and the step for a name or index stays
// in scope while the value under it is written.
Json WriteScalar(bool value, WriteContext& context);
Json WriteScalar(int value, WriteContext& context);
Json WriteScalar(float value, WriteContext& context);
Json WriteScalar(const std::string& value, WriteContext& context);
Json WriteScalar(const Vec2& value, WriteContext& context);
Json WriteScalar(const Vec3& value, WriteContext& context);
Json WriteScalar(const Color& value, WriteContext& context);
Json WriteEnumIndex(std::size_t index, std::span<const std::string_view> names, WriteContext& context);
// The path that names `target` (its object, for a component), or null.
Json WriteRefTarget(const Object& target, WriteContext& context);
// A component reference can only name the first component of its type on the object.
void RefuseHiddenComponent(const std::string& typeName, WriteContext& context);

// Declared ahead because the recursion is mutual: FieldWriter and WriteVector call it, and its
// definition calls WriteVector and WriteFields.
template <class T>
Json WriteField(T& field, WriteContext& context);

class FieldWriter {
public:
    FieldWriter(Json& out, WriteContext& context) : out_(out), context_(context) {}

    template <class T>
    void operator()(const char* name, T& field) {
        RequireSceneField<T>();
        PlaceStep step(context_, name);
        out_[name] = WriteField(field, context_);
    }

private:
    Json& out_;
    WriteContext& context_;
};

template <class T>
void WriteFields(T& source, Json& out, WriteContext& context) {
    FieldWriter writer(out, context);
    source.VisitFields(writer);
}

template <class T>
Json WriteRef(const Ref<T>& ref, WriteContext& context) {
    T* target = ref.get();
    if (!target) return nullptr;
    if constexpr (std::is_same_v<T, Object>) {
        return WriteRefTarget(*target, context);
    } else {
        const Object& owner = target->object();
        // With two components of type T on the owner, a reference to the second gets the first
        // back from GetComponent, the pointers differ, and the reference is refused.
        if (owner.template GetComponent<T>() != target)
            RefuseHiddenComponent(context.TypeNameOf(ComponentTypeKeyOf<T>()), context);
        return WriteRefTarget(owner, context);
    }
}

template <class T>
Json WriteVector(std::vector<T>& field, WriteContext& context) {
    Json out = Json::array();
    std::size_t i = 0;
    // Iterating a vector of bool yields temporary proxies, which auto&& can bind and auto& cannot.
    // The cast below turns the proxy into a real bool, so that the bool overload is chosen.
    for (auto&& element : field) {
        PlaceStep step(context, i++);
        if constexpr (std::is_same_v<T, bool>)
            out.push_back(WriteScalar(static_cast<bool>(element), context));
        else
            out.push_back(WriteField(element, context));
    }
    return out;
}

template <class T>
Json WriteField(T& field, WriteContext& context) {
    RequireSceneField<T>();
    if constexpr (kScalarField<T>) {
        return WriteScalar(field, context);
    } else if constexpr (NamedEnum<T>) {
        // The enum's numeric value serves as the index, so names must list the enumerators by
        // value, counting from 0.
        return WriteEnumIndex(static_cast<std::size_t>(field), EnumNames<T>::names, context);
    } else if constexpr (kRefField<T>) {
        return WriteRef(field, context);
    } else if constexpr (kVectorField<T>) {
        return WriteVector(field, context);
    } else if constexpr (HasVisitFields<T>) {
        // Starts as an object rather than null, so that a struct whose VisitFields visits nothing
        // is written as {}.
        Json out = Json::object();
        WriteFields(field, out, context);
        return out;
    } else {
        return nullptr;
    }
}

}  // namespace qv
