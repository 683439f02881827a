// A board's batch answered from the rank index before the database records it: the ranks each
// submission is stored with, and the rows that make the batch be taken back.
#include "services/store/batch_ranks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qv::services {
namespace {

constexpr const char* kBoard = "b";

// Player 1's best is 5 moves (reached first), player 2's 7.
void Commit(RankIndex& ranks) {
    ranks.Add(kBoard, {5, 1, 1});
    ranks.Add(kBoard, {7, 2, 2});
}

struct Batch {
    explicit Batch(const std::vector<std::pair<PlayerId, int>>& scores) {
        for (const auto& [player, score] : scores)
            submissions.push_back({player, "s" + std::to_string(submissions.size()), kBoard, score, "d"});
        for (const Submission& s : submissions) batch.push_back({&s, {}, nullptr});
    }
    std::vector<Submission> submissions;
    std::vector<BatchedSubmission> batch;
};

SqlRow Recorded(int seq, bool moved) { return {"recorded", std::to_string(seq), {}, {}, {}, moved ? "t" : "f"}; }
SqlRow RepeatedRow() { return {"repeated", {}, "9", "9", "4", "f"}; }

TEST(BatchRanks, AnswersEachAsIfRecordedInTurn) {
    RankIndex ranks;
    Commit(ranks);
    // Two newcomers tie with player 1, player 2 improves to 6, player 1 sends a worse score.
    Batch sent({{3, 5}, {4, 5}, {2, 6}, {1, 9}});
    BatchRanks answers(ranks, sent.batch);
    EXPECT_EQ(answers.Foreseen(), (std::vector<std::array<std::int64_t, 2>>{{5, 2}, {5, 3}, {6, 4}, {5, 1}}));
    ASSERT_TRUE(answers.Settle(sent.batch, {Recorded(10, true), Recorded(11, true), Recorded(12, true), Recorded(13, false)}));
    ranks.Apply(answers.Changes());
    EXPECT_EQ(ranks.RankOf(kBoard, 4), 3);
    EXPECT_EQ(ranks.RankOf(kBoard, 2), 4);
    EXPECT_EQ(ranks.LastSeq(kBoard), 12);
    EXPECT_EQ(sent.batch[1].result.answer, (ScoreAnswer{5, 5, 3}));
}

TEST(BatchRanks, APlayerImprovingTwiceInOneBatchCountsOnce) {
    RankIndex ranks;
    Commit(ranks);
    Batch sent({{2, 6}, {3, 6}, {2, 4}});
    BatchRanks answers(ranks, sent.batch);
    EXPECT_EQ(answers.Foreseen(), (std::vector<std::array<std::int64_t, 2>>{{6, 2}, {6, 3}, {4, 1}}));
    ASSERT_TRUE(answers.Settle(sent.batch, {Recorded(10, true), Recorded(11, true), Recorded(12, true)}));
    ranks.Apply(answers.Changes());
    EXPECT_EQ(ranks.RankOf(kBoard, 2), 1);
    EXPECT_EQ(ranks.RankOf(kBoard, 3), 3);
    EXPECT_EQ(ranks.Page(kBoard, 1, 10).size(), 3u);
}

// What the database recorded differs from what was foreseen: nothing may be kept.
TEST(BatchRanks, RefusesRowsThatDifferFromWhatWasForeseen) {
    struct Case {
        const char* what;
        std::vector<std::pair<PlayerId, int>> scores;
        std::vector<SqlRow> rows;
        bool kept;
    };
    // Player 3 is new; player 1's 8 is no better than the 5 held.
    const std::vector<Case> cases{
        {"a best the index did not foresee moving", {{3, 6}, {1, 8}}, {Recorded(10, true), Recorded(11, true)}, false},
        {"a best foreseen moving that did not", {{3, 6}, {1, 8}}, {Recorded(10, false), Recorded(11, false)}, false},
        {"sent again, foreseen moving, ahead of another", {{3, 6}, {4, 6}}, {RepeatedRow(), Recorded(11, true)}, false},
        {"sent again, ahead of nothing", {{3, 6}, {4, 6}}, {Recorded(10, true), RepeatedRow()}, true},
        {"all as foreseen", {{3, 6}, {1, 8}}, {Recorded(10, true), Recorded(11, false)}, true},
    };
    for (const Case& c : cases) {
        RankIndex ranks;
    Commit(ranks);
        Batch sent(c.scores);
        BatchRanks answers(ranks, sent.batch);
        EXPECT_EQ(answers.Settle(sent.batch, c.rows), c.kept) << c.what;
    }
}

}  // namespace
}  // namespace qv::services
