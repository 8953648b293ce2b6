#pragma once
// The small behaviours on the cake maker's objects: the icing ball's own check, the height guard of
// its smoothed look, the turntable spin, the spatula's follow-and-face, the decoration-spot
// triggers on the decoration guns and the turn of the older template's decorations. Both
// controller revisions use the same companions; the newer one names them in newGames.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/core.h"
#include "engine/physics3d/physics3d.h"
#include "engine/render/material.h"

namespace games::cake {

class CakeControllerCore;

// On every icing ball (tag "Sphere"); an object tagged "Pasteri" carrying it picks a random look.
class SkewCheck : public engine::Behaviour {
public:
    bool skewed = false;      // smoothed by the spatula
    bool reposition = false;  // follow target
    engine::Ref<engine::Transform> target;
    std::vector<std::shared_ptr<engine::Material>> PasteriMaterials;

    void Start() override;
    void Update() override;
};

// On the smoothed look (first child) of every icing ball: pulls the ball back into the height band once.
class RepositionCheck : public engine::Behaviour {
public:
    static constexpr float kHighest = 21.f, kLowest = 14.5f;
    bool Repos = false;

    void Update() override;
};

// Turns its object about one of its own axes; the speed buttons assume negative speeds.
class Rotate : public engine::Behaviour {
public:
    float speed = -30.f;  // degrees per second
    bool xaxis = false, yaix = true, zaxis = false;

    void Update() override;
    void slowDown();
    void Fast();
};

// On the spatula: once switched on it keeps to the plane in front of the cake and faces its target.
class PlayerCamera : public engine::Behaviour {
public:
    static constexpr float kPlaneZ = -8.2f;
    engine::Ref<engine::Transform> target;

    void Update() override;
};

// Fills and counts the spots a decoration gun's trigger leaves, for the newer controller when
// newGame is set, for the older one otherwise.
class colliderScript : public engine::Behaviour {
public:
    int decoratedItemCount = 0;
    bool newGame = true;

    void OnTriggerExit(engine::Collider* other) override;
};

// The older template's spot trigger: the same rules, with a pulse per spot and the item left hidden.
class DestructorCollissionHandler : public engine::Behaviour {
public:
    int decoratedItemCount = 0;

    void OnTriggerExit(engine::Collider* other) override;
};

// The older template's decorations turn to the cake shape they stand on.
class rotationScript : public engine::Behaviour {
public:
    void Start() override;
    void enableAgain();
};

// The spot rules both triggers share. Returns whether the spot matched the gun.
struct SpotRules {
    struct Options {
        bool log = true;       // "Collision!!", "Count: ", "Done!"
        bool showItem = true;  // the spot's item renderer is switched on
        bool pulse = false;    // a medium impact per spot
    };
    static bool Fill(engine::GameObject* gun, engine::Collider* spot, int& decoratedItemCount,
                     CakeControllerCore* controller, const Options& options);
};

namespace newGames {
using SkewCheck = cake::SkewCheck;
using RepositionCheck = cake::RepositionCheck;
using Rotate = cake::Rotate;
using PlayerCamera = cake::PlayerCamera;
}  // namespace newGames

}  // namespace games::cake
