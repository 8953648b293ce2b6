#pragma once
// Dish washing: a dirty dish rises out of the sink; the player taps the sponge, taps the soap bottle
// that is pointed out, the bottle tilts and pours gel on the sponge, the sponge rubs the six stains
// away, the towel dries the dish and the clean dish slides off while the next one comes. A hint
// strip guides every step; sound and vibration have their own switches.
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/core.h"
#include "engine/particles/particle_system.h"
#include "engine/physics2d/physics2d.h"
#include "engine/render/renderer.h"
#include "engine/ui/ui.h"

namespace games::dishes {

class TowelDrag;

// The drawing order of a picked-up object: raises or lowers every sprite under it together,
// keeping their order among themselves.
class DrawOrder : public engine::Behaviour {
public:
    int sortingOrder = 0;
    void SetSortingOrder(int order);
};

// A press, then moves beyond a few pixels make a drag (a tap alone never is one), then the release.
struct PointerDrag {
    float thresholdPixels = 10.f;
    engine::Vector2 pressScreen;
    engine::Vector3 lastWorld;
    bool pressed = false;
    bool dragging = false;

    void Press();
    // The world movement since the last step; false until the pointer has moved far enough.
    bool Step(engine::Vector3& worldDelta);
    // True when the press became a drag.
    bool Release();
};

// The gel stream: blobs of soap that leave the nozzle while it emits and fall onto the sponge.
class GelStream : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::SpriteRenderer>> blobs;  // designer-made pool
    engine::Ref<engine::Transform> nozzle;
    float blobsPerSecond = 40.f;
    float fallSpeed = 4.5f;  // world units per second
    float fallDistance = 1.1f;

    void Show();
    void Emit(float seconds);
    // Back to rest: the stream hidden, no blob left.
    void Restore();
    bool emitting() const { return emitFor_ > 0.f; }
    void Update() override;

private:
    struct Drop {
        engine::Vector3 from;
        float age = -1.f;
    };
    std::vector<Drop> drops_;
    float emitFor_ = 0.f;
    float carry_ = 0.f;
    size_t next_ = 0;
};

class DishSelectionAndWashing : public engine::Behaviour {
public:
    static engine::Ref<DishSelectionAndWashing> Instance;

    // ---- designer settings
    engine::Ref<engine::RectTransform> strip;
    engine::Ref<engine::Text> textUI;
    engine::Ref<engine::Transform> targetsmallbottle, targetlargebottle;
    std::vector<engine::Ref<engine::GameObject>> Dishpos;
    engine::Vector3 StartPos{0, -1.27f, 0}, endPos{0, 2, 0}, cleanStartPos{0, 2, 0}, cleanEndPos{5, 2, 0};
    engine::Ref<engine::ParticleSystem> _particleSystem;
    engine::Ref<engine::GameObject> vibrateOff, soundOff;
    engine::Ref<engine::AudioSource> bubbleAudio, splashWater, winningSound;
    engine::Ref<engine::RectTransform> target;
    // The hint's slide is measured in world units; this many canvas units make one.
    float canvasUnitsPerWorldUnit = 192.f;
    // How far the bottles' targets move left on a tablet, in canvas units.
    float tabletShift = 130.f;

    // ---- state
    float journeyLength = 0, washjourneyLength = 0, stripjourneyLength = 0, TextjourneyLength = 0;
    int randomdish = 0;
    bool vibrate = true, sound = true;
    bool plateMove = false;
    bool indicatedBottle = false;  // true: the small bottle this turn

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void OnStart();
    void GameReset();
    void SoundOnOff();
    void VibrateOnOff();
    static float GetScreenSize();
    static bool IsTablet();
    static bool IsPhone();

    // The hint strip shown with a localised hint.
    void Hint(const std::string& key);
    // The turn after this one, 2 s from now.
    void NextTurnLater();
    void NextTurn();
    engine::GameObject* ChosenDish() const;

private:
    float startedAt_ = 0;
};

class DirtyDishMechanics : public engine::Behaviour {
public:
    static engine::Ref<DirtyDishMechanics> Instance;

    engine::Ref<engine::GameObject> soap;
    engine::Ref<engine::Slider> slider;       // rubbing, 1..17.8
    engine::Ref<engine::Slider> waterSlider;  // drying, 1..18
    int Dirtvalue = 0;
    int waterValue = 0;
    bool goForWash = false;
    bool sucessfullyClean = false;
    std::vector<engine::Ref<engine::GameObject>> dirt;            // six stains
    std::vector<engine::Ref<engine::GameObject>> waterParticles;  // six drops
    engine::Ref<TowelDrag> towelDrag;

    void Awake() override;
    void OnDestroy() override;
    void Onstart();
    void OnTriggerEnter2D(engine::Collider2D* other) override;

private:
    void Rubbed();
    void Dried();
};

// One soap bottle; the two bottles share this design.
class SoapBottle : public engine::Behaviour {
public:
    engine::Ref<DrawOrder> canvas;
    engine::Ref<engine::Transform> targetMarker;  // where it pours (EndPos is taken from it at the press)
    bool rotateBottle = false;
    bool moveBottle = false;
    bool soapGel = false;
    bool bottleIndication = false;
    engine::Vector3 startPos;
    engine::Vector3 EndPos;
    float journeyLength = 0;
    engine::Ref<GelStream> water;
    engine::Ref<engine::Animator> anim;
    engine::Ref<engine::AudioSource> audioSource;
    float tiltDegreesPerSecond = 65.f;
    float pourAngle = 135.f;

    void Awake() override;
    void Update() override;
    void FixedUpdate() override;
    void OnMouseDown() override;
    void OnMouseDrag() override;
    void OnMouseUp() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;

    float Tilt() const;
    // Back at rest, upright.
    void Rest();
    void GelStop();

protected:
    virtual const char* IndicateSwitch() const = 0;

private:
    PointerDrag drag_;
    bool pourSounded_ = false;
};

class BottleDrag : public SoapBottle {
public:
    static engine::Ref<BottleDrag> Instance;
    void Awake() override;
    void OnDestroy() override;

protected:
    const char* IndicateSwitch() const override { return "BottleIndicate2"; }
};

class BottleDragSmall : public SoapBottle {
public:
    static engine::Ref<BottleDragSmall> Instance;
    void Awake() override;
    void OnDestroy() override;

protected:
    const char* IndicateSwitch() const override { return "BottleIndicate1"; }
};

class SpongeMove : public engine::Behaviour {
public:
    static engine::Ref<SpongeMove> Instance;

    engine::Ref<DrawOrder> canvas;
    engine::Ref<engine::GameObject> spongeFront, spongeBack;
    engine::Vector3 startPos;
    bool spongeIndication = true;
    bool particlestart = false;
    bool test = true;  // not tapped yet this turn
    engine::Ref<engine::ParticleSystem> particle;
    engine::Ref<engine::Animator> anim;
    engine::Ref<engine::AudioSource> audioSource;
    std::vector<engine::Ref<engine::GameObject>> gelparticles;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    void OnMouseDown() override;
    void OnMouseDrag() override;
    void OnMouseUp() override;
    void OnStart();
    void ShowGel(bool on);
    bool CanRub() const;

private:
    PointerDrag drag_;
};

class TowelDrag : public engine::Behaviour {
public:
    static engine::Ref<TowelDrag> Instance;

    engine::Ref<DrawOrder> canvas;
    engine::Vector3 startPos;
    bool useTowel = false;
    std::vector<engine::Ref<engine::SpriteRenderer>> towelImage;
    engine::Ref<engine::SpriteRenderer> look;  // the towel's own picture
    engine::Ref<engine::AudioSource> audioSource;

    void Awake() override;
    void OnDestroy() override;
    void OnMouseDown() override;
    void OnMouseDrag() override;
    void OnMouseUp() override;
    void OnStart();

private:
    PointerDrag drag_;
};

}  // namespace games::dishes
