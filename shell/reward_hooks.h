#pragma once
// The way back from a rewarded ad into the game that asked for it. A game registers, when it
// registers itself, one hook per ad type it unlocks with; the reward dispatch writes the unlock key
// (durably) and then runs the hook. A hook reaches its own game's manager and must do nothing when
// that game is not running: the key is already stored and the game applies it at its next entry.
//
//   shell::RewardHooks::RegisterFamily({"popItdeluxe1", "popItdeluxe2", "popItdeluxe3"}, [](const std::string&) {
//       if (auto* m = PopItManager::ins.get()) m->UnlockShapes();
//   });
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace shell {

class RewardHooks {
public:
    using Hook = std::function<void(const std::string& adType)>;
    using Action = std::function<void()>;

    // A later registration for the same ad type replaces the earlier one.
    static void Register(const std::string& adType, Hook hook);
    static void RegisterFamily(const std::vector<std::string>& adTypes, const Hook& hook);
    static void Unregister(std::string_view adType);
    static bool Has(std::string_view adType);
    // Runs the hook of this ad type; false when none is registered. A throwing hook is logged.
    static bool Run(const std::string& adType);

    // Hooks for a rewarded request that found no connection, by a fragment of the ad type: the
    // dalgona game shows itself again ("squid") after hiding for the offer.
    static void RegisterOffline(const std::string& fragment, Action action);
    // Runs every offline hook whose fragment the ad type contains; the number run.
    static int RunOffline(std::string_view adType);

    // Writes 1 to an unlock key and makes it durable at once.
    static void WriteUnlockKey(const std::string& key);

    static void Clear();  // tests
};

}  // namespace shell
