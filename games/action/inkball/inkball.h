#pragma once
// Ink ball: a ball of paint waits in front of a wall; a swipe throws it the way the finger went, and
// where it meets the wall it leaves a splat in its colour, each new splat above the earlier ones. A
// colour panel tints the waiting ball, the picture button switches the wall's picture mask, the
// clean button wipes the wall, and twenty presses of the reveal button show the hidden picture.
//
// The manager's class-wide fields (its live instance, the luck finder's level and points, the
// flags other games set) are app-wide state that other games reach through kit::InkBallService.
#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/core.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace engine {
class Collision;
}

namespace games::inkball {

inline constexpr const char* kLayerKey = "myLayerID";
inline constexpr int kFirstLayer = 50;
inline constexpr int kBallLayer = 8;        // balls fly through each other
inline constexpr float kCountedSwipe = 20;  // pixels; a release this close to its press throws nothing

class GameManager : public engine::Behaviour {
public:
    // The live manager (the newest one created), else null.
    static GameManager* instance();

    // Designer-set, filled by the template.
    engine::Ref<engine::GameObject> ballInitial;  // the ball, tagged "ball"
    engine::Ref<engine::GameObject> lineInitial;  // the finger's trail
    engine::Ref<engine::GameObject> ink;          // the splat
    std::vector<std::shared_ptr<engine::Sprite>> inkImages;
    engine::Ref<engine::GameObject> WallMask;  // its renderer is the picture mask
    engine::Ref<engine::GameObject> _cPic;     // the reveal picture
    engine::Ref<engine::AudioSource> whoosh;   // ours: the throw's sound
    float hWindValue = 0;

    engine::Ref<engine::GameObject> ball;  // the waiting ball; none from its throw until the next one
    std::shared_ptr<engine::Material> ballMat;
    engine::Ref<engine::GameObject> lineTmp;
    engine::Vector3 mouseStart, mouseEnd;
    int i = 0;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;

    void createAnotherBall();
    void NightMare();
    float GetLength() const;
    float GetAngle() const;  // degrees, 0 to the right, 90 straight up
    void _clean();
    void btn_cheat();
    void btnShowPic();

private:
    // A press this manager saw begin off the buttons: only its release may throw (not a button's,
    // nor the one that brought the player into the game or closed the panel).
    bool pressed_ = false;
    void DropTrail();
};

// On the ball: thrown from its throw until its next contact; the shadow goes once it flies.
class BallAutoMove : public engine::Behaviour {
public:
    bool _shooted = false;
    void Start() override;
    void Update() override;
    void OnCollisionEnter(engine::Collision& collision) override;
};

// On the ball: its random colour, its life time once thrown, and the splat where it meets the wall.
class AutoDestroy : public engine::Behaviour {
public:
    float timer = 5;
    engine::Ref<engine::GameObject> _ballTex;
    std::vector<engine::Color> _color;
    std::vector<std::shared_ptr<engine::AudioClip>> splashSounds;
    engine::Ref<engine::AudioSource> sound;
    bool thrown = false;  // set by the throw: a ball that meets no wall goes after its life time

    void Start() override;
    void Update() override;
    void OnCollisionEnter(engine::Collision& collision) override;

private:
    void Splat();
};

// The colour button and the panel's confirm button.
class paintSplashGameScript : public engine::Behaviour {
public:
    static engine::Ref<paintSplashGameScript> instance;
    engine::Ref<engine::GameObject> scriptObj;  // carries the GameManager
    engine::Ref<engine::GameObject> mainCamera;
    engine::Ref<engine::GameObject> selectBtn;
    std::vector<engine::Ref<engine::GameObject>> gamePlayBtns;
    engine::Ref<engine::GameObject> colorPicker;

    void Awake() override;
    void colorPickerFun();
    void okayBtnFun();
};

// Ours: while the panel is open, the picker follows the finger over the swatches.
class PanelPointer : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> picker;
    engine::Vector2 min{-1, -1}, max{1, 1};  // in the panel's plane, world units
    void Update() override;
};

}  // namespace games::inkball
