// Screenshots written as PNG files and read back.
#include <filesystem>
#include <fstream>

#include "platform/sdl/assets.h"
#include "platform/sdl/png_file.h"
#include "platform/sdl/screenshot.h"
#include "tests/sdl/sdl_test_support.h"
#include "tests/unique_folder.h"

namespace qv::test {
namespace {

namespace fs = std::filesystem;

// Renders a small world into a PNG with SaveScreenshot, decodes it with ReadPng, and checks size,
// pixels and the error text of failed calls. Each ScreenshotTest creates its own folder on
// construction and deletes it with its contents on destruction, so no test sees another's files.
// The icon test needs neither world nor folder and compares two existing pictures.
class ScreenshotTest : public SdlWorldTest {
protected:
    ScreenshotTest() : folder(MakeUniqueFolder("quorvel-png-")) {}
    ~ScreenshotTest() override { fs::remove_all(folder); }
    fs::path folder;
};

TEST_F(ScreenshotTest, WritesTheFrameAsAPngOfTheScreensSize) {
    world.SetScreenSize(300, 200);
    AddShape("Dot", Mesh::Disc, {0, 0, 0}, 4, kRed);
    const std::string path = (folder / "frame.png").string();
    std::string error;
    ASSERT_TRUE(SaveScreenshot(world, path, error)) << error;
    RgbaImage image;
    ASSERT_TRUE(ReadPng(path, image, error)) << error;
    EXPECT_EQ(image.width, 300);
    EXPECT_EQ(image.height, 200);
    // The disc lies at the world's origin, the middle of the 300 x 200 screen, so pixel (150, 100)
    // is red and the corner keeps the camera's blue.
    EXPECT_EQ(image.at(0, 0), (std::array<std::uint8_t, 4>{0, 0, 255, 255}));
    EXPECT_EQ(image.at(150, 100), (std::array<std::uint8_t, 4>{255, 0, 0, 255}));
    EXPECT_FALSE(fs::exists(path + ".part"));
}

TEST_F(ScreenshotTest, AFileThatCannotBeWrittenIsReportedAndLeavesNothingBehind) {
    std::string error;
    const std::string nowhere = (folder / "missing" / "frame.png").string();
    EXPECT_FALSE(SaveScreenshot(world, nowhere, error));
    EXPECT_NE(error.find(nowhere), std::string::npos) << error;

    // A folder where the file should go: the rename fails, nothing is left behind.
    const fs::path taken = folder / "taken.png";
    // The inner folder lets the check below show that a failed save left what was there untouched.
    fs::create_directories(taken / "inside");
    EXPECT_FALSE(SaveScreenshot(world, taken.string(), error));
    EXPECT_TRUE(fs::is_directory(taken / "inside"));
    EXPECT_FALSE(fs::exists(taken.string() + ".part"));
}

TEST(WindowIcon, IsTheGamesIconFoundWithTheFonts) {
    // The window finds assets/ as the frame renderer finds its fonts; the icon is the page's.
    RgbaImage icon, page;
    std::string error;
    ASSERT_TRUE(ReadPng(FindAssetsDir() + "/icon.png", icon, error)) << error;
    ASSERT_TRUE(ReadPng(std::string(QUORVEL_SOURCE_DIR) + "/web/page/icons/icon-192.png", page, error)) << error;
    EXPECT_EQ(icon.width, 192);
    EXPECT_EQ(icon.height, 192);
    // Decoded pixels are compared, not file bytes, so the two files may be compressed differently.
    EXPECT_EQ(icon.pixels, page.pixels) << "make-icons.mjs writes both";
}

TEST_F(ScreenshotTest, ReadingWhatIsNotAPngFails) {
    const fs::path path = folder / "text.png";
    // The unnamed stream closes at the end of this statement, so the text is on disk before
    // ReadPng opens it.
    std::ofstream(path) << "not a picture";
    RgbaImage image;
    std::string error;
    EXPECT_FALSE(ReadPng(path.string(), image, error));
    EXPECT_NE(error.find(path.string()), std::string::npos);
}

}  // namespace
}  // namespace qv::test
