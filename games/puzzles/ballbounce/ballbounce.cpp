/*
 * Runs a ball-sorting game: coloured balls enter a box from both sides, a tap on a collector calls
 * the balls of its colour, and a full collector bursts and makes room for a new one. A colour is
 * tied together by text alone, since a collector's object name must equal the tag of its balls.
 * The manager fills the box and keeps the pool of colours not on screen, while collectors and
 * balls reach it through the static instance. The manager's _gameplay flag is shared with the
 * balls: making balls sets it, which permits random kicks, and a tap clears it. A called ball
 * steers itself to its collector, raises the count on contact and is destroyed.
 */
#include "games/puzzles/ballbounce/ballbounce.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/random.h"
#include "engine/particles/particle_system.h"
#include "games/common/haptics.h"

namespace games::ballbounce {

using engine::GameObject;
using engine::Ref;
using engine::Vector2;
using engine::Vector3;

// The index is also the position in the manager's Colors and burstColours lists, so all three must
// keep the same order. An unknown name gives -1, which callers have to check before indexing.
int ColourIndex(std::string_view name) {
    for (int i = 0; i < kColourCount; ++i)
        if (kColourNames[static_cast<size_t>(i)] == name) return i;
    return -1;
}

namespace {

// Reorders a list by a uniform random key per entry.
template <class T>
void Shuffle(std::vector<T>& list) {
    // Each entry gets its key once, before sorting, so the comparison stays consistent; drawing
    // random numbers inside the comparison would break the sort. The entries are moved out and
    // back, and an empty list passes through unchanged.
    std::vector<std::pair<float, T>> keyed;
    keyed.reserve(list.size());
    for (T& entry : list) keyed.emplace_back(engine::Random::Range(0.f, 1.f), std::move(entry));
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t i = 0; i < list.size(); ++i) list[i] = std::move(keyed[i].second);
}

// A slot holds a collector while it has a child that is switched on; a collector taken away at
// activation is switched off at once, so its slot is free before the end of the frame.
bool SlotIsFree(const GameObject* slot) {
    engine::Transform* t = slot->transform();
    for (int i = 0; i < t->childCount(); ++i)
        if (t->GetChild(i)->gameObject()->activeSelf()) return false;
    return true;
}

}  // namespace

// ---- the manager

Ref<GameManager_BallBounce> GameManager_BallBounce::instance;

void GameManager_BallBounce::Awake() { instance = Self<GameManager_BallBounce>(); }

// Clears the pointer only if it still names this manager, so a newer one that has already taken
// over is not wiped.
void GameManager_BallBounce::OnDestroy() {
    if (instance.get() == this) instance.reset();
}

// Begins a fresh round each time the object is switched on: old balls and collectors go first,
// then the pool is rebuilt from the templates, collectors are placed and the box is filled. Balls
// come last because their colours are drawn from the collectors on screen.
void GameManager_BallBounce::OnEnable() {
    _gameplay = false;
    if (GameObject* parent = BallParent.get()) {
        engine::Transform* t = parent->transform();
        // Destroy takes effect later, not inside this loop, so the child indices stay valid while
        // it runs.
        for (int i = 0; i < t->childCount(); ++i) engine::Destroy(t->GetChild(i)->gameObject());
    }
    for (const Ref<GameObject>& shown : GeneratedButtons)
        if (GameObject* go = shown.get()) {
            // Switched off first because the destroy is deferred: until then SlotIsFree would
            // count this collector as filling its slot.
            go->SetActive(false);
            engine::Destroy(go);
        }
    GeneratedButtons.clear();
    AllButtons.clear();

    // The pool check keeps out a template listed twice, so no colour can be drawn for two
    // collectors.
    for (const Ref<GameObject>& colourTemplate : ColorButtons)
        if (colourTemplate && !InPool(colourTemplate.get())) AllButtons.push_back(colourTemplate);
    Shuffle(AllButtons);
    Shuffle(ButtonsPos);

    // Never more collectors than there are colours. With five templates and a MaxColors of 3,
    // three are placed and two remain in the pool.
    const int shown = std::min(MaxColors, static_cast<int>(AllButtons.size()));
    for (int i = 0; i < shown; ++i) Place(AllButtons[static_cast<size_t>(i)].get());
    // Done after the loop, since removing entries while placing would shift the indices the loop
    // uses.
    DropShownFromPool();

    if (!GeneratedButtons.empty()) {
        genBalls(kCrowdFloor, "Left");
        genBalls(kCrowdFloor, "Right");
    }
}

void GameManager_BallBounce::Update() {
    // Without a collector on screen no ball could be given a colour.
    if (GeneratedButtons.empty()) return;
    // A refill adds the full floor on each side, not just the shortfall: with a floor of 10, a
    // crowd of 9 would grow to 29.
    if (CrowdCount() < kCrowdFloor) {
        genBalls(kCrowdFloor, "Left");
        genBalls(kCrowdFloor, "Right");
    }
}

// Here dir is the direction of travel, not the starting side: "Left" puts balls on the right and
// sends them left. Any other text is treated as a move to the right.
void GameManager_BallBounce::genBalls(int ballsNum, std::string_view dir) {
    GameObject* prefab = BallPrefab.get();
    GameObject* parent = BallParent.get();
    if (!prefab || !parent || GeneratedButtons.empty()) {
        engine::Log::Warning("[GameManager_BallBounce] No ball template, ball parent or collector: no balls made.");
        return;
    }
    const bool fromRight = dir == "Left";
    for (int i = 0; i < ballsNum; ++i) {
        GameObject* ball = engine::Instantiate(prefab, parent->transform());
        // Whole-number ranges leave out their upper end, so x is 3 to 6 on the right and -6 to -3
        // on the left. Both lie outside the points at x = 1 and -1 where the entry ends.
        const float x = static_cast<float>(fromRight ? engine::Random::Range(3, 7) : engine::Random::Range(-6, -2));
        ball->transform()->SetLocalPosition({x, engine::Random::Range(-3.5f, 3.5f), 0});
        // Drawing from the collectors on screen means a ball is given a colour that can be
        // collected. With three collectors, each colour has a one in three chance per ball.
        const GameObject* collector =
            GeneratedButtons[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(GeneratedButtons.size())))]
                .get();
        const std::string colour = collector ? collector->name : std::string(kColourNames[0]);
        // The tag is what BallsOf, CrowdCount and the collision check go by; the sprite set below
        // is only for show.
        ball->SetTag(colour);
        const int index = ColourIndex(colour);
        if (auto* sprite = ball->GetComponent<engine::SpriteRenderer>();
            sprite && index >= 0 && index < static_cast<int>(Colors.size()))
            sprite->SetSprite(Colors[static_cast<size_t>(index)]);
        if (auto* movement = ball->GetComponent<BallMovement>()) {
            movement->_moveLeft = fromRight;
            movement->_moveRight = !fromRight;
        }
    }
    // Permits kicks again after a tap had stopped them, for the balls already in the box as well
    // as the new ones.
    _gameplay = true;
}

void GameManager_BallBounce::GenNewButton() {
    if (AllButtons.empty()) {
        engine::Log::Warning("[GameManager_BallBounce] Every colour is on screen: no new collector.");
        return;
    }
    // The index is drawn before the shuffle but stays valid, because shuffling does not change the
    // size of the pool.
    const int index = engine::Random::Range(0, static_cast<int>(AllButtons.size()));
    Shuffle(AllButtons);
    Shuffle(ButtonsPos);
    Place(AllButtons[static_cast<size_t>(index)].get());
    DropShownFromPool();
}

// Takes the first free slot in the shuffled order of ButtonsPos, so the position is random as
// well. The copy is added to GeneratedButtons, but its template stays in the pool until
// DropShownFromPool is called.
engine::GameObject* GameManager_BallBounce::Place(const GameObject* colourTemplate) {
    if (!colourTemplate) return nullptr;
    GameObject* slot = nullptr;
    for (const Ref<GameObject>& candidate : ButtonsPos)
        if (candidate && SlotIsFree(candidate.get())) {
            slot = candidate.get();
            break;
        }
    GameObject* copy = nullptr;
    if (slot) {
        copy = engine::Instantiate(colourTemplate, slot->transform());
        copy->transform()->SetLocalPosition(Vector3::zero);
    } else {
        // Too few slots for the collectors: the new one stands where its template does.
        engine::Log::Warning("[GameManager_BallBounce] No free slot for a new collector.");
        copy = engine::Instantiate(colourTemplate, transform());
        copy->transform()->SetLocalPosition(colourTemplate->transform()->localPosition());
    }
    // The name is the colour key, so the copy must carry the template's exact name or its balls
    // would never match it.
    copy->name = colourTemplate->name;
    copy->SetActive(true);
    GeneratedButtons.emplace_back(copy);
    return copy;
}

bool GameManager_BallBounce::InPool(const GameObject* colourTemplate) const {
    return std::any_of(AllButtons.begin(), AllButtons.end(),
                       [&](const Ref<GameObject>& entry) { return entry.get() == colourTemplate; });
}

// Compares by name, since the pool holds templates while the screen holds copies. Entries whose
// template no longer exists are removed as well.
void GameManager_BallBounce::DropShownFromPool() {
    std::erase_if(AllButtons,
                  [&](const Ref<GameObject>& entry) { return !entry || CollectorOf(entry->name) != nullptr; });
}

// Counts only children whose tag is a known colour, so other objects under the ball parent do not
// delay a refill.
int GameManager_BallBounce::CrowdCount() const {
    const GameObject* parent = BallParent.get();
    if (!parent) return 0;
    int count = 0;
    const engine::Transform* t = parent->transform();
    for (int i = 0; i < t->childCount(); ++i)
        if (ColourIndex(t->GetChild(i)->gameObject()->tag()) >= 0) ++count;
    return count;
}

// Returns a separate list, so callers can destroy or change the balls without disturbing a walk
// over the parent's children.
std::vector<engine::GameObject*> GameManager_BallBounce::BallsOf(std::string_view colour) const {
    std::vector<GameObject*> out;
    if (const GameObject* parent = BallParent.get()) {
        const engine::Transform* t = parent->transform();
        for (int i = 0; i < t->childCount(); ++i)
            if (GameObject* ball = t->GetChild(i)->gameObject(); ball->CompareTag(colour)) out.push_back(ball);
    }
    return out;
}

// A collector that is switched off is not reported, even if it is still in the list. Null means
// the colour is not on screen.
engine::GameObject* GameManager_BallBounce::CollectorOf(std::string_view colour) const {
    for (const Ref<GameObject>& shown : GeneratedButtons)
        if (GameObject* go = shown.get(); go && go->activeSelf() && go->name == colour) return go;
    return nullptr;
}

void GameManager_BallBounce::CallBalls(Collector& collector) {
    for (GameObject* ball : BallsOf(collector.gameObject()->name))
        if (auto* movement = ball->GetComponent<BallMovement>()) movement->Call();
    if (!_vibrate || !_vibrate->isOn()) {
        engine::Log::Info("Vib");
        kit::Buzz(kit::Haptic::LightImpact);
    }
    if (callSound) callSound->Play();
    // Stops the random kicks, on a first kick and after collisions alike, until genBalls next
    // runs.
    _gameplay = false;
}

// Called once by a collector that is full. The order matters: the colour returns to the pool, the
// collector leaves the list, and only then is a replacement drawn, which may be the same colour
// again.
void GameManager_BallBounce::Complete(Collector& collector) {
    GameObject* go = collector.gameObject();
    const std::string colour = go->name;
    for (const Ref<GameObject>& colourTemplate : ColorButtons)
        if (colourTemplate && colourTemplate->name == colour && !InPool(colourTemplate.get()))
            AllButtons.push_back(colourTemplate);
    // Surplus balls of this colour go with the collector, including those still flying towards it.
    for (GameObject* ball : BallsOf(colour)) engine::Destroy(ball);
    if (GameObject* effect = DestroyEffect.get()) {
        // The burst is a child of the manager, not of the collector, so it can play on after the
        // collector is gone.
        GameObject* burst = engine::Instantiate(effect, transform());
        burst->transform()->SetPosition(go->transform()->position());
        burst->SetActive(true);
        const int index = ColourIndex(colour);
        if (auto* particles = burst->GetComponent<engine::ParticleSystem>();
            particles && index >= 0 && index < static_cast<int>(burstColours.size())) {
            const auto& [a, b] = burstColours[static_cast<size_t>(index)];
            particles->main.startColor = engine::MinMaxGradient(a, b);
            particles->Play();
        }
    }
    // Must come before GenNewButton: while this collector is listed, DropShownFromPool could take
    // its colour for one still on screen and remove it from the pool again.
    std::erase_if(GeneratedButtons, [&](const Ref<GameObject>& shown) { return !shown || shown.get() == go; });
    engine::Destroy(go);
    GenNewButton();
}

void GameManager_BallBounce::Caught() {
    // Many balls can arrive almost together; a sound already playing is left to finish rather than
    // restarted for each.
    if (catchSound && !catchSound->isPlaying()) catchSound->Play();
}

// ---- a collector

void Collector::Start() {
    // Picks how many balls this collector needs. With no values to choose from, max_value keeps
    // what it was set to.
    if (!randomvalues.empty())
        max_value = randomvalues[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(randomvalues.size())))];
}

void Collector::Update() {
    // The label counts down what is still needed and stops at 0: with a max_value of 5, a _value
    // of 6 shows 0, not -1. The text is rebuilt only when the number changes.
    const int wanted = std::max(0, max_value - _value);
    if (valueText && wanted != shown_) {
        shown_ = wanted;
        valueText->text = std::to_string(wanted);
    }
    if (!completed && _value >= max_value) {
        // Set before the call, so Complete runs only once even if this object is updated again
        // before it is destroyed.
        completed = true;
        if (auto* gm = GameManager_BallBounce::instance.get()) gm->Complete(*this);
    }
}

void Collector::OnMouseDown() {
    if (completed) return;
    if (auto* gm = GameManager_BallBounce::instance.get()) gm->CallBalls(*this);
}

// ---- a ball

void BallMovement::Start() {
    ballIsActive = false;
    ballInitialForce = DrawKick();
}

// Whole numbers without the upper end: -50 to 49 sideways and -100 to 99 up or down.
Vector2 BallMovement::DrawKick() {
    return {static_cast<float>(engine::Random::Range(-50, 50)), static_cast<float>(engine::Random::Range(-100, 100))};
}

// Called every frame while a ball enters, so it touches the collider only when the state really
// changes.
void BallMovement::SetColliderOn(bool on) {
    if (auto* collider = GetComponent<engine::Collider2D>(); collider && collider->enabled() != on)
        collider->SetEnabled(on);
}

void BallMovement::Update() {
    engine::Transform* t = transform();
    const float step = kEnterSpeed * engine::Time::deltaTime();
    // The ball slides in along the world's x axis, whatever its own rotation, with its collider
    // off so that nothing stops it at the edge. One starting at x = 3 moves until x is 1 or less,
    // then Arrive makes it solid.
    if (_moveLeft) {
        if (t->position().x > 1.f) {
            t->Translate({-step, 0, 0}, engine::Space::World);
            SetColliderOn(false);
        } else {
            Arrive();
            _moveLeft = false;
        }
    }
    if (_moveRight) {
        if (t->position().x < -1.f) {
            t->Translate({step, 0, 0}, engine::Space::World);
            SetColliderOn(false);
        } else {
            Arrive();
            _moveRight = false;
        }
    }
}

// Inside the box a ball is a body like the others, kicked or not: one left kinematic would stand in
// the way of every ball called past it.
void BallMovement::Arrive() {
    SetColliderOn(true);
    if (auto* body = GetComponent<engine::Rigidbody2D>()) body->SetBodyType(engine::RigidbodyType2D::Dynamic);
}

void BallMovement::Kick() {
    auto* body = GetComponent<engine::Rigidbody2D>();
    if (!body) return;
    // The body must be dynamic before the force is added, because a kinematic body does not
    // respond to forces.
    body->SetBodyType(engine::RigidbodyType2D::Dynamic);
    body->AddForce(ballInitialForce);
    // Ensures a single kick from FixedUpdate. A ball without a body returned above and is left
    // unmarked.
    ballIsActive = true;
}

// A ball is in one of two states here: uncalled, waiting for its one kick, or called, with its
// velocity set anew at every physics step to home in on its collector.
void BallMovement::FixedUpdate() {
    auto* gm = GameManager_BallBounce::instance.get();
    if (!_canMove) {
        // A ball still on its way in has no collider to keep it in the box: it is kicked once inside.
        if (gm && gm->_gameplay && !ballIsActive && !_moveLeft && !_moveRight) Kick();
        return;
    }
    // A ball can be called while still entering. Clearing both flags stops Update from sliding it
    // on, and it needs its collider to touch the collector.
    SetColliderOn(true);
    _moveLeft = _moveRight = false;
    const Vector3 at = transform()->position();
    // A called ball outside the box is removed without being counted; the manager's refill makes
    // up for the loss.
    if (std::fabs(at.x) > kBoxHalfWidth || std::fabs(at.y) > kBoxHalfHeight) {
        engine::Destroy(gameObject());
        return;
    }
    auto* body = GetComponent<engine::Rigidbody2D>();
    GameObject* target = gm ? gm->CollectorOf(gameObject()->tag()) : nullptr;
    if (!body || !target) return;
    body->SetBodyType(engine::RigidbodyType2D::Dynamic);
    const Vector3 to = target->transform()->position();
    Vector2 toward(to.x - at.x, to.y - at.y);
    const float dt = engine::Time::fixedDeltaTime();
    const float distance = toward.magnitude();
    // Capped so that one step never carries the ball past its target: 0.1 away with a step of 0.02
    // s allows at most 5 units per second. A zero step gives zero speed instead of a division by
    // zero.
    const float speed = dt > 0 ? std::min(kHomingSpeed, distance / dt) : 0.f;
    // Dividing by the distance turns the offset into a direction, so a ball practically on its
    // target is stopped rather than divided by almost nothing.
    body->SetVelocity(distance > 1e-5f ? toward * (speed / distance) : Vector2::zero);
}

// Only marks the ball; the steering starts at its next physics step. The first child, if there is
// one, is switched on with it.
void BallMovement::Call() {
    _canMove = true;
    if (transform()->childCount() > 0) transform()->GetChild(0)->gameObject()->SetActive(true);
}

void BallMovement::OnCollisionEnter2D(engine::Collision2D& collision) {
    auto* gm = GameManager_BallBounce::instance.get();
    if (gm && gm->_gameplay && !_canMove) {
        // A fresh force after each contact keeps uncalled balls moving about unpredictably. Called
        // balls are left out, since it would push them off course.
        ballInitialForce = DrawKick();
        if (auto* body = GetComponent<engine::Rigidbody2D>(); body && !body->isKinematic())
            body->AddForce(ballInitialForce);
    }
    ReachCollector(collision);
}

// A ball may already be resting against its collector when it is called, and then no new contact
// begins. Checking during and at the end of a contact catches that case.
void BallMovement::OnCollisionStay2D(engine::Collision2D& collision) { ReachCollector(collision); }

void BallMovement::OnCollisionExit2D(engine::Collision2D& collision) { ReachCollector(collision); }

void BallMovement::ReachCollector(engine::Collision2D& collision) {
    GameObject* other = collision.gameObject();
    // Only a called ball touching the object named after its own colour counts. The counted flag
    // is needed because the destroy is deferred and several contact callbacks can arrive first,
    // each of which would add one.
    if (!_canMove || counted || !other || other->name != gameObject()->tag()) return;
    counted = true;
    engine::Destroy(gameObject());
    if (auto* collector = other->GetComponent<Collector>()) {
        ++collector->_value;
        if (auto* gm = GameManager_BallBounce::instance.get()) gm->Caught();
    }
}

}  // namespace games::ballbounce
