#pragma once
// The ink-ball game's class-wide fields, which other games read and write as app-wide state for one
// run of the app (never stored): the live manager and its waiting ball's material, which the colour
// picker tints; the luck finder's level position and points; and the flags the piano, the colour
// picker and the cake maker set. Games reach them here, never by including the ink-ball game.
//
//   // the ink-ball manager
//   void GameManager::Awake() { kit::InkBallService::Register(this, [this] { return ballMat; }); }
//   void GameManager::OnDestroy() { kit::InkBallService::Unregister(this); }
//   // the luck finder
//   int level = kit::InkBallService::luckFinderLevelIndex;
//   ++kit::InkBallService::correctPoints;
#include <functional>
#include <memory>

#include "engine/core/core.h"
#include "engine/render/material.h"

namespace games::kit {

class InkBallService {
public:
    using BallMaterial = std::function<std::shared_ptr<engine::Material>()>;
    // The manager's ballMat reader; the newest manager takes the place of an earlier one.
    static void Register(engine::Behaviour* manager, BallMaterial ballMat);
    static void Unregister(const engine::Behaviour* manager);
    // The registered manager while it lives, else null (also once it was destroyed unregistered).
    static engine::Behaviour* instance();
    // Its waiting ball's material (null without a live manager or a waiting ball).
    static std::shared_ptr<engine::Material> ballMat();

    // Position of the current level in the luck finder's list, and its right guesses this pass.
    static inline int luckFinderLevelIndex = 0;
    static inline int correctPoints = 0;
    // Written by the piano, the colour picker and the cake maker; nothing reads them.
    static inline bool isPianoGame = false;
    static inline bool isTreeDecorationGame = false;
    static inline bool isCakeGamePlayed = false;

    // A new run of the app: every field back to its start (tests).
    static void ResetForTests();
};

}  // namespace games::kit
