/*
 * Defines write, fsync, close and rename for the test program, in place of the C library's. Each
 * asks for the armed plan: if the kind of call and the folder match, it fails with the plan's
 * errno, otherwise the real function's result is returned. One plan at a time is armed, shared
 * between threads through an atomic pointer.
 */
#include "tests/engine/failing_calls.h"

#include <dlfcn.h>
#include <limits.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>

namespace qv::test {
namespace {

struct Armed {
    FileCall call;
    std::string folder;  // canonical, with a final '/'
    int error;
    std::atomic<int> failures{0};
};

std::atomic<Armed*> armed{nullptr};

// Whether `path` (canonical) lies in the armed folder.
bool InFolder(const Armed& plan, const char* path) { return std::string(path).rfind(plan.folder, 0) == 0; }

// The armed plan when `call` on the open file `fd` is to fail.
Armed* PlanForFile(FileCall call, int fd) {
    Armed* plan = armed.load();
    if (!plan || plan->call != call) return nullptr;
    char link[64], path[PATH_MAX];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    // One byte is kept back, since readlink writes no closing zero.
    const ssize_t size = ::readlink(link, path, sizeof path - 1);
    if (size <= 0) return nullptr;
    path[size] = '\0';
    return InFolder(*plan, path) ? plan : nullptr;
}

Armed* PlanForPath(FileCall call, const char* file) {
    Armed* plan = armed.load();
    if (!plan || plan->call != call) return nullptr;
    char path[PATH_MAX];
    // Fails for a file that does not exist, so rename is judged by its source, as its target may
    // not be there yet.
    if (!::realpath(file, path)) return nullptr;
    return InFolder(*plan, path) ? plan : nullptr;
}

int Fail(Armed& plan) {
    ++plan.failures;
    errno = plan.error;
    return -1;
}

template <typename Function>
Function* Real(const char* name) {
    // RTLD_NEXT skips this program's own definition; finding that one would make the function call
    // itself for ever.
    void* found = ::dlsym(RTLD_NEXT, name);
    if (!found) std::abort();
    return reinterpret_cast<Function*>(found);
}

}  // namespace

const char* FileCallName(FileCall call) {
    switch (call) {
        case FileCall::Write: return "write";
        case FileCall::Fsync: return "fsync";
        case FileCall::Close: return "close";
        case FileCall::Rename: return "rename";
    }
    return "?";
}

FailingCall::FailingCall(FileCall call, const std::filesystem::path& folder, int error) {
    // Without the final '/', folder /tmp/a would also take in /tmp/ab/file.
    auto* plan = new Armed{call, std::filesystem::canonical(folder).string() + "/", error};
    Armed* none = nullptr;
    // Arms only where nothing is armed. The destructor does not run after a throw from here, so
    // the plan is freed first.
    if (!armed.compare_exchange_strong(none, plan)) {
        delete plan;
        throw std::logic_error("a FailingCall is armed already");
    }
}

FailingCall::~FailingCall() { delete armed.exchange(nullptr); }

int FailingCall::failures() const { return armed.load()->failures; }

}  // namespace qv::test

using qv::test::FileCall;

extern "C" {

ssize_t write(int fd, const void* data, size_t size) {
    static const auto real = qv::test::Real<ssize_t(int, const void*, size_t)>("write");
    if (auto* plan = qv::test::PlanForFile(FileCall::Write, fd)) return qv::test::Fail(*plan);
    return real(fd, data, size);
}

int fsync(int fd) {
    static const auto real = qv::test::Real<int(int)>("fsync");
    if (auto* plan = qv::test::PlanForFile(FileCall::Fsync, fd)) return qv::test::Fail(*plan);
    return real(fd);
}

int close(int fd) {
    static const auto real = qv::test::Real<int(int)>("close");
    // Looked up before the real close, after which the descriptor no longer leads to a path. The
    // real close runs even when failure is reported, so the descriptor is not left open, and errno
    // is set last.
    auto* plan = qv::test::PlanForFile(FileCall::Close, fd);
    const int closed = real(fd);
    return plan ? qv::test::Fail(*plan) : closed;
}

int rename(const char* from, const char* to) noexcept {
    static const auto real = qv::test::Real<int(const char*, const char*)>("rename");
    if (auto* plan = qv::test::PlanForPath(FileCall::Rename, from)) return qv::test::Fail(*plan);
    return real(from, to);
}

}  // extern "C"
