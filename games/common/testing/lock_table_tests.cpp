// The lock table across every game with item locks that the test binary holds: each game is
// entered from its tile in the app's world, with the remote flag at "false", "true" and another value.
#include <algorithm>
#include <cctype>

#include <gtest/gtest.h>

#include "engine/prefs/prefs.h"
#include "games/common/locks.h"
#include "games/common/testing/game_world.h"
#include "games/common/testing/table_tests.h"
#include "shell/dynamic_games.h"
#include "shell/mini_game_data.h"
#include "shell/reward_hooks.h"

namespace games::kit::testing {
namespace {

using engine::PlayerPrefs;

// Decides how many tests a row gets in RegisterLockTableTests: Standard and Xray rows get all six,
// the other values get RowAndRewardTypes alone.
enum class Entry { Standard, Xray, PopIt, Slime, Videos, Dalgona };

// The values expected of one game, written out here apart from the game's own LockTable so that a
// change to either one fails RowAndRewardTypes. L, U and A are item indices, compared with
// lockFrom, unlockKeyFrom and unlockAllFrom. The two reward types are indices as well, and both
// ends of their range are included.
struct Row {
    const char* gameName;
    const char* keyPrefix;
    const char* allUnlockKey;
    int L, U, A, markerChild;
    bool changesInteractable;
    Entry entry;
    int firstRewardType, lastRewardType;
};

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

// The same string is the PlayerPrefs key of an item and its reward type: prefix "balloon" and
// index 3 give "balloon3".
std::string Key(const Row& r, int i) { return r.keyPrefix + std::to_string(i); }

// Base of the tests below, which are built with a Row through RegisterTest rather than by TEST_F.
// Each test object owns its world, so every test starts from a fresh launch to the home.
class LockTableTest : public ::testing::Test {
public:
    explicit LockTableTest(const Row& r) : row(r) {}

protected:
    // A fatal failure here keeps gtest from running TestBody, so the tests use game and manifest
    // without checking them for null.
    void SetUp() override {
        game = FindLockedGame(row.gameName);
        ASSERT_NE(game, nullptr) << row.gameName << " is not registered";
        ASSERT_NE(shell::GameRegistry::Find(row.gameName), nullptr)
            << row.gameName << " has locks but no catalogue record";
        ASSERT_TRUE(toy.AtHome()) << toy.failure();
        manifest = DynamicControl::DynamicGames::ins.get();
        ASSERT_TRUE(manifest) << "the home has no manifest holder";
    }

    // The flag is set before the tile is tapped, because the tests expect the locks to be applied
    // during entry. The size check guarantees an item at each of the indices L, U and A: for
    // Balloon Burst (2, 2, 1) there must be at least three buttons.
    void Enter(const std::string& flag) {
        manifest->isGamerewardtoshow = flag;
        ASSERT_NE(toy.EnterFromTile(row.gameName), nullptr) << toy.failure();
        buttons = game->liveButtons ? game->liveButtons() : nullptr;
        ASSERT_NE(buttons, nullptr) << "no running manager after entry";
        ASSERT_GT(static_cast<int>(buttons->size()), std::max({row.L, row.U, row.A}));
    }
    void Leave() { ASSERT_TRUE(toy.PressHome()) << toy.failure(); }
    // Like the two helpers after it, this reads the list fetched by the last Enter, so it is for
    // use only while that game is running.
    bool Locked(int i) { return IsLocked(game->table, (*buttons)[i].get()); }
    bool Interactable(int i) { return (*buttons)[i]->interactable(); }
    int Count() { return static_cast<int>(buttons->size()); }
    // The first item that a reward can open and lock all locks again.
    int Lockable() { return std::max({row.L, row.U, row.firstRewardType}); }

    GameWorld toy;
    Row row{};
    const LockedGame* game = nullptr;
    engine::Ref<DynamicControl::DynamicGames> manifest;
    const Buttons* buttons = nullptr;
};

// Compares the registered table and reward hooks with the row, without entering the game.
struct RowAndRewardTypes : LockTableTest {
    using LockTableTest::LockTableTest;
    void TestBody() override;
};
void RowAndRewardTypes::TestBody() {
    const LockTable& t = game->table;
    EXPECT_STREQ(t.keyPrefix, row.keyPrefix);
    EXPECT_STREQ(t.allUnlockKey, row.allUnlockKey);
    EXPECT_EQ(t.lockFrom, row.L);
    EXPECT_EQ(t.unlockKeyFrom, row.U);
    EXPECT_EQ(t.unlockAllFrom, row.A);
    EXPECT_EQ(t.markerChild, row.markerChild);
    EXPECT_EQ(t.changesInteractable, row.changesInteractable);
    for (int i = row.firstRewardType; i <= row.lastRewardType; ++i)
        EXPECT_TRUE(shell::RewardHooks::Has(Key(row, i))) << Key(row, i);
    // Pins the upper end of the range: Balloon Burst has hooks for balloon0 to balloon4 and must
    // have none for balloon5. A new rewarded item therefore needs lastRewardType raised in its
    // row.
    EXPECT_FALSE(shell::RewardHooks::Has(Key(row, row.lastRewardType + 1)));
    // A manifest that switches the locks off reaches this game's all-unlock key.
    auto keys = DynamicControl::DynamicGames::AllUnlockKeys();
    EXPECT_NE(std::find(keys.begin(), keys.end(), row.allUnlockKey), keys.end()) << row.allUnlockKey;
}

struct FlagFalseLocksFromLEvenEarnedItemsAndClearsTheAllUnlockKey : LockTableTest {
    using LockTableTest::LockTableTest;
    void TestBody() override;
};
void FlagFalseLocksFromLEvenEarnedItemsAndClearsTheAllUnlockKey::TestBody() {
    // Every item is marked as earned beforehand, so a lock seen after entry shows that "false"
    // overrides earned keys and not merely that nothing was earned.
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
    // With L = 2, the keys of items 0 and 1 must keep the 1 written above. Rows with L = 0 have
    // nothing to check here.
    for (int i = 0; i < row.L; ++i) EXPECT_EQ(PlayerPrefs::GetInt(Key(row, i)), 1) << "below L is never locked";
}

struct RewardOpensAtOnceAndLastsUntilTheToyIsLeft : LockTableTest {
    using LockTableTest::LockTableTest;
    void TestBody() override;
};
void RewardOpensAtOnceAndLastsUntilTheToyIsLeft::TestBody() {
    Enter("false");
    // The item must be locked by the flag (from L), opened by its key (from U) and have a hook
    // (from firstRewardType), hence the largest of the three: 2 for Balloon Burst, 0 for Flower
    // Petals.
    const int item = Lockable();
    ASSERT_TRUE(Locked(item));
    // What the dispatch does on a reward: the key, then the game's hook.
    PlayerPrefs::SetInt(Key(row, item), 1);
    ASSERT_TRUE(shell::RewardHooks::Run(Key(row, item)));
    EXPECT_FALSE(Locked(item));
    EXPECT_TRUE(Interactable(item));
    // The neighbour must stay locked, which shows that the reward opened one item and not the
    // whole row. The guard covers an item that is the last in the list.
    if (item + 1 < Count()) {
        EXPECT_TRUE(Locked(item + 1));
    }
    Leave();
    // From here until the next Enter the fixture's buttons pointer is out of date, so no helper
    // that reads it may be called.
    EXPECT_EQ(game->liveButtons(), nullptr);
    shell::RewardHooks::Run(Key(row, item));  // a reward for a game that is gone only has its key
    // The second entry has to lock the item again and reset its key, although the reward had set
    // that key to 1 and it was never spent.
    Enter("false");
    EXPECT_TRUE(Locked(item));
    EXPECT_EQ(PlayerPrefs::GetInt(Key(row, item)), 0);
}

struct FlagTrueUnlocksEverythingFromA : LockTableTest {
    using LockTableTest::LockTableTest;
    void TestBody() override;
};
void FlagTrueUnlocksEverythingFromA::TestBody() {
    // Enter only assigns the flag on the manifest holder, so the all-unlock key has to be written
    // by hand, and before entry.
    PlayerPrefs::SetInt(row.allUnlockKey, 1);  // the manifest reader's write
    Enter("true");
    // Items below A are left out, since the row promises nothing for them: with A = 1, item 0 is
    // not looked at.
    for (int i = row.A; i < Count(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(Locked(i));
        EXPECT_TRUE(Interactable(i));
        EXPECT_EQ(PlayerPrefs::GetInt(Key(row, i)), 1);
    }
}

struct OtherFlagValuesLockNothingAndWriteNoKeys : LockTableTest {
    using LockTableTest::LockTableTest;
    void TestBody() override;
};
void OtherFlagValuesLockNothingAndWriteNoKeys::TestBody() {
    const int item = Lockable();
    PlayerPrefs::SetInt(Key(row, item), 1);
    // The capital letter matters: "False" must count as neither "false" nor "true".
    Enter("False");
    // HasKey is asked instead of GetInt so that even a written 0 would fail.
    EXPECT_FALSE(PlayerPrefs::HasKey(row.allUnlockKey));
    EXPECT_FALSE(Locked(item));  // unlock by key still opens an earned item
    for (int i = 0; i < Count(); ++i) {
        // This key was written by the test itself, so its presence says nothing about the game.
        if (i == item) continue;
        EXPECT_FALSE(PlayerPrefs::HasKey(Key(row, i))) << i;
    }
}

struct UnrecognisedRewardTypeUnlocksNothing : LockTableTest {
    using LockTableTest::LockTableTest;
    void TestBody() override;
};
void UnrecognisedRewardTypeUnlocksNothing::TestBody() {
    Enter("false");
    // One past the last reward type, for example "xray" style keys built from the row's own
    // prefix: "balloon5" for Balloon Burst.
    const std::string stray = Key(row, row.lastRewardType + 1);
    EXPECT_FALSE(shell::RewardHooks::Run(stray));
    for (int i = row.L; i < Count(); ++i) EXPECT_TRUE(Locked(i)) << i;
}

// Registers test T for one game. The lambda copies the row and runs later, when gtest creates the
// test. It returns the base ::testing::Test* because gtest takes the fixture class from that
// return type and requires a single one throughout the "LockTable" suite.
template <class T>
void Add(const Row& row, const char* test) {
    // Only letters and digits are kept, to make a valid test name: "X-Ray Scanner" becomes
    // "XRayScanner".
    std::string name;
    for (const char* c = row.gameName; *c; ++c)
        if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
    ::testing::RegisterTest("LockTable", (name + "_" + test).c_str(), nullptr, row.gameName, __FILE__, __LINE__,
                            [row]() -> ::testing::Test* { return new T(row); });
}

}  // namespace

// Has to be called before RUN_ALL_TESTS, as gtest requires of tests registered at run time.
void RegisterLockTableTests() {
    for (const Row& row : kRows) {
        // A binary may hold only some of the games, so a row whose name is not found registers no
        // tests instead of failing.
        if (!FindLockedGame(row.gameName)) continue;
        Add<RowAndRewardTypes>(row, "RowAndRewardTypes");
        // Games with an entry sequence of their own test it themselves.
        if (row.entry != Entry::Standard && row.entry != Entry::Xray) continue;
        Add<FlagFalseLocksFromLEvenEarnedItemsAndClearsTheAllUnlockKey>(
            row, "FlagFalseLocksFromLEvenEarnedItemsAndClearsTheAllUnlockKey");
        Add<RewardOpensAtOnceAndLastsUntilTheToyIsLeft>(row, "RewardOpensAtOnceAndLastsUntilTheToyIsLeft");
        Add<FlagTrueUnlocksEverythingFromA>(row, "FlagTrueUnlocksEverythingFromA");
        Add<OtherFlagValuesLockNothingAndWriteNoKeys>(row, "OtherFlagValuesLockNothingAndWriteNoKeys");
        Add<UnrecognisedRewardTypeUnlocksNothing>(row, "UnrecognisedRewardTypeUnlocksNothing");
    }
}

}  // namespace games::kit::testing
