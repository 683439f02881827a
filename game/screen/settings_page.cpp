#include "game/screen/settings_page.h"


#include "engine/game_services.h"
#include "engine/world.h"
#include "game/dots/game_colors.h"
#include "game/feedback/player_feedback.h"
#include "game/screen/name_page.h"
#include "game/screen/skin_color.h"
#include "game/screen/ui_elements.h"
#include "game/screen/ui_manager.h"

namespace qv {

namespace {

const char* OnOff(bool on) { return on ? "On" : "Off"; }

}  // namespace

Ref<SettingsPage> SettingsPage::Instance;

// Asked for from the menu, which cannot ask twice: from the next frame the page takes the input.
void SettingsPage::Show(World& world) {
    if (!Instance) world.LoadSceneRootAdditive(kSettingsScene, "Settings");
}

void SettingsPage::OnCreate() {
    if (!world().isPlaying()) return;
    Instance = this;
    // In the screen's own canvas, last, so that the page covers all of it and the level beneath.
    if (Object* canvas = world().FindByPath("Canvas"); canvas && canvas != &object()) object().SetParent(canvas);
    settings = PlayerSettings::Stored();
    if (VibrationRow && !world().feedback().canVibrate) VibrationRow->SetActive(false);  // no row to press in vain
    // A name is the game services' to keep: no row without a player there.
    const GameServicesClient* services = world().services();
    if (NameRow && (!services || services->PlayerId().empty())) NameRow->SetActive(false);
    ShowValues();
    Recolor();
    ShowFocus();
    ShowPage(*this, *this);
}

void SettingsPage::TakeInput(Input& input) {
    ShowValues();  // a name changed on the name page shows on coming back
    for (const KeyPress key : input.keysDown)
        if (!closing) KeyPressed(key.key);
    if (closing) return;
    if (Object* row = PressedRow(input)) Toggle(row);
    ShowFocus();
}

bool SettingsPage::Clickable(Vec2 screen) const { return !closing && RowAt(screen); }

void SettingsPage::KeyPressed(Key key) {
    switch (focus.Key(key, static_cast<int>(ShownRows().size()))) {
        case RowFocus::Action::Back: return Close();
        case RowFocus::Action::Pick: return Toggle(FocusedRow());
        case RowFocus::Action::Moved:
        case RowFocus::Action::None: return;
    }
}

void SettingsPage::Close() {
    if (closing) return;
    closing = true;
    ClosePage(*this);
    world().Destroy(object());
}

std::vector<Object*> SettingsPage::ShownRows() const {
    std::vector<Object*> rows;
    for (const Ref<Object>* row : {&SkinRow, &MarksRow, &SoundRow, &VibrationRow, &NameRow, &DoneButton})
        if (Object* o = row->get(); o && o->activeInHierarchy()) rows.push_back(o);
    return rows;
}

Object* SettingsPage::FocusedRow() const {
    const std::vector<Object*> rows = ShownRows();
    const int at = focus.at();
    return at >= 0 && at < static_cast<int>(rows.size()) ? rows[static_cast<std::size_t>(at)] : nullptr;
}

// The highlight takes the rectangle of the row it is on; a touch or a click hides it, as it does
// the board's cursor.
void SettingsPage::ShowFocus() {
    if (!Focus) return;
    const Object* row = FocusedRow();
    const auto* rowRect = row ? row->GetComponent<RectTransform>() : nullptr;
    auto* rect = Focus->object().GetComponent<RectTransform>();
    SetObjectActive(Focus, rowRect && rect);
    if (!rowRect || !rect) return;
    rect->anchorMin = rowRect->anchorMin;
    rect->anchorMax = rowRect->anchorMax;
    rect->pivot = rowRect->pivot;
    rect->anchoredPosition = rowRect->anchoredPosition;
    rect->sizeDelta = rowRect->sizeDelta;
}

Object* SettingsPage::PressedRow(const Input& input) {
    const std::optional<Vec2> point = press.Take(input);
    if (input.touchCount() > 0 || input.mouseHeld) focus.Hide();
    return point ? RowAt(*point) : nullptr;
}

Object* SettingsPage::RowAt(Vec2 screen) const {
    for (const Ref<Object>* row : {&SkinRow, &MarksRow, &SoundRow, &VibrationRow, &NameRow, &DoneButton})
        if (ElementContains(*row, screen)) return row->get();
    return nullptr;
}

void SettingsPage::Toggle(Object* row) {
    UIManager* screen = UIManager::Instance.get();
    if (row == DoneButton.get()) return Close();
    if (row == NameRow.get()) return NamePage::Show(world());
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
    if (const GameServicesClient* services = world().services(); NameValue && services) NameValue->text = services->PlayerName();
}

// Each element takes the colour its scene names: the labels the texts' colour, the values the quiet one.
void SettingsPage::Recolor() { PaintBySkinRoles(object()); }

}  // namespace qv
