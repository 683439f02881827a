// The level list's reading of the stored progress: which levels a tap opens (the arrows' reach),
// which count as solved, and the best and par it shows, on stores a player or a damaged file may
// hold.
#include "game/screen/level_list_rule.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/store.h"
#include "game/progress/game_status_storage.h"
#include "game/progress/level_pars.h"
#include "game/screen/level_list_chapters.h"

namespace qv {
namespace {

constexpr int kLastLevel = 10;  // eight levels, build indexes 3 to 10

struct Case {
    const char* store;
    std::int32_t lastFinished;
    int current;
    std::vector<int> bests;  // by build index from 3; 0 is none
    std::string reachable;   // one letter a level from the first: o opens, - locked
    std::string solved;      // s solved, - not
};

std::string Letters(const std::vector<LevelStanding>& levels, bool LevelStanding::*flag, char yes) {
    std::string letters;
    for (const auto& level : levels) letters += level.*flag ? yes : '-';
    return letters;
}

TEST(LevelListRule, ATapOpensTheLevelsTheArrowsCouldReach) {
    constexpr auto kMost = std::numeric_limits<std::int32_t>::max();
    const Case cases[] = {
        {"a first run", 0, 0, {}, "o-------", "--------"},
        {"the first level finished", 3, 4, {9}, "oo------", "s-------"},
        {"halfway, playing an early level again", 6, 4, {5, 0, 7, 8}, "ooooo---", "ssss----"},
        {"every level finished", kLastLevel, kLastLevel, {}, "oooooooo", "ssssssss"},
        {"a finished level past the last", 500, 5, {}, "oooooooo", "ssssssss"},
        {"the largest number as finished", kMost, 3, {}, "oooooooo", "ssssssss"},
        {"a negative finished level", -7, 3, {}, "o-------", "--------"},
        {"a best beyond the reach (a damaged store)", 3, 3, {4, 0, 0, 0, 0, 0, 0, 12}, "oo------", "s------s"},
        {"a current level past the reach stays open", 3, 8, {}, "oo---o--", "s-------"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.store);
        MemoryStore store;
        GameStatusStorage::Binding binding(store);
        store.SetInt(GameStatusStorage::LastFinishedPuzzleKey, c.lastFinished);
        for (std::size_t k = 0; k < c.bests.size(); ++k)
            store.SetInt(GameStatusStorage::BestScoreKey + std::to_string(3 + k), c.bests[k]);
        const auto levels = ReadLevelStandings(kLastLevel, c.current);
        ASSERT_EQ(levels.size(), 8u);
        EXPECT_EQ(Letters(levels, &LevelStanding::reachable, 'o'), c.reachable);
        EXPECT_EQ(Letters(levels, &LevelStanding::solved, 's'), c.solved);
    }
}

TEST(LevelListRule, EachLevelHasItsNumberBestParAndPlace) {
    LevelPars::SetSource([](int buildIndex) {
        return buildIndex == 4 ? std::optional<LevelPar>(LevelPar{9, true}) : std::nullopt;
    });
    MemoryStore store;
    GameStatusStorage::Binding binding(store);
    store.SetInt(GameStatusStorage::LastFinishedPuzzleKey, 5);
    store.SetInt("Quorvel.BestScore.Puzzle#4", 14);
    store.SetInt("Quorvel.BestScore.Puzzle#5", -3);  // damaged: read as no best
    const auto levels = ReadLevelStandings(6, 5);
    ASSERT_EQ(levels.size(), 4u);
    EXPECT_EQ(levels[0].buildIndex, 3);
    EXPECT_EQ(levels[0].number, 1);
    EXPECT_EQ(levels[3].number, 4);
    EXPECT_EQ(levels[1].best, 14);
    EXPECT_EQ(levels[2].best, 0);
    EXPECT_EQ(levels[1].par, 9);
    EXPECT_FALSE(levels[0].par) << "a level whose par is not known shows none";
    EXPECT_TRUE(levels[2].current);
    EXPECT_FALSE(levels[1].current);
    EXPECT_TRUE(ReadLevelStandings(2, 3).empty()) << "a build list with no level lists none";
    LevelPars::SetSource(nullptr);
}

// Chapters come from the level files; the first level, named by none, opens the list's own first
// chapter once any later level opens one, and a list without chapters has no heading at all.
TEST(LevelListRule, EachLevelThatOpensAChapterNamesIt) {
    MemoryStore store;
    GameStatusStorage::Binding binding(store);
    LevelChapters::SetSource([](int buildIndex) { return buildIndex == 5 ? std::string("Holes") : std::string(); });
    auto levels = ReadLevelStandings(6, 3, "First steps");
    ASSERT_EQ(levels.size(), 4u);
    EXPECT_EQ(levels[0].chapter, "First steps");
    EXPECT_EQ(levels[1].chapter, "");
    EXPECT_EQ(levels[2].chapter, "Holes");
    LevelChapters::SetSource(nullptr);
    levels = ReadLevelStandings(6, 3, "First steps");
    EXPECT_EQ(levels[0].chapter, "") << "no chapters: no heading";
}

}  // namespace
}  // namespace qv
