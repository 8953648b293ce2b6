#pragma once
// Squishy toys: a row of soft 3D toys to pick, press and turn. Each toy dents where the finger
// presses and springs back (a spring/damper body with a squish loop and haptics, or a pressure body
// that bodies landing on it press too). Toys from the third on are rewarded unlocks.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/core.h"
#include "engine/physics3d/physics3d.h"
#include "engine/render/camera.h"
#include "engine/softbody/softbody.h"
#include "games/common/locks.h"

namespace games::squishy {

class GameManager_SquishyToys : public engine::Behaviour {
public:
    static engine::Ref<GameManager_SquishyToys> ins;
    static const kit::LockTable kLocks;

    // Designer-set.
    std::vector<engine::Ref<engine::GameObject>> prefabs;  // one toy template per button
    engine::Ref<engine::GameObject> prefabParent;
    kit::Buttons squishbuttons;

    engine::Ref<engine::GameObject> Levels;  // the toy shown
    int currentLevel = 0;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Shows a fresh copy of toy lvl in place of the current one, which is destroyed.
    void LoadLevel(int lvl);

    void lockAllShapes();
    void UnlockShapes();
    void UnlockAllShapes();
    void UnlockShape(const std::string& shape);

private:
    void Show(int lvl);
};

// Press-and-drag input of a spring/damper toy: the press dents it, a squish loop fades in while the
// finger moves and out while it rests, and the first frame and every moving frame give a pulse.
class MeshDeformerInput : public engine::Behaviour {
public:
    // Designer-set.
    float force = 10.f;
    float forceOffset = 0.1f;
    engine::Ref<engine::AudioSource> squishySound;  // the one on this object when not set
    int toymask = 50;  // the press ray's length (the layer mask's value serves as a length)
    int wallmask = 0;  // layers the press ray ignores

    bool isDragging = false;
    bool isLongPress = false;
    float longPressTimer = 0.f;
    engine::Vector3 startPosition, prevPosition, delta, currentPosition;
    float soundFadeInTime = 0.2f;
    float soundFadeOutTime = 0.3f;
    float soundFadeTimer = 0.f;
    bool isSoundFadingIn = false;
    bool isSoundFadingOut = false;
    float targetSoundVolume = 0.f;
    engine::Ray inputRay;
    engine::RaycastHit hit;

    void Awake() override;
    void Update() override;

    void StartFadeIn();
    void StartFadeOut();

private:
    void Press();
    void AdvanceFade(float dt);
};

// Hold input of a pressure toy: while the pointer is held on it, it is pressed where the ray meets it.
class MeshPolyDeformerInput : public engine::Behaviour {
public:
    float pressureForce = 10.f;
    float pressureOffset = 0.1f;
    engine::Ray mouseRay;
    engine::RaycastHit raycastHit;

    void Update() override;
};

// Turns the toy by dragging on it (mouse axes) and by moving touches over any collider.
class RotateObject : public engine::Behaviour {
public:
    float PCRotationSpeed = 10.f;
    float MobileRotationSpeed = 10.f;
    engine::Ref<engine::Camera> cam;

    void Start() override;
    void Update() override;
    void OnMouseDrag() override;
};

}  // namespace games::squishy
