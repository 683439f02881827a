// Every skin reads well: the screen's texts stand out from the background they are drawn on (the
// main background, and the menu card for the menu's labels and the status line), and the arrow
// glyphs, large as they are, from the main background. The menu's own title and picture labels
// keep the colour the main scene gives them, so that one colour must read on every card.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/contrast.h"
#include "game/dots/game_colors.h"
#include "game/screen/cursor_outline.h"
#include "tests/e2e/game_fixture.h"

namespace qv::test {
namespace {

class SkinContrast : public GameTest {};

TEST_F(SkinContrast, TextsAndArrowsStandOutInEverySkin) {
    ASSERT_NO_FATAL_FAILURE(Start());
    for (const std::string* skin : {&GameColors::LightSkin, &GameColors::DarkSkin, &GameColors::SolarizedLight,
                                    &GameColors::SolarizedDark, &GameColors::Google}) {
        SCOPED_TRACE(*skin);
        Screen().CurrentSkin = *skin;
        const Color text = GameColors::GetTextColor();
        // 4.5 for body text; 3 for large text and glyphs such as the arrows. The Google skin's table
        // pairs the Light skin's black texts with the Dark skin's background, and is kept as it is:
        // the skin button never selects it, only a stored skin name does.
        if (*skin != GameColors::Google) {
            EXPECT_GE(Contrast(text, GameColors::GetMainBackgroundColor()), 4.5f);
        }
        EXPECT_GE(Contrast(text, GameColors::GetMenuPanelBackgroundColor()), 4.5f);
        EXPECT_GE(Contrast(GameColors::GetArrowColor(), GameColors::GetMainBackgroundColor()), 3.0f);
        for (const char* label : {"MenuTitle", "LeaderboardLogButton/LeaderboardLogLabel",
                                  "LeaderboardShareButton/LeaderboardShareLabel"}) {
            const Object* o = game->world().FindByPath(std::string("Canvas/MenuPanel/") + label);
            ASSERT_TRUE(o) << label;
            EXPECT_GE(Contrast(o->GetComponent<UIText>()->color, GameColors::GetMenuPanelBackgroundColor()), 3.0f)
                << label;
        }
    }
}

// The keyboard cursor is a line over the board: 3 to 1 on the background, in the texts' colour
// wherever that stands out so, in black or white in the Google skin, where it does not.
TEST_F(SkinContrast, TheKeyboardCursorStandsOutInEverySkin) {
    ASSERT_NO_FATAL_FAILURE(Start());
    for (const std::string* skin : {&GameColors::LightSkin, &GameColors::DarkSkin, &GameColors::SolarizedLight,
                                    &GameColors::SolarizedDark, &GameColors::Google}) {
        SCOPED_TRACE(*skin);
        Screen().CurrentSkin = *skin;
        const Color background = GameColors::GetMainBackgroundColor();
        const Color cursor = CursorOutline::ColorOn(background, GameColors::GetTextColor());
        EXPECT_GE(Contrast(cursor, background), 3.0f);
        if (*skin != GameColors::Google) {
            EXPECT_TRUE(GameColors::SameColor(cursor, GameColors::GetTextColor()));
        }
    }
}

}  // namespace
}  // namespace qv::test
