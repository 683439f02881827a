/*
 * Steps a world built on an in-memory store once and expects one counted frame.
 */
#include <gtest/gtest.h>

#include "engine/world.h"

namespace qv {
namespace {

TEST(WorldSmoke, StepsAnEmptyWorld) {
    MemoryStore store;
    World world({.playing = true, .store = &store});
    world.Step(1.0f / 60);
    EXPECT_EQ(world.clock().frameCount(), 1);
}

}  // namespace
}  // namespace qv
