// A test's server ends with the test, even when the test's process is killed (as a timeout kills
// it) and has no chance to stop it.
#ifdef QUORVEL_SERVICES_BINARY  // a build with the server
#include <gtest/gtest.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "tests/online/services_process.h"
#include "tests/unique_folder.h"

namespace qv::test {
namespace {

// In a process of its own that adopts its orphans: starts a "test" that starts a server and
// reports its id, kills that test outright, and exits 0 only if the server was killed with it
// (4: not adopted, 5: it ended otherwise, 6: it kept running).
[[noreturn]] void KillATestThatRunsAServer(const std::filesystem::path& db) {
    ::alarm(30);  // whatever happens, this check ends
    if (::prctl(PR_SET_CHILD_SUBREAPER, 1) != 0) std::_Exit(2);
    int ends[2];
    if (::pipe(ends) != 0) std::_Exit(2);
    const pid_t test = ::fork();
    if (test == 0) {
        ServicesProcess server(db);
        const pid_t id = server.port() != 0 ? server.pid() : 0;
        if (::write(ends[1], &id, sizeof id) != sizeof id) std::_Exit(2);
        for (;;) ::pause();
    }
    pid_t server = 0;
    if (::read(ends[0], &server, sizeof server) != sizeof server || server <= 0) std::_Exit(3);
    ::kill(test, SIGKILL);
    ::waitpid(test, nullptr, 0);
    // Adopted once the test died; a server still running after a while is ended here, so that
    // a failing check leaves no server behind either.
    int status = 0;
    for (int waited = 0; waited < 1000; ++waited) {
        const pid_t ended = ::waitpid(server, &status, WNOHANG);
        if (ended < 0) std::_Exit(4);
        if (ended == server) std::_Exit(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL ? 0 : 5);
        ::usleep(10000);
    }
    ::kill(server, SIGKILL);
    ::waitpid(server, nullptr, 0);
    std::_Exit(6);
}

TEST(ServicesProcessDeathTest, EndsWhenTheTestThatStartedItIsKilled) {
    const std::filesystem::path dir = MakeUniqueFolder("quorvel-online-");
    EXPECT_EXIT(KillATestThatRunsAServer(dir / "services.sqlite"), testing::ExitedWithCode(0), "");
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace qv::test
#endif
