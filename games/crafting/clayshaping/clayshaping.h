#pragma once
// Clay shaping: a lump of clay turns on a potter's wheel; drag sideways over one of its ten rings to
// pinch it in or let it swell, drag up or down to raise or lower the clay, until it matches the target
// shown beside it. A matched shape throws confetti and the next target comes with a fresh lump.
#include <array>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/core.h"
#include "engine/physics3d/physics3d.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/ui/image.h"

namespace games::clayshaping {

inline constexpr int kBlendShapes = 10;

// On each ring's collider: the blend shape it stands for, read from the object's name ("1" .. "10").
class IdCollider : public engine::Behaviour {
public:
    int Id = -1;
    void OnEnable() override;
};

struct Shape {
    engine::Ref<engine::GameObject> _Shape;
    float y_Pos = 0;
    std::array<float, kBlendShapes> BlendShapes{};
};

class InputMan : public engine::Behaviour {
public:
    static engine::Ref<InputMan> instance;

    engine::Ref<engine::Transform> WoodHolder;
    engine::Ref<engine::SkinnedMeshRenderer> Renderer;
    engine::Ref<engine::Transform> BaseWood;
    engine::Ref<engine::Camera> camera;
    engine::Ref<engine::GameObject> Confetti;
    engine::Ref<engine::AudioSource> ConfettiSound;
    bool showPopupEverySecondTime = false;
    int buttonClickCount = 0;
    float lastMouseX = 0;
    float screenCenterX = 0;
    float lastMouseY = 0;
    engine::Vector2 pointerPosition;
    int activeTouchFingerId = -1;
    std::array<engine::RaycastHit, 16> blendShapeHits{};
    bool IsGetInput = false;
    bool IsShapeFinished = false;
    int keyIndex = -1;
    int BlendShapeLayer = ~0;
    int MoveClayLayer = 0;
    bool IsClayClicked = false;
    float BlendSenstivity = 1.8f;
    float MoveSenstivity = 0.0185f;
    int MoveThreshold = 50;
    engine::Vector3 WoodCurrentPosition;
    std::vector<Shape> Shapes;
    int CurrentShapeSelcted = 0;
    float MinMax_yAxis = 0.1f;
    float MinMax_BlendShapes = 12.f;
    engine::Ref<engine::Image> Fade;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Update() override;

    void ChooseShape();
    void ReadPointerInput(bool& down, bool& up, bool& held);
    bool SetBlend_keyIndex(engine::Vector2 screen);
    void SetBlendShape(float pointerX);
    void MoveVertically(float pointerY);
    void CheckIsShapeCompleted();
    void SetBlendShapeAutomatically();
    void IsMoveClayClicked() { IsClayClicked = true; }
    static bool CheckIfValueLieInRange(float value, float min, float max) { return min < value && value < max; }

    float weight(int k) const { return Renderer ? Renderer->GetBlendShapeWeight(k) : 0.f; }

private:
    engine::Routine ResetLevelRoutine();
    engine::Routine FadeTo(float alpha, float seconds);
};

}  // namespace games::clayshaping
