/*
 * Keeps coins in one preference and treats the store as the only record of them. Balance reads the
 * key anew on every call and turns whatever type it finds into whole coins. Spend and Add start
 * from that number, and they and Set finish in Write, which clamps, stores, saves if asked and
 * then raises changed. No balance is cached, so wallets sharing a key cannot drift apart.
 */
#include "games/common/wallet.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <utility>

#include "engine/core/format.h"
#include "engine/prefs/prefs.h"

namespace games::kit {

using engine::PlayerPrefs;

namespace {

// Takes a long long so that sums made by callers cannot wrap first: INT_MAX + 1 comes back as
// INT_MAX.
int ClampCoins(long long coins) { return static_cast<int>(std::clamp<long long>(coins, 0, INT_MAX)); }

// Coins read from a float: truncated, clamped to the int range; NaN reads as none at all.
bool CoinsOfFloat(float stored, long long& coins) {
    if (std::isnan(stored)) return false;
    // As a float INT_MAX rounds up to 2147483648, so this catches each value too large for an int,
    // infinity included.
    if (stored >= static_cast<float>(INT_MAX)) {
        coins = INT_MAX;
    } else {
        // The lower bound keeps minus infinity away from the integer cast; -5 passes through, so
        // Balance can warn about it.
        coins = static_cast<long long>(std::trunc(std::max(stored, -static_cast<float>(INT_MAX))));
    }
    return true;
}

}  // namespace

Wallet::Wallet(WalletSettings settings) : settings_(std::move(settings)) {
    // Balance returns this value without clamping, so it must not be negative.
    settings_.startingBalance = std::max(0, settings_.startingBalance);
}

int Wallet::Balance() const {
    const std::string& key = settings_.key;
    const StoredType type = StoredTypeOf(key);
    long long coins = 0;
    switch (type) {
        case StoredType::Missing:
            return settings_.startingBalance;
        case StoredType::Int:
            coins = PlayerPrefs::GetInt(key);
            break;
        case StoredType::Float:
            // The break leaves the switch; only NaN goes on to the warning.
            if (CoinsOfFloat(PlayerPrefs::GetFloat(key), coins)) break;
            warning_.Warn(engine::fmt::Format("[Wallet] \"{0}\" holds no number; counting {1} coins", key,
                                              settings_.startingBalance));
            return settings_.startingBalance;
        case StoredType::String:
            warning_.Warn(engine::fmt::Format("[Wallet] \"{0}\" holds a string, not coins; counting {1} coins", key,
                                              settings_.startingBalance));
            return settings_.startingBalance;
    }
    const StoredType expected = settings_.storedAs == CoinStore::Int ? StoredType::Int : StoredType::Float;
    if (type != expected)
        warning_.Warn(engine::fmt::Format("[Wallet] \"{0}\" holds {1}, not {2}; reading it as coins", key,
                                          StoredTypeName(type), StoredTypeName(expected)));
    if (coins < 0) warning_.Warn(engine::fmt::Format("[Wallet] \"{0}\" holds {1} coins; counting none", key, coins));
    return ClampCoins(coins);
}

bool Wallet::Spend(int amount) {
    if (amount <= 0) return true;
    const int balance = Balance();
    if (balance < amount) return false;
    Write(static_cast<long long>(balance) - amount);
    return true;
}

void Wallet::Add(int amount) { Write(static_cast<long long>(Balance()) + amount); }

void Wallet::Set(int balance) { Write(balance); }

void Wallet::Write(long long balance) {
    const int coins = ClampCoins(balance);
    if (settings_.storedAs == CoinStore::Int) {
        PlayerPrefs::SetInt(settings_.key, coins);
    } else {
        // INT_MAX is stored as 2147483648, which CoinsOfFloat reads back as INT_MAX.
        PlayerPrefs::SetFloat(settings_.key, static_cast<float>(coins));
    }
    if (settings_.saveEachWrite) PlayerPrefs::Save();
    // Raised after storing, so a listener that calls Balance sees the new value.
    changed.Invoke(coins);
}

}  // namespace games::kit
