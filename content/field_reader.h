// Reads fields from a scene file's JSON into a component (or a struct) through its VisitFields.
// Fields the file does not give keep their defaults; keys that name no field are refused.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "content/field_traits.h"
#include "content/json.h"
#include "content/messages.h"
#include "content/read_context.h"
#include "engine/object.h"

namespace qv {

// One overload per plain kind. Each refuses, at the current place, a value of the wrong type or range.
void ReadScalar(const Json& json, bool& value, ReadContext& context);
void ReadScalar(const Json& json, int& value, ReadContext& context);
void ReadScalar(const Json& json, float& value, ReadContext& context);
void ReadScalar(const Json& json, std::string& value, ReadContext& context);
void ReadScalar(const Json& json, Vec2& value, ReadContext& context);
void ReadScalar(const Json& json, Vec3& value, ReadContext& context);
void ReadScalar(const Json& json, Color& value, ReadContext& context);
// The index of the name that `json` holds; false (and refused) when it holds none of `names`.
bool ReadEnumIndex(const Json& json, std::span<const std::string_view> names, std::size_t& index, ReadContext& context);

template <class T>
void ReadField(const Json& json, T& field, ReadContext& context);

class FieldReader {
public:
    FieldReader(const Json& object, ReadContext& context) : object_(object), context_(context) {}

    template <class T>
    void operator()(const char* name, T& field) {
        RequireSceneField<T>();
        names_.push_back(name);
        if (context_.failed()) return;
        const auto it = object_.find(name);
        if (it == object_.end()) return;  // not given: the default stays
        PlaceStep step(context_, name);
        ReadField(*it, field, context_);
    }

    // Refuses the first key that no field claimed, other than the `reserved` keys that the caller
    // reads itself.
    void RefuseUnknownKeys(std::initializer_list<std::string_view> reserved);

private:
    const Json& object_;
    ReadContext& context_;
    std::vector<std::string_view> names_;
};

template <class T>
void ReadFields(const Json& json, T& target, ReadContext& context, std::initializer_list<std::string_view> reserved = {}) {
    if (!json.is_object()) return context.Fail(Expected("an object", json));
    FieldReader reader(json, context);
    target.VisitFields(reader);
    reader.RefuseUnknownKeys(reserved);
}

template <class T>
void ReadRef(const Json& json, Ref<T>& ref, ReadContext& context) {
    ref.Reset();
    if (json.is_null()) return;
    if (!json.is_string()) return context.Fail(Expected("a path of object names or null", json));
    PendingRef pending{context.place(), json.get<std::string>(), {}, {}};
    if constexpr (std::is_same_v<T, Object>) {
        pending.bind = [&ref](Object& target) {
            ref.Reset(&target);
            return true;
        };
    } else {
        pending.targetType = context.TypeNameOf(ComponentTypeKeyOf<T>());
        pending.bind = [&ref](Object& target) {
            T* component = target.GetComponent<T>();
            ref.Reset(component);
            return component != nullptr;
        };
    }
    context.AddRef(std::move(pending));
}

template <class T>
void ReadVector(const Json& json, std::vector<T>& field, ReadContext& context) {
    if (!json.is_array()) return context.Fail(Expected("an array", json));
    // Read in place: references wait for binding at their element's address, which moving the
    // vector keeps.
    std::vector<T> values(json.size());
    for (std::size_t i = 0; i < json.size() && !context.failed(); ++i) {
        PlaceStep step(context, i);
        if constexpr (std::is_same_v<T, bool>) {
            bool value = false;
            ReadScalar(json[i], value, context);
            values[i] = value;
        } else {
            ReadField(json[i], values[i], context);
        }
    }
    if (!context.failed()) field = std::move(values);
}

template <class T>
void ReadField(const Json& json, T& field, ReadContext& context) {
    RequireSceneField<T>();
    if constexpr (kScalarField<T>) {
        ReadScalar(json, field, context);
    } else if constexpr (NamedEnum<T>) {
        std::size_t index = 0;
        if (ReadEnumIndex(json, EnumNames<T>::names, index, context)) field = static_cast<T>(index);
    } else if constexpr (kRefField<T>) {
        ReadRef(json, field, context);
    } else if constexpr (kVectorField<T>) {
        ReadVector(json, field, context);
    } else if constexpr (HasVisitFields<T>) {
        ReadFields(json, field, context);
    }
}

}  // namespace qv
