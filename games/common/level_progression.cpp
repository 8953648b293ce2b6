/*
 * Turns a stored preference, or a number kept in memory, into a level index that exists. Index()
 * works the level out afresh on each read and leaves the store alone, while Advance, Reset and
 * Mend write through Set(), which also fires changed. The store holds the index plus
 * firstLevelStoredAs, so reading subtracts that offset and writing adds it.
 */
#include "games/common/level_progression.h"

#include <algorithm>
#include <utility>

#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/prefs/prefs.h"

namespace games::kit {

using engine::PlayerPrefs;

LevelProgression::LevelProgression(LevelProgressionSettings settings) : settings_(std::move(settings)) {
    if (settings_.levelCount < 1) {
        engine::Log::Warning(engine::fmt::Format("[LevelProgression] \"{0}\" was given {1} levels; counting one",
                                                 settings_.key, settings_.levelCount));
        settings_.levelCount = 1;
    }
}

// std::clamp needs an upper bound that is not below the lower one; this holds because the
// constructor and SetCount keep the count at 1 or more.
int LevelProgression::Clamp(int index) const { return std::clamp(index, 0, settings_.levelCount - 1); }

int LevelProgression::Index() const {
    // The remembered index is clamped on reading too, since SetCount may have shortened the list:
    // index 3 with 2 levels left reads as 1.
    if (settings_.key.empty()) return Clamp(memoryIndex_);
    const StoredType type = StoredTypeOf(settings_.key);
    // A missing key is the normal first visit, so it gives level 0 without a warning.
    if (type == StoredType::Missing) return 0;
    if (type != StoredType::Int) {
        warning_.Warn(engine::fmt::Format("[LevelProgression] \"{0}\" holds {1}, not a level; playing the first level",
                                          settings_.key, StoredTypeName(type)));
        return 0;
    }
    const int stored = PlayerPrefs::GetInt(settings_.key);
    // In 64 bits, so that a stored INT_MIN minus the offset cannot wrap round into range.
    const long long index = static_cast<long long>(stored) - settings_.firstLevelStoredAs;
    if (index < 0) {
        warning_.Warn(engine::fmt::Format("[LevelProgression] \"{0}\" holds {1}, before the first level; playing it",
                                          settings_.key, stored));
        return 0;
    }
    if (index >= settings_.levelCount) {
        const bool startOver = settings_.storedPastLast == StoredPastLast::StartsOver;
        warning_.Warn(
            engine::fmt::Format("[LevelProgression] \"{0}\" holds {1}, past the last of {2} levels; playing "
                                "the {3}",
                                settings_.key, stored, settings_.levelCount, startOver ? "first" : "last"));
        return startOver ? 0 : settings_.levelCount - 1;
    }
    return static_cast<int>(index);
}

void LevelProgression::Set(int index) {
    index = Clamp(index);
    if (settings_.key.empty()) {
        memoryIndex_ = index;
    } else {
        PlayerPrefs::SetInt(settings_.key, index + settings_.firstLevelStoredAs);
        if (settings_.saveEachWrite) PlayerPrefs::Save();
    }
    changed.Invoke(index);
}

// Starts from the level as read, so a damaged value is corrected before the step. With 30 levels
// stored from 1, a stored 29 is index 28 and becomes 30. Staying at the last level writes nothing
// and fires no event.
LevelStep LevelProgression::Advance() {
    const int index = Index();
    if (index < settings_.levelCount - 1) {
        Set(index + 1);
        return LevelStep::Next;
    }
    if (settings_.afterLast == AfterLastLevel::Stay) return LevelStep::StayedAtLast;
    Set(0);
    return LevelStep::Wrapped;
}

// Neither writes nor fires changed; a level beyond the new count is dealt with at the next read.
void LevelProgression::SetCount(int count) { settings_.levelCount = std::max(1, count); }

int LevelProgression::Mend() {
    const int index = Index();
    if (settings_.key.empty()) return index;
    const StoredType type = StoredTypeOf(settings_.key);
    if (type == StoredType::Missing) return index;
    // The type is tested first, so GetInt is compared only when an int is stored. With 12 levels,
    // offset 0 and StartsOver, a stored 19 reads as 0, differs from 0 + 0 and is overwritten.
    if (type != StoredType::Int || static_cast<long long>(PlayerPrefs::GetInt(settings_.key)) !=
                                       static_cast<long long>(index) + settings_.firstLevelStoredAs)
        Set(index);
    return index;
}

}  // namespace games::kit
