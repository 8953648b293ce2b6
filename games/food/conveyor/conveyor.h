#pragma once
// Conveyor games: a belt carries an endless line of items past a tool. Fruit slicing chops the
// ready-cut fruits while the cut control is held (wooden hurdles stop the knife and drain the bar);
// bottle opening flings the cap off a bottle in the opener's catch zone. Both speed up during a
// visit, replace items that reach the belt's end and step the background colour every visit.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/core.h"
#include "engine/particles/particle_system.h"
#include "engine/physics2d/physics2d.h"
#include "engine/render/renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/toggle.h"

namespace games::conveyor {

// The chopping knife's rig: while cutting it strokes up and down at its speed; stopped, it rises to rest.
class KnifeRig : public engine::Behaviour {
public:
    float speed = 1.f;         // strokes per second at 1
    float strokeDepth = 1.4f;  // world units the blade goes down
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    bool cutting() const { return cutting_; }
    void Start() override;
    void Update() override;

private:
    engine::Vector3 rest_;
    float phase_ = 0;
    bool cutting_ = false;
    bool started_ = false;
};

// A one-shot motion played when enabled (restarted from its beginning): a shake, a punch or a lever stroke.
class Motion : public engine::Behaviour {
public:
    enum class Kind { Wobble, Punch, Lever };
    Kind kind = Kind::Wobble;
    float amount = 8.f;
    float seconds = 0.3f;
    void Restart();
    void OnEnable() override { Restart(); }
    void Update() override;

private:
    float t_ = 0;
    engine::Vector3 restPos_;
    bool restKnown_ = false;
};

// Moves belt cleats along with the belt and wraps them round, so the belt looks as if it runs.
class BeltSurface : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> belt;  // the moving belt whose travel the cleats follow
    float span = 12.f;
    void Start() override;
    void LateUpdate() override;

private:
    engine::Vector3 last_;
};

class ConveyorGame : public engine::Behaviour {
public:
    // Designer-set.
    int pooledAmount = 8;
    engine::Ref<engine::Toggle> _vibrate;
    std::vector<engine::Color> BGColors, FogColor;
    engine::Ref<engine::SpriteRenderer> Background, fogBackground1, fogBackground2;  // the backdrop, tinted per visit
    std::vector<engine::Ref<engine::GameObject>> Bars;
    engine::Ref<engine::Image> barFillAmount;
    engine::Ref<engine::ParticleSystem> endingParticles;
    engine::Ref<KnifeRig> knifeController;
    engine::Ref<engine::GameObject> knifeObject;
    engine::Ref<engine::AudioSource> cuttingSound;
    engine::Ref<engine::Transform> objectsItem;
    engine::Vector3 beltForward{1, 0, 0};  // the belt's own forward axis, in its local space
    float speed = 1.f;
    std::vector<engine::Ref<engine::GameObject>> objects;
    std::vector<engine::Ref<engine::GameObject>> objectClones;
    engine::Ref<engine::Transform> parentObj;
    float objectDiffernce = 2.f;
    float thrustForce = 2.f, HorizontalthrustForce = 1.f, upForce = 4.f;
    bool startVibrate = true;
    float timeCounter = 0;
    float thresholdValue = 5.f;
    int bgIndex = -1;
    bool isBarUpdated = true;
    bool isCollidedWithHurdle = false;
    // Where flung slices and caps fly: inside the tree, off the moving belt; they go after a while.
    engine::Ref<engine::Transform> flyingParent;
    float flyingSeconds = 2.5f;
    // Items behind the one spawned last that are kept; older ones have left the screen for good.
    static constexpr size_t kMaxClones = 24;

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;

    void instantiateStartObjects();
    engine::GameObject* SpawnItem();
    // The item at the belt's end leaves and a new one joins the back of the line.
    void Recycle(engine::Collider2D* touching);
    // A vibration moment: the shared setting follows the toggle; the pulse plays when it is off.
    void VibrationMoment();
    // A flung piece leaves the belt, gets gravity and an impulse, and goes after flyingSeconds.
    void Fling(engine::Rigidbody2D* body, engine::Vector2 impulse, float spin);
    int liveItems() const;
    float fill() const;
    void SetFill(float value);
    int barIndex = 0;  // the colour (and bar) of this visit

protected:
    virtual const char* ColourKey() const = 0;
    virtual const char* LogName() const = 0;
    virtual float SpawnDirection() const = 0;  // +1: the line grows forwards, -1: backwards
    virtual bool SpeedUpAllowed() const = 0;
    virtual void SpeedUp() = 0;
    virtual void StartTint(int index);
    virtual void ItemLeaves(engine::Collider2D* touching) = 0;
    void BeltStep();
};

class fruitSlicingGame : public ConveyorGame {
public:
    static engine::Ref<fruitSlicingGame> instance;
    void Awake() override;
    void OnDestroy() override;
    void startCutting();
    void stopCutting();

protected:
    const char* ColourKey() const override { return "fruitSliceBGColorIndex"; }
    const char* LogName() const override { return "fruitSlicingGame"; }
    float SpawnDirection() const override { return 1.f; }
    bool SpeedUpAllowed() const override;
    void SpeedUp() override;
    void StartTint(int index) override;
    void ItemLeaves(engine::Collider2D* touching) override;

private:
    engine::Routine startVibrateNow();
};

class bottleOpeningGame : public ConveyorGame {
public:
    static engine::Ref<bottleOpeningGame> instance;

    std::vector<engine::Vector3> cameraPositions, cameraRotations;
    engine::Ref<engine::Transform> cameraPosObject, cameraRotObject;
    int cameraIndex = 0;
    engine::Ref<engine::Rigidbody2D> bottleCap;
    engine::Ref<engine::GameObject> bottleOpener;
    engine::Ref<engine::Button> bottleOpenBtn;
    engine::Ref<engine::AudioSource> bottleCapSound, bottleGasSound;
    float openerComingSpeed = 1.f;
    float endingPoint = 0;
    int opened = 0;

    void Awake() override;
    void OnDestroy() override;
    void openBottleNow(engine::Button* button);
    void moveBottleOpener();
    void openCap();
    void cameraChangePositionsFun();
    void SetOpenButton(bool on);

protected:
    const char* ColourKey() const override { return "bottleOpenerBGColorIndex"; }
    const char* LogName() const override { return "bottleOpeningGame"; }
    float SpawnDirection() const override { return -1.f; }
    bool SpeedUpAllowed() const override { return speed >= -0.97f; }
    void SpeedUp() override { speed -= 0.01f; }
    void ItemLeaves(engine::Collider2D* touching) override;

private:
    engine::Routine movementComplete();
};

// On the colliders at the belt's end, on the knife's blade and on the opener's catch zone; what it
// does follows its own object's tag.
class fruitDestroyCollider : public engine::Behaviour {
public:
    engine::Ref<ConveyorGame> game;
    engine::Ref<engine::GameObject> obj;
    engine::Ref<engine::GameObject> child;

    void OnTriggerEnter2D(engine::Collider2D* other) override;
    engine::Routine reduceBar(float value);

protected:
    void Blade(engine::Collider2D* other);
};

class bottleDestroyCollider : public fruitDestroyCollider {
public:
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnTriggerExit2D(engine::Collider2D* other) override;
};

}  // namespace games::conveyor
