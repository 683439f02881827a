// The settings page: skin, colour marks, sound and vibration, each a row that changes at a tap and
// shows its value, and the player's name on the game services, which opens the name page; Done or the Escape key goes back to the menu. From the keyboard, the up and
// down arrows move a highlight over the rows and Space or Enter changes the one it is on. It is a
// scene of its own (kSettingsScene), loaded beside the level when the menu's settings button
// asks, and it stands in front of the whole screen as the top page. Every change is stored and
// shows at once.
#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/ref.h"
#include "engine/ui.h"
#include "game/progress/player_settings.h"
#include "game/screen/fresh_press.h"
#include "game/screen/page_stack.h"
#include "game/screen/row_focus.h"

namespace qv {

class SettingsPage : public ComponentOf<SettingsPage>, public Page {
public:
    static constexpr int kSettingsScene = 1;  // the pages' place in the build list; the root "Settings"
    static Ref<SettingsPage> Instance;        // the page while it shows

    // The page's rows: the object whose rectangle takes the tap, and the text showing its value.
    Ref<Object> SkinRow, MarksRow, SoundRow, VibrationRow, NameRow, DoneButton;
    Ref<UIText> SkinValue, MarksValue, SoundValue, VibrationValue, NameValue;
    Ref<UIImage> Focus;  // behind the row the keyboard is on; hidden until a key moves it

    // Asks for the page; it shows from the next frame. Content with no page at its build index
    // shows none, and the screen goes on taking input.
    static void Show(World& world);

    void OnCreate() override;
    void TakeInput(Input& input) override;
    bool Clickable(Vec2 screen) const override;
    void Close();
    // The row the keyboard is on, or null while the highlight is hidden.
    Object* FocusedRow() const;

    template <class V>
    void VisitFields(V& visit) {
        visit("SkinRow", SkinRow);
        visit("MarksRow", MarksRow);
        visit("SoundRow", SoundRow);
        visit("VibrationRow", VibrationRow);
        visit("DoneButton", DoneButton);
        visit("SkinValue", SkinValue);
        visit("MarksValue", MarksValue);
        visit("SoundValue", SoundValue);
        visit("VibrationValue", VibrationValue);
        visit("NameRow", NameRow);
        visit("NameValue", NameValue);
        visit("Focus", Focus);
    }

private:
    // The row a fresh press lands on, or null.
    Object* PressedRow(const Input& input);
    Object* RowAt(Vec2 screen) const;
    std::vector<Object*> ShownRows() const;
    void KeyPressed(Key key);
    void ShowFocus();
    void Toggle(Object* row);
    void ShowValues();
    void Recolor();

    PlayerSettings settings;
    FreshPress press;  // the tap that opened the page does not count
    RowFocus focus;    // over ShownRows
    bool closing = false;
};

}  // namespace qv
