#pragma once
// The game kit: what every game template and behaviour builds on. Include this (and the engine
// headers a game needs); it reaches the shell through its game-facing header only. The kit's other
// headers (families/, the level and shop pieces, lighting, the phone) are included where used.
#include "engine/assets/painter.h"
#include "engine/assets/shapes.h"
#include "engine/ui/builders.h"
#include "engine/ui/ui.h"
#include "games/common/art.h"
#include "games/common/builders.h"
#include "games/common/choice_bar.h"
#include "games/common/game_canvas.h"
#include "games/common/haptics.h"
#include "games/common/locks.h"
#include "games/common/procedural.h"
#include "games/common/registration.h"
#include "games/common/settings.h"
#include "games/common/sounds.h"
#include "shell/game_api.h"

namespace games::kit {
namespace ui = engine::ui;
}  // namespace games::kit
