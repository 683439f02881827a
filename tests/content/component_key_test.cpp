// The registry and the copying of references go by the engine's component type key: each
// component is known by its own registration, and a reference is never re-pointed at a copy of
// another type.
#include <gtest/gtest.h>

#include "content/ref_remap.h"
#include "content_test_support.h"

namespace qv::test {
namespace {

class ComponentKeyTest : public ::testing::Test {
protected:
    std::unique_ptr<ComponentRegistry> registry = MakeTestRegistry();
    MemoryStore store;
    World world{{.store = &store}};
    Object& object = world.CreateObject("Holder");
    Gadget& gadget = object.AddComponent<Gadget>();
    Marker& marker = object.AddComponent<Marker>();
};

TEST_F(ComponentKeyTest, EachComponentIsKnownByItsOwnRegistration) {
    ASSERT_TRUE(registry->FindFor(gadget) && registry->FindFor(marker));
    EXPECT_EQ(registry->FindFor(gadget)->name, "Gadget");
    EXPECT_EQ(registry->FindFor(marker)->name, "Marker");
    EXPECT_EQ(registry->Find(ComponentTypeKeyOf<Marker>()), registry->Find("Marker"));
    EXPECT_EQ(registry->Find(ComponentTypeKeyOf<Stranger>()), nullptr);
    EXPECT_EQ(registry->NameOf(ComponentTypeKeyOf<Stranger>()), "component of the referenced type");
}

TEST_F(ComponentKeyTest, AReferenceFollowsOnlyACopyOfItsOwnType) {
    Object& other = world.CreateObject("Copy");
    Marker& markerCopy = other.AddComponent<Marker>();
    Gadget& gadgetCopy = other.AddComponent<Gadget>();
    struct Case {
        Component* copyOfMarker;
        Marker* expected;
    };
    for (const Case& c : {Case{&markerCopy, &markerCopy}, Case{&gadgetCopy, nullptr}}) {
        CopyMap copies;
        copies.components.emplace(&marker, c.copyOfMarker);
        Gadget holder;
        holder.marker = &marker;
        RefRemapper remapper(copies);
        holder.VisitFields(remapper);
        EXPECT_EQ(holder.marker.get(), c.expected);
    }
}

}  // namespace
}  // namespace qv::test
