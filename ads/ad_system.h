#pragma once
// The ad system's object as the home scene carries it (DynamicGames::Ads, switched on by the start-up
// sequence): the facade and the first network's app-open controller. The network choice and the
// mediation manager create themselves when the facade needs them.
#include <string>

#include "engine/core/core.h"
#include "engine/ui/text.h"

namespace ads {

// Puts the facade and the app-open controller on the object; loadingPanel and loadingText are the
// rewarded request's overlay and its label (either may be null).
void AddAdServices(engine::GameObject* ads, engine::GameObject* loadingPanel = nullptr,
                   engine::Text* loadingText = nullptr);
// Ends the ad layer at the end of a run, in order: its objects first (they unhook from the networks),
// then the platform services, whose networks take their banners off the shared overlay while it
// still stands. Nothing of it is left to static destruction; calling it again does no harm.
void ShutdownAdServices();
// A new such object, switched off.
engine::GameObject* CreateAdsObject(engine::GameObject* loadingPanel = nullptr, engine::Text* loadingText = nullptr,
                                    std::string name = "Ads");

}  // namespace ads
