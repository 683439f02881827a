// The screen's words for the player's pointer: the scenes speak of taps, as a phone's player makes
// them; where the device has no touch screen the solved screen asks for a click instead.
#pragma once

namespace qv {

class PointerWording {
public:
    // Whether the device has a touch screen; a phone's wording until told otherwise.
    void SetTouchScreen(bool touchScreen) { touchScreen_ = touchScreen; }
    // Called before every frame: a solved screen shown anew gets the device's wording.
    void BeforeStep() const;

private:
    bool touchScreen_ = true;
};

}  // namespace qv
