#pragma once
// Balloon patterns: a field of flat balloons to pop by touching or sliding over them; a full field
// ends in confetti and a fresh field of the selected pattern. Patterns from the third on are
// rewarded unlocks.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/core.h"
#include "engine/particles/particle_system.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "games/common/locks.h"

namespace games::balloons {

using Templates = std::vector<engine::Ref<engine::GameObject>>;

class GameManager_Baloon : public engine::Behaviour {
public:
    static engine::Ref<GameManager_Baloon> ins;
    static const kit::LockTable kLocks;

    // Designer-set.
    Templates balloonSimplePrefabs, balloonStripePrefabs, balloonStarPrefabs, balloonDotsPrefabs, balloonLinePrefabs;
    std::vector<engine::Ref<engine::GameObject>> ballonsBar;
    int numberOfBalloons = 16;
    float minX = -8, maxX = 8;
    float minY = -4, maxY = 4;
    int countBallonBar = 0;
    engine::Ref<engine::GameObject> parentObject;
    engine::Ref<engine::GameObject> smoke, spark;
    engine::Ref<engine::GameObject> particleParent;
    engine::Ref<engine::Text> balloonText;
    int ballonVal = 0;
    engine::Ref<engine::ParticleSystem> confetti;
    engine::Ref<engine::AudioSource> pop, gameCompletion;
    kit::Buttons popModelsButtons;
    // Where the toy's root goes once it is set up.
    engine::Vector3 rootPosition{-2.96f, 0.86f, 0.5f};

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Pattern builders bound to the bar.
    void SimpleBalloon();
    void LineBalloon();
    void StarBalloon();
    void StripeBalloon();
    void DotsBalloon();
    void BottomBtnsChecker(int i);

    void UpdateScore();
    void CheckScores();
    void GameReset();

    void lockAllShapes();
    void UnlockShapes();
    void UnlockAllShapes();
    void UnlockShape(const std::string& shape);

    // The balloons of the current field, in creation order.
    std::vector<engine::GameObject*> Balloons() const;

private:
    void BuildField(const Templates& pattern);
    void ShowCount();
};

// The pop input: every frame while the primary pointer is held, pops the balloon under it.
class BalloonManager_BaloonBurst : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> smokeParticlePrefab, sparkParticlePrefab;
    engine::Ref<engine::Camera> worldCamera;  // null: the main camera

    void Start() override;
    void Update() override;

    // Pops the balloon at a screen point, if an unpopped one is there; true when one popped.
    bool PopAt(engine::Vector2 screenPoint);
};

}  // namespace games::balloons
