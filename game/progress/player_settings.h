// The player's settings, kept in the store under keys of their own beside the progress keys. The
// skin is the one the skin button has always stored (GameStatusStorage::Skin); the others are
// 1 or 0, and a missing key reads as its default, so a store from before the settings existed
// plays as it did, with sound.
#pragma once

#include <string>

namespace qv {

struct PlayerSettings {
    static constexpr const char ColorMarksKey[] = "Quorvel.Settings.ColorMarks";
    static constexpr const char SoundKey[] = "Quorvel.Settings.Sound";
    static constexpr const char VibrationKey[] = "Quorvel.Settings.Vibration";

    bool colorMarks = false;  // a shape for each dot colour, so that a board reads without colour
    bool sound = true;
    bool vibration = true;

    // The settings in the bound store (GameStatusStorage::Bind); the defaults when none is bound.
    static PlayerSettings Stored();
    // Writes the three flags to the bound store.
    void Store() const;

    friend bool operator==(const PlayerSettings&, const PlayerSettings&) = default;
};

}  // namespace qv
