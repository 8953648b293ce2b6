/*
 * Runs a pinball table by splitting the work between a table object, which owns the score,
 * flippers and launch, and a ball object, which turns physics contacts into calls on the table.
 * Button handlers only set flags, and the fixed step turns those flags into flipper torque. A
 * launch has two stages: the ball leaves without gravity and as a trigger, then a delayed call
 * makes it solid. Draining holds the ball still for a second before the same launch runs again.
 * Score changes go through one clamping method, which also refreshes the text.
 */
#include "games/action/pinball/pinball.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/input/input.h"
#include "engine/render/renderer.h"
#include "games/common/settings.h"

namespace games::pinball {

using engine::Vector2;
using engine::Vector3;

// ---- the table

void Contoller::Start() {
    // Given back when the game is left.
    kit::Settings(this).FrameRate(60).MultiTouch(true);  // both flippers at once
    ResetGame();
    ShowScrorer();
    // Adding zero leaves the score alone but writes it to the text, so the display is right before
    // the first hit.
    UpdateScore(0);
}

void Contoller::Update() {
    if (engine::Input::GetKeyDown(engine::KeyCode::Space)) ResetGame();
}

void Contoller::FixedUpdate() { Flip(); }

// The flippers mirror each other, so their torque signs are opposite. An unpressed flipper still
// gets the weaker minTorque the other way, which drives it back to rest. Torque is added again on
// every fixed step while the flag stays set.
void Contoller::Flip() {
    if (left) left->AddTorque(pressLeft ? maxTorque : -minTorque);
    if (right) right->AddTorque(pressRight ? -maxTorque : minTorque);
}

// Relaunches the ball but leaves Score as it is. Old motion is cleared first so that it can't add
// to the launch force.
void Contoller::ResetGame() {
    engine::Rigidbody2D* ball = Ball.get();
    if (!ball) return;
    ball->SetGravityScale(0);
    if (auto* c = ball->GetComponent<engine::CircleCollider2D>()) c->SetIsTrigger(true);
    ball->SetVelocity({0, 0});
    ball->SetAngularVelocity(0);
    ball->transform()->SetPosition({kLaunchAt.x, kLaunchAt.y, 0});
    ball->SetPosition(kLaunchAt);
    const Vector3 r3 = transform()->right();
    const Vector2 rightDir{r3.x, r3.y};
    // The two pushes oppose each other: a draw of 60 gives 60 against the table's right and 3
    // along it, a net 57 to its left.
    ball->AddForce(rightDir * -engine::Random::Range(57.f, 61.f));
    ball->AddForce(rightDir * 3.f);
    // A relaunch within half a second would otherwise leave the earlier timer running, and it
    // would make the ball solid too soon.
    CancelInvoke("setBallCollider");
    Invoke("setBallCollider", 0.5f, [this] { setBallCollider(); });
}

void Contoller::setBallCollider() {
    if (!Ball) return;
    Ball->SetGravityScale(1);
    if (auto* c = Ball->GetComponent<engine::CircleCollider2D>()) c->SetIsTrigger(false);
}

void Contoller::UpdateScore(int value) {
    // The total never drops below zero: at 5 points, a change of -10 gives 0, not -5.
    Score = Score + static_cast<float>(value) <= 0 ? 0 : Score + static_cast<float>(value);
    if (ScoreText) ScoreText->text = std::to_string(static_cast<long>(Score));
}

void Contoller::ShowScrorer() {
    if (allScorers.empty()) {
        engine::Log::Warning("[Contoller] no targets to light");
        return;
    }
    // All targets go dark before one is lit, so at most one is active. The draw covers the whole
    // list, so the target just hit can come up again.
    for (auto& s : allScorers)
        if (s) s->SetActive(false);
    const int pick = engine::Random::Range(0, static_cast<int>(allScorers.size()));
    if (auto* s = allScorers[static_cast<size_t>(pick)].get()) s->SetActive(true);
}

void Contoller::btnLeftPress() {
    pressLeft = true;
    if (flipperSound) flipperSound->Play();
}

void Contoller::btnRightPress() {
    pressRight = true;
    if (flipperSound) flipperSound->Play();
}

// ---- the ball

void Ball::OnCollisionEnter2D(engine::Collision2D& collision) {
    engine::GameObject* bouncer = collision.gameObject();
    Contoller* table = _controller.get();
    if (!bouncer || !table || !bouncer->CompareTag("Bouncer")) return;
    auto* rb = gameObject()->GetComponent<engine::Rigidbody2D>();
    if (!rb) return;
    const Vector3 at = transform()->position();
    // Points from the ball's centre to the first contact, so the negated force below pushes the
    // ball away from the bouncer. Without a usable contact it stays zero and the ball just stops.
    Vector2 d = collision.contactCount() > 0 ? collision.GetContact(0).point - Vector2{at.x, at.y} : Vector2{0, 0};
    d = d.magnitude() > 1e-5f ? d.normalized() : Vector2{0, 0};
    // Clearing the motion makes the rebound depend on the kick alone, not on how fast the ball
    // arrived.
    rb->SetVelocity({0, 0});
    rb->SetAngularVelocity(0);
    rb->AddForce(d * -engine::Random::Range(145.f, 150.f));
    table->UpdateScore(1);
    if (auto* s = bouncer->GetComponent<engine::AudioSource>()) s->Play();
    if ((bouncer->name == "BouncyPoint1" || bouncer->name == "BouncyPoint2") &&
        bouncer->transform()->childCount() > 0) {
        // Its effect, in the game's own tree: it removes itself when it is over.
        engine::GameObject* look = bouncer->transform()->GetChild(0)->gameObject();
        engine::GameObject* copy = engine::Instantiate(look, table->transform());
        copy->transform()->SetPosition(bouncer->transform()->position());
        copy->SetActive(true);
        if (auto* animator = bouncer->GetComponent<engine::Animator>()) {
            animator->SetEnabled(true);
            animator->Rebind();
        }
    }
}

void Ball::OnTriggerEnter2D(engine::Collider2D* other) {
    Contoller* table = _controller.get();
    engine::GameObject* hit = other ? other->gameObject() : nullptr;
    if (!table || !hit) return;
    if (hit->CompareTag("Score")) {
        table->UpdateScore(10);
        table->ShowScrorer();
        if (table->ScoreSound) table->ScoreSound->Play();
    } else if (hit->CompareTag("Dead")) {
        table->UpdateScore(-10);
        // While a relaunch is pending, another drain contact must not schedule a second one.
        if (reseting) return;
        if (auto* rb = gameObject()->GetComponent<engine::Rigidbody2D>()) {
            rb->SetIsKinematic(true);
            rb->SetVelocity({0, 0});
            rb->SetAngularVelocity(0);
        }
        if (shake) {
            shake->shakeDuration = 0.2f;
            shake->shakeAmount = 0.2f;
        }
        if (table->GameOverSound) table->GameOverSound->Play();
        Invoke("Reset", 1.f, [this] { Reset(); });
        reseting = true;
    }
}

void Ball::Reset() {
    // The body must be dynamic again before ResetGame, because forces don't move a kinematic body.
    if (auto* rb = gameObject()->GetComponent<engine::Rigidbody2D>()) rb->SetIsKinematic(false);
    reseting = false;
    if (Contoller* table = _controller.get()) table->ResetGame();
}

// ---- a bouncer's effect

void BouncerEffect::Update() {
    age_ += engine::Time::deltaTime();
    // Capped at 1 so a long last frame can't overshoot. With the defaults, at 0.225 s u is 0.5,
    // giving scale 1.7 and alpha 0.5.
    const float u = std::min(1.f, age_ / seconds);
    transform()->SetLocalScale(Vector3::one * (1 + (growTo - 1) * u));
    if (auto* sprite = gameObject()->GetComponent<engine::SpriteRenderer>()) sprite->color.a = 1 - u;
    if (u >= 1) engine::Destroy(gameObject());
}

}  // namespace games::pinball
