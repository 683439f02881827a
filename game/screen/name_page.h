// The name page: the name others see on the leaderboards, in a field that takes text (the
// system's text entry: the window's keyboard, a phone's own), with Save and Cancel. It opens by
// itself when the game services just made the player, with the server's default ("Player N") in
// the field, and from the settings page's Name row. Save sends the name; the server's refusal
// shows in its own words and the page stays open to change the name. Enter saves, Escape and
// Cancel go back, Backspace deletes the last character. A scene root of its own (kNameScene).
#pragma once

#include <string>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/ref.h"
#include "engine/ui.h"
#include "game/screen/fresh_press.h"
#include "game/screen/page_stack.h"

namespace qv {

class GameServicesClient;

class NamePage : public ComponentOf<NamePage>, public Page {
public:
    static constexpr int kNameScene = 1;  // the pages' place in the build list; the root "Name"
    static constexpr std::size_t kMostCharacters = 24;  // as the server keeps names
    static constexpr const char* kSavingText = "Saving...";
    static Ref<NamePage> Instance;  // the page while it shows

    Ref<Object> Field, SaveButton, CancelButton;
    Ref<UIText> FieldText, Message;

    // Asks for the page; it shows from the next frame. Without game services that keep names,
    // or content with no such page, nothing shows.
    static void Show(World& world);

    void OnCreate() override;
    void OnFrame() override;
    void TakeInput(Input& input) override;
    bool Clickable(Vec2 screen) const override;
    void Close();
    const std::string& typed() const { return name_; }

    template <class V>
    void VisitFields(V& visit) {
        visit("Field", Field);
        visit("FieldText", FieldText);
        visit("Message", Message);
        visit("SaveButton", SaveButton);
        visit("CancelButton", CancelButton);
    }

private:
    GameServicesClient* Services() const;
    void Type(const std::string& text);
    void DeleteLast();
    void Save();
    void Saved(const std::string& refusal);
    void ShowField();
    void Say(const std::string& words);

    std::string name_;
    FreshPress press;  // the tap that opened the page does not count
    bool saving = false;
    bool closing = false;
};

}  // namespace qv
