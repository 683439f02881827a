#include "game/screen/settings_page.h"

#include <cstdint>

#include "engine/world.h"
#include "game/dots/game_colors.h"
#include "game/feedback/player_feedback.h"
#include "game/screen/skin_color.h"
#include "game/screen/ui_elements.h"
#include "game/screen/ui_manager.h"

namespace qv {

namespace {

// The frame of the world that last asked for the page; the page comes at the start of the next.
const World* askingWorld = nullptr;
std::int64_t askedInFrame = -1;

const char* OnOff(bool on) { return on ? "On" : "Off"; }

}  // namespace

Ref<SettingsPage> SettingsPage::Instance;

bool SettingsPage::Open(const World& world) {
    return Instance || (askingWorld == &world && askedInFrame == world.clock().frameCount());
}

void SettingsPage::Show(World& world) {
    if (Open(world)) return;
    askingWorld = &world;
    askedInFrame = world.clock().frameCount();
    world.LoadSceneRootAdditive(kSettingsScene, "Settings");
}

void SettingsPage::OnCreate() {
    if (!world().isPlaying()) return;
    Instance = this;
    // In the screen's own canvas, last, so that the page covers all of it and the level beneath.
    if (Object* canvas = world().FindByPath("Canvas"); canvas && canvas != &object()) object().SetParent(canvas);
    settings = PlayerSettings::Stored();
    if (VibrationRow && !world().feedback().canVibrate) VibrationRow->SetActive(false);  // no row to press in vain
    ShowValues();
    Recolor();
}

void SettingsPage::OnFrame() {
    if (closing) return;
    if (world().input().KeyDown(Key::Escape)) {
        world().input().keysDown.clear();  // the page takes the key: the menu beneath stays open
        return Close();
    }
    if (Object* row = PressedRow()) Toggle(row);
}

void SettingsPage::Close() {
    closing = true;
    world().Destroy(object());
}

Object* SettingsPage::PressedRow() {
    const std::optional<Vec2> point = press.Take(world().input());
    if (!point) return nullptr;
    for (const Ref<Object>* row : {&SkinRow, &MarksRow, &SoundRow, &VibrationRow, &DoneButton})
        if (ElementContains(*row, *point)) return row->get();
    return nullptr;
}

void SettingsPage::Toggle(Object* row) {
    UIManager* screen = UIManager::Instance.get();
    if (row == DoneButton.get()) return Close();
    if (row == SkinRow.get()) {
        if (screen) screen->ChangeSkin();
        Recolor();
    } else if (row == MarksRow.get()) {
        settings.colorMarks = !settings.colorMarks;
        if (screen) {
            screen->ColorMarks = settings.colorMarks;
            screen->UpdateUIcolors();  // the board's dots take their marks, or lose them
        }
    } else if (row == SoundRow.get()) {
        settings.sound = !settings.sound;
    } else if (row == VibrationRow.get()) {
        settings.vibration = !settings.vibration;
    }
    settings.Store();
    ShowValues();
    GiveFeedback(world(), SoundCue::Turn);  // heard or felt only when now on
}

void SettingsPage::ShowValues() {
    const UIManager* screen = UIManager::Instance.get();
    if (SkinValue) SkinValue->text = screen ? screen->CurrentSkin : GameColors::LightSkin;
    if (MarksValue) MarksValue->text = OnOff(settings.colorMarks);
    if (SoundValue) SoundValue->text = OnOff(settings.sound);
    if (VibrationValue) VibrationValue->text = OnOff(settings.vibration);
}

// Each element takes the colour its scene names: the labels the texts' colour, the values the quiet one.
void SettingsPage::Recolor() { PaintBySkinRoles(object()); }

}  // namespace qv
