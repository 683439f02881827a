// What a level list row says of a level's standing: a solve at par or under it is told from one
// over it, so a player sees which levels are worth another try.
#include "game/screen/level_list_row.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace qv {
namespace {

TEST(LevelListRow, TellsASolveAtOrUnderParFromOneOverIt) {
    struct Case {
        bool solved, reachable, current;
        int best;
        std::optional<int> par;
        const char* words;
        bool proved = true;
    };
    const Case cases[] = {
        {true, true, false, 9, 9, "Solved at par"},
        {true, true, false, 8, 9, "Solved under par"},
        {true, true, false, 10, 9, "Solved"},
        {true, true, false, 9, std::nullopt, "Solved"},  // no par known
        {true, true, false, 0, 9, "Solved"},             // finished, but no best kept
        {false, true, false, 0, 9, "Not solved"},
        {false, false, false, 0, 9, "Locked"},
        {true, true, true, 9, 9, "Playing now"},
        // A par the solver could not prove is only the best way known, and the words say so.
        {true, true, false, 9, 9, "Solved at best known", false},
        {true, true, false, 8, 9, "Beat the best known", false},
        {true, true, false, 10, 9, "Solved", false},
    };
    for (const Case& c : cases) {
        LevelStanding level;
        level.solved = c.solved;
        level.reachable = c.reachable;
        level.current = c.current;
        level.best = c.best;
        level.par = c.par;
        level.parProved = c.proved;
        EXPECT_EQ(std::string(StateWords(level)), c.words) << "best " << c.best << (c.proved ? "" : ", par not proved");
    }
}

TEST(LevelListRow, AParNotProvedIsTheBestKnown) {
    LevelStanding level;
    EXPECT_EQ(ParWords(level), "") << "no par known";
    level.par = 31;
    EXPECT_EQ(ParWords(level), "Par 31");
    level.parProved = false;
    EXPECT_EQ(ParWords(level), "Best known 31");
}

}  // namespace
}  // namespace qv
