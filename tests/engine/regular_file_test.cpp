// Which paths the content reader takes for a scene file it may read later: only regular files,
// reached directly or through links, never folders, FIFOs, devices or names that lead nowhere.
#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/regular_file.h"
#include "tests/engine/file_test_support.h"

namespace qv::test {
namespace {

using RegularFileTest = FolderTest;

TEST_F(RegularFileTest, AFileDirectlyOrThroughALinkIsRegular) {
    WriteFile(folder / "scene.json", "{}");
    ASSERT_EQ(::symlink("scene.json", (folder / "link.json").c_str()), 0);
    EXPECT_TRUE(IsRegularFile((folder / "scene.json").string()));
    EXPECT_TRUE(IsRegularFile((folder / "link.json").string()));
}

TEST_F(RegularFileTest, NothingThereOrALinkToNothingIsNot) {
    ASSERT_EQ(::symlink("gone.json", (folder / "dangling.json").c_str()), 0);
    EXPECT_FALSE(IsRegularFile((folder / "missing.json").string()));
    EXPECT_FALSE(IsRegularFile((folder / "dangling.json").string()));
    EXPECT_FALSE(IsRegularFile(""));
}

class SpecialFileTest : public FolderTest, public testing::WithParamInterface<SpecialFile> {};

TEST_P(SpecialFileTest, IsNotRegularNorIsALinkToIt) {
    const fs::path path = folder / GetParam().name;
    if (!Make(GetParam(), path)) GTEST_SKIP() << "this machine does not let the test make " << GetParam().kind;
    ASSERT_EQ(::symlink(GetParam().name, (folder / "link").c_str()), 0);
    EXPECT_FALSE(IsRegularFile(path.string()));
    EXPECT_FALSE(IsRegularFile((folder / "link").string()));
}

INSTANTIATE_TEST_SUITE_P(Kinds, SpecialFileTest, testing::ValuesIn(kSpecialFiles), SpecialFileName);

}  // namespace
}  // namespace qv::test
