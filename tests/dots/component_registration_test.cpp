#include <gtest/gtest.h>

#include <string>
#include <typeinfo>
#include <vector>

#include "content/component_registry.h"
#include "content/engine_components.h"
#include "game/dots/dots_components.h"
#include "game/dots/dot.h"
#include "game/dots/dot_transparency.h"
#include "game/dots/move_dot.h"
#include "game/effects/background_flash.h"
#include "game/effects/effects_components.h"
#include "game/effects/image_transparency.h"
#include "game/effects/oscillation.h"
#include "game/effects/set_background_material_color.h"
#include "game/effects/text_transparency.h"
#include "game/progress/progress_components.h"
#include "game/progress/puzzle_load_manager.h"

namespace qv {
namespace {

struct FieldNames {
    std::vector<std::string> names;
    template <class T>
    void operator()(const char* name, T&) {
        names.emplace_back(name);
    }
};

template <class T>
std::vector<std::string> FieldsOf() {
    T component;
    FieldNames visit;
    component.VisitFields(visit);
    return visit.names;
}

class ComponentRegistration : public ::testing::Test {
protected:
    ComponentRegistration() {
        RegisterEngineComponents(registry);
        RegisterDotsComponents(registry);
        RegisterEffectsComponents(registry);
        RegisterProgressComponents(registry);
    }

    template <class T>
    void ExpectRegistered(const std::string& name, const std::vector<std::string>& fields) {
        const ComponentType* type = registry.Find(name);
        ASSERT_NE(type, nullptr) << name;
        EXPECT_EQ(type->type, std::type_index(typeid(T))) << name;
        EXPECT_EQ(FieldsOf<T>(), fields) << name;
    }

    ComponentRegistry registry;
};

// Level and layout files name the types and fields so; the editor writes them back the same way.
TEST_F(ComponentRegistration, EveryTypeIsKnownByItsSceneFileNameWithItsFields) {
    ExpectRegistered<Dot>("Dot", {"MyColor", "Color", "DotMaterial"});
    ExpectRegistered<MoveDot>("MoveDot", {"moveSpeed"});
    ExpectRegistered<DotTransparency>("DotTransparency", {"target", "speed"});
    ExpectRegistered<TextTransparency>("TextTransparency", {"target", "speed", "automaticBackTo0", "pulse"});
    ExpectRegistered<ImageTransparency>("ImageTransparency", {"target", "speed"});
    ExpectRegistered<TextOscillation>("TextOscillation", {"amplitudeAngle", "oscillationSpeed"});
    ExpectRegistered<ImageOscillation>("ImageOscillation", {"amplitudeAngle", "oscillationSpeed"});
    ExpectRegistered<BackgroundFlash>("BackgroundFlash", {});
    ExpectRegistered<SetBackgroundMaterialColor>("SetBackgroundMaterialColor", {"FlatBackground"});
    ExpectRegistered<PuzzleLoadManager>("PuzzleLoadManager", {});
}

}  // namespace
}  // namespace qv
