/*
 * Exercises the static progress accessors against an in-memory store. They carry no store
 * themselves: a Binding object directs them to one for as long as it lives, and outside that
 * lifetime reads give defaults and writes vanish.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/store.h"
#include "game/progress/game_status_storage.h"

namespace qv {
namespace {

using S = GameStatusStorage;

class GameStatusStorageTest : public ::testing::Test {
protected:
    MemoryStore store;
    // Declared after the store, so it is built later and destroyed first, and the accessors are
    // never bound to a store already gone.
    S::Binding binding{store};
};

TEST_F(GameStatusStorageTest, AFreshStoreReadsZeroFalseAndEmpty) {
    EXPECT_EQ(S::getInt(S::LastPlayedPuzzleKey), 0);
    EXPECT_FALSE(S::getBool(S::LoggedInGooglePlayKey));
    EXPECT_EQ(S::getString(S::Skin), "");
}

TEST_F(GameStatusStorageTest, BooleansAreStoredAsOneAndZeroAndOnlyOneReadsTrue) {
    S::setBool(S::LoggedInGooglePlayKey, true);
    EXPECT_EQ(S::getInt(S::LoggedInGooglePlayKey), 1);
    EXPECT_TRUE(S::getBool(S::LoggedInGooglePlayKey));
    S::setBool(S::LoggedInGooglePlayKey, false);
    EXPECT_EQ(S::getInt(S::LoggedInGooglePlayKey), 0);
    for (int stored : {2, -1}) {
        S::SetInt(S::LoggedInGooglePlayKey, stored);
        EXPECT_FALSE(S::getBool(S::LoggedInGooglePlayKey)) << stored;
    }
}

TEST_F(GameStatusStorageTest, ValuesGoToTheBoundStoreWithTheirTypes) {
    // The lowest 32-bit integer, written as a subtraction because the literal 2147483648 does not
    // fit an int.
    S::SetInt(S::LastFinishedPuzzleKey, -2147483647 - 1);
    S::setString(S::Skin, "Solarized Dark");
    EXPECT_EQ(store.GetInt("Quorvel.LastFinishedPuzzle"), -2147483647 - 1);
    EXPECT_EQ(store.GetString("Quorvel.Skin"), "Solarized Dark");
    EXPECT_EQ(S::getInt(S::Skin), 0);  // a string read as an integer is no number
}

TEST(GameStatusStorageUnbound, ReadsDefaultsAndDropsWritesWithoutAStore) {
    MemoryStore other;
    {
        // The inner scope ends the binding while the store lives on, so the 7 written here can
        // still be read directly after the 9 is dropped.
        S::Binding scoped(other);
        S::SetInt(S::LastPlayedPuzzleKey, 7);
    }
    EXPECT_EQ(S::bound(), nullptr);
    S::SetInt(S::LastPlayedPuzzleKey, 9);
    S::setString(S::Skin, "Dark");
    EXPECT_EQ(S::getInt(S::LastPlayedPuzzleKey), 0);
    EXPECT_EQ(S::getString(S::Skin), "");
    EXPECT_EQ(other.GetInt(S::LastPlayedPuzzleKey), 7);
}

}  // namespace
}  // namespace qv
