/*
 * Checks that the player's settings have defaults, survive a reopened store file and leave other
 * keys alone. Settings are written and read through GameStatusStorage, so a Binding must be in
 * place before Store or Stored is called.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/file_store.h"
#include "engine/store.h"
#include "game/progress/game_status_storage.h"
#include "game/progress/player_settings.h"
#include "tests/unique_folder.h"

namespace qv {
namespace {

TEST(PlayerSettings, AStoreWithoutThemPlaysWithSoundAndVibrationAndNoMarks) {
    // The store holds a progress key but no settings, as after play without a change to them, so
    // the defaults must come from the missing keys and not from an empty store.
    MemoryStore store({{GameStatusStorage::LastPlayedPuzzleKey, 7}});
    GameStatusStorage::Binding binding(store);
    EXPECT_EQ(PlayerSettings::Stored(), PlayerSettings{});
    EXPECT_FALSE(PlayerSettings{}.colorMarks);
    EXPECT_TRUE(PlayerSettings{}.sound);
    EXPECT_TRUE(PlayerSettings{}.vibration);
}

// Every combination survives a restart: written to the file, read back by a new store on it.
TEST(PlayerSettings, EachCombinationRoundTripsThroughTheStoreFile) {
    const auto folder = test::MakeUniqueFolder("quorvel-settings-");
    const std::string path = (folder / "progress.store").string();
    for (int bits = 0; bits < 8; ++bits) {
        // The three bits fill the fields in declaration order: 5 gives true, false, true.
        const PlayerSettings written{(bits & 1) != 0, (bits & 2) != 0, (bits & 4) != 0};
        {
            // The block closes this store before the next one opens the same path, so the values
            // compared below come from the file.
            FileStore store(path);
            GameStatusStorage::Binding binding(store);
            written.Store();
            GameStatusStorage::setString(GameStatusStorage::Skin, "Solarized Dark");
        }
        FileStore reopened(path);
        GameStatusStorage::Binding binding(reopened);
        EXPECT_EQ(PlayerSettings::Stored(), written) << bits;
        EXPECT_EQ(GameStatusStorage::getString(GameStatusStorage::Skin), "Solarized Dark");
    }
    std::filesystem::remove_all(folder);
}

// The settings keep to keys of their own: the progress keys are untouched.
TEST(PlayerSettings, StoringTouchesOnlyTheSettingsKeys) {
    MemoryStore store({{GameStatusStorage::LastPlayedPuzzleKey, 7}, {GameStatusStorage::Skin, std::string("Dark")}});
    GameStatusStorage::Binding binding(store);
    PlayerSettings{true, false, false}.Store();
    // Two seeded entries plus one for each of the three settings.
    EXPECT_EQ(store.entries().size(), 5u);
    EXPECT_EQ(store.GetInt(GameStatusStorage::LastPlayedPuzzleKey), 7);
    EXPECT_EQ(store.GetString(GameStatusStorage::Skin), "Dark");
    EXPECT_EQ(store.GetInt(PlayerSettings::SoundKey), 0);  // off is stored, not left missing
}

}  // namespace
}  // namespace qv
