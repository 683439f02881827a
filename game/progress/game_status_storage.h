// The one place that names what the game keeps between runs, and how each value is typed in the
// world's key-value store. Class-wide only. Missing keys read 0, false and "".
#pragma once

#include <cstdint>
#include <string>

namespace qv {

class KeyValueStore;

class GameStatusStorage {
public:
    GameStatusStorage() = delete;

    // Level build index of the level last loaded; never the end page's.
    static constexpr const char LastPlayedPuzzleKey[] = "Quorvel.LastPlayedPuzzle";
    // Highest level build index that counts as finished; only ever raised.
    static constexpr const char LastFinishedPuzzleKey[] = "Quorvel.LastFinishedPuzzle";
    // Prefix of a level's best move count: the build index follows in decimal digits; 0 is no best.
    static constexpr const char BestScoreKey[] = "Quorvel.BestScore.Puzzle#";
    // Whether the player was signed in to the game services when the game last knew; 1 or 0.
    static constexpr const char LoggedInGooglePlayKey[] = "Quorvel.LoggedInGooglePlay";
    // Name of the current skin.
    static constexpr const char Skin[] = "Quorvel.Skin";
    // The level in play, kept at every move so that a run resumes it (game/progress/kept_play.h);
    // empty when none is kept.
    static constexpr const char KeptPlayKey[] = "Quorvel.Play";
    // The day's puzzle in play, kept as a level's is (its level the day's number since 1970), and
    // the date of the day's puzzle that was on screen when the game last ran ("" once a level is).
    static constexpr const char KeptDailyPlayKey[] = "Quorvel.Daily.Play";
    static constexpr const char DailyInPlayKey[] = "Quorvel.Daily.InPlay";

    static void SetInt(const std::string& key, std::int32_t value);
    static std::int32_t getInt(const std::string& key);
    static void setBool(const std::string& key, bool value);
    // True only for a stored 1: a missing key and any other number read false.
    static bool getBool(const std::string& key);
    static void setString(const std::string& key, const std::string& value);
    static std::string getString(const std::string& key);

    // The store behind the accessors, set by whoever creates the world. With none bound, reads give
    // the defaults of an empty store and writes are dropped.
    static void Bind(KeyValueStore* store);
    static KeyValueStore* bound();

    // Binds a store for a scope and restores the previous binding after it (tests, tools).
    class Binding {
    public:
        explicit Binding(KeyValueStore& store);
        ~Binding();
        Binding(const Binding&) = delete;
        Binding& operator=(const Binding&) = delete;

    private:
        KeyValueStore* previous_;
    };
};

}  // namespace qv
