/*
 * Backs the two Database classes with preferences. Each setter stores its value, saves it and only
 * then fires its event, so a listener that reads the property again gets the new value. Coins go
 * through one shared Wallet instead, after being turned into a whole number that fits an int. The
 * shared level key is checked for its stored type before it is read, because the two games keep
 * different types under it.
 */
#include "games/common/families/level_store.h"

#include <cmath>
#include <limits>

#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "games/common/stored_prefs.h"

namespace games::kit {

using engine::PlayerPrefs;

namespace level_store {

// The wallet is built on the first call and then lives on, so both stores work on the same object
// and its use does not depend on the order in which globals are set up.
Wallet& Coins() {
    static Wallet wallet({.key = level_keys::kCoins, .storedAs = CoinStore::Float, .saveEachWrite = true});
    return wallet;
}

void WriteCoins(float coins) {
    // NaN has to be caught first: it fails every comparison, so it would slip through the limits
    // below and reach the cast to int, which is undefined for it.
    if (std::isnan(coins)) {
        engine::Log::Warning("[Database] A coin balance that is no number was not written.");
        return;
    }
    // As a float, the int maximum 2147483647 rounds up to 2147483648, which no longer fits an int.
    // Hence the test is >= and the maximum is passed as an int; the next lower float, 2147483520,
    // converts without overflow. Below that, 99.7 becomes 99 and -50 becomes 0.
    const float top = static_cast<float>(std::numeric_limits<int>::max());
    Coins().Set(coins >= top ? std::numeric_limits<int>::max() : static_cast<int>(std::max(coins, 0.f)));
}

float ReadFloat(const char* key, float fallback) { return PlayerPrefs::GetFloat(key, fallback); }
int ReadInt(const char* key, int fallback) { return PlayerPrefs::GetInt(key, fallback); }
bool ReadBool(const char* key) { return PlayerPrefs::GetInt(key, 0) == 1; }

void WriteFloat(const char* key, float value) {
    PlayerPrefs::SetFloat(key, value);
    PlayerPrefs::Save();
}
void WriteInt(const char* key, int value) {
    PlayerPrefs::SetInt(key, value);
    PlayerPrefs::Save();
}
void WriteBool(const char* key, bool value) { WriteInt(key, value ? 1 : 0); }
void WriteString(const char* key, const std::string& value) {
    PlayerPrefs::SetString(key, value);
    PlayerPrefs::Save();
}

void LogSpent(int amount, float remaining) {
    engine::Log::Info(engine::fmt::Format("Database.Coins spent: {0}. Remaining: {1}", amount, remaining));
}
void LogNotEnough() { engine::Log::Info("Not enough Database.Coins!"); }
void LogAdded(int amount, float total) {
    engine::Log::Info(engine::fmt::Format("Coins added: {0}. Total: {1}", amount, total));
}

// A null on either side counts as a different tree.
bool SameTree(const engine::Component* a, const engine::Component* b) {
    return a && b && a->transform()->root() == b->transform()->root();
}

}  // namespace level_store

namespace {

// "levelNumber" is the one key the two games fill with different types; each reads the other's
// value as its own default, and says so once.
WarnOnce& LevelKeyWarning() {
    static WarnOnce warning;
    return warning;
}

}  // namespace

namespace Spyglen {

std::string Database::levelName() {
    const StoredType type = StoredTypeOf(level_keys::kLevelNumber);
    // An absent key is not caught here; it falls through to the read below and its "" default. The
    // foreign value is only reported, not overwritten, so the other game still finds its level.
    if (type == StoredType::Int || type == StoredType::Float) {
        LevelKeyWarning().Warn(std::string("[Database] \"levelNumber\" holds ") + StoredTypeName(type) +
                               " (a level number of the dot game), not a level id: no level is chosen");
        return "";
    }
    return PlayerPrefs::GetString(level_keys::kLevelNumber, "");
}

void Database::SetLevelName(const std::string& id) {
    level_store::WriteString(level_keys::kLevelNumber, id);
    OnLevelUpdate.Invoke();
}

void Database::SetMagnifyingGlass(int charges) {
    level_store::WriteInt("MagnifyingGlass", charges);
    OnMagnifyingGlassUpdate.Invoke();
}

void Database::SetCompass(int charges) {
    level_store::WriteInt("Compass", charges);
    OnCompassUpdate.Invoke();
}

void Database::SetTimmer(int charges) {
    level_store::WriteInt("Timmer", charges);
    OnTimmerUpdate.Invoke();
}

}  // namespace Spyglen

namespace Pipweave {

int Database::levelNumber() {
    const StoredType type = StoredTypeOf(level_keys::kLevelNumber);
    // Float is refused by both games, as neither writes one here: a stored 3.5 gives level 1 in
    // this game and "" in the other.
    if (type == StoredType::String || type == StoredType::Float) {
        LevelKeyWarning().Warn(std::string("[Database] \"levelNumber\" holds ") + StoredTypeName(type) +
                               " (a level id of the hidden-object game), not a level number: level 1 is played");
        return 1;
    }
    return PlayerPrefs::GetInt(level_keys::kLevelNumber, 1);
}

void Database::SetLevelNumber(int number) {
    level_store::WriteInt(level_keys::kLevelNumber, number);
    OnLevelUpdate.Invoke();
}

// Shares its event with SetLevelNumber, so finishing a level with both calls notifies the
// listeners twice.
void Database::SetLevelComplete(int number) {
    level_store::WriteInt(level_keys::kLevelComplete, number);
    OnLevelUpdate.Invoke();
}

}  // namespace Pipweave

}  // namespace games::kit
