// A real quorvel-services on loopback for the end-to-end tests: started on a free port with a
// database in a folder of its own, its port read from the line it prints once it accepts requests,
// stopped with SIGTERM, and ended with the test however the test ends (tests/child_process.h).
// Needs QUORVEL_SERVICES_BINARY and the game's data folder.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "tests/child_process.h"

namespace qv::test {

class ServicesProcess {
public:
    // `db` is the SQLite file; a second process on the same file sees the same boards.
    explicit ServicesProcess(const std::filesystem::path& db, int port = 0) {
        process_ = std::make_unique<ChildProcess>(std::vector<std::string>{
            QUORVEL_SERVICES_BINARY, "--listen", "127.0.0.1:" + std::to_string(port), "--content",
            std::string(QUORVEL_SOURCE_DIR) + "/data", "--db", "sqlite:" + db.string()});
        char line[256] = {};
        // "listening on 127.0.0.1:PORT" once it accepts requests; nothing if it failed to start.
        if (process_->out() && std::fgets(line, sizeof line, process_->out())) {
            const std::string text = line;
            const auto colon = text.rfind(':');
            if (text.rfind("listening on ", 0) == 0 && colon != std::string::npos) port_ = std::stoi(text.substr(colon + 1));
        }
    }
    ~ServicesProcess() { Stop(); }

    void Stop() {
        if (process_) process_->Stop();
        process_.reset();
    }
    // 0 when it did not start.
    int port() const { return port_; }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }
    // -1 once stopped.
    pid_t pid() const { return process_ ? process_->pid() : -1; }

private:
    std::unique_ptr<ChildProcess> process_;
    int port_ = 0;
};

}  // namespace qv::test
