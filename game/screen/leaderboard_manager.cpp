/*
 * Switches on the client's debug log, then initializes and activates it, and on playing frames
 * passes the same `ask` to LeaderboardPage::Follow.
 */
#include "game/screen/leaderboard_manager.h"

#include "engine/game_services.h"
#include "engine/world.h"

namespace qv {

void LeaderboardManager::OnCreate() {
    GameServicesClient* services = world().services();
    if (!services) return;
    services->EnableDebugLog(true);
    services->Initialize(GameServicesConfig{});
    services->Activate();
}

void LeaderboardManager::OnFrame() {
    if (world().isPlaying()) LeaderboardPage::Follow(world(), ask);
}

}  // namespace qv
