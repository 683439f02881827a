/*
 * Reads and writes the flags through GameStatusStorage, so both use whichever store is bound at
 * the time of the call. Stored settings are a copy: a change to them lasts only after Store.
 */
#include "game/progress/player_settings.h"

#include "engine/store.h"
#include "game/progress/game_status_storage.h"

namespace qv {

namespace {

bool StoredFlag(const char* key, bool fallback) {
    const KeyValueStore* store = GameStatusStorage::bound();
    // Asking for the key first matters: getBool reads a missing one as false, which would turn
    // sound off.
    return store && store->HasKey(key) ? GameStatusStorage::getBool(key) : fallback;
}

}  // namespace

PlayerSettings PlayerSettings::Stored() {
    const PlayerSettings defaults;
    PlayerSettings settings;
    settings.colorMarks = StoredFlag(ColorMarksKey, defaults.colorMarks);
    settings.sound = StoredFlag(SoundKey, defaults.sound);
    settings.vibration = StoredFlag(VibrationKey, defaults.vibration);
    return settings;
}

void PlayerSettings::Store() const {
    GameStatusStorage::setBool(ColorMarksKey, colorMarks);
    GameStatusStorage::setBool(SoundKey, sound);
    GameStatusStorage::setBool(VibrationKey, vibration);
}

}  // namespace qv
