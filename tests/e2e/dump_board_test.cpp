// The dump's board says when it takes a turn, so that tests outside the process (the browser's,
// the window's) wait on the game instead of on the clock.
#include <gtest/gtest.h>

#include "tests/e2e/game_fixture.h"

namespace qv::test {
namespace {

using DumpBoard = GameTest;

TEST_F(DumpBoard, SaysTheBoardTakesATurnOnlyWhileItsDotsRest) {
    ASSERT_NO_FATAL_FAILURE(Start());
    EXPECT_EQ(Dump()["board"]["playerCanMove"], false) << "the dots fly in";
    Seconds(0.7f);
    EXPECT_EQ(Dump()["board"]["playerCanMove"], true);
    Cell(0, 0, 0);
    EXPECT_EQ(Dump()["board"]["playerMovesNumber"], 1);
    EXPECT_EQ(Dump()["board"]["playerCanMove"], false) << "the turn plays";
    Seconds(0.5f);
    EXPECT_EQ(Dump()["board"]["playerCanMove"], true);
}

}  // namespace
}  // namespace qv::test
