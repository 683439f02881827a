// The settings of a scene object itself, beside its components: read and written as fields.
#pragma once

#include <string>

#include "engine/math.h"
#include "engine/object.h"

namespace qv {

struct ObjectSettings {
    std::string name;
    std::string tag;
    bool active = true;
    Vec3 position;  // world position, as the engine keeps it
    float rotation = 0;

    template <class V>
    void VisitFields(V& visit) {
        visit("name", name);
        visit("tag", tag);
        visit("active", active);
        visit("position", position);
        visit("rotation", rotation);
    }

    static ObjectSettings Of(const Object& object) {
        return {object.name, object.tag, object.activeSelf(), object.position, object.rotation};
    }

    void ApplyTo(Object& object) const {
        object.tag = tag;
        object.SetActive(active);
        object.position = position;
        object.rotation = rotation;
    }
};

// Keys of a scene object that are not plain settings.
inline constexpr const char* kScaleKey = "scale";
inline constexpr const char* kComponentsKey = "components";
inline constexpr const char* kChildrenKey = "children";

}  // namespace qv
