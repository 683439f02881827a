/*
 * Keeps the component types that scene files can name. Add, which the header's Register template
 * calls, checks a type, stores it in an owning list and indexes it by name and by C++ type. The
 * lookups read those two indexes, while TypeNames walks the list and so gives the order of
 * registration.
 */
#include "content/component_registry.h"

#include <algorithm>
#include <cstdlib>

#include "engine/error_line.h"

namespace qv {
namespace {

[[noreturn]] void RegistrationFault(const std::string& what) {
    WriteErrorLine("quorvel: component registry: " + what);
    std::abort();
}

}  // namespace

void ComponentRegistry::Add(ComponentType type, const std::vector<std::string>& fieldNames) {
    if (type.name.empty()) RegistrationFault("a component type needs a name");
    if (byName_.contains(type.name)) RegistrationFault("the type name \"" + type.name + "\" is registered twice");
    if (byType_.contains(type.type)) RegistrationFault("\"" + type.name + "\" names a type that is already registered");
    for (std::size_t i = 0; i < fieldNames.size(); ++i) {
        const std::string& field = fieldNames[i];
        if (field.empty() || field == kComponentTypeKey)
            RegistrationFault(type.name + " has a field named \"" + field + "\", which scene files cannot tell apart");
        // Looks only at the names before this one: with fields a, b, a the third finds the first
        // and the program stops.
        if (std::find(fieldNames.begin(), fieldNames.begin() + static_cast<std::ptrdiff_t>(i), field) !=
            fieldNames.begin() + static_cast<std::ptrdiff_t>(i))
            RegistrationFault(type.name + " lists the field \"" + field + "\" twice");
    }
    // Held by pointer so that the type stays at one address when the list grows: byName_ has views
    // of its name as keys, and Find hands out the address itself.
    types_.push_back(std::make_unique<ComponentType>(std::move(type)));
    const ComponentType* added = types_.back().get();
    byName_.emplace(added->name, added);
    byType_.emplace(added->type, added);
}

const ComponentType* ComponentRegistry::Find(std::string_view typeName) const {
    const auto found = byName_.find(typeName);
    return found == byName_.end() ? nullptr : found->second;
}

const ComponentType* ComponentRegistry::Find(ComponentTypeKey type) const {
    const auto found = byType_.find(type);
    return found == byType_.end() ? nullptr : found->second;
}

std::string ComponentRegistry::NameOf(ComponentTypeKey type) const {
    const ComponentType* registered = Find(type);
    return registered ? registered->name : "component of the referenced type";
}

std::vector<std::string_view> ComponentRegistry::TypeNames() const {
    std::vector<std::string_view> names;
    for (const auto& type : types_) names.emplace_back(type->name);
    return names;
}

}  // namespace qv
