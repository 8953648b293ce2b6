#pragma once
// The colour picker that the colour spinner and the ink-ball game share, and the ink-ball game's
// ball-material service it recolours. The ink-ball game's manager registers itself with the
// material of its current ball; the service counts as absent before that game ran and once its
// manager is destroyed, so a picker in another toy changes only its own colour then.
//
//   // the ink-ball manager
//   void GameManager::Awake() { kit::InkBallService::Register(this, [this] { return ballMat; }); }
//   void GameManager::OnDestroy() { kit::InkBallService::Unregister(this); }
#include <functional>
#include <memory>

#include "engine/core/core.h"
#include "engine/math/math.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"

namespace engine {
class Collider2D;
}

namespace games::kit {

class InkBallService {
public:
    using BallMaterial = std::function<std::shared_ptr<engine::Material>()>;
    // The manager's ballMat reader; a later registration takes the place of an earlier one.
    static void Register(engine::Behaviour* manager, BallMaterial ballMat);
    static void Unregister(const engine::Behaviour* manager);
    // The registered manager while it lives, else null.
    static engine::Behaviour* instance();
    // Its current ball's material (null without a manager or a ball).
    static std::shared_ptr<engine::Material> ballMat();
};

// Picks the colour of every object named exactly "Color" its 2D trigger area meets: keeps it, shows
// it on txtColor and, while the ink-ball game's manager exists, gives it to that game's ball.
class _myColorPicker : public engine::Behaviour {
public:
    static engine::Ref<_myColorPicker> instance;  // the picker created last

    engine::Color TheColorPicked = engine::Color::white;
    engine::Ref<engine::SpriteRenderer> txtColor;

    void Awake() override;
    void OnDestroy() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
};

}  // namespace games::kit
