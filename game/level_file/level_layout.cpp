#include "game/level_file/level_layout.h"

#include <array>
#include <utility>

#include "content/component_registry.h"
#include "content/scene_template.h"
#include "engine/renderers.h"
#include "game/board/dot_factory.h"
#include "game/dots/dot.h"
#include "game/dots/dot_transparency.h"
#include "game/dots/move_dot.h"

namespace qv::level_layout {

namespace {

template <class E>
Json EnumJson(E value) {
    return std::string(EnumNames<E>::names[static_cast<std::size_t>(value)]);
}

Json ColorJson(const Color& c) { return Json::array({c.r, c.g, c.b, c.a}); }

// A component of type T with `fields`, named as the registry names T.
template <class T>
void AddComponent(Json& components, const ComponentRegistry& registry, Json fields) {
    fields[kComponentTypeKey] = registry.NameOf(ComponentTypeKeyOf<T>());
    components.push_back(std::move(fields));
}

// A dot as the general object form reads it, saying only what differs from a new object with new
// components, as a level file would. Written here, not by the scene writer, which the browser build
// leaves out; a test holds what it reads back to what the writer makes of the same dot.
Json StandardDotJson(const Object& dot, const ComponentRegistry& registry) {
    Json components = Json::array();
    const auto& mesh = *dot.GetComponent<MeshRenderer>();
    AddComponent<MeshRenderer>(components, registry,
                               Json::object({{"mesh", EnumJson(mesh.mesh)},
                                             {"material", Json::object({{"color", ColorJson(mesh.material.color)}})}}));
    const auto& colored = *dot.GetComponent<Dot>();
    AddComponent<Dot>(components, registry,
                      Json::object({{"MyColor", EnumJson(colored.MyColor)}, {"Color", ColorJson(colored.Color)}}));
    if (dot.GetComponent<MoveDot>()) AddComponent<MoveDot>(components, registry, Json::object());
    AddComponent<DotTransparency>(components, registry, Json::object());
    const Vec3& p = dot.position;
    const Vec3& scale = dot.localScale;
    return Json::object({{"name", dot.name},
                         {"position", Json::array({p.x, p.y, p.z})},
                         {"scale", Json::array({scale.x, scale.y, scale.z})},
                         {"components", std::move(components)}});
}

// The standard dot of every colour and layer, made once: every dot of every level is one of them.
struct StandardDots {
    std::array<Json, 12> json;
    explicit StandardDots(const ComponentRegistry& registry) {
        TemplateWorld home;
        for (const auto& [color, letter] : kLetters)
            for (bool moving : {false, true}) {
                auto object = MakeDotObject(home.world, color, 0, 0, moving);
                // The board's colouring in the editor leaves the drawn colour on the dot's own.
                object->GetComponent<MeshRenderer>()->material.color = object->GetComponent<Dot>()->Color;
                json[Slot(color, moving)] = StandardDotJson(*object, registry);
            }
    }
    static std::size_t Slot(DotColor color, bool moving) { return static_cast<std::size_t>(color) * 2 + moving; }
};

}  // namespace

std::string DotName(int i, int j, bool moving) {
    return std::string(moving ? "Moving " : "Square ") + std::to_string(i) + " " + std::to_string(j);
}

std::string DotPath(int i, int j, bool moving) {
    return std::string(kRoot) + "/" + kBoard + "/" + DotName(i, j, moving);
}

std::string TemplatePath(bool moving) {
    return std::string(kRoot) + "/" + kTemplates + "/" + (moving ? kMovingTemplate : kSquareTemplate);
}

Json DotJson(const ComponentRegistry& registry, DotColor color, int i, int j, bool moving) {
    static const StandardDots standard(registry);
    Json dot = standard.json[StandardDots::Slot(color, moving)];
    dot["name"] = DotName(i, j, moving);
    dot["position"] = Json::array({static_cast<float>(i), static_cast<float>(j), moving ? 0.0f : -4.0f});
    return dot;
}

}  // namespace qv::level_layout
