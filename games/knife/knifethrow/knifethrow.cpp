/*
 * Plays each attempt as a chain of collision events and named timers. LevelManager::LoadLevel
 * instantiates a target and passes the level record to RotatingTarget and KnifeThrower, which
 * spawns the first knife. A tap throws Knife::activeKnife; its collision raises an event that
 * KnifeThrower feeds into an Attempt, and the outcome either schedules the next spawn or calls
 * UIManager. UIManager then runs the win or loss sequence, which ends in LoadLevel again. The
 * objects find one another through static refs set in Awake or Start and cleared in OnDestroy, so
 * they are tested for null before use.
 */
#include "games/knife/knifethrow/knifethrow.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/application.h"
#include "engine/core/format.h"
#include "engine/core/random.h"
#include "engine/input/input.h"
#include "engine/particles/particle_system.h"
#include "engine/render/camera.h"
#include "games/common/haptics.h"
#include "games/common/settings.h"

namespace games::knifethrow {

using engine::GameObject;
using engine::Quaternion;
using engine::Ref;
using engine::Vector2;
using engine::Vector3;

engine::Transform* TreeTop(const engine::Component* inTree) {
    if (!inTree) return nullptr;
    // The nearest ancestor holding a LevelManager wins. The registered instance and then the scene
    // root are fallbacks for components outside that tree, so only a null component gives null
    // here.
    for (engine::Transform* t = inTree->transform(); t; t = t->parent())
        if (t->gameObject()->GetComponent<LevelManager>()) return t;
    if (LevelManager* lm = LevelManager::Instance.get()) return lm->transform();
    return inTree->transform()->root();
}

namespace {

// Either mark is enough: a tagged object without the component counts as a knife, and so does an
// untagged one with it.
bool IsKnife(const GameObject* go) { return go && (go->CompareTag("Knife") || go->GetComponent<Knife>()); }

}  // namespace

// ---------------------------------------------------------------- Knife

Ref<Knife> Knife::activeKnife;

void Knife::Awake() {
    if (!body) body = GetComponent<engine::Rigidbody2D>();
}

void Knife::Start() {
    if (canActivate) {
        activeKnife = Self<Knife>();
    } else {
        // With both flags set, Throw and OnCollisionEnter2D return at their first test, so an
        // inert knife can be struck but never reports a hit itself.
        isThrown = true;
        hasHit = true;
    }
    // Kinematic until Throw, so gravity doesn't pull the waiting knife off its spawn point.
    if (body) body->SetBodyType(engine::RigidbodyType2D::Kinematic);
    // A knife that finds no LevelManager registered 0.1 s after its start removes itself, since
    // there is no level for it to belong to.
    Invoke("CheckIfNotInScene", 0.1f, [this] {
        if (!LevelManager::Instance) engine::Destroy(gameObject());
    });
}

void Knife::OnDestroy() {
    // A newer knife may have registered by the time this one is destroyed, so the ref is cleared
    // only if it still points here.
    if (activeKnife.get() == this) activeKnife.reset();
}

void Knife::Throw() {
    // One throw per knife: a second tap during the flight must not reset its velocity.
    if (isThrown || !body) return;
    body->SetBodyType(engine::RigidbodyType2D::Dynamic);
    // World up, not the knife's own axis. The velocity is set directly, so mass plays no part: a
    // throwForce of 15 gives (0, 15).
    Vector3 up = Vector3::up * throwForce;
    body->SetVelocity({up.x, up.y});
    isThrown = true;
}

void Knife::MakeEffect(const Ref<GameObject>& effect, Vector2 at) {
    if (!effect) return;
    GameObject* fx = engine::Instantiate(effect.get(), Vector3(at.x, at.y, 0), Quaternion::identity, TreeTop(this));
    fx->SetActive(true);
}

void Knife::OnCollisionEnter2D(engine::Collision2D& collision) {
    // hasHit lets a knife report one outcome at most. It also silences a stuck knife when a later
    // one strikes it, so only the flying knife counts the miss.
    if (hasHit || !canActivate) return;
    GameObject* other = collision.gameObject();
    if (!other) return;
    Vector2 at = collision.contactCount() > 0 ? collision.GetContact(0).point : Vector2::zero;
    if (other->CompareTag("Target")) {
        hasHit = true;
        if (body) {
            body->SetVelocity(Vector2::zero);
            body->SetAngularVelocity(0);
            // Kinematic again, so that from here on the knife is carried by its new parent and not
            // by gravity or further impacts.
            body->SetBodyType(engine::RigidbodyType2D::Kinematic);
        }
        // The push happens before parenting, while the knife still has its flight orientation, and
        // the parent change then keeps the world position reached.
        transform()->SetPosition(transform()->position() + transform()->up() * knifeHitWood);
        transform()->SetParent(other->transform(), true);
        if (activeKnife.get() == this) activeKnife.reset();
        MakeEffect(hitTargetEffect, at);
        // Raised last, because a winning hit breaks the target from inside this call: the knife
        // must already be the target's child to be flung off with the others, and must no longer
        // be the active one.
        OnHitTarget.Invoke();
    } else if (other->CompareTag("Knife")) {
        hasHit = true;
        if (body) {
            body->SetVelocity(Vector2::zero);
            // The body stays dynamic, so the stopped knife drops under five times normal gravity.
            body->SetGravityScale(5);
        }
        MakeEffect(hitKnifeEffect, at);
        OnHitKnife.Invoke();
    } else {
        // Contact with anything else leaves hasHit unset, so the knife can still score or miss
        // afterwards, and there is no vibration.
        return;
    }
    kit::Buzz(kit::Haptic::MediumImpact);
}

// ---------------------------------------------------------------- KnifeThrower

Attempt KnifeThrower::attempt() const {
    // The rules work on a plain Attempt value. The handlers copy the fields out here, let Hit or
    // Miss change the copy, and write it back with Take; a new field has to be added to both
    // functions, in this order.
    return {remainingKnives, allowedMisses, currentMisses, hitsToWin, successfulHits, gameOverOrCompleted};
}

void KnifeThrower::Take(const Attempt& a) {
    remainingKnives = a.remainingKnives;
    allowedMisses = a.allowedMisses;
    currentMisses = a.currentMisses;
    hitsToWin = a.hitsToWin;
    successfulHits = a.successfulHits;
    gameOverOrCompleted = a.gameOverOrCompleted;
}

void KnifeThrower::Update() {
    // Once the attempt is decided, taps are ignored until ApplySettings loads a fresh Attempt.
    if (gameOverOrCompleted || !engine::Input::GetMouseButtonDown(0) || !Knife::activeKnife) return;
    if (audioSource) audioSource->Play();
    Knife::activeKnife->Throw();
}

void KnifeThrower::ApplySettings(const KnifeLevelData& level) {
    // Only this game's knives in play go: a knife elsewhere in the scene belongs to someone else, and
    // the knife templates sleep in an inactive branch.
    if (engine::Transform* top = TreeTop(this))
        for (Knife* k : top->gameObject()->GetComponentsInChildren<Knife>()) engine::Destroy(k->gameObject());
    Knife::activeKnife.reset();
    // A spawn still queued from the previous attempt would put a second knife into the new one.
    // The name must match the one used in the Invoke calls of both hit handlers.
    CancelInvoke("SpawnKnife");
    // The counts and the template index have to be in place before SpawnKnife, which tests both.
    Take(Attempt::For(level));
    currentKnifeIndex = level.knifePrefabIndex;
    if (UIManager* ui = UIManager::Instance.get()) ui->UpdateKnifeCount(level.totalKnives);
    SpawnKnife();
}

void KnifeThrower::SpawnKnife() {
    // With no knives left nothing is spawned, and a later tap finds no new knife to throw.
    if (remainingKnives <= 0 || !spawnPoint) return;
    if (currentKnifeIndex < 0 || currentKnifeIndex >= static_cast<int>(knifePrefabs.size()) ||
        !knifePrefabs[static_cast<size_t>(currentKnifeIndex)]) {
        engine::Log::Error(engine::fmt::Format("[KnifeThrow] No knife template {0}.", currentKnifeIndex));
        return;
    }
    GameObject* go = engine::Instantiate(knifePrefabs[static_cast<size_t>(currentKnifeIndex)].get(),
                                         spawnPoint->position(), Quaternion::identity, TreeTop(this));
    // The templates are kept inactive, so the copy has to be switched on.
    go->SetActive(true);
    if (Knife* knife = go->GetComponent<Knife>()) {
        // The handlers hold a Ref instead of a bare this: a knife that outlives the thrower then
        // finds null and does nothing.
        Ref<KnifeThrower> self = Self<KnifeThrower>();
        knife->OnHitTarget.Add([self] {
            if (auto* t = self.get()) t->HandleKnifeHit();
        });
        knife->OnHitKnife.Add([self] {
            if (auto* t = self.get()) t->HandleKnifeMiss();
        });
    }
    if (UIManager* ui = UIManager::Instance.get()) ui->UpdateKnifeCount(remainingKnives);
}

void KnifeThrower::HandleKnifeHit() {
    Attempt a = attempt();
    Outcome o = a.Hit();
    // Written back before the UI calls and the counter update below, which read the new values.
    Take(a);
    UIManager* ui = UIManager::Instance.get();
    if (o == Outcome::Win) {
        if (ui) ui->ShowWin();
    } else if (o == Outcome::Lose) {
        if (ui) ui->ShowGameOver();
    } else {
        // The timer moves the spawn out of the struck knife's collision callback, and lets
        // ApplySettings cancel it by name.
        Invoke("SpawnKnife", 0.01f, [this] { SpawnKnife(); });
    }
    if (ui) ui->UpdateKnifeCount(remainingKnives);
}

void KnifeThrower::HandleKnifeMiss() {
    Attempt a = attempt();
    Outcome o = a.Miss();
    Take(a);
    if (o == Outcome::Lose) {
        if (UIManager* ui = UIManager::Instance.get()) ui->ShowGameOver();
    } else {
        // The wait is much longer than after a hit, which gives the bounced knife a second to fall
        // away from the spawn point's path.
        Invoke("SpawnKnife", 1.f, [this] { SpawnKnife(); });
    }
}

// ---------------------------------------------------------------- RotatingTarget

void RotatingTarget::Update() {
    // Ping-pong takes precedence: while it is on, reverse is not looked at. The timer restarts
    // from zero at each flip, so time beyond the interval is dropped, not carried over.
    if (pingPong) {
        timer += engine::Time::deltaTime();
        if (timer > interval) {
            timer = 0;
            direction = -direction;
        }
    } else if (reverse) {
        direction = -1;
    }
    // Scaling by frame time keeps the turn independent of frame rate: speed 90, a 0.02 s frame and
    // direction -1 give a step of -1.8 about z.
    transform()->Rotate({0, 0, speed * engine::Time::deltaTime() * static_cast<float>(direction)});
}

void RotatingTarget::ApplySettings(const KnifeLevelData& level) {
    speed = level.rotationSpeed;
    timer = 0;
    // Update only ever sets -1 for reverse and never restores 1, so a target that had been turning
    // backwards needs this reset.
    direction = 1;
    reverse = level.reverseDirection;
    pingPong = level.pingPongRotation;
    interval = level.rotationChangeInterval;
}

void RotatingTarget::ResetTarget() {
    transform()->SetLocalRotation(Quaternion::identity);
    // Counting down keeps the remaining indices valid even if a child leaves the list as it is
    // destroyed. Only direct children are checked.
    for (int i = transform()->childCount() - 1; i >= 0; --i) {
        GameObject* child = transform()->GetChild(i)->gameObject();
        if (IsKnife(child)) engine::Destroy(child);
    }
    gameObject()->SetActive(false);
}

// ---------------------------------------------------------------- CameraShake

void CameraShake::Shake(float duration, float magnitude) {
    // A shake over a shake starts from where the camera rests, not from a shaken place.
    if (shaking_.running()) {
        StopCoroutine(shaking_);
        // Needed before the new routine starts, because Shaking reads the current position as its
        // resting place.
        transform()->SetLocalPosition(rest_);
    }
    shaking_ = StartCoroutine(Shaking(duration, magnitude));
}

engine::Routine CameraShake::Shaking(float duration, float magnitude) {
    rest_ = transform()->localPosition();
    for (float elapsed = 0; elapsed < duration; elapsed += engine::Time::deltaTime()) {
        // Each offset is taken from rest_, not from the last position, so the camera never drifts:
        // with magnitude 0.05 it stays within 0.05 of rest on each axis.
        transform()->SetLocalPosition(rest_ + Vector3(engine::Random::Range(-1.f, 1.f) * magnitude,
                                                      engine::Random::Range(-1.f, 1.f) * magnitude, 0));
        co_await engine::NextFrame();
    }
    transform()->SetLocalPosition(rest_);
}

// ---------------------------------------------------------------- SpriteBreaker

void SpriteBreaker::Awake() {
    if (!sourceSprite) sourceSprite = GetComponent<engine::SpriteRenderer>();
}

void SpriteBreaker::BreakWithEffects() { StartCoroutine(BreakSequence()); }

engine::Routine SpriteBreaker::BreakSequence() {
    // Set first, so that UIManager::LiveBreaker passes over this breaker and it isn't broken
    // twice.
    broken = true;
    // From now on a knife in flight passes through instead of sticking to a target that is falling
    // apart.
    if (auto* c = GetComponent<engine::Collider2D>()) c->SetEnabled(false);
    if (cameraShake) cameraShake->Shake(0.2f, 0.05f);
    engine::Transform* top = TreeTop(this);
    if (breakParticles) {
        GameObject* fx = engine::Instantiate(breakParticles.get(), transform()->position(), Quaternion::identity, top);
        fx->SetActive(true);
    }
    if (breakSound) {
        // The sound gets its own object under the tree top, so removing the target can't cut it
        // off; it lasts exactly as long as the clip.
        auto* go = GameObject::Create("BreakSound_" + gameObject()->name, top);
        go->transform()->SetPosition(transform()->position());
        auto* source = go->AddComponent<engine::AudioSource>();
        source->clip = breakSound;
        source->Play();
        engine::Destroy(go, breakSound->length());
    }
    BreakSprite();
    DropAllEmbeddedKnives();
    // Nothing follows this wait. It is the co_await that makes the function a coroutine, as its
    // engine::Routine return type requires.
    co_await engine::NextFrame();
}

void SpriteBreaker::BreakSprite() {
    engine::SpriteRenderer* source = sourceSprite.get();
    // Without a usable picture or grid the method returns before anything is created, hidden or
    // scheduled for removal.
    if (!source || !source->sprite() || !source->sprite()->texture() || rows <= 0 || columns <= 0) return;
    const engine::Sprite& sprite = *source->sprite();
    const engine::Texture2D& texture = *sprite.texture();
    const engine::Rect rect = sprite.textureRect();
    // The picture's own size in the world, unturned: the pieces lie where it lay, turned as it was.
    const Vector3 scale = source->transform()->lossyScale();
    // The absolute scale keeps sizes positive for a mirrored sprite. Example: 200 pixels at 100
    // per unit and scale 0.5 give w = 1, so four columns give cells 0.25 wide.
    const float w = rect.width / sprite.pixelsPerUnit() * std::abs(scale.x);
    const float h = rect.height / sprite.pixelsPerUnit() * std::abs(scale.y);
    // Rounded down to whole pixels: 202 pixels over 4 columns give 50 each, and the last 2 are
    // left out. A grid finer than the picture gives 0 and stops below.
    const int cw = static_cast<int>(rect.width / static_cast<float>(columns));
    const int ch = static_cast<int>(rect.height / static_cast<float>(rows));
    if (cw <= 0 || ch <= 0) return;
    const Vector3 centre = transform()->position();
    const Quaternion turn = source->transform()->rotation();
    engine::Transform* top = TreeTop(this);

    GameObject* container = GameObject::Create("Broken_" + gameObject()->name, top);
    container->transform()->SetPosition(centre);
    const Vector2 cell{w / static_cast<float>(columns), h / static_cast<float>(rows)};
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            // Each piece owns its picture: the texture and sprite go when the piece does.
            auto pieceTexture = engine::Texture2D::Create(cw, ch);
            pieceTexture->SetWrapMode(engine::TextureWrapMode::Clamp);
            pieceTexture->SetPixels(
                texture.GetPixels(static_cast<int>(rect.x) + c * cw, static_cast<int>(rect.y) + r * ch, cw, ch));
            pieceTexture->Apply();
            // The scale is folded into the pixels per unit, as the piece itself isn't scaled: 50
            // pixels at 100 / 0.5 = 200 per unit come out 0.25 wide, matching the cell in the
            // example above.
            auto pieceSprite =
                engine::Sprite::Create(pieceTexture, engine::Rect(0, 0, static_cast<float>(cw), static_cast<float>(ch)),
                                       {0.5f, 0.5f}, sprite.pixelsPerUnit() / std::abs(scale.x));
            auto* piece = GameObject::Create("Piece", container->transform());
            auto* sr = piece->AddComponent<engine::SpriteRenderer>();
            sr->SetSprite(std::move(pieceSprite));
            sr->sortingLayerID = source->sortingLayerID;
            sr->sortingOrder = source->sortingOrder;
            sr->color = source->color;
            // Offset of the cell's middle from the picture's centre. With 4 columns of 0.25,
            // column 0 gives 0.25 * (0 - 2 + 0.5) = -0.375 and column 3 gives +0.375.
            Vector2 local{cell.x * (static_cast<float>(c) - columns * 0.5f + 0.5f),
                          cell.y * (static_cast<float>(r) - rows * 0.5f + 0.5f)};
            Vector3 offset = turn * Vector3(local.x, local.y, 0);
            piece->transform()->SetPosition({centre.x + offset.x, centre.y + offset.y, 0});
            piece->transform()->SetRotation(turn);
            auto* body = piece->AddComponent<engine::Rigidbody2D>();
            body->SetGravityScale(5);
            piece->AddComponent<engine::BoxCollider2D>()->SetSize(cell);
            Vector2 away{offset.x, offset.y};
            // In a grid with odd rows and columns the middle piece has no outward direction, so it
            // gets no push and simply falls.
            if (away.magnitude() >= 0.00001f) body->AddForce(away.normalized() * explosionForce);
            FadeAndDestroy(piece);
        }
    }
    // The container goes once its pieces have faded.
    engine::Destroy(container, pieceLifeTime + 0.1f);
    // The parent goes, not just this object, so the breaker must sit below the target's root: on
    // the root itself, the parent would be rotatingTargetParent, which LoadLevel needs for the
    // next level. The 3 s leave room for the default 2 s fades, which are started on this
    // component.
    if (GameObject* parent = transform()->parent() ? transform()->parent()->gameObject() : nullptr)
        engine::Destroy(parent, 3.f);
    // Only the picture is hidden; the object stays until its parent is destroyed.
    source->SetEnabled(false);
}

void SpriteBreaker::DropAllEmbeddedKnives() {
    // Collected first, because reparenting inside the search loop would change the hierarchy being
    // walked.
    std::vector<engine::Transform*> found;
    for (engine::Transform* t : gameObject()->GetComponentsInChildren<engine::Transform>(true))
        if (t != transform() && IsKnife(t->gameObject())) found.push_back(t);
    engine::Transform* top = TreeTop(this);
    const Vector3 centre = transform()->position();
    for (engine::Transform* t : found) {
        // Off the target, the knives no longer turn with it and aren't destroyed along with its
        // parent. Their world positions are kept.
        t->SetParent(top, true);
        auto* body = t->gameObject()->GetComponent<engine::Rigidbody2D>();
        if (!body) body = t->gameObject()->AddComponent<engine::Rigidbody2D>();
        body->SetBodyType(engine::RigidbodyType2D::Dynamic);
        body->SetGravityScale(5);
        Vector3 off = t->position() - centre;
        Vector2 d{off.x, off.y};
        d = d.magnitude() < 0.00001f ? Vector2::zero : d.normalized();
        // The random part is at most half the length of the outward unit vector, so it tilts the
        // direction by 30 degrees at most. A knife right at the centre gets a purely random
        // direction. Normalizing again leaves the strength to the 5 to 20 range below.
        d = (d + engine::Random::insideUnitCircle() * 0.5f).normalized();
        body->AddForce(d * engine::Random::Range(5.f, 20.f), engine::ForceMode2D::Impulse);
        body->AddTorque(engine::Random::Range(-50.f, 50.f), engine::ForceMode2D::Impulse);
        FadeAndDestroy(t->gameObject());
    }
    engine::Log::Info(engine::fmt::Format("\xF0\x9F\x97\xA1 Dropped {0} embedded knives with explosion effect.",
                                          static_cast<int>(found.size())));
}

void SpriteBreaker::DestroyObject() { engine::Destroy(gameObject()); }

void SpriteBreaker::FadeAndDestroy(GameObject* go) {
    // Only a renderer on the object itself counts; an object without one is neither faded nor
    // destroyed here.
    if (!go || !go->GetComponent<engine::SpriteRenderer>()) return;
    StartCoroutine(Fade(go));
}

engine::Routine SpriteBreaker::Fade(Ref<GameObject> go) {
    auto* sr = go ? go->GetComponent<engine::SpriteRenderer>() : nullptr;
    if (!sr) co_return;
    // Held as a Ref because the object can be destroyed between frames, for instance when the next
    // level clears the old knives; the loop then ends quietly.
    Ref<engine::SpriteRenderer> renderer = sr;
    const engine::Color colour = sr->color;
    for (float t = 0; t < pieceLifeTime;) {
        t += engine::Time::deltaTime();
        if (!renderer) co_return;
        engine::Color c = colour;
        // Computed from the starting colour, not the last one, so the fade is linear: with a
        // lifetime of 2, t = 0.5 leaves 75% of the original alpha. A lifetime of zero or less
        // skips the loop, and with it this division, and the object goes at once.
        c.a = colour.a * (1.f - std::min(1.f, std::max(0.f, t / pieceLifeTime)));
        renderer->color = c;
        if (t >= pieceLifeTime) break;
        co_await engine::NextFrame();
    }
    if (GameObject* g = go.get()) engine::Destroy(g);
}

// ---------------------------------------------------------------- LevelManager

Ref<LevelManager> LevelManager::Instance;

void LevelManager::Awake() { Instance = Self<LevelManager>(); }

void LevelManager::Start() {
    Invoke("LoadLevel", 0.1f, [this] { LoadLevel(currentLevelIndex); });
}

void LevelManager::OnDestroy() {
    // Leaves the ref alone if another manager has registered since.
    if (Instance.get() == this) Instance.reset();
}

void LevelManager::LoadLevel(int index) {
    if (levels.empty()) {
        engine::Log::Error("[KnifeThrow] No level records: nothing to play.");
        return;
    }
    // An index outside the list falls back to the first level. The index is stored before the
    // template check, so a record with a bad target still counts as current and LoadNextLevel can
    // move past it.
    if (index < 0 || index >= static_cast<int>(levels.size())) index = 0;
    currentLevelIndex = index;
    const KnifeLevelData& r = levels[static_cast<size_t>(index)];
    if (r.targetIndex < 0 || r.targetIndex >= static_cast<int>(target.size()) ||
        !target[static_cast<size_t>(r.targetIndex)] || !rotatingTargetParent) {
        engine::Log::Error(
            engine::fmt::Format("[KnifeThrow] Level {0} names no target template ({1}).", index, r.targetIndex));
        return;
    }
    // The previous target isn't removed here: the win and loss paths destroy it, and any other
    // caller has to see to that first.
    GameObject* go = engine::Instantiate(target[static_cast<size_t>(r.targetIndex)].get(), rotatingTargetParent.get());
    go->transform()->SetLocalPosition(Vector3::zero);
    go->transform()->SetLocalRotation(Quaternion::identity);
    go->transform()->SetLocalScale(Vector3::one);
    go->SetActive(true);
    // Recorded so that UIManager::LiveBreaker looks in this target before searching the rest of
    // the tree.
    currentTarget = go;
    RotatingTarget* rt = go->GetComponent<RotatingTarget>();
    if (rt) rt->ApplySettings(r);
    if (thrower) thrower->ApplySettings(r);
    if (rt)
        for (auto& o : rt->enableObjects)
            if (GameObject* e = o.get()) e->SetActive(true);
}

void LevelManager::LoadNextLevel() {
    int next = currentLevelIndex + 1;
    // After the last level play starts over: with 10 records, index 9 is followed by 0.
    if (next >= static_cast<int>(levels.size())) next = 0;
    LoadLevel(next);
}

void LevelManager::RestartLevel() {
    LoadLevel(currentLevelIndex >= 0 && currentLevelIndex < static_cast<int>(levels.size()) ? currentLevelIndex : 0);
}

void LevelManager::UpdateGravity() {
    Invoke("DelayGravityUpdate", 0.1f, [this] {
        engine::Camera* cam = engine::Camera::main();
        if (!cam) return;
        // Gravity points down the screen whichever way the camera is rolled: an up axis of (1, 0)
        // gives (-9.81, 0). The axis is read when the timer fires, so a camera turn made during
        // the delay is taken into account.
        Vector3 up = cam->transform()->up() * -9.81f;
        // The gravity goes back to what it was when the game is left.
        kit::Settings(this).Gravity2D({up.x, up.y});
    });
}

// ---------------------------------------------------------------- UIManager

Ref<UIManager> UIManager::Instance;

void UIManager::Awake() { Instance = Self<UIManager>(); }

void UIManager::OnDestroy() {
    if (Instance.get() == this) Instance.reset();
}

void UIManager::UpdateKnifeCount(int count) {
    if (knifeText) knifeText->text = engine::fmt::Format("Knives: {0}", count);
    // Indexed in step with knifesUI below, so the result needs an entry for every icon, null ones
    // included.
    std::vector<bool> filled = FilledIcons(static_cast<int>(knifesUI.size()), count);
    for (size_t i = 0; i < knifesUI.size(); ++i)
        if (engine::Image* icon = knifesUI[i].get()) icon->sprite = filled[i] ? knifeSpritefill : knifeSpriteEmpty;
}

SpriteBreaker* UIManager::LiveBreaker() const {
    LevelManager* lm = LevelManager::Instance.get();
    if (lm && lm->currentTarget)
        if (auto* b = lm->currentTarget->GetComponentInChildren<SpriteBreaker>(); b && !b->broken) return b;
    // Fallback when the current target has no unbroken breaker: the first unbroken one anywhere
    // under the tree top.
    engine::Transform* top = TreeTop(this);
    if (!top) return nullptr;
    for (SpriteBreaker* b : top->gameObject()->GetComponentsInChildren<SpriteBreaker>())
        if (!b->broken) return b;
    return nullptr;
}

void UIManager::ShowWin() {
    if (SpriteBreaker* b = LiveBreaker()) b->BreakWithEffects();
    // Timeline of a win: the break at 0 s, the panel at 0.5 s, NextLevelSequence at 2 s, and
    // AdvanceLevel one second later, at 3 s.
    Invoke("ShowEffect", 0.5f, [this] { ShowEffect(); });
    Invoke("NextLevelSequence", 2.f, [this] { NextLevelSequence(); });
}

void UIManager::ShowGameOver() {
    if (SpriteBreaker* b = LiveBreaker()) {
        // Marked by hand, as BreakSequence doesn't run on a loss; LiveBreaker then skips it while
        // it awaits removal. Destroying the parent takes the stuck knives along.
        b->broken = true;
        if (engine::Transform* p = b->transform()->parent()) engine::Destroy(p->gameObject());
    }
    Invoke("RestartLevel", 1.f, [this] { RestartLevel(); });
}

void UIManager::ShowEffect() {
    if (!winPanel) return;
    engine::Transform* parent = winPanel->transform()->parent();
    // A copy is shown, so AdvanceLevel can hide winPanel itself without cutting the effect short.
    // Appearing at 0.5 s and living 4 s, it stays over the first 1.5 s of the next level.
    GameObject* copy = engine::Instantiate(winPanel.get(), parent);
    copy->SetActive(true);
    engine::Destroy(copy, 4.f);
}

void UIManager::NextLevelSequence() {
    Invoke("AdvanceLevel", 1.f, [this] { AdvanceLevel(); });
}

void UIManager::AdvanceLevel() {
    if (winPanel) winPanel->SetActive(false);
    if (LevelManager* lm = LevelManager::Instance.get()) lm->LoadNextLevel();
    // Counts levels played, not the record index, so it keeps rising after the list wraps. A
    // restart leaves it unchanged.
    ++levelNumber;
    UpdateLevelNumber();
}

void UIManager::RestartLevel() {
    if (LevelManager* lm = LevelManager::Instance.get()) lm->LoadLevel(lm->currentLevelIndex);
}

void UIManager::UpdateLevelNumber() {
    if (levelnumber) levelnumber->text = engine::fmt::Format("{0}", levelNumber);
}

void UIManager::UpdateLandscapeLayout() {
    if (knifeCountPanel && landscapePosition) knifeCountPanel->SetLocalPosition(landscapePosition->localPosition());
}

void UIManager::UpdatePortraitLayout() {
    if (knifeCountPanel && potraitPosition) knifeCountPanel->SetLocalPosition(potraitPosition->localPosition());
}

void UIManager::EnableWinPanel() {
    if (winPanel) winPanel->SetActive(true);
}

// ---------------------------------------------------------------- OrientationLayoutController

void OrientationLayoutController::OnEnable() { Apply(); }

void OrientationLayoutController::Update() {
    bool landscape = engine::Screen::width() > engine::Screen::height();
    // The layout and gravity are redone only when the orientation flips, not on every resize. A
    // square screen counts as portrait.
    if (!hasAppliedLayout || landscape != isLandscape) Apply();
}

void OrientationLayoutController::Apply() {
    isLandscape = engine::Screen::width() > engine::Screen::height();
    hasAppliedLayout = true;
    if (UIManager* ui = uiManager.get()) {
        if (isLandscape)
            ui->UpdateLandscapeLayout();
        else
            ui->UpdatePortraitLayout();
    }
    // Gravity is refreshed along with the layout because it follows the camera's up axis.
    if (LevelManager* lm = levelManager.get()) lm->UpdateGravity();
}

}  // namespace games::knifethrow
