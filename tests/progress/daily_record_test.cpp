// The daily puzzles' record in the store: a day's best only ever falls, and the streak counts the
// days solved in a row up to today, or up to yesterday while today is still open to play.
#include <gtest/gtest.h>

#include "engine/store.h"
#include "game/progress/daily_record.h"
#include "game/progress/game_status_storage.h"

namespace qv {
namespace {

// Dereferences the parse result unchecked, so the text must be a valid date in YYYY-MM-DD form.
daily::DailyDate Day(const char* text) { return *daily::ParseDate(text); }

class DailyRecordTest : public ::testing::Test {
protected:
    // Declared before the binding, which refers to it: members are built in this order and
    // destroyed in reverse, so the store outlives its binding.
    MemoryStore store;
    GameStatusStorage::Binding binding{store};
};

TEST_F(DailyRecordTest, KeepsEachDaysFewestMovesUnderItsDate) {
    const daily::DailyDate day = Day("2027-01-05");
    // 0 stands for "no best yet", which is why a solve in 0 moves is refused below. RecordSolve
    // returns true only when it sets a new best, so repeating 9 gives false.
    EXPECT_EQ(DailyRecord::Best(day), 0);
    EXPECT_TRUE(DailyRecord::RecordSolve(day, 9));
    EXPECT_FALSE(DailyRecord::RecordSolve(day, 11));
    EXPECT_FALSE(DailyRecord::RecordSolve(day, 9));
    EXPECT_FALSE(DailyRecord::RecordSolve(day, 0));
    EXPECT_TRUE(DailyRecord::RecordSolve(day, 7));
    EXPECT_EQ(store.GetInt("Quorvel.Daily.Best.2027-01-05"), 7);
    EXPECT_EQ(DailyRecord::Best(day.Next()), 0) << "each day its own";
}

TEST_F(DailyRecordTest, CountsTheStreakOfDaysInARow) {
    struct Case {
        std::vector<const char*> solved;
        int streak;
        const char* standing;
    };
    const Case cases[] = {
        {{}, 0, "Daily 2027-01-05: not solved yet"},
        {{"2027-01-05"}, 1, "Daily 2027-01-05: solved in 6 moves, 1 day in a row"},
        {{"2027-01-03", "2027-01-04"}, 2, "Daily 2027-01-05: not solved yet, 2 days in a row"},  // still alive today
        {{"2027-01-02", "2027-01-03"}, 0, "Daily 2027-01-05: not solved yet"},                 // broken yesterday
        {{"2026-12-30", "2026-12-31", "2027-01-01", "2027-01-03", "2027-01-04", "2027-01-05"}, 3,
         "Daily 2027-01-05: solved in 6 moves, 3 days in a row"},
        {{"2027-01-06", "2027-01-05"}, 1, "Daily 2027-01-05: solved in 6 moves, 1 day in a row"},  // a later day counts not
    };
    for (const Case& c : cases) {
        // Each case gets an empty store of its own, so solves from an earlier row cannot lengthen
        // a later streak.
        MemoryStore fresh;
        GameStatusStorage::Binding bound(fresh);
        for (const char* day : c.solved) DailyRecord::RecordSolve(Day(day), 6);
        // The count walks back from the given day. In the long case 5, 4 and 3 January count, 2
        // January is missing, and the run across the new year no longer matters: 3. With today
        // unsolved the walk starts at yesterday instead.
        EXPECT_EQ(DailyRecord::Streak(Day("2027-01-05")), c.streak) << c.standing;
        EXPECT_EQ(DailyRecord::Standing(Day("2027-01-05")), c.standing);
    }
}

TEST_F(DailyRecordTest, ReadsAStoredValueThatIsNoBestAsUnsolved) {
    store.SetInt("Quorvel.Daily.Best.2027-01-05", -3);
    EXPECT_EQ(DailyRecord::Best(Day("2027-01-05")), 0);
    EXPECT_EQ(DailyRecord::Streak(Day("2027-01-05")), 0);
    // A plain "fewer than stored" test would refuse 8 against -3; the invalid value has to count
    // as unsolved here too.
    EXPECT_TRUE(DailyRecord::RecordSolve(Day("2027-01-05"), 8));
}

TEST_F(DailyRecordTest, TodayIsTheDaySetWhileOneIs) {
    DailyRecord::SetToday(Day("2030-06-01"));
    EXPECT_EQ(DailyRecord::Today(), Day("2030-06-01"));
    // Clears the chosen day, after which Today() follows the system clock again. It also keeps the
    // fixed date from reaching later tests in the same process.
    DailyRecord::SetToday(std::nullopt);
    EXPECT_EQ(DailyRecord::Today(), daily::DayOf(std::chrono::system_clock::now()));
}

}  // namespace
}  // namespace qv
