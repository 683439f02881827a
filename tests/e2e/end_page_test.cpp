// The end-of-levels page's way back: its arrow and the words beside it are one control.
#include <gtest/gtest.h>

#include "game/progress/no_more_levels_page.h"
#include "tests/e2e/game_fixture.h"

namespace qv::test {
namespace {

class EndPage : public GameTest {
protected:
    // From the last level to the page, its texts faded in.
    NoMoreLevelsPage& Open() {
        game.reset();
        store.SetInt("Quorvel.LastPlayedPuzzle", 5);
        store.SetInt("Quorvel.LastFinishedPuzzle", 5);
        StartSettled();
        Tap(kNext, 0.8f);
        EXPECT_EQ(Level(), 2);
        Seconds(1);
        return *game->world().FindAllActive<NoMoreLevelsPage>().front();
    }
    // The screen pixel (top-left origin) at shares (fx, fy) of an element's rectangle, from its
    // lower-left corner.
    Vec2 At(const UIText& element, float fx, float fy) {
        const auto r = element.object().GetComponent<RectTransform>()->ScreenRect();
        return {r[0] + fx * r[2], game->world().screenHeight() - (r[1] + fy * r[3])};
    }
    void TapAt(Vec2 point) {
        Press(point);
        Release();
        Seconds(0.2f);
    }
};

TEST_F(EndPage, TheArrowAndItsWordsLeadBackWhereverTheyAreTouched) {
    struct Case {
        const char* where;
        bool onArrow;
        float fx, fy;
    };
    for (const Case c : {Case{"the arrow's middle", true, 0.5f, 0.5f}, Case{"the arrow's outer edge", true, 0.1f, 0.5f},
                         Case{"between the arrow and the words", true, 1.0f, 0.5f},
                         Case{"the words", false, 0.5f, 0.5f}}) {
        SCOPED_TRACE(c.where);
        NoMoreLevelsPage& page = Open();
        const UIText& arrow = *page.Arrows.front();
        const UIText& words = *page.Texts.back();
        ASSERT_EQ(words.text, "Last level");
        const Vec2 point = At(c.onArrow ? arrow : words, c.fx, c.fy);
        TapAt({point.x, point.y - 200 * UIScaleFactor(1080, 1920)});
        EXPECT_EQ(Level(), 2) << "well above the control nothing happens";
        TapAt(point);
        EXPECT_EQ(Level(), 5);
    }
}

}  // namespace
}  // namespace qv::test
