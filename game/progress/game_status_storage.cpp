/*
 * Passes typed reads and writes to one store pointer shared by the whole program. Booleans travel
 * through the integer accessors as 1 or 0, so they share the same handling of an unbound store.
 * The pointer is not owned: a store must outlive its binding.
 */
#include "game/progress/game_status_storage.h"

#include "engine/store.h"

namespace qv {

namespace {

KeyValueStore* boundStore = nullptr;

}  // namespace

void GameStatusStorage::Bind(KeyValueStore* store) { boundStore = store; }
KeyValueStore* GameStatusStorage::bound() { return boundStore; }

// Bindings must end in the reverse order of their creation, or an older one puts back the wrong
// store.
GameStatusStorage::Binding::Binding(KeyValueStore& store) : previous_(boundStore) { boundStore = &store; }
GameStatusStorage::Binding::~Binding() { boundStore = previous_; }

void GameStatusStorage::SetInt(const std::string& key, std::int32_t value) {
    if (boundStore) boundStore->SetInt(key, value);
}

std::int32_t GameStatusStorage::getInt(const std::string& key) { return boundStore ? boundStore->GetInt(key) : 0; }

void GameStatusStorage::setBool(const std::string& key, bool value) { SetInt(key, value ? 1 : 0); }

bool GameStatusStorage::getBool(const std::string& key) { return getInt(key) == 1; }

void GameStatusStorage::setString(const std::string& key, const std::string& value) {
    if (boundStore) boundStore->SetString(key, value);
}

std::string GameStatusStorage::getString(const std::string& key) {
    return boundStore ? boundStore->GetString(key) : std::string();
}

}  // namespace qv
