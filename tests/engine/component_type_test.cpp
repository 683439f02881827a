// Components are found by the engine's own type key: exactly the type asked for, never another,
// in copies as in originals; types that cannot own a key cannot be asked for.
#include <gtest/gtest.h>

#include "engine_test_support.h"

namespace qv::test {
namespace {

// Two types from one template, and two that share an intermediate template base (as the game's
// fades do): none may be taken for another.
template <int N>
class Numbered : public ComponentOf<Numbered<N>> {
public:
    int value = N;
};

template <class Derived>
class Shared : public ComponentOf<Derived> {
public:
    int shared = 0;
};
class Left : public Shared<Left> {};
class Right : public Shared<Right> {};

// A subclass of a concrete component inherits that component's key.
class Inherits : public Numbered<1> {};

template <class T>
concept Findable = requires(const Object& object, const World& world) {
    object.GetComponent<T>();
    world.FindAllActive<T>();
};

static_assert(Findable<Numbered<1>> && Findable<Left> && Findable<Probe>);
static_assert(!Findable<Component> && !Findable<Shared<Left>> && !Findable<ComponentOf<Left>>,
              "a base class has no key of its own to be found by");
static_assert(!Findable<Inherits>, "a subclass that shares its base's key cannot be asked for");
static_assert(!Findable<Object> && !Findable<int>);

class ComponentTypeTest : public WorldTest {};

TEST_F(ComponentTypeTest, FindsExactlyTheTypeAskedFor) {
    Object& object = world.CreateObject("Mixed");
    auto& two = object.AddComponent<Numbered<2>>();
    auto& right = object.AddComponent<Right>();
    auto& one = object.AddComponent<Numbered<1>>();
    Object& bare = world.CreateObject("Bare");
    bare.AddComponent<Left>();

    EXPECT_EQ(object.GetComponent<Numbered<1>>(), &one);
    EXPECT_EQ(object.GetComponent<Numbered<2>>(), &two);
    EXPECT_EQ(object.GetComponent<Right>(), &right);
    EXPECT_EQ(object.GetComponent<Left>(), nullptr);
    EXPECT_EQ(object.GetComponent<Numbered<3>>(), nullptr);
    EXPECT_EQ(bare.GetComponent<Right>(), nullptr);
    EXPECT_EQ(world.FindAllActive<Right>(), (std::vector<Right*>{&right}));
    EXPECT_EQ(world.FindAllActive<Left>(), (std::vector<Left*>{bare.GetComponent<Left>()}));
    EXPECT_NE(ComponentTypeKeyOf<Numbered<1>>(), ComponentTypeKeyOf<Numbered<2>>());
    EXPECT_NE(ComponentTypeKeyOf<Left>(), ComponentTypeKeyOf<Right>());
    for (const auto& component : object.components())
        EXPECT_EQ(ComponentAs<Numbered<1>>(component.get()) != nullptr, component.get() == &one);
    EXPECT_EQ(ComponentAs<Left>(nullptr), nullptr);
}

// The key a component carries is its base's; it is found as that base, which it is.
TEST_F(ComponentTypeTest, ASubclassIsFoundAsTheComponentWhoseKeyItCarries) {
    Object& object = world.CreateObject("Subclassed");
    auto& added = object.AddComponent(std::make_unique<Inherits>());
    EXPECT_EQ(object.GetComponent<Numbered<1>>(), &added);
    EXPECT_EQ(object.GetComponent<Numbered<1>>()->value, 1);
}

TEST_F(ComponentTypeTest, CopiesAreFoundByTheirOriginalsType) {
    Object& original = world.CreateObject("Original");
    original.AddComponent<Left>().shared = 4;
    original.AddComponent<Right>().shared = 5;
    Object& copy = world.Instantiate(original);

    ASSERT_NE(copy.GetComponent<Left>(), nullptr);
    ASSERT_NE(copy.GetComponent<Right>(), nullptr);
    EXPECT_NE(copy.GetComponent<Left>(), original.GetComponent<Left>());
    EXPECT_EQ(copy.GetComponent<Left>()->shared, 4);
    EXPECT_EQ(copy.GetComponent<Right>()->shared, 5);
    EXPECT_EQ(copy.GetComponent<Left>()->typeKey(), ComponentTypeKeyOf<Left>());
}

}  // namespace
}  // namespace qv::test
