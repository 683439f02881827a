// What writing fields carries along: the place, how references are named, and whether a value
// that a file cannot hold refuses the write (saving) or is written as a stand-in (state dumps).
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "content/place.h"
#include "engine/component_type.h"

namespace qv {

class ComponentRegistry;
class Object;

enum class WritePurpose { Save, Dump };

class WriteContext : public PlaceTracker {
public:
    // `pathOf` names a referenced object; nullopt when it lies outside what is written.
    using PathNamer = std::function<std::optional<std::string>(const Object&)>;

    WriteContext(const ComponentRegistry& registry, WritePurpose purpose, PathNamer pathOf)
        : registry_(registry), purpose_(purpose), pathOf_(std::move(pathOf)) {}

    const ComponentRegistry& registry() const { return registry_; }
    // The registered name of a component type, for messages.
    std::string TypeNameOf(ComponentTypeKey type) const;
    bool saving() const { return purpose_ == WritePurpose::Save; }
    std::optional<std::string> PathOf(const Object& object) const { return pathOf_(object); }

    // A value the file cannot hold faithfully: refuses a save, is let pass in a dump.
    void Refuse(std::string reason) {
        if (saving()) Fail(std::move(reason));
    }

private:
    const ComponentRegistry& registry_;
    WritePurpose purpose_;
    PathNamer pathOf_;
};

}  // namespace qv
