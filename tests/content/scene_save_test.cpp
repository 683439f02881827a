// Saving writes a file that reads back to the same objects, atomically, and refuses what a file
// cannot hold; state dumps use the same visitors and refuse nothing.
#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <limits>

#include "content/json_text.h"
#include "content/scene_writer.h"
#include "content_test_support.h"

namespace qv::test {
namespace {

namespace fs = std::filesystem;

// Exercises scene saving against a real folder on disk and state dumps against a live world. The
// fixture supplies a registry, a world and a temporary folder, and Board() builds a two-object
// tree whose Gadget points at the child both as an object and through its Marker. Tests then
// change that tree, hand its root to the writer, and check the file, the error text or the JSON
// that comes out. Board() makes new objects on each call, so a test calls it once and keeps the
// reference.
class SceneSaving : public ::testing::Test {
protected:
    std::unique_ptr<ComponentRegistry> registry = MakeTestRegistry();
    // The world keeps a pointer to this store, so the store is declared first: members are
    // destroyed in reverse order and the world goes before it.
    MemoryStore store;
    World world{{.store = &store}};
    TempFolder folder;

    // A small scene built in code, as the editor builds one.
    Object& Board() {
        Object& board = world.CreateObject("Board");
        Object& a = world.CreateObject("A", &board);
        a.AddComponent<Marker>().id = 3;
        board.AddComponent<Marker>();  // the Gadget is component 1: places count components
        Gadget& gadget = board.AddComponent<Gadget>();
        gadget.marker = a.GetComponent<Marker>();
        gadget.anchor = &a;
        return board;
    }
};

TEST_F(SceneSaving, SavedFileReadsBackToTheSameObjects) {
    Object& board = Board();
    // 2.25 has an exact binary form, so the comparison after the round trip can be exact.
    board.GetComponent<Gadget>()->speed = 2.25f;
    const fs::path path = folder.path() / "level.json";
    const SceneSave save = SaveScene({&board}, path, *registry);
    ASSERT_TRUE(save) << save.error;
    // The temporary file next to the target must be gone once the save succeeds.
    EXPECT_FALSE(fs::exists(path.string() + ".tmp"));

    const SceneLoad load = LoadScene(path, *registry);
    ASSERT_TRUE(load) << load.error;
    const Gadget& gadget = *Find(*load.scene, "Board")->GetComponent<Gadget>();
    EXPECT_EQ(gadget.speed, 2.25f);
    // Comparing pointers shows that the reference was resolved to the loaded copy of A, not merely
    // to some Marker holding the same id.
    EXPECT_EQ(gadget.marker.get(), Find(*load.scene, "Board/A")->GetComponent<Marker>());
    EXPECT_EQ(gadget.marker->id, 3);
}

TEST_F(SceneSaving, ReferencesAreWrittenFromTheSavedRoots) {
    // Saving a branch of a larger tree makes that branch the scene's root.
    Object& outer = world.CreateObject("Outer");
    Object& board = Board();
    // Board now has a parent that is not saved. Paths start at the saved root, so A is written as
    // "Board/A" and not "Outer/Board/A".
    board.SetParent(&outer);
    const SceneText text = WriteSceneText({&board}, *registry);
    ASSERT_EQ(text.error, "");
    EXPECT_NE(text.text.find("\"marker\": \"Board/A\""), std::string::npos) << text.text;
}

// One way to make a valid board impossible to save, with the error it must cause. The change is
// made after Board() has built the tree and before SaveScene runs.
struct SaveRefusal {
    const char* label;
    // The world is passed along for the cases that create a further object.
    std::function<void(Object& board, World& world)> spoil;
    // The place is a slash-separated path with indexes from zero. In "/objects/0/position/1" the 0
    // is Board, the only saved root, and the 1 is y.
    std::string placeAndReason;
};

// The indexes follow from Board(): its Marker is component 0 and its Gadget component 1, so an
// added Stranger is component 2. A is child 0, so a second child named A is reported at
// children/1. Changing what Board() builds, or in which order, changes these paths.
const SaveRefusal kSaveRefusals[] = {
    {"NaN float", [](Object& b, World&) { b.GetComponent<Gadget>()->speed = std::nanf(""); },
     "/objects/0/components/1/speed: the value nan is not a finite number"},
    {"infinite position", [](Object& b, World&) { b.position.y = std::numeric_limits<float>::infinity(); },
     "/objects/0/position/1: the value inf is not a finite number"},
    {"text not UTF-8", [](Object& b, World&) { b.GetComponent<Gadget>()->label = "bad\xff"; },
     "/objects/0/components/1/label: the text \"bad\xEF\xBF\xBD\" is not valid UTF-8"},
    {"enum value without a name", [](Object& b, World&) { b.GetComponent<Gadget>()->shade = static_cast<Shade>(7); },
     "/objects/0/components/1/shade: the value 7 has no name"},
    {"reference out of the scene",
     [](Object& b, World& w) { b.GetComponent<Gadget>()->anchor = &w.CreateObject("Elsewhere"); },
     "/objects/0/components/1/anchor: the reference leads to \"Elsewhere\", which is not part of the scene"},
    {"reference to a second component of a type",
     [](Object& b, World&) {
         // A already carries the Marker that Board() gave it, so the one added here is its second.
         // A saved reference holds just the object's path, which cannot tell the two apart.
         Object& a = *b.FindChild("A");
         b.GetComponent<Gadget>()->marker = &a.AddComponent<Marker>();
     },
     "/objects/0/components/1/marker: the reference leads to a Marker that is not the first Marker"},
    {"unregistered component", [](Object& b, World&) { b.AddComponent<Stranger>(); },
     "/objects/0/components/2: this component's type is not registered"},
    {"colour out of range", [](Object& b, World&) { b.GetComponent<Gadget>()->tint.g = 2; },
     "/objects/0/components/1/tint/1: colour channels run from 0 to 1"},
    {"two children of one name", [](Object& b, World& w) { w.CreateObject("A", &b); },
     "/objects/0/children/1/name: another object under \"Board\" is already named \"A\""},
    {"name with a slash", [](Object& b, World&) { b.FindChild("A")->name = "A/1"; },
     "/objects/0/children/0/name: an object's name cannot contain '/'"},
};

// SceneSaving already derives from the test base, so only the parameter interface is added;
// TestWithParam would bring in that base a second time.
class SceneSaveRefusal : public SceneSaving, public ::testing::WithParamInterface<SaveRefusal> {};

TEST_P(SceneSaveRefusal, RefusesAndKeepsTheOldFile) {
    // The target exists beforehand, so the test can tell a refusal that leaves it alone from one
    // that truncates or replaces it.
    const fs::path path = folder.Write("level.json", "old contents");
    Object& board = Board();
    GetParam().spoil(board, world);
    const SceneSave save = SaveScene({&board}, path, *registry);
    const std::string expected = path.generic_string() + ": " + GetParam().placeAndReason;
    // Only the start of the error is compared, so a message may go on after the reason. An error
    // shorter than expected still fails, because substr then returns all of it.
    EXPECT_EQ(save.error.substr(0, expected.size()), expected) << save.error;
    EXPECT_FALSE(save);
    EXPECT_EQ(ReadFile(path), "old contents");
    EXPECT_FALSE(fs::exists(path.string() + ".tmp"));
}

INSTANTIATE_TEST_SUITE_P(Cases, SceneSaveRefusal, ::testing::ValuesIn(kSaveRefusals), NameByLabel());

TEST_F(SceneSaving, AFolderThatIsNotThereIsReported) {
    Object& board = Board();
    // The "missing" folder is never created, so the save must report the system's error instead of
    // making the folder.
    const fs::path path = folder.path() / "missing" / "level.json";
    EXPECT_EQ(SaveScene({&board}, path, *registry).error,
              path.generic_string() + ": cannot be written: " + std::strerror(ENOENT));
}

TEST_F(SceneSaving, DumpsShowFieldsAndPathsAcrossScenesAndRefuseNothing) {
    Object& board = Board();
    // Screen is a second root, created after Board, which is why it appears as objects[1] in the
    // dump.
    Object& screen = world.CreateObject("Screen");
    Object& title = world.CreateObject("Title", &screen);
    Gadget& gadget = *board.GetComponent<Gadget>();
    gadget.anchor = &title;  // in another scene: a save would refuse it
    gadget.speed = std::nanf("");
    gadget.label = "bad\xff";
    board.AddComponent<Stranger>();

    const Json dump = DumpWorld(world, *registry);
    const Json& dumpedBoard = dump["objects"][0];
    EXPECT_EQ(dumpedBoard["name"], "Board");
    const Json& fields = dumpedBoard["components"][1];
    EXPECT_EQ(fields["type"], "Gadget");
    EXPECT_EQ(fields["anchor"], "Screen/Title");
    EXPECT_EQ(fields["marker"], "Board/A");
    // JSON has no NaN, so the dump holds null in its place.
    EXPECT_TRUE(fields["speed"].is_null());
    // Board() never sets count; 7 is the value a new Gadget starts with, so untouched fields are
    // dumped too.
    EXPECT_EQ(fields["count"], 7);
    EXPECT_EQ(fields["label"], "bad\xEF\xBF\xBD");  // a dump stays valid JSON text
    // An unregistered component still takes its place in the list, with a null type, so the
    // indexes of the others keep their meaning.
    EXPECT_TRUE(dumpedBoard["components"][2]["type"].is_null());
    EXPECT_EQ(dumpedBoard["children"][0]["components"][0]["id"], 3);
    EXPECT_EQ(dump["objects"][1]["children"][0]["name"], "Title");
    // Written out and read back, the dump is the same value: no field broke the text.
    const JsonParse reread = ParseJson(FormatJson(dump));
    ASSERT_FALSE(reread.error);
    // This also needs the NaN to be null in the dump itself, since a stored NaN would equal
    // nothing read back.
    EXPECT_EQ(reread.value, dump);
}

}  // namespace
}  // namespace qv::test
