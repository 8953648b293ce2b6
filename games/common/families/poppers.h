#pragma once
// The endless popping toys' spawner and their interface items, shared by the bubble, balloon and bulb
// toys: the spawner makes an item from a random template at a random spawn point at the rate of its
// circular frequency slider; each item drifts at the speed slider's pace and pops when tapped, with
// a sound, an effect and a light pulse through the toy's vibration toggle. Popped and departed items
// are destroyed, and at most maxLiveItems live at once, so a long play stays bounded.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/core.h"
#include "engine/ui/builders.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "games/common/families/radial_slider.h"

namespace engine {
class Camera;
}

namespace games::poppers {

using Clips = std::vector<std::shared_ptr<engine::AudioClip>>;

class BalloonManager : public engine::Behaviour {
public:
    static engine::Ref<BalloonManager> instance;

    // Designer-set.
    engine::Ref<engine::Text> frequencyText, speedText;  // not used
    engine::Ref<engine::Toggle> _vibrate;
    std::vector<engine::Ref<engine::GameObject>> BalloonPrefabs;
    std::vector<engine::Ref<engine::GameObject>> BalloonPos;
    float _genTimer = 0;
    engine::Ref<kit::RadialSlider> FrequencySlider;
    engine::Ref<engine::Slider> SpeedSlider;
    bool _gameplay = false;
    float val = 0;
    engine::Ref<engine::Text> ValText;
    engine::Ref<engine::Transform> NewParent;
    // The field's bound: while this many items live, spawns wait for one to go.
    int maxLiveItems = 60;
    int spawnedCount = 0;  // items made since the toy began

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

    // Items made and not yet gone, oldest first.
    std::vector<engine::GameObject*> LiveItems() const;
    int liveItemCount() const { return static_cast<int>(LiveItems().size()); }
    // The haptic moment of a pop: the vibration toggle pattern with a light impact.
    void PopPulse() const;
    // The interval the frequency slider's value v gives (2.05 - (v + 2) / 100) and its shown percentage.
    static float IntervalFor(float v) { return 2.05f - (v + 2.f) / 100.f; }
    static float PercentFor(float v) { return (v + 2.f) / 100.f / 200.f * 100.f * 100.f; }

private:
    void Spawn();
    std::vector<engine::Ref<engine::GameObject>> spawned_;
};

// One interface item: rises (bubble and pop-it toys) or falls at the speed slider's pace and pops
// when its button is pressed.
class BalloonPop : public engine::Behaviour {
public:
    static constexpr float kLeaveY = 1405.055f;

    engine::Ref<engine::GameObject> PopEffect;
    bool _pop = false;
    float speed = 0;
    Clips PopClips;

    void Start() override;
    void Update() override;
    // Bound to the item's own button.
    void btnPop();

    bool rises() const { return rises_; }

private:
    bool rises_ = false;
};

// A burst that grows and fades once each time its object is switched on: the pop effect of the
// items, on a UI graphic or a sprite of its own object.
class PopFlash : public engine::Behaviour {
public:
    float seconds = 0.35f;
    float fromScale = 0.5f, toScale = 1.6f;

    void OnEnable() override;
    void Update() override;

private:
    float age_ = 0;
    float alpha_ = -1;  // the graphic's own alpha, read at the first burst
};

// ---- template builders the popping toys share

// The field the interface items drift in: a canvas drawn by the toy's camera (so items move in its
// world units) under the kit's canvas, its item parent and a row of spawn points at anchored y spawnY.
struct Field {
    engine::RectTransform* items = nullptr;
    std::vector<engine::Ref<engine::GameObject>> spawnPoints;
};
Field MakeField(engine::GameObject* root, engine::Camera* camera, float spawnY, int spawnPoints, float spread = 820);

// The toy's vibration toggle (on: no pulses), a round button with a phone and a slash.
engine::Toggle* MakeVibrateToggle(engine::Transform* parent, const engine::ui::Place& place);
// A horizontal slider with a track, a fill and a round knob.
engine::Slider* MakeSlider(engine::Transform* parent, const std::string& name, const engine::ui::Place& place,
                           float min, float max, float value, engine::Color accent);

struct ControlsStyle {
    engine::Color accent{1.f, 0.55f, 0.25f, 1.f};
    engine::Color panel{1.f, 1.f, 1.f, 0.5f};
    float frequency = 48;  // the radial slider's start value (0..200)
    float speedMin = 1, speedMax = 8, speed = 3;
};
struct Controls {
    kit::RadialSlider* frequency = nullptr;
    engine::Text* valText = nullptr;
    engine::Slider* speed = nullptr;
    engine::Toggle* vibrate = nullptr;
};
// The bottom bar (frequency ring with its percentage, speed slider) and the vibration toggle, wired
// into the manager.
Controls MakeControls(engine::Transform* screen, BalloonManager* manager, const ControlsStyle& style = {});

}  // namespace games::poppers
