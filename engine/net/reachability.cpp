/*
 * Answers whether the machine has a usable network interface, from a pinned value or from the
 * system's interface list. One process-wide state holds the pinned value and the last reading, and
 * its mutex guards both, so the calls may come from any thread. Reading the interfaces yields only
 * NotReachable or the LAN value; the carrier value can come only from an override.
 */
#include "engine/net/reachability.h"

#include <chrono>
#include <ifaddrs.h>
#include <mutex>
#include <net/if.h>
#include <sys/socket.h>

namespace engine {
namespace {

struct State {
    std::mutex mutex;
    std::optional<NetworkReachability> override;
    std::optional<NetworkReachability> cached;
    std::chrono::steady_clock::time_point cachedAt;
};

State& S() {
    static State s;
    return s;
}

}  // namespace

const char* NetworkReachabilityName(NetworkReachability r) {
    switch (r) {
        case NetworkReachability::NotReachable:
            return "NotReachable";
        case NetworkReachability::ReachableViaCarrierDataNetwork:
            return "ReachableViaCarrierDataNetwork";
        case NetworkReachability::ReachableViaLocalAreaNetwork:
            return "ReachableViaLocalAreaNetwork";
    }
    return "?";
}

NetworkReachability Reachability::FromInterfaces() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return NetworkReachability::NotReachable;
    bool up = false;
    for (ifaddrs* it = list; it && !up; it = it->ifa_next) {
        // An interface may have no address at all, and its family must not be read then.
        if (!it->ifa_addr) continue;
        int family = it->ifa_addr->sa_family;
        if (family != AF_INET && family != AF_INET6) continue;
        unsigned flags = it->ifa_flags;
        up = (flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK);
    }
    freeifaddrs(list);
    return up ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
}

NetworkReachability Reachability::internetReachability() {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    if (s.override) return *s.override;
    auto now = std::chrono::steady_clock::now();
    // The limit is exclusive: a reading taken at 10.0 s still serves at 11.0 s and is renewed at
    // 11.1 s. The steady clock keeps changes of the wall clock out of this.
    if (!s.cached || now - s.cachedAt > std::chrono::seconds(1)) {
        s.cached = FromInterfaces();
        s.cachedAt = now;
    }
    return *s.cached;
}

void Reachability::SetOverride(std::optional<NetworkReachability> value) {
    std::lock_guard lock(S().mutex);
    S().override = value;
}

std::optional<NetworkReachability> Reachability::override() {
    std::lock_guard lock(S().mutex);
    return S().override;
}

}  // namespace engine
