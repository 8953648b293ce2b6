/*
 * Answers which items are open and which one is selected by reading PlayerPrefs afresh on each
 * call, so two lists with the same keys agree and nothing has to be kept in step. Buy takes the
 * coins and then goes through Unlock; Unlock, Select and ClearSelection write first, save if asked
 * to, and raise changed last, so a listener that asks the list sees the new state. A stored
 * selection counts only after it passes IsUnlocked.
 */
#include "games/common/shop.h"

#include <algorithm>
#include <utility>

#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/prefs/prefs.h"

namespace games::kit {

using engine::PlayerPrefs;

ShopList::ShopList(ShopSettings settings, std::vector<ShopItem> items)
    : settings_(std::move(settings)), items_(std::move(items)) {
    for (ShopItem& item : items_) {
        // With no prefix the id itself is the key, "Pirate"; a key the item brings along is kept.
        if (item.unlockKey.empty()) item.unlockKey = settings_.unlockKeyPrefix + item.id;
        // Without a key of its own, a lock could only be the one item that is always open.
        if (item.unlockKey.empty() && !item.unlockedFromStart)
            engine::Log::Warning("[Shop] an item without an id or unlock key can never be unlocked");
    }
}

const ShopItem& ShopList::Item(int index) const {
    // One shared empty item lets a bad index still return a reference, and gives UnlockKey an
    // empty string.
    static const ShopItem kNone;
    return Valid(index) ? items_[static_cast<size_t>(index)] : kNone;
}

int ShopList::IndexOf(std::string_view id) const {
    auto it = std::find_if(items_.begin(), items_.end(), [id](const ShopItem& item) { return item.id == id; });
    return it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
}

const std::string& ShopList::UnlockKey(int index) const { return Item(index).unlockKey; }

bool ShopList::IsUnlocked(int index) const {
    if (!Valid(index)) return false;
    const ShopItem& item = items_[static_cast<size_t>(index)];
    // An item open from the start needs no stored key, so it is open even before
    // WriteStartingUnlocks.
    return item.unlockedFromStart || (!item.unlockKey.empty() && PlayerPrefs::GetInt(item.unlockKey) == 1);
}

int ShopList::StoredSelection() const {
    const std::string& key = settings_.selectedKey;
    const StoredType type = StoredTypeOf(key);
    const StoredType expected =
        settings_.selectionStoredAs == SelectionStore::Index ? StoredType::Int : StoredType::String;
    // The empty list must leave here: the clamp at the end would get an upper bound of -1, below
    // its lower one.
    if (type == StoredType::Missing || items_.empty()) return -1;
    if (type != expected) {
        warning_.Warn(engine::fmt::Format("[Shop] \"{0}\" holds {1}, not a selection; taking the default", key,
                                          StoredTypeName(type)));
        return -1;
    }
    if (settings_.selectionStoredAs == SelectionStore::Id) {
        const std::string id = PlayerPrefs::GetString(key);
        const int index = id.empty() ? -1 : IndexOf(id);
        if (index < 0 && !id.empty())
            warning_.Warn(
                engine::fmt::Format("[Shop] \"{0}\" names \"{1}\", which is no item; taking the default", key, id));
        return index;
    }
    const int stored = PlayerPrefs::GetInt(key);
    if (stored < 0 || stored >= Count())
        warning_.Warn(engine::fmt::Format("[Shop] \"{0}\" holds {1}, outside the {2} items; taking the nearest", key,
                                          stored, Count()));
    // With three items, 7 becomes 2 and -1 becomes 0. The result may still be locked; Selected
    // checks that.
    return std::clamp(stored, 0, Count() - 1);
}

int ShopList::Selected() const {
    const int stored = StoredSelection();
    // IsUnlocked is false for -1, which covers both no stored selection and no default.
    if (IsUnlocked(stored)) return stored;
    return IsUnlocked(settings_.defaultSelection) ? settings_.defaultSelection : -1;
}

void ShopList::WriteStartingUnlocks() {
    for (const ShopItem& item : items_)
        if (item.unlockedFromStart && !item.unlockKey.empty()) PlayerPrefs::SetInt(item.unlockKey, 1);
    Saved();
}

Purchase ShopList::Buy(int index, Wallet& wallet) {
    if (!Valid(index)) {
        engine::Log::Warning(engine::fmt::Format("[Shop] no item {0} among {1} to buy", index, Count()));
        return Purchase::NoSuchItem;
    }
    // Checked before the wallet is touched, so buying an open item again costs nothing.
    if (IsUnlocked(index)) return Purchase::AlreadyUnlocked;
    if (!wallet.Spend(items_[static_cast<size_t>(index)].price)) return Purchase::NotEnoughCoins;
    Unlock(index);
    return Purchase::Bought;
}

bool ShopList::Unlock(int index) {
    if (!Valid(index)) return false;
    const std::string& key = items_[static_cast<size_t>(index)].unlockKey;
    if (!key.empty()) PlayerPrefs::SetInt(key, 1);
    Saved();
    changed.Invoke();
    return true;
}

bool ShopList::Select(int index) {
    // This also rejects an index out of range, which the item lookup below depends on.
    if (!IsUnlocked(index)) return false;
    if (settings_.selectionStoredAs == SelectionStore::Index) {
        PlayerPrefs::SetInt(settings_.selectedKey, index);
    } else {
        PlayerPrefs::SetString(settings_.selectedKey, items_[static_cast<size_t>(index)].id);
    }
    Saved();
    changed.Invoke();
    return true;
}

void ShopList::ClearSelection() {
    // With the key gone Selected falls back to the default, so an item may still be selected.
    PlayerPrefs::DeleteKey(settings_.selectedKey);
    Saved();
    changed.Invoke();
}

void ShopList::Saved() {
    if (settings_.saveEachWrite) PlayerPrefs::Save();
}

}  // namespace games::kit
