#pragma once
// Zipper: a closed zipper runs down the screen; pulling its handle down spreads the teeth above it
// into a curved V, the pull tab swings toward the finger and each tooth passed clicks. Pulled past a
// point it runs down by itself, a new zipper in random colours takes its place and the counter goes up.
#include <memory>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/audio/audio_source.h"
#include "engine/core/core.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/ui/text.h"

namespace games::zipper::ZipperGame {

// A fabric half: a mesh from one edge line of the zipper out past the screen's side, showing its
// fabric sprite at a fixed scale so the weave never stretches as the zipper opens.
class FabricPanel : public engine::Behaviour {
public:
    engine::Ref<engine::LineRenderer> edge;
    float outerX = -4.f;       // where the panel ends, off screen
    float inset = 0.f;         // how far outward of the line the fabric starts
    float textureUnits = 2.f;  // world units one repeat of the fabric covers
    void SetSprite(std::shared_ptr<engine::Sprite> sprite);
    std::shared_ptr<engine::Sprite> sprite() const { return sprite_; }

    void Awake() override;
    void LateUpdate() override;

    FabricPanel() = default;
    FabricPanel(const FabricPanel& other);

private:
    std::shared_ptr<engine::Sprite> sprite_;
    std::shared_ptr<engine::Mesh> mesh_;
    std::shared_ptr<engine::Material> material_;
};

class ManagerNew : public engine::Behaviour {
public:
    // Designer-set.
    engine::Ref<engine::GameObject> GameplayPrefab;
    engine::Ref<engine::LineRenderer> l1, l2;
    std::vector<std::shared_ptr<engine::Material>> lineMats;
    std::vector<std::shared_ptr<engine::Sprite>> TextureColors;
    std::vector<engine::Ref<FabricPanel>> TextureSpriteRenderers;
    engine::Ref<engine::Text> ScoreText;
    std::shared_ptr<engine::AnimatorController> ScoreSmaller, ScoreBigger;

    engine::Ref<engine::GameObject> currentGame;
    int Score = 0;

    void Start() override;
    void GenGame();
    void ResetScore();
};

class HandleManager : public engine::Behaviour {
public:
    static constexpr float kRunDownY = -1.7f, kGoneY = -7.f;

    engine::Ref<engine::Camera> _cam;
    engine::Ref<engine::Transform> HandleMain;  // the pull tab
    engine::Ref<ManagerNew> _manager;
    bool dragging = false, canMove = false, canDrag = false;
    engine::Vector3 offset;

    void Start() override;
    void Update() override;
    void OnMouseDown() override;

private:
    engine::Vector3 PointerWorld() const;
};

class ZipperPosLeft : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> Handle;
    engine::Ref<engine::Transform> Body;
    float distance = 0;
    float offsetX = 3.2f, offsetY = 30, rotAmount = 25, BodyRotAmount = 50;

    void Start() override;
    void Update() override;
};

class ZipperPosRight : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> Handle;
    engine::Ref<engine::Transform> Body;
    float distance = 0;
    float offsetX = -3.2f, offsetY = 30, rotAmount = 25, BodyRotAmount = 50;

    void Start() override;
    void Update() override;
};

class LineGenerator : public engine::Behaviour {
public:
    engine::Ref<engine::LineRenderer> Line1Generator;
    std::vector<engine::Ref<engine::Transform>> line1Points;
    engine::Vector3 offset;

    void LateUpdate() override;
};

class ZipperSound : public engine::Behaviour {
public:
    int soundID = 0;
    std::vector<engine::Ref<engine::AudioSource>> sources;
    std::shared_ptr<engine::AudioClip> closing;

    void OnTriggerEnter2D(engine::Collider2D* other) override;
};

}  // namespace games::zipper::ZipperGame
