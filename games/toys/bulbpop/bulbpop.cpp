/*
 * Drives one bulb from its spawn to its removal. Start picks a fall speed and a burst force,
 * FixedUpdate lowers the bulb until it passes kLeaveY, and a tap that gets through the checks in
 * OnMouseDown runs Burst, which flings the shards and books the removal. Burst sets _pop, which
 * stops the fall, and hides the sprite, which refuses further taps. The shared BalloonManager
 * supplies the speed slider and the gameplay flag, and each use allows for it being null.
 */
#include "games/toys/bulbpop/bulbpop.h"

#include "engine/audio/audio_source.h"
#include "engine/core/random.h"
#include "engine/ui/rect_transform.h"
#include "shell/game_api.h"

namespace games::bulbpop {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using poppers::BalloonManager;

namespace {
// Switching the object off first takes it out of play at once, whenever the destruction itself
// happens.
void Retire(GameObject* go) {
    go->SetActive(false);
    engine::Destroy(go);
}
}  // namespace

void BulbScript::Start() {
    upliftModifer = -0.3f;
    force = static_cast<float>(engine::Random::Range(250, 350));
    _pop = false;
    BalloonManager* m = BalloonManager::instance.get();
    // The slider is read once, so moving it later changes new bulbs and not those already falling.
    // A slider at 4 gives speeds from 3.5 to 4.5.
    speed = (m && m->SpeedSlider ? m->SpeedSlider->value() : 0.f) + engine::Random::Range(-0.5f, 0.5f);
}

void BulbScript::FixedUpdate() {
    BalloonManager* m = BalloonManager::instance.get();
    engine::Transform* t = transform();
    if (m && m->_gameplay && !_pop) {
        t->SetPosition(t->position() - Vector3(0, speed * engine::Time::deltaTime(), 0));
        if (auto* rt = engine::RectTransform::Of(gameObject()); rt && rt->anchoredPosition().y > 1500.f) {
            Retire(gameObject());
            return;
        }
    }
    // Outside the gameplay check, so a bulb already below the limit is removed even while play is
    // stopped. The return above keeps Retire from running twice in one step.
    if (t->position().y < kLeaveY) Retire(gameObject());
}

bool BulbScript::OptionsScreenShown() {
    GameObject* button = GameObject::Find("btnOptions");
    auto* panel = button ? button->GetComponent<shell::OptionsPanel>() : nullptr;
    return panel && panel->OptionsScreen && panel->OptionsScreen->activeSelf();
}

void BulbScript::OnMouseDown() {
    BalloonManager* m = BalloonManager::instance.get();
    auto* sprite = GetComponent<engine::SpriteRenderer>();
    // The hidden sprite is what blocks a second burst; _pop is not consulted here.
    if (!m || !m->_gameplay || OptionsScreenShown() || !sprite || !sprite->enabled()) return;
    Burst();
}

void BulbScript::Burst() {
    _pop = true;
    if (auto* sprite = GetComponent<engine::SpriteRenderer>()) sprite->SetEnabled(false);
    if (BalloonManager* m = BalloonManager::instance.get()) m->PopPulse();
    // The upper bound is exclusive, so the index stays inside the list, and an empty list is
    // skipped before an index is drawn.
    if (auto* source = GetComponent<engine::AudioSource>(); source && !PopClips.empty())
        source->PlayOneShot(PopClips[engine::Random::Range(0, static_cast<int>(PopClips.size()))]);
    Vector3 centre = transform()->position();
    for (const auto& shard : BulbChilds) {
        if (!shard) continue;
        // Shards are switched on before the push so that their bodies are active when the force
        // arrives.
        shard->SetActive(true);
        AddExplosionForce(shard->GetComponent<engine::Rigidbody2D>(), force, centre, kBurstRadius, upliftModifer);
    }
    // The bulb object stays alive, though invisible, for this second, since it owns the flying
    // shards and the sound source.
    Invoke("Hide", 1.f, [this] { Retire(gameObject()); });
}

void BulbScript::AddExplosionForce(engine::Rigidbody2D* body, float explosionForce, Vector3 centre, float radius,
                                   float upliftModifier) {
    if (!body) return;
    Vector3 delta = body->transform()->position() - centre;
    // For a shard 1 unit to the right with force 300, radius 2 and uplift -0.3, the falloff is
    // 0.5, so the push is 150 to the right and the uplift adds 300 * 1.15 = 345 upwards. A shard
    // exactly at the centre has no direction and gets the uplift alone.
    float d = delta.magnitude();
    Vector3 dir = d > 1e-5f ? delta / d : Vector3::zero;
    float falloff = 1.f - d / radius;
    Vector3 push = dir * (falloff * explosionForce);
    body->AddForce({push.x, push.y}, engine::ForceMode2D::Force);
    if (upliftModifier != 0.f)
        body->AddForce(Vector2(0, 1) * explosionForce * (1.f - upliftModifier / radius), engine::ForceMode2D::Force);
}

}  // namespace games::bulbpop
