#pragma once
// The rewarded item locks that many toys share. A game has one ordered list of item buttons; each
// item's integer preference "<prefix><index>" (1: unlocked) is also the ad type of the rewarded ad
// that unlocks it, and one all-unlock key per game opens everything. The remote shape-lock flag
// (the manifest's isGamerewardtoshow, "false" when no manifest is loaded) locks items at entry only
// when it equals "false" exactly.
//
//   static const kit::LockTable kLocks{"tooth", "toothUnlock", 0, 0, 0, /*markerChild*/ 3};
//   void GameManager_tooth::Start() { ...; kit::EntrySequence(kLocks, toothbuttons); }
//   void GameManager_tooth::UnlockShapes() { kit::UnlockByKey(kLocks, toothbuttons); }
//   void GameManager_tooth::UnlockShape(const std::string& key) { kit::RequestUnlock(key); }
//
//   // in the registration (see games/common/registration.h), which also registers the reward hooks:
//   .locks = {.table = kLocks, .rewards = {0, 3}, .liveButtons = [] { return GameManager_tooth::LiveButtons(); }},
//   // a reward re-reads the keys onto the running game's buttons unless .onReward says otherwise
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/core.h"
#include "engine/ui/selectable.h"

namespace games::kit {

using Buttons = std::vector<engine::Ref<engine::Button>>;

// One game's row: key prefix, all-unlock key, the first index that lock all (L), unlock by key (U)
// and unlock all (A) touch, and the child of each item button that marks it locked.
struct LockTable {
    const char* keyPrefix = "";
    const char* allUnlockKey = "";
    int lockFrom = 0;
    int unlockKeyFrom = 0;
    int unlockAllFrom = 0;
    int markerChild = 0;
    bool changesInteractable = true;
};

std::string ItemKey(const LockTable& t, int index);
// "prefix<first>" .. "prefix<last>".
std::vector<std::string> AdTypes(std::string_view prefix, int first, int last);

// The remote shape-lock flag as text, and whether it locks (exact equality with "false").
std::string ShapeLockFlag();
bool FlagLocks();

// The lock marker of a button (null when the button lacks that child) and whether it shows.
engine::GameObject* Marker(const LockTable& t, const engine::Button* button);
bool IsLocked(const LockTable& t, const engine::Button* button);

// From L: key 0, marker shown, button not interactable.
void LockAll(const LockTable& t, const Buttons& buttons);
// From U: items whose key reads 1 lose their marker and become interactable; others are untouched.
void UnlockByKey(const LockTable& t, const Buttons& buttons);
// From A: key 1, marker hidden, button interactable.
void UnlockAll(const LockTable& t, const Buttons& buttons);

// At entry: with the flag "false", all-unlock key 0 and lock all; then unlock by key; then, when
// the all-unlock key reads 1, unlock all.
void EntrySequence(const LockTable& t, const Buttons& buttons);

// A locked item's marker asks for the rewarded ad of its key, with no callbacks: a closed or failed
// ad changes nothing, a reward reaches the game through its reward hook. Logs and does nothing
// without an ad facade.
void RequestUnlock(const std::string& key);

// The hook the reward dispatch runs after it wrote the key: unlockShapes re-reads the keys of the
// running game and must do nothing when the game is not running.
void RegisterRewardFamily(const std::vector<std::string>& adTypes, std::function<void()> unlockShapes);

// Games with locks, for tools and tests that walk every one of them.
struct LockedGame {
    std::string gameName;  // catalogue name
    LockTable table;
    // The running game's item buttons; null when the game is not running.
    std::function<const Buttons*()> liveButtons;
};
void RegisterLockedGame(LockedGame game);
const LockedGame* FindLockedGame(std::string_view gameName);
const std::vector<LockedGame>& LockedGames();

}  // namespace games::kit
