// The daily rule: dates read strictly, the hours a day takes scores, a year of distinct boards, and
// a table of frozen days that fails when the rule changes (every player's past days would change).
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "game/daily/daily_par_search.h"
#include "game/daily/daily_rule.h"

namespace qv::daily {
namespace {

using namespace std::chrono_literals;
using std::chrono::sys_days;

DailyDate Day(const char* text) { return *ParseDate(text); }

TEST(DailyDates, ReadOnlyRealDaysWrittenInFull) {
    for (const char* good : {"2027-01-05", "2028-02-29", "2000-01-01", "9999-12-31"}) {
        ASSERT_TRUE(ParseDate(good)) << good;
        EXPECT_EQ(FormatDate(*ParseDate(good)), good);
    }
    for (const char* bad : {"2027-1-05", "2027-01-5", "2027-02-29", "2027-13-01", "2027-00-10", "2027-01-32", "1999-12-31",
                            "+027-01-05", "2027-01-05 ", "2027/01/05", "", "２０２７-01-05", "2027-01-0\n"})
        EXPECT_FALSE(ParseDate(bad)) << bad;
}

TEST(DailyDates, LeaderboardIdsNameExactlyOneDay) {
    EXPECT_EQ(LeaderboardOf(Day("2027-01-05")), "quorvel.daily.2027-01-05");
    EXPECT_EQ(DateOfLeaderboard("quorvel.daily.2027-01-05"), Day("2027-01-05"));
    for (const char* other : {"quorvel.level.005", "quorvel.daily.", "quorvel.daily.2027-01-05/../x",
                              "quorvel.daily.2027-01-05'--", "Quorvel.daily.2027-01-05", "quorvel.daily.2027-02-30"})
        EXPECT_FALSE(DateOfLeaderboard(other)) << other;
}

TEST(DailyDates, ADayTakesScoresFromItsFirstStartOnEarthTo48HoursAfterItsLastEnd) {
    const DailyDate day = Day("2027-01-05");
    const sys_days d = day.day;
    struct Case {
        std::chrono::system_clock::time_point now;
        DayWindow expected;
    };
    const Case cases[] = {
        {d - 14h - 1s, DayWindow::NotBegun},  // still the 4th everywhere, Kiribati included
        {d - 14h, DayWindow::Open},           // midnight of the 5th at UTC+14
        {d + 12h, DayWindow::Open},
        {d + 24h + 12h + 48h, DayWindow::Open},  // 48 hours after midnight of the 6th at UTC-12
        {d + 24h + 12h + 48h + 1s, DayWindow::Closed},
        {d + 24h * 400, DayWindow::Closed},
    };
    for (const Case& c : cases) EXPECT_EQ(WindowAt(day, c.now), c.expected) << (c.now - d).count();
    EXPECT_EQ(DayOf(d + 23h + 59min), day);
    EXPECT_EQ(DayOf(d - 1s), Day("2027-01-04"));
}

// What a day's player is dealt: the board and the start its seed shuffles.
std::string Dealt(const LevelFile& level) {
    std::string dealt = std::to_string(level.width) + "x" + std::to_string(level.height) + " ";
    const solver::Puzzle puzzle = PuzzleOf(level);
    for (solver::Color c : puzzle.targets()) dealt += static_cast<char>('0' + c);
    dealt += " ";
    for (solver::Color c : StartOf(level)) dealt += static_cast<char>('0' + c);
    return dealt;
}

TEST(DailyRule, NoTwoDaysWithinAYearAreAlike) {
    // Four years from a leap year, every day against the last one dealt the same board.
    std::map<std::string, DailyDate> lastDealt;
    std::map<int, int> shapes;
    const DailyDate first = Day("2027-06-01");
    for (int k = 0; k < 4 * 366; ++k) {
        const DailyDate day = first.Next(k);
        const LevelFile level = MakeDailyLevel(day);
        ++shapes[level.width * 10 + level.height];
        // The board alone, its start aside: even a start shuffled alike could not repeat a day.
        const std::string dealt = Dealt(level);
        const auto [at, added] = lastDealt.try_emplace(dealt.substr(0, dealt.rfind(' ')), day);
        if (!added) {
            EXPECT_GE((day.day - at->second.day).count(), 366) << FormatDate(day) << " deals " << FormatDate(at->second);
            at->second = day;
        }
        // And most of its dots start off their colour: no day is a move or two from solved.
        const solver::Position start = StartOf(level);
        const solver::Puzzle puzzle = PuzzleOf(level);
        int matched = 0;
        for (std::size_t c = 0; c < start.size(); ++c) matched += start[c] == puzzle.targets()[c] ? 1 : 0;
        EXPECT_LE(matched, static_cast<int>(start.size()) / 6) << FormatDate(day);
    }
    EXPECT_EQ(shapes.size(), kDailyShapes.size()) << "every shape comes up";
}

// Frozen: a change to the rule (the shapes, the colours, the seeds, the shuffle) deals every past
// day anew and strands its scores, so it shows here first.
TEST(DailyRule, DealsTheFrozenDays) {
    struct Frozen {
        const char* date;
        const char* dealt;
        int par;
    };
    const Frozen frozen[] = {
        {"2027-01-05", "2x5 3013001301 0130130310", 7},
        {"2027-01-06", "5x2 0223300223 3020232032", 7},
        {"2027-02-28", "2x5 3023002302 2300320203", 9},
        {"2028-02-29", "2x5 3023002302 2330020023", 9},
        {"2031-12-31", "4x3 324243432324 232342444233", 8},
    };
    for (const Frozen& f : frozen) {
        SCOPED_TRACE(f.date);
        const LevelFile level = MakeDailyLevelWithPar(Day(f.date));
        EXPECT_EQ(Dealt(level), f.dealt);
        EXPECT_EQ(level.par, f.par);
        EXPECT_TRUE(level.parProved);
        EXPECT_EQ(level.leaderboard, std::string("quorvel.daily.") + f.date);
    }
}

// The game proves the par off the frame loop; it must come to the par the server proves at once.
TEST(DailyRule, TheBackgroundProofGivesTheRulesPar) {
    solver::BackgroundSearch::SetPollsWait(true);
    for (const char* date : {"2027-01-06", "2027-03-14", "2027-08-01"}) {
        SCOPED_TRACE(date);
        DailyParSearch search(MakeDailyLevel(Day(date)));
        const std::optional<LevelFile>& proved = search.Poll();
        ASSERT_TRUE(proved);
        const LevelFile direct = MakeDailyLevelWithPar(Day(date));
        EXPECT_EQ(proved->par, direct.par);
        EXPECT_TRUE(proved->parProved);
        EXPECT_EQ(LevelText(*proved), LevelText(direct));
    }
}

}  // namespace
}  // namespace qv::daily
