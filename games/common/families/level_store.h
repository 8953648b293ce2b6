#pragma once
// The level games' stores: the hidden-object game's `Spyglen::Database`, the dot game's
// `Pipweave::Database`, and each game's wallet component `CoinManager`. Every property is one
// preference, read fresh on each call and made durable on each write; a write then fires the
// property's event (listeners read the property again). The two stores share their keys: one coin
// wallet "Coins" (the room decoration spends it too), one countdown "timeRemaining", one pair of
// sound switches, one rate-prompt state, and "levelNumber", which holds a level id (text) in the
// hidden-object game and a 1-based number (int) in the dot game: each game reads the other's value
// as its own default ("" or 1), never as garbage.
//
// How a level game uses it:
//   using Store = kit::Pipweave::Database;
//   Store::SetLevelNumber(Store::levelNumber() + 1);     // fires OnLevelUpdate
//   int id = Store::OnCasUpdate.Add([this] { RefreshCoins(); });   // in OnEnable
//   Store::OnCasUpdate.Remove(id);                                  // in OnDisable
//   if (Store::Coins() >= 10) Store::SetCoins(Store::Coins() - 10); // a continue
//   root->AddComponent<kit::Pipweave::CoinManager>()->SpendCoins(15);
#include <string>

#include "engine/core/core.h"
#include "engine/core/event.h"
#include "games/common/wallet.h"

namespace games::kit {

// The keys the two stores share, spelled as every earlier build stored them.
namespace level_keys {
inline constexpr const char* kCoins = "Coins";
inline constexpr const char* kTimeRemaining = "timeRemaining";
inline constexpr const char* kLevelNumber = "levelNumber";
inline constexpr const char* kLevelComplete = "levelComplete";
inline constexpr const char* kMusic = "music";
inline constexpr const char* kSfx = "sfx";
inline constexpr const char* kRateUs = "RateUs";
inline constexpr const char* kRateUsCanShow = "RateUsCanShow";
inline constexpr const char* kRateusClicked = "RateusClicked";
}  // namespace level_keys

// The mixer levels the sound switches store: 0 dB on, -80 dB off.
inline constexpr float kSoundOnDb = 0.f;
inline constexpr float kSoundOffDb = -80.f;

namespace level_store {
// The one wallet over "Coins" (a float of whole coins) that both stores and the room share.
Wallet& Coins();
// Whole coins, never below zero; a fraction is dropped and NaN writes nothing.
void WriteCoins(float coins);
float ReadFloat(const char* key, float fallback);
int ReadInt(const char* key, int fallback);
// True only for a stored 1.
bool ReadBool(const char* key);
// Each write is made durable at once.
void WriteFloat(const char* key, float value);
void WriteInt(const char* key, int value);
void WriteBool(const char* key, bool value);
void WriteString(const char* key, const std::string& value);
}  // namespace level_store

// What both stores have, each with its own events (CRTP: Store is the game's Database).
template <class Store>
struct LevelStoreCommon {
    static float Coins() { return static_cast<float>(level_store::Coins().Balance()); }
    static void SetCoins(float coins) {
        level_store::WriteCoins(coins);
        Store::OnCasUpdate.Invoke();
    }
    static float timeRemaining() { return level_store::ReadFloat(level_keys::kTimeRemaining, Store::kTimeDefault); }
    static void SetTimeRemaining(float seconds) { level_store::WriteFloat(level_keys::kTimeRemaining, seconds); }
    static float music() { return level_store::ReadFloat(level_keys::kMusic, kSoundOnDb); }
    static void SetMusic(float dB) { level_store::WriteFloat(level_keys::kMusic, dB); }
    static float sfx() { return level_store::ReadFloat(level_keys::kSfx, kSoundOnDb); }
    static void SetSfx(float dB) { level_store::WriteFloat(level_keys::kSfx, dB); }
    static bool RateUs() { return level_store::ReadBool(level_keys::kRateUs); }
    static void SetRateUs(bool on) { level_store::WriteBool(level_keys::kRateUs, on); }
    static bool RateUsCanShow() { return level_store::ReadBool(level_keys::kRateUsCanShow); }
    static void SetRateUsCanShow(bool on) { level_store::WriteBool(level_keys::kRateUsCanShow, on); }
    static void SetRateusClicked(bool on) { level_store::WriteBool(level_keys::kRateusClicked, on); }
};

namespace Spyglen {

struct Database : LevelStoreCommon<Database> {
    static constexpr float kTimeDefault = 600.f;

    static inline engine::Event<> OnCasUpdate;
    static inline engine::Event<> OnLevelUpdate;
    static inline int totalLevel = 20;
    static inline engine::Event<> OnCompassUpdate;
    static inline engine::Event<> OnMagnifyingGlassUpdate;
    static inline engine::Event<> OnTimmerUpdate;

    // The id of the level to play; "" when none was chosen, or when the dot game's number stands there.
    static std::string levelName();
    static void SetLevelName(const std::string& id);

    static int MagnifyingGlass() { return level_store::ReadInt("MagnifyingGlass", 1); }
    static void SetMagnifyingGlass(int charges);
    static int Compass() { return level_store::ReadInt("Compass", 1); }
    static void SetCompass(int charges);
    static int Timmer() { return level_store::ReadInt("Timmer", 1); }
    static void SetTimmer(int charges);
};

}  // namespace Spyglen

namespace Pipweave {

struct Database : LevelStoreCommon<Database> {
    static constexpr float kTimeDefault = 300.f;

    static inline engine::Event<> OnCasUpdate;
    static inline engine::Event<> OnLevelUpdate;
    static inline int totalLevel = 20;

    // The 1-based number of the level to play; 1 when absent, or when the hidden-object game's id stands there.
    static int levelNumber();
    static void SetLevelNumber(int number);
    static int levelComplete() { return level_store::ReadInt(level_keys::kLevelComplete, 0); }
    static void SetLevelComplete(int number);
    static bool storyCmpleted() { return level_store::ReadBool("storyCmpleted"); }
    static void SetStoryCmpleted(bool done) { level_store::WriteBool("storyCmpleted", done); }

    static int shuffleCount() { return level_store::ReadInt("shuffleCount", 1); }
    static void SetShuffleCount(int charges) { level_store::WriteInt("shuffleCount", charges); }
    static int colorRemoveCount() { return level_store::ReadInt("colorRemoveCount", 1); }
    static void SetColorRemoveCount(int charges) { level_store::WriteInt("colorRemoveCount", charges); }
    static int rowColumnCount() { return level_store::ReadInt("rowColumnCount", 1); }
    static void SetRowColumnCount(int charges) { level_store::WriteInt("rowColumnCount", charges); }
    static int resetGridCount() { return level_store::ReadInt("resetGridCount", 1); }
    static void SetResetGridCount(int charges) { level_store::WriteInt("resetGridCount", charges); }
};

}  // namespace Pipweave

// A game's wallet component: spends only what the balance covers, adds without a test. One live
// wallet per game tree; a second one in the same tree removes itself.
template <class Store>
class CoinManagerOf : public engine::Behaviour {
public:
    static inline engine::Ref<CoinManagerOf> Instance;

    void Awake() override;
    void OnDestroy() override {
        if (Instance.get() == this) Instance.reset();
    }
    bool SpendCoins(int amount);
    void AddCoins(int amount);
};

namespace level_store {
void LogSpent(int amount, float remaining);
void LogNotEnough();
void LogAdded(int amount, float total);
bool SameTree(const engine::Component* a, const engine::Component* b);
}  // namespace level_store

template <class Store>
void CoinManagerOf<Store>::Awake() {
    if (CoinManagerOf* live = Instance.get(); live && live != this && level_store::SameTree(live, this)) {
        engine::Destroy(this);
        return;
    }
    Instance = this;
}

template <class Store>
bool CoinManagerOf<Store>::SpendCoins(int amount) {
    const float balance = Store::Coins();
    if (balance >= static_cast<float>(amount)) {
        Store::SetCoins(balance - static_cast<float>(amount));
        level_store::LogSpent(amount, Store::Coins());
        return true;
    }
    level_store::LogNotEnough();
    return false;
}

template <class Store>
void CoinManagerOf<Store>::AddCoins(int amount) {
    Store::SetCoins(Store::Coins() + static_cast<float>(amount));
    level_store::LogAdded(amount, Store::Coins());
}

namespace Spyglen {
using CoinManager = CoinManagerOf<Database>;
}
namespace Pipweave {
using CoinManager = CoinManagerOf<Database>;
}

}  // namespace games::kit
