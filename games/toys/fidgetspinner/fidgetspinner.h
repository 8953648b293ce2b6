#pragma once
// Fidget spinner: a flat spinner the player turns by circling a finger around it; it keeps spinning
// and slows down after release, whirring when a fast spin starts, and a button cycles its designs.
#include "engine/core/core.h"
#include "games/common/families/spinners.h"

namespace games::fidgetspinner {

// The spinner on the object named "RotateableTop"; the pause panel switches it and its colliders off
// while the options screen is open.
class SpinObject : public spinners::SpinnerBase {
public:
    void OnEnable() override;
    void OnDisable() override;
};

// A second copy of the spinner, the same in data and behaviour.
class SpinObject1 : public SpinObject {};

// Turns a 3D object by dragging: about its up axis with the pointer's horizontal movement and about
// its right axis with the vertical one.
class SpinLogic : public engine::Behaviour {
public:
    float rotSpeed = 20;
    void OnMouseDrag() override;
};

}  // namespace games::fidgetspinner
