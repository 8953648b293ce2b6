#pragma once
// Ball bounce: a crowd of coloured balls bounces around a box; tapping a collector calls every ball
// of its colour into it. A collector that has its number takes the rest of its colour away with a
// burst and makes room for a collector of a random colour; a thinning crowd is topped up from the
// sides. No score, no end, nothing stored.
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/core.h"
#include "engine/physics2d/physics2d.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"

namespace games::ballbounce {

// The colours, by the name a ball carries as its tag and a collector as its object name; a colour's
// index is its entry in the ball sprites.
inline constexpr int kColourCount = 12;
inline constexpr std::array<std::string_view, kColourCount> kColourNames = {
    "Red",  "Blue",    "Green", "Yellow",  "Cyan",        "Black",
    "Gray", "Magenta", "White", "BlueRed", "MagentaCyan", "YellowGreen"};
// The index of a colour name, or -1 for a name that is none.
int ColourIndex(std::string_view name);

class Collector;

class GameManager_BallBounce : public engine::Behaviour {
public:
    static engine::Ref<GameManager_BallBounce> instance;

    // Below this many coloured balls, a hundred more come in.
    static constexpr int kCrowdFloor = 50;

    // Designer-set.
    engine::Ref<engine::GameObject> BallPrefab;
    engine::Ref<engine::GameObject> BallParent;
    int MaxColors = 4;
    std::vector<engine::Ref<engine::GameObject>> ColorButtons;  // one collector template per colour
    std::vector<engine::Ref<engine::GameObject>> ButtonsPos;    // the slots; free while childless
    std::vector<std::shared_ptr<engine::Sprite>> Colors;        // the ball sprites, by colour index
    engine::Ref<engine::GameObject> DestroyEffect;
    std::vector<std::pair<engine::Color, engine::Color>> burstColours;  // the effect's sparks, by colour index
    engine::Ref<engine::Toggle> _vibrate;                               // on: no haptics
    engine::Ref<engine::AudioSource> callSound;
    engine::Ref<engine::AudioSource> catchSound;

    std::vector<engine::Ref<engine::GameObject>> AllButtons;        // colour templates not on screen
    std::vector<engine::Ref<engine::GameObject>> GeneratedButtons;  // the collectors on screen
    bool _gameplay = false;

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

    // Adds ballsNum balls entering from the side dir names ("Left" moves them in from the right).
    void genBalls(int ballsNum, std::string_view dir);
    // Places one collector of a random colour from the pool in a free slot.
    void GenNewButton();

    // The coloured balls alive now.
    int CrowdCount() const;
    // The balls of a colour (called or not).
    std::vector<engine::GameObject*> BallsOf(std::string_view colour) const;
    // The collector on screen of that colour, or null.
    engine::GameObject* CollectorOf(std::string_view colour) const;
    // A collector tap: every ball of its colour that exists now is called.
    void CallBalls(Collector& collector);
    // A collector that has its number: its colour goes back to the pool, its balls go, a burst
    // shows where it stood, and a new collector takes a free slot.
    void Complete(Collector& collector);
    // A ball reached its collector.
    void Caught();

private:
    engine::GameObject* Place(const engine::GameObject* colourTemplate);
    void DropShownFromPool();
    bool InPool(const engine::GameObject* colourTemplate) const;
};

class Collector : public engine::Behaviour {
public:
    // Designer-set.
    engine::Ref<engine::Text> valueText;
    std::vector<int> randomvalues = {200, 250, 300, 350, 400, 450, 500, 550, 600, 650};

    int _value = 0;
    int max_value = 0;
    bool completed = false;

    void Start() override;
    void Update() override;
    void OnMouseDown() override;

private:
    int shown_ = -1;
};

class BallMovement : public engine::Behaviour {
public:
    static constexpr float kEnterSpeed = 2.f;
    static constexpr float kHomingSpeed = 13.f;
    static constexpr float kBoxHalfWidth = 2.5f, kBoxHalfHeight = 5.f;

    engine::Vector2 ballInitialForce;
    bool ballIsActive = false;
    bool _canMove = false;
    bool _moveLeft = false, _moveRight = false;
    bool counted = false;  // reached its collector: counted once, however many contacts follow

    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnCollisionEnter2D(engine::Collision2D& collision) override;
    void OnCollisionStay2D(engine::Collision2D& collision) override;
    void OnCollisionExit2D(engine::Collision2D& collision) override;

    // Called by its collector: it lights up and homes in.
    void Call();

private:
    static engine::Vector2 DrawKick();
    void Kick();
    void Arrive();
    void ReachCollector(engine::Collision2D& collision);
    void SetColliderOn(bool on);
};

}  // namespace games::ballbounce
