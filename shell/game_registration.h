#pragma once
// Every mini-game has one registration function; the app calls them all at start-up. A game
// writes, in its template file:
//
//   PLENIVO_GAME_REGISTRATION {
//       engine::Assets::RegisterTemplate("TapLamp", Build);
//       shell::GameRegistry::Register({shell::MiniGameData{.gameName = "Tap Lamp", .prefab = "TapLamp",
//                                                          .folder = "toys"}});
//   }
#include "engine/assets/assets.h"
#include "shell/mini_game_data.h"

#define PLENIVO_GAME_CONCAT_(a, b) a##b
#define PLENIVO_GAME_CONCAT(a, b) PLENIVO_GAME_CONCAT_(a, b)
#define PLENIVO_GAME_REGISTRATION void PLENIVO_GAME_CONCAT(PlenivoRegisterGame_, PLENIVO_GAME_ID)()
