// The level list's daily line, end to end: opened from the menu, its header says whether today's
// puzzle is solved and how many days in a row the player has solved, from the store's daily bests.
#include <gtest/gtest.h>

#include "engine/object.h"
#include "game/progress/daily_record.h"
#include "tests/e2e/game_fixture.h"

namespace qv::test {
namespace {

class LevelListDaily : public GameTest {
protected:
    void SetUp() override { DailyRecord::SetToday(daily::ParseDate("2027-01-05")); }
    void TearDown() override {
        GameTest::TearDown();
        DailyRecord::SetToday(std::nullopt);
    }

    std::string OpenedLine() {
        store.SetInt("Quorvel.LastPlayedPuzzle", 3);
        EXPECT_NO_FATAL_FAILURE(StartSettled(kThreeLevels));
        Tap(kMenuButton);
        Tap("Canvas/MenuPanel/LevelListButton");
        EXPECT_EQ(Dump()["levelListOpen"], true);
        const Object* line = game->world().FindByPath("LevelList/Header/DailyStanding");
        return line && line->activeInHierarchy() ? line->GetComponent<UIText>()->text : "(none shown)";
    }
};

TEST_F(LevelListDaily, SaysTodaysIsNotSolvedOnAFreshStore) {
    EXPECT_EQ(OpenedLine(), "Daily 2027-01-05: not solved yet");
}

TEST_F(LevelListDaily, ShowsTodaysBestAndTheStreak) {
    store.SetInt("Quorvel.Daily.Best.2027-01-03", 9);
    store.SetInt("Quorvel.Daily.Best.2027-01-04", 8);
    store.SetInt("Quorvel.Daily.Best.2027-01-05", 7);
    EXPECT_EQ(OpenedLine(), "Daily 2027-01-05: solved in 7 moves, 3 days in a row");
}

}  // namespace
}  // namespace qv::test
