/*
 * Runs a game in which the player drags a screwdriver onto screws and holds a button to drive them
 * in or out. PlayerMovement moves the driver until a ScrewCollider catches its tip, locks the drag
 * and glides it onto the head; from then on the buttons set direction flags that both the bit and
 * the caught screw read each frame. SocketManager gathers the tight flags of its screws and shows
 * the change button once all are in, and ChangeLevel then slides the next socket in. The classes
 * meet through ScrewdriverGameplayMan::instance, which holds the current screw and the sound flag,
 * so most methods check it for null first.
 */
#include "games/crafting/screwdriver/screwdriver.h"

#include <cmath>

#include "engine/core/random.h"
#include "engine/input/input.h"
#include "engine/prefs/prefs.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/tween/tween.h"
#include "games/common/haptics.h"
#include "games/crafting/screwdriver/screwdriver_rules.h"

namespace games::screwdriver {

using engine::Input;
using engine::PlayerPrefs;
using engine::Quaternion;
using engine::Time;
using engine::Vector3;

engine::Ref<ScrewdriverGameplayMan> ScrewdriverGameplayMan::instance;

// ---------------------------------------------------------------- the game manager

void ScrewdriverGameplayMan::Awake() {
    // The first manager to wake keeps the place; a second one doesn't replace it.
    if (!instance) instance = this;
}

void ScrewdriverGameplayMan::OnDestroy() {
    // Only the registered manager clears the reference, so destroying a duplicate leaves the real
    // one reachable.
    if (instance.get() == this) instance = nullptr;
}

PlayerMovement* ScrewdriverGameplayMan::Movement() const {
    return ScrewDriver ? ScrewDriver->GetComponent<PlayerMovement>() : nullptr;
}

void ScrewdriverGameplayMan::Start() {
    if (!isMultiLevels) return;
    SocketChangeButtonStateChange(false);
    // Must be read before InitSocket, which puts the driver back at this position.
    if (ScrewDriver) ScrewDriverInitialPosition = ScrewDriver->position();
    InitSocket();
    // The saved index is passed as the one to avoid, so a new session normally opens on a
    // different socket from the last. The choice is saved at once, as CurrentSocket reads it back
    // from the prefs.
    const int index = GetUniquieNumberElse(PlayerPrefs::GetInt(kLevelKey, 0));
    PlayerPrefs::SetInt(kLevelKey, index);
    if (index < static_cast<int>(Sockets.size())) {
        if (auto* socket = Sockets[static_cast<size_t>(index)].get()) {
            engine::Transform* t = socket->transform();
            Vector3 p = t->localPosition();
            // Only x is centred, since a socket may be parked off to the side; height and depth
            // stay as placed.
            t->SetLocalPosition({0, p.y, p.z});
            socket->SetActive(true);
        }
    }
    SocketChangeButtonStateChange(false);
}

// Puts everything into the starting state: all sockets off with their screws out, the driver back
// under the manager and free to move. Start then switches on the one chosen socket.
void ScrewdriverGameplayMan::InitSocket() {
    for (auto& s : Sockets) {
        if (!s) continue;
        s->SetActive(false);
        if (auto* m = s->GetComponent<SocketManager>()) m->ResetSocket();
    }
    if (ScrewDriver) {
        ScrewDriver->SetParent(transform());
        ScrewDriver->SetPosition(ScrewDriverInitialPosition);
    }
    if (auto* move = Movement()) move->IsMoveAllowed = true;
}

int ScrewdriverGameplayMan::GetUniquieNumberElse(int num) const {
    // The random source is handed in as a function, which keeps the choosing rule in OtherSocket
    // free of engine calls.
    return OtherSocket(num, static_cast<int>(Sockets.size()),
                       [](int count) { return engine::Random::Range(0, count); });
}

int ScrewdriverGameplayMan::CurrentSocket() const {
    return StoredSocket(PlayerPrefs::GetInt(kLevelKey, 0), static_cast<int>(Sockets.size()));
}

void ScrewdriverGameplayMan::PauseSounds() {
    for (auto& b : Buttons)
        if (b) b->PauseSound();
}

// ScrewCollider asks this before letting go of the driver, so a finger holding a button can't pull
// it off the screw.
bool ScrewdriverGameplayMan::CheckIfAnyButtonOfScrewdriverPressed() const {
    for (auto& b : Buttons)
        if (b && b->isPressed) return true;
    return false;
}

void ScrewdriverGameplayMan::SocketChangeButtonStateChange(bool shown) {
    // SocketManager calls this on every physics step, so the state is compared first and SetActive
    // runs only on a real change.
    if (SocketChangeButton && SocketChangeButton->activeSelf() != shown) SocketChangeButton->SetActive(shown);
}

// Swaps sockets in timed steps: the slides start now, the driver changes sockets at 0.22 seconds,
// and at 0.45 the screws are reset, the driver is freed and the index is saved. changing_ stays
// true until that last step, which turns away further calls and keeps SocketManager from showing
// the button.
void ScrewdriverGameplayMan::ChangeLevel() {
    if (Sockets.empty() || changing_) return;
    // The stored index may come from an older build with more sockets: read it within the list.
    const int from = CurrentSocket();
    const int to = GetUniquieNumberElse(from);
    changing_ = true;
    SocketChangeButtonStateChange(false);
    auto* fromSocket = Sockets[static_cast<size_t>(from)]->GetComponent<SocketManager>();
    // Attached to the outgoing socket, the driver rides away with it.
    if (ScrewDriver && fromSocket && fromSocket->PlayerPos) ScrewDriver->SetParent(fromSocket->PlayerPos.get());
    // With no other socket to go to, nothing slides, but the delayed steps still run and put the
    // screws back out.
    if (to != from) {
        if (fromSocket) fromSocket->MoveAway(0.5f);
        engine::GameObject* next = Sockets[static_cast<size_t>(to)].get();
        next->SetActive(true);
        if (auto* m = next->GetComponent<SocketManager>()) m->MoveIn(0.5f);
    }
    Invoke("CarryDriver", 0.22f, [this, to] {
        auto* move = Movement();
        if (move) move->IsMoveAllowed = false;
        auto* toSocket = Sockets[static_cast<size_t>(to)]->GetComponent<SocketManager>();
        if (ScrewDriver && toSocket && toSocket->PlayerPos) {
            engine::GameObject* driver = ScrewDriver->gameObject();
            driver->SetActive(false);
            // The false drops the old world position. With the local position then set to zero,
            // the driver sits exactly on the incoming socket's PlayerPos and rides in with it.
            ScrewDriver->SetParent(toSocket->PlayerPos.get(), false);
            ScrewDriver->SetLocalPosition(Vector3::zero);
            driver->SetActive(true);
        }
    });
    Invoke("SettleSocket", 0.45f, [this, to] {
        // All sockets are reset, the one just left included, so each is ready with its screws out
        // when it comes round again.
        for (auto& s : Sockets)
            if (auto* m = s ? s->GetComponent<SocketManager>() : nullptr) m->ResetSocket();
        // Back under the manager, so the driver no longer follows a socket.
        if (ScrewDriver) ScrewDriver->SetParent(transform());
        auto* move = Movement();
        if (CurrentScrewTriggered && move) {
            // A flag left set would stop every ScrewCollider from catching the driver on the new
            // socket.
            move->IsLockedIntoScrew = false;
            CurrentScrewTriggered = nullptr;
        }
        if (move) move->IsMoveAllowed = true;
        PlayerPrefs::SetInt(kLevelKey, to);
        SocketChangeButtonStateChange(false);
        changing_ = false;
    });
}

// ---------------------------------------------------------------- a socket

void SocketManager::Start() { CurrentScrewsTighs.assign(_Screws.size(), false); }

void SocketManager::FixedUpdate() {
    // Follows the screw list if its length changes. A null entry is recorded as not tight, so it
    // keeps the change button hidden.
    CurrentScrewsTighs.resize(_Screws.size(), false);
    for (size_t i = 0; i < _Screws.size(); ++i) CurrentScrewsTighs[i] = _Screws[i] && _Screws[i]->IsScrewFullTight;
    auto* gm = ScrewdriverGameplayMan::instance.get();
    if (gm && !gm->changing()) gm->SocketChangeButtonStateChange(CheckisSocketTightUp());
}

void SocketManager::ResetSocket() {
    for (auto& s : _Screws) {
        if (!s) continue;
        s->IsScrewFullTight = false;
        // ScrewParent is filled in by Screw::Start, which hasn't run for a screw in a socket that
        // was never active; the transform's parent is the same holder and stands in for it.
        if (engine::Transform* holder = s->ScrewParent ? s->ScrewParent.get() : s->transform()->parent()) {
            Vector3 p = holder->localPosition();
            // Only the height changes, so a screw keeps its place across the socket.
            holder->SetLocalPosition({p.x, kScrewOut, p.z});
        }
    }
}

// Slides 45 units to the left, then parks the socket at +45 and switches it off. From 0 it goes to
// -45, then jumps to 45, so its next MoveIn comes from the right.
void SocketManager::MoveAway(float T) {
    engine::Log::Info("MoveAway");
    engine::Transform* t = transform();
    // Held by reference because the socket may be destroyed before the tween ends; the callback
    // then does nothing.
    engine::Ref<engine::GameObject> self = gameObject();
    engine::DO::LocalMoveX(t, t->localPosition().x - 45.f, T).OnComplete([self] {
        if (auto* go = self.get()) {
            Vector3 p = go->transform()->localPosition();
            go->transform()->SetLocalPosition({45.f, p.y, p.z});
            go->SetActive(false);
        }
    });
}

void SocketManager::MoveIn(float T) { engine::DO::LocalMoveX(transform(), 0.f, T); }

// Reads the flags FixedUpdate collected, so it is as fresh as the last physics step. An empty list
// counts as tight.
bool SocketManager::CheckisSocketTightUp() const {
    for (bool tight : CurrentScrewsTighs)
        if (!tight) return false;
    return true;
}

// ---------------------------------------------------------------- a screw

void Screw::Start() {
    auto* gm = ScrewdriverGameplayMan::instance.get();
    if (gm && graphic) {
        // Every screw looks alike: the manager's mesh and materials.
        if (auto* filter = graphic->GetComponent<engine::MeshFilter>(); filter && gm->MeshScrew)
            filter->SetSharedMesh(gm->MeshScrew);
        if (auto* r = graphic->GetComponent<engine::MeshRenderer>(); r && !gm->MaterialsScrew.empty())
            r->SetSharedMaterials(gm->MaterialsScrew);
    }
    // The holder carries the height while the graphic only spins, so the two motions don't disturb
    // each other.
    ScrewParent = transform()->parent();
}

float Screw::height() const {
    engine::Transform* holder = ScrewParent ? ScrewParent.get() : transform()->parent();
    // Without a holder the screw reads as fully out.
    return holder ? holder->localPosition().y : kScrewOut;
}

void Screw::Update() {
    // The screw moves only while the driver is caught on it. If both direction flags are set,
    // forward wins.
    if (!m_ScrewCollider || !m_ScrewCollider->isTriggered || !m_ScrewDriverRotator) return;
    if (m_ScrewDriverRotator->isRotateForward)
        TieScrew();
    else if (m_ScrewDriverRotator->isRotateBackward)
        UnTieScrew();
}

// Works on the holder's height, checked before each step. The last step may therefore end slightly
// below kScrewIn, and the screw is marked tight on the following frame, when no further step is
// taken.
void Screw::TieScrew() {
    auto* gm = ScrewdriverGameplayMan::instance.get();
    engine::Transform* holder = ScrewParent.get();
    if (!holder) return;
    if (height() > kScrewIn) {
        IsScrewFullTight = false;
        if (gm) gm->IsPlay_ScrewdriverRotationSound = true;
        // Turns 60 * rotationsPerMinute degrees a second, so a value of 6 makes one full turn each
        // second. The sinking below covers movementPerMinute units a second.
        if (graphic) graphic->Rotate(Vector3::up, rotationsPerMinute * 60.f * Time::deltaTime());
        holder->Translate(Vector3::down * (Time::deltaTime() * movementPerMinute));
    } else {
        IsScrewFullTight = true;
        if (gm) {
            // At the end of travel the sound stops and its flag goes off, so pressing again stays
            // silent until a button is released, which sets the flag back.
            gm->PauseSounds();
            gm->IsPlay_ScrewdriverRotationSound = false;
        }
    }
}

void Screw::UnTieScrew() {
    auto* gm = ScrewdriverGameplayMan::instance.get();
    engine::Transform* holder = ScrewParent.get();
    if (!holder) return;
    // Cleared before the height is checked, so the first backward frame already makes the socket
    // count as unfinished.
    IsScrewFullTight = false;
    if (height() < kScrewOut) {
        if (gm) gm->IsPlay_ScrewdriverRotationSound = true;
        if (graphic) graphic->Rotate(Vector3::up, rotationsPerMinute * -60.f * Time::deltaTime());
        holder->Translate(Vector3::up * (Time::deltaTime() * movementPerMinute));
    } else if (gm) {
        gm->PauseSounds();
        gm->IsPlay_ScrewdriverRotationSound = false;
    }
}

// Lets the bit stop turning at the end of travel. The comparison includes heights below kScrewIn,
// because TieScrew can overshoot by part of a step.
bool Screw::isAlreadyFullTieAndSnappedIn() const {
    return m_ScrewCollider && m_ScrewCollider->isTriggered && height() <= kScrewIn;
}

bool Screw::isAlreadyFullUnTieAndSnappedIn() const {
    return m_ScrewCollider && m_ScrewCollider->isTriggered && height() >= kScrewOut;
}

// ---------------------------------------------------------------- the snap zone

bool ScrewCollider::TipInside(const Vector3& tip) const {
    Vector3 local = transform()->InverseTransformPoint(tip);
    // The zone is centred on x and z but reaches upward from the head, with 0.3 allowed below it.
    // A zoneSize.x of 2 accepts -1 to 1.
    return std::abs(local.x) <= zoneSize.x / 2 && std::abs(local.z) <= zoneSize.z / 2 && local.y >= -0.3f &&
           local.y <= zoneSize.y;
}

void ScrewCollider::Update() {
    auto* gm = ScrewdriverGameplayMan::instance.get();
    PlayerMovement* move = gm && gm->ScrewDriver ? gm->ScrewDriver->GetComponent<PlayerMovement>() : nullptr;
    // Entering: the driver's tip comes into the column over the head.
    if (move && zoneEnabled_) {
        const bool inside = TipInside(move->tip());
        // Catches only on the frame the tip crosses in, and only if no other screw holds the
        // driver, so one driver can't be caught by two zones.
        if (inside && !tipWasInside_ && !isTriggered && !move->IsLockedIntoScrew) {
            isTriggered = true;
            zoneEnabled_ = false;
            Snap(move->transform());
        }
        tipWasInside_ = inside;
    } else {
        // Forgotten while the zone is off, so a tip already inside when the zone comes back counts
        // as a fresh entry.
        tipWasInside_ = false;
    }

    // Leaving: a touch dragged far enough from where the snap settled.
    if (!gm || gm->CheckIfAnyButtonOfScrewdriverPressed() || !issnapped || !isTriggered) return;
    if (Input::touchCount() == 0) return;
    const engine::Touch& touch = Input::GetTouch(0);
    const Vector3 at(touch.position.x, touch.position.y, 0);
    if (touch.phase == engine::TouchPhase::Began || touch.phase == engine::TouchPhase::Ended) {
        // Each new touch, and each release, moves the reference point, so only the distance
        // dragged within one touch counts.
        mousePosWhileSnapping = at;
    } else if (touch.phase == engine::TouchPhase::Moved) {
        // Either axis is enough, measured in screen units. From (500, 900) a move to (540, 980)
        // still holds at 40 and 80, while (549, 900) lets go at 49.
        if (std::abs(at.x - mousePosWhileSnapping.x) > 48.f || std::abs(at.y - mousePosWhileSnapping.y) > 88.f) {
            issnapped = false;
            isTriggered = false;
            gm->CurrentScrewTriggered = nullptr;
            if (_playerMovement) {
                // Undoes what Snap set. The driver has to leave the screw's reference point too,
                // or it would go on moving with the screw.
                _playerMovement->IsLockedIntoScrew = false;
                _playerMovement->transform()->SetParent(LevelManager.get());
                _playerMovement->IsMoveAllowed = true;
            }
            // Waits a quarter of a second, so the driver has time to be pulled away before it can
            // be caught again.
            Invoke("ActivateCollider", 0.25f, [this] { ActivateCollider(); });
        }
    }
}

// Marks the screw as current and blocks dragging before the glide starts; otherwise PlayerMovement
// would write the position in the same frames as SnapSequence.
void ScrewCollider::Snap(engine::Transform* driver) {
    auto* gm = ScrewdriverGameplayMan::instance.get();
    if (gm) gm->CurrentScrewTriggered = transform()->parent() ? transform()->parent()->GetComponent<Screw>() : nullptr;
    _playerMovement = driver->GetComponent<PlayerMovement>();
    if (_playerMovement) {
        _playerMovement->IsLockedIntoScrew = true;
        _playerMovement->IsMoveAllowed = false;
    }
    StartCoroutine(SnapSequence(driver));
}

engine::Routine ScrewCollider::SnapSequence(engine::Transform* driver) {
    // The glide lasts several frames, and the driver may be destroyed in between; the reference
    // then reads null and the sequence ends.
    engine::Ref<engine::Transform> d = driver;
    if (!Screwdriver_ReferencePos) co_return;
    driver->SetParent(Screwdriver_ReferencePos.get());
    const Vector3 start = driver->localPosition();
    float t = 0;
    while (true) {
        co_await engine::NextFrame();
        if (!d) co_return;
        if (t > 1.f) break;
        // Grows by 8 a second, so the glide takes about an eighth of a second. At 60 frames a
        // second each step adds 0.133 and the eighth passes 1; the clamp below keeps that step on
        // the target.
        t += Time::deltaTime() * 8.f;
        d->SetLocalPosition(start + (Vector3::zero - start) * std::min(1.f, std::max(0.f, t)));
    }
    d->SetLocalPosition(Vector3::zero);
    PlayScrewHitSound();
    kit::Buzz(kit::Haptic::LightImpact);
    co_await engine::NextFrame();
    SetScrewDriverRotatorRotation();
    co_await engine::WaitForSeconds(0.1f);
    const Vector3 mouse = Input::mousePosition();
    // Taken after the glide and a short pause, so the pull needed to leave is measured from where
    // the finger rests now.
    mousePosWhileSnapping = {mouse.x, mouse.y, 0};
    // Set last, because Update's release check needs it: a finger still moving during the glide
    // can't tear the driver off.
    issnapped = true;
}

void ScrewCollider::PlayScrewHitSound() {
    if (ScrewAttachSound) ScrewAttachSound->Play();
}

void ScrewCollider::SetScrewDriverRotatorRotation() {
    if (!ScrewGraphicForRotation || !_playerMovement || !_playerMovement->RotatorScrewDriverGraphics) return;
    Vector3 e = ScrewGraphicForRotation->localEulerAngles();
    // The bit is aimed at the screw graphic's current angle plus 9 degrees about y, and
    // RotateSmoothly eases it there.
    e.y += 9.f;
    _playerMovement->RotatorScrewDriverGraphics->RotateSmoothly(e);
}

// ---------------------------------------------------------------- the driver's bit

void ScrewDriverRotator::Update() {
    if (isSettingRotationForScrewPlacement) return;
    auto* gm = ScrewdriverGameplayMan::instance.get();
    Screw* current = gm ? gm->CurrentScrewTriggered.get() : nullptr;
    float turn = 0;
    if (isRotateForward) {
        // With no current screw the bit spins freely. On a screw it stops once that screw is fully
        // in, while backward is still allowed.
        if (!current || !current->isAlreadyFullTieAndSnappedIn()) turn = rotationsPerMinute * -60.f * Time::deltaTime();
    } else if (isRotateBackward) {
        if (!current || !current->isAlreadyFullUnTieAndSnappedIn())
            turn = rotationsPerMinute * 60.f * Time::deltaTime();
    }
    // Leaves before the buzz, so the phone vibrates only on frames where the bit really turns.
    if (turn == 0) return;
    transform()->Rotate(Vector3::up, turn);
    kit::Buzz(kit::Haptic::LightImpact);
}

void ScrewDriverRotator::RotateSmoothly(Vector3 euler) {
    // An earlier turn still running would write the same rotation each frame, so it is stopped
    // first.
    StopAllCoroutines();
    StartCoroutine(RotateRoutine(transform()->localRotation(), Quaternion::Euler(euler)));
}

engine::Routine ScrewDriverRotator::RotateRoutine(Quaternion from, Quaternion to) {
    float t = 0;
    while (t <= 1.f) {
        // Grows by 3 a second, about a third of a second in all. The loop ends only after t has
        // passed 1, and the clamp makes that last step land exactly on the target.
        t += Time::deltaTime() * 3.f;
        transform()->SetLocalRotation(Quaternion::Slerp(from, to, std::min(1.f, t)));
        co_await engine::NextFrame();
    }
}

// ---------------------------------------------------------------- the driver's buttons

void ScrewDriverButton::OnMouseDown() {
    isPressed = true;
    if (m_PlayerMovement) {
        m_PlayerMovement->IsScrewingButtonPressed = true;
        // Cancels a drag the same press may have begun, so holding a button doesn't move the
        // driver.
        m_PlayerMovement->isMoveStarted = false;
    }
    auto* gm = ScrewdriverGameplayMan::instance.get();
    // The flag is off while a screw stands at the end of its travel, so pressing on against it
    // makes no sound.
    if (gm && gm->IsPlay_ScrewdriverRotationSound && ScrewingSound) ScrewingSound->Play();
    // One class serves both buttons; isTieScrew picks which direction flag this one holds down
    // until release.
    if (m_ScrewDriverRotator)
        (isTieScrew ? m_ScrewDriverRotator->isRotateForward : m_ScrewDriverRotator->isRotateBackward) = true;
    if (cap) cap->SetLocalPosition({0, 0, 0.12f});
}

void ScrewDriverButton::OnMouseUp() {
    // Turned on again with every release, so the next press is heard even if the last one ended
    // against a stop.
    if (auto* gm = ScrewdriverGameplayMan::instance.get()) gm->IsPlay_ScrewdriverRotationSound = true;
    PauseSound();
    isPressed = false;
    if (m_PlayerMovement) {
        m_PlayerMovement->IsScrewingButtonPressed = false;
        m_PlayerMovement->isMoveStarted = false;
    }
    if (m_ScrewDriverRotator)
        (isTieScrew ? m_ScrewDriverRotator->isRotateForward : m_ScrewDriverRotator->isRotateBackward) = false;
    if (cap) cap->SetLocalPosition(Vector3::zero);
}

void ScrewDriverButton::PauseSound() {
    if (ScrewingSound) ScrewingSound->Pause();
}

// ---------------------------------------------------------------- dragging the driver

Vector3 PlayerMovement::tip() const { return transform()->TransformPoint(tipOffset); }

void PlayerMovement::Start() {
    // The working depth, kept so that a driver freed from a screw returns to the same plane.
    if (objectToPlace) Pos_Z = objectToPlace->position().z;
}

void PlayerMovement::Update() {
    engine::Camera* cam = engine::Camera::main();
    if (!cam || !objectToPlace) return;
    if (Input::GetMouseButtonDown(0)) {
        screenPoint = cam->WorldToScreenPoint(objectToPlace->position());
        const Vector3 m = Input::mousePosition();
        // The gap between driver and pointer is kept for the whole drag, so the driver doesn't
        // jump to the finger. Grabbed at 1.5 with the driver at 2, the offset is 0.5, and a
        // pointer at 3 puts it at 3.5 before the limit. The depth in screenPoint.z is needed to
        // turn a screen point back into a world one.
        offset = objectToPlace->position() - cam->ScreenToWorldPoint({m.x, m.y, screenPoint.z});
        isMoveStarted = true;
        // A press on a driver button lands first: it keeps the driver where it is.
        if (IsScrewingButtonPressed) isMoveStarted = false;
    } else if (Input::GetMouseButtonUp(0)) {
        isMoveStarted = false;
    } else if (isMoveStarted && IsMoveAllowed && !IsScrewingButtonPressed) {
        const Vector3 m = Input::mousePosition();
        const Vector3 p = cam->ScreenToWorldPoint({m.x, m.y, screenPoint.z});
        // The limits apply after the offset, so it is the driver and not the finger that stays in
        // range.
        objectToPlace->SetPosition({ClampToLimit(p.x + offset.x, PlayerLimit_X),
                                    ClampToLimit(p.y + offset.y, PlayerLimit_Y),
                                    IsLockedIntoScrew ? p.z + offset.z : Pos_Z});
    }
}

// ---------------------------------------------------------------- the shadow

void ScrewdriverShadow::LateUpdate() {
    if (!ToFollow) return;
    const Vector3 driver = ToFollow->position();
    const Vector3 own = transform()->position();
    // Runs in LateUpdate, after the drag has moved the driver, so the shadow doesn't trail by a
    // frame. Shift and scale both come from the driver's height above the shadow.
    const ShadowPose pose = ShadowFor(driver.y - own.y);
    pos_X = pose.depthShift;
    // The shadow keeps its own height and follows only x and z; the shift is applied to z,
    // although the field holding it is called pos_X.
    CurrPos = {driver.x, own.y, driver.z + pose.depthShift};
    transform()->SetPosition(CurrPos);
    transform()->SetLocalScale(Vector3::one * (pose.scale * baseScale));
}

}  // namespace games::screwdriver
