#pragma once
// What Dot Connect keeps between runs and the sounds of its level game: the level games' store, sound
// component and switcher of the dot game, as this game's code names them.
#include "games/common/families/level_menus.h"
#include "games/common/families/level_rewards.h"
#include "games/common/families/level_scenes.h"
#include "games/common/families/level_sound.h"
#include "games/common/families/level_store.h"

namespace games::Pipweave {

using Database = kit::Pipweave::Database;
using SoundManager = kit::Pipweave::SoundManager;
using SettingsManager = kit::Pipweave::SettingsManager;
using SceneSwitcher = kit::Pipweave::SceneSwitcher;

// The running game's sound component, or none.
inline SoundManager* Sounds() { return SoundManager::instance.get(); }
inline void PlayClick() { kit::PlayLevelClick(); }

}  // namespace games::Pipweave
