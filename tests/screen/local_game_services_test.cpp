/*
 * Signs in, reports scores and shows leaderboards against a LocalGameServices that shares an
 * in-memory store with a World stepped by hand. SetUp binds the services to the world, and a
 * sign-in succeeds only after Ready. Answers arrive through callbacks run by World::Step, so the
 * helpers make a request, step one frame and hand back what came.
 */
#include "engine/services/local_game_services.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/ui.h"
#include "engine/world.h"

namespace qv {
namespace {

class LocalGameServicesTest : public ::testing::Test {
protected:
    // The order matters: members are built from top to bottom, and the services and the world each
    // take the ones above.
    MemoryStore store;
    LocalGameServices services{store};
    World world{{.playing = true, .store = &store, .services = &services}};

    void SetUp() override { services.Bind(world); }
    void Ready() {
        services.Initialize({});
        services.Activate();
    }
    // Empty means that no answer came within the frame, which is different from false, a refusal.
    std::optional<bool> SignIn() {
        std::optional<bool> result;
        services.Authenticate([&](bool ok) { result = ok; });
        EXPECT_FALSE(result) << "completions wait for the frame loop";
        world.Step(0.02f);
        return result;
    }
    std::optional<bool> Report(std::int64_t score, const std::string& id) {
        std::optional<bool> result;
        services.ReportScore(score, id, [&](bool ok) { result = ok; });
        world.Step(0.02f);
        return result;
    }
};

TEST_F(LocalGameServicesTest, SignInNeedsAnActiveClientAndCanBeMadeToFail) {
    EXPECT_EQ(SignIn(), false);
    Ready();
    services.failSignIn = true;
    EXPECT_EQ(SignIn(), false);
    EXPECT_FALSE(services.IsAuthenticated());
    services.failSignIn = false;
    EXPECT_EQ(SignIn(), true);
    EXPECT_TRUE(services.IsAuthenticated());
    services.SignOut();
    EXPECT_FALSE(services.IsAuthenticated());
}

TEST_F(LocalGameServicesTest, KeepsTheLowestScorePerLeaderboardInTheStore) {
    Ready();
    EXPECT_EQ(Report(12, "level-1"), false) << "nobody signed in";
    SignIn();
    EXPECT_EQ(Report(12, "level-1"), true);
    EXPECT_EQ(Report(15, "level-1"), true);
    // Beyond 32 bits: cut to that width it would read back as 705032704.
    EXPECT_EQ(Report(5000000000, "level-2"), true);
    EXPECT_EQ(services.BestScore("level-1"), 12);
    EXPECT_EQ(services.BestScore("level-2"), 5000000000) << "scores are 64-bit";
    EXPECT_EQ(store.GetString("Quorvel.Services.Best.level-1"), "12");
    EXPECT_EQ(Report(3, ""), false) << "no leaderboard";
    services.failScoreReport = true;
    // A score of 1 would beat 12, so the best staying at 12 shows that a failed report stores
    // nothing.
    EXPECT_EQ(Report(1, "level-1"), false);
    EXPECT_EQ(services.BestScore("level-1"), 12);
    EXPECT_FALSE(services.BestScore("never"));
}

TEST_F(LocalGameServicesTest, ShowsTheBestSignedInOnlyAndClosesWhenAsked) {
    Ready();
    services.ShowLeaderboard("level-1");
    EXPECT_FALSE(services.ShownLeaderboard()) << "signed out: nothing to show";
    SignIn();
    Report(9, "level-1");
    services.ShowLeaderboard("level-1");
    ASSERT_EQ(services.ShownLeaderboard(), "level-1");
    EXPECT_EQ(services.DrawnLeaderboard()->Lines().at(2), "1. You 9 (you)");
    services.CloseLeaderboard();
    EXPECT_FALSE(services.ShownLeaderboard());
}

}  // namespace
}  // namespace qv
