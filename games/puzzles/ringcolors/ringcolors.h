#pragma once
// Ring Colors: four rings cut into coloured segments in the same order start at random turns; the
// player turns each with a finger until all four stand alike and the colours line up. Rings snap to
// their allowed angles; aligned rings show the theme's completion effect and a Next button, which
// brings a new theme and new turns. Pegs click as the segment edges pass them.
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/core.h"
#include "engine/physics2d/physics2d.h"
#include "engine/render/camera.h"

namespace games::RingColorMatch {

struct Themes {
    std::vector<engine::Color> Color;  // one per segment, in segment order
};

class RingRotator;

class ColorManager : public engine::Behaviour {
public:
    static engine::Ref<ColorManager> Instance;
    static constexpr float kResetDelay = 0.1f;

    // Designer-set, filled by the template.
    std::vector<Themes> _theme;
    engine::Ref<RingRotator> Circle1Controller, Circle2Controller, Circle3Controller, Circle4Controller;
    engine::Ref<engine::GameObject> Circle1, Circle2, Circle3, Circle4;
    engine::Ref<engine::GameObject> NextButton;
    engine::Ref<engine::GameObject> CompleteFX;  // one child per theme
    int frameRate = 60;

    bool _completed = false;
    bool isPlaying = false;
    int themeID = 0;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void ChooseTheme();
    void btnNext();
    // Hides every completion effect and the Next button: the rings are no longer done.
    void WithdrawCompletion();

    std::vector<RingRotator*> Controllers() const;
    std::vector<engine::GameObject*> Rings() const;
};

class RingRotator : public engine::Behaviour {
public:
    engine::Ref<engine::Camera> _cam;
    engine::Vector3 screenPos;
    float angleOffset = 0.f;
    std::vector<float> listAngles;
    engine::Ref<engine::GameObject> OtherCircle;
    bool canRotate = false;
    float rotSpeed = 540.f;
    engine::Ref<ColorManager> CM;

    void Start() override;
    void Update() override;
    void OnMouseDown() override;

    void RandomTurn();
    // The allowed angle nearest a turn of 0..360 degrees (no wrap-around; the earlier on a tie).
    static float SnapAngle(const std::vector<float>& allowed, float degrees);

private:
    engine::Camera* Cam();
};

// A peg that clicks when a segment edge named "Col" passes it.
class SoundPlayer : public engine::Behaviour {
public:
    engine::Ref<engine::AudioSource> source;
    int clicks = 0;

    void OnTriggerEnter2D(engine::Collider2D* other) override;
};

}  // namespace games::RingColorMatch
