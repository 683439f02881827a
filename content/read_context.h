// What reading a scene carries from field to field: the place, the first refusal, and the
// references that can only be bound once every object of the scene exists.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "content/place.h"
#include "engine/component_type.h"

namespace qv {

class ComponentRegistry;
class Object;

struct PendingRef {
    std::string place;       // where the path was written
    std::string path;        // object names from the scene root, joined by '/'
    std::string targetType;  // component type name for messages; empty for a reference to an object
    std::function<bool(Object&)> bind;  // false: the object lacks the referenced component
};

class ReadContext : public PlaceTracker {
public:
    explicit ReadContext(const ComponentRegistry& registry) : registry_(registry) {}

    const ComponentRegistry& registry() const { return registry_; }
    // The registered name of a component type, for messages.
    std::string TypeNameOf(ComponentTypeKey type) const;

    void AddRef(PendingRef ref) { refs_.push_back(std::move(ref)); }
    const std::vector<PendingRef>& refs() const { return refs_; }

private:
    const ComponentRegistry& registry_;
    std::vector<PendingRef> refs_;
};

}  // namespace qv
