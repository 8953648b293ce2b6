#pragma once
// The light a game's template gives its own tree.
#include "engine/core/core.h"
#include "engine/render/lighting.h"
#include "shell/game_behaviours.h"

namespace games::kit {

// A MiniGameLightingApplier on root: three-colour ambient light and, when given, the sun, both the
// tree's own while it is on, the scene's put back when it is switched off or destroyed; the skybox left
// as it is.
shell::MiniGameLightingApplier* SceneLighting(engine::GameObject* root, engine::Color sky, engine::Color equator,
                                              engine::Color ground, engine::Light* sun = nullptr);

}  // namespace games::kit
