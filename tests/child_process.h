// A program a test starts that ends with the test, however the test ends: it runs in a process
// group of its own, which the guard kills when it goes (a failed assertion returns early), and
// the kernel kills it when the test's process dies first (a timeout's kill, a crash), through the
// parent-death signal. That signal follows the thread that started the program, so start it from
// the test's own thread, not from one that ends before it.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace qv::test {

class ChildProcess {
public:
    // Runs `args` (the program's path first) with its standard output, and its standard error when
    // `withErrors`, into out().
    explicit ChildProcess(std::vector<std::string> args, bool withErrors = false) {
        std::vector<char*> argv;
        for (std::string& arg : args) argv.push_back(arg.data());
        argv.push_back(nullptr);
        int ends[2];
        if (::pipe2(ends, O_CLOEXEC) != 0) throw std::runtime_error("no pipe for " + args[0]);
        const pid_t parent = ::getpid();
        pid_ = ::fork();
        if (pid_ < 0) throw std::runtime_error("cannot start " + args[0]);
        if (pid_ == 0) RunInChild(argv.data(), ends[1], withErrors, parent);
        ::setpgid(pid_, pid_);  // as the child does: whichever runs first, the group is there
        ::close(ends[1]);
        out_ = ::fdopen(ends[0], "r");
    }
    ~ChildProcess() {
        if (pid_ > 0) {
            ::kill(-pid_, SIGKILL);
            Reap(0);
        }
        if (out_) std::fclose(out_);
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t pid() const { return pid_; }
    FILE* out() const { return out_; }

    void Signal(int signal) const {
        if (pid_ > 0) ::kill(pid_, signal);
    }
    // Waits for it to end: its exit status, or 128 plus the signal that ended it.
    int Wait() { return Reap(0); }
    // SIGTERM, and SIGKILL to its whole group if it has not ended within `grace`.
    int Stop(std::chrono::milliseconds grace = std::chrono::seconds(10)) {
        Signal(SIGTERM);
        const auto deadline = std::chrono::steady_clock::now() + grace;
        while (pid_ > 0 && std::chrono::steady_clock::now() < deadline) {
            if (const int status = Reap(WNOHANG); status >= 0) return status;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        if (pid_ > 0) ::kill(-pid_, SIGKILL);
        return Reap(0);
    }

private:
    // Only async-signal-safe calls between fork and exec: the test's process may have threads.
    [[noreturn]] static void RunInChild(char* const* argv, int out, bool withErrors, pid_t parent) {
        ::setpgid(0, 0);
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != parent) ::_exit(127);  // the test died before the signal was set
        ::dup2(out, STDOUT_FILENO);
        if (withErrors) ::dup2(out, STDERR_FILENO);
        ::execv(argv[0], argv);
        ::_exit(127);
    }

    // The status once it has ended; -1 while it runs (with WNOHANG) or when it was reaped before.
    int Reap(int options) {
        if (pid_ <= 0) return -1;
        int status = 0;
        pid_t got = 0;
        while ((got = ::waitpid(pid_, &status, options)) < 0 && errno == EINTR) {
        }
        if (got == 0) return -1;
        pid_ = -1;
        if (got < 0) return -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

    pid_t pid_ = -1;
    FILE* out_ = nullptr;
};

}  // namespace qv::test
