/*
 * Keeps two process-wide tables of callbacks, one looked up by exact ad type and one searched by
 * fragment. Registration fills them, and the run functions call into them and log what a callback
 * throws as std::exception, so the caller still gets its result.
 */
#include "shell/reward_hooks.h"

#include <exception>
#include <map>

#include "engine/core/log.h"
#include "engine/prefs/prefs.h"

namespace shell {

namespace {

// The transparent comparator lets find take a string_view without building a string.
std::map<std::string, RewardHooks::Hook, std::less<>>& Hooks() {
    static std::map<std::string, RewardHooks::Hook, std::less<>> hooks;
    return hooks;
}

// A vector keeps registration order, which is also the order RunOffline calls in.
std::vector<std::pair<std::string, RewardHooks::Action>>& OfflineHooks() {
    static std::vector<std::pair<std::string, RewardHooks::Action>> hooks;
    return hooks;
}

}  // namespace

void RewardHooks::Register(const std::string& adType, Hook hook) {
    if (adType.empty() || !hook) {
        engine::Log::Warning("[RewardHooks] Ignored a hook without an ad type or a function.");
        return;
    }
    Hooks()[adType] = std::move(hook);
}

// Goes through Register, so an empty type in the list is skipped with a warning and the rest still
// register.
void RewardHooks::RegisterFamily(const std::vector<std::string>& adTypes, const Hook& hook) {
    for (const auto& type : adTypes) Register(type, hook);
}

void RewardHooks::Unregister(std::string_view adType) {
    if (auto it = Hooks().find(adType); it != Hooks().end()) Hooks().erase(it);
}

bool RewardHooks::Has(std::string_view adType) { return Hooks().find(adType) != Hooks().end(); }

bool RewardHooks::Run(const std::string& adType) {
    auto it = Hooks().find(adType);
    if (it == Hooks().end()) return false;
    // A copy: the hook may register or unregister hooks while it runs.
    Hook hook = it->second;
    try {
        hook(adType);
    } catch (const std::exception& e) {
        engine::Log::Error("[RewardHooks] The hook of " + adType + " threw: " + e.what());
    }
    return true;
}

void RewardHooks::RegisterOffline(const std::string& fragment, Action action) {
    if (fragment.empty() || !action) return;
    for (auto& [key, existing] : OfflineHooks()) {
        if (key == fragment) {
            existing = std::move(action);
            return;
        }
    }
    OfflineHooks().emplace_back(fragment, std::move(action));
}

int RewardHooks::RunOffline(std::string_view adType) {
    // Copied because an action may call RegisterOffline or Clear, which would invalidate the loop
    // over the live vector.
    auto hooks = OfflineHooks();
    int run = 0;
    for (auto& [fragment, action] : hooks) {
        if (adType.find(fragment) == std::string_view::npos) continue;
        // Counted before the call, so an action that throws is still part of the result.
        ++run;
        try {
            action();
        } catch (const std::exception& e) {
            engine::Log::Error("[RewardHooks] The offline hook of " + fragment + " threw: " + e.what());
        }
    }
    return run;
}

void RewardHooks::WriteUnlockKey(const std::string& key) {
    engine::PlayerPrefs::SetInt(key, 1);
    engine::PlayerPrefs::Save();
}

void RewardHooks::Clear() {
    Hooks().clear();
    OfflineHooks().clear();
}

}  // namespace shell
