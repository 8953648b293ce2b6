/*
 * Runs a wall-painting game in which a dragged roller uncovers paint on a wall and each finished
 * wall is replaced by a new one. GenerateWall copies the template, picks a colour and publishes
 * the wall's Manager in paintWall1, through which DragDrop finds the scratch card. DragDrop
 * enables the card while the pointer is held, and Manager shows the Next button once enough is
 * painted. btnNext then starts the old wall turning and calls GenerateWall after a delay. Old and
 * new walls exist together until SwapWalls destroys the old one.
 */
#include "games/cleaning/wallroller/wallroller.h"

#include <algorithm>
#include <cmath>

#include "engine/core/application.h"
#include "engine/core/instantiate.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "games/common/designer_behaviours.h"
#include "games/common/settings.h"

namespace games::WallPaint {

using engine::Input;
using engine::Vector2;
using engine::Vector3;

// Set in Awake and read by CurrentCard, which is how the roller reaches the current wall without a
// reference of its own.
engine::Ref<GameGenerator> GameGenerator::Instance;

// ---- GameGenerator ----

void GameGenerator::Awake() { Instance = this; }

void GameGenerator::Start() {
    // The game runs at 60 frames a second and gives the rate back when it is left.
    kit::Settings(this).FrameRate(kTargetFrameRate);
    GenerateWall();
    // The upper bound is exclusive for whole numbers, so the wait is 1, 2, 3 or 4 seconds.
    birdGentime = static_cast<float>(engine::Random::Range(1, 5));
}

void GameGenerator::OnDestroy() {
    // Clears the pointer only if it still names this object, so a generator that has taken over in
    // the meantime stays registered.
    if (Instance.get() == this) Instance = nullptr;
}

void GameGenerator::GenerateWall() {
    engine::GameObject* source = wallTemplate.get();
    if (!source || colorsList.empty()) {
        engine::Log::Error("[GameGenerator] The wall template or its colours are missing.");
        return;
    }
    // The outgoing wall is kept for SwapWalls to destroy later. On the first call there is none.
    if (currentGame) tmpObj = currentGame;
    engine::GameObject* wall = engine::Instantiate(source, source->transform()->parent(), true);
    currentGame = wall;
    // The Manager is looked up on the wall's first child only, so the template's child order
    // matters.
    engine::Transform* first = wall->transform()->childCount() > 0 ? wall->transform()->GetChild(0) : nullptr;
    paintWall1 = first ? first->gameObject()->GetComponent<Manager>() : nullptr;

    colourIndex = engine::Random::Range(0, static_cast<int>(colorsList.size()));
    const engine::Color colour = colorsList[static_cast<size_t>(colourIndex)];
    if (Manager* m = paintWall1.get())
        if (engine::SpriteRenderer* painted = m->PaintedWall.get()) painted->color = colour;
    // Roller sprites share the colour index. If the list is shorter than colorsList, the roller
    // keeps its previous sprite.
    if (engine::SpriteRenderer* img = RollarImg.get())
        if (static_cast<size_t>(colourIndex) < RollarSprite.size())
            img->SetSprite(RollarSprite[static_cast<size_t>(colourIndex)]);
    if (engine::ParticleSystem* fx = RollarFXColor.get()) fx->main.startColor = colour;

    if (engine::GameObject* roller = Rollar.get()) {
        if (auto* animator = roller->GetComponent<engine::Animator>()) {
            animator->SetEnabled(true);
            animator->Rebind();
        }
        roller->transform()->SetLocalPosition({0, 0, -1.5f});
    }
    wall->SetActive(true);

    engine::Ref<GameGenerator> self = Self<GameGenerator>();
    engine::Ref<engine::GameObject> fresh = wall;
    // Both objects are held by Ref because either may be gone when the delay ends. The old wall
    // goes first, then the new one moves to its resting place.
    Invoke("SwapWalls", kSwapDelay, [self, fresh] {
        GameGenerator* g = self.get();
        if (!g) return;
        if (engine::GameObject* old = g->tmpObj.get()) Destroy(old);
        g->tmpObj = nullptr;
        if (engine::GameObject* w = fresh.get()) w->transform()->SetLocalPosition({0, -0.94f, 0});
    });
}

void GameGenerator::btnNext() {
    // Hidden at once, so a second press cannot queue another wall during the delay.
    if (engine::GameObject* next = NextButton.get()) next->SetActive(false);
    if (engine::GameObject* wall = currentGame.get())
        if (auto* turn = wall->GetComponent<CheckComplete>()) turn->rotate = true;
    engine::Ref<GameGenerator> self = Self<GameGenerator>();
    Invoke("NextWall", kNextDelay, [self] {
        if (GameGenerator* g = self.get()) g->GenerateWall();
    });
}

void GameGenerator::SpawnBird() {
    engine::GameObject* source = birdTemplate.get();
    if (!source) return;
    engine::GameObject* bird = engine::Instantiate(source, source->transform()->parent(), false);
    bird->transform()->SetLocalPosition({kBirdStartX, engine::Random::Range(3.f, 4.f), 0.f});
    if (auto* move = bird->GetComponent<shell::NewGamesAutoMove>()) move->speed.x = engine::Random::Range(0.5f, 1.f);
    float s = engine::Random::Range(0.1f, 0.16f);
    bird->transform()->SetLocalScale({s, s, s});
    // Shown only after place, speed and size are set, so it never appears at the template's
    // values.
    bird->SetActive(true);
    birds.emplace_back(bird);
}

void GameGenerator::Update() {
    birdGentime -= engine::Time::deltaTime();
    if (birdGentime < 0.f) {
        SpawnBird();
        birdGentime = static_cast<float>(engine::Random::Range(1, 5));
    }
    // A bird that has crossed the sky is gone for good.
    birds.erase(std::remove_if(birds.begin(), birds.end(),
                               [](const engine::Ref<engine::GameObject>& b) {
                                   engine::GameObject* bird = b.get();
                                   // Drops birds that were already destroyed elsewhere, so the
                                   // list does not fill with dead references.
                                   if (!bird) return true;
                                   if (bird->transform()->localPosition().x <= kBirdEndX) return false;
                                   Destroy(bird);
                                   return true;
                               }),
                birds.end());
}

// ---- Manager ----

void Manager::Update() {
    engine::ScratchCard* card = scrachCardManager.get();
    engine::ScratchCard* measure = progress.get();
    // Progress counts only while the card accepts input, that is, while the roller is held. The
    // completed flag makes the button appear once per wall.
    if (!card || !measure || completed || !card->inputEnabled) return;
    if (measure->progress() * 100.f >= kDonePercent) {
        if (engine::GameObject* next = NextButton.get()) next->SetActive(true);
        completed = true;
    }
}

// ---- DragDrop ----

namespace {

// Gives null if the generator, its wall's Manager or the card is missing, so callers need a single
// check.
engine::ScratchCard* CurrentCard() {
    GameGenerator* g = GameGenerator::Instance.get();
    Manager* m = g ? g->paintWall1.get() : nullptr;
    return m ? m->scrachCardManager.get() : nullptr;
}

Vector3 PointOnPlane(const engine::Plane& plane, const engine::Ray& ray) {
    float enter = 0.f;
    plane.Raycast(ray, enter);  // parallel gives 0; a point behind the camera is used as it is
    return ray.GetPoint(enter);
}

}  // namespace

void DragDrop::OnMouseDown() {
    engine::Camera* cam = myMainCamera.get();
    if (!cam) return;
    // The plane faces the camera and passes through the roller, so dragging keeps the roller's
    // depth.
    dragPlane = engine::Plane(cam->transform()->forward(), transform()->position());
    Vector3 pointer = Input::mousePosition();
    // Keeps the grabbed spot under the finger. With the roller at x = 1 and the touch at 1.3 the
    // offset is -0.3, so a finger at 2 aims for 1.7 and the roller does not jump.
    offset = transform()->position() - PointOnPlane(dragPlane, cam->ScreenPointToRay(pointer));
    if (engine::ScratchCard* card = CurrentCard()) card->inputEnabled = true;
    // Starts the movement measure afresh, so the first drag frame is not compared with the end of
    // the last stroke.
    lastPos = Vector2(pointer.x, pointer.y);
}

void DragDrop::OnMouseDrag() {
    engine::Camera* cam = myMainCamera.get();
    if (!cam) return;
    Vector3 pointer = Input::mousePosition();
    Vector3 target = PointOnPlane(dragPlane, cam->ScreenPointToRay(pointer)) + offset;
    target.x = std::clamp(target.x, kMinX, kMaxX);
    target.y = std::clamp(target.y, kMinY, kMaxY);
    float dt = engine::Time::deltaTime();
    // The limits apply to the target, and the speed cap then lets the roller lag behind a fast
    // finger instead of skipping across the wall.
    transform()->SetPosition(Vector3::MoveTowards(transform()->position(), target, kMaxSpeed * dt));
    delta = Vector2(pointer.x, pointer.y) - lastPos;
    if (engine::AudioSource* s = _sound.get()) {
        float to = delta.magnitude() > 0.05f ? kSoundVolume : 0.f;
        // Closes a share of the gap each frame: a third at 60 frames a second. The min stops
        // frames longer than 0.05 s from overshooting.
        s->volume += (to - s->volume) * std::min(1.f, 20.f * dt);
    }
    lastPos = Vector2(pointer.x, pointer.y);
}

void DragDrop::Update() {
    // Checked each frame for any release of the pointer, so painting and sound stop wherever it is
    // lifted.
    if (Input::GetMouseButtonUp(0)) {
        if (engine::ScratchCard* card = CurrentCard()) card->inputEnabled = false;
        if (engine::AudioSource* s = _sound.get()) s->volume = 0.f;
    }
    if (engine::Transform* lines = CurvyLines.get()) {
        Vector3 p = lines->position();
        lines->SetPosition({transform()->position().x, p.y, p.z});
    }
}

// ---- CheckComplete ----

void CheckComplete::Update() {
    if (!rotate) return;
    engine::Transform* t = transform();
    // Stops by itself at 90 degrees, edge-on to a viewer facing the wall. The flag stays set, as
    // the wall is soon destroyed.
    t->SetRotation(engine::Quaternion::RotateTowards(t->rotation(), engine::Quaternion::Euler(0, 90, 0),
                                                     kDegreesPerSecond * engine::Time::deltaTime()));
}

// ---- PaintSpecks ----

void PaintSpecks::LateUpdate() {
    Vector3 now = transform()->position();
    engine::ParticleSystem* ps = specks.get();
    if (ps && hasLast_) {
        float moved = Vector3::Distance(now, last_);
        // A jump of a whole unit or more sheds no specks, but the position is still recorded
        // below, so the next frame measures from there.
        if (moved < 1.f) {
            // The fraction is carried over so that slow movement still adds up. At 10 per unit, a
            // move of 0.25 gives 2.5: two specks now and 0.5 kept.
            carried_ += moved * perUnit;
            int n = static_cast<int>(carried_);
            carried_ -= static_cast<float>(n);
            if (n > 0) ps->Emit(n);
        }
    }
    last_ = now;
    hasLast_ = true;
}

}  // namespace games::WallPaint
