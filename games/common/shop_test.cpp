// The shop list: coins buy locks open, only open items can be chosen, and the saved choice reads
// back as an item that exists and is open, whatever the store holds.
#include "games/common/shop.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "engine/testing/world.h"

namespace games::kit {
namespace {

using engine::PlayerPrefs;

// Each test builds its lists from the two functions below. The locks and choices live in
// PlayerPrefs, so a list made later sees what an earlier one with the same keys stored.
class ShopTest : public ::testing::Test {
protected:
    // Characters: the first is free and open from the start, the others cost coins.
    ShopList Cards() {
        // No key prefix is given, so the unlock keys are the bare ids, such as "Pirate", and the
        // choice is stored as an index.
        return ShopList({.selectedKey = "KORVEX_CURRENT_CHARACTER_INDEX", .defaultSelection = 0},
                        {{.id = "Ninja", .unlockedFromStart = true},
                         {.id = "Pirate", .price = 250},
                         {.id = "Robot", .price = 100}});
    }
    // Room items, chosen by id, none chosen at first; the stool is free but still has to be taken.
    ShopList Tables() {
        // Unlock keys are prefix plus id, and the default selection stays at -1, so this list can
        // have nothing selected.
        return ShopList({.unlockKeyPrefix = "ROOM_DECORATION_UNLOCKED_table_",
                         .selectedKey = "ROOM_DECORATION_SELECTED_table",
                         .selectionStoredAs = SelectionStore::Id},
                        {{.id = "oak", .price = 100}, {.id = "glass", .price = 125}, {.id = "stool", .price = 0}});
    }

    engine::testing::World world;
    engine::LogCapture log;
    Wallet coins{{.key = "KORVEX_TOTAL_COINS"}};
};

TEST_F(ShopTest, CoinsBuyALockOpenOnceAndAShortWalletChangesNothing) {
    ShopList cards = Cards();
    int changes = 0;
    cards.changed.Add([&changes] { ++changes; });
    // 300 - 250 leaves 50, too little for the Robot at 100, so one balance serves both the
    // purchase and the refusal.
    coins.Set(300);
    EXPECT_EQ(cards.Buy(1, coins), Purchase::Bought);
    EXPECT_EQ(coins.Balance(), 50);
    EXPECT_EQ(PlayerPrefs::GetInt("Pirate"), 1);
    EXPECT_EQ(cards.Buy(1, coins), Purchase::AlreadyUnlocked);
    EXPECT_EQ(cards.Buy(2, coins), Purchase::NotEnoughCoins);
    // Open through its flag alone; no key has been written for it.
    EXPECT_EQ(cards.Buy(0, coins), Purchase::AlreadyUnlocked);
    EXPECT_EQ(cards.Buy(7, coins), Purchase::NoSuchItem);
    EXPECT_EQ(coins.Balance(), 50);
    EXPECT_FALSE(cards.IsUnlocked(2));
    EXPECT_FALSE(PlayerPrefs::HasKey("Robot"));
    // Five calls to Buy, but only the first opened a lock, so listeners hear of one change.
    EXPECT_EQ(changes, 1);

    ShopList tables = Tables();
    // Being free does not open the stool: it has no unlockedFromStart, so it stays locked until
    // Buy writes its key.
    EXPECT_EQ(tables.Buy(2, coins), Purchase::Bought);  // free: taken without coins
    EXPECT_EQ(coins.Balance(), 50);
    EXPECT_EQ(PlayerPrefs::GetInt("ROOM_DECORATION_UNLOCKED_table_stool"), 1);
    EXPECT_TRUE(tables.Unlock(1));  // a rewarded video opens it without coins
    EXPECT_TRUE(tables.IsUnlocked(1));
    EXPECT_FALSE(tables.IsUnlocked(0));
}

TEST_F(ShopTest, OnlyAnOpenItemCanBeChosenAndTheChoiceIsStoredAsItsGameKeepsIt) {
    ShopList cards = Cards();
    EXPECT_EQ(cards.Selected(), 0);  // the default, before any choice
    EXPECT_FALSE(cards.Select(2));
    // A refused choice must leave the key absent, not write a default into it.
    EXPECT_FALSE(PlayerPrefs::HasKey("KORVEX_CURRENT_CHARACTER_INDEX"));
    cards.Unlock(2);
    EXPECT_TRUE(cards.Select(2));
    EXPECT_EQ(PlayerPrefs::GetInt("KORVEX_CURRENT_CHARACTER_INDEX"), 2);
    EXPECT_TRUE(cards.IsSelected(2));

    ShopList tables = Tables();
    EXPECT_EQ(tables.Selected(), -1);
    tables.Unlock(1);
    EXPECT_TRUE(tables.Select(1));
    // The id is stored, not the index 1, so the choice would survive a reordering of the list.
    EXPECT_EQ(PlayerPrefs::GetString("ROOM_DECORATION_SELECTED_table"), "glass");
    tables.ClearSelection();
    EXPECT_FALSE(PlayerPrefs::HasKey("ROOM_DECORATION_SELECTED_table"));
    // The glass table is still unlocked; with no stored id and a default of -1, an open item is
    // not picked by itself.
    EXPECT_EQ(tables.Selected(), -1);
}

TEST_F(ShopTest, TheStartingUnlocksAreWrittenForTheStoresThatListThem) {
    ShopList cards = Cards();
    cards.WriteStartingUnlocks();
    EXPECT_EQ(PlayerPrefs::GetInt("Ninja"), 1);
    // Only items open from the start are written; a key for the Pirate would hand it over unpaid.
    EXPECT_FALSE(PlayerPrefs::HasKey("Pirate"));
}

TEST_F(ShopTest, AStoredChoiceReadsAsAnOpenItemThatExists) {
    // store writes the preference directly, since Select would refuse most of these values; byId
    // picks the room items over the characters.
    struct Case {
        const char* what;
        bool byId;
        std::function<void()> store;
        int selected;
        bool warned;
    };
    // Robot (2) and glass are the items opened below. So 7 is clamped to 2 and stands, while 1 is
    // a real but locked item: it gives the default 0 without a warning, as does the locked "oak"
    // with -1.
    const std::vector<Case> cases = {
        {"an index past the end reads as the last", false,
         [] { PlayerPrefs::SetInt("KORVEX_CURRENT_CHARACTER_INDEX", 7); }, 2, true},
        {"a negative index reads as the first", false,
         [] { PlayerPrefs::SetInt("KORVEX_CURRENT_CHARACTER_INDEX", -1); }, 0, true},
        {"a locked item gives the default", false, [] { PlayerPrefs::SetInt("KORVEX_CURRENT_CHARACTER_INDEX", 1); }, 0,
         false},
        {"a string where an index belongs", false,
         [] { PlayerPrefs::SetString("KORVEX_CURRENT_CHARACTER_INDEX", "Robot"); }, 0, true},
        {"an id of no item", true, [] { PlayerPrefs::SetString("ROOM_DECORATION_SELECTED_table", "sofa"); }, -1, true},
        {"an empty id", true, [] { PlayerPrefs::SetString("ROOM_DECORATION_SELECTED_table", ""); }, -1, false},
        {"an id of a locked item", true, [] { PlayerPrefs::SetString("ROOM_DECORATION_SELECTED_table", "oak"); }, -1,
         false},
    };
    for (const Case& c : cases) {
        // Clears the previous case's choice along with its unlocks, which is why both unlocks are
        // written again each time.
        PlayerPrefs::DeleteAll();
        PlayerPrefs::SetInt("Robot", 1);
        PlayerPrefs::SetInt("ROOM_DECORATION_UNLOCKED_table_glass", 1);
        log.Clear();
        c.store();
        // A new list for each case, because the list itself remembers what it has warned about.
        ShopList shop = c.byId ? Tables() : Cards();
        // Read three times, as a game asking every frame would, while the count below allows a
        // single warning.
        for (int frame = 0; frame < 3; ++frame) EXPECT_EQ(shop.Selected(), c.selected) << c.what;
        EXPECT_EQ(log.Count("[Shop]"), c.warned ? 1 : 0) << c.what;
    }
}

}  // namespace
}  // namespace games::kit
