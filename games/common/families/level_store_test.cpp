// The level games' stores: fresh-install defaults, one wallet and countdown shared by both games, the
// events each write fires, and the one key the two games fill with different types.
#include "games/common/families/level_store.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "engine/testing/world.h"

namespace games::kit {
namespace {

using engine::PlayerPrefs;
namespace S = Spyglen;
namespace P = Pipweave;

class LevelStoreTest : public ::testing::Test {
protected:
    engine::testing::World world;
    engine::LogCapture log;
};

TEST_F(LevelStoreTest, AFreshInstallReadsEachGamesDefaults) {
    EXPECT_EQ(S::Database::Coins(), 0.f);
    EXPECT_EQ(P::Database::Coins(), 0.f);
    EXPECT_EQ(S::Database::levelName(), "");
    EXPECT_EQ(P::Database::levelNumber(), 1);
    EXPECT_EQ(P::Database::levelComplete(), 0);
    EXPECT_EQ(S::Database::timeRemaining(), 600.f);
    EXPECT_EQ(P::Database::timeRemaining(), 300.f);
    for (int charges :
         {S::Database::MagnifyingGlass(), S::Database::Compass(), S::Database::Timmer(), P::Database::shuffleCount(),
          P::Database::colorRemoveCount(), P::Database::rowColumnCount(), P::Database::resetGridCount()})
        EXPECT_EQ(charges, 1);
    EXPECT_EQ(S::Database::music(), 0.f);
    EXPECT_EQ(P::Database::sfx(), 0.f);
    EXPECT_FALSE(S::Database::RateUs());
    EXPECT_FALSE(P::Database::RateUsCanShow());
    EXPECT_FALSE(P::Database::storyCmpleted());
    EXPECT_EQ(P::Database::totalLevel, 20);
}

TEST_F(LevelStoreTest, CoinsAndTheCountdownAreOneForBothGamesAndEachWriteFiresItsOwnStoresEvent) {
    int heardS = 0, heardP = 0;
    int idS = S::Database::OnCasUpdate.Add([&] { ++heardS; });
    int idP = P::Database::OnCasUpdate.Add([&] { ++heardP; });
    P::Database::SetCoins(250);  // earned in the dot game
    EXPECT_EQ(S::Database::Coins(), 250.f);
    EXPECT_EQ(PlayerPrefs::GetFloat("Coins", -1), 250.f);  // stored as a float
    EXPECT_EQ(heardP, 1);
    EXPECT_EQ(heardS, 0);
    S::Database::SetCoins(S::Database::Coins() - 10);  // a continue in the hidden-object game
    EXPECT_EQ(P::Database::Coins(), 240.f);
    EXPECT_EQ(heardS, 1);
    P::Database::SetCoins(-50);  // never below zero
    EXPECT_EQ(S::Database::Coins(), 0.f);
    S::Database::OnCasUpdate.Remove(idS);
    P::Database::OnCasUpdate.Remove(idP);

    S::Database::SetTimeRemaining(10);  // left in the hidden-object game
    EXPECT_EQ(P::Database::timeRemaining(), 10.f);
}

TEST_F(LevelStoreTest, LevelWritesFireOnLevelUpdateAndABoolReadsTrueOnlyForOne) {
    int heard = 0;
    int id = P::Database::OnLevelUpdate.Add([&] { ++heard; });
    P::Database::SetLevelNumber(4);
    P::Database::SetLevelComplete(3);
    EXPECT_EQ(heard, 2);
    P::Database::OnLevelUpdate.Remove(id);

    PlayerPrefs::SetInt("RateUs", 2);
    EXPECT_FALSE(S::Database::RateUs());
    P::Database::SetRateUs(true);
    EXPECT_TRUE(S::Database::RateUs());
    EXPECT_EQ(PlayerPrefs::GetInt("RateUs"), 1);

    int charges = 0;
    int idC = S::Database::OnCompassUpdate.Add([&] { charges = S::Database::Compass(); });
    S::Database::SetCompass(3);
    EXPECT_EQ(charges, 3);
    S::Database::OnCompassUpdate.Remove(idC);
}

// "levelNumber" is a level id in the hidden-object game and a number in the dot game: each reads the
// other's value as its own default, with one warning, and the next write replaces it.
TEST_F(LevelStoreTest, TheOtherGamesLevelValueReadsAsTheReadersDefault) {
    S::Database::SetLevelName("Attic");
    EXPECT_EQ(P::Database::levelNumber(), 1);
    EXPECT_EQ(P::Database::levelNumber(), 1);
    EXPECT_EQ(log.Count("a level id of the hidden-object game"), 1) << "said once";
    P::Database::SetLevelNumber(7);
    EXPECT_EQ(P::Database::levelNumber(), 7);
    EXPECT_EQ(S::Database::levelName(), "");
    EXPECT_TRUE(log.Contains("a level number of the dot game"));
    PlayerPrefs::SetFloat("levelNumber", 3.5f);  // a damaged value of neither game
    EXPECT_EQ(P::Database::levelNumber(), 1);
    EXPECT_EQ(S::Database::levelName(), "");
    S::Database::SetLevelName("Kitchen");
    EXPECT_EQ(S::Database::levelName(), "Kitchen");
}

TEST_F(LevelStoreTest, TheWalletComponentSpendsOnlyWhatTheBalanceCovers) {
    auto* go = engine::GameObject::Create("Wallet");
    auto* wallet = go->AddComponent<S::CoinManager>();
    EXPECT_EQ(S::CoinManager::Instance.get(), wallet);
    engine::Ref<S::CoinManager> second(go->AddComponent<S::CoinManager>());  // one wallet per game
    world.Frame();
    EXPECT_FALSE(second) << "the second wallet is gone";

    S::Database::SetCoins(99.7f);
    EXPECT_EQ(S::Database::Coins(), 99.f);  // whole coins
    EXPECT_FALSE(wallet->SpendCoins(100));
    EXPECT_TRUE(log.Contains("Not enough Database.Coins!"));
    EXPECT_EQ(S::Database::Coins(), 99.f);
    EXPECT_TRUE(wallet->SpendCoins(0));
    EXPECT_TRUE(wallet->SpendCoins(99));
    EXPECT_TRUE(log.Contains("Database.Coins spent: 99. Remaining: 0"));
    wallet->AddCoins(15);
    EXPECT_TRUE(log.Contains("Coins added: 15. Total: 15"));
    EXPECT_EQ(P::Database::Coins(), 15.f);
}

}  // namespace
}  // namespace games::kit
