/*
 * Adds a lighting applier to a game's root, fills in its settings and hands it back, so that a
 * caller can adjust it further.
 */
#include "games/common/stage.h"

namespace games::kit {

shell::MiniGameLightingApplier* SceneLighting(engine::GameObject* root, engine::Color sky, engine::Color equator,
                                              engine::Color ground, engine::Light* sun) {
    auto* lighting = root->AddComponent<shell::MiniGameLightingApplier>();
    lighting->restorePreviousOnDisable = true;
    lighting->changeSkybox = false;
    lighting->ambientSource = engine::AmbientMode::Trilight;
    lighting->skyColor = sky;
    lighting->equatorColor = equator;
    lighting->groundColor = ground;
    // Without a sun, sunSource keeps the applier's own default.
    if (sun) lighting->sunSource = sun;
    return lighting;
}

}  // namespace games::kit
