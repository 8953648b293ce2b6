#pragma once
// The level a game plays next, saved as an int preference and always one of the levels that exist
// (index 0 .. count - 1): a stored value that is negative, past the last level or of another type
// reads clamped (logged once), and every write is clamped. Games that store 1-based level numbers
// say so; games that start at the first level on every visit give no key and keep it in memory.
//
//   kit::LevelProgression level({.key = "levelNumber", .levelCount = 100, .firstLevelStoredAs = 1});
//   level.changed.Add([this](int) { RefreshLevelText(); });
//   if (won) level.Advance();  // stays at the last level
//
//   kit::LevelProgression cycle({.key = "KORVEX_SAVED_NORMAL_LEVEL", .levelCount = 30,
//                                .firstLevelStoredAs = 1, .afterLast = kit::AfterLastLevel::Wrap});
//   if (cycle.Advance() == kit::LevelStep::Wrapped) levelModifier += 30;
//
//   kit::LevelProgression current({.key = "currentLevel", .levelCount = levels,
//                                  .storedPastLast = kit::StoredPastLast::StartsOver});
//   current.Mend();  // a value past a shrunk list is stored as level 0
#include <string>

#include "engine/core/event.h"
#include "games/common/stored_prefs.h"

namespace games::kit {

enum class AfterLastLevel { Stay, Wrap };
// What a stored value past the last level reads as: the last level, or the first (a level list that
// shrank between versions starts again from the beginning).
enum class StoredPastLast { PlaysLast, StartsOver };
enum class LevelStep { Next, Wrapped, StayedAtLast };

struct LevelProgressionSettings {
    std::string key{};  // empty: kept in memory for this visit only
    int levelCount = 1;
    int firstLevelStoredAs = 0;  // what index 0 is stored as: 1 for 1-based level numbers
    AfterLastLevel afterLast = AfterLastLevel::Stay;
    bool saveEachWrite = false;  // make every write durable at once (PlayerPrefs::Save)
    StoredPastLast storedPastLast = StoredPastLast::PlaysLast;
};

class LevelProgression {
public:
    explicit LevelProgression(LevelProgressionSettings settings);

    int Index() const;
    int Count() const { return settings_.levelCount; }
    bool AtLast() const { return Index() == Count() - 1; }

    // Every write fires changed, also one that stores the value already there.
    void Set(int index);
    LevelStep Advance();
    void Reset() { Set(0); }
    // The level list changed (a catalogue was loaded); a count below 1 counts as 1.
    void SetCount(int count);
    // Writes the level read over a stored value that is no level (damaged, of another type, past the
    // last), so the damage is mended once; a missing key stays missing. Returns the level.
    int Mend();

    const LevelProgressionSettings& settings() const { return settings_; }

    engine::Event<int> changed;  // the new index

private:
    int Clamp(int index) const;

    LevelProgressionSettings settings_;
    int memoryIndex_ = 0;
    mutable WarnOnce warning_;
};

}  // namespace games::kit
