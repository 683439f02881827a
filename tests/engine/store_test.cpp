// The key-value store: defaults, exact round trips, broken files set aside, atomic replacement.
#include "engine/file_store.h"

#include "tests/engine/engine_test_support.h"
#include "tests/engine/failing_calls.h"
#include "tests/engine/file_test_support.h"

#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <functional>
#include <limits>
#include <sstream>

namespace qv::test {
namespace {

// A getter answers only for a value of its own type: an integer read as a string gives "", and a
// string read as an integer gives 0, with no conversion tried.
TEST(MemoryStore, MissingKeysAndKeysOfTheOtherTypeReadAsDefaults) {
    MemoryStore store;
    EXPECT_EQ(store.GetInt("Quorvel.LastPlayedPuzzle"), 0);
    EXPECT_EQ(store.GetString("Quorvel.Skin"), "");
    EXPECT_FALSE(store.HasKey("Quorvel.Skin"));
    store.SetString("Quorvel.Skin", "Dark");
    store.SetInt("Quorvel.LastPlayedPuzzle", 4);
    EXPECT_EQ(store.GetInt("Quorvel.Skin"), 0);
    EXPECT_EQ(store.GetString("Quorvel.LastPlayedPuzzle"), "");
    store.SetInt("Quorvel.Skin", 2);  // a key can change type
    EXPECT_EQ(store.GetInt("Quorvel.Skin"), 2);
    EXPECT_EQ(store.GetString("Quorvel.Skin"), "");
}

// A fresh folder per test, holding the store file "progress".
class FileStoreTest : public FolderTest {
protected:
    std::string path() const { return (folder / "progress").string(); }

    // Opens the store, returning what it printed on stderr.
    std::string Open(std::unique_ptr<FileStore>& store, const std::string& at = "") {
        // The capture covers just the constructor, so warnings from later saves are not in the
        // result. An empty "at" means the fixture's own path.
        testing::internal::CaptureStderr();
        store = std::make_unique<FileStore>(at.empty() ? path() : at);
        return testing::internal::GetCapturedStderr();
    }
};

// The length is passed because a string built from the pointer alone would stop at the first zero
// byte.
std::string Bytes(const char* data, size_t size) { return std::string(data, size); }

// No file is the normal start and brings no warning, while a file that exists but is empty counts
// as broken (see the cases of BrokenFile).
TEST_F(FileStoreTest, AFirstRunStartsEmptyAndQuietly) {
    std::unique_ptr<FileStore> store;
    EXPECT_EQ(Open(store), "");
    EXPECT_TRUE(store->entries().empty());
    EXPECT_EQ(store->warning(), "");
    EXPECT_TRUE(Files().empty()) << "nothing written before the first change";
}

TEST_F(FileStoreTest, OnlyItsOwnerCanReadIt) {
    std::unique_ptr<FileStore> store;
    Open(store);
    store->SetString("Quorvel.Services.Token", "secret");
    struct stat status {};
    // The file is there as soon as SetString returns: a change is saved at once, without waiting
    // for the store to close.
    ASSERT_EQ(::stat(path().c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u) << "the store may hold a token";
}

TEST_F(FileStoreTest, RoundTripsAnyKeysAndValuesExactly) {
    // Spaces, line breaks and percent signs would break a format of one record per line unless
    // they are escaped: the value "i x 1\nend 0" would otherwise read as a record and an end. The
    // empty key is a key like the others.
    const StoreEntries written{
        {"Quorvel.BestScore.Puzzle#3", 17},
        {"lowest", std::numeric_limits<std::int32_t>::min()},
        {"highest", std::numeric_limits<std::int32_t>::max()},
        {"minus one", -1},
        {"", 5},
        {"empty value", std::string()},
        {"spaces", std::string("  two  spaces ")},
        {"percent %41 %", std::string("100% %zz %")},
        {"lines\n", std::string("one\ntwo\r\nthree\n")},
        {"quotes", std::string("\"double\" 'single' `back`")},
        {Bytes("nul\0key", 7), Bytes("\0mid\0", 5)},
        {"non-ascii", std::string("Solarized \xc3\x9c \xe2\x80\x94 \xf0\x9f\x8e\xae")},
        {"invalid utf-8", std::string("\xff\xfe\xc3(\x80")},
        {"looks like a record", std::string("i x 1\nend 0")},
        {"tab\tkey", std::string("\t")},
    };
    {
        FileStore store(path());
        for (const auto& [key, value] : written) {
            if (const auto* i = std::get_if<std::int32_t>(&value))
                store.SetInt(key, *i);
            else
                store.SetString(key, std::get<std::string>(value));
        }
        EXPECT_EQ(store.warning(), "");
    }
    std::unique_ptr<FileStore> reopened;
    EXPECT_EQ(Open(reopened), "");
    EXPECT_EQ(reopened->warning(), "");
    EXPECT_EQ(reopened->entries(), written);
    EXPECT_EQ(Files(), (std::vector<std::string>{"progress"}));
}

// The text is written by hand, so a change made to the writer and the reader together still fails
// here. A record is a type letter, the key and the value, with %20 for a space; an empty string
// keeps the space before it, and "end 3" counts the three records.
TEST_F(FileStoreTest, ReadsTheDocumentedFormat) {
    WriteFile(path(),
              "quorvel-store 1\n"
              "i Quorvel.LastPlayedPuzzle 4\n"
              "s Quorvel.Skin Solarized%20Dark\n"
              "s Quorvel.Nothing \n"
              "end 3\n");
    FileStore store(path());
    EXPECT_EQ(store.warning(), "");
    EXPECT_EQ(store.GetInt("Quorvel.LastPlayedPuzzle"), 4);
    EXPECT_EQ(store.GetString("Quorvel.Skin"), "Solarized Dark");
    EXPECT_TRUE(store.HasKey("Quorvel.Nothing"));
}

struct BrokenCase {
    const char* name;
    std::string bytes;
    // Makes the test framework show the name in its messages instead of the bytes, which may not
    // be printable.
    friend void PrintTo(const BrokenCase& c, std::ostream* out) { *out << c.name; }
};

class BrokenFile : public FileStoreTest, public testing::WithParamInterface<BrokenCase> {};

// Opening moves the unreadable file to another name and leaves the store empty and usable. A new
// file appears under the old name only with the first change, which is why the moved one is alone
// in the folder until then.
TEST_P(BrokenFile, IsSetAsideAndTheStoreStartsEmptyWithOneWarningLine) {
    WriteFile(path(), GetParam().bytes);
    std::unique_ptr<FileStore> store;
    const std::string printed = Open(store);
    EXPECT_TRUE(store->entries().empty());
    ASSERT_NE(store->warning(), "");
    EXPECT_EQ(store->warning().find('\n'), std::string::npos);
    EXPECT_NE(store->warning().find(path()), std::string::npos) << "names the file";
    EXPECT_EQ(printed, store->warning() + "\n") << "one line on stderr";

    const auto files = Files();
    ASSERT_EQ(files.size(), 1u) << testing::PrintToString(files);
    EXPECT_NE(files[0], "progress");
    EXPECT_NE(store->warning().find(files[0]), std::string::npos) << "says where the old file went";
    EXPECT_EQ(ReadFile(folder / files[0]), GetParam().bytes) << "kept as it was";

    store->SetInt("Quorvel.LastPlayedPuzzle", 5);
    EXPECT_EQ(FileStore(path()).GetInt("Quorvel.LastPlayedPuzzle"), 5) << "a fresh file replaces it";
}

// Writes the header, the given number of integer records and then the end exactly as passed, so
// the text can stop anywhere. With 12 records, "end 1" is what remains of "end 12" when the last
// digit and the line break are cut.
std::string RecordsWithEnd(int records, const std::string& end) {
    std::string text = "quorvel-store 1\n";
    for (int k = 0; k < records; ++k) text += "i key" + std::to_string(k) + " " + std::to_string(k) + "\n";
    return text + end;
}

// Several cases are close to a good file: 2147483648 is one past the highest 32-bit integer,
// "ab%4" lacks the second digit of its escape, and in one the extra text follows a correct end.
INSTANTIATE_TEST_SUITE_P(
    Files, BrokenFile,
    testing::Values(BrokenCase{"Empty", ""}, BrokenCase{"OtherHeader", "quorvel-store 2\nend 0\n"},
                    BrokenCase{"TruncatedBeforeTheEnd", RecordsWithEnd(12, "i key12 1")},
                    BrokenCase{"TruncatedInTheEndRecord", RecordsWithEnd(12, "end 1")},
                    BrokenCase{"Garbage", Bytes("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\xff", 17)},
                    BrokenCase{"UnknownRecordType", "quorvel-store 1\nf key 1.5\nend 1\n"},
                    BrokenCase{"IntegerRecordHoldingText", "quorvel-store 1\ni key abc\nend 1\n"},
                    BrokenCase{"IntegerOutOfRange", "quorvel-store 1\ni key 2147483648\nend 1\n"},
                    BrokenCase{"BadEscape", "quorvel-store 1\ns key %G1\nend 1\n"},
                    BrokenCase{"CutEscape", "quorvel-store 1\ns key ab%4\nend 1\n"},
                    BrokenCase{"ExtraField", "quorvel-store 1\ns key a b\nend 1\n"},
                    BrokenCase{"BlankLine", "quorvel-store 1\n\nend 0\n"},
                    BrokenCase{"TextAfterTheEnd", "quorvel-store 1\nend 0\nmore\n"},
                    // The end counts the keys, so that the repetition is all that is wrong.
                    BrokenCase{"RepeatedKey", "quorvel-store 1\ni key 1\ni other 2\ni key 3\nend 2\n"},
                    BrokenCase{"RepeatedKeyOfTheOtherType", "quorvel-store 1\ns key a\ni key 1\nend 1\n"}),
    CaseName<BrokenCase>);

TEST_F(FileStoreTest, SuccessiveBrokenFilesAreAllKept) {
    for (const char* bytes : {"first broken", "second broken", "third broken"}) {
        WriteFile(path(), bytes);
        std::unique_ptr<FileStore> store;
        Open(store);
    }
    std::vector<std::string> kept;
    for (const auto& name : Files()) kept.push_back(ReadFile(folder / name));
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, (std::vector<std::string>{"first broken", "second broken", "third broken"}));
}

TEST_F(FileStoreTest, ASetAsideFileNeverReplacesAnEarlierOne) {
    // Every name the set-aside file could take in this second and the next is taken already.
    std::vector<std::string> taken;
    // The first name for a second is ".broken-" with that second, and later ones add -2, -3 and so
    // on up to -1000. The outer loop stops at 2000 names, which covers this second and the next,
    // so a clock tick before the store opens does not free a name.
    for (std::time_t second = std::time(nullptr); taken.size() < 2000; ++second)
        for (int n = 1; n <= 1000; ++n)
            taken.push_back(path() + ".broken-" + std::to_string(static_cast<long long>(second)) +
                            (n == 1 ? "" : "-" + std::to_string(n)));
    for (const auto& name : taken) WriteFile(name, "earlier " + name);
    WriteFile(path(), "broken now");
    std::unique_ptr<FileStore> store;
    Open(store);
    for (const auto& name : taken) ASSERT_EQ(ReadFile(name), "earlier " + name);
    // A name was found all the same, so the broken file is out of the way and the store may write.
    EXPECT_TRUE(store->writable());
    const auto files = Files();
    EXPECT_EQ(files.size(), taken.size() + 1);
    const auto aside = std::find_if(files.begin(), files.end(), [&](const std::string& name) {
        return std::find(taken.begin(), taken.end(), (folder / name).string()) == taken.end();
    });
    ASSERT_NE(aside, files.end());
    EXPECT_EQ(ReadFile(folder / *aside), "broken now");
    EXPECT_NE(store->warning().find(*aside), std::string::npos) << store->warning();
}

// The age of a file, set by hand.
void Age(const fs::path& path, long seconds) {
    const timeval then[2] = {{std::time(nullptr) - seconds, 0}, {std::time(nullptr) - seconds, 0}};
    ASSERT_EQ(::utimes(path.c_str(), then), 0);
}

TEST_F(FileStoreTest, AWriteCutShortLeavesThePreviousContentsReadable) {
    FileStore(path()).SetInt("Quorvel.LastFinishedPuzzle", 6);
    // What a crash in the middle of a write leaves behind: long ago, and just now (which may
    // still be another game's write going on).
    const std::string old = "progress.tmp-00000000000000aa", recent = "progress.tmp-00000000000000bb";
    // Both texts stop in the middle of a record and hold 7 where the real file holds 6, so reading
    // 7 would mean that a leftover had been taken for the store.
    for (const auto& name : {old, recent})
        WriteFile(folder / name, "quorvel-store 1\ni Quorvel.LastFinishedPuzzle 7\ni Quorvel.La");
    // An hour is old enough to count as left behind, while the other file, just written, has to
    // stay.
    Age(folder / old, 3600);

    std::unique_ptr<FileStore> store;
    EXPECT_EQ(Open(store), "");
    EXPECT_EQ(store->GetInt("Quorvel.LastFinishedPuzzle"), 6);
    store->SetInt("Quorvel.LastFinishedPuzzle", 8);
    EXPECT_EQ(Files(), (std::vector<std::string>{"progress", recent})) << "the stale temporary file is gone";
    EXPECT_EQ(FileStore(path()).GetInt("Quorvel.LastFinishedPuzzle"), 8);
}

TEST_F(FileStoreTest, TheFileIsOnlyEverReplacedByRenaming) {
    FileStore store(path());
    store.SetInt("Quorvel.LastPlayedPuzzle", 3);
    const std::string before = ReadFile(path());
    // A second name for the current file: a write in place would show through it.
    const fs::path witness = folder / "witness";
    // The link also keeps the old inode in use, so its number cannot be given to the new file and
    // the comparison of inodes below is reliable.
    fs::create_hard_link(path(), witness);
    struct stat old {};
    ASSERT_EQ(::stat(path().c_str(), &old), 0);

    store.SetInt("Quorvel.LastPlayedPuzzle", 4);
    store.SetString("Quorvel.Skin", "Google");
    EXPECT_EQ(ReadFile(witness), before);
    struct stat now {};
    ASSERT_EQ(::stat(path().c_str(), &now), 0);
    EXPECT_NE(now.st_ino, old.st_ino);
    EXPECT_EQ(FileStore(path()).GetString("Quorvel.Skin"), "Google");
}

TEST_F(FileStoreTest, AnUnchangedValueIsNotWrittenAgain) {
    FileStore store(path());
    store.SetInt("Quorvel.LastPlayedPuzzle", 3);
    struct stat before {};
    ASSERT_EQ(::stat(path().c_str(), &before), 0);
    store.SetInt("Quorvel.LastPlayedPuzzle", 3);
    struct stat after {};
    ASSERT_EQ(::stat(path().c_str(), &after), 0);
    // A save puts a new inode in place, as the test above shows, so the same one means that
    // nothing was saved.
    EXPECT_EQ(after.st_ino, before.st_ino);
}

// When the file cannot be replaced, values stay in memory and the game goes on.
void ExpectValuesKeptInMemory(FileStore& store, const std::string& onDisk, const std::string& path) {
    store.SetInt("Quorvel.LastPlayedPuzzle", 9);
    store.SetString("Quorvel.Skin", "Dark");
    EXPECT_EQ(store.GetInt("Quorvel.LastPlayedPuzzle"), 9);
    EXPECT_EQ(store.GetString("Quorvel.Skin"), "Dark");
    EXPECT_EQ(ReadFile(path), onDisk);
}

TEST_F(FileStoreTest, AFileThatCannotBeWrittenKeepsValuesInMemoryAndSaysSoOnce) {
    FileStore(path()).SetInt("Quorvel.LastPlayedPuzzle", 3);
    const std::string missing = (folder / "missing" / "progress").string();
    const std::string replaced = (folder / "replaced").string();  // by a folder once the game has started
    for (const std::string& file : {missing, replaced}) {
        SCOPED_TRACE(file);
        FileStore store(file);
        // Nothing was at this path when the store opened, so it is the save itself that fails: a
        // file cannot be renamed onto a folder.
        if (file == replaced) fs::create_directory(replaced);
        testing::internal::CaptureStderr();
        store.SetInt("Quorvel.LastPlayedPuzzle", 9);
        store.SetString("Quorvel.Skin", "Dark");
        const std::string printed = testing::internal::GetCapturedStderr();
        EXPECT_EQ(store.GetInt("Quorvel.LastPlayedPuzzle"), 9);
        EXPECT_EQ(store.GetString("Quorvel.Skin"), "Dark");
        // Two changes could not be saved but one line was printed: the warning is not repeated for
        // each change.
        EXPECT_EQ(printed, store.warning() + "\n");
        EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 1) << printed;
    }
    // No temporary file may be left in the folder that took the store's place, nor beside it, and
    // the missing folder is not created.
    EXPECT_TRUE(fs::is_empty(replaced));
    EXPECT_EQ(Files(), (std::vector<std::string>{"progress", "replaced"}));
}

TEST_F(FileStoreTest, ASaveTheDiskFailsLeavesNoCopyOfTheTokenAndIsMadeAtTheNextChange) {
    FileStore store(path());
    store.SetInt("Quorvel.LastPlayedPuzzle", 3);
    const std::string onDisk = ReadFile(path());
    {
        // Armed only within this block, so the save after it reaches the disk. EIO gives the
        // "Input/output error" in the message.
        FailingCall failing(FileCall::Fsync, folder, EIO);
        testing::internal::CaptureStderr();
        store.SetString("Quorvel.Services.Token", "secret-token");
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  "quorvel: progress could not be saved to " + path() + " (cannot be written: Input/output error)\n");
    }
    EXPECT_EQ(Files(), (std::vector<std::string>{"progress"})) << "no temporary copy holds the token";
    EXPECT_EQ(ReadFile(path()), onDisk);
    // A save writes all entries, so changing another key also brings the token that was kept in
    // memory to the disk.
    store.SetInt("Quorvel.LastPlayedPuzzle", 4);
    EXPECT_EQ(FileStore(path()).GetString("Quorvel.Services.Token"), "secret-token");
}

// Root writes into read-only folders regardless. Without the two capabilities that let it, root
// obeys the permission bits as their owner, and still reaches the test's folder wherever the temp
// folder is (another user may not).
bool DropPermissionOverride() {
    // Version 3 holds the capability bits in two 32-bit words, hence the array; the 0 means the
    // calling thread.
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3]{};
    if (::syscall(SYS_capget, &header, data) != 0) return false;
    // The number of a capability gives its word and its bit: CAP_DAC_OVERRIDE is 1, so word 0 and
    // mask 1 << 1. Clearing the effective set is enough, as that is the one the kernel checks.
    for (const unsigned capability : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH})
        data[capability / 32].effective &= ~(1u << (capability % 32));
    return ::syscall(SYS_capset, &header, data) == 0;
}

// Runs `checks` in a child process that obeys permission bits; its stderr must match `printed`.
void InChildWithoutRoot(const std::function<void()>& checks, const char* printed) {
    // Expectations that fail in the child are not recorded in the parent, so the exit code carries
    // them: 0 when all hold, 1 for a failed check, 2 when the capabilities could not be dropped.
    // _Exit runs no destructors, so the child does not remove the folder that the parent still
    // uses.
    EXPECT_EXIT(
        {
            if (!DropPermissionOverride()) std::_Exit(2);
            checks();
            std::_Exit(testing::Test::HasFailure() ? 1 : 0);
        },
        testing::ExitedWithCode(0), printed);
}

// Mode 0555: the execute bits still let a file in the folder be opened by name, while creating,
// renaming and removing entries is refused.
constexpr auto kReadOnly = fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                           fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec;

TEST_F(FileStoreTest, AReadOnlyFolderDoesNotStopTheGame) {
    FileStore(path()).SetInt("Quorvel.LastPlayedPuzzle", 3);
    const std::string onDisk = ReadFile(path());
    // Set after the first save, which needs a writable folder; FolderTest gives the owner the
    // rights back before removing it.
    fs::permissions(folder, kReadOnly);
    // The pattern spans the whole output and allows one line break, at its end, so a second
    // warning for the second change would fail the test.
    InChildWithoutRoot(
        [&] {
            FileStore store(path());
            EXPECT_EQ(store.GetInt("Quorvel.LastPlayedPuzzle"), 3);
            ExpectValuesKeptInMemory(store, onDisk, path());
        },
        "^quorvel: progress could not be saved to [^\n]*/progress \\([^\n]+\\)\n$");
}

TEST_F(FileStoreTest, ABrokenFileThatCannotBeSetAsideIsNeverOverwritten) {
    WriteFile(path(), "not a store");
    fs::permissions(folder, kReadOnly);
    InChildWithoutRoot(
        [&] {
            FileStore store(path());
            // Not writable from the start: a save here would destroy the only copy of the old
            // file, so later values stay in memory.
            EXPECT_FALSE(store.writable());
            EXPECT_TRUE(store.entries().empty());
            ExpectValuesKeptInMemory(store, "not a store", path());
        },
        "^quorvel: the saved progress in [^\n]* nor set aside[^\n]*\n$");
}

TEST_F(FileStoreTest, AFileThatCannotBeOpenedIsSetAsideNotReplaced) {
    FileStore(path()).SetInt("Quorvel.LastFinishedPuzzle", 12);
    const std::string saved = ReadFile(path());
    fs::permissions(path(), fs::perms::none);
    // Renaming needs rights on the folder, not on the file, so a file that cannot be read can
    // still be moved.
    fs::permissions(folder, fs::perms::all);
    InChildWithoutRoot(
        [&] {
            FileStore store(path());
            EXPECT_TRUE(store.entries().empty());
            store.SetInt("Quorvel.LastPlayedPuzzle", 3);
            EXPECT_EQ(FileStore(path()).GetInt("Quorvel.LastPlayedPuzzle"), 3);
        },
        "^quorvel: the saved progress in [^\n]*/progress could not be read \\([^\n]+\\); it was kept as [^\n]*\n$");
    const auto files = Files();
    ASSERT_EQ(files.size(), 2u) << testing::PrintToString(files);
    EXPECT_EQ(ReadFile(folder / (files[0] == "progress" ? files[1] : files[0])), saved);
}

class StoreOnSpecialFile : public FileStoreTest, public testing::WithParamInterface<SpecialFile> {};

// Each kind is tried by its own name and through a link. The alarm ends the whole test program
// after 20 seconds if opening the FIFO should block, and is cancelled once both names are done.
TEST_P(StoreOnSpecialFile, IsNeitherReadNorMovedNorReplacedAndSaysSoInOneLine) {
    const fs::path node = folder / "node";
    if (!Make(GetParam(), node)) GTEST_SKIP() << "cannot make " << GetParam().kind << " here";
    fs::create_symlink("node", folder / "link");
    const auto before = Identity(node);
    ::alarm(20);  // a FIFO opened for reading would wait for a writer for ever
    for (const char* name : {"node", "link"}) {
        SCOPED_TRACE(name);
        std::unique_ptr<FileStore> store;
        const std::string printed = Open(store, (folder / name).string());
        EXPECT_EQ(printed, store->warning() + "\n");
        EXPECT_NE(printed.find(std::string("(it is ") + GetParam().kind + ", not a regular file)"), std::string::npos)
            << printed;
        EXPECT_FALSE(store->writable());
        store->SetInt("Quorvel.LastPlayedPuzzle", 4);
        EXPECT_EQ(store->GetInt("Quorvel.LastPlayedPuzzle"), 4) << "kept in memory";
        EXPECT_EQ(Identity(node), before);
        EXPECT_EQ(Files(), (std::vector<std::string>{"link", "node"}));
    }
    ::alarm(0);
}

INSTANTIATE_TEST_SUITE_P(Kinds, StoreOnSpecialFile, testing::ValuesIn(kSpecialFiles), SpecialFileName);

TEST_F(FileStoreTest, ASymlinkedStoreIsReadAndWrittenThroughItsLink) {
    fs::create_directory(folder / "synced");
    const fs::path target = folder / "synced" / "progress";
    fs::create_symlink("synced/progress", path());
    // The link leads to nothing yet at this first save, but the folder it points into exists.
    FileStore(path()).SetInt("Quorvel.LastPlayedPuzzle", 5);
    // Renaming a new file onto the link's own name would replace the link, so the save has to go
    // to the place it leads to.
    EXPECT_TRUE(fs::is_symlink(path())) << "the link stays";
    EXPECT_EQ(FileStore(target.string()).GetInt("Quorvel.LastPlayedPuzzle"), 5) << "its target holds the store";

    WriteFile(target, "broken");
    std::unique_ptr<FileStore> store;
    const std::string printed = Open(store);
    // The broken file is kept beside the target, not beside the link, so the link's folder gains
    // no entry.
    EXPECT_NE(printed.find("kept as " + target.string() + ".broken-"), std::string::npos) << printed;
    store->SetInt("Quorvel.LastPlayedPuzzle", 6);
    EXPECT_TRUE(fs::is_symlink(path()));
    EXPECT_EQ(FileStore(target.string()).GetInt("Quorvel.LastPlayedPuzzle"), 6);
    EXPECT_EQ(Files(), (std::vector<std::string>{"progress", "synced"}));
}

}  // namespace
}  // namespace qv::test
