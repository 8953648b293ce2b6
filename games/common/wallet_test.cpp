// The coin wallet: spends only what it holds, never goes below zero, stores coins the way its game
// keeps them, and reads whatever damage the store holds as a defined balance.
#include "games/common/wallet.h"

#include <climits>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "engine/testing/world.h"

namespace games::kit {
namespace {

using engine::PlayerPrefs;

// Each TEST_P body runs once per CoinStore, with its own world and log capture.
class WalletTest : public ::testing::TestWithParam<CoinStore> {
protected:
    engine::testing::World world;
    engine::LogCapture log;
};

// Follows one wallet through refusals, writes and both clamps, with the same expectations whether
// the coins are kept as an int or a float.
TEST_P(WalletTest, SpendsOnlyWhatItHoldsAndNeverFallsBelowZero) {
    Wallet coins({.key = "Coins", .storedAs = GetParam(), .startingBalance = 100});
    std::vector<int> heard;
    coins.changed.Add([&heard](int balance) { heard.push_back(balance); });

    EXPECT_EQ(coins.Balance(), 100);  // before the first write
    EXPECT_FALSE(coins.Spend(101));
    // Amounts of 0 or less succeed before the balance is even read, so they leave no key and raise
    // no event.
    EXPECT_TRUE(coins.Spend(0));
    EXPECT_TRUE(coins.Spend(-5));
    EXPECT_FALSE(PlayerPrefs::HasKey("Coins"));  // a refused or empty spend writes nothing

    EXPECT_TRUE(coins.Spend(100));
    EXPECT_EQ(coins.Balance(), 0);
    coins.Add(30);
    // 30 - 80 is -50, which is stored as 0 and still raises the event.
    coins.Add(-80);
    EXPECT_EQ(coins.Balance(), 0);
    coins.Set(INT_MAX);
    // In the float store INT_MAX reads back from 2147483648; the sum is made in a long long and
    // clamped again.
    coins.Add(1);
    EXPECT_EQ(coins.Balance(), INT_MAX);
    // One entry for each write: the spend of 100, the two adds, the set and the last add. The
    // refused and empty spends are absent.
    EXPECT_EQ(heard, (std::vector<int>{0, 30, 0, INT_MAX, INT_MAX}));

    const StoredType expected = GetParam() == CoinStore::Int ? StoredType::Int : StoredType::Float;
    EXPECT_EQ(StoredTypeOf("Coins"), expected);
    EXPECT_FALSE(log.Contains("[Wallet]"));
}

// The lambda gives the two runs the suffixes Int and Float instead of index numbers.
INSTANTIATE_TEST_SUITE_P(BothStores, WalletTest, ::testing::Values(CoinStore::Int, CoinStore::Float),
                         [](const auto& info) { return info.param == CoinStore::Int ? "Int" : "Float"; });

// The second wallet starts from 0, so its spend can succeed only by reading the 120 coins the
// first one stored.
TEST(Wallet, GamesOverOneKeySeeEachOthersCoinsAtOnce) {
    engine::testing::World world;
    Wallet dots({.key = "Coins", .storedAs = CoinStore::Float});
    Wallet room({.key = "Coins", .storedAs = CoinStore::Float});
    dots.Add(120);
    EXPECT_TRUE(room.Spend(100));
    EXPECT_EQ(dots.Balance(), 20);
}

// Runs a table of stored values, each read by a fresh wallet, then checks that a fractional
// balance cannot be rounded up to pay.
TEST(Wallet, ADamagedBalanceReadsAsADefinedNumberOfCoinsAndIsReportedOnce) {
    engine::testing::World world;
    engine::LogCapture log;
    struct Case {
        const char* what;
        CoinStore storedAs;
        std::function<void()> store;
        int balance;
        // Whether three reads should leave exactly one warning or none.
        bool warned;
    };
    const std::vector<Case> cases = {
        {"a fraction is dropped", CoinStore::Float, [] { PlayerPrefs::SetFloat("Coins", 99.7f); }, 99, false},
        {"negative", CoinStore::Float, [] { PlayerPrefs::SetFloat("Coins", -5.f); }, 0, true},
        {"NaN", CoinStore::Float, [] { PlayerPrefs::SetFloat("Coins", std::nanf("")); }, 7, true},
        {"beyond an int", CoinStore::Float, [] { PlayerPrefs::SetFloat("Coins", 1e12f); }, INT_MAX, false},
        {"a string", CoinStore::Float, [] { PlayerPrefs::SetString("Coins", "lots"); }, 7, true},
        {"an int in a float wallet", CoinStore::Float, [] { PlayerPrefs::SetInt("Coins", 42); }, 42, true},
        {"a float in an int wallet", CoinStore::Int, [] { PlayerPrefs::SetFloat("Coins", 12.9f); }, 12, true},
        {"negative int", CoinStore::Int, [] { PlayerPrefs::SetInt("Coins", INT_MIN); }, 0, true},
    };
    for (const Case& c : cases) {
        // Clearing both the store and the log keeps one case's value and warning out of the next.
        PlayerPrefs::DeleteAll();
        log.Clear();
        c.store();
        // A start of 7 tells the two fallbacks apart: NaN and strings read as 7, negative values
        // as 0.
        Wallet coins({.key = "Coins", .storedAs = c.storedAs, .startingBalance = 7});
        for (int frame = 0; frame < 3; ++frame) EXPECT_EQ(coins.Balance(), c.balance) << c.what;
        EXPECT_EQ(log.Count("[Wallet] \"Coins\""), c.warned ? 1 : 0) << c.what;
    }

    // 99.7 coins do not pay for 100, and the refused spend leaves the stored value as it was.
    PlayerPrefs::SetFloat("Coins", 99.7f);
    Wallet coins({.key = "Coins", .storedAs = CoinStore::Float});
    EXPECT_FALSE(coins.Spend(100));
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("Coins"), 99.7f);
}

}  // namespace
}  // namespace games::kit
