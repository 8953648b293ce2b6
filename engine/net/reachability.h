#pragma once
// The platform's reachability flag: whether any network interface could carry traffic. It says
// nothing about whether the internet answers; probe for that.
#include <optional>

namespace engine {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };
const char* NetworkReachabilityName(NetworkReachability r);

class Reachability {
public:
    // The override when one is set, else the machine's interfaces (looked at most once a second).
    static NetworkReachability internetReachability();
    static bool reachable() { return internetReachability() != NetworkReachability::NotReachable; }
    // Settings and tests pin the flag; nullopt goes back to the interfaces.
    static void SetOverride(std::optional<NetworkReachability> value);
    static std::optional<NetworkReachability> override();
    // Reads the interfaces now: LAN when a non-loopback interface is up and running with an address.
    static NetworkReachability FromInterfaces();
};

}  // namespace engine
