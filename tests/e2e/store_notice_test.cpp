// Progress the game cannot keep is told to the player on the status line, the menu opened to show
// it: a store set aside as unreadable, with where it went, and a save that fails.
#include <gtest/gtest.h>

#include "engine/file_store.h"
#include "tests/e2e/game_fixture.h"

namespace qv::test {
namespace {

namespace fs = std::filesystem;

class StoreNotices : public GameTest {
protected:
    // The game on a store file in a folder of its own, settled.
    void StartOnFile(const std::string& text = "") {
        folder = MakeUniqueFolder("quorvel-notice-");
        if (!text.empty()) std::ofstream(folder / "progress.store") << text;
        file = std::make_unique<FileStore>((folder / "progress.store").string());
        std::string error;
        content = MakeContent(kThreeLevels);
        auto scenes = LoadGameContent(content.string(), error);
        ASSERT_TRUE(scenes) << error;
        game = std::make_unique<GameSession>(std::move(*scenes), *file, 1080, 1920);
        Seconds(0.7f);
    }
    void TearDown() override {
        GameTest::TearDown();
        file.reset();
        if (!folder.empty()) fs::remove_all(folder);
    }

    fs::path folder;
    std::unique_ptr<FileStore> file;
};

TEST_F(StoreNotices, AnUnreadableStoreSetAsideIsToldWithWhereItWent) {
    ASSERT_NO_FATAL_FAILURE(StartOnFile("not a store\n"));
    ASSERT_FALSE(file->Notice().empty());
    EXPECT_TRUE(MenuOpen());
    EXPECT_EQ(Status().rfind("Unreadable progress kept as progress.store.broken-", 0), 0u) << Status();
    bool kept = false;
    for (const auto& entry : fs::directory_iterator(folder))
        kept = kept || Status().find(entry.path().filename().string()) != std::string::npos;
    EXPECT_TRUE(kept) << "the status names the file the progress went to: " << Status();
    Tap(kMenuButton);
    EXPECT_FALSE(MenuOpen()) << "the player closes it as any menu";
}

TEST_F(StoreNotices, ASaveThatFailsIsTold) {
    ASSERT_NO_FATAL_FAILURE(StartOnFile());
    EXPECT_FALSE(MenuOpen()) << "nothing to tell yet";
    fs::remove_all(folder);  // the next save has nowhere to go
    Tap(kMenuButton);
    Tap(kSkin);  // the skin is kept in the store
    Frames(2);
    EXPECT_TRUE(MenuOpen());
    EXPECT_EQ(Status().rfind("Progress cannot be saved: ", 0), 0u) << Status();
}

TEST_F(StoreNotices, AStoreThatReadsWellTellsNothing) {
    ASSERT_NO_FATAL_FAILURE(StartOnFile());
    Tap(kMenuButton);
    Tap(kSkin);
    Frames(2);
    EXPECT_EQ(Status(), "Skin: Dark");
}

}  // namespace
}  // namespace qv::test
