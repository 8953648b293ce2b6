#pragma once
// The game's sound component is the level games' one, kept across its own scene switches.
#include "games/common/families/level_sound.h"

namespace games::hiddenobjects {

using SoundManager = kit::Spyglen::SoundManager;

inline void PlayClick() { kit::PlayLevelClick(); }

}  // namespace games::hiddenobjects
