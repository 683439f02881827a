// The status line, signing in and out of the game-services platform, and the leaderboard reports.
#include <cstdint>

#include "engine/game_services.h"
#include "engine/world.h"
#include "game/board/moves_made.h"
#include "game/dots/game_colors.h"
#include "game/dots/skin_roles.h"
#include "game/progress/game_status_storage.h"
#include "game/screen/name_page.h"
#include "game/screen/ui_elements.h"
#include "game/screen/ui_manager.h"

namespace qv {

GameServicesClient* UIManager::Services() const { return world().services(); }

bool UIManager::SignedIn() const {
    const GameServicesClient* services = Services();
    return services && services->IsAuthenticated();
}

std::string UIManager::ServicesName() const {
    const GameServicesClient* services = Services();
    return services ? services->PlatformName() : GameServicesClient::kPlatformName;
}

// With the menu open the line takes any text and fades in. With it closed, an empty status clears
// and hides the line at once, so no old message is there when the menu next opens.
void UIManager::SetSNSStatusLive(const std::string& status) {
    if (!Menu.SNSStatusLive) return;
    if (MenuOpen()) {
        Menu.SNSStatusLive->text = status;
        SetFadeTarget(Menu.SNSStatusLive, 1);
    } else if (status.empty()) {
        Menu.SNSStatusLive->text = "";
        SetAlpha(Menu.SNSStatusLive, 0);
        SetFadeTarget(Menu.SNSStatusLive, 0);
    }
    // A message while the menu is closed is dropped: the status line belongs to the menu.
}

// Signed in, the picture is drawn in the texts' colour, firmer than the signed-out grey: white
// would vanish on the light menus. The label says what a tap will do.
void UIManager::ShowSignInPicture(bool signedIn) {
    if (UIText* label = Menu.LeaderboardLogLabel.get()) label->text = signedIn ? "Sign out" : "Sign in";
    if (!Menu.LeaderboardLogo) return;
    Menu.LeaderboardLogo->sprite = signedIn ? Menu.LeaderboardLoggedIn : Menu.LeaderboardLoggedOut;
    Menu.LeaderboardLogo->color = signedIn ? GameColors::GetTextColor() : SkinRoleColor(SkinRole::Logo);
}

void UIManager::Authenticate() {
    // The answer can come after this manager is gone; the Ref then tests false and the answer is
    // dropped.
    Ref<UIManager> self(this);
    auto done = [self](bool success) {
        if (self) self->AuthenticateAction(success);
    };
    if (GameServicesClient* services = Services())
        services->Authenticate(done);
    else
        world().Post([done] { done(false); });  // no platform: every sign-in fails
}

void UIManager::StartLogin(bool openLeaderBoardAfterLoginArgument) {
    SetSNSStatusLive(ServicesName() + ": login started");
    openLeaderBoardAfterLogin = openLeaderBoardAfterLoginArgument;
    Authenticate();
}

// Signs in again on return to the game, but only if the last attempt succeeded and the player has
// not logged out since. The flag is cleared so that the leaderboard does not open unasked.
void UIManager::OnFocus(bool hasFocus) {
    if (!hasFocus || SignedIn() || !GameStatusStorage::getBool(GameStatusStorage::LoggedInGooglePlayKey)) return;
    openLeaderBoardAfterLogin = false;
    Authenticate();  // silently: the status line shows nothing for the automatic sign-in
}

void UIManager::AuthenticateAction(bool success) {
    if (success && openLeaderBoardAfterLogin && Services()) Services()->ShowLeaderboard(level.leaderboard);
    ShowSignInPicture(success);
    const float shareAlpha = success ? 1.0f : LogosTransparencyWhenLoggedOut;
    SetFadeTarget(Menu.LeaderboardShareLogo, shareAlpha);
    SetSNSStatusLive(ServicesName() + (success ? ": logged in" : ": login failed"));
    if (!MenuOpen()) SetAlpha(Menu.LeaderboardShareLogo, shareAlpha);
    if (success) AddBestScoreToLeaderboard();
    // A player the sign-in just made is asked what others should call them.
    if (success && Services() && Services()->AsksForName()) NamePage::Show(world());
    GameStatusStorage::setBool(GameStatusStorage::LoggedInGooglePlayKey, success);
}

void UIManager::Logout() {
    if (GameServicesClient* services = Services()) services->SignOut();
    ShowSignInPicture(false);
    SetFadeTarget(Menu.LeaderboardShareLogo, LogosTransparencyWhenLoggedOut);
    SetSNSStatusLive(ServicesName() + ": logged out");
    GameStatusStorage::setBool(GameStatusStorage::LoggedInGooglePlayKey, false);
}

// Must run while the solved board is still current, since the moves are read from it and sent with
// level.bestScore.
void UIManager::KeepBestSolution() {
    const PuzzleMaker* board = CurrentPuzzle();
    GameServicesClient* services = Services();
    if (!board || !services || level.leaderboard.empty()) return;
    services->KeepSolution(level.leaderboard, level.bestScore, MovesMade(*board));
}

void UIManager::AddBestScoreToLeaderboard() {
    // The best as the level loaded it (one of another start dropped) or as its last solve made it.
    const int score = level.bestScore;
    if (score == 0 || level.leaderboard.empty() || !SignedIn()) return;
    if (!scoreReported) {
        DebugLog* log = &world().log();
        scoreReported = [log](bool success) { log->Log(success ? "Update Score Success" : "Update Score Fail"); };
    }
    Services()->ReportScore(static_cast<std::int64_t>(score), level.leaderboard, scoreReported);
}

}  // namespace qv
