// Every skin the skin button offers reads well: each text of the screen stands 4.5 to 1 from what
// is behind it (the main background, or the menu card for what sits on the menu), the tutorial's
// words too; the arrows, the controls drawn in their colour, the tutorial's ring and the keyboard
// cursor 3 to 1; the level list's rows, open or locked, read on their cards. The Google skin keeps
// its palette as specified, for stores that still name it; only its menu is held to the same mark.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/contrast.h"
#include "engine/object_tree.h"
#include "game/dots/game_colors.h"
#include "game/dots/skin_roles.h"
#include "game/screen/cursor_outline.h"
#include "game/screen/skin_color.h"
#include "tests/e2e/game_fixture.h"

namespace qv::test {
namespace {

const std::vector<const std::string*> kOfferedSkins{&GameColors::LightSkin, &GameColors::DarkSkin,
                                                     &GameColors::SolarizedDark, &GameColors::SolarizedLight};

Color Over(const Color& top, const Color& behind) {
    const float a = top.a;
    return {top.r * a + behind.r * (1 - a), top.g * a + behind.g * (1 - a), top.b * a + behind.b * (1 - a), 1};
}

bool OnMenu(const Object& o) {
    for (const Object* up = &o; up; up = up->parent())
        if (up->name == "MenuPanel") return true;
    return false;
}

class SkinContrast : public GameTest {
protected:
    void UseSkin(const std::string& skin) {
        Screen().CurrentSkin = skin;
        Screen().UpdateUIcolors();
    }
};

TEST_F(SkinContrast, EveryTextOfTheScreenStandsOutFromWhatIsBehindIt) {
    ASSERT_NO_FATAL_FAILURE(Start());
    std::vector<const std::string*> skins = kOfferedSkins;
    skins.push_back(&GameColors::Google);
    for (const std::string* skin : skins) {
        SCOPED_TRACE(*skin);
        UseSkin(*skin);
        int checked = 0;
        auto check = [&](Object& o) {
            const UIText* text = o.GetComponent<UIText>();
            const SkinColor* role = o.GetComponent<SkinColor>();
            if (!text || !role || o.name == "MenuPanel") return;
            const bool onMenu = OnMenu(o);
            if (*skin == GameColors::Google && !onMenu) return;
            const Color behind = onMenu ? GameColors::GetMenuPanelBackgroundColor() : GameColors::GetMainBackgroundColor();
            // Arrows are large glyphs and controls: 3 to 1. A dimmed control is one that is off,
            // so the colour is judged whole.
            const float least = role->role == SkinRole::Arrow ? 3.0f : 4.5f;
            EXPECT_GE(Contrast(text->color.WithAlpha(1), behind), least) << o.name;
            ++checked;
        };
        VisitTrees<Object>(game->world().roots(), check);
        if (*skin != GameColors::Google) {
            EXPECT_GE(checked, 20);
        }
    }
}

// The settings page is drawn on the menu's card colour: its labels, values and words read on it.
TEST_F(SkinContrast, TheSettingsPageReadsInEverySkin) {
    ASSERT_NO_FATAL_FAILURE(StartSettled());
    for (const std::string* skin : kOfferedSkins) {
        SCOPED_TRACE(*skin);
        UseSkin(*skin);
        Tap(kMenuButton);
        Tap("Canvas/MenuPanel/SettingsButton");
        const Object* page = game->world().FindByPath("Canvas/Settings");
        ASSERT_TRUE(page);
        int checked = 0;
        auto check = [&](const Object& o) {
            if (const UIText* text = o.GetComponent<UIText>()) {
                EXPECT_GE(Contrast(text->color.WithAlpha(1), GameColors::GetMenuPanelBackgroundColor()), 4.5f) << o.name;
                ++checked;
            }
        };
        VisitTree<const Object>(*page, check);
        EXPECT_GE(checked, 10);
        Escape();
        Escape();
        Seconds(0.5f);
        ASSERT_FALSE(MenuOpen());
    }
}

// The pictures of the controls, some with no label (the cog, the solved screen's logo), 3 to 1.
// The skin button's picture shows the skin's own colour and has its label beside it.
TEST_F(SkinContrast, ThePicturesOfTheControlsStandOutFromWhatIsBehindThem) {
    ASSERT_NO_FATAL_FAILURE(Start());
    for (const std::string* skin : kOfferedSkins) {
        SCOPED_TRACE(*skin);
        UseSkin(*skin);
        int checked = 0;
        auto check = [&](Object& o) {
            const UIImage* image = o.GetComponent<UIImage>();
            const SkinColor* role = o.GetComponent<SkinColor>();
            if (!image || !role || role->role != SkinRole::Logo) return;
            const Color behind = OnMenu(o) ? GameColors::GetMenuPanelBackgroundColor() : GameColors::GetMainBackgroundColor();
            EXPECT_GE(Contrast(image->color.WithAlpha(1), behind), 3.0f) << o.name;
            ++checked;
        };
        VisitTrees<Object>(game->world().roots(), check);
        EXPECT_GE(checked, 5);
    }
}

TEST_F(SkinContrast, TheTutorialAndTheKeyboardCursorStandOutOnTheBoard) {
    ASSERT_NO_FATAL_FAILURE(Start());
    for (const std::string* skin : kOfferedSkins) {
        SCOPED_TRACE(*skin);
        UseSkin(*skin);
        const Color background = GameColors::GetMainBackgroundColor();
        EXPECT_GE(Contrast(SkinRoleColor(SkinRole::TutorialRing), background), 3.0f);
        EXPECT_GE(Contrast(SkinRoleColor(SkinRole::TutorialText), background), 4.5f);
        const Color cursor = CursorOutline::ColorOn(background, GameColors::GetTextColor());
        EXPECT_GE(Contrast(cursor, background), 3.0f);
        EXPECT_TRUE(GameColors::SameColor(cursor, GameColors::GetTextColor()));
    }
    // The Google skin pairs the Light skin's black texts with the Dark skin's background: the
    // cursor turns white there.
    UseSkin(GameColors::Google);
    const Color background = GameColors::GetMainBackgroundColor();
    EXPECT_GE(Contrast(CursorOutline::ColorOn(background, GameColors::GetTextColor()), background), 3.0f);
    EXPECT_TRUE(GameColors::SameColor(SkinRoleColor(SkinRole::TutorialRing), GameColors::Google_TutorialCircle));
    EXPECT_TRUE(GameColors::SameColor(SkinRoleColor(SkinRole::TutorialText), GameColors::Google_ArrowsColor));
}

// A fresh store: level 1 open, the rest locked, so the list shows both kinds of row.
TEST_F(SkinContrast, OpenAndLockedLevelListRowsReadOnTheirCards) {
    ASSERT_NO_FATAL_FAILURE(StartSettled());
    for (const std::string* skin : kOfferedSkins) {
        SCOPED_TRACE(*skin);
        UseSkin(*skin);
        Tap(kMenuButton);
        Tap("Canvas/MenuPanel/LevelListButton");
        ASSERT_EQ(Dump()["levelListOpen"], true);
        for (const char* row : {"LevelList/Rows/Level1", "LevelList/Rows/Level3"}) {
            const Object* card = game->world().FindByPath(std::string(row) + "/Card");
            ASSERT_TRUE(card) << row;
            const Color behind = Over(card->GetComponent<UIImage>()->color, GameColors::GetMenuPanelBackgroundColor());
            for (const char* part : {"Number", "State", "Best", "Par"}) {
                const Object* o = game->world().FindByPath(std::string(row) + "/" + part);
                ASSERT_TRUE(o) << part;
                const UIText* text = o->GetComponent<UIText>();
                if (text->text.empty()) continue;
                EXPECT_GE(Contrast(Over(text->color, behind), behind), 4.5f) << row << " " << part;
            }
            const Object* mark = game->world().FindByPath(std::string(row) + "/Mark");
            EXPECT_GE(Contrast(Over(mark->GetComponent<UIImage>()->color, behind), behind), 3.0f) << row;
        }
        Escape();
        Escape();
        Seconds(0.5f);
        ASSERT_FALSE(MenuOpen());
    }
}

}  // namespace
}  // namespace qv::test
