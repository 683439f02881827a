// The settings page: skin, colour marks, sound and vibration, each a row that changes at a tap and
// shows its value; Done or the Escape key goes back to the menu. It is a scene of its own
// (kSettingsScene), loaded beside the level when the menu's settings button asks, and it stands
// in front of the whole screen, which ignores input while it shows. Every change is stored and
// shows at once.
#pragma once


#include "engine/component.h"
#include "engine/object.h"
#include "engine/ref.h"
#include "engine/ui.h"
#include "game/progress/player_settings.h"
#include "game/screen/fresh_press.h"

namespace qv {

class SettingsPage : public ComponentOf<SettingsPage> {
public:
    static constexpr int kSettingsScene = 1;  // the pages' place in the build list; the root "Settings"
    static Ref<SettingsPage> Instance;        // the page while it shows

    // The page's rows: the object whose rectangle takes the tap, and the text showing its value.
    Ref<Object> SkinRow, MarksRow, SoundRow, VibrationRow, DoneButton;
    Ref<UIText> SkinValue, MarksValue, SoundValue, VibrationValue;

    // Whether a page shows, or was asked for in this frame and shows from the next. Content with
    // no page at its build index shows none, and the screen goes on taking input.
    static bool Open(const World& world);
    // Asks for the page; it shows from the next frame.
    static void Show(World& world);

    void OnCreate() override;
    void OnFrame() override;
    void Close();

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
    }

private:
    // The row a fresh press lands on, or null.
    Object* PressedRow();
    void Toggle(Object* row);
    void ShowValues();
    void Recolor();

    PlayerSettings settings;
    FreshPress press;  // the tap that opened the page does not count
    bool closing = false;
};

}  // namespace qv
