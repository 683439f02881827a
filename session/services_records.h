// What the online game services keep in the player's store, under keys of their own beside the
// game's: who the player is on which server (the token is a secret: the dump masks it), each
// leaderboard's best solution with its submission id and whether the server has it, and the last
// board fetched. A solution stays in the store until the server has answered it, so a score made
// offline is never lost; its submission id stays with it, so sending it again never counts twice.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/game_services.h"

namespace qv {

class KeyValueStore;

struct ServicesIdentity {
    std::string server;  // the address the player was made on
    std::string player;
    std::string name;
    std::string token;
};

struct KeptSolution {
    enum class State { Unsent, Sent, Refused };

    std::string leaderboardId;
    std::int64_t score = 0;
    std::string submission;
    ScoreMoves moves;
    State state = State::Unsent;
};

class ServicesRecords {
public:
    // The player on the server played with last (`kServerKey`), which the solutions' states are about.
    static constexpr const char* kServerKey = "Quorvel.Services.Server";
    static constexpr const char* kPlayerKey = "Quorvel.Services.Player";
    static constexpr const char* kNameKey = "Quorvel.Services.Name";
    static constexpr const char* kTokenKey = "Quorvel.Services.Token";
    // The id of a player just made whom the game is still to ask for a name; empty once asked.
    static constexpr const char* kAskNameKey = "Quorvel.Services.AskName";
    // The players on the other servers played with, each under the key above, a dot, and the
    // server's ServicesAddress::Key(): "Quorvel.Services.Token.https://scores.example.org:443".
    static constexpr const char* kSolutionKeyPrefix = "Quorvel.Services.Solution.";
    static constexpr const char* kBoardKeyPrefix = "Quorvel.Services.Board.";

    explicit ServicesRecords(KeyValueStore& store) : store_(store) {}

    // Keys whose values the dump shows masked: every token.
    static bool IsSecret(const std::string& key);

    // The player made on `server` (a ServicesAddress::Key()), if any. Coming to another server
    // than the last, the last one's player is kept aside for its server (its token is never sent
    // elsewhere), the new one's comes back if it was made before, every solution becomes unsent,
    // for this server to take, and the boards seen on the other are dropped.
    std::optional<ServicesIdentity> IdentityOn(const std::string& server);
    void SetIdentity(const ServicesIdentity& identity);
    // The player just made is to be asked for a name (`player`), or has been ("").
    void AskName(const std::string& player);
    bool AsksName(const std::string& player) const;
    // A token the server no longer takes: the next sign-in makes a new player, and the bests the
    // old one had sent become unsent, for the new one to send.
    void ForgetIdentity();

    // Keeps the moves of a new best, unsent, under a fresh submission id, unless the solution kept
    // for the leaderboard is as good or better; true when it was kept.
    bool Keep(const std::string& leaderboardId, std::int64_t score, const ScoreMoves& moves);

    std::optional<KeptSolution> Solution(const std::string& leaderboardId) const;
    void SetSolution(const KeptSolution& solution);
    // Every solution kept, by leaderboard.
    std::vector<KeptSolution> Solutions() const;

    // The server's answer of the last board fetched, as it came (JSON), or "".
    std::string Board(const std::string& leaderboardId) const;
    void SetBoard(const std::string& leaderboardId, const std::string& answer);

    // The text a solution is kept as, and back; nullopt for text that is not one.
    static std::string Encode(const KeptSolution& solution);
    static std::optional<KeptSolution> Decode(const std::string& leaderboardId, const std::string& text);

private:
    void ClearIdentity();
    void PutIdentityAside(const std::string& server);
    std::optional<ServicesIdentity> TakeIdentityFromAside(const std::string& server);
    void SwitchServer(const std::string& from, const std::string& to);

    KeyValueStore& store_;
};

// A fresh random submission id: 32 hexadecimal digits from the system's source of randomness (not
// the game's generator, whose draws belong to the shuffle).
std::string NewSubmissionId();

}  // namespace qv
