/*
 * Runs a field of sprite balloons that pop under a held pointer, counts the pops and replaces the
 * field after the sixteenth. The input behaviour finds the collider under the pointer, hides its
 * sprite and calls UpdateScore on the manager, which it reaches through the static ins.
 * CheckScores then starts the celebration and schedules GameReset, which rebuilds from the pattern
 * index kept in countBallonBar. Awake has to set ins before the input behaviour's Start, which
 * copies the smoke and spark templates from the manager.
 */
#include "games/toys/balloons/balloons.h"

#include "engine/input/input.h"
#include "engine/physics2d/physics2d.h"

namespace games::balloons {

using engine::GameObject;
using engine::Log;

engine::Ref<GameManager_Baloon> GameManager_Baloon::ins;
const kit::LockTable GameManager_Baloon::kLocks{"balloon", "BalloonUnlock", 2, 2, 1, /*markerChild*/ 0};

void GameManager_Baloon::Awake() { ins = engine::Ref<GameManager_Baloon>(this); }

void GameManager_Baloon::OnDestroy() {
    // Only the current holder clears ins, so an instance destroyed late can't wipe out a newer one
    // that has already registered itself.
    if (ins.get() == this) ins.reset();
}

void GameManager_Baloon::Start() {
    // Button 0 starts disabled because it stands for the plain pattern built below, matching
    // countBallonBar's default of 0.
    if (!ballonsBar.empty() && ballonsBar[0])
        if (auto* b = ballonsBar[0]->GetComponent<engine::Button>()) b->SetInteractable(false);
    ShowCount();
    SimpleBalloon();
    kit::EntrySequence(kLocks, popModelsButtons);
    transform()->SetPosition(rootPosition);
}

void GameManager_Baloon::ShowCount() {
    if (balloonText) balloonText->text = std::to_string(ballonVal);
}

void GameManager_Baloon::SimpleBalloon() { BuildField(balloonSimplePrefabs); }
void GameManager_Baloon::LineBalloon() { BuildField(balloonLinePrefabs); }
void GameManager_Baloon::StarBalloon() { BuildField(balloonStarPrefabs); }
void GameManager_Baloon::StripeBalloon() { BuildField(balloonStripePrefabs); }
void GameManager_Baloon::DotsBalloon() { BuildField(balloonDotsPrefabs); }

// Walks from the last child down, so a removal can't shift the ones still to visit. Switching a
// child off also drops it from Balloons(), which skips inactive objects.
static void ClearChildren(GameObject* parent) {
    if (!parent) return;
    engine::Transform* t = parent->transform();
    // Switched off at once so the doomed balloons take no more touches this frame.
    for (int i = t->childCount() - 1; i >= 0; --i) {
        GameObject* child = t->GetChild(i)->gameObject();
        child->SetActive(false);
        engine::Destroy(child);
    }
}

// Zeroes the counter and clears the old field and its particles before the checks, so an empty
// pattern leaves an empty field showing 0.
void GameManager_Baloon::BuildField(const Templates& pattern) {
    ballonVal = 0;
    ShowCount();
    ClearChildren(parentObject.get());
    ClearChildren(particleParent.get());
    if (!parentObject) {
        Log::Warning("[GameManager_Baloon] no parent object for the balloons");
        return;
    }
    if (pattern.empty()) {
        Log::Warning("[GameManager_Baloon] pattern has no balloon templates");
        return;
    }
    for (int i = 0; i < numberOfBalloons; ++i) {
        // The bound is size(), one past the last index, so this relies on the integer Range
        // excluding it: four templates give 0 to 3.
        const GameObject* source = pattern[engine::Random::Range(0, static_cast<int>(pattern.size()))].get();
        // An empty slot still uses up its turn, so the field then gets fewer than
        // numberOfBalloons.
        if (!source) continue;
        // Positions are taken in the field's frame, so every field lands under the toy's camera.
        float x = engine::Random::Range(minX, maxX);
        float y = engine::Random::Range(minY, maxY);
        GameObject* balloon = engine::Instantiate(source, parentObject->transform());
        balloon->transform()->SetLocalPositionAndRotation({x, y, 0}, engine::Quaternion::identity);
        balloon->transform()->SetLocalScale(engine::Vector3::one);
    }
}

// Records the choice and disables its button but builds nothing; the field changes when a builder
// or GameReset runs.
void GameManager_Baloon::BottomBtnsChecker(int i) {
    countBallonBar = i;
    for (int k = 0; k < static_cast<int>(ballonsBar.size()); ++k)
        if (ballonsBar[k])
            if (auto* b = ballonsBar[k]->GetComponent<engine::Button>()) b->SetInteractable(k != i);
}

// The count can pass 16 by one: a seventeenth pop shows 17, and later pops leave it there. As
// CheckScores tests for exactly 16, those extra pops don't start a second celebration.
void GameManager_Baloon::UpdateScore() {
    if (ballonVal <= 16) {
        ++ballonVal;
        ShowCount();
    }
    CheckScores();
}

void GameManager_Baloon::CheckScores() {
    if (ballonVal != 16) return;
    if (confetti) confetti->Play();
    if (gameCompletion) gameCompletion->Play();
    // The popped field stays up for these two seconds. GameReset reads countBallonBar when it
    // fires, so a pattern picked meanwhile decides the next field.
    Invoke("GameReset", 2.f, [this] { GameReset(); });
}

void GameManager_Baloon::GameReset() {
    ballonVal = 0;
    ShowCount();
    switch (countBallonBar) {
        case 0:
            Log::Info("Selected Balloon Type 1");
            SimpleBalloon();
            break;
        case 1:
            Log::Info("Selected Balloon Type 2");
            LineBalloon();
            break;
        case 2:
            Log::Info("Selected Balloon Type 3");
            StarBalloon();
            break;
        case 3:
            Log::Info("Selected Balloon Type 4");
            StripeBalloon();
            break;
        case 4:
            Log::Info("Selected Balloon Type 5");
            DotsBalloon();
            break;
        default:
            Log::Info("Invalid Balloon Type");
            break;
    }
}

void GameManager_Baloon::lockAllShapes() { kit::LockAll(kLocks, popModelsButtons); }
void GameManager_Baloon::UnlockShapes() { kit::UnlockByKey(kLocks, popModelsButtons); }
void GameManager_Baloon::UnlockAllShapes() { kit::UnlockAll(kLocks, popModelsButtons); }
void GameManager_Baloon::UnlockShape(const std::string& shape) { kit::RequestUnlock(shape); }

// Popped balloons are included, since popping disables just the renderer and leaves the object
// active.
std::vector<GameObject*> GameManager_Baloon::Balloons() const {
    std::vector<GameObject*> out;
    if (!parentObject) return out;
    engine::Transform* t = parentObject->transform();
    for (int i = 0; i < t->childCount(); ++i)
        if (GameObject* go = t->GetChild(i)->gameObject(); go->activeSelf()) out.push_back(go);
    return out;
}

void BalloonManager_BaloonBurst::Start() {
    if (GameManager_Baloon* m = GameManager_Baloon::ins.get()) {
        smokeParticlePrefab = m->smoke;
        sparkParticlePrefab = m->spark;
    }
}

void BalloonManager_BaloonBurst::Update() {
    if (!engine::Input::GetMouseButton(0)) return;
    engine::Vector3 p = engine::Input::mousePosition();
    PopAt({p.x, p.y});
}

// The renderer's enabled flag doubles as the popped mark. The collider stays in place, so a second
// touch still finds it but returns false here without scoring.
bool BalloonManager_BaloonBurst::PopAt(engine::Vector2 screenPoint) {
    engine::Camera* cam = worldCamera ? worldCamera.get() : engine::Camera::main();
    if (!cam) return false;
    // Depth 10 matches the camera's local z of -10, which puts the point on the field's plane at z
    // 0.
    engine::Vector3 w = cam->ScreenToWorldPoint({screenPoint.x, screenPoint.y, 10.f});
    engine::Collider2D* hit = engine::Physics2D::OverlapPoint({w.x, w.y});
    if (!hit) return false;
    auto* image = hit->GetComponent<engine::SpriteRenderer>();
    if (!image || !image->enabled()) return false;
    Log::Info("Hit balloon");
    image->SetEnabled(false);
    GameManager_Baloon* m = GameManager_Baloon::ins.get();
    // Without a manager the balloon still counts as popped, but there is no sound, particle or
    // score.
    if (!m) return true;
    if (m->pop) m->pop->Play();
    engine::Vector3 at = hit->transform()->position();
    engine::Transform* parent = m->particleParent ? m->particleParent->transform() : nullptr;
    if (smokeParticlePrefab) engine::Instantiate(smokeParticlePrefab.get(), at, engine::Quaternion::identity, parent);
    if (sparkParticlePrefab) engine::Instantiate(sparkParticlePrefab.get(), at, engine::Quaternion::identity, parent);
    m->UpdateScore();
    return true;
}

}  // namespace games::balloons
