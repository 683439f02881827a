/*
 * Takes one scene text through a full round trip: it is read into a template, checked field by
 * field on the typed components, written back and compared as JSON with the text it came from. One
 * registry serves both the reading and the writing, so a field name has to work in both
 * directions. The expected values are spelled out by hand, so a change to kEveryField needs the
 * matching change in the checks.
 */
#include <gtest/gtest.h>

#include <string>
#include <stdexcept>
#include <vector>

#include "content/component_registry.h"
#include "content/json_text.h"
#include "content/scene_reader.h"
#include "content/scene_template.h"
#include "content/scene_writer.h"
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
#include "tests/json_test_io.h"

namespace qv {
namespace {

class ComponentRegistration : public ::testing::Test {
protected:
    // Runs anew for each test, since gtest builds a fresh fixture every time. The four groups
    // together supply the types that kEveryField uses.
    ComponentRegistration() {
        RegisterEngineComponents(registry);
        RegisterDotsComponents(registry);
        RegisterEffectsComponents(registry);
        RegisterProgressComponents(registry);
    }

    ComponentRegistry registry;
};

// One object a type, every field set away from its default, as a layout or level file holds them.
constexpr const char* kEveryField = R"({"objects": [
  {"name": "Dot", "components": [
    {"type": "Dot", "MyColor": "Blue", "Color": [0.1, 0.2, 0.3, 0.4], "DotMaterial": {"name": "own", "color": [0.5, 0.6, 0.7, 0.8]}},
    {"type": "MoveDot", "moveSpeed": 7.5},
    {"type": "DotTransparency", "target": 0.25, "speed": 3.0}]},
  {"name": "Text", "components": [
    {"type": "TextTransparency", "target": 0.5, "speed": 2.0, "automaticBackTo0": true, "pulse": true},
    {"type": "TextOscillation", "amplitudeAngle": 12.0, "oscillationSpeed": 3.0}]},
  {"name": "Image", "components": [
    {"type": "ImageTransparency", "target": 0.75, "speed": 4.0},
    {"type": "ImageOscillation", "amplitudeAngle": 8.0, "oscillationSpeed": 2.0}]},
  {"name": "Background", "components": [{"type": "MeshRenderer"}]},
  {"name": "Main Camera", "components": [
    {"type": "BackgroundFlash"},
    {"type": "SetBackgroundMaterialColor", "FlatBackground": "Background"},
    {"type": "PuzzleLoadManager"}]}
]})";

// Returns a reference into the template, valid only as long as the template lives; the first root
// with the name wins. A missing name throws, so the test fails with that name instead of going on
// with a null object.
const Object& Root(const SceneTemplate& scene, const std::string& name) {
    for (const auto& root : scene.roots())
        if (root->name == name) return *root;
    throw std::invalid_argument(name);
}

// Level and layout files name the types and fields so; the editor writes them back the same way.
TEST_F(ComponentRegistration, EveryTypeReadsItsFieldsByTheirFileNamesAndWritesThemBackSo) {
    const SceneLoad load = ReadScene(kEveryField, "layout.json", registry);
    // Must hold before the scene is dereferenced below. The load stays in scope to the end of the
    // test because it owns the objects that the later references and pointers lead to.
    ASSERT_TRUE(load) << load.error;
    const SceneTemplate& scene = *load.scene;

    const Dot& dot = *Root(scene, "Dot").GetComponent<Dot>();
    EXPECT_EQ(dot.MyColor, DotColor::Blue);
    // The inner parentheses are needed: without them the macro would split its arguments at the
    // commas within the braces. The comparison has no tolerance, so 0.1 in the file has to arrive
    // as exactly 0.1f.
    EXPECT_EQ(dot.Color, (Color{0.1f, 0.2f, 0.3f, 0.4f}));
    EXPECT_EQ(dot.DotMaterial.name, "own");
    EXPECT_EQ(dot.DotMaterial.color, (Color{0.5f, 0.6f, 0.7f, 0.8f}));
    EXPECT_EQ(Root(scene, "Dot").GetComponent<MoveDot>()->moveSpeed, 7.5f);
    // A fade's target and speed, a swing's amplitude and speed, as the file gave them.
    auto expectPair = [](float first, float second, float wantFirst, float wantSecond, const char* what) {
        EXPECT_EQ(first, wantFirst) << what;
        EXPECT_EQ(second, wantSecond) << what;
    };
    const auto& dotFade = *Root(scene, "Dot").GetComponent<DotTransparency>();
    expectPair(dotFade.target, dotFade.speed, 0.25f, 3, "DotTransparency");
    const auto& textFade = *Root(scene, "Text").GetComponent<TextTransparency>();
    expectPair(textFade.target, textFade.speed, 0.5f, 2, "TextTransparency");
    EXPECT_TRUE(textFade.automaticBackTo0);
    EXPECT_TRUE(textFade.pulse);
    const auto& textSwing = *Root(scene, "Text").GetComponent<TextOscillation>();
    expectPair(textSwing.amplitudeAngle, textSwing.oscillationSpeed, 12, 3, "TextOscillation");
    const auto& imageFade = *Root(scene, "Image").GetComponent<ImageTransparency>();
    expectPair(imageFade.target, imageFade.speed, 0.75f, 4, "ImageTransparency");
    const auto& imageSwing = *Root(scene, "Image").GetComponent<ImageOscillation>();
    expectPair(imageSwing.amplitudeAngle, imageSwing.oscillationSpeed, 8, 2, "ImageOscillation");

    const Object& camera = Root(scene, "Main Camera");
    // The file gives these two components no fields, so being present is all there is to check.
    EXPECT_NE(camera.GetComponent<BackgroundFlash>(), nullptr);
    EXPECT_NE(camera.GetComponent<PuzzleLoadManager>(), nullptr);
    // The file holds only the name "Background". Comparing addresses proves that it was resolved
    // to the very MeshRenderer in this template, not to a copy or an equal one.
    EXPECT_EQ(camera.GetComponent<SetBackgroundMaterialColor>()->FlatBackground.get(),
              Root(scene, "Background").GetComponent<MeshRenderer>());

    // Written back, each component holds exactly the fields it was read with.
    std::vector<const Object*> roots;
    // Plain pointers that own nothing; the template keeps the objects alive while they are
    // written.
    for (const auto& root : scene.roots()) roots.push_back(root.get());
    const SceneText written = WriteSceneText(roots, registry);
    ASSERT_EQ(written.error, "");
    // Both texts go through the same parser, so spacing and number spelling drop out and 12.0
    // equals 12. Key order still counts in comparing objects, so the writer has to keep the order
    // used in kEveryField.
    const JsonParse reread = ParseJson(written.text), original = ParseJson(kEveryField);
    ASSERT_FALSE(reread.error);
    for (std::size_t k = 0; k < original.value["objects"].size(); ++k) {
        const Json& read = original.value["objects"][k];
        const Json& back = reread.value["objects"][k];
        // Objects are paired by position, so the names are matched first; otherwise a changed
        // order would show up as a run of confusing component differences.
        ASSERT_EQ(back["name"], read["name"]);
        for (std::size_t c = 0; c < read["components"].size(); ++c) {
            const Json& expected = read["components"][c];
            if (expected["type"] == "MeshRenderer") continue;  // an engine type, with fields of its own
            // Whole objects are compared, so an extra field fails as surely as a lost one. It also
            // binds how floats are written: 0.1f must come back as 0.1, because widened to a
            // double it would read 0.10000000149011612 and differ from the file.
            EXPECT_EQ(back["components"][c], expected) << read["name"].dump();
        }
    }
}

}  // namespace
}  // namespace qv
