#include "game/screen/name_page.h"

#include <algorithm>

#include "engine/game_services.h"
#include "engine/world.h"
#include "game/screen/skin_color.h"
#include "game/screen/ui_elements.h"

namespace qv {

namespace {

bool StartsCharacter(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) != 0x80; }

std::size_t Characters(const std::string& text) {
    std::size_t count = 0;
    for (char byte : text) count += StartsCharacter(byte);
    return count;
}

// The typed text without what a name can never hold (controls, line breaks): the server would
// refuse it, and a phone's keyboard sends Enter as a line break.
std::string Printable(const std::string& text) {
    std::string kept;
    for (char byte : text) {
        const auto c = static_cast<unsigned char>(byte);
        if (c >= 0x20 && c != 0x7F) kept += byte;
    }
    return kept;
}

// The spaces round a name are not part of it, as the server trims them.
std::string Trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(' ') + 1 - first);
}

// The server's words begin in lower case, as a part of a sentence; on their own line they start
// with a capital.
std::string Sentence(std::string words) {
    if (!words.empty() && words[0] >= 'a' && words[0] <= 'z') words[0] = static_cast<char>(words[0] - 'a' + 'A');
    return words;
}

}  // namespace

Ref<NamePage> NamePage::Instance;

void NamePage::Show(World& world) {
    const GameServicesClient* services = world.services();
    if (Instance || !services || services->PlayerId().empty()) return;
    // Asked twice before it loads (two sign-ins answered at once), it still shows once.
    if (world.RootLoadPending(kNameScene, "Name")) return;
    world.LoadSceneRootAdditive(kNameScene, "Name");
}

GameServicesClient* NamePage::Services() const { return world().services(); }

void NamePage::OnCreate() {
    if (!world().isPlaying()) return;
    Instance = this;
    // In the screen's own canvas, last, so that the page covers all of it and any page beneath.
    if (Object* canvas = world().FindByPath("Canvas"); canvas && canvas != &object()) object().SetParent(canvas);
    if (const GameServicesClient* services = Services()) name_ = services->PlayerName();
    Say("");
    ShowField();
    PaintBySkinRoles(object());
    ShowPage(*this, *this);
}

// Where the field is, for the frontend's text entry (a phone's keyboard opens on it); the world
// forgets it at each frame's start.
void NamePage::OnFrame() {
    if (!world().isPlaying() || closing) return;
    TextField& field = world().input().textField;
    field.shown = true;
    field.text = name_;
    const auto* rect = Field ? Field->GetComponent<RectTransform>() : nullptr;
    if (rect) {
        const auto r = rect->ScreenRect();
        field.x = r[0], field.y = r[1], field.width = r[2], field.height = r[3];
    }
}

void NamePage::TakeInput(Input& input) {
    if (closing) return;
    if (!saving) Type(input.text);
    for (const KeyPress key : input.keysDown) {
        if (closing) return;
        if (key.key == Key::Escape) return Close();
        if (saving) continue;
        if (key.key == Key::Backspace) DeleteLast();
        if (key.key == Key::Enter) Save();
    }
    if (const std::optional<Vec2> point = press.Take(input)) {
        if (ElementContains(CancelButton, *point)) return Close();
        if (!saving && ElementContains(SaveButton, *point)) Save();
    }
}

bool NamePage::Clickable(Vec2 screen) const {
    return !closing && (ElementContains(CancelButton, screen) || (!saving && ElementContains(SaveButton, screen)));
}

void NamePage::Type(const std::string& text) {
    const std::string kept = Printable(text);
    if (kept.empty()) return;
    std::size_t room = kMostCharacters - std::min(kMostCharacters, Characters(name_));
    for (std::size_t at = 0; at < kept.size(); ++at) {
        if (StartsCharacter(kept[at])) {
            if (room == 0) break;
            --room;
        }
        name_ += kept[at];
    }
    Say("");
    ShowField();
}

void NamePage::DeleteLast() {
    while (!name_.empty()) {
        const char last = name_.back();
        name_.pop_back();
        if (StartsCharacter(last)) break;
    }
    Say("");
    ShowField();
}

void NamePage::Save() {
    GameServicesClient* services = Services();
    const std::string name = Trimmed(name_);
    if (!services) return Close();
    if (name == services->PlayerName()) return Saved("");  // nothing to change: the default kept
    saving = true;
    Say(kSavingText);
    ShowField();
    // The page may be gone when the answer comes (a level change, Escape meanwhile).
    Ref<NamePage> self(this);
    services->ChangeName(name, [self](const std::string& refusal) {
        if (NamePage* page = self.get()) page->Saved(refusal);
    });
}

void NamePage::Saved(const std::string& refusal) {
    saving = false;
    if (refusal.empty()) return Close();
    Say(Sentence(refusal));
    ShowField();
}

void NamePage::Close() {
    if (closing) return;
    closing = true;
    // Asked: whether the player chose a name or kept the default, the game asks no more.
    if (GameServicesClient* services = Services()) services->NameAsked();
    ClosePage(*this);
    world().Destroy(object());
}

void NamePage::ShowField() {
    // A bar after the text shows where typing goes, while the field takes it.
    if (FieldText) FieldText->text = saving ? name_ : name_ + "|";
}

void NamePage::Say(const std::string& words) {
    if (Message) Message->text = words;
}

}  // namespace qv
