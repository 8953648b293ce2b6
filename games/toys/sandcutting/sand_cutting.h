#pragma once
// Kinetic sand cutting: a block of coloured sand stands on a floor as slices one behind the other.
// The knife, dragged with one finger, is carried one slice deeper each time it enters the block and
// cuts the slice collider by collider; each cut lets a part of the slice's bone chain swing towards
// the front on springs, and the last cut drops the slice to the floor with a thud and a puff of dust.
// When every slice is cut the toy restarts itself with the next sand colour.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/core.h"
#include "engine/math/math.h"
#include "engine/particles/particle_system.h"
#include "engine/physics3d/physics3d.h"
#include "engine/render/material.h"

namespace games::sandcutting {

class NewKnifeController : public engine::Behaviour {
public:
    static int sandColorCount;
    static engine::Ref<NewKnifeController> ins;

    bool dragging = false;
    std::shared_ptr<engine::PhysicMaterial> sandMaterial;
    float speed = 0.35f;
    float zValueOfKnife = 16.8f;  // the designers' value puts the first drag plane at z = -16.8
    float rotationValue = 0;
    int deleteIt = 0;
    std::vector<engine::Ref<engine::GameObject>> slices;
    std::vector<engine::Ref<engine::GameObject>> bonesCollider;
    std::vector<engine::Ref<engine::GameObject>> sandMeshes;
    engine::Ref<engine::GameObject> sandparent, sandObject, floor, knife;
    std::vector<std::shared_ptr<engine::Material>> sandMaterials1, sandMaterials2;
    float cuttingyValue = 0;
    float constantForce = 1000;
    int raylayer = 0;
    engine::Ref<engine::AudioSource> foamcutting, knifeHit, sandHitonFloor;
    float planeDistance = 0;
    engine::Plane plane;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void ActivateSand();
    // A press that the ray lands on the knife (its blade or its handle) takes the knife.
    static bool IsKnife(const engine::Collider* hit);
};

// The chain's settings, copied from the BoneCube at its start.
struct Softbody {
    enum class ColliderShape { Box = 0, Sphere = 1 };

    static inline ColliderShape Shape = ColliderShape::Box;
    static inline float ColliderSize = 0.002f;
    static inline float RigidbodyMass = 1;
    static inline float Spring = 100;
    static inline float Damper = 0.2f;
    static inline int Constraints = 54;

    static void Init(ColliderShape shape, float collidersize, float rigidbodymass, float spring, float damper,
                     int constraints, bool viewlines);
    static engine::Collider* AddCollider(engine::GameObject* bone);
    static engine::Collider* AddCollider(engine::GameObject* bone, ColliderShape shape, float size, float mass);
    static engine::Rigidbody* AddRigidbody(engine::GameObject* bone, float mass);
    static engine::Rigidbody* Addrigidbody(engine::GameObject* bone, float mass) { return AddRigidbody(bone, mass); }
    static engine::SpringJoint* AddSpring(engine::GameObject* bone, engine::GameObject* next);
    static engine::SpringJoint* AddSpring(engine::GameObject* bone, engine::GameObject* next, float spring,
                                          float damper);
};

class BoneCube : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> A, B, C, D, E, F, G, H, I, J;
    float Spring = 100;
    float Damper = 0.2f;
    Softbody::ColliderShape Shape = Softbody::ColliderShape::Box;
    float ColliderSize = 0.002f;
    float RigidbodyMass = 1;
    float rigidbodymass = 1;

    void Start() override;
    std::vector<engine::GameObject*> Chain() const;
};

class BonesSetting : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> bones;
    bool isSandPieceDown = false;

    void bonesRigidSetting();
};

class SandController : public engine::Behaviour {
public:
    static bool cutSOundAgain;

    std::vector<engine::Ref<engine::GameObject>> bones;
    bool isCut = false;

    void OnTriggerEnter(engine::Collider* other) override;
    void speedAdjust();
    void stopSound() { cutSOundAgain = true; }
    void DestroyConstantForce();
    void Replay();
};

class NextSlice : public engine::Behaviour {
public:
    float zNewValue = 0;

    void OnTriggerEnter(engine::Collider* other) override;

private:
    engine::Routine DepthStep(float target);
};

class HitSound : public engine::Behaviour {
public:
    static bool hitDone;
    engine::Ref<engine::ParticleSystem> dust;

    void Start() override;
    void OnCollisionEnter(engine::Collision& collision) override;
};

class RaycastDragger : public engine::Behaviour {
public:
    int m_layer = 0;
    engine::RaycastHit m_hit;
    bool m_drag = false;
    float startPos = 0;

    void Update() override;
};

}  // namespace games::sandcutting
