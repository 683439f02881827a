// The server's open connections: how many each address holds (a bounded number), and each one to
// close when the server stops.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

namespace qv::services {

class Closable {
public:
    virtual ~Closable() = default;
    // From any thread: ends the connection once the request under way, if any, is answered.
    virtual void Shutdown() = 0;
};

class ConnectionRegistry {
public:
    explicit ConnectionRegistry(int perAddress) : perAddress_(perAddress) {}

    // Counts a connection from `address`; false when the address holds its most already.
    bool Admit(const std::string& address);
    void Track(const Closable* key, std::weak_ptr<Closable> connection);
    // A connection gone: its count and its entry.
    void Leave(const std::string& address, const Closable* key);
    void ShutdownAll();
    bool Empty();

private:
    int perAddress_;
    std::mutex mutex_;
    std::map<std::string, int> perAddressCount_;
    std::unordered_map<const Closable*, std::weak_ptr<Closable>> open_;
};

}  // namespace qv::services
