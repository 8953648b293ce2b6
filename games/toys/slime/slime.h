#pragma once
// Slime: a translucent jelly puddle that dents, bulges and wobbles under the fingers, with a squelch
// loop while pressed and a release sound when the fingers leave. A row of slime kinds (look,
// softness, press response, voice), from the third on rewarded unlocks; a menu with the slime's
// volume and an ambient mixer of looping background sounds.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animation.h"
#include "engine/audio/audio_source.h"
#include "engine/core/core.h"
#include "engine/physics3d/physics3d.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/softbody/softbody.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "games/common/locks.h"

namespace games::slime {

// One slime kind (designer data).
struct Slime {
    std::string name;
    std::shared_ptr<engine::Sprite> icon;
    std::shared_ptr<engine::Material> material;
    float bounceSpeed = 30.f, stiffness = 6.f;
    float pressure = 1.f, targetElevation = 0.02f, follow = 0.f, maxFollow = 0.f, aoe = 2.f, sum = 0.1f;
    std::shared_ptr<engine::AudioClip> loop, release;
};

// One mesh vertex of the jelly: its rest and current place and its velocity (the body's own step
// works on whole arrays; these are the same laws for one vertex).
struct JellyVertexTickle {
    int vertexIndex = 0;
    engine::Vector3 initialVertexPosition, currentVertexPosition, currentVelocity;

    void UpdateVelocity(float bounceSpeed, float dt) {
        currentVelocity -= (currentVertexPosition - initialVertexPosition) * bounceSpeed * dt;
    }
    void Settle(float stiffness, float dt) { currentVelocity *= 1.f - stiffness * dt; }
    engine::Vector3 GetCurrentDisplacement() const { return currentVertexPosition - initialVertexPosition; }
};

// The jelly body: every vertex a damped spring toward its rest place, pressed by fingers and bodies.
class JellyfierTickle : public engine::Behaviour {
public:
    float bounceSpeed = 30.f;
    float stiffness = 6.f;
    bool controllable = true;
    engine::Ref<engine::MeshFilter> filter;
    std::shared_ptr<engine::Mesh> mesh;                                             // own copy
    std::vector<engine::Vector3> initialVertices, currentMeshVertices, velocities;  // local space
    engine::Ref<engine::Camera> mainCamera;
    float initialZ = 0.f;

    void Awake() override;
    void Update() override;
    void OnCollisionEnter(engine::Collision& collision) override;

    void ApplyPressureToPoint(engine::Vector3 point, float pressure, float targetElevation, float follow,
                              float maxFollow, float aoe, float sum);
    void Step(float dt);
    bool ready() const { return surface_.bound(); }
    // The largest distance of a vertex from its rest place.
    float Deformation() const;

private:
    engine::DeformableMesh surface_;
};

class GameController;

// Touch input and the slime's sounds: every finger on the slime presses it; the squelch loops while
// a finger is down and the release plays when the last one lifts.
class Raycaster : public engine::Behaviour {
public:
    float pressure = 1.f, targetElevation = 0.02f, followFactor = 0.f, maxFollow = 0.f, aoe = 2.f, sum = 0.1f;
    engine::Ref<engine::Camera> mainCamera;
    std::vector<engine::Ref<engine::AudioSource>> loopReleaseSounds;  // 0 the loop, 1 the release
    engine::Ref<engine::Slider> slimeSoundSlider;
    int soundToPlay = 0;
    bool playingSound = false;
    engine::Ref<engine::GameObject> target;
    engine::Vector3 screenPosition, offset;
    bool isMouseDrag = false;

    void Start() override;
    void Update() override;
    void ChangeSlimeVolume();

private:
    void PressAt(engine::Vector2 screen);
};

// The ambient mixer: looping background sounds, one row with a volume slider each.
class SoundContainer;
class AmbientManager : public engine::Behaviour {
public:
    std::vector<std::shared_ptr<engine::AudioClip>> clips;
    std::vector<std::string> clipsNames;
    std::vector<std::shared_ptr<engine::Sprite>> soundSprites;
    std::vector<engine::Ref<engine::AudioSource>> sources;
    engine::Ref<engine::GameObject> soundsParentContent;
    engine::Ref<engine::GameObject> soundSliderPrefab;
    engine::Ref<engine::GameObject> soundContainerPrefab;
    std::vector<engine::Ref<engine::Slider>> volumeSliders;

    static constexpr const char* kUnlockPrefix = "SOUNDUNLOCKED";

    void InitSources();
    void InitSounds();
    void ChangeVolume(int sliderIndex);
    void ClearSounds();
    void UnlockSounds();
    void UnlockSound(int index);
    bool initialised() const { return !sources.empty() || !volumeSliders.empty(); }

private:
    engine::Routine FadeOut();
};

class SoundContainer : public engine::Behaviour {
public:
    engine::Ref<engine::Image> soundImage;
    engine::Ref<engine::Slider> volumeSlider;
    engine::Ref<engine::Text> soundNameText;
    engine::Ref<engine::GameObject> vipAccessButton;
    int rowIndex = 0;  // the row's clip index: its unlock key reads and writes with this one index

    void Start() override;
    void Configure(std::shared_ptr<engine::Sprite> sprite, const std::string& name, bool locked);
    void Unlock();
    void WatchVideo();
    bool locked() const;

private:
    engine::Routine FitHeight();
};

// Switches the game's screens: full screen or windowed, the menu, the slime and the other screens.
class GameController : public engine::Behaviour {
public:
    static int gameState;  // 0 playing, 1 menu open (read by the input)

    engine::Ref<class SlimeManager> slimeManager;
    engine::Ref<AmbientManager> soundsManager;
    int fullscreenCounter = 0;
    engine::Ref<engine::Animation> GAME, MENU;
    bool windowed = false;
    engine::Ref<engine::GameObject> unlockButtonPanel, slimeObject, gameButton, slimeButton, slimeScrollView,
        soapBubblesParent, wrapBubblesParent;
    int state = 0;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void FullscreenButton();
    void ShowMenu();
    void ShowGameFromMenu();
    void BackToSlime();
    void SetShapesGame();
    void SetSoapCutting();
    void SetSoapBubbles();
    void SetBubblePop();
    void NextGame();
    void ShowInterstitial() {}

private:
    void HideSlime();
};

class SlimeButton : public engine::Behaviour {
public:
    engine::Ref<engine::Image> slimeImage;
    engine::Ref<engine::GameObject> vipButton;
};

class SlimeManager : public engine::Behaviour {
public:
    static engine::Ref<SlimeManager> ins;
    static const kit::LockTable kLocks;

    engine::Ref<GameController> gameController;
    engine::Ref<JellyfierTickle> slime;
    engine::Ref<engine::MeshRenderer> slimeRenderer;
    engine::Ref<Raycaster> raycaster;
    std::vector<Slime> slimes;
    engine::Ref<engine::Text> slimeNameText;
    engine::Ref<engine::GameObject> slimeContentParent;
    engine::Ref<engine::GameObject> slimeButtonPrefab;
    int selectedSlime = 0;
    kit::Buttons slimesButton;
    int currentSlime = 0;  // the kind shown (our addition, for the selection ring)

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void SetSlime(int slimeIndex);
    void ShowRewardedAd(const std::string& slimeShape);
    void UnlockSlimes();
    void UnlockSlime(int currentSlime);

    void lockAllShapes();
    void UnlockShapes();
    void UnlockAllShapes();
};

// Creates, 0.1 s after it starts, one copy of items inside the toy's tree.
class EnableObjectOfSlimmy : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> items;
    engine::Ref<engine::GameObject> copy;

    void Start() override;
};

}  // namespace games::slime
