#pragma once
// What a game's test file includes: the game test world, pixel checks, GoogleTest and the engine,
// shell and service headers tests use to look inside a running game (the ad overlay and gateway,
// the recorded haptics, the manifest, the languages, the game loop).
#include <gtest/gtest.h>

#include "engine/core/application.h"
#include "engine/core/core.h"
#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "engine/render/camera.h"
#include "engine/render/context.h"
#include "engine/render/renderer.h"
#include "engine/ui/builders.h"
#include "engine/ui/ui.h"
#include "games/common/testing/game_world.h"
#include "games/common/testing/pixel_check.h"
#include "platform/ad_overlay.h"
#include "platform/haptics.h"
#include "platform/services.h"
#include "shell/ad_gateway.h"
#include "shell/dynamic_games.h"
#include "shell/game_api.h"
#include "shell/game_loop.h"
#include "shell/haptics.h"
#include "shell/localization_manager.h"
