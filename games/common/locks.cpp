/*
 * Keeps the lock state of item buttons in int preferences, 1 for unlocked, and shows it by
 * switching a marker child on each button. The locking and unlocking passes each start at their
 * own index from the LockTable, and EntrySequence runs them in the order a game needs on entry. A
 * separate list for the whole run holds one record per locked game, found by name.
 */
#include "games/common/locks.h"

#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "shell/game_api.h"

namespace games::kit {

using engine::PlayerPrefs;

std::string ItemKey(const LockTable& t, int index) { return std::string(t.keyPrefix) + std::to_string(index); }

// Both ends are included: "lamp" with 2 and 4 gives lamp2, lamp3 and lamp4. A last below first
// gives an empty list.
std::vector<std::string> AdTypes(std::string_view prefix, int first, int last) {
    std::vector<std::string> out;
    for (int i = first; i <= last; ++i) out.push_back(std::string(prefix) + std::to_string(i));
    return out;
}

std::string ShapeLockFlag() { return shell::ShapeLockFlag(); }

// Only the exact text "false" asks for locking; any other value leaves the saved state alone.
bool FlagLocks() { return ShapeLockFlag() == "false"; }

engine::GameObject* Marker(const LockTable& t, const engine::Button* button) {
    if (!button) return nullptr;
    auto* tr = button->transform();
    if (t.markerChild < 0 || t.markerChild >= tr->childCount()) return nullptr;
    return tr->GetChild(t.markerChild)->gameObject();
}

bool IsLocked(const LockTable& t, const engine::Button* button) {
    auto* marker = Marker(t, button);
    return marker && marker->activeSelf();
}

namespace {

void SetState(const LockTable& t, engine::Button* button, bool locked) {
    if (auto* marker = Marker(t, button)) marker->SetActive(locked);
    if (t.changesInteractable) button->SetInteractable(!locked);
}

template <class Fn>
void ForEachFrom(const Buttons& buttons, int from, Fn fn) {
    // A negative start counts as 0. Null entries are skipped but keep their index, so the
    // remaining buttons still match their preference keys.
    for (int i = std::max(0, from); i < static_cast<int>(buttons.size()); ++i)
        if (auto* b = buttons[i].get()) fn(i, b);
}

std::vector<LockedGame>& Registry() {
    static std::vector<LockedGame> games;
    return games;
}

}  // namespace

void LockAll(const LockTable& t, const Buttons& buttons) {
    ForEachFrom(buttons, t.lockFrom, [&](int i, engine::Button* b) {
        PlayerPrefs::SetInt(ItemKey(t, i), 0);
        SetState(t, b, true);
    });
}

// Only lifts locks; a button whose key is not 1 keeps the look it has.
void UnlockByKey(const LockTable& t, const Buttons& buttons) {
    ForEachFrom(buttons, t.unlockKeyFrom, [&](int i, engine::Button* b) {
        if (PlayerPrefs::GetInt(ItemKey(t, i), 0) == 1) SetState(t, b, false);
    });
}

void UnlockAll(const LockTable& t, const Buttons& buttons) {
    ForEachFrom(buttons, t.unlockAllFrom, [&](int i, engine::Button* b) {
        PlayerPrefs::SetInt(ItemKey(t, i), 1);
        SetState(t, b, false);
    });
}

// Locking comes first because it zeroes the item keys and the unlock-all key, so the passes after
// it do not reopen what it has just locked. Without the flag, the saved unlocks are applied to the
// buttons as they stand.
void EntrySequence(const LockTable& t, const Buttons& buttons) {
    if (FlagLocks()) {
        PlayerPrefs::SetInt(t.allUnlockKey, 0);
        LockAll(t, buttons);
    }
    UnlockByKey(t, buttons);
    if (PlayerPrefs::GetInt(t.allUnlockKey, 0) == 1) UnlockAll(t, buttons);
}

void RequestUnlock(const std::string& key) {
    if (!shell::RequestRewarded(key)) engine::Log::Warning("[ShapeLocks] No ad facade for " + key);
}

void RegisterRewardFamily(const std::vector<std::string>& adTypes, std::function<void()> unlockShapes) {
    shell::RewardHooks::RegisterFamily(adTypes, [fn = std::move(unlockShapes)](const std::string&) {
        if (fn) fn();
    });
}

void RegisterLockedGame(LockedGame game) {
    for (auto& g : Registry())
        if (g.gameName == game.gameName) {
            // The record is replaced in place, so registering a game twice leaves one entry at its
            // old position.
            g = std::move(game);
            return;
        }
    Registry().push_back(std::move(game));
}

// The pointer leads into the list itself, so do not hold it across a registration that adds a
// game, as the vector may move its records.
const LockedGame* FindLockedGame(std::string_view gameName) {
    for (const auto& g : Registry())
        if (g.gameName == gameName) return &g;
    return nullptr;
}

const std::vector<LockedGame>& LockedGames() { return Registry(); }

}  // namespace games::kit
