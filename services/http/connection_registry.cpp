/*
 * Counts the connections each address holds and keeps a weak pointer to each one, so the registry
 * never keeps a connection alive. An address is admitted first, its connection tracked once it
 * starts, and both let go in one call when it ends. One mutex guards both maps.
 */
#include "services/http/connection_registry.h"

#include <vector>

namespace qv::services {

bool ConnectionRegistry::Admit(const std::string& address) {
    std::lock_guard lock(mutex_);
    int& count = perAddressCount_[address];
    // A refusal counts nothing, so it must not be followed by Leave, which would take away another
    // connection's place.
    if (count >= perAddress_) return false;
    ++count;
    return true;
}

void ConnectionRegistry::Track(const Closable* key, std::weak_ptr<Closable> connection) {
    std::lock_guard lock(mutex_);
    open_[key] = std::move(connection);
}

void ConnectionRegistry::Leave(const std::string& address, const Closable* key) {
    std::lock_guard lock(mutex_);
    open_.erase(key);
    const auto found = perAddressCount_.find(address);
    // The last connection takes its address's entry along, so past clients do not pile up in the
    // map.
    if (found != perAddressCount_.end() && --found->second <= 0) perAddressCount_.erase(found);
}

void ConnectionRegistry::ShutdownAll() {
    std::vector<std::shared_ptr<Closable>> open;
    {
        std::lock_guard lock(mutex_);
        for (const auto& [key, connection] : open_)
            if (std::shared_ptr<Closable> alive = connection.lock()) open.push_back(std::move(alive));
    }
    // Outside the lock: a connection that ends now leaves the registry.
    for (const std::shared_ptr<Closable>& connection : open) connection->Shutdown();
}

bool ConnectionRegistry::Empty() {
    std::lock_guard lock(mutex_);
    return open_.empty();
}

}  // namespace qv::services
