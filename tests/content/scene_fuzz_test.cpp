// No input crashes the reader: mutated files, wrong types in every place, random bytes and deep
// nesting all give either a scene that writes back and reads again, or one clean line.
#include <gtest/gtest.h>

#include <functional>

#include "content/json_text.h"
#include "content/scene_writer.h"
#include "content/utf8.h"
#include "content_test_support.h"
#include "engine/random.h"

namespace qv::test {
namespace {

class SceneFuzz : public ::testing::Test {
protected:
    std::unique_ptr<ComponentRegistry> registry = MakeTestRegistry();
    MemoryStore store;
    World world{{.store = &store}};
    Random random;
    int accepted = 0;

    void SetUp() override { random.Seed(20240611); }

    std::size_t Below(std::size_t n) { return n == 0 ? 0 : static_cast<std::size_t>(random.Range(0, static_cast<int>(n))); }

    // Either way, the outcome is well-formed.
    void Check(const std::string& text) {
        const SceneLoad load = ReadScene(text, "fuzz.json", *registry);
        if (!load) {
            ASSERT_EQ(load.error.rfind("fuzz.json: ", 0), 0u) << load.error;
            ASSERT_EQ(load.error.find('\n'), std::string::npos) << load.error;
            ASSERT_TRUE(IsValidUtf8(load.error)) << load.error;
            return;
        }
        ++accepted;
        SceneRoots copy = load.scene->Instantiate(world);
        std::vector<const Object*> roots;
        for (const auto& root : copy) roots.push_back(root.get());
        const SceneText written = WriteSceneText(roots, *registry);
        ASSERT_EQ(written.error, "") << text;
        ASSERT_TRUE(ReadScene(written.text, "again.json", *registry)) << written.text;
    }

    std::string Mutate(std::string text) {
        static const char* const kTokens[] = {"{", "}", "[", "]", ",", ":", "\"", "null", "true", "-0", "1e400",
                                              "1e39", "NaN", "99999999999999999999", "\"Board/A\"", "\"type\"",
                                              "\"Gadget\"", "\\u0000", "\xff", "\xc3", "0.5", "[0, 0, 0, 1]", "{}"};
        const std::size_t at = Below(text.size() + 1);
        switch (random.Range(0, 5)) {
            case 0:  // flip a byte
                if (!text.empty()) text[std::min(at, text.size() - 1)] = static_cast<char>(random.Range(0, 256));
                break;
            case 1:  // cut a run
                text.erase(at, Below(16) + 1);
                break;
            case 2:  // repeat a run
                text.insert(at, text.substr(at, Below(40) + 1));
                break;
            case 3:  // insert a token
                text.insert(at, kTokens[Below(std::size(kTokens))]);
                break;
            default:  // truncate
                text.resize(at);
                break;
        }
        return text;
    }
};

TEST_F(SceneFuzz, MutatedFilesNeverCrash) {
    std::string text = kFullScene;
    for (int i = 0; i < 3000; ++i) {
        // Mostly one to three mutations of the valid scene, sometimes a walk away from it.
        std::string mutated = i % 10 == 0 ? Mutate(text) : kFullScene;
        const int rounds = static_cast<int>(Below(3)) + 1;
        for (int r = 0; r < rounds; ++r) mutated = Mutate(mutated);
        if (i % 10 == 0) text = mutated;
        ASSERT_NO_FATAL_FAILURE(Check(mutated)) << mutated;
    }
    EXPECT_GT(accepted, 0);  // some mutations keep the file valid: those go all the way through
}

TEST_F(SceneFuzz, WrongTypesInEveryPlaceNeverCrash) {
    const Json scene = ParseJson(kFullScene).value;
    const Json replacements[] = {nullptr, true, 0, -1, 2.5, 1e300, "", "x", "Board/A", Json::array(),
                                 Json::object(), Json{1, 2, 3, 4, 5}, Json{{"type", "Gadget"}}};
    // Every place in the file, found by walking the parsed value: the keys and indices leading there.
    using Place = std::vector<std::string>;
    std::vector<Place> places;
    auto inside = [](Place at, std::string step) {
        at.push_back(std::move(step));
        return at;
    };
    std::function<void(const Json&, const Place&)> walk = [&](const Json& value, const Place& at) {
        places.push_back(at);
        if (value.is_object())
            for (const auto& [key, item] : value.items()) walk(item, inside(at, key));
        if (value.is_array())
            for (std::size_t i = 0; i < value.size(); ++i) walk(value[i], inside(at, std::to_string(i)));
    };
    walk(scene, {});
    ASSERT_GT(places.size(), 80u);
    for (const auto& place : places) {
        std::string shown;
        for (const std::string& step : place) shown += "/" + step;
        for (const Json& replacement : replacements) {
            Json changed = scene;
            Json* at = &changed;
            for (const std::string& step : place) at = at->is_array() ? &(*at)[std::stoul(step)] : &(*at)[step];
            *at = replacement;
            ASSERT_NO_FATAL_FAILURE(Check(changed.dump())) << shown << " = " << replacement.dump();
        }
    }
}

TEST_F(SceneFuzz, RandomBytesNeverCrash) {
    for (int i = 0; i < 500; ++i) {
        std::string bytes(Below(200), '\0');
        for (char& c : bytes) c = static_cast<char>(random.Range(0, 256));
        if (i % 2) bytes = "{\"objects\": [" + bytes;
        ASSERT_NO_FATAL_FAILURE(Check(bytes));
    }
}

// Objects nested `depth` levels through "children".
std::string NestedScene(int depth) {
    std::string text = R"({"objects": [)";
    for (int i = 0; i < depth; ++i) text += R"({"name": "n", "children": [)";
    for (int i = 0; i < depth; ++i) text += "]}";
    return text + "]}";
}

TEST_F(SceneFuzz, DeepNestingIsBoundedNotFatal) {
    Check(NestedScene(50));
    EXPECT_EQ(accepted, 1);  // a deep but sensible tree reads, copies and writes back
    const SceneLoad tooDeep = ReadScene(NestedScene(100), "deep.json", *registry);
    EXPECT_NE(tooDeep.error.find("nested more than 128 levels"), std::string::npos) << tooDeep.error;
    const SceneLoad brackets = ReadScene(std::string(1000000, '['), "brackets.json", *registry);
    EXPECT_NE(brackets.error.find("nested more than 128 levels"), std::string::npos);
}

}  // namespace
}  // namespace qv::test
