// Every field kind survives read -> write -> read, references bind into the scene that holds
// them, and each copy of a scene refers only into itself.
#include <gtest/gtest.h>

#include "content/engine_components.h"
#include "content/field_traits.h"
#include "content/scene_writer.h"
#include "content_test_support.h"
#include "engine/camera.h"
#include "engine/renderers.h"
#include "engine/ui.h"

namespace qv::test {
namespace {

// What the field visitors accept, and what they must refuse at compile time.
enum class Unnamed { A };
// Checked while compiling, so a wrong answer fails the build rather than a test. bool, int, float
// and std::string are matched exactly: types further down that would convert to them, such as
// double and char, are refused.
static_assert(kSceneField<bool> && kSceneField<int> && kSceneField<float> && kSceneField<std::string>);
static_assert(kSceneField<Vec2> && kSceneField<Vec3> && kSceneField<Color> && kSceneField<Shade>);
static_assert(kSceneField<Trim> && kSceneField<Material> && kSceneField<Ref<Object>> && kSceneField<Ref<Marker>>);
// The rule for lists is recursive: a list is a field when its element is, so lists of lists of
// references pass and std::vector<double> further down fails with its element.
static_assert(kSceneField<std::vector<std::vector<Ref<Marker>>>> && kSceneField<std::vector<bool>>);
static_assert(!kSceneField<double> && !kSceneField<long> && !kSceneField<unsigned> && !kSceneField<char>);
// Shade and Unnamed are both enums, so being an enum is not enough: a file gives enum values by
// name, and Unnamed has none to offer.
static_assert(!kSceneField<Unnamed> && !kSceneField<Ref<int>> && !kSceneField<std::vector<double>>);
// Raw pointers are refused where a Ref to the same type is accepted.
static_assert(!kSceneField<Object*> && !kSceneField<Marker*>);

class SceneRoundTrip : public ::testing::Test {
protected:
    std::unique_ptr<ComponentRegistry> registry = MakeTestRegistry();

    // Uses EXPECT because ASSERT needs a function that returns nothing. A failed read is therefore
    // reported and still returns, so callers assert on the scene before they use it.
    std::shared_ptr<const SceneTemplate> MustRead(std::string_view text) {
        SceneLoad load = Read(*registry, text);
        EXPECT_TRUE(load) << load.error;
        return load.scene;
    }

    std::string MustWrite(const SceneRoots& roots) {
        // Plain pointers for the writer; the roots keep owning the objects, so they must outlive
        // the call.
        std::vector<const Object*> list;
        for (const auto& root : roots) list.push_back(root.get());
        SceneText written = WriteSceneText(list, *registry);
        EXPECT_EQ(written.error, "");
        return written.text;
    }
};

// Checks every value of kFullScene, and that every reference leads to the right object of `roots`.
void ExpectFullScene(const SceneRoots& roots) {
    Object* board = Find(roots, "Board");
    Object* a = Find(roots, "Board/A");
    Object* b = Find(roots, "Board/B");
    Object* other = Find(roots, "Other");
    // On a missing object this leaves only this function, not the calling test; the checks below
    // use the pointers without asking again.
    ASSERT_TRUE(board && a && b && other);

    EXPECT_EQ(board->tag, "Puzzle");
    EXPECT_EQ(board->position, (Vec3{1.5f, -2, 0.25f}));
    EXPECT_EQ(board->localScale, (Vec3{2, 3, 4}));
    EXPECT_EQ(board->rotation, 90);
    EXPECT_TRUE(board->activeSelf());
    EXPECT_FALSE(b->activeSelf());
    EXPECT_EQ(b->localScale, (Vec3{0.5f, 0.5f, 0.5f}));
    EXPECT_EQ(a->position, (Vec3{0, 1, 0}));
    EXPECT_EQ(a->GetComponent<Marker>()->id, 1);
    EXPECT_EQ(b->GetComponent<Marker>()->id, 2);

    const Gadget* g = board->GetComponent<Gadget>();
    ASSERT_TRUE(g);
    EXPECT_TRUE(g->on);
    EXPECT_EQ(g->count, -42);
    // Compared exactly: 0.1 in the file must give the same float as the literal 0.1f.
    EXPECT_EQ(g->speed, 0.1f);
    EXPECT_EQ(g->label, "déjà \"vu\"\n");
    EXPECT_EQ(g->size, (Vec2{3.5f, 4}));
    EXPECT_EQ(g->offset, (Vec3{1, 2, -10}));
    EXPECT_EQ(g->tint, (Color{0.2f, 0.4f, 0.6f, 0.8f}));
    EXPECT_EQ(g->shade, Shade::Dark);
    EXPECT_EQ(g->trim.label, "rim");
    EXPECT_EQ(g->trim.tint, (Color{1, 0, 0, 1}));
    EXPECT_EQ(g->trim.marks, (std::vector<int>{1, 2, 3}));
    // Compares addresses, as do the reference checks below, so an object of the same name in
    // another copy doesn't pass.
    EXPECT_EQ(g->trim.anchor.get(), other);
    EXPECT_EQ(g->path, (std::vector<Vec2>{{0, 0}, {1, 0.5f}}));
    EXPECT_EQ(g->flags, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(g->shades, (std::vector<Shade>{Shade::Solarized, Shade::Light}));
    ASSERT_EQ(g->trims.size(), 2u);
    EXPECT_EQ(g->trims[0].label, "a");
    EXPECT_EQ(g->trims[0].anchor.get(), b);
    EXPECT_EQ(g->trims[0].tint, (Color{1, 1, 1, 1}));  // not given: the default
    EXPECT_EQ(g->trims[1].marks, (std::vector<int>{9}));
    EXPECT_FALSE(g->trims[1].anchor);
    EXPECT_EQ(g->anchor.get(), a);
    EXPECT_EQ(g->marker.get(), b->GetComponent<Marker>());
    EXPECT_EQ(g->partner.get(), other->GetComponent<Gadget>());
    ASSERT_EQ(g->markers.size(), 3u);
    EXPECT_EQ(g->markers[0].get(), a->GetComponent<Marker>());
    EXPECT_EQ(g->markers[1].get(), b->GetComponent<Marker>());
    // The same target as the first entry: a list may name one object twice and keeps both, in
    // order.
    EXPECT_EQ(g->markers[2].get(), a->GetComponent<Marker>());
}

TEST_F(SceneRoundTrip, EveryFieldKindReadsWritesAndReadsBack) {
    auto first = MustRead(kFullScene);
    ASSERT_TRUE(first);
    ExpectFullScene(first->roots());

    const std::string text = MustWrite(first->roots());
    auto second = MustRead(text);
    ASSERT_TRUE(second);
    ExpectFullScene(second->roots());
    // Stable output: writing what was read back gives the same text, so saves diff cleanly.
    EXPECT_EQ(MustWrite(second->roots()), text);
}

TEST_F(SceneRoundTrip, WrittenTextIsShortAndOrderedAsDeclared) {
    auto scene = MustRead(kFullScene);
    ASSERT_TRUE(scene);
    const std::string text = MustWrite(scene->roots());
    // 0.1f widened to double would be written as 0.10000000149011612. The comma in the pattern
    // closes the number, so such a longer form doesn't match.
    EXPECT_NE(text.find("\"speed\": 0.1,"), std::string::npos) << "floats use their shortest form";
    EXPECT_NE(text.find("\"position\": [1.5, -2.0, 0.25]"), std::string::npos) << "short arrays on one line";
    // find gives the first place of each key; if "on" were missing it would give npos, the largest
    // value, and the comparison would fail.
    EXPECT_LT(text.find("\"on\""), text.find("\"count\""));
    EXPECT_LT(text.find("\"count\""), text.find("\"markers\""));
    // Object settings at their defaults are left out.
    EXPECT_EQ(text.find("\"tag\": \"\""), std::string::npos);
    EXPECT_EQ(text.find("\"active\": true"), std::string::npos);
}

TEST_F(SceneRoundTrip, FieldsNotGivenKeepTheirDefaults) {
    auto scene = MustRead(R"({"objects": [{"name": "Bare", "components": [{"type": "Gadget"}]}]})");
    ASSERT_TRUE(scene);
    const Object& bare = *scene->roots().at(0);
    EXPECT_EQ(bare.tag, "");
    EXPECT_TRUE(bare.activeSelf());
    EXPECT_EQ(bare.localScale, (Vec3{1, 1, 1}));
    // The expected values come from a fresh Gadget rather than fixed numbers, so a new default
    // needs no change here.
    const Gadget defaults;
    const Gadget& g = *bare.GetComponent<Gadget>();
    EXPECT_EQ(g.count, defaults.count);
    EXPECT_EQ(g.speed, defaults.speed);
    EXPECT_EQ(g.label, defaults.label);
    EXPECT_EQ(g.size, defaults.size);
    EXPECT_EQ(g.tint, defaults.tint);
    EXPECT_EQ(g.trim.tint, defaults.trim.tint);
    EXPECT_FALSE(g.anchor);
}

TEST_F(SceneRoundTrip, EngineComponentsRoundTrip) {
    auto scene = MustRead(R"({"objects": [
      {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
       "components": [{"type": "Camera", "orthographicSize": 4.25, "backgroundColor": [0.1, 0.2, 0.3, 1]}]},
      {"name": "Dot", "components": [{"type": "MeshRenderer", "mesh": "Ring", "material": {"name": "Dot", "color": [1, 0.5, 0, 1]}}]},
      {"name": "Canvas", "children": [
        {"name": "Title", "components": [
          {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
           "anchoredPosition": [0, -40], "sizeDelta": [-80, 120], "scale": [-1, 1]},
          {"type": "UIText", "text": "Level 1", "color": [0, 0, 0, 1], "fontSize": 72, "align": "Left", "bold": true}]},
        {"name": "Arrow", "components": [{"type": "UIImage", "sprite": "arrow", "color": [1, 1, 1, 0.5]}]}]}
    ]})");
    ASSERT_TRUE(scene);
    // The checks below look at the second reading, so a value lost by either the reader or the
    // writer shows.
    auto again = MustRead(MustWrite(scene->roots()));
    ASSERT_TRUE(again);
    const auto* camera = Find(*again, "Main Camera")->GetComponent<Camera>();
    EXPECT_EQ(camera->orthographicSize, 4.25f);
    EXPECT_EQ(camera->backgroundColor, (Color{0.1f, 0.2f, 0.3f, 1}));
    const auto* renderer = Find(*again, "Dot")->GetComponent<MeshRenderer>();
    EXPECT_EQ(renderer->mesh, Mesh::Ring);
    EXPECT_EQ(renderer->material.name, "Dot");
    EXPECT_EQ(renderer->material.color, (Color{1, 0.5f, 0, 1}));
    const auto* rect = Find(*again, "Canvas/Title")->GetComponent<RectTransform>();
    EXPECT_EQ(rect->anchorMin, (Vec2{0, 1}));
    EXPECT_EQ(rect->sizeDelta, (Vec2{-80, 120}));
    // Negative values, such as this mirroring scale and the -80 above, must keep their sign.
    EXPECT_EQ(rect->scale, (Vec2{-1, 1}));
    const auto* text = Find(*again, "Canvas/Title")->GetComponent<UIText>();
    EXPECT_EQ(text->text, "Level 1");
    EXPECT_EQ(text->fontSize, 72);
    EXPECT_EQ(text->align, TextAlign::Left);
    EXPECT_TRUE(text->bold);
    EXPECT_EQ(Find(*again, "Canvas/Arrow")->GetComponent<UIImage>()->sprite, "arrow");
}

TEST_F(SceneRoundTrip, EachCopyRefersOnlyIntoItself) {
    auto scene = MustRead(kFullScene);
    ASSERT_TRUE(scene);
    // Declared before the world, which is given a pointer to it: locals are destroyed in reverse
    // order, so the store outlives the world.
    MemoryStore store;
    World world({.store = &store});
    SceneRoots first = scene->Instantiate(world);
    SceneRoots second = scene->Instantiate(world);
    for (const SceneRoots* copy : {&first, &second}) {
        // Looks up the targets in the same copy, so a reference into the template or the other
        // copy fails by its address.
        ExpectFullScene(*copy);
        EXPECT_EQ(&Find(*copy, "Board")->world(), &world);
    }
    // Changing one copy leaves the template and the other copy as they were.
    Find(first, "Board/A")->GetComponent<Marker>()->id = 100;
    EXPECT_EQ(Find(second, "Board/A")->GetComponent<Marker>()->id, 1);
    EXPECT_EQ(Find(*scene, "Board/A")->GetComponent<Marker>()->id, 1);
}

TEST_F(SceneRoundTrip, BuildListFactoryLoadsWithReferencesBoundBeforeLoadSteps) {
    auto scene = MustRead(kFullScene);
    ASSERT_TRUE(scene);
    MemoryStore store;
    World world({.store = &store});
    // One template stands behind both entries, so the two loads below differ in build index alone.
    world.SetBuildList({MakeSceneFactory(scene), MakeSceneFactory(scene)});
    world.LoadSceneAdditive(0);
    world.LoadSceneAdditive(1);
    world.Step(1.0f / 60);
    // Two roots, Board and Other, from each of the two copies.
    ASSERT_EQ(world.roots().size(), 4u);
    for (const auto& root : world.roots()) {
        if (root->name != "Board") continue;
        const Gadget& g = *root->GetComponent<Gadget>();
        // Read from a flag on the Gadget, since by now the references could be bound even if that
        // had happened late.
        EXPECT_TRUE(g.refsBoundAtLoad);
        EXPECT_EQ(g.anchor.get(), root->FindChild("A"));
        EXPECT_EQ(g.anchor->sceneIndex(), root->sceneIndex());
        EXPECT_TRUE(g.anchor->inWorld());
    }
    // Destroying one copy leaves the other's references intact and the first's read as null.
    Object* firstBoard = world.roots()[0].get();
    // The roots stand in load order: Board and Other of the first copy at 0 and 1, of the second
    // at 2 and 3. Both pointers are taken before the destruction, which can shift those indices.
    const Gadget* secondGadget = world.roots()[2]->GetComponent<Gadget>();
    world.DestroyImmediate(*world.roots()[1]);  // the first copy's "Other"
    // This partner was the Gadget on the destroyed Other; the second copy's partner sits on that
    // copy's own Other and still holds.
    EXPECT_FALSE(firstBoard->GetComponent<Gadget>()->partner);
    EXPECT_TRUE(secondGadget->partner);
}

}  // namespace
}  // namespace qv::test
