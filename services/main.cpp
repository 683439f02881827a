// quorvel-services: see options.h and docs/services.md.
#include <pthread.h>
#include <signal.h>

#include <atomic>
#include <cstdio>
#include <iostream>
#include <thread>

#include "content/content_dir.h"
#include "services/http/service_server.h"
#include "services/options.h"

using namespace qv::services;

namespace {

sigset_t StopSignals() {
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGTERM);
    sigaddset(&signals, SIGINT);
    return signals;
}

// SIGTERM and SIGINT wait in a thread of their own for the server to stop; every other thread
// has them blocked from the start (main blocks them before any thread is made).
class StopOnSignal {
public:
    // The waiter wakes every 100 ms to look at done_, because sigtimedwait returns -1 when the
    // tick passes without a signal. After the first signal it calls Stop and ends.
    explicit StopOnSignal(ServiceServer& server) : signals_(StopSignals()) {
        waiter_ = std::thread([this, &server] {
            const timespec tick{0, 100'000'000};
            while (!done_)
                if (sigtimedwait(&signals_, nullptr, &tick) > 0) {
                    server.Stop();
                    return;
                }
        });
    }
    // The flag must be set before the join: when Run leaves early, say on a failed bind, no signal
    // may ever come to end the wait.
    ~StopOnSignal() {
        done_ = true;
        waiter_.join();
    }

private:
    sigset_t signals_{};
    std::atomic<bool> done_{false};
    std::thread waiter_;
};

// The order of the locals matters, as they are destroyed in reverse: `stop` joins its thread while
// the server still exists, and the server joins its workers while the api and the storage do.
int Run(const ServiceOptions& options) {
    std::string error;
    const std::string content = qv::FindContentDir(options.content);
    std::optional<LevelCatalog> levels = LevelCatalog::Load(content, error);
    if (!levels) {
        std::cerr << "quorvel-services: " << error << "\n";
        return 1;
    }
    std::unique_ptr<Storage> storage;
    try {
        storage = OpenStorage(options.db, options.threads);
    } catch (const StorageError& problem) {
        std::cerr << "quorvel-services: " << problem.what() << "\n";
        return 1;
    }
    AddressLimits perAddress;
    perAddress.signupsPerSecond = options.signupRate;
    perAddress.signupBurst = options.signupBurst;
    Api api(*levels, *storage, {options.rate, options.burst}, perAddress);
    ConnectionLimits limits;
    limits.perAddress = options.connectionsPerAddress;
    limits.clientAddressHeader = options.clientAddressHeader;
    ServiceServer server(api, {options.bodyLimit, options.threads, options.corsOrigin}, limits);
    // A signal may come before Serve runs. Stop only posts its work to the event loop, so it waits
    // there and takes effect once Serve runs the loop.
    StopOnSignal stop(server);
    const int port = server.Bind(options.host, options.port);
    if (port < 0) {
        std::cerr << "quorvel-services: cannot listen on " << options.host << ":" << options.port << ": "
                  << server.bindError() << "\n";
        return 1;
    }
    // An IPv6 host is bracketed to keep its colons apart from the port's: ::1 with port 8080
    // prints as [::1]:8080. The port is the one Bind returned, which differs from the option when
    // that is 0.
    const bool v6 = options.host.find(':') != std::string::npos;
    std::printf("listening on %s%s%s:%d\n", v6 ? "[" : "", options.host.c_str(), v6 ? "]" : "", port);
    // Output to a pipe is buffered, so without the flush a program waiting for this line might not
    // see it while the server runs.
    std::fflush(stdout);
    std::cerr << "quorvel-services: " << levels->size() << " leaderboards from " << content << "\n";
    if (!server.Serve()) {
        std::cerr << "quorvel-services: the server stopped on an error\n";
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // A client gone before its answer is written is the write's error, not the end of the server.
    signal(SIGPIPE, SIG_IGN);
    const sigset_t stops = StopSignals();
    // New threads inherit this mask. A stop signal that comes while the levels load stays pending
    // until the waiter takes it.
    pthread_sigmask(SIG_BLOCK, &stops, nullptr);
    const ParsedOptions parsed = ParseOptions({argv + 1, argv + argc});
    if (parsed.help) {
        std::cout << HelpText();
        return 0;
    }
    // Exit status 2 marks bad options, while Run returns 1 for a failure to start or serve.
    if (!parsed.error.empty()) {
        std::cerr << "quorvel-services: " << parsed.error << "\n(quorvel-services --help lists the options)\n";
        return 2;
    }
    return Run(parsed.options);
}
