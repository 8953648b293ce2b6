#pragma once
// What a game's test file includes: the game test world, pixel checks, GoogleTest and the engine
// and service headers tests use to look inside a running game.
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
#include "games/common/game_world.h"
#include "games/common/pixel_check.h"
#include "platform/services.h"
#include "shell/game_api.h"
