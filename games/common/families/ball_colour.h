#pragma once
// The colour picker that the colour spinner and the ink-ball game share. It recolours the ink-ball
// game's waiting ball through kit::InkBallService (games/common/ink_ball.h), which counts as absent
// before that game ran and once its manager is destroyed, so a picker in another toy changes only
// its own colour then.
#include <functional>
#include <memory>

#include "engine/core/core.h"
#include "engine/math/math.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "games/common/ink_ball.h"

namespace engine {
class Collider2D;
}

namespace games::kit {

// Picks the colour of every object named exactly "Color" its 2D trigger area meets: keeps it, shows
// it on txtColor and, while the ink-ball game's manager exists, gives it to that game's ball.
class _myColorPicker : public engine::Behaviour {
public:
    static engine::Ref<_myColorPicker> instance;  // the picker created last

    engine::Color TheColorPicked = engine::Color::white;
    engine::Ref<engine::SpriteRenderer> txtColor;

    void Awake() override;
    void Start() override;  // a picker that runs marks the run's piano-game flag, as the piano does
    void OnDestroy() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
};

}  // namespace games::kit
