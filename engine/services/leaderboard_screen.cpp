/*
 * Holds the one leaderboard view on screen and turns it into titles, rows and lines of text. Show
 * stores a copy of the view, and the reading methods work from it on each call, coming back empty
 * while nothing shows. Titles are kept apart from the view, so they outlast Close and the next
 * Show.
 */
#include "engine/services/leaderboard_screen.h"

namespace qv {

// Counts the bytes that start a UTF-8 character and cuts before number `most` + 1, so no sequence
// is split: "abcd" with `most` 3 stops at k = 3 and gives "abc...". The dots come on top of
// `most`.
std::string ShortenedName(const std::string& name, std::size_t most) {
    std::size_t characters = 0;
    for (std::size_t k = 0; k < name.size(); ++k) {
        const bool starts = (static_cast<unsigned char>(name[k]) & 0xC0) != 0x80;
        if (starts && ++characters > most) return name.substr(0, k) + "...";
    }
    return name;
}

std::string RowName(const LeaderboardRow& row) {
    if (row.own && row.name.empty()) return "You";
    return ShortenedName(row.name, LeaderboardScreen::kLongestName);
}

void LeaderboardScreen::Show(const LeaderboardView& view) {
    shown_ = view;
    ++revision_;
}

void LeaderboardScreen::Close() {
    // Closing when nothing shows leaves the revision alone, so it signals no change.
    if (shown_) ++revision_;
    shown_.reset();
}

void LeaderboardScreen::Name(const std::string& leaderboardId, const std::string& title) {
    titles_[leaderboardId] = title;
}

std::optional<std::string> LeaderboardScreen::Shown() const {
    if (!shown_) return std::nullopt;
    return shown_->leaderboardId;
}

// Titled with the name the player knows the level by; the id only when there is none.
std::string LeaderboardScreen::Title() const {
    if (!shown_) return {};
    const auto named = titles_.find(shown_->leaderboardId);
    return named != titles_.end() ? named->second : "Leaderboard";
}

std::string LeaderboardScreen::Subtitle() const {
    if (!shown_) return {};
    return titles_.count(shown_->leaderboardId) ? "Leaderboard" : shown_->leaderboardId;
}

std::vector<ShownRow> LeaderboardScreen::Rows() const {
    std::vector<ShownRow> rows;
    if (!shown_) return rows;
    std::int64_t lastRank = 0;
    for (const LeaderboardRow& row : shown_->rows) {
        if (rows.size() == kMostRows + kAroundRows) break;
        // A lastRank of 0 means no row yet, so the first row never follows a gap; ranks 1, 2, 57
        // put one before 57 only.
        rows.push_back({row, lastRank != 0 && row.rank != lastRank + 1});
        lastRank = row.rank;
    }
    return rows;
}

std::vector<std::string> LeaderboardScreen::Lines() const {
    if (!shown_) return {};
    std::vector<std::string> lines{Title(), Subtitle()};
    for (const ShownRow& shown : Rows()) {
        const LeaderboardRow& row = shown.row;
        lines.push_back(std::to_string(row.rank) + ". " + RowName(row) + " " + std::to_string(row.score) +
                        (row.own ? " (you)" : ""));
    }
    if (shown_->rows.empty()) lines.push_back(shown_->emptyText);
    for (std::size_t k = 0; k < shown_->notes.size() && k < kMostNotes; ++k) lines.push_back(shown_->notes[k]);
    lines.push_back(kCloseHint);
    return lines;
}

}  // namespace qv
