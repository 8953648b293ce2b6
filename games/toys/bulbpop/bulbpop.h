#pragma once
// Bulb pop: glowing light bulbs fall from the top at the spawner's rate; a tap bursts one into glass
// shards flung outwards and upwards by an explosion force, and the bulb is gone a second later.
#include <vector>

#include "engine/core/core.h"
#include "engine/physics2d/physics2d.h"
#include "engine/render/renderer.h"
#include "games/common/families/poppers.h"

namespace games::bulbpop {

class BulbScript : public engine::Behaviour {
public:
    static constexpr float kBurstRadius = 2.f;
    static constexpr float kLeaveY = -6.f;

    bool _pop = false;
    float speed = 0;
    poppers::Clips PopClips;
    std::vector<engine::Ref<engine::GameObject>> BulbChilds;  // the shards, off until the burst
    float upliftModifer = -0.3f;
    float force = 0;

    void Start() override;
    void FixedUpdate() override;
    void OnMouseDown() override;

    // The burst's push on one shard: falloff x direction x force from the centre, then the uplift's
    // upward push, each once as a force.
    static void AddExplosionForce(engine::Rigidbody2D* body, float explosionForce, engine::Vector3 centre, float radius,
                                  float upliftModifier);
    // Whether the game loop's options screen is showing (taps then reach no bulb).
    static bool OptionsScreenShown();

private:
    void Burst();
};

}  // namespace games::bulbpop
