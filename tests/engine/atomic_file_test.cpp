// The atomic writer replaces only regular files, writes through symlinks, keeps a file whole
// while several writers replace it at once, and leaves nothing behind when a write fails.
#include "engine/atomic_file.h"

#include <sys/time.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <string>
#include <thread>

#include "tests/engine/failing_calls.h"
#include "tests/engine/file_test_support.h"

namespace qv::test {
namespace {

class AtomicFile : public FolderTest {
protected:
    // Folds the result and the error text into one string: empty for a write that succeeded, the
    // writer's message for one that failed, so a single comparison checks both.
    std::string Write(const fs::path& path, const std::string& text) {
        std::string error;
        return WriteFileAtomically(path.string(), text, error) ? "" : error;
    }
};

class AtomicFileOnSpecialFile : public AtomicFile, public testing::WithParamInterface<SpecialFile> {};

TEST_P(AtomicFileOnSpecialFile, IsRefusedDirectlyAndThroughALinkTouchingNothing) {
    const fs::path node = folder / "node";
    if (!Make(GetParam(), node)) GTEST_SKIP() << "cannot make " << GetParam().kind << " here";
    const auto before = Identity(node);
    // The target is relative, so it is resolved from the link's own folder and leads to
    // folder/node.
    fs::create_symlink("node", folder / "link");
    for (const char* name : {"node", "link"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(Write(folder / name, "text"), std::string("cannot be written: it is ") + GetParam().kind +
                                                    ", not a regular file");
        EXPECT_EQ(Identity(node), before);
        EXPECT_TRUE(fs::is_symlink(folder / "link"));
        EXPECT_EQ(Files(), (std::vector<std::string>{"link", "node"})) << "no temporary file, nothing set aside";
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, AtomicFileOnSpecialFile, testing::ValuesIn(kSpecialFiles), SpecialFileName);

TEST_F(AtomicFile, WritesThroughSymlinksToTheirTargetAndKeepsTheLinks) {
    fs::create_directory(folder / "real");
    WriteFile(folder / "real" / "file", "old");
    fs::create_symlink("real/file", folder / "relative");
    fs::create_symlink(folder / "relative", folder / "chain");  // absolute, to another link
    fs::create_symlink("real/new", folder / "dangling");
    // The order matters to the check of real/file below: relative and chain both end there, so the
    // later write, through chain, is the text it must hold.
    const auto links = {"relative", "chain", "dangling"};

    for (const char* link : links) {
        SCOPED_TRACE(link);
        ASSERT_EQ(Write(folder / link, std::string("through ") + link), "");
        EXPECT_EQ(ReadFile(folder / link), std::string("through ") + link);
    }
    EXPECT_EQ(ReadFile(folder / "real" / "file"), "through chain");
    EXPECT_EQ(ReadFile(folder / "real" / "new"), "through dangling") << "a dangling link's target is made";
    for (const char* link : links) EXPECT_TRUE(fs::is_symlink(folder / link)) << link;
    // Reads the text stored in the link, unresolved: still the relative path it was made with.
    EXPECT_EQ(fs::read_symlink(folder / "relative"), "real/file");
    EXPECT_EQ(Files(), (std::vector<std::string>{"chain", "dangling", "real", "relative"}));
}

TEST_F(AtomicFile, AFileReplacedByManyWritersAtOnceIsAlwaysOneOfThemWhole) {
    // Large enough that a write takes several system calls, so that half a file could be seen.
    constexpr int kWriters = 3, kWritesEach = 60;
    const fs::path path = folder / "store";
    // Writer 0 saves 200000 times 'a' and a newline, writer 1 the same in 'b': a read that is cut
    // short or mixes two writers equals none of the three texts.
    auto textOf = [](int writer) { return std::string(200000, static_cast<char>('a' + writer)) + "\n"; };
    std::atomic<int> running{kWriters};
    std::vector<std::thread> writers;
    // Each writer keeps its own copy of w, which the loop goes on changing; the rest is shared by
    // reference and outlives the threads, joined below.
    for (int w = 0; w < kWriters; ++w)
        writers.emplace_back([&, w] {
            // EXPECT, not ASSERT: a fatal failure would return before the count goes down, and the
            // reading loop would wait for ever.
            for (int k = 0; k < kWritesEach; ++k) EXPECT_EQ(Write(path, textOf(w)), "");
            --running;
        });
    int reads = 0, broken = 0;
    while (running > 0) {
        const std::string read = ReadFile(path);
        if (read.empty()) continue;  // not made yet
        ++reads;
        if (read != textOf(0) && read != textOf(1) && read != textOf(2)) ++broken;
    }
    // Joined before the last read, so no write is still under way; which writer came last is left
    // to chance.
    for (auto& writer : writers) writer.join();
    EXPECT_EQ(broken, 0) << "of " << reads << " reads";
    const std::string last = ReadFile(path);
    EXPECT_TRUE(last == textOf(0) || last == textOf(1) || last == textOf(2));
    EXPECT_EQ(Files(), (std::vector<std::string>{"store"})) << "every temporary file was renamed into place";
}

struct FailedCall {
    FileCall call;
    int error;
    // GoogleTest finds this by argument lookup and prints the call's name in place of the struct's
    // bytes.
    friend void PrintTo(const FailedCall& failed, std::ostream* out) { *out << FileCallName(failed.call); }
};

std::string FailedCallName(const testing::TestParamInfo<FailedCall>& p) { return FileCallName(p.param.call); }

class AtomicFileWhenACallFails : public AtomicFile, public testing::WithParamInterface<FailedCall> {};

// The temporary file is a whole copy of what was being saved (the store holds the player's token):
// whichever call fails, it goes, and the file keeps its old contents, or stays absent.
TEST_P(AtomicFileWhenACallFails, LeavesTheFileAsItWasAndNoTemporaryFile) {
    const fs::path kept = folder / "kept", absent = folder / "absent";
    WriteFile(kept, "old");
    for (const fs::path& path : {kept, absent}) {
        SCOPED_TRACE(path.filename().string());
        // Disarmed at the end of each round: a second one cannot be armed beside it, and the write
        // after the loop needs the call working again.
        FailingCall failing(GetParam().call, folder, GetParam().error);
        EXPECT_EQ(Write(path, "new, with a secret"), std::string("cannot be written: ") + std::strerror(GetParam().error));
        EXPECT_EQ(failing.failures(), 1) << "the write makes the call once";
    }
    EXPECT_EQ(ReadFile(kept), "old");
    EXPECT_EQ(Files(), (std::vector<std::string>{"kept"})) << "no temporary file, nothing made";
    EXPECT_EQ(Write(kept, "new"), "") << "the next write, once the call works again";
    EXPECT_EQ(ReadFile(kept), "new");
}

INSTANTIATE_TEST_SUITE_P(Calls, AtomicFileWhenACallFails,
                         testing::Values(FailedCall{FileCall::Write, ENOSPC}, FailedCall{FileCall::Fsync, EIO},
                                         FailedCall{FileCall::Close, EDQUOT}, FailedCall{FileCall::Rename, EBUSY}),
                         FailedCallName);

// The age of a file, set by hand.
void Age(const fs::path& path, long seconds) {
    // Access time first, then modification time, both set to the same moment.
    const timeval then[2] = {{time(nullptr) - seconds, 0}, {time(nullptr) - seconds, 0}};
    // ASSERT returns from Age alone; the test that called it goes on, marked as failed.
    ASSERT_EQ(::utimes(path.c_str(), then), 0);
}

TEST_F(AtomicFile, RemovesOnlyTheOldTemporaryFilesOfWritesCutShort) {
    fs::create_directory(folder / "real");
    WriteFile(folder / "real" / "store", "whole");
    fs::create_symlink("real/store", folder / "link");
    const fs::path real = folder / "real";
    // A name that counts is the target's own, then .tmp- and 16 hexadecimal digits: the second
    // here has 15, the third 17 characters, the last none. Only the first would match, so its age
    // alone must save it.
    const std::vector<std::string> kept = {
        "store.tmp-0123456789abcdef",   // a write that may still be going on
        "store.tmp-0123456789abcde",    // not a name the writer makes
        "store.tmp-0123456789abcdefg",  //
        "other.tmp-0123456789abcdef",   // another file's
        "store.tmp",                    //
    };
    for (const auto& name : kept) WriteFile(real / name, "x");
    for (const auto& name : kept) Age(real / name, 3600);
    // Set after the loop has made every file an hour old: 5 seconds is under the limit of 600,
    // while 3600 is over it, so the other four can only be kept for their names.
    Age(real / kept[0], 5);
    WriteFile(real / "store.tmp-fedcba9876543210", "cut short");
    Age(real / "store.tmp-fedcba9876543210", 3600);
    // Matches by name and age, so only being a directory keeps it.
    fs::create_directory(real / "store.tmp-aaaaaaaaaaaaaaaa");  // not a file the writer made
    Age(real / "store.tmp-aaaaaaaaaaaaaaaa", 3600);

    // Called with the link, while the temporary files lie beside its target and bear the target's
    // name: the link has to be followed to find them.
    RemoveStaleTemporaryFiles((folder / "link").string(), 600);
    EXPECT_FALSE(fs::exists(real / "store.tmp-fedcba9876543210"));
    for (const auto& name : kept) EXPECT_TRUE(fs::exists(real / name)) << name;
    EXPECT_TRUE(fs::is_directory(real / "store.tmp-aaaaaaaaaaaaaaaa"));
    EXPECT_EQ(ReadFile(real / "store"), "whole");
}

}  // namespace
}  // namespace qv::test
