// The window draws again only when the picture changes: any visible difference must count.
#include <gtest/gtest.h>

#include <functional>
#include <variant>

#include "platform/sdl/frame_change.h"

namespace qv::test {
namespace {

// Holds SameFrame to an exact comparison: two equal frames must match, and one small edit to
// either the list or an item must break the match. Frame builds the same shape, text and image on
// each call, in that order, and the edits depend on it because they reach items by index and kind.
DrawList Frame() {
    DrawList list;
    list.width = 1080;
    list.height = 1920;
    list.background = {0.9f, 0.9f, 0.9f, 1};
    list.items.push_back(ShapeItem{Mesh::Disc, {100, 200}, {50, 50}, 0, {1, 0, 0, 1}, 0});
    TextItem text;
    text.text = "Moves: 1";
    text.fontPixels = 52;
    text.place.size = {400, 76};
    list.items.push_back(text);
    ImageItem image;
    image.sprite = "panel";
    list.items.push_back(image);
    return list;
}

TEST(FrameChange, AnyVisibleDifferenceCountsAndAnEqualFrameDoesNot) {
    // Two separate calls give separate objects, so they can match only by value.
    EXPECT_TRUE(SameFrame(Frame(), Frame()));
    // Some edits are deliberately tiny: a centre moved from 200 to 200.25, or an alpha of 0.99 for
    // 1, would be lost to whole-pixel rounding or a loose tolerance.
    const std::pair<const char*, std::function<void(DrawList&)>> changes[] = {
        {"screen size", [](DrawList& l) { l.width = 1920; }},
        {"background", [](DrawList& l) { l.background.g = 0.8f; }},
        // Built in place: GCC 12 at -O2 takes a moved temporary variant for uninitialised.
        {"one item more", [](DrawList& l) { l.items.emplace_back(std::in_place_type<ShapeItem>); }},
        {"an item of another kind", [](DrawList& l) { l.items[2] = ShapeItem{}; }},
        {"a dot moved", [](DrawList& l) { std::get<ShapeItem>(l.items[0]).center.y += 0.25f; }},
        {"a dot fading", [](DrawList& l) { std::get<ShapeItem>(l.items[0]).color.a = 0.99f; }},
        {"a dot's size", [](DrawList& l) { std::get<ShapeItem>(l.items[0]).size.x = 51; }},
        {"a text's string", [](DrawList& l) { std::get<TextItem>(l.items[1]).text = "Moves: 2"; }},
        {"a text swinging", [](DrawList& l) { std::get<TextItem>(l.items[1]).place.rotation = 3; }},
        {"a picture swapped", [](DrawList& l) { std::get<ImageItem>(l.items[2]).sprite = "skin"; }},
        {"a picture mirrored", [](DrawList& l) { std::get<ImageItem>(l.items[2]).place.scale.x = -1; }},
    };
    for (const auto& [what, change] : changes) {
        // Starting afresh keeps edits from piling up, so a failure points to the one named.
        DrawList changed = Frame();
        change(changed);
        EXPECT_FALSE(SameFrame(Frame(), changed)) << what;
    }
}

}  // namespace
}  // namespace qv::test
