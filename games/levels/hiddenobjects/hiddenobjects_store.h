#pragma once
// The hidden-object game's stored values (the level games' store) and its finished rooms.
#include <string>

#include "games/common/families/level_store.h"

namespace games::hiddenobjects {

using Database = kit::Spyglen::Database;

// The finished rooms: "Completed_" + id holds 1.
struct LevelStateManager {
    static bool IsLevelCompleted(const std::string& levelId);
    static void MarkLevelCompleted(const std::string& levelId);
};

}  // namespace games::hiddenobjects
