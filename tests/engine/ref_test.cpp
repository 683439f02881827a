// Weak references read null once their target's object is gone, and never dangle.
#include "tests/engine/engine_test_support.h"

namespace qv::test {
namespace {

class RefTest : public WorldTest {
protected:
    // Root / Child / Grandchild, each with a probe.
    Probe& root = Probed("Root");
    // Members are initialised in the order they are declared, so each parent must stand above the
    // child that names it.
    Probe& child = Probed("Child", &root.object());
    Probe& grandchild = Probed("Grandchild", &child.object());
    Probe& bystander = Probed("Bystander");
};

TEST_F(RefTest, DeferredDestroyClearsReferencesAtTheEndOfTheFrame) {
    const Ref<Object> object(&root.object());
    const Ref<Probe> component(&root);
    const Ref<Probe> nested(&grandchild);
    // Converting to a reference to the base class must keep tracking the same component, so this
    // one has to read null along with nested.
    const Ref<Component> asBase = nested;
    const Ref<Probe> other(&bystander);

    world.Destroy(root.object());
    EXPECT_TRUE(object && component && nested && asBase) << "still there for the rest of the frame";
    world.Step(kFrame);
    EXPECT_EQ(object.get(), nullptr);
    EXPECT_EQ(component.get(), nullptr);
    EXPECT_EQ(nested.get(), nullptr) << "a component under the destroyed object";
    EXPECT_FALSE(asBase);
    EXPECT_TRUE(other) << "unrelated objects stay";
    EXPECT_TRUE(object == nullptr);
}

TEST_F(RefTest, DestroyImmediateClearsReferencesAtOnce) {
    const Ref<Object> middle(&child.object());
    const Ref<Probe> below(&grandchild);
    const Ref<Probe> above(&root);
    // Takes the grandchild along, while the root survives and must no longer list the child.
    world.DestroyImmediate(child.object());
    EXPECT_FALSE(middle);
    EXPECT_FALSE(below);
    ASSERT_TRUE(above);
    EXPECT_TRUE(above->object().children().empty());
}

TEST_F(RefTest, AReferenceIsNotFooledByANewObjectAtTheSameAddress) {
    Ref<Probe> old(&bystander);
    world.DestroyImmediate(bystander.object());
    // If an address were all a reference remembered, a new probe in the freed memory would bring
    // the old one back to life. It has to stay null until Reset gives it a new target.
    for (int i = 0; i < 8; ++i) Probed("New" + std::to_string(i));  // likely to reuse the freed memory
    EXPECT_FALSE(old);
    old.Reset(&root);
    EXPECT_EQ(old.get(), &root);
    EXPECT_FALSE(Ref<Probe>(nullptr));
}

}  // namespace
}  // namespace qv::test
