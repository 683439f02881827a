// The one map from a component type name in scene files to the C++ type: how to create one, and
// its field visitor, which serves reading, writing (saving and state dumps) and copying scenes.
//
//   ComponentRegistry registry;
//   RegisterEngineComponents(registry);
//   registry.Register<Dot>("Dot");
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "content/field_reader.h"
#include "content/field_writer.h"
#include "content/ref_remap.h"
#include "content/scene_form.h"
#include "content/scene_problem.h"

namespace qv {

struct ComponentType {
    std::string name;
    ComponentTypeKey type;
    std::unique_ptr<Component> (*create)();
    void (*read)(const Json& json, Component& component, ReadContext& context);
    // Null in a build that never writes scenes (QUORVEL_PLAYER_ONLY).
    void (*write)(Component& component, Json& out, WriteContext& context);
    void (*remap)(Component& component, const CopyMap& copies);
};

// The key of a component's type in scene files; no field may use it.
inline constexpr std::string_view kComponentTypeKey = "type";

namespace registry_detail {

template <class T>
std::unique_ptr<Component> Create() {
    return std::make_unique<T>();
}

template <class T>
void Read(const Json& json, Component& component, ReadContext& context) {
    ReadFields(json, static_cast<T&>(component), context, {kComponentTypeKey});
}

template <class T>
void Write(Component& component, Json& out, WriteContext& context) {
    WriteFields(static_cast<T&>(component), out, context);
}

template <class T>
void Remap(Component& component, const CopyMap& copies) {
    RefRemapper remapper(copies);
    static_cast<T&>(component).VisitFields(remapper);
}

struct FieldNames {
    std::vector<std::string> names;
    template <class T>
    void operator()(const char* name, T&) {
        names.emplace_back(name);
    }
};

}  // namespace registry_detail

class ComponentRegistry {
public:
    ComponentRegistry() = default;
    ComponentRegistry(const ComponentRegistry&) = delete;
    ComponentRegistry& operator=(const ComponentRegistry&) = delete;

    // Makes T known under `typeName`. Registering a name or a type twice, or a field list that
    // repeats a name or uses "type", is a programming error and stops the program at start-up.
    template <class T>
    void Register(std::string typeName) {
        static_assert(KeyedComponent<T>, "only components deriving from ComponentOf<themselves> can be registered");
        static_assert(std::is_default_constructible_v<T>, "a registered component needs a default constructor");
        static_assert(HasVisitFields<T>, "a registered component needs template <class V> void VisitFields(V&)");
        registry_detail::FieldNames fields;
        T probe;
        probe.VisitFields(fields);
        Add(ComponentType{std::move(typeName), ComponentTypeKeyOf<T>(), &registry_detail::Create<T>,
                          &registry_detail::Read<T>, WriterOf<T>(), &registry_detail::Remap<T>},
            fields.names);
    }

    // Null when nothing is registered under that name or for exactly that type.
    const ComponentType* Find(std::string_view typeName) const;
    const ComponentType* Find(ComponentTypeKey type) const;
    const ComponentType* FindFor(const Component& component) const { return Find(component.typeKey()); }
    std::vector<std::string_view> TypeNames() const;
    // The registered name of a type, or a description for messages when it has none.
    std::string NameOf(ComponentTypeKey type) const;

    // Every scene read with this registry must pass every validator, in the order added.
    void AddSceneValidator(SceneValidator validator) { validators_.push_back(std::move(validator)); }
    const std::vector<SceneValidator>& sceneValidators() const { return validators_; }

    // File forms other than the general object form that scenes read with this registry may take.
    void AddSceneForm(SceneForm form) { forms_.push_back(std::move(form)); }
    const std::vector<SceneForm>& sceneForms() const { return forms_; }

private:
    // The browser build reads scenes and never writes one: leaving the writers out of its registry
    // leaves the writing code out of its download.
    template <class T>
    static constexpr auto WriterOf() {
#ifdef QUORVEL_PLAYER_ONLY
        return static_cast<decltype(ComponentType::write)>(nullptr);
#else
        return &registry_detail::Write<T>;
#endif
    }

    void Add(ComponentType type, const std::vector<std::string>& fieldNames);

    std::vector<std::unique_ptr<ComponentType>> types_;
    std::unordered_map<std::string_view, const ComponentType*> byName_;  // keyed by the names in types_
    std::unordered_map<ComponentTypeKey, const ComponentType*, ComponentTypeKey::Hash> byType_;
    std::vector<SceneValidator> validators_;
    std::vector<SceneForm> forms_;
};

}  // namespace qv
