#pragma once
// A list of items for sale (characters, room furniture, skins): each item's price, its lock (an
// int preference per item, 1 once unlocked, or unlocked from the start) and one saved selection,
// stored as the item's index or its id as the game keeps it. Buying goes through a wallet; only an
// unlocked item can be selected.
//
//   kit::ShopList cards({.selectedKey = "KORVEX_CURRENT_CHARACTER_INDEX", .defaultSelection = 0},
//                       {{.id = "Ninja", .price = 0, .unlockedFromStart = true}, {.id = "Pirate", .price = 250}});
//   cards.WriteStartingUnlocks();
//   if (cards.Buy(1, coins) == kit::Purchase::Bought) cards.Select(1);
//
//   kit::ShopList tables({.unlockKeyPrefix = "ROOM_DECORATION_UNLOCKED_coffee_table_",
//                         .selectedKey = "ROOM_DECORATION_SELECTED_coffee_table",
//                         .selectionStoredAs = kit::SelectionStore::Id}, tableItems);
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/event.h"
#include "games/common/stored_prefs.h"
#include "games/common/wallet.h"

namespace games::kit {

struct ShopItem {
    std::string id{};
    int price = 0;  // coins; 0 or less: free to take
    bool unlockedFromStart = false;
    std::string unlockKey{};  // empty: the list's unlock key prefix followed by the id
};

enum class SelectionStore { Index, Id };

struct ShopSettings {
    std::string unlockKeyPrefix{};
    std::string selectedKey{};
    SelectionStore selectionStoredAs = SelectionStore::Index;
    int defaultSelection = -1;   // the item selected while no unlocked item is stored; -1: none
    bool saveEachWrite = false;  // make every write durable at once (PlayerPrefs::Save)
};

enum class Purchase { Bought, AlreadyUnlocked, NotEnoughCoins, NoSuchItem };

class ShopList {
public:
    ShopList(ShopSettings settings, std::vector<ShopItem> items);

    int Count() const { return static_cast<int>(items_.size()); }
    // Out of range: an empty item.
    const ShopItem& Item(int index) const;
    int IndexOf(std::string_view id) const;  // -1 when no item has that id
    const std::string& UnlockKey(int index) const;

    bool IsUnlocked(int index) const;
    // The stored item when it is unlocked (a stored index past the end reads as the last item), else
    // the default selection when that is unlocked, else -1.
    int Selected() const;
    bool IsSelected(int index) const { return index >= 0 && index == Selected(); }

    // Writes the unlock key of every item unlocked from the start, as the stores that list them expect.
    void WriteStartingUnlocks();
    // Spends the price (none when it is 0 or less) and unlocks; selects nothing.
    Purchase Buy(int index, Wallet& wallet);
    // Opens an item without coins (a rewarded video); false for no such item.
    bool Unlock(int index);
    // False, and nothing stored, for a locked item or no such item.
    bool Select(int index);
    void ClearSelection();

    const ShopSettings& settings() const { return settings_; }

    engine::Event<> changed;  // after every unlock and every change of the selection

private:
    bool Valid(int index) const { return index >= 0 && index < Count(); }
    int StoredSelection() const;
    void Saved();

    ShopSettings settings_;
    std::vector<ShopItem> items_;
    mutable WarnOnce warning_;
};

}  // namespace games::kit
