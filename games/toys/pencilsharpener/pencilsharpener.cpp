/*
 * Turns a finger's circling on the sharpener into a pencil that gets shorter, sheds shavings and
 * is replaced when used up. RotateObj::Update does the work: a press fixes the angle between
 * finger and sharpener, a clockwise drag cuts, and a turn the other way cuts nothing. When the
 * length reaches kUsedUp it clears CamFollow's canFollow, which also blocks grinding, and raises
 * _movePencilDown. Replace then slides the old pencil out and a full one in over many frames and
 * sets canFollow again. KeepLength holds a child at a fixed length while its parent shrinks.
 */
#include "games/toys/pencilsharpener/pencilsharpener.h"

#include <algorithm>
#include <cmath>

#include "engine/core/random.h"
#include "engine/input/input.h"
#include "engine/physics3d/physics3d.h"

namespace games::pencilsharpener::PencilSharpener {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

void CamFollow::Update() {
    if (!canFollow || !target) return;
    engine::Transform* t = transform();
    Vector3 p = t->position();
    // Covers a fixed share of the remaining gap on each Update: at followSpeed 0.1, a gap of 10
    // becomes 9, then 8.1. The clamp keeps it from overshooting the target or moving away from it.
    t->SetPosition(p + (target->transform()->position() + offset - p) * std::clamp(followSpeed, 0.f, 1.f));
}

void RotateObj::Start() {
    col = GetComponent<engine::Collider2D>();
    if (PencilCam) pencilCamStartPos = PencilCam->transform()->localPosition();
    Score = 0;
    if (ScoreText) ScoreText->text = std::to_string(Score);
}

float RotateObj::PencilLength() const { return Pencil ? Pencil->transform()->localScale().z : 0.f; }

// Also serves as the permission to grind, so without a PencilCam or its CamFollow the sharpener
// does not turn.
bool RotateObj::CanFollow() const {
    auto* follow = PencilCam ? PencilCam->GetComponent<CamFollow>() : nullptr;
    return follow && follow->canFollow;
}

void RotateObj::SetEmission(float rate) {
    if (ShavingParticles) ShavingParticles->emission.rateOverTime = rate;
}

// Whole degrees are compared after cutting off the fraction, so 30.9 still counts as 30 and is
// inside, while 79.9 becomes 79 and is outside.
bool RotateObj::GrindsAt(float degrees) {
    int a = static_cast<int>(degrees);  // towards zero, as the whole-number part
    return (a >= -100 && a <= -51) || (a >= -30 && a <= 30) || (a >= 80 && a <= 120) || (a >= 130 && a <= 170);
}

// The pointer on the sharpener's own plane (z of the sharpener), through the camera.
Vector3 RotateObj::PointerWorld() const {
    Vector3 m = engine::Input::mousePosition();
    engine::Ray ray = _cam->ScreenPointToRay(Vector2(m.x, m.y));
    float z = transform()->position().z;
    // A ray that runs along the plane never meets it, and the division below would blow up.
    if (std::fabs(ray.direction.z) < 1e-6f) return ray.origin;
    return ray.GetPoint((z - ray.origin.z) / ray.direction.z);
}

std::vector<GameObject*> RotateObj::Shavings() const {
    std::vector<GameObject*> out;
    for (const auto& s : shavings_)
        if (s && !s->destroyPending()) out.push_back(s.get());
    return out;
}

void RotateObj::GenShaving() {
    if (!ShavingPrefab) return;
    // The oldest go first, so a long grind keeps a bounded heap.
    std::erase_if(shavings_, [](const engine::Ref<GameObject>& s) { return !s || s->destroyPending(); });
    // Entries already gone were dropped above, so they do not count towards the limit and push out
    // live shavings.
    while (static_cast<int>(shavings_.size()) >= maxShavings) {
        engine::Destroy(shavings_.front().get());
        shavings_.erase(shavings_.begin());
    }
    engine::Transform* parent = ShavingPrefab->transform()->parent();
    GameObject* copy = engine::Instantiate(ShavingPrefab.get(), parent);
    Vector3 at = ShavingPrefab->transform()->localPosition() +
                 Vector3(engine::Random::Range(0.f, 0.5f), 0, engine::Random::Range(-0.5f, 0.5f));
    copy->transform()->SetLocalPosition(at);
    copy->SetActive(true);
    engine::Destroy(copy, shavingLifetime);
    shavings_.emplace_back(copy);
    // Restarts the wait here, so a shaving made along with a sound also puts off the timed one.
    shaveTime = 0.3f;
}

// Runs the change of pencil as stages held in two flags, a step per frame. The equality tests rely
// on MoveTowards landing exactly on its target. The length is reset only once the pencil is down
// and the camera is back at its starting place, so the old pencil is not seen to grow.
void RotateObj::Replace() {
    const float step = kSlideSpeed * engine::Time::deltaTime();
    engine::Transform* pencil = Pencil->transform();
    if (_movePencilDown) {
        pencil->SetLocalPosition(Vector3::MoveTowards(pencil->localPosition(), kDownPosition, step));
        if (pencil->localPosition() == kDownPosition && PencilCam) {
            engine::Transform* rig = PencilCam->transform();
            rig->SetLocalPosition(Vector3::MoveTowards(rig->localPosition(), pencilCamStartPos, step));
            if (rig->localPosition() == pencilCamStartPos) {
                ++Score;
                if (ScoreText) ScoreText->text = std::to_string(Score);
                pencil->SetLocalScale({100, 100, kFullLength});
                _movePencilDown = false;
                _movePencilUp = true;
            }
        }
    }
    if (_movePencilUp) {
        pencil->SetLocalPosition(Vector3::MoveTowards(pencil->localPosition(), kUpPosition, step));
        if (pencil->localPosition() == kUpPosition) {
            if (auto* follow = PencilCam ? PencilCam->GetComponent<CamFollow>() : nullptr) follow->canFollow = true;
            _movePencilUp = false;
            resetGame = false;
        }
    }
}

void RotateObj::Update() {
    if (!Pencil || !_cam) return;
    Replace();
    const float dt = engine::Time::deltaTime();
    engine::Transform* pencil = Pencil->transform();

    if (engine::Input::GetMouseButtonDown(0)) {
        Vector3 w = PointerWorld();
        if (col && engine::Physics2D::OverlapPoint({w.x, w.y}) == col.get()) {
            screenPos = _cam->WorldToScreenPoint(transform()->position());
            Vector3 m = engine::Input::mousePosition();
            Vector3 right = transform()->right();
            // Remembers how far the sharpener's own angle is from the finger's, so it does not
            // jump to the finger on a press. With the sharpener at 30 and the finger at 100 this
            // is -70; moving the finger to 90 then gives 20, a clockwise turn of 10.
            angleOffset = (std::atan2(right.y, right.x) - std::atan2(m.y - screenPos.y, m.x - screenPos.x)) *
                          engine::Mathf::Rad2Deg;
            oldEulerAngles = pencil->localEulerAngles();
            // Shorter than the 0.3 between later shavings, so the first one comes soon after a
            // press.
            shaveTime = 0.05f;
        }
    }

    if (engine::Input::GetMouseButton(0) && CanFollow()) {
        Vector3 w = PointerWorld();
        if (col && engine::Physics2D::OverlapPoint({w.x, w.y}) == col.get()) {
            Vector3 m = engine::Input::mousePosition();
            float a = std::atan2(m.y - screenPos.y, m.x - screenPos.x) * engine::Mathf::Rad2Deg;
            // Taken as the nearest turn from the last angle, so a counter-clockwise turn across the
            // finger's 180/-180 line is not mistaken for a clockwise one (nor the pencil made to jump).
            float h = prevAngle + engine::Mathf::DeltaAngle(prevAngle, a + angleOffset);
            float L = PencilLength();
            if (h > prevAngle) {
                SetEmission(0);  // backwards: the blade does not cut
            } else if (h < prevAngle) {
                if (L < kHintGone && startAnim) startAnim->SetActive(false);
                if (L > kUsedUp) {
                    Vector3 now = pencil->localEulerAngles();
                    if ((now - oldEulerAngles).sqrMagnitude() >= 1e-10f) {
                        shaveTime -= dt;
                        // The pencil's angle was set by an earlier frame and is compared with the
                        // one seen before that. It must have turned by more than 1 degree, which
                        // is 1.75 degrees of the sharpener, before anything is cut.
                        if ((now - oldEulerAngles).magnitude() > 1.f) {
                            SetEmission(5);
                            L -= kShaveRate * dt;
                            if (GrindsAt(a) && _sound && !_sound->isPlaying() && !_clips.empty()) {
                                _sound->clip = _clips[engine::Random::Range(0, static_cast<int>(_clips.size()))];
                                _sound->Play();
                                GenShaving();
                            }
                            if (shaveTime <= 0.f) GenShaving();
                        }
                        oldEulerAngles = now;
                    }
                    pencil->SetLocalScale({100, 100, L});
                }
                // The flags keep a replacement under way from being started again.
                if (L <= kUsedUp && !_movePencilDown && !_movePencilUp) {
                    if (auto* follow = PencilCam ? PencilCam->GetComponent<CamFollow>() : nullptr)
                        follow->canFollow = false;
                    _movePencilDown = true;
                    SetEmission(0);
                    resetGame = true;
                }
            } else {
                SetEmission(0);
            }
            // Kept without wrapping, so the comparison with h stays valid over many turns: from
            // 170, a finger angle that works out at -175 gives 185.
            prevAngle = h;
            transform()->SetLocalEulerAngles({0, 0, h});
            // Reads the length just written, so a pencil used up in this frame stops turning. The
            // pencil turns more slowly than the sharpener: -175 becomes -100.
            if (PencilLength() > kUsedUp) pencil->SetLocalEulerAngles({0, 0, h / 1.75f});
        }
    }
    if (engine::Input::GetMouseButtonUp(0)) SetEmission(0);
}

void Shaving::Start() {
    if (auto* body = GetComponent<engine::Rigidbody>()) body->AddForce({70, 0, 0}, engine::ForceMode::Force);
}

void KeepLength::LateUpdate() {
    engine::Transform* parent = transform()->parent();
    if (!parent) return;
    float z = parent->localScale().z;
    // Cancels the parent's stretch along z: a designLength of 20 under a scale of 50 gives 0.4,
    // and 0.4 times 50 is 20 again. Near zero the last scale is kept, to avoid a huge quotient.
    if (z > 1e-4f) transform()->SetLocalScale({1, 1, designLength / z});
}

}  // namespace games::pencilsharpener::PencilSharpener
