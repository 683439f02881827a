// Each way a scene file can be wrong gives no scene and one line naming the file, the place in it
// and the reason; a refused scene leaves the world as it was.
#include <gtest/gtest.h>

#include "content/build_list.h"
#include "content/scene_template.h"
#include "content_test_support.h"

namespace qv::test {
namespace {

// One row of the table below. The place is matched in full, up to the colon after it; the reason
// may sit anywhere in the line.
struct Refusal {
    const char* label;
    std::string text;
    std::string place;   // exactly
    std::string reason;  // a part of it
};

// A scene of one object "A" whose Gadget carries `fields` (a JSON fragment, may be empty).
std::string GadgetScene(const std::string& fields) {
    // The comma is added only when there are fields, as a trailing one would be a syntax error of
    // its own. The text before it is 59 characters, 61 with comma and space, so in "speed": 1e400
    // the number ends at column 75, which its row expects: a change of wording here moves that
    // column. Object B with its Marker gives references a target.
    return R"({"objects": [{"name": "A", "components": [{"type": "Gadget")" + (fields.empty() ? "" : ", " + fields) +
           R"(}]}, {"name": "B", "components": [{"type": "Marker"}]}]})";
}

// In GadgetScene, A is object 0 and its Gadget component 0. This must stay above kRefusals:
// globals of one source file are initialised in the order they stand, and rows of the table are
// built from this string.
const std::string kGadgetField = "/objects/0/components/0/";

// A syntax error's reason is the JSON parser's own wording, which another version may change: the
// game's part is the line and column before it.
const std::string kParsersReason;

const Refusal kRefusals[] = {
    // The text itself.
    {"syntax error with its line and column", "{\n  \"objects\": [\n    {\"name\": \"A\",}\n  ]\n}", "line 3, column 18",
     kParsersReason},
    {"truncated", R"({"objects": [)", "line 1, column 14", kParsersReason},
    {"empty file", "", "line 1, column 1", kParsersReason},
    {"text after the value", R"({"objects": []} x)", "line 1, column 17", kParsersReason},
    {"number too large for any float", GadgetScene(R"("speed": 1e400)"), "line 1, column 75", kParsersReason},
    {"ill-formed UTF-8", "{\"objects\": [{\"name\": \"A\xc3\"}]}", "line 1, column 26", kParsersReason},
    {"key twice", R"({"objects": [{"name": "A", "name": "B"}]})", "/objects/0/name", "appears twice"},
    {"nesting too deep", std::string(200, '['), "/" + [] {
         // Of the 200 open brackets the 129th is one too many. Its place has 128 steps, one for
         // each array around it: the 0 set here and 127 more from the loop, which starts at 1.
         std::string p = "0";
         for (int i = 1; i < 128; ++i) p += "/0";
         return p;
     }(), "nested more than 128 levels"},
    // The scene and its objects.
    {"not an object", "[]", "/", "expected an object"},
    {"unknown top-level key", R"({"objets": []})", "/objets", "did you mean \"objects\""},
    {"no objects", "{}", "/", "needs a list of \"objects\""},
    {"objects not a list", R"({"objects": {}})", "/objects", "expected an array of objects"},
    {"object not an object", R"({"objects": [3]})", "/objects/0", "expected an object, found the number 3"},
    {"object without a name", R"({"objects": [{"tag": "x"}]})", "/objects/0", "needs a \"name\""},
    {"empty name", R"({"objects": [{"name": ""}]})", "/objects/0/name", "cannot be empty"},
    {"name with a slash", R"({"objects": [{"name": "a/b"}]})", "/objects/0/name", "cannot contain '/'"},
    {"two roots of one name", R"({"objects": [{"name": "A"}, {"name": "A"}]})", "/objects/1/name",
     "already named \"A\" (/objects/0)"},
    {"two children of one name",
     R"({"objects": [{"name": "Q"}, {"name": "P", "children": [{"name": "B"}, {"name": "C"}, {"name": "C"}]}]})",
     "/objects/1/children/2/name", "under \"P\" is already named \"C\" (/objects/1/children/1)"},
    {"unknown object key", R"({"objects": [{"name": "A", "positon": [0, 0, 0]}]})", "/objects/0/positon",
     "did you mean \"position\""},
    {"position of two", R"({"objects": [{"name": "A", "position": [0, 0]}]})", "/objects/0/position",
     "expected an array [x, y, z], found an array of 2"},
    {"scale as text", R"({"objects": [{"name": "A", "scale": "big"}]})", "/objects/0/scale",
     "expected a number or an array [x, y, z]"},
    {"active as a number", R"({"objects": [{"name": "A", "active": 1}]})", "/objects/0/active", "expected true or false"},
    {"children not a list", R"({"objects": [{"name": "A", "children": {}}]})", "/objects/0/children", "expected an array"},
    // Components.
    {"components not a list", R"({"objects": [{"name": "A", "components": {"type": "Gadget"}}]})",
     "/objects/0/components", "expected an array of components"},
    {"component without a type", R"({"objects": [{"name": "A", "components": [{"count": 1}]}]})",
     "/objects/0/components/0", "needs a \"type\""},
    {"type not a name", R"({"objects": [{"name": "A", "components": [{"type": 5}]}]})", "/objects/0/components/0/type",
     "expected a component type name"},
    {"unknown component type", R"({"objects": [{"name": "A", "components": [{"type": "Gadjet"}]}]})",
     "/objects/0/components/0/type", "unknown component type \"Gadjet\" (did you mean \"Gadget\"?)"},
    {"unknown field", GadgetScene(R"("cuont": 1)"), kGadgetField + "cuont", "did you mean \"count\""},
    // A key is shown in the place as text is quoted: on one line, and cut when long.
    {"unknown field with a line break", GadgetScene(R"("co\nunt": 1)"), kGadgetField + "co\\u000aunt", "unknown"},
    {"unknown field of a thousand letters", GadgetScene("\"" + std::string(1000, 'k') + "\": 1"),
     kGadgetField + std::string(60, 'k') + "...", "unknown"},
    // Field values.
    {"bool from a string", GadgetScene(R"("on": "yes")"), kGadgetField + "on", "expected true or false, found the string \"yes\""},
    {"int from a string", GadgetScene(R"("count": "3")"), kGadgetField + "count", "expected a whole number"},
    {"int with a fraction", GadgetScene(R"("count": 2.5)"), kGadgetField + "count", "expected a whole number, found the number 2.5"},
    {"int too large", GadgetScene(R"("count": 3000000000)"), kGadgetField + "count", "too large for a 32-bit integer"},
    {"int too small", GadgetScene(R"("count": -3000000000)"), kGadgetField + "count", "out of the range of a 32-bit integer"},
    {"float beyond single precision", GadgetScene(R"("speed": 1e39)"), kGadgetField + "speed", "too large for a single-precision float"},
    {"float from null", GadgetScene(R"("speed": null)"), kGadgetField + "speed", "expected a number, found null"},
    {"string from a number", GadgetScene(R"("label": 1)"), kGadgetField + "label", "expected a string"},
    {"Vec2 element", GadgetScene(R"("size": [1, "x"])"), kGadgetField + "size/1", "expected a number"},
    {"colour of three", GadgetScene(R"("tint": [1, 1, 1])"), kGadgetField + "tint", "expected an array [r, g, b, a]"},
    {"colour out of range", GadgetScene(R"("tint": [0, 0, 255, 1])"), kGadgetField + "tint/2", "run from 0 to 1, found 255"},
    {"unknown enum name", GadgetScene(R"("shade": "Drak")"), kGadgetField + "shade",
     "unknown name \"Drak\" (did you mean \"Dark\"?); expected one of Light, Dark, Solarized"},
    {"enum from a number", GadgetScene(R"("shade": 1)"), kGadgetField + "shade", "expected one of the names Light, Dark, Solarized"},
    {"unknown key in a struct", GadgetScene(R"("trim": {"colour": [0, 0, 0, 1]})"), kGadgetField + "trim/colour", "unknown key"},
    {"struct from an array", GadgetScene(R"("trim": [])"), kGadgetField + "trim", "expected an object"},
    {"vector from an object", GadgetScene(R"("path": {})"), kGadgetField + "path", "expected an array"},
    {"vector element", GadgetScene(R"("path": [[0, 0], [1]])"), kGadgetField + "path/1", "expected an array [x, y]"},
    {"bool vector element", GadgetScene(R"("flags": [true, 0])"), kGadgetField + "flags/1", "expected true or false"},
    {"struct in a vector", GadgetScene(R"("trims": [{}, {"marks": [1.5]}])"), kGadgetField + "trims/1/marks/0", "whole number"},
    // References.
    {"reference to no object", GadgetScene(R"("anchor": "C")"), kGadgetField + "anchor", "no object has the path \"C\""},
    {"reference by an empty path", GadgetScene(R"("anchor": "")"), kGadgetField + "anchor", "no object has the path \"\""},
    {"reference past a leaf", GadgetScene(R"("anchor": "B/X")"), kGadgetField + "anchor", "no object has the path \"B/X\""},
    {"reference to an object without the component", GadgetScene(R"("marker": "A")"), kGadgetField + "marker",
     "\"A\" has no Marker"},
    {"reference as a number", GadgetScene(R"("partner": 0)"), kGadgetField + "partner", "expected a path of object names or null"},
    {"reference in a vector", GadgetScene(R"("markers": ["B", "Z"])"), kGadgetField + "markers/1", "no object has the path \"Z\""},
    {"reference in a struct", GadgetScene(R"("trim": {"anchor": "Q"})"), kGadgetField + "trim/anchor", "\"Q\""},
};

class SceneRefusal : public ::testing::TestWithParam<Refusal> {};

TEST_P(SceneRefusal, GivesOneLineWithFilePlaceAndReason) {
    const auto registry = MakeTestRegistry();
    const Refusal& refusal = GetParam();
    const SceneLoad load = Read(*registry, refusal.text);
    EXPECT_FALSE(load.scene);
    // The colon and space close the place, so a longer place doesn't pass for a shorter one:
    // "/objects/0/name: " doesn't begin with "/objects/0: ".
    const std::string prefix = "test.json: " + refusal.place + ": ";
    // substr stops at the end of a shorter line, so even an empty error is compared and reported.
    EXPECT_EQ(load.error.substr(0, prefix.size()), prefix) << load.error;
    EXPECT_NE(load.error.find(refusal.reason), std::string::npos) << load.error;
    EXPECT_GT(load.error.size(), prefix.size()) << "a reason follows the place";
    EXPECT_EQ(load.error.find("json.exception"), std::string::npos) << "the parser's own prefix is cut: " << load.error;
    EXPECT_EQ(load.error.find('\n'), std::string::npos) << load.error;
}

// GoogleTest wants test names unique within a suite, so NameByLabel has to give each row its own:
// two rows should not share a label.
INSTANTIATE_TEST_SUITE_P(Cases, SceneRefusal, ::testing::ValuesIn(kRefusals), NameByLabel());

// Validators see the whole scene and name the object, component or field at fault.
class SceneValidation : public ::testing::Test {
protected:
    // Puzzle, Dot and the Gadget each have a sibling before them, which puts each at index 1: the
    // Gadget's place is /objects/1/children/1/components/1. With index 0 throughout, a place that
    // lost count would go unnoticed.
    const char* scene = R"({"objects": [{"name": "Before"}, {"name": "Puzzle", "children": [{"name": "Spare"},
        {"name": "Dot", "components": [{"type": "Marker", "id": 1}, {"type": "Gadget", "count": -1}]}]}]})";

    // Reads the scene with `check` added as a validator and returns the error line. The check is
    // handed the Dot, so the scene text must keep an object at Puzzle/Dot.
    std::string Refuse(std::function<std::optional<SceneProblem>(const Object& dot)> check) {
        const auto registry = MakeTestRegistry();
        registry->AddSceneValidator([check](const SceneCandidate& candidate) {
            return check(*Find(candidate.roots, "Puzzle/Dot"));
        });
        return Read(*registry, scene).error;
    }
};

TEST_F(SceneValidation, NamesTheObjectComponentOrFieldAtFault) {
    // The place counts positions in the file, the path in parentheses follows the names; both lead
    // to the same Dot.
    EXPECT_EQ(Refuse([](const Object& dot) { return SceneProblem::At(dot, "outside the grid"); }),
              "test.json: /objects/1/children/1 (Puzzle/Dot): outside the grid");
    // The index counts the object's components of whatever type: Marker is 0, Gadget is 1.
    EXPECT_EQ(Refuse([](const Object& dot) { return SceneProblem::At(*dot.GetComponent<Gadget>(), "no square dot below"); }),
              "test.json: /objects/1/children/1/components/1 (Puzzle/Dot): no square dot below");
    EXPECT_EQ(Refuse([](const Object& dot) {
                  return SceneProblem::At(*dot.GetComponent<Gadget>(), "count", "cannot be negative");
              }),
              "test.json: /objects/1/children/1/components/1/count (Puzzle/Dot): cannot be negative");
    EXPECT_EQ(Refuse([](const Object& dot) {
                  // The field is text added to the component's place, so it can go deeper than a
                  // field name, here to the second element of a list. The scene text gives this
                  // Gadget no markers, and the place is formed all the same.
                  return SceneProblem::At(*dot.GetComponent<Gadget>(), "markers/1", "names a dot off the board");
              }),
              "test.json: /objects/1/children/1/components/1/markers/1 (Puzzle/Dot): names a dot off the board");
    // An object from outside the candidate has no place in the file, so the line falls back to
    // "/", the whole scene. It shares the name "Dot" with one that is inside, so a match by name
    // would give a wrong place. The world is declared first because the object lives in it and
    // must be destroyed before it.
    TemplateWorld elsewhere;
    const Object outside(elsewhere.world, "Dot");
    EXPECT_EQ(Refuse([&outside](const Object&) { return SceneProblem::At(outside, "not in this scene"); }),
              "test.json: /: not in this scene");
}

TEST_F(SceneValidation, RunsInOrderOnTheFullyReadSceneAndKnowsItsBuildIndex) {
    const auto registry = MakeTestRegistry();
    // Collects what the validators saw; the one entry expected at the end shows both that the
    // build index arrived and that the third validator didn't run.
    std::vector<int> seen;
    registry->AddSceneValidator([&seen](const SceneCandidate& candidate) -> std::optional<SceneProblem> {
        seen.push_back(candidate.buildIndex);
        // References are bound and the tree is whole when validators run.
        EXPECT_EQ(Find(candidate.roots, "Puzzle/Dot")->GetComponent<Gadget>()->count, -1);
        EXPECT_EQ(candidate.file, "test.json");
        return std::nullopt;
    });
    registry->AddSceneValidator([](const SceneCandidate&) { return SceneProblem::OfScene("no board"); });
    registry->AddSceneValidator([&seen](const SceneCandidate&) -> std::optional<SceneProblem> {
        seen.push_back(99);  // never reached: the first refusal ends the read
        return std::nullopt;
    });
    const SceneLoad load = ReadScene(scene, "test.json", *registry, {.buildIndex = 4});
    EXPECT_EQ(load.error, "test.json: /: no board");
    EXPECT_EQ(seen, std::vector<int>{4});
    // The same text and registry are accepted once validators are off, so the refusal above came
    // from the validators alone.
    EXPECT_TRUE(ReadScene(scene, "test.json", *registry, {.runValidators = false}));
}

// Scenes are read into worlds of their own, never into the game's; what must not survive a broken
// level is the rest of the list: the scenes read before it are dropped with it.
TEST(SceneAllOrNothing, ABrokenLevelRefusesTheWholeBuildList) {
    const auto registry = MakeTestRegistry();
    TempFolder folder;
    folder.Write("main.json", R"({"objects": [{"name": "Main"}]})");
    // B carries a Marker, so this level is good; the next differs from it by the one name that
    // leads nowhere.
    folder.Write("levels/001.json", GadgetScene(R"("count": 5, "markers": ["B"])"));
    // The broken reference is only found after every object of the level has been built.
    folder.Write("levels/002.json", GadgetScene(R"("count": 5, "markers": ["B", "Nowhere"])"));
    const auto good = folder.Write("good.json", R"({"scenes": ["main.json", "levels/001.json"]})");
    // Shows first that these two scenes load without the third; otherwise the empty list below
    // could have another cause.
    ASSERT_EQ(LoadBuildList(good, *registry).scenes.size(), 2u);
    const auto list = folder.Write("build.json", R"({"scenes": ["main.json", "levels/001.json", "levels/002.json"]})");

    // The last level has to be read within this call, as the checks below look for its error in
    // the result at once.
    const BuildListLoad load = LoadBuildList(list, *registry, SceneReading::AllNow);
    EXPECT_TRUE(load.scenes.empty());
    // The line names the level's own file, not the build list that led to it, and writes the path
    // with forward slashes.
    EXPECT_EQ(load.error, (folder.path() / "levels/002.json").generic_string() + ": " + kGadgetField +
                              "markers/1: no object has the path \"Nowhere\"");
}

// In a scene file "type" is the key that says which component it is, so a field of that name could
// not be told apart from it.
struct TypeField : ComponentOf<TypeField> {
    int type = 0;
    template <class V>
    void VisitFields(V& visit) {
        visit("type", type);
    }
};

// Two members under one key: a file can't give both, since a key that appears twice in one object
// is refused.
struct TwiceField : ComponentOf<TwiceField> {
    int a = 0, b = 0;
    template <class V>
    void VisitFields(V& visit) {
        visit("a", a);
        visit("a", b);
    }
};

// EXPECT_DEATH runs its statement in a child process, so the registry can end the program without
// ending the test. The suite's name ends in DeathTest, which makes GoogleTest run it ahead of
// ordinary suites.
TEST(ComponentRegistryDeathTest, RefusesAmbiguousRegistrations) {
    // Here the name is taken by another type; the next line is the opposite case, a known type
    // under a new name.
    EXPECT_DEATH(MakeTestRegistry()->Register<Stranger>("Gadget"), "\"Gadget\" is registered twice");
    EXPECT_DEATH(MakeTestRegistry()->Register<Gadget>("Gadget2"), "already registered");
    EXPECT_DEATH(ComponentRegistry().Register<TypeField>("TypeField"), "field named \"type\"");
    EXPECT_DEATH(ComponentRegistry().Register<TwiceField>("TwiceField"), "lists the field \"a\" twice");
}

}  // namespace
}  // namespace qv::test
