// A real quorvel-services on loopback for the end-to-end tests: started on a free port with a
// database in a folder of its own, its port read from the line it prints once it accepts requests,
// stopped with SIGTERM. Needs QUORVEL_SERVICES_BINARY and the game's data folder.
#pragma once

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace qv::test {

class ServicesProcess {
public:
    // `db` is the SQLite file; a second process on the same file sees the same boards.
    explicit ServicesProcess(const std::filesystem::path& db, int port = 0) {
        int out[2];
        if (pipe(out) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            dup2(out[1], STDOUT_FILENO);
            close(out[0]);
            close(out[1]);
            const std::string listen = "127.0.0.1:" + std::to_string(port);
            const std::string content = std::string(QUORVEL_SOURCE_DIR) + "/data";
            const std::string database = "sqlite:" + db.string();
            execl(QUORVEL_SERVICES_BINARY, QUORVEL_SERVICES_BINARY, "--listen", listen.c_str(), "--content",
                  content.c_str(), "--db", database.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        close(out[1]);
        output_ = fdopen(out[0], "r");
        char line[256] = {};
        // "listening on 127.0.0.1:PORT" once it accepts requests; nothing if it failed to start.
        if (output_ && std::fgets(line, sizeof line, output_)) {
            const std::string text = line;
            const auto colon = text.rfind(':');
            if (text.rfind("listening on ", 0) == 0 && colon != std::string::npos) port_ = std::stoi(text.substr(colon + 1));
        }
    }
    ~ServicesProcess() { Stop(); }

    void Stop() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
        if (output_) std::fclose(output_);
        output_ = nullptr;
    }
    // 0 when it did not start.
    int port() const { return port_; }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }

private:
    pid_t pid_ = -1;
    FILE* output_ = nullptr;
    int port_ = 0;
};

}  // namespace qv::test
