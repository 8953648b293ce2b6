/*
 * Keeps each finished room as an integer in PlayerPrefs under its completion key, where a missing
 * key reads as 0 and so as not finished.
 */
#include "games/levels/hiddenobjects/hiddenobjects_store.h"

#include "engine/prefs/prefs.h"
#include "games/levels/hiddenobjects/hiddenobjects_rules.h"

namespace games::hiddenobjects {

bool LevelStateManager::IsLevelCompleted(const std::string& levelId) {
    return engine::PlayerPrefs::GetInt(CompletedKey(levelId), 0) == 1;
}

void LevelStateManager::MarkLevelCompleted(const std::string& levelId) {
    engine::PlayerPrefs::SetInt(CompletedKey(levelId), 1);
    engine::PlayerPrefs::Save();
}

}  // namespace games::hiddenobjects
