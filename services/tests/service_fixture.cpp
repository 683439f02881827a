/*
 * Runs the service inside the test process, on a local port and a database of the test's own
 * choosing, and gives tests the means to talk to it. A test makes a database, passes its URL to a
 * running server, and then sends requests that go through one Send method. An HTTP error status is
 * returned for the test to check, while a missing answer throws. The plain socket functions at the
 * end bypass the HTTP client, for tests that need control over the exact bytes and timing.
 */
#include "services/tests/service_fixture.h"

#include <arpa/inet.h>
#include <libpq-fe.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>

#include "tests/unique_folder.h"

namespace qv::services::test {

std::filesystem::path TestContentDir() { return std::filesystem::path(QUORVEL_SOURCE_DIR) / "services/tests/data"; }

// Loaded on the first call and kept until the program ends, so tests can hold references to its
// levels.
const LevelCatalog& TestLevels() {
    static const LevelCatalog levels = testkit::LoadCatalog(TestContentDir().string());
    return levels;
}

namespace {

// A URL's value, percent-encoded.
std::string Encoded(const std::string& text) {
    std::string out;
    // The character is taken as unsigned because isalnum must not be given a negative value, and
    // so that a byte above 127 prints as two hex digits.
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.') {
            out += static_cast<char>(c);
        } else {
            // Room for the percent sign, two digits and the closing null: a slash becomes %2F.
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            out += hex;
        }
    }
    return out;
}

// The tables of an earlier test dropped: every test starts on an empty database.
void DropTables(const std::string& url) {
    PGconn* db = PQconnectdb(url.c_str());
    // Dropping a table that does not exist makes PostgreSQL send a notice, which would clutter the
    // test output.
    PQsetNoticeProcessor(db, [](void*, const char*) {}, nullptr);
    if (PQstatus(db) == CONNECTION_OK) PQclear(PQexec(db, "DROP TABLE IF EXISTS bests, submissions, players"));
    // The connection object has to be freed even when connecting failed.
    PQfinish(db);
}

}  // namespace

// SQLite gets a new folder each time. Any other kind means PostgreSQL, where the tests share one
// database that is emptied here, so two of them must not use the same cluster at once. Without a
// host it returns nothing and puts the reason in why.
std::optional<TestDatabase> TestDatabase::Make(const std::string& kind, std::string& why) {
    TestDatabase database;
    if (kind == "sqlite") {
        database.folder_ = qv::test::MakeUniqueFolder("quorvel-services-");
        database.url_ = "sqlite:" + (database.folder_ / "services.sqlite").string();
        return database;
    }
    const char* host = std::getenv("QUORVEL_TEST_PG_HOST");
    const char* user = std::getenv("QUORVEL_TEST_PG_USER");
    if (!host || !*host) {
        why = "no PostgreSQL cluster: scripts/test.d/50-services.sh starts one and runs these";
        return std::nullopt;
    }
    // The host goes in the query, not before the path, so that it can also be a socket folder with
    // slashes in it.
    database.url_ = "postgresql:///postgres?host=" + Encoded(host) + (user ? "&user=" + Encoded(user) : "");
    DropTables(database.url_);
    return database;
}

TestDatabase::TestDatabase(TestDatabase&& other) noexcept
    : url_(std::move(other.url_)), folder_(std::move(other.folder_)) {
    // A moved-from path may keep its value, and the old object's destructor would then delete the
    // folder that the new one uses.
    other.folder_.clear();
}

TestDatabase& TestDatabase::operator=(TestDatabase&& other) noexcept {
    // After the swap, the other object holds this one's old folder and removes it when it is
    // destroyed.
    std::swap(url_, other.url_);
    std::swap(folder_, other.folder_);
    return *this;
}

TestDatabase::~TestDatabase() {
    // The overload with an error code is used so that a failed removal does not throw from a
    // destructor. The folder is empty for PostgreSQL, where there is nothing to remove.
    std::error_code ignored;
    if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
}

std::string Answer::header(const std::string& name) const {
    const auto found = headers.find(name);
    return found == headers.end() ? "" : found->second;
}

// Storage, API and server each use the one before. The thread starts last, when all of them are
// ready, and a failed bind throws before there is a thread to join.
RunningServer::RunningServer(const std::string& dbUrl, ApiSettings api, ServerSettings server, const LevelCatalog& levels)
    : storage_(OpenStorage(dbUrl, server.threads)),
      api_(std::make_unique<Api>(levels, *storage_, api)),
      server_(std::make_unique<ServiceServer>(*api_, server)) {
    // Port 0 lets the system pick a free one, so servers in different tests do not collide.
    port_ = server_->Bind("127.0.0.1", 0);
    if (port_ < 0) throw std::runtime_error("cannot listen on 127.0.0.1");
    serving_ = std::thread([this] { server_->Serve(); });
}

RunningServer::~RunningServer() {
    // The thread must be told to stop before it is joined, and joined before the members it uses
    // are destroyed.
    server_->Stop();
    serving_.join();
}

Answer ServerClient::Send(const std::string& method, const std::string& path, const std::string& body,
                           const httplib::Headers& headers) {
    // Each call uses a new client, so no connection carries over from one request to the next.
    httplib::Client client("127.0.0.1", port_);
    // A server that hangs fails the test after 10 seconds of silence instead of blocking the run.
    client.set_read_timeout(10, 0);
    client.set_tcp_nodelay(true);
    // GET and OPTIONS leave the body out, and a method not named here is sent as POST.
    httplib::Result result = method == "GET"       ? client.Get(path, headers)
                             : method == "OPTIONS" ? client.Options(path, headers)
                             : method == "PATCH"   ? client.Patch(path, headers, body, "application/json")
                                                   : client.Post(path, headers, body, "application/json");
    if (!result) throw std::runtime_error(method + " " + path + ": no answer");
    Answer answer{result->status, ParseJson(result->body).value, result->headers};
    return answer;
}

Answer ServerClient::Get(const std::string& path) { return Send("GET", path, "", {}); }

Answer ServerClient::Post(const std::string& path, const std::string& body, const std::string& token) {
    httplib::Headers headers;
    // With an empty token the header is left out altogether, which is how a test posts without
    // signing in.
    if (!token.empty()) headers.emplace("Authorization", "Bearer " + token);
    return Send("POST", path, body, headers);
}

Answer ServerClient::Rename(const Player& player, const std::string& name) {
    httplib::Headers headers{{"Authorization", "Bearer " + player.token}};
    // The player's id is not sent; the token alone tells the server whose name to change.
    return Send("PATCH", "/v1/players/me", Json{{"name", name}}.dump(), headers);
}

Player ServerClient::NewPlayer(const std::string& name) {
    // An empty name sends an object with no name field, not a field with an empty string.
    const Answer made = Post("/v1/players", name.empty() ? "{}" : Json{{"name", name}}.dump());
    if (made.status != 201) throw std::runtime_error("no player made: " + made.body.dump());
    return {made.body["player"].get<std::int64_t>(), made.body["token"].get<std::string>()};
}

// Sends the bytes as they are and reads until the server closes, so the request has to be one
// after which it does. A failed connection gives an empty answer, the same as silence.
std::string RawExchange(int port, const std::string& request) {
    const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    std::string answer;
    if (connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
        send(socket, request.data(), request.size(), 0) == static_cast<ssize_t>(request.size())) {
        char buffer[4096];
        for (ssize_t got; (got = recv(socket, buffer, sizeof buffer, 0)) > 0;) answer.append(buffer, static_cast<std::size_t>(got));
    }
    close(socket);
    return answer;
}

// The caller owns the socket and must close it; -1 means no connection. The time limit applies to
// each read, not to the whole exchange, and 0 seconds would mean no limit.
int ConnectTo(int port, int seconds) {
    const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const timeval timeout{seconds, 0};
    setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    if (connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        close(socket);
        return -1;
    }
    return socket;
}

bool SendAll(int socket, std::string_view bytes) {
    while (!bytes.empty()) {
        // One call may take only part of the bytes, hence the loop. The flag makes a closed
        // connection come back as an error instead of a signal that would end the test program.
        const ssize_t sent = send(socket, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(sent));
    }
    return true;
}

// A close, a timeout and an error all end the loop alike, and what had arrived by then is
// returned. The socket stays open.
std::string ReadToEnd(int socket) {
    std::string answer;
    char buffer[4096];
    for (ssize_t got; (got = recv(socket, buffer, sizeof buffer, 0)) > 0;) answer.append(buffer, static_cast<std::size_t>(got));
    return answer;
}

Json MovesJson(const Moves& moves) {
    // Starting from an array keeps an empty list as [] and not null. Moves at 1, 0 and 2, 1 become
    // [[1,0],[2,1]].
    Json list = Json::array();
    for (const board::Cell& move : moves) list.push_back({move.i, move.j});
    return list;
}

Answer ServerClient::PostScore(const Player& player, const std::string& leaderboard, const Moves& moves,
                                const std::string& submission) {
    return Post("/v1/scores", Json{{"leaderboard", leaderboard}, {"moves", MovesJson(moves)}, {"submission", submission}}.dump(),
                player.token);
}

// Returns player and score pairs in the order the server lists them. The leaderboard's name goes
// into the path unencoded, so it must hold only characters that a URL allows.
std::vector<std::pair<std::int64_t, int>> ServerClient::Board(const std::string& leaderboard, int top) {
    const Answer board = Get("/v1/leaderboards/" + leaderboard + "?top=" + std::to_string(top));
    if (board.status != 200) throw std::runtime_error("no board: " + board.body.dump());
    std::vector<std::pair<std::int64_t, int>> entries;
    for (const Json& entry : board.body["entries"])
        entries.emplace_back(entry["player"].get<std::int64_t>(), entry["score"].get<int>());
    return entries;
}

}  // namespace qv::services::test
