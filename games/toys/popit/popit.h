#pragma once
// Pop-it: a silicone push-pop toy. Sliding fingers over its bubbles pushes each through to the other
// side; a flip turns the toy over so the pushed bubbles can be popped back. Models from the third
// on are rewarded unlocks; each entry and each press of the colour button shows the next palette.
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/core.h"
#include "engine/input/input.h"
#include "engine/render/material.h"
#include "engine/ui/text.h"
#include "games/common/locks.h"

namespace games::popit {

struct PopColor {
    std::vector<engine::Color> Colors;  // one per material
};

// One model's two sides: its bubbles paired by index, and which side faces the player.
class Pops : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> frontpops, backpops;
    bool statefront = true;
};

class PopItManager : public engine::Behaviour {
public:
    static engine::Ref<PopItManager> ins;
    static const kit::LockTable kLocks;
    static int colorIndex;  // the next palette; lives for the app run

    bool isFront = true;
    engine::Ref<engine::AudioSource> woosh, pop;
    std::vector<engine::Ref<engine::GameObject>> popModels;
    kit::Buttons popModelsButtons;
    engine::Ref<engine::Text> deltaTime;
    engine::Ref<engine::GameObject> deltaTimeBadge;  // the pill the pace sits on, shown with the first
    std::vector<std::shared_ptr<engine::Material>> materials;
    std::vector<PopColor> ColorsList;
    int randomColor = 0;
    bool isTesting = false;
    int testingColor = 0;
    engine::Ref<engine::GameObject> currentpopModel;
    engine::Vector3 modelscale{5.29f, 5.29f, 6.68f};
    bool isRotating = false;
    engine::Quaternion targetRotation;
    bool isrotating = false;
    // Where the toy's root goes at entry.
    engine::Vector3 rootPosition{-2.96f, 0.86f, 0.5f};

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void ChangePopModel(int j);
    void ChangeColor();
    void Rotate();
    void rotate();
    void rotateComplete();
    void Vibration();
    void EnableCollider();
    void UnlockShape(const std::string& shape);

    void lockAllShapes();
    void UnlockShapes();
    void UnlockAllShapes();

    Pops* CurrentPops() const;

private:
    void HitBubble(engine::GameObject* bubble, const engine::Touch& touch);
    engine::Routine PopStep(int index, bool frontFacing);
};

}  // namespace games::popit
