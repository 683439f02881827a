// The contract's messages as the server writes them and the game reads them: the texts the docs
// show, and what the game makes of answers it cannot trust.
#include "session/services_messages.h"

#include <gtest/gtest.h>

#include <string>

namespace qv {
namespace {

// Compares whole serialised texts, so key order and spacing count as well as values: a reordered
// field fails even though it is the same JSON. The error case also shows quotes and a line break
// being escaped.
TEST(ServicesMessages, AreWrittenAsTheDocsShowThem) {
    const struct {
        Json message;
        const char* text;
    } cases[] = {
        {messages::PlayerRequest(), messages::kNamelessPlayerRequest},
        {messages::PlayerRequest("Ann"), R"({"name":"Ann"})"},
        {messages::ScoreRequest("w1.l2", {{0, 1}, {2, 3}}, "s-1"),
         R"({"leaderboard":"w1.l2","moves":[[0,1],[2,3]],"submission":"s-1"})"},
        {messages::Error("say \"why\"\n"), R"({"error":"say \"why\"\n"})"},
        {messages::PlayerAnswer(9007199254740993, "ab", "Ann"), R"({"player":9007199254740993,"token":"ab","name":"Ann"})"},
        {messages::ScoreAnswer(12, 10, 3), R"({"score":12,"best":10,"rank":3})"},
        {messages::BoardAnswer("w1.l2", Json::array({messages::Entry(1, 7, "Ann", 10)})),
         R"({"leaderboard":"w1.l2","entries":[{"rank":1,"player":7,"name":"Ann","score":10}]})"},
        {messages::HealthAnswer(), R"({"status":"ok"})"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.message.dump(), c.text);
}

TEST(ServicesMessages, TheGameReadsWhatTheServerWrites) {
    // The id is 2^53 + 1, the first whole number a double cannot hold; read as a double it would
    // end in 992. The server writes it as a JSON number and the reader hands it on as text.
    const auto player = messages::ReadPlayerAnswer(messages::PlayerAnswer(9007199254740993, "ab", "Ann").dump());
    ASSERT_TRUE(player);
    EXPECT_EQ(player->player, "9007199254740993");  // exact, past a double's whole numbers
    EXPECT_EQ(player->token, "ab");
    EXPECT_EQ(player->name, "Ann");
    EXPECT_TRUE(messages::IsScoreAnswer(messages::ScoreAnswer(12, 10, 3).dump()));
    // The second argument is the board that was asked for; the answer has to name the same one.
    const auto board = messages::ReadBoardAnswer(
        messages::BoardAnswer("b", Json::array({messages::Entry(2, 7, "Ann", 10)})).dump(), "b");
    ASSERT_TRUE(board);
    ASSERT_EQ(board->size(), 1u);
    EXPECT_EQ(board->front().rank, 2);
    EXPECT_EQ(board->front().player, "7");
    EXPECT_EQ(board->front().name, "Ann");
    EXPECT_EQ(board->front().score, 10);
}

TEST(ServicesMessages, AnswersThatAreNotTheContractsReadAsNone) {
    // In order: no text, not JSON, not an object, no token, an empty player id, and a token given
    // twice, which is refused rather than settled by taking one of the two.
    for (const char* body : {"", "<html>", "[]", R"({"player":1})", R"({"player":"","token":"t"})",
                             R"({"player":1,"token":"t","token":"u"})"})
        EXPECT_FALSE(messages::ReadPlayerAnswer(body)) << body;
    // A missing rank, a best of 0 and a fractional score each make the whole answer invalid.
    for (const char* body : {"", R"({"score":1,"best":1})", R"({"score":1,"best":0,"rank":1})",
                             R"({"score":1.5,"best":1,"rank":1})"})
        EXPECT_FALSE(messages::IsScoreAnswer(body)) << body;
    EXPECT_FALSE(messages::ReadBoardAnswer(R"({"leaderboard":"a","entries":[]})", "b"));
    EXPECT_FALSE(messages::ReadBoardAnswer(R"({"leaderboard":"b","entries":{}})", "b"));
    // A bad entry costs only itself, not the board. Rank 0 is below the first rank, the second
    // entry lacks its player and score, and 7 is no object. The entry that stays has a text id, so
    // ids are read both as numbers and as strings.
    const auto kept = messages::ReadBoardAnswer(
        R"({"leaderboard":"b","entries":[{"rank":0,"player":1,"score":1},{"rank":1},7,{"rank":3,"player":"p","score":4}]})",
        "b");
    ASSERT_TRUE(kept);
    ASSERT_EQ(kept->size(), 1u);  // only the well-formed entry
    EXPECT_EQ(kept->front().rank, 3);
}

}  // namespace
}  // namespace qv
