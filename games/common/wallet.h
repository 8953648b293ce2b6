#pragma once
// A coin wallet over one preference: whole coins, stored as an int or (where a game's store keeps
// its wallet that way) as a float, never below zero. Several games may hold a wallet over the same
// key and see each other's coins at once; each wallet's changed event fires after its own writes,
// so the counter texts listening to it update.
//
//   kit::Wallet coins({.key = "Coins", .storedAs = kit::CoinStore::Float, .saveEachWrite = true});
//   coins.changed.Add([this](int balance) { coinsText->text = engine::fmt::Int(balance); });
//   if (!coins.Spend(10)) ShowNotEnoughCoins();
//
//   kit::Wallet knifeCoins({.key = "KORVEX_TOTAL_COINS", .startingBalance = initialCoins});
#include <string>

#include "engine/core/event.h"
#include "games/common/stored_prefs.h"

namespace games::kit {

enum class CoinStore { Int, Float };

struct WalletSettings {
    std::string key{};
    CoinStore storedAs = CoinStore::Int;
    int startingBalance = 0;     // what a player holds before the first write
    bool saveEachWrite = false;  // make every write durable at once (PlayerPrefs::Save)
};

class Wallet {
public:
    explicit Wallet(WalletSettings settings);

    // Whole coins: a missing key reads the starting balance, a fraction is dropped, a value of the
    // other number type counts as coins, a string or NaN reads the starting balance and a negative
    // value none (each damage logged once).
    int Balance() const;
    bool HasEnough(int amount) const { return Balance() >= amount; }

    // Takes the coins only when the balance covers them; an amount of 0 or less takes nothing and succeeds.
    bool Spend(int amount);
    // A negative amount takes coins away, down to zero at most.
    void Add(int amount);
    void Set(int balance);

    const WalletSettings& settings() const { return settings_; }

    engine::Event<int> changed;  // the new balance, after every write

private:
    void Write(long long balance);

    WalletSettings settings_;
    mutable WarnOnce warning_;
};

}  // namespace games::kit
