/*
 * Runs a can-throwing game: the aim target follows the pointer, releasing it throws the waiting
 * ball, and cans that fall score and may finish the level. A thrown ball brings its own successor,
 * on touching a can or when it runs out of play. Each caught can asks the manager whether the
 * whole level is down; if so, the next one is swapped in behind a timed black fade. Manager and
 * interface find each other through two shared references, set in Awake and cleared in OnDestroy,
 * so callers check instance() for null. shootedBall links the two: the interface judges the
 * multiplier by it before the manager resets it for the new level.
 */
#include "games/action/canknockdown/canknockdown.h"

#include <algorithm>
#include <charconv>

#include "engine/core/instantiate.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/prefs/prefs.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "games/common/settings.h"
#include "shell/game_api.h"

namespace games::canknockdown {

using engine::GameObject;
using engine::Vector3;

namespace {
engine::Ref<GameManager_canKnockDown> gManager;
engine::Ref<UIManager_canKnockDown> gUi;

}  // namespace

// Any index outside the list falls back to the first level, not the nearest: 12 stored with 12
// levels gives 0. An empty list also gives 0, so the caller still has to check for it before
// indexing.
int ClampLevel(int stored, int levels) {
    if (levels <= 0) return 0;
    if (stored < 0 || stored >= levels) {
        engine::Log::Warning("[CanKnockDown] stored level " + std::to_string(stored) + " is not one of the " +
                             std::to_string(levels) + " levels; playing the first");
        return 0;
    }
    return stored;
}

// Built on the first call and kept for the whole run, so the reference stays valid. The order of
// cans within a layout matters, because bombs are chosen by index.
const std::vector<Layout>& Layouts() {
    static const std::vector<Layout> layouts = [] {
        // A pyramid of rows from bottom width `base` down to `top`, centred on cx.
        auto pyramid = [](float cx, int base, int top, float z = 0) {
            Layout out;
            // Each row is one can narrower and centred again. pyramid(0, 3, 1) gives x = -0.62, 0,
            // 0.62, then -0.31, 0.31, then 0: indices run from left to right, bottom row first.
            for (int row = 0, n = base; n >= top; ++row, --n)
                for (int i = 0; i < n; ++i) out.push_back({cx + (i - (n - 1) * 0.5f) * 0.62f, row, z});
            return out;
        };
        auto tower = [](float cx, int high, float z = 0) {
            Layout out;
            for (int row = 0; row < high; ++row) out.push_back({cx, row, z});
            return out;
        };
        // Parts are appended in order, so the indices of a later part start after all the cans of
        // the earlier ones.
        auto join = [](std::initializer_list<Layout> parts) {
            Layout out;
            for (const Layout& p : parts) out.insert(out.end(), p.begin(), p.end());
            return out;
        };
        // Works on its own copy of the layout. The indices are not checked and must be smaller
        // than the number of cans.
        auto bomb = [](Layout l, std::initializer_list<int> which) {
            for (int i : which) l[static_cast<size_t>(i)].bomb = true;
            return l;
        };
        std::vector<Layout> all;
        all.push_back(pyramid(0, 3, 1));                                                 // 1: six cans
        all.push_back(join({tower(-1.2f, 2), tower(0, 3), tower(1.2f, 2)}));             // 2: three towers
        all.push_back(pyramid(0, 4, 1));                                                 // 3: ten cans
        all.push_back(join({pyramid(-1.3f, 2, 1), pyramid(1.3f, 2, 1)}));                // 4: twin pyramids
        all.push_back(bomb(pyramid(0, 3, 1), {1}));                                      // 5: the first bomb
        all.push_back(join({pyramid(0, 4, 3), tower(-1.9f, 2), tower(1.9f, 2)}));        // 6: a wall and posts
        // Index 3 is the bottom can of the middle tower, after the three of the left one.
        all.push_back(bomb(join({tower(-1.2f, 3), tower(0, 3), tower(1.2f, 3)}), {3}));  // 7: towers, a bomb
        all.push_back(join({pyramid(0, 3, 2, 0), pyramid(0, 3, 1, 0.7f)}));              // 8: two ranks deep
        all.push_back(bomb(pyramid(0, 4, 1), {0, 3}));                                   // 9: bombs at the corners
        all.push_back(join({pyramid(-1.1f, 3, 1), tower(1.6f, 4)}));                     // 10: a pyramid and a tower
        // Each wall has five cans, so 1 and 6 are the middle of the bottom row in the left and the
        // right wall.
        all.push_back(bomb(join({pyramid(-1.3f, 3, 2), pyramid(1.3f, 3, 2)}), {1, 6}));  // 11: twin walls
        // Rows of 5, 4, 3 and 2: index 2 is the middle of the bottom row and 9 the left can of the
        // third row.
        all.push_back(bomb(pyramid(0, 5, 2), {2, 9}));                                   // 12: the big stack
        return all;
    }();
    return layouts;
}

// ---------------------------------------------------------------- the manager

GameManager_canKnockDown* GameManager_canKnockDown::instance() { return gManager.get(); }

void GameManager_canKnockDown::Awake() {
    kit::Settings(this).AntiAliasing(4).AmbientGround(engine::Color(0, 0, 0, 1));
    // The key is written as soon as it is found unset, so the tutorial is switched on in the first
    // run only.
    if (engine::PlayerPrefs::GetInt(kInitialKey, 0) == 0) {
        if (tutorial) tutorial->SetActive(true);
        engine::PlayerPrefs::SetInt(kInitialKey, 1);
    }
    gManager = this;
    // The index is brought into range before SetUpLevel(), which uses it unchecked.
    currentLevel = ClampLevel(engine::PlayerPrefs::GetInt(kLevelKey, 0), static_cast<int>(allLevels.size()));
    SetUpLevel();
}

void GameManager_canKnockDown::OnDestroy() {
    // A newer manager may have registered before this one is destroyed; its entry must not be
    // wiped.
    if (gManager.get() == this) gManager = nullptr;
}

// Replaces the current level with a fresh copy of the template at currentLevel. Without levels or
// a parent it does nothing, and AllFallen() then stays false.
void GameManager_canKnockDown::SetUpLevel() {
    if (allLevels.empty() || !levelsParent) return;
    if (myCurrentLevel) engine::Destroy(myCurrentLevel.get());
    GameObject* level =
        engine::Instantiate(allLevels[static_cast<size_t>(currentLevel)].get(), levelsParent->transform());
    level->transform()->SetLocalPosition(Vector3::zero);
    level->SetActive(true);
    myCurrentLevel = level;
}

// The ball placed in the scene only supplies the spawn position. The reference is dropped
// afterwards because SpawnBall() refuses to work while a ball is set.
void GameManager_canKnockDown::Start() {
    if (ball) ballSpwanPos = ball->transform()->position();
    ball = nullptr;
    SpawnBall();
}

// Does nothing while a ball is waiting, so repeated calls can't put two on the stall.
void GameManager_canKnockDown::SpawnBall() {
    if (ball || !ballPrefab) return;
    GameObject* b = engine::Instantiate(ballPrefab.get(), ballSpwanPos, engine::Quaternion::identity,
                                        parentObj ? parentObj->transform() : transform());
    b->SetActive(true);
    ball = b;
}

// The throw comes before the target is moved, so it goes towards the point aimed at on the
// previous frame.
void GameManager_canKnockDown::Update() {
    Vector3 direction{1, 1, 1};
    // The vector is not normalised, so a target further from the ball also means a harder throw.
    if (ball && ballTarget) direction = ballTarget->position() - ball->transform()->position();
    if (engine::Input::GetMouseButtonUp(0) && ball) {
        kit::Settings(this).Gravity3D({0, -80, 0}).Gravity2D({0, -80});
        if (ballThrowSound) ballThrowSound->Play();
        if (tutorial) tutorial->SetActive(false);
        if (auto* rb = ball->GetComponent<engine::Rigidbody>()) {
            // The body has to stop being kinematic before the impulse, which would not move it
            // otherwise.
            rb->SetIsKinematic(false);
            rb->SetUseGravity(true);
            rb->AddForce(direction * ballforce, engine::ForceMode::Impulse);
        }
        // Starts the ball's own clock in Ball::Update().
        if (auto* b = ball->GetComponent<Ball>()) b->thrown = true;
        ++shootedBall;
        --totalBalls;
        // Must follow the change to totalBalls, from which the icons are drawn.
        if (auto* ui = UIManager_canKnockDown::instance()) ui->UpdateBallIcons();
        if (totalBalls <= 0) engine::Log::Info("GameOver");
        // Frees the place for SpawnBall() and keeps another release from throwing the same ball
        // again.
        ball = nullptr;
    }
    engine::Camera* cam = engine::Camera::main();
    if (cam && ballTarget) {
        const engine::Ray ray = cam->ScreenPointToRay(engine::Input::mousePosition());
        const float denom = ray.direction.z;
        if (denom != 0) {
            // Finds where the pointer's ray meets the plane z = 0. From z = -10 with a direction
            // of 0.8 along z, t is 12.5. A parallel ray, or a plane behind the camera, leaves the
            // target where it was.
            const float t = -ray.origin.z / denom;
            if (t > 0) {
                Vector3 hit = ray.origin + ray.direction * t;
                hit.z = 0;
                ballTarget->SetPosition(hit);
            }
        }
    }
}

// Looks at the level's direct children, and one without a Can keeps the level from ever clearing.
// Caught cans are switched off rather than destroyed, so they are still found here with hasFallen
// set.
bool GameManager_canKnockDown::AllFallen() const {
    if (!myCurrentLevel) return false;
    engine::Transform* t = myCurrentLevel->transform();
    for (int i = 0; i < t->childCount(); ++i) {
        auto* can = t->GetChild(i)->gameObject()->GetComponent<Can>();
        if (!can || !can->hasFallen) return false;
    }
    return true;
}

void GameManager_canKnockDown::GroupFallenCheck() {
    if (AllFallen()) LoadNextLevel();
}

void GameManager_canKnockDown::LoadNextLevel() {
    if (!gameHasStarted || loading_) return;  // one level change at a time
    // Held until the new level stands. Cans still dropping in the meantime call in here again and
    // would otherwise skip levels.
    loading_ = true;
    if (flag && levelNo) {
        int shown = 0;
        const std::string& text = levelNo->text;
        // Text that is not a number leaves shown at 0, so the label becomes 1; "7" becomes "8".
        std::from_chars(text.data(), text.data() + text.size(), shown);
        levelNo->text = std::to_string(shown + 1);
        if (auto* pop = levelNo->GetComponent<PopLabel>()) pop->Play();
        flag = false;
    }
    // A level cleared with its first ball raises the multiplier; any other ends it.
    if (auto* ui = UIManager_canKnockDown::instance()) ui->UpdateScoreMultiplier();
    engine::Log::Info("Loading Next Level");
    // The fade starts after 0.1 seconds and the swap follows 1 second later. ShowBlackFade() lasts
    // 1.5 seconds, so the swap is covered with half a second to spare; keep that margin when
    // changing either time.
    Invoke("Fade", 0.1f, [this] {
        if (auto* ui = UIManager_canKnockDown::instance()) ui->ShowBlackFade();
        const int levels = static_cast<int>(allLevels.size());
        currentLevel = currentLevel + 1;
        // After the last level the game goes on with a random one from the whole list.
        if (currentLevel >= levels) currentLevel = engine::Random::Range(0, levels);
        // Saved before the level is built, so leaving during the fade still resumes at the new
        // one.
        engine::PlayerPrefs::SetInt(kLevelKey, currentLevel);
        Invoke("SetUp", 1.f, [this] {
            // Reset only now, after UpdateScoreMultiplier() has judged the cleared level by it.
            shootedBall = 0;
            SetUpLevel();
            flag = true;
            loading_ = false;
            ++levelsCompleted;
        });
    });
}

// ---------------------------------------------------------------- the interface

UIManager_canKnockDown* UIManager_canKnockDown::instance() { return gUi.get(); }

void UIManager_canKnockDown::Awake() { gUi = this; }

void UIManager_canKnockDown::OnDestroy() {
    if (gUi.get() == this) gUi = nullptr;
}

void UIManager_canKnockDown::Start() {
    if (auto* gm = GameManager_canKnockDown::instance()) gm->StartGame();
    UpdateBallIcons();
    if (scoreText) scoreText->text = std::to_string(score);
}

// Lights one icon for each ball left, at most five: with 3 left, the first three are enabled.
// Without a manager all are shown as spent.
void UIManager_canKnockDown::UpdateBallIcons() {
    auto* gm = GameManager_canKnockDown::instance();
    const int balls = gm ? gm->totalBalls : 0;
    for (size_t i = 0; i < std::min<size_t>(5, allBallsImg.size()); ++i)
        if (allBallsImg[i]) allBallsImg[i]->sprite = static_cast<int>(i) < balls ? enabledBallImg : disabledBallImg;
}

void UIManager_canKnockDown::UpdateScore() {
    score += scoreMultiplier;
    if (scoreText) scoreText->text = std::to_string(score);
}

// Clearing a level with one ball raises the worth of each can by one, say from 1 to 2; a level
// that took more balls sets it back to 1 and hides the badge.
void UIManager_canKnockDown::UpdateScoreMultiplier() {
    auto* gm = GameManager_canKnockDown::instance();
    if (gm && gm->shootedBall == 1) {
        ++scoreMultiplier;
        if (scoreMultiImage) scoreMultiImage->SetActive(true);
        if (scoreMultiText) scoreMultiText->text = std::to_string(scoreMultiplier);
    } else {
        scoreMultiplier = 1;
        if (scoreMultiImage) scoreMultiImage->SetActive(false);
    }
}

void UIManager_canKnockDown::ShowBlackFade() {
    if (!blackFG) return;
    blackFG->SetActive(true);
    Invoke("HideFade", 1.5f, [this] {
        if (blackFG) blackFG->SetActive(false);
    });
}

void UIManager_canKnockDown::B_Exit() {
    if (auto* home = gameObject()->GetComponent<shell::btnHome>()) home->btnHomePress();
}

// ---------------------------------------------------------------- ball and cans

void Ball::Start() {
    if (auto* gm = GameManager_canKnockDown::instance()) gm->ballSpwanPos = transform()->position();
}

// Brings the next ball once per ball: obj holds the successor and blocks further calls, while
// previousObj marks this ball as replaced. If another ball is already waiting, that one becomes
// the successor.
void Ball::RepositionBall() {
    auto* gm = GameManager_canKnockDown::instance();
    if (!gm || obj) return;
    previousObj = gameObject();
    gm->SpawnBall();
    obj = gm->ball;
}

void Ball::OnCollisionEnter(engine::Collision& collision) {
    GameObject* other = collision.gameObject();
    // The next ball comes at the first can touched, while this one is still flying on.
    if (other && other->CompareTag("can") && !obj) RepositionBall();
}

void Ball::OnTriggerEnter(engine::Collider* other) {
    if (!other || !other->gameObject()->CompareTag("Resetter")) return;
    // Only a ball that already has a successor is removed here; one that touched no can is left to
    // Update(), which brings the next ball first.
    if (previousObj) {
        obj = nullptr;
        engine::Destroy(gameObject());
    }
}

void Ball::Update() {
    // A thrown ball that touches no can still brings the next one: when it drops out of play, comes to
    // rest, or has flown for its time-out.
    if (!thrown || obj || previousObj) return;
    const float dt = engine::Time::deltaTime();
    flying_ += dt;
    auto* rb = GetComponent<engine::Rigidbody>();
    // Slow time adds up only after 0.3 seconds of flight, so the start of a throw is not taken for
    // rest, and any faster frame sets it back to 0.
    resting_ = rb && rb->velocity().magnitude() < 0.2f && flying_ > 0.3f ? resting_ + dt : 0;
    if (transform()->position().y < -3 || resting_ > 0.5f || flying_ >= timeOut) {
        RepositionBall();
        engine::Destroy(gameObject());
    }
}

void Can::OnTriggerEnter(engine::Collider* other) {
    if (!other) return;
    GameObject* go = other->gameObject();
    // The catch zone finishes a can; the boundary merely marks it as fallen, with no score and no
    // check of the level until some can is caught.
    if (go->CompareTag("Resetter")) {
        Caught();
    } else if (go->CompareTag("boundaryCollider")) {
        hasFallen = true;
    }
}

// The level check runs before the score, so the can that clears a level is paid at the updated
// multiplier. Six cans caught one by one after a single ball, starting at 1, give five times 1 and
// then 2, 7 in all.
void Can::Caught() {
    hasFallen = true;
    auto* gm = GameManager_canKnockDown::instance();
    if (gm) gm->GroupFallenCheck();
    if (auto* ui = UIManager_canKnockDown::instance()) ui->UpdateScore();
    // Switching the can off stops its Update() and triggers, so it is caught once. The sound is
    // played by the manager's source, which stays active.
    gameObject()->SetActive(false);
    if (gm && gm->canDroppingSound && gm->droppingSound) gm->canDroppingSound->PlayOneShot(gm->droppingSound);
}

void Can::Update() {
    // A can blasted so fast that it flew past the catch zone is caught all the same once it is far
    // below the stall.
    if (transform()->position().y < -8) Caught();
}

void Can::OnCollisionEnter(engine::Collision& collision) {
    GameObject* other = collision.gameObject();
    if (!other || !other->CompareTag("ball")) return;
    auto* gm = GameManager_canKnockDown::instance();
    if (gm && gm->canHittingSound && gm->hittingSound) gm->canHittingSound->PlayOneShot(gm->hittingSound);
    // The hit sound plays for any can; from here on only for a bomb that has not gone off, as the
    // flag is cleared at the end.
    if (!isBombCan) return;
    const Vector3 at = transform()->position();
    for (engine::Collider* c : engine::Physics::OverlapSphere(at, static_cast<float>(blastRadius)))
        if (auto* body = c ? c->attachedRigidbody() : nullptr)
            body->AddExplosionForce(static_cast<float>(blastForce), at, static_cast<float>(blastRadius), 4,
                                    engine::ForceMode::Impulse);
    if (blastFX) {
        // The effect hangs under the manager, not under the can or the level, so it outlives both.
        GameObject* host = gm ? gm->gameObject() : nullptr;
        GameObject* fx =
            engine::Instantiate(blastFX.get(), at, engine::Quaternion::identity, host ? host->transform() : nullptr);
        fx->SetActive(true);
    }
    if (gm && gm->blastSound) gm->blastSound->Play();
    isBombCan = false;
}

void BlastFlash::Update() {
    t_ += engine::Time::deltaTime();
    // Runs from 0 to 1 over life while the flash grows from 0.5 to 3 and fades out: halfway the
    // scale is 1.75 and the alpha 0.5.
    const float k = std::min(1.f, t_ / life);
    transform()->SetLocalScale(engine::Vector3::one * (0.5f + 2.5f * k));
    if (auto* sr = GetComponent<engine::SpriteRenderer>()) sr->color.a = 1 - k;
    if (t_ >= life) engine::Destroy(gameObject());
}

void PopLabel::Update() {
    if (t_ >= 1) return;
    // Three times real speed makes the pop last a third of a second. The scale follows half a sine
    // wave, 1.4 at the middle and back to 1 at the end, where the early return leaves it.
    t_ = std::min(1.f, t_ + engine::Time::deltaTime() * 3);
    const float s = 1 + 0.4f * std::sin(t_ * 3.14159265f);
    transform()->SetLocalScale(engine::Vector3::one * s);
}

}  // namespace games::canknockdown
