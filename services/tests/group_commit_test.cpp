// The SQLite writer's batches: writes waiting together commit together, and one that fails takes
// back only itself; a batch that cannot commit fails every write in it, and keeps none.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <future>
#include <mutex>

#include "services/store/group_commit_writer.h"
#include "services/store/sqlite_connection.h"
#include "services/store/storage.h"
#include "services/tests/service_fixture.h"

namespace qv::services::test {
namespace {

std::string FileOf(const TestDatabase& database) { return database.url().substr(std::string("sqlite:").size()); }

TEST(GroupCommit, AFailingWriteTakesBackOnlyItself) {
    std::string why;
    std::optional<TestDatabase> database = TestDatabase::Make("sqlite", why);
    auto writers = std::make_shared<std::mutex>();
    GroupCommitWriter writer(OpenSqlite(FileOf(*database), writers));
    std::vector<std::future<bool>> writes;
    for (int k = 0; k < 40; ++k)
        writes.push_back(std::async(std::launch::async, [&, k] {
            try {
                writer.Write([k](SqlConnection& db) {
                    db.Run(Query::AddPlayer, {"P" + std::to_string(k), "hash" + std::to_string(k)});
                    // Every fifth breaks after its insert: the insert must go with it.
                    if (k % 5 == 0) throw StorageError("refused");
                });
                return true;
            } catch (const StorageError&) {
                return false;
            }
        }));
    int kept = 0;
    for (int k = 0; k < 40; ++k) {
        const bool written = writes[static_cast<std::size_t>(k)].get();
        EXPECT_EQ(written, k % 5 != 0) << k;
        kept += written;
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(FileOf(*database).c_str(), &db), SQLITE_OK);
    sqlite3_stmt* count = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT count(*), sum(name LIKE 'P%0' OR name LIKE 'P%5') FROM players", -1, &count, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(count), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(count, 0), kept);
    EXPECT_EQ(sqlite3_column_int(count, 1), 0) << "a write that failed left its insert";
    sqlite3_finalize(count);
    sqlite3_close(db);
}

// A write no one waits for is told once committed, on the writer's thread; one sent after the
// writer stopped is told it failed.
TEST(GroupCommit, AWriteNoOneWaitsForIsToldOfItsCommit) {
    std::string why;
    std::optional<TestDatabase> database = TestDatabase::Make("sqlite", why);
    auto writers = std::make_shared<std::mutex>();
    std::promise<std::exception_ptr> told;
    {
        GroupCommitWriter writer(OpenSqlite(FileOf(*database), writers));
        writer.WriteThen([](SqlConnection& db) { db.Run(Query::AddPlayer, {"Ann", "hash", "ann"}); },
                         [&](std::exception_ptr failure) { told.set_value(failure); });
        EXPECT_EQ(told.get_future().get(), nullptr);
        // Readable at once from another connection: committed before the caller was told.
        std::unique_ptr<SqlConnection> reader = OpenSqlite(FileOf(*database), writers);
        EXPECT_EQ(reader->Run(Query::PlayerOfToken, {"hash"}).size(), 1U);
    }
}

}  // namespace
}  // namespace qv::services::test
