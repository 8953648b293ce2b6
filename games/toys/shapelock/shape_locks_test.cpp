// The lock table across every game with item locks in the tree: each game is entered from its
// template the way the shell enters it, with the remote flag at "false", "true" and another value.
#include "games/toys/shapelock/shape_locks.h"

#include <gtest/gtest.h>

#include "engine/prefs/prefs.h"
#include "games/toys/shapelock/toy_testing.h"
#include "shell/dynamic_games.h"
#include "shell/mini_game_data.h"

// The list macro applies X to each game. Here that declares the registration functions at global
// scope, outside the namespace below; SetUp defines X again to call them.
#define X(id) void PlenivoRegisterGame_##id();
PLENIVO_LOCK_GAMES
#undef X

namespace games::shapelock {
namespace {

using engine::PlayerPrefs;

// Picks which tests a game takes part in: Standard and Xray run them all, while the others have
// their own way in and run just the row check.
enum class Entry { Standard, Xray, PopIt, Slime, Videos, Dalgona };

struct Row {
    const char* gameName;
    const char* keyPrefix;
    const char* allUnlockKey;
    // Item indexes where each rule begins: L for locking under "false", U for opening by an item's
    // own key, A for opening under "true". For Balloon Burst (2, 2, 1), "false" leaves items 0 and
    // 1 open, and "true" opens and writes keys from item 1 on.
    int L, U, A, markerChild;
    bool changesInteractable;
    Entry entry;
    int firstRewardType, lastRewardType;
};

// The last two numbers are an inclusive range of reward types. Balloon Burst's 0 to 4 means hooks
// for "balloon0" to "balloon4" and none for "balloon5".
const Row kRows[] = {
    {"Popit Deluxe", "popItdeluxe", "PopDeluxeUnlock", 2, 2, 1, 0, true, Entry::PopIt, 1, 3},
    {"Satisfying Videos", "videos", "videoUnlock", 2, 2, 2, 1, true, Entry::Videos, 2, 9},
    {"Flower Petals", "flower", "flowerUnlock", 0, 0, 0, 0, true, Entry::Standard, 0, 1},
    {"Money Gun", "money", "MoneyUnlock", 2, 2, 2, 0, true, Entry::Standard, 2, 2},
    {"Biting Mouths", "tooth", "toothUnlock", 0, 0, 0, 3, true, Entry::Standard, 0, 3},
    {"X-Ray Scanner", "Xray", "xrayUnlock", 0, 0, 0, 3, true, Entry::Xray, 0, 8},
    {"Squish Toys", "squish", "SquishUnlock", 2, 0, 0, 0, true, Entry::Standard, 0, 2},
    {"Slime", "UnlockedSlime", "SlimeUnlock", 2, 1, 1, 3, false, Entry::Slime, 1, 16},
    {"Balloon Burst", "balloon", "BalloonUnlock", 2, 2, 1, 0, true, Entry::Standard, 0, 4},
    {"Gun Simulator", "gungame", "GunUnlock", 2, 2, 1, 1, true, Entry::Standard, 0, 10},
    {"Squid Dalgona", "squid", "SquidUnlock", 1, 0, 0, 3, false, Entry::Dalgona, 1, 17},
};

// GoogleTest finds this by argument-dependent lookup and prints the game's name for a failed row;
// without it the struct would be dumped as bytes.
void PrintTo(const Row& r, std::ostream* os) { *os << r.gameName; }

// The same string is both the saved key of an item and the reward type that opens it, such as
// "flower1".
std::string Key(const Row& r, int i) { return r.keyPrefix + std::to_string(i); }

class LockTableTest : public ::testing::TestWithParam<Row> {
protected:
    // The toy member is built before this runs, so the services are already reset and the world
    // exists when the holder object is made.
    void SetUp() override {
#define X(id) PlenivoRegisterGame_##id();
        PLENIVO_LOCK_GAMES
#undef X
        row = GetParam();
        game = FindLockedGame(row.gameName);
        // A game absent from the lock list is skipped, but one that has locks and no catalogue
        // record fails, since it could not be entered.
        if (!game) GTEST_SKIP() << row.gameName << " is not in this tree";
        auto* reg = shell::GameRegistry::Find(row.gameName);
        ASSERT_NE(reg, nullptr) << row.gameName << " has locks but no catalogue record";
        prefab = reg->data.prefab;
        // The manifest holder, with its flag, never started (it would fetch the manifest).
        auto* holder = engine::GameObject::Create("DynamicGames");
        // Switched off before the component is added; the other way round, the component would be
        // added to an active object and could start.
        holder->SetActive(false);
        manifest = holder->AddComponent<DynamicControl::DynamicGames>();
        // Set by hand because the holder stays inactive, and cleared in TearDown so that the next
        // test does not find this one's pointer.
        DynamicControl::DynamicGames::ins = manifest.get();
    }
    void TearDown() override { DynamicControl::DynamicGames::ins = nullptr; }

    // The flag has to be in place before the toy is entered, because entry switches the tree on
    // and runs a frame, and the locks are checked right after it.
    void Enter(const std::string& flag) {
        manifest->isGamerewardtoshow = flag;
        ASSERT_NE(toy.Enter(prefab), nullptr);
        buttons = game->liveButtons ? game->liveButtons() : nullptr;
        ASSERT_NE(buttons, nullptr) << "no running manager after entry";
        // Strictly greater, so that the loops starting at L or A check at least one item and
        // cannot pass by being empty.
        ASSERT_GT(static_cast<int>(buttons->size()), std::max({row.L, row.U, row.A}));
    }
    bool Locked(int i) { return IsLocked(game->table, (*buttons)[i].get()); }
    bool Interactable(int i) { return (*buttons)[i]->interactable(); }
    int Count() { return static_cast<int>(buttons->size()); }
    // The first item that a reward can open and lock all locks again.
    int Lockable() { return std::max({row.L, row.U, row.firstRewardType}); }
    bool Standard() const { return row.entry == Entry::Standard || row.entry == Entry::Xray; }

    testing::ToyWorld toy;
    Row row{};
    const LockedGame* game = nullptr;
    std::string prefab;
    engine::Ref<DynamicControl::DynamicGames> manifest;
    // Borrowed from the running game: it is stale after toy.Leave() and must be fetched again
    // through Enter.
    const Buttons* buttons = nullptr;
};

// No toy is entered here, so the reward hooks must be there without a running manager.
TEST_P(LockTableTest, RowAndRewardTypes) {
    const LockTable& t = game->table;
    EXPECT_STREQ(t.keyPrefix, row.keyPrefix);
    EXPECT_STREQ(t.allUnlockKey, row.allUnlockKey);
    EXPECT_EQ(t.lockFrom, row.L);
    EXPECT_EQ(t.unlockKeyFrom, row.U);
    EXPECT_EQ(t.unlockAllFrom, row.A);
    EXPECT_EQ(t.markerChild, row.markerChild);
    EXPECT_EQ(t.changesInteractable, row.changesInteractable);
    for (int i = row.firstRewardType; i <= row.lastRewardType; ++i) EXPECT_TRUE(shell::RewardHooks::Has(Key(row, i))) << Key(row, i);
    EXPECT_FALSE(shell::RewardHooks::Has(Key(row, row.lastRewardType + 1)));
}

TEST_P(LockTableTest, FlagFalseLocksFromLEvenEarnedItemsAndClearsTheAllUnlockKey) {
    if (!Standard()) GTEST_SKIP() << "own entry sequence";
    // Every item starts as earned, which shows that "false" takes back earned items too. With L =
    // 2, keys 0 and 1 must stay 1 and the keys from 2 on must read 0.
    for (int i = 0; i < 20; ++i) PlayerPrefs::SetInt(Key(row, i), 1);
    PlayerPrefs::SetInt(row.allUnlockKey, 1);
    Enter("false");
    EXPECT_EQ(PlayerPrefs::GetInt(row.allUnlockKey), 0);
    for (int i = row.L; i < Count(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(Locked(i));
        EXPECT_FALSE(Interactable(i));
        EXPECT_EQ(PlayerPrefs::GetInt(Key(row, i)), 0);
    }
    for (int i = 0; i < row.L; ++i) EXPECT_EQ(PlayerPrefs::GetInt(Key(row, i)), 1) << "below L is never locked";
}

TEST_P(LockTableTest, RewardOpensAtOnceAndLastsUntilTheToyIsLeft) {
    if (!Standard()) GTEST_SKIP() << "own entry sequence";
    Enter("false");
    const int item = Lockable();
    ASSERT_TRUE(Locked(item));
    // What the dispatch does on a reward: the key, then the game's hook.
    PlayerPrefs::SetInt(Key(row, item), 1);
    ASSERT_TRUE(shell::RewardHooks::Run(Key(row, item)));
    EXPECT_FALSE(Locked(item));
    EXPECT_TRUE(Interactable(item));
    // The neighbour must stay locked, as a reward opens one item; the test is left out when the
    // item is the last one.
    if (item + 1 < Count()) {
        EXPECT_TRUE(Locked(item + 1));
    }
    toy.Leave();
    EXPECT_EQ(game->liveButtons(), nullptr);
    // The result is not checked: the call just has to be harmless with no manager running.
    shell::RewardHooks::Run(Key(row, item));  // a reward for a game that is gone only has its key
    Enter("false");
    EXPECT_TRUE(Locked(item));
    EXPECT_EQ(PlayerPrefs::GetInt(Key(row, item)), 0);
}

TEST_P(LockTableTest, FlagTrueUnlocksEverythingFromA) {
    if (!Standard()) GTEST_SKIP() << "own entry sequence";
    PlayerPrefs::SetInt(row.allUnlockKey, 1);  // the manifest reader's write
    Enter("true");
    for (int i = row.A; i < Count(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(Locked(i));
        EXPECT_TRUE(Interactable(i));
        EXPECT_EQ(PlayerPrefs::GetInt(Key(row, i)), 1);
    }
}

// "False" with a capital is neither known value, so this also shows that the flag is compared by
// exact case.
TEST_P(LockTableTest, OtherFlagValuesLockNothingAndWriteNoKeys) {
    if (!Standard()) GTEST_SKIP() << "own entry sequence";
    const int item = Lockable();
    PlayerPrefs::SetInt(Key(row, item), 1);
    Enter("False");
    // HasKey tells a key that was never written from one written as 0, which GetInt could not.
    EXPECT_FALSE(PlayerPrefs::HasKey(row.allUnlockKey));
    EXPECT_FALSE(Locked(item));  // unlock by key still opens an earned item
    for (int i = 0; i < Count(); ++i) {
        if (i == item) continue;
        EXPECT_FALSE(PlayerPrefs::HasKey(Key(row, i))) << i;
    }
}

// Uses the first number past the row's range, "money3" for Money Gun: no hook may take it and
// every lock must hold.
TEST_P(LockTableTest, UnrecognisedRewardTypeUnlocksNothing) {
    if (!Standard()) GTEST_SKIP() << "own entry sequence";
    Enter("false");
    const std::string stray = Key(row, row.lastRewardType + 1);
    EXPECT_FALSE(shell::RewardHooks::Run(stray));
    for (int i = row.L; i < Count(); ++i) EXPECT_TRUE(Locked(i)) << i;
}

// GoogleTest rejects spaces and hyphens in parameter names, so "X-Ray Scanner" becomes
// "XRayScanner". Names must still differ after this. The cast to unsigned char is needed because
// std::isalnum is undefined for negative values.
INSTANTIATE_TEST_SUITE_P(Games, LockTableTest, ::testing::ValuesIn(kRows), [](const auto& info) {
    std::string name;
    for (const char* c = info.param.gameName; *c; ++c)
        if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
    return name;
});

}  // namespace
}  // namespace games::shapelock
