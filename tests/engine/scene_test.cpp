// Scenes by build index, tags, destroying hierarchies, copying from a template, re-parenting.
#include "tests/engine/engine_test_support.h"

namespace qv::test {
namespace {

class SceneTest : public WorldTest {
protected:
    // Names come out in the order of world.roots(), so comparing the result checks count and order
    // as well as spelling; objects below a root never appear in it.
    Names RootNames() const {
        Names names;
        for (const auto& root : world.roots()) names.push_back(root->name);
        return names;
    }
};

TEST_F(SceneTest, LoadsScenesAdditivelyByBuildIndex) {
    world.SetBuildList({ProbedScene(journal, {"Main"}), ProbedScene(journal, {"End"}), ProbedScene(journal, {"Level"})});
    EXPECT_EQ(world.sceneCount(), 3);
    world.LoadSceneAdditive(0);
    world.Step(kFrame);
    // With three scenes in the list, valid indices run from 0 to 2, so -1 and 3 must add nothing.
    // Index 2 comes twice to show that a repeated load adds a second "Level" and does not reuse
    // the first.
    for (const int index : {2, -1, 3, 2}) world.LoadSceneAdditive(index);  // out of range: ignored
    world.Step(kFrame);
    EXPECT_EQ(RootNames(), (Names{"Main", "Level", "Level"}));
    EXPECT_EQ(world.roots()[0]->sceneIndex(), 0);
    // The index is the place in the build list, not the order of loading: Level was loaded second
    // but reports 2.
    EXPECT_EQ(world.roots()[1]->sceneIndex(), 2);
    EXPECT_NE(world.roots()[1].get(), world.roots()[2].get()) << "each load builds its own objects";
    EXPECT_TRUE(world.roots()[1]->inWorld());
}

TEST_F(SceneTest, FindWithTagSeesActiveObjectsOnly) {
    Object& hidden = world.CreateObject("Hidden");
    hidden.tag = "Puzzle";
    hidden.SetActive(false);
    Object& parent = world.CreateObject("Parent");
    parent.SetActive(false);
    // UnderHidden is itself left active; only its parent is off. The search must therefore judge
    // by the whole chain of parents, not by the object's own switch.
    world.CreateObject("UnderHidden", &parent).tag = "Puzzle";
    EXPECT_EQ(world.FindWithTag("Puzzle"), nullptr);

    Object& shown = world.CreateObject("Shown");
    shown.tag = "Puzzle";
    EXPECT_EQ(world.FindWithTag("Puzzle"), &shown);
    parent.SetActive(true);
    // Shown and UnderHidden both match now, so this also pins which one wins: UnderHidden, created
    // earlier and under an earlier root.
    EXPECT_EQ(world.FindWithTag("Puzzle")->name, "UnderHidden");
}

TEST_F(SceneTest, DestroyTakesEverythingUnderTheObject) {
    Probe& level = Probed("Level");
    Probe& board = Probed("Board", &level.object());
    Probed("Dot", &board.object());
    Probed("Main");
    // Child and parent both asked for, in either order: each goes once.
    world.Destroy(board.object());
    world.Destroy(level.object());
    // Using level again after asking for its end relies on destruction waiting for Step(); until
    // then the reference must stay valid.
    world.Destroy(level.object());
    world.Step(kFrame);
    EXPECT_EQ(RootNames(), (Names{"Main"}));
    const Journal calls = Take();
    for (const char* name : {"gone:Level", "gone:Board", "gone:Dot"})
        EXPECT_EQ(std::count(calls.begin(), calls.end(), name), 1) << name;

    Probe& again = Probed("Again");
    Probed("Inside", &again.object());
    world.Destroy(again.object());
    // The parent goes first this time, and the child is looked up through it afterwards, so the
    // hierarchy must stay whole until Step().
    world.Destroy(*again.object().FindChild("Inside"));
    world.Step(kFrame);
    EXPECT_EQ(RootNames(), (Names{"Main"}));
}

TEST_F(SceneTest, InstantiateCopiesComponentsAndChildrenAndRunsTheirLoadSteps) {
    Probe& original = Probed("Dot");
    original.value = 5;
    original.object().tag = "Template";
    original.object().position = {1, 2, 0};
    original.object().localScale = {0.5f, 0.5f, 0.5f};
    Probed("Ring", &original.object()).value = 6;
    Probe& parent = Probed("Board");
    // This differs from the template's position, so that finding {1, 2, 0} on the copy shows that
    // the local position was taken over without adjusting it to the new parent.
    parent.object().position = {9, 9, 9};
    world.Step(kFrame);
    // Drops the entries of the originals, so that the next Take() holds only what Instantiate()
    // causes.
    Take();

    Object& copy = world.Instantiate(original.object(), &parent.object());
    EXPECT_EQ(Take(), (Journal{"load:Dot", "load:Ring"})) << "load steps at once";
    EXPECT_EQ(copy.parent(), &parent.object());
    EXPECT_EQ(copy.position, (Vec3{1, 2, 0}));
    EXPECT_EQ(copy.localScale, (Vec3{0.5f, 0.5f, 0.5f}));
    EXPECT_EQ(copy.tag, "Template");
    ASSERT_NE(copy.GetComponent<Probe>(), nullptr);
    EXPECT_NE(copy.GetComponent<Probe>(), &original);
    EXPECT_EQ(copy.GetComponent<Probe>()->value, 5);
    ASSERT_NE(copy.FindChild("Ring"), nullptr);
    EXPECT_EQ(copy.FindChild("Ring")->GetComponent<Probe>()->value, 6);
    // A copied component must point to the copied child; keeping the old link would make it act on
    // the template's Ring.
    EXPECT_EQ(&copy.FindChild("Ring")->GetComponent<Probe>()->object(), copy.FindChild("Ring"));

    copy.GetComponent<Probe>()->value = 8;
    EXPECT_EQ(original.value, 5) << "the copy owns its own components";

    world.Step(kFrame);
    const Journal next = Take();
    EXPECT_EQ(Phases(next), (Names{"create", "frame"})) << "created before its first frame";
    // The original's own "create:Dot" was taken out of the journal earlier, so this single entry
    // belongs to the copy.
    EXPECT_EQ(std::count(next.begin(), next.end(), "create:Dot"), 1);
}

TEST_F(SceneTest, InstantiateOfAnInactiveTemplateGivesAnInactiveCopy) {
    Probe& original = Probed("Template");
    original.object().SetActive(false);
    Object& copy = world.Instantiate(original.object());
    world.Step(kFrame);
    EXPECT_FALSE(copy.activeSelf());
    // The template was switched off before any Step(), so neither it nor the copy may have been
    // created; as they share a name, one missing entry proves both.
    EXPECT_FALSE(Holds(journal, "create:Template"));
    EXPECT_EQ(copy.parent(), nullptr);
}

// A moved branch lives and shows with its new parent: it goes when the new parent is destroyed or
// hidden, and no longer with the old one.
TEST_F(SceneTest, SetParentMovesTheWholeBranchIntoTheNewParentsLife) {
    world.SetBuildList({ProbedScene(journal, {"Main"}), ProbedScene(journal, {"Level"})});
    world.LoadSceneAdditive(0);
    world.LoadSceneAdditive(1);
    world.Step(kFrame);
    Object& main = *world.FindByPath("Main");
    Object& level = *world.FindByPath("Level");
    Object& dot = world.CreateObject("Dot", &level);
    Object& ring = world.CreateObject("Ring", &dot);
    // These turn false once their objects are gone, which lets the test ask about them after a
    // Step() that may have destroyed them.
    const Ref<Object> dotRef(&dot), ringRef(&ring);

    dot.SetParent(&main);
    EXPECT_EQ(dot.parent(), &main);
    EXPECT_TRUE(level.children().empty());
    EXPECT_EQ(world.FindByPath("Main/Dot/Ring"), &ring);
    // Ring is asked rather than Dot, because the change has to reach objects below the one that
    // was moved.
    EXPECT_EQ(ring.sceneIndex(), main.sceneIndex()) << "the branch joins the new parent's scene";

    // Accepting this would close the loop Main, Dot, Ring, Main and leave the branch without a
    // root.
    main.SetParent(&ring);  // under its own descendant: refused
    EXPECT_EQ(main.parent(), nullptr);
    EXPECT_EQ(world.FindByPath("Main/Dot/Ring"), &ring);

    world.Destroy(level);
    world.Step(kFrame);
    EXPECT_TRUE(dotRef && ringRef) << "the old parent's end is no longer the branch's";
    main.SetActive(false);
    EXPECT_FALSE(ring.activeInHierarchy());
    main.SetActive(true);

    dot.SetParent(nullptr);
    EXPECT_EQ(dot.parent(), nullptr);
    EXPECT_EQ(world.FindByPath("Dot/Ring"), &ring);
    dot.SetParent(&main);
    world.Destroy(main);
    world.Step(kFrame);
    EXPECT_FALSE(dotRef || ringRef) << "the new parent takes the branch with it";
}

}  // namespace
}  // namespace qv::test
