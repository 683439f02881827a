// The browser's bold face is cut down to the characters the game's own labels use
// (web/tools/subset-fonts.sh): a bold text of a scene with another would be drawn in the device's
// bold font there, unlike the native build.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "content/scene_reader.h"
#include "engine/object_tree.h"
#include "engine/ui.h"
#include "session/game_content.h"
#include "tests/screen/source_text.h"

namespace qv {
namespace {

using Ranges = std::vector<std::pair<char32_t, char32_t>>;

// The bold face's characters, as the script gives them to pyftsubset: "U+0020-007E,U+2022,...".
Ranges BoldFaceCharacters() {
    const std::string script = ReadSource("web/tools/subset-fonts.sh");
    const std::string key = "common=\"";
    const auto at = script.find(key);
    // EXPECT rather than ASSERT, because gtest's ASSERT macros need a function returning void. The
    // empty list returned next stops the calling test at its own assertion.
    EXPECT_NE(at, std::string::npos) << "no common=\"...\" in the script";
    if (at == std::string::npos) return {};
    std::string list = script.substr(at + key.size(), script.find('"', at + key.size()) - at - key.size());
    // The script may break the list over lines with a backslash; each such join is cut out so that
    // no range is split by it.
    for (auto join = list.find("\\\n"); join != std::string::npos; join = list.find("\\\n")) list.erase(join, 2);
    Ranges ranges;
    std::stringstream items(list);
    for (std::string item; std::getline(items, item, ',');) {
        const auto dash = item.find('-');
        // Skips the "U+" and reads hex up to the dash: "U+0020-007E" gives 0x20 and 0x7E. Without
        // a dash, npos - 2 is still a huge count, so substr takes the rest of the item and the
        // range holds a single character.
        const auto first = static_cast<char32_t>(std::stoul(item.substr(2, dash - 2), nullptr, 16));
        const auto last = dash == std::string::npos ? first : static_cast<char32_t>(std::stoul(item.substr(dash + 1), nullptr, 16));
        ranges.emplace_back(first, last);
    }
    return ranges;
}

// The code points of valid UTF-8 text.
std::vector<char32_t> CodePoints(const std::string& text) {
    std::vector<char32_t> points;
    for (std::size_t k = 0; k < text.size();) {
        const auto lead = static_cast<unsigned char>(text[k]);
        // The lead byte tells the length of the sequence. No continuation byte is checked, so
        // malformed text would be misread or read past its end.
        const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        // The mask keeps the lead byte's payload: 5, 4 or 3 bits for lengths 2, 3 and 4. For the
        // bytes E2 80 A2 the point grows from 0x2 to 0x80 to 0x2022, the bullet.
        char32_t point = length == 1 ? lead : lead & (0x3F >> (length - 1));
        for (int i = 1; i < length; ++i) point = point << 6 | (static_cast<unsigned char>(text[k + i]) & 0x3F);
        points.push_back(point);
        k += length;
    }
    return points;
}

TEST(BoldTexts, OfTheGamesOwnScenesAreAllInTheBrowsersBoldFace) {
    const Ranges face = BoldFaceCharacters();
    ASSERT_FALSE(face.empty());
    auto inFace = [&](char32_t point) {
        for (const auto& [first, last] : face)
            if (point >= first && point <= last) return true;
        return false;
    };
    int bold = 0;
    for (const char* scene :
         {"data/scenes/main.json", "data/scenes/end.json", "data/scenes/level_list.json", "data/scenes/settings.json",
          "data/scenes/leaderboard.json"}) {
        const SceneLoad load = ReadScene(ReadSource(scene), scene, GameComponents());
        ASSERT_TRUE(load) << load.error;
        // Run on every object of the scene trees. Objects without a text, or with one that is not
        // bold, are passed over, since only the bold face is cut down this way.
        auto check = [&](const Object& object) {
            const UIText* text = object.GetComponent<UIText>();
            if (!text || !text->bold) return;
            ++bold;
            for (char32_t point : CodePoints(text->text))
                EXPECT_TRUE(inFace(point)) << scene << ": " << object.Path() << " \"" << text->text << "\" has U+"
                                           << std::hex << static_cast<unsigned>(point);
        };
        VisitTrees<const Object>(load.scene->roots(), check);
    }
    // Guards against passing for nothing: if the reader stopped finding bold labels, the loop
    // above would check no character and report no failure.
    EXPECT_GT(bold, 10) << "the scenes' bold labels were not found";
}

}  // namespace
}  // namespace qv
