#include "engine/services/local_game_services.h"

#include <charconv>
#include <utility>

#include "engine/input.h"
#include "engine/object.h"
#include "engine/store.h"
#include "engine/ui.h"
#include "engine/world.h"

namespace qv {
namespace {

std::optional<std::int64_t> ParseScore(const std::string& text) {
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

Object& AddPanel(World& world, Object* parent, const std::string& name, Vec2 anchorMin, Vec2 anchorMax,
                 Vec2 position, Vec2 size) {
    Object& o = world.CreateObject(name, parent);
    auto& rect = o.AddComponent<RectTransform>();
    rect.anchorMin = anchorMin;
    rect.anchorMax = anchorMax;
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
    return o;
}

void AddText(World& world, Object& card, const std::string& name, float y, const std::string& text,
             float fontSize, bool bold, Color color) {
    Object& o = AddPanel(world, &card, name, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, y}, {800, fontSize * 1.6f});
    auto& label = o.AddComponent<UIText>();
    label.text = text;
    label.fontSize = fontSize;
    label.bold = bold;
    label.color = color;
}

}  // namespace

LocalGameServices::LocalGameServices(KeyValueStore& store, Order order) : store_(store), order_(order) {}

void LocalGameServices::Trace(const std::string& line) {
    if (debugLog_) trace_.Log(line);
}

void LocalGameServices::Complete(const std::function<void(bool)>& done, bool success) {
    if (!done || !world_) return;
    world_->Post([done, success] { done(success); });
}

void LocalGameServices::Initialize(const GameServicesConfig&) {
    initialized_ = true;
    Trace("initialized");
}

void LocalGameServices::Activate() {
    active_ = true;
    Trace("activated");
}

void LocalGameServices::Authenticate(std::function<void(bool success)> done) {
    const bool success = Ready() && !failSignIn;
    if (success) signedIn_ = true;
    Trace(success ? "sign-in succeeded" : "sign-in failed");
    Complete(done, success);
}

void LocalGameServices::SignOut() {
    signedIn_ = false;
    Trace("signed out");
}

std::optional<std::int64_t> LocalGameServices::BestScore(const std::string& leaderboardId) const {
    return ParseScore(store_.GetString(BestScoreKeyPrefix + leaderboardId));
}

void LocalGameServices::ReportScore(std::int64_t score, const std::string& leaderboardId,
                                    std::function<void(bool success)> done) {
    const bool success = Ready() && signedIn_ && !leaderboardId.empty() && !failScoreReport;
    if (success) {
        const auto best = BestScore(leaderboardId);
        const bool better = !best || (order_ == Order::LowerIsBetter ? score < *best : score > *best);
        if (better) store_.SetString(BestScoreKeyPrefix + leaderboardId, std::to_string(score));
    }
    Trace((success ? "score reported to " : "score report failed for ") + leaderboardId);
    Complete(done, success);
}

std::optional<std::string> LocalGameServices::ShownLeaderboard() const {
    if (!overlay_) return std::nullopt;
    return overlay_->leaderboardId;
}

void LocalGameServices::ShowLeaderboard(const std::string& leaderboardId) {
    // A platform shows nothing to a player who is not signed in, or for no leaderboard.
    if (!world_ || !Ready() || !signedIn_ || leaderboardId.empty()) return;
    CloseLeaderboard();
    World& world = *world_;
    const Color ink{0.13f, 0.13f, 0.13f, 1}, soft{0.45f, 0.45f, 0.45f, 1};
    Object& root = AddPanel(world, nullptr, "LeaderboardScreen", {0, 0}, {1, 1}, {0, 0}, {0, 0});
    root.AddComponent<UIImage>().color = {0, 0, 0, 0.6f};
    Object& card = AddPanel(world, &root, "Card", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {880, 760});
    card.AddComponent<UIImage>().color = {0.98f, 0.98f, 0.98f, 1};
    AddText(world, card, "Title", 260, "Leaderboard", 72, true, ink);
    AddText(world, card, "Name", 160, leaderboardId, 44, false, soft);
    const auto best = BestScore(leaderboardId);
    std::string entry = "No scores yet";
    if (best) (entry = "1.  You  ") += std::to_string(*best);
    AddText(world, card, "Entry", 0, entry, 64, false, ink);
    AddText(world, card, "Hint", -260, "Tap to close", 44, false, soft);
    overlay_ = Overlay{leaderboardId, Ref<Object>(&root)};
    Trace("leaderboard shown: " + leaderboardId);
}

void LocalGameServices::CloseLeaderboard() {
    if (!overlay_) return;
    if (Object* root = overlay_->root.get(); root && world_) world_->Destroy(*root);
    overlay_.reset();
}

bool LocalGameServices::TakeInput(Input& input) {
    if (!overlay_) return false;
    const bool down = input.touchCount() > 0 || input.mouseHeld;
    if (input.KeyDown(Key::Escape)) {
        CloseLeaderboard();
    } else if (down) {
        // The touch that opened the screen may still be held: only a later press closes it.
        if (overlay_->sawRelease) overlay_->pressed = true;
    } else {
        if (overlay_->pressed) {
            CloseLeaderboard();
        } else {
            overlay_->sawRelease = true;
        }
    }
    input.touches.clear();
    input.mouseHeld = false;
    input.keysDown.clear();  // every key belongs to the screen while it shows
    return true;
}

}  // namespace qv
