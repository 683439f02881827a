// The status line, signing in and out of the game-services platform, and the leaderboard reports.
#include <cstdint>

#include "engine/game_services.h"
#include "engine/world.h"
#include "game/dots/game_colors.h"
#include "game/progress/game_status_storage.h"
#include "game/screen/ui_elements.h"
#include "game/screen/ui_manager.h"

namespace qv {

GameServicesClient* UIManager::Services() const { return world().services(); }

bool UIManager::SignedIn() const {
    const GameServicesClient* services = Services();
    return services && services->IsAuthenticated();
}

void UIManager::SetSNSStatusLive(const std::string& status) {
    if (!SNSStatusLive) return;
    if (MenuOpen()) {
        SNSStatusLive->text = status;
        SetFadeTarget(SNSStatusLive, 1);
    } else if (status.empty()) {
        SNSStatusLive->text = "";
        SetAlpha(SNSStatusLive, 0);
        SetFadeTarget(SNSStatusLive, 0);
    }
    // A message while the menu is closed is dropped: the status line belongs to the menu.
}

void UIManager::ShowSignInPicture(bool signedIn) {
    if (!LeaderboardLogo) return;
    LeaderboardLogo->sprite = signedIn ? LeaderboardLoggedIn : LeaderboardLoggedOut;
    LeaderboardLogo->color = signedIn ? Color{1, 1, 1, 1} : GameColors::GetLogoColor();
}

void UIManager::Authenticate() {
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
    SetSNSStatusLive("Google Play: login started");
    openLeaderBoardAfterLogin = openLeaderBoardAfterLoginArgument;
    Authenticate();
}

void UIManager::OnFocus(bool hasFocus) {
    if (!hasFocus || SignedIn() || !GameStatusStorage::getBool(GameStatusStorage::LoggedInGooglePlayKey)) return;
    openLeaderBoardAfterLogin = false;
    Authenticate();  // silently: the status line shows nothing for the automatic sign-in
}

void UIManager::AuthenticateAction(bool success) {
    if (success) {
        if (openLeaderBoardAfterLogin && Services()) Services()->ShowLeaderboard(leaderboard);
        ShowSignInPicture(true);
        SetFadeTarget(LeaderboardShareLogo, 1);
        SetSNSStatusLive("Google Play: logged in");
        if (!MenuOpen()) SetAlpha(LeaderboardShareLogo, 1);
        AddBestScoreToLeaderboard();
        GameStatusStorage::setBool(GameStatusStorage::LoggedInGooglePlayKey, true);
    } else {
        ShowSignInPicture(false);
        SetFadeTarget(LeaderboardShareLogo, LogosTransparencyWhenLoggedOut);
        SetSNSStatusLive("Google Play: login failed");
        if (!MenuOpen()) SetAlpha(LeaderboardShareLogo, LogosTransparencyWhenLoggedOut);
        GameStatusStorage::setBool(GameStatusStorage::LoggedInGooglePlayKey, false);
    }
}

void UIManager::Logout() {
    if (GameServicesClient* services = Services()) services->SignOut();
    ShowSignInPicture(false);
    SetFadeTarget(LeaderboardShareLogo, LogosTransparencyWhenLoggedOut);
    SetSNSStatusLive("Google Play: logged out");
    GameStatusStorage::setBool(GameStatusStorage::LoggedInGooglePlayKey, false);
}

void UIManager::AddBestScoreToLeaderboard() {
    const int score = GameStatusStorage::getInt(BestScoreKeyOf(currentLevel));
    if (score == 0 || leaderboard.empty() || !SignedIn()) return;
    if (!scoreReported) {
        DebugLog* log = &world().log();
        scoreReported = [log](bool success) { log->Log(success ? "Update Score Success" : "Update Score Fail"); };
    }
    Services()->ReportScore(static_cast<std::int64_t>(score), leaderboard, scoreReported);
}

}  // namespace qv
