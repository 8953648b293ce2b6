/*
 * Runs a pointer-driven cake decorating and car washing game: shared core methods do the work, and
 * two controller revisions plug in their own sounds, scoring, completion and restart. FrameStep
 * handles buttons, decoration, camera and completion, while PointerStep casts a ray from the
 * pointer, moves the gun or spatula and lays or smooths icing balls. Both work on the last ray
 * hit, the progress image, the list of laid balls and EnableSkew, which blocks icing while it is
 * set. Awake prepares settings and audio, and Start then picks the cake shape and schedules the
 * opening of icing. Play goes from icing through smoothing to decoration, and a delayed restart
 * puts a new copy in place, through a small host object if the older revision has one.
 */
#include "games/food/cake/controller.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/assets.h"
#include "engine/core/application.h"
#include "engine/input/input.h"
#include "engine/net/reachability.h"
#include "engine/prefs/prefs.h"
#include "engine/render/camera.h"
#include "engine/render/lighting.h"
#include "engine/render/quality.h"
#include "engine/render/renderer.h"
#include "engine/tween/tween.h"
#include "engine/ui/rect_transform.h"
#include "games/common/haptics.h"
#include "games/common/settings.h"
#include "games/food/cake/car_side.h"
#include "games/food/cake/companions.h"
#include "games/food/cake/wash_spray.h"
#include "shell/game_api.h"

namespace games::cake {

using engine::GameObject;
using engine::Input;
using engine::Log;
using engine::Time;
using engine::Vector3;

namespace {

// Half of the usual 9.81 downward pull.
constexpr float kGravityY = -4.905f;
// Game time runs five times as fast as real time, which matters for every dt factor and delay
// below.
constexpr float kTimeScale = 5.f;

// False for an empty reference as well as for an object hidden by one of its parents.
bool Active(const engine::Ref<GameObject>& go) { return go && go->activeInHierarchy(); }
// Empty references are skipped, so callers may pass optional scene objects without a check of
// their own.
void Show(const engine::Ref<GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}
// A null collider matches no tag, so this can follow a cast that found nothing.
bool TagIs(const engine::Collider* c, std::string_view tag) { return c && c->CompareTag(tag); }
bool Released() { return Input::GetMouseButtonUp(0); }

}  // namespace

// ---------------------------------------------------------------- core

bool CakeControllerCore::isCarWash() const { return gameObject()->name == kCarWashName; }

bool CakeControllerCore::Held() { return Input::GetMouseButton(0); }

// The car wash reads the car painting's image and the cake game reads TouchImage. SetFill and
// AddFill write TouchImage in both games, so in the car wash this value need not move with them.
float CakeControllerCore::Fill() const {
    if (isCarWash()) {
        CarPaintingCore* car = carSide();
        return car && car->fillAmountImage ? car->fillAmountImage->fillAmount : 0.f;
    }
    return TouchImage ? TouchImage->fillAmount : 0.f;
}

// Values outside 0 to 1 are cut to the range, so callers can add small steps without watching for
// the end.
void CakeControllerCore::SetFill(float v) {
    if (TouchImage) TouchImage->fillAmount = std::clamp(v, 0.f, 1.f);
}

// Builds on TouchImage itself and not on Fill(), which may read another image.
void CakeControllerCore::AddFill(float v) {
    if (TouchImage) SetFill(TouchImage->fillAmount + v);
}

// Switches the image's parent, so the frame around the bar goes and comes with the fill.
void CakeControllerCore::SetProgressBarShown(bool shown) {
    if (TouchImage)
        if (engine::Transform* bar = TouchImage->transform()->parent()) bar->gameObject()->SetActive(shown);
}

// Switches only the Rotate component. The object keeps the angle it has reached, and one without
// Rotate is left alone.
void CakeControllerCore::SetSpin(GameObject* go, bool on) {
    if (!go) return;
    if (auto* spin = go->GetComponent<Rotate>()) spin->SetEnabled(on);
}

// A cake shape carries its mesh collider either on itself or on a child named MeshRendererObject.
// The child is returned without a look at its components, so callers must still test for the
// collider; null means neither was found.
GameObject* CakeControllerCore::MeshColliderObject() const {
    if (!currentcake) return nullptr;
    if (currentcake->gameObject()->GetComponent<engine::MeshCollider>()) return currentcake->gameObject();
    engine::Transform* child = currentcake->Find("MeshRendererObject");
    return child ? child->gameObject() : nullptr;
}

// Needs at least one shape: with none the upper bound would be -1, below the lower one, which
// std::clamp does not allow. With 5 shapes a stored 7 becomes 4 and a stored -2 becomes 0, so a
// saved value from a longer list still gives a cake.
int CakeControllerCore::CakeIndexInRange(int stored) const {
    const int count = static_cast<int>(cakeShapes.size());
    if (stored >= 0 && stored < count) return stored;
    const int clamped = std::clamp(stored, 0, count - 1);
    Log::Warning("[MouseClickInstantiate] stored cake shape " + std::to_string(stored) + " does not exist; shape " +
                 std::to_string(clamped) + " is used");
    return clamped;
}

// The sources sit on three objects: the controller, its first child and Table2. Any of them may
// stay null, so the sound methods test before use.
void CakeControllerCore::SetUpAudio() {
    actionAudioSource = GetComponent<engine::AudioSource>();
    if (transform()->childCount() > 0)
        secondaryActionAudioSource = transform()->GetChild(0)->gameObject()->GetComponent<engine::AudioSource>();
    if (Table2) completionAudioSource = Table2->GetComponent<engine::AudioSource>();
}

// Shared start of both revisions: pulsing hints, ambient light, the choice of cake shape, the
// optional random colour and the timer that opens icing.
void CakeControllerCore::BeginGame(bool applyStartingColour) {
    // Endless yoyo between the present scale and the target, 2 seconds each way; z keeps its own
    // value.
    if (decorationBtn)
        engine::DO::Scale(decorationBtn->transform(), Vector3(0.9f, 0.9f, decorationBtn->transform()->localScale().z),
                          2.f)
            .SetEase(engine::Ease::Linear)
            .SetLoops(-1, engine::LoopType::Yoyo);
    if (holdToDecorateText)
        engine::DO::Scale(holdToDecorateText->transform(),
                          Vector3(0.13f, 0.13f, holdToDecorateText->transform()->localScale().z), 2.f)
            .SetEase(engine::Ease::Linear)
            .SetLoops(-1, engine::LoopType::Yoyo);

    if (!isCarWash()) {
        kit::Settings(this)
            .AmbientSky(engine::Color(0.8862745f, 0.682353f, 0.3647059f, 1.f))
            .AmbientEquator(engine::Color(0.5960785f, 0.3098039f, 0.f, 1.f))
            .AmbientGround(engine::Color::white);
        // Set without notifying, so that showing the stored choice does not count as the player
        // changing it.
        if (_vibrate) _vibrate->SetIsOnWithoutNotify(engine::PlayerPrefs::GetInt(kit::kVibrationKey) != 0);
    } else {
        kit::Settings(this)
            .AmbientSky(engine::Color::white)
            .AmbientEquator(engine::Color::white)
            .AmbientGround(engine::Color::black);
    }

    // Shapes take turns from game to game. The index of the next one is stored as soon as this one
    // is shown, so a game left early still moves on. With 4 shapes, a stored 3 shows the last and
    // stores 0.
    if (!cakeShapes.empty()) {
        const int i = CakeIndexInRange(engine::PlayerPrefs::GetInt(kCakeIndexKey, 0));
        if (GameObject* shape = cakeShapes[i].get()) {
            shape->SetActive(true);
            // The first child of the shape is its decorating layer, shown later by EnableSpatula
            // or startDecoratingCake.
            if (shape->transform()->childCount() > 0) decoratingLayer = shape->transform()->GetChild(0)->gameObject();
            currentcake = shape->transform();
        }
        engine::PlayerPrefs::SetInt(kCakeIndexKey, i + 1 == static_cast<int>(cakeShapes.size()) ? 0 : i + 1);
    }

    // Icing stays blocked until StartPasting runs.
    EnableSkew = true;
    // Must lie between 0 and 3, since it indexes the four pastes below and is added to the
    // material and UI offsets.
    RandomColor = engine::Random::Range(0, 4);
    if (applyStartingColour) {
        const engine::Ref<GameObject>* pastes[] = {&PrefabPasteRed, &PrefabPasteBlue, &PrefabPasteGreen,
                                                   &PrefabPasteYellow};
        PrefabPaste = *pastes[RandomColor];
        // Nozzle materials begin at slot 8 of CakeMaterial in the same order as the pastes, so
        // colour 2, green, takes slot 10. The tip is the first grandchild of the gun; each level
        // is tested because GetChild needs an existing child.
        if (IceGun && IceGun->transform()->childCount() > 0 && IceGun->transform()->GetChild(0)->childCount() > 0 &&
            static_cast<int>(CakeMaterial.size()) > 8 + RandomColor)
            if (auto* tip =
                    IceGun->transform()->GetChild(0)->GetChild(0)->gameObject()->GetComponent<engine::MeshRenderer>())
                tip->SetSharedMaterial(CakeMaterial[8 + RandomColor]);
        // The colour buttons begin at slot 6 of UI, so colour 2 brings slot 8 to full scale as the
        // chosen one.
        const size_t highlight = 6 + static_cast<size_t>(RandomColor);
        if (highlight < UI.size() && UI[highlight]) UI[highlight]->transform()->SetLocalScale(Vector3::one);
    }
    Invoke("StartPasting", 7.f, [this] { StartPasting(); });
}

// From here PointerStep may lay balls and play the gun's sound, and the passes may bring the
// hidden gun back.
void CakeControllerCore::StartPasting() { EnableSkew = false; }

// The caller must pass 0 to 3, in the order red, blue, green, yellow; the value indexes the array
// directly.
void CakeControllerCore::SelectColour(int colour) {
    const engine::Ref<GameObject>* pastes[] = {&PrefabPasteRed, &PrefabPasteBlue, &PrefabPasteGreen,
                                               &PrefabPasteYellow};
    PrefabPaste = *pastes[colour];
    if (IceGun && IceGun->transform()->childCount() > 0 && IceGun->transform()->GetChild(0)->childCount() > 0 &&
        static_cast<int>(CakeMaterial.size()) > 8 + colour)
        if (auto* tip =
                IceGun->transform()->GetChild(0)->GetChild(0)->gameObject()->GetComponent<engine::MeshRenderer>())
            tip->SetSharedMaterial(CakeMaterial[8 + colour]);
    // Icing uses a radius of 0.5, while EnableSpatula sets 1.1 for smoothing, so picking a colour
    // returns the balls to the icing size.
    for (GameObject* ball : GameObject::FindGameObjectsWithTag("Sphere"))
        if (auto* c = ball->GetComponent<engine::SphereCollider>()) c->SetRadius(0.5f);
}

// Each enabling begins with icing blocked, and StartPasting is what lifts the block.
void CakeControllerCore::OnEnable() { EnableSkew = true; }
void CakeControllerCore::OnDisable() { StopWashSpraySound(); }
// The flag is ignored: the spray is silenced on pausing and on resuming alike, since a looping
// sound could otherwise outlast the press that began it.
void CakeControllerCore::OnApplicationPause(bool) { StopWashSpraySound(); }
void CakeControllerCore::OnApplicationFocus(bool) { StopWashSpraySound(); }

// Stops the source only when its own clip is the gun or spatula sound, so another clip assigned to
// it plays on.
void CakeControllerCore::StopWashSpraySound() {
    auto* src = actionAudioSource.get();
    if (!src) return;
    if (src->clip && (src->clip == IceGunSound || src->clip == SpatulaSound)) src->Stop();
}

// Stops both action sources whatever they are playing, unlike StopWashSpraySound, which looks at
// the clip first.
void CakeControllerCore::StopActionSounds() {
    if (auto* a = actionAudioSource.get()) a->Stop();
    if (auto* b = secondaryActionAudioSource.get()) b->Stop();
}

// Casts from the pointer shifted by the offset in screen space, so an offset of 250 in y aims
// above the finger and the tool stays visible. The result goes into the member hit, which the
// following steps read and change; every call overwrites the one before.
bool CakeControllerCore::Ray(Vector3 offset) {
    engine::Camera* cam = engine::Camera::main();
    // Cleared first, so that a missing camera cannot leave an old collider behind for the steps
    // that read hit.
    hit = {};
    if (!cam) return false;
    Vector3 pointer = Input::mousePosition();
    engine::Ray ray = cam->ScreenPointToRay(Vector3(pointer.x + offset.x, pointer.y + offset.y, offset.z));
    return engine::Physics::Raycast(ray, hit, kRayLength, engine::Physics::AllLayers) && hit.collider;
}

// Closes a share dt * k of the gap: with k = 5 and dt = 0.02 that is a tenth. The share is capped
// at 1, so a long frame lands on the point and does not shoot past it.
void CakeControllerCore::MoveToward(GameObject* go, const Vector3& point, float k, float dt) {
    if (!go) return;
    Vector3 a = go->transform()->position();
    go->transform()->SetPosition(a + (point - a) * std::clamp(dt * k, 0.f, 1.f));
}

// Pulls hit.point towards the gun before the gun moves, so the gun lags more than with MoveToward
// alone. With dt = 0.02, a gun at 0 and a hit at 10, the point becomes 8 and the gun goes to 0.8.
// The changed hit.point stays for later steps.
void CakeControllerCore::DoubleFollow(float dt) {
    if (!IceGun) return;
    Vector3 gun = IceGun->transform()->position();
    hit.point = gun + (hit.point - gun) * std::clamp(dt * 40.f, 0.f, 1.f);
    MoveToward(IceGun.get(), hit.point, 5.f, dt);
}

// The late step of the newer revision, the physics step of the older one.
void CakeControllerCore::PointerStep(float dt) {
    // In a revision that idles during decoration the pointer no longer moves tools, but a release
    // must still silence the sounds before the step ends.
    if (idleWhileDecorating() && isDecorationStarted) {
        if (Released()) StopActionSounds();
        return;
    }
    // Comes before the held check, because the button is no longer held when the release is
    // reported and the step would end without the clean-up.
    if (Released()) OnPointerReleased();
    if (!Held()) return;

    if (Active(IceGun)) {
        // This first cast is the one that lays icing; the second, a hair to the other side, only
        // moves the gun on and plays its sound.
        if (Ray({0.01f, 250.f, 0.f}) && TagIs(hit.collider, "Cake")) {
            MoveToward(IceGun.get(), hit.point, 5.f, dt);
            if (!EnableSkew) {
                PlayGunOneShot();
                // Counts from Awake and is separate from EnableSkew: both waits must be over
                // before a ball is laid.
                if (!isCarWash() && Time::time() - createdAt_ > 2.f) {
                    if (IceGun->transform()->childCount() > 0)
                        if (auto* nozzle =
                                IceGun->transform()->GetChild(0)->gameObject()->GetComponent<engine::Animator>();
                            nozzle && !nozzle->enabled())
                            nozzle->SetEnabled(true);
                    // The revision can refuse a point here. It is asked only when there is a paste
                    // to lay.
                    if (PrefabPaste && AcceptIcingPoint(hit.point)) {
                        GameObject* ball = engine::Instantiate(PrefabPaste.get(), hit.point, rot);
                        if (ball) {
                            // Hung on the cake that was hit while keeping its world position, so
                            // the ball turns with the cake from then on.
                            ball->transform()->SetParent(hit.collider->transform(), true);
                            AddFill(icingProgress());
                            // Smoothing later works from this list: how many balls are left
                            // decides when it is complete.
                            coloredSpheres.emplace_back(ball);
                        }
                        if (isSideBarOpened) CloseSideBar();
                    }
                }
            }
        }
        if (Ray({-0.01f, 250.f, 0.f}) && TagIs(hit.collider, "Cake")) {
            MoveToward(IceGun.get(), hit.point, 5.f, dt);
            if (!EnableSkew) PlayGunOneShot();
        }
    }
    // By now hit holds the result of the second gun cast, if the gun was active; each pass makes
    // its own cast before it uses hit.
    if (isCarWash())
        CarWashPass(dt);
    else
        CakePass(dt);
}

// Works on the hit its caller has just cast. The tag is copied once, as the steps below change
// hit.point but not the collider.
void CakeControllerCore::GunFollowAndSpatula(float dt, bool carWash) {
    const std::string tag = hit.collider ? hit.collider->tag() : std::string();
    // The gun's own collider is left out, or the gun would follow itself. Cake hits are left to
    // the calling pass.
    if (Active(IceGun) && tag != "IceGun" && tag != "Cake" && tag != "Top") {
        MoveToward(IceGun.get(), hit.point, 10.f, dt);
        // Any value other than 5 makes FrameStep aim the gun at the cake and not along the fixed
        // direction.
        starttime = 1.f;
    }
    if (!Active(Spatula)) return;
    // Draws the target depth towards z = -10 before the spatula follows: 80% of the way at dt =
    // 0.02, all of it from 0.025 on.
    hit.point.z += (-10.f - hit.point.z) * std::clamp(dt * 40.f, 0.f, 1.f);
    if (tag != "Top" && tag != "Spatula" && tag != "Cake" && tag != "Sphere" && tag != "SphereTop") {
        MoveToward(Spatula.get(), hit.point, 10.f, dt);
        PlaySpatulaSlide();
    }
    if (tag == "SphereTop") PlaySpatulaOneShot();
    if (tag == "Sphere" && hit.collider) {
        GameObject* ball = hit.collider->gameObject();
        // The component that turns the spatula to its target is switched on at the first ball
        // touched.
        if (auto* face = Spatula->GetComponent<PlayerCamera>()) face->SetEnabled(true);
        PlaySpatulaOneShot();
        auto* check = ball->GetComponent<SkewCheck>();
        // Smoothing happens only in the spatula stage, when EnableSkew is set, and once per ball,
        // as SmoothBall sets skewed.
        if (EnableSkew && check && !check->skewed) SmoothBall(ball, !carWash, dt);
    }
}

// Replaces the ball's rough mesh with its first child, the smoothed look. The cake pass destroys
// the old renderer and colliders, while the car wash only switches them off and also moves the
// spatula on.
void CakeControllerCore::SmoothBall(GameObject* ball, bool cakePass, float dt) {
    Log::Info("Removed");
    auto* check = ball->GetComponent<SkewCheck>();
    GameObject* look = ball->transform()->childCount() > 0 ? ball->transform()->GetChild(0)->gameObject() : nullptr;
    if (cakePass) {
        // Added before the scoring, so a revision that sets the fill outright while scoring has
        // the last word.
        AddFill(0.0005f);
        ScoreSmoothedBall(ball);
        engine::Destroy(ball->GetComponent<engine::MeshRenderer>());
        // Without a collider the ball no longer catches the pointer ray, which can then reach the
        // balls behind it.
        engine::Destroy(ball->GetComponent<engine::SphereCollider>());
        if (look) {
            look->SetActive(true);
            engine::Destroy(look->GetComponent<engine::SphereCollider>());
            // The height guard is switched off so that it does not shift the look once it is
            // shown.
            if (auto* guard = look->GetComponent<RepositionCheck>()) guard->SetEnabled(false);
        }
        if (check) check->SetEnabled(false);
    } else {
        if (auto* c = ball->GetComponent<engine::SphereCollider>()) c->SetEnabled(false);
        ScoreSmoothedBall(ball);
        if (auto* r = ball->GetComponent<engine::MeshRenderer>()) r->SetEnabled(false);
        if (look) {
            look->SetActive(true);
            if (auto* c = look->GetComponent<engine::SphereCollider>()) c->SetEnabled(false);
            if (auto* guard = look->GetComponent<RepositionCheck>()) guard->SetEnabled(false);
        }
        if (check) check->SetEnabled(false);
        MoveToward(Spatula.get(), hit.point, 16.f, dt);
    }
    if (check) check->skewed = true;
}

// The cake game's share of a pointer step: follow with the active tool, play its sound and remove
// balls of another colour. New balls are laid earlier, in PointerStep.
void CakeControllerCore::CakePass(float dt) {
    const Vector3 pointer = Input::mousePosition();
    const float h = static_cast<float>(engine::Screen::height());
    // Both limits use the screen height, also the one for x. At a height of 1600 the pointer
    // counts from y = 400 to 1280 and from x = 160 on.
    if (pointer.y < h / 4.f || pointer.y > h * 4.f / 5.f || pointer.x < h / 10.f) return;
    // Tied to EnableSkew, so the gun that EnableSpatula hides does not come back during smoothing.
    if (IceGun && !IceGun->activeSelf() && !EnableSkew) IceGun->SetActive(true);
    if (!Ray({0.f, 250.f, 0.f})) return;
    const std::string tag = hit.collider->tag();
    GameObject* hitObject = hit.collider->gameObject();
    GunFollowAndSpatula(dt, false);
    if (tag == "PositionCheck") {
        MoveToward(IceGun.get(), hit.point, 5.f, dt);
        if (!EnableSkew) PlayGunOneShot();
    }
    if (tag == "Cake") {
        // Two calls let the gun gain more ground in one step. The second starts from the point the
        // first has drawn in: after 8 and 0.8 in the example above, the point becomes 6.56 and the
        // gun about 1.38.
        DoubleFollow(dt);
        if (!EnableSkew) PlayGunOneShot();
        DoubleFollow(dt);
        if (!EnableSkew) PlayGunOneShot();
    }
    if (tag == "Sphere" && Active(IceGun)) {
        PlayGunOneShot();
        auto* paste = PrefabPaste ? PrefabPaste->GetComponent<engine::MeshRenderer>() : nullptr;
        auto* ball = hitObject->GetComponent<engine::MeshRenderer>();
        // Shared materials are compared, so two balls made from the same paste count as the same
        // colour.
        if (paste && ball && paste->sharedMaterial() != ball->sharedMaterial()) {
            // Icing over a ball of another colour takes it away.
            std::erase_if(coloredSpheres,
                          [hitObject](const engine::Ref<GameObject>& b) { return b.get() == hitObject; });
            // Already out of coloredSpheres, so it does not count among the balls still to be
            // smoothed. The progress it earned when laid is kept.
            engine::Destroy(hitObject);
        }
    }
    if (tag == "Untagged" && Active(IceGun)) {
        MoveToward(IceGun.get(), hit.point, 5.f, dt);
        OnUntaggedHit();
    }
    // Every case but the spatula on the cake clears CakeTopEnable, which lets FrameStep sink the
    // camera again.
    if (tag == "Cake" && Active(Spatula))
        PlaySpatulaOneShot();
    else
        CakeTopEnable = false;
}

// The car wash's share of a pointer step. The end of a pass is tested before the cast, so it
// depends on the earlier steps and not on what the pointer touches now.
void CakeControllerCore::CarWashPass(float dt) {
    CarPaintingCore* car = carSide();
    // Needs both a 90% fill and more than 1000 soap counts. With triesCounter at 1 the car is
    // finished; otherwise the soap pass ends and the water button is offered.
    if (car && car->fillAmountImage && car->fillAmountImage->fillAmount >= 0.9f && soapCount > 1000) {
        collidedCount = 0;
        if (triesCounter == 1) {
            CarFinished();
            // The gun and the controller have just been switched off, so nothing further may move
            // or show them.
            return;
        }
        SoapPassDone();
        isSoapDone = true;
        car->showWaterBtn();
    }
    if (IceGun && !IceGun->activeSelf() && !EnableSkew) IceGun->SetActive(true);
    // The shift is a field here, not the fixed 250 of the cake pass.
    if (!Ray(sprayGunDifference)) return;
    engine::Transform* carrier = hit.transform();
    // The hit transform can be a parent that carries the collider. Its tag decides the CakeTop and
    // CakeBody cases, and the collider's own tag decides the rest.
    GameObject* hitObject = carrier ? carrier->gameObject() : hit.collider->gameObject();
    const std::string objectTag = hitObject->tag();
    if (objectTag == "CakeTop") {
        CakeTopEnable = true;
        hitObject->SetActive(false);
        if (UI.size() > 16) Show(UI[16], true);
    }
    // Sphere and Untagged hits leave the flag as it was, so the camera does not change direction
    // over them.
    if (objectTag != "CakeTop" && objectTag != "Sphere" && objectTag != "Untagged") CakeTopEnable = false;
    if (objectTag == "CakeBody") {
        CakeTopEnable = false;
        hitObject->SetActive(false);
        if (UI.size() > 15) Show(UI[15], true);
    }
    GunFollowAndSpatula(dt, true);
    const std::string tag = hit.collider ? hit.collider->tag() : std::string();
    if (tag == "PositionCheck") {
        MoveToward(IceGun.get(), hit.point, 5.f, dt);
        if (!EnableSkew) {
            PlayGunOneShot();
            // At 0.0008 a step, an empty bar needs about 1250 steps to fill.
            AddFill(0.0008f);
        }
    }
    if (tag == "Cake") {
        DoubleFollow(dt);
        if (!EnableSkew) {
            PlayGunOneShot();
            AddFill(0.0008f);
        }
        // The second follow moves the gun on but adds no fill, so a step on the cake counts once.
        DoubleFollow(dt);
        if (!EnableSkew) PlayGunOneShot();
    }
}

// The per-frame step, before the pointer step.
void CakeControllerCore::FrameStep(float dt) {
    // Runs every frame, so the tests on the cone gun and the spatula matter: EnableSpatula hides
    // the button, and the fill alone could bring it back.
    if (coneGun && !Active(Spatula) && coneGun->activeInHierarchy() && TouchImage &&
        TouchImage->fillAmount >= icingDoneFill())
        Show(ButtonEnable, true);

    if (isDecorationStarted) {
        GameObject* gun = decorationGun.get();
        auto* spin = gun ? gun->GetComponent<Rotate>() : nullptr;
        engine::TrailRenderer* trail = nullptr;
        // The trail sits on the first grandchild of the hint; a hint without that depth simply has
        // no trail to switch.
        if (decorationHint && decorationHint->transform()->childCount() > 0 &&
            decorationHint->transform()->GetChild(0)->childCount() > 0)
            trail = decorationHint->transform()
                        ->GetChild(0)
                        ->GetChild(0)
                        ->gameObject()
                        ->GetComponent<engine::TrailRenderer>();
        // Once isItemsEnded is set, holding on has no effect. Only the release below clears it, so
        // decorating goes on with a fresh press.
        if (Held() && !isItemsEnded) {
            DecorationSounds(true);
            // A gun that is not yet spinning marks the start of a press, so the hint and trail are
            // hidden once and not on every frame.
            if (spin && !spin->enabled()) {
                spin->SetEnabled(true);
                Show(holdToDecorateText, false);
                if (trail) trail->SetEnabled(false);
            }
        } else {
            DecorationSounds(false);
        }
        if (Released()) {
            DecorationSounds(false);
            if (spin) spin->SetEnabled(false);
            Show(holdToDecorateText, true);
            if (trail) trail->SetEnabled(true);
            isItemsEnded = false;
        }
    }
    // CompletionStep lowers the flag itself, or the ending would start anew each frame.
    if (restartLevelNow) CompletionStep();

    // The camera climbs 4.5 units per second over the cake top until it passes 18, and sinks at
    // 2.25 until it drops below 12. With dt = 0.02 that is 0.09 up or 0.045 down per frame.
    if (CameraEffect)
        if (engine::Camera* cam = engine::Camera::main()) {
            engine::Transform* t = cam->transform();
            Vector3 p = t->position();
            if (CakeTopEnable && p.y <= 18.f)
                t->SetPosition(p + Vector3(0, 15.f * std::clamp(dt * 0.3f, 0.f, 1.f), 0));
            else if (!CakeTopEnable && p.y >= 12.f)
                t->SetPosition(p - Vector3(0, 15.f * std::clamp(dt * 0.15f, 0.f, 1.f), 0));
        }

    if (currentcake && IceGun) {
        // An exact comparison is enough here, as the value is assigned and not summed up.
        if (starttime == 5.f)
            IceGun->transform()->LookAt(Vector3(0, 0, 1));
        else if (IceGun->activeInHierarchy())
            IceGun->transform()->LookAt(currentcake.get());
    }
    // Called on every frame, so each revision tests for itself whether smoothing is under way and
    // complete.
    SmoothingCompletionStep();
}

// Smoothing is complete before every ball has been touched, so the rest get their smoothed look
// here. No score is added and the list is kept; entries whose ball is gone are skipped.
void CakeControllerCore::TreatRemainingBalls() {
    for (const auto& ref : coloredSpheres) {
        GameObject* ball = ref.get();
        if (!ball) continue;
        engine::Destroy(ball->GetComponent<engine::MeshRenderer>());
        engine::Destroy(ball->GetComponent<engine::SphereCollider>());
        if (auto* check = ball->GetComponent<SkewCheck>()) check->SetEnabled(false);
        if (ball->transform()->childCount() > 0) {
            GameObject* look = ball->transform()->GetChild(0)->gameObject();
            look->SetActive(true);
            engine::Destroy(look->GetComponent<engine::SphereCollider>());
            if (auto* guard = look->GetComponent<RepositionCheck>()) guard->SetEnabled(false);
        }
    }
}

// Shows the one gun that matches and hides the others of the five. A gun outside the five, or an
// empty one, leaves them all hidden.
void CakeControllerCore::ChooseItem(const engine::Ref<GameObject>& item, const engine::Ref<GameObject>& gun) {
    PrefabPaste = item;
    for (const engine::Ref<GameObject>* g : {&coneGun, &cherryGun, &umbrellaGun, &pasteriGun, &greenTreeGun})
        Show(*g, g->get() == gun.get());
}

// ---------------------------------------------------------------- decoration and the menu

void CakeControllerCore::startDecoratingCake(GameObject* button) {
    if (Complete)
        if (auto* ps = Complete->GetComponent<engine::ParticleSystem>()) ps->Stop();
    DecorationSounds(false);
    SetProgressBarShown(false);
    Show(decorationBtnText, false);
    Show(arrow1Btn, false);
    Show(arrow2Btn, false);
    Show(IceGun, true);
    Show(coneGun, false);
    Show(Colors, false);
    Show(decorationParticles, true);
    Show(gamePlayParticles, false);
    // Retagged and with its collider off, the cake no longer passes the Cake test that lays icing.
    // Shapes with their mesh in a child need the same done there.
    if (currentcake) {
        GameObject* cake = currentcake->gameObject();
        cake->SetTag("Untagged");
        if (auto* mc = cake->GetComponent<engine::MeshCollider>()) {
            mc->SetEnabled(false);
            cake->SetTag("Untagged");
        } else if (engine::Transform* child = currentcake->Find("MeshRendererObject")) {
            if (auto* c = child->gameObject()->GetComponent<engine::MeshCollider>()) c->SetEnabled(false);
            child->gameObject()->SetTag("Untagged");
        }
    }
    Show(decoratingLayer, true);
    if (button) button->SetActive(false);
    if (_camera) {
        // Both triggers are cleared first, so that one still waiting from an earlier press cannot
        // undo the new move.
        _camera->ResetTrigger("focusIt");
        _camera->ResetTrigger("removeFocus");
        _camera->SetTrigger("focusIt");
    } else if (cameraNeededToDecorate()) {
        // A revision that needs the camera stops here, before the spatula is hidden and the
        // decoration routine starts.
        Log::Warning("[MouseClickInstantiate] no camera animator to focus the cake");
        return;
    }
    Show(Spatula, false);
    StartCoroutine(DecorationStart());
}

// Waits for the camera move, then opens a random layout. The tree runs from decorationItems to a
// combination, then to a stage whose children are the spots, the hint and the gun, in that order.
engine::Routine CakeControllerCore::DecorationStart() {
    co_await engine::WaitForSeconds(4.f);
    // The table and cake must stand still while spots are filled; CompletionStep sets them turning
    // again.
    SetSpin(Table2.get(), false);
    if (currentcake) SetSpin(currentcake->gameObject(), false);
    // Comes before the layout checks, so the revision's own controls appear even for a shape
    // without decorations.
    OnDecorationReady();
    engine::Transform* items = currentcake ? currentcake->Find("decorationItems") : nullptr;
    if (!items || items->childCount() == 0) {
        Log::Warning("[MouseClickInstantiate] this cake shape has no decoration layout");
        co_return;
    }
    combinationIndex = engine::Random::Range(0, items->childCount());
    engine::Transform* combination = items->GetChild(combinationIndex);
    combination->gameObject()->SetActive(true);
    if (combination->childCount() == 0) co_return;
    engine::Transform* stage = combination->GetChild(0);
    stage->gameObject()->SetActive(true);
    // The last two children are not spots. A stage with 10 children has 8 spots, its hint at index
    // 8 and its gun at index 9.
    const int spots = stage->childCount() - 2;
    if (spots < 0) {
        Log::Warning("[MouseClickInstantiate] a decoration stage without its hint and gun");
        co_return;
    }
    decorationItemsCount = spots;
    decorationHint = stage->GetChild(spots)->gameObject();
    decorationGun = stage->GetChild(spots + 1)->gameObject();
    // Set last, because FrameStep and PointerStep change their behaviour on it and use the gun and
    // hint stored just above.
    isDecorationStarted = true;
}

// Sends the camera back and leaves the celebration to DoneWait, which starts it 4 seconds later.
void CakeControllerCore::doneBtnFun(GameObject* button) {
    Show(IceGun, false);
    Show(decorationItemsScrollBar, false);
    if (button) button->SetActive(false);
    if (_camera) {
        _camera->ResetTrigger("focusIt");
        _camera->ResetTrigger("removeFocus");
        _camera->SetTrigger("removeFocus");
    }
    StartCoroutine(DoneWait());
}

engine::Routine CakeControllerCore::DoneWait() {
    co_await engine::WaitForSeconds(4.f);
    Show(Complete, true);
    if (Complete)
        if (auto* ps = Complete->GetComponent<engine::ParticleSystem>()) ps->Play();
    OnFinishedAfterDone();
}

void CakeControllerCore::OpenSideBar() { SlideSideBar(true); }
void CakeControllerCore::CloseSideBar() { SlideSideBar(false); }

// The flag changes at once but the open and close buttons swap a second later, after the slide.
// PointerStep closes the bar when a ball is laid, and the early flag keeps the next ball from
// closing it again.
void CakeControllerCore::SlideSideBar(bool open) {
    isSideBarOpened = open;
    if (!UI.empty() && UI[0])
        if (auto* a = UI[0]->GetComponent<engine::Animator>()) {
            a->ResetTrigger("openSideBar");
            a->ResetTrigger("closeSideBar");
            a->SetTrigger(open ? "openSideBar" : "closeSideBar");
        }
    if (open)
        Invoke("CompleteOpen", 1.f, [this] { CompleteOpen(); });
    else
        Invoke("CompleteClose", 1.f, [this] { CompleteClose(); });
}

void CakeControllerCore::CompleteOpen() {
    Show(closePanelBtn, true);
    Show(openPanelBtn, false);
}

void CakeControllerCore::CompleteClose() {
    Show(closePanelBtn, false);
    Show(openPanelBtn, true);
}

// Counterpart of EnvironmentOn: each shows its own pair of UI slots, hides the other's and sets
// the light in slot 14, to 1.1 here and 1.5 there.
void CakeControllerCore::BGon() {
    Show(BGEnable, true);
    Show(Environment, false);
    for (size_t i : {12u, 13u})
        if (i < UI.size()) Show(UI[i], true);
    for (size_t i : {10u, 11u})
        if (i < UI.size()) Show(UI[i], false);
    if (UI.size() > 14 && UI[14])
        if (auto* light = UI[14]->GetComponent<engine::Light>()) light->intensity = 1.1f;
}

void CakeControllerCore::EnvironmentOn() {
    Show(Environment, true);
    Show(BGEnable, false);
    for (size_t i : {10u, 11u})
        if (i < UI.size()) Show(UI[i], true);
    for (size_t i : {12u, 13u})
        if (i < UI.size()) Show(UI[i], false);
    if (UI.size() > 14 && UI[14])
        if (auto* light = UI[14]->GetComponent<engine::Light>()) light->intensity = 1.5f;
}

// Empty in the core, as each revision has its own switch to smoothing.
void CakeControllerCore::EnableSpatula() {}

// Ends the wash and chooses the next car. Without a car side it changes nothing and returns false,
// and the callers then schedule no restart.
bool CakeControllerCore::FinishCarPass() {
    CarPaintingCore* car = carSide();
    if (!car) return false;
    Show(car->fillingBarObject, false);
    if (endingParticles) endingParticles->Play();
    if (car->endingParticles) car->endingParticles->Play();
    Show(IceGun, false);
    if (waterParticles) waterParticles->gameObject()->SetActive(false);
    if (waterParticles1) waterParticles1->gameObject()->SetActive(false);
    if (scriptObj) scriptObj->SetEnabled(false);
    // Ends the per-frame work of this controller. The callers set the delayed restart after this,
    // so that timer must not depend on the controller being enabled.
    SetEnabled(false);
    for (const auto& ref : car->carComponents)
        if (engine::MeshRenderer* r = ref.get()) {
            auto materials = r->sharedMaterials();
            // Takes out the second material, if there is one, and keeps the first; later ones move
            // down a slot.
            if (materials.size() > 1) materials.erase(materials.begin() + 1);
            r->SetSharedMaterials(std::move(materials));
        }
    const int cars = static_cast<int>(car->myCars.size());
    // With 3 cars, index 2 goes on to 0; with none it stays 0. The result is stored for the next
    // game.
    car->selectedCarIndex = cars > 0 ? (car->selectedCarIndex + 1 >= cars ? 0 : car->selectedCarIndex + 1) : 0;
    engine::PlayerPrefs::SetInt(kCarIndexKey, car->selectedCarIndex);
    return true;
}

// ---------------------------------------------------------------- the newer revision

namespace newGames {

engine::Ref<MouseClickInstantiate> MouseClickInstantiate::instance;
// Static, so the count goes on across restarts, each of which makes a new controller.
int MouseClickInstantiate::adcount = 0;

// The physics step grows with the time scale, 5 * 0.02 = 0.1, so the faster clock does not bring
// more physics steps per real second.
void MouseClickInstantiate::Awake() {
    instance = this;
    // Given back when the last of a run of restarts is left.
    kit::Settings(this).Gravity3D(Vector3(0, kGravityY, 0)).TimeScale(kTimeScale).FixedStep(kTimeScale * 0.02f);
    SetUpAudio();
    // Start of the two-second wait that PointerStep keeps before the first ball.
    createdAt_ = Time::time();
}

void MouseClickInstantiate::Start() {
    instance = this;
    BeginGame(true);
}

// A restart makes the new controller before the old one is destroyed, so instance may already
// point to the new one. The old one must then leave it alone.
void MouseClickInstantiate::OnDestroy() {
    if (instance.get() != this) return;
    StopWashSpraySound();
    instance = nullptr;
}

void MouseClickInstantiate::Update() { FrameStep(Time::deltaTime()); }

void MouseClickInstantiate::LateUpdate() {
    // Tested every frame, so a looping spray also ends when a touch disappears without a button
    // release.
    if (!IsWashSprayInputHeld()) StopWashSpraySound();
    PointerStep(Time::deltaTime());
}

// If touches are reported they decide alone, and an ended or cancelled one does not count. The
// mouse is asked only when there are none.
bool MouseClickInstantiate::IsWashSprayInputHeld() {
    auto touches = Input::touches();
    if (!touches.empty()) {
        for (const engine::Touch& t : touches)
            if (t.phase == engine::TouchPhase::Began || t.phase == engine::TouchPhase::Moved ||
                t.phase == engine::TouchPhase::Stationary)
                return true;
        return false;
    }
    return Input::GetMouseButton(0);
}

// Keeps one looping sound going while the pointer is held and can be called every frame: the same
// clip is not restarted, and only a change of clip stops the source first.
void MouseClickInstantiate::PlayWashSpraySound() {
    if (!IsWashSprayInputHeld()) {
        StopWashSpraySound();
        return;
    }
    if (!actionAudioSource) actionAudioSource = GetComponent<engine::AudioSource>();
    auto* src = actionAudioSource.get();
    if (!src) return;
    // The later pass has its own sound but falls back to the gun's when SpatulaSound is not set.
    std::shared_ptr<engine::AudioClip> clip = triesCounter >= 1 && SpatulaSound ? SpatulaSound : IceGunSound;
    if (!clip) return;
    if (src->clip != clip) {
        src->Stop();
        src->clip = clip;
    }
    src->loop = true;
    src->volume = actionSoundVolume;
    src->pitch = triesCounter > 0 ? 1.f : 0.9f;
    if (!src->isPlaying()) src->Play();
}

// Refused while the source is still playing. The pointer passes ask several times per step, and
// this turns those calls into one sound after another and not a pile.
void MouseClickInstantiate::OneShot(const std::shared_ptr<engine::AudioClip>& clip, float pitch) {
    auto* src = actionAudioSource.get();
    if (!src || !clip || src->isPlaying()) return;
    src->volume = actionSoundVolume;
    src->pitch = pitch;
    src->PlayOneShot(clip);
}

void MouseClickInstantiate::PlayGunOneShot() { OneShot(IceGunSound, 0.9f); }
void MouseClickInstantiate::PlaySpatulaOneShot() { OneShot(SpatulaSound, 0.7f); }

// Uses the second source, so the slide can sound while the main source is busy.
void MouseClickInstantiate::PlaySpatulaSlide() {
    auto* src = secondaryActionAudioSource.get();
    if (!src || !SpatulaSound || src->isPlaying()) return;
    src->volume = actionSoundVolume;
    src->pitch = 0.7f;
    src->PlayOneShot(SpatulaSound);
}

void MouseClickInstantiate::PlayDecorationSound() {
    auto* src = actionAudioSource.get();
    if (!src || src->isPlaying() || !IceGunSound) return;
    src->volume = actionSoundVolume;
    src->pitch = 1.f;
    src->PlayOneShot(IceGunSound);
}

// Plays the clip set on the source itself. Stopping first makes it begin at the start, even if it
// was already running.
void MouseClickInstantiate::PlayCompletionSound() {
    auto* src = completionAudioSource.get();
    if (!src || !src->clip) return;
    src->Stop();
    src->loop = false;
    src->pitch = 1.f;
    src->volume = completionSoundVolume;
    src->Play();
}

// Called every frame of the decoration stage, so the sources are stopped only if the main one is
// still playing.
void MouseClickInstantiate::DecorationSounds(bool held) {
    if (held) {
        PlayDecorationSound();
        return;
    }
    if (auto* src = actionAudioSource.get(); src && src->isPlaying()) StopActionSounds();
}

void MouseClickInstantiate::OnPointerReleased() {
    // Forgets the last point, so a new press can lay a ball right beside the previous one.
    hasLastIcingPoint = false;
    StopActionSounds();
    if (soapParticles) {
        soapParticles->Stop();
        if (soapParticles1) soapParticles1->Stop();
        if (waterParticles1) waterParticles1->Stop();
        if (waterParticles) waterParticles->Stop();
    }
    if (IceGun && IceGun->transform()->childCount() > 0)
        if (auto* nozzle = IceGun->transform()->GetChild(0)->gameObject()->GetComponent<engine::Animator>();
            nozzle && nozzle->enabled())
            nozzle->SetEnabled(false);
}

bool MouseClickInstantiate::ShouldPlaceIcing(const Vector3& point) {
    if (hasLastIcingPoint && (point - lastIcingPoint).sqrMagnitude() < minIcingPointDistance * minIcingPointDistance)
        return false;
    lastIcingPoint = point;
    hasLastIcingPoint = true;
    return true;
}

// Counts a ball once, since it must be in the list and is taken out here. The fill is then the
// share of the target reached: 12 of 48 gives 0.25, whatever was added before.
void MouseClickInstantiate::RegisterSmoothedSphere(GameObject* ball) {
    if (!smoothingStarted || !engine::IsAlive(ball)) return;
    auto it = std::find_if(coloredSpheres.begin(), coloredSpheres.end(),
                           [ball](const engine::Ref<GameObject>& b) { return b.get() == ball; });
    if (it == coloredSpheres.end()) return;
    coloredSpheres.erase(it);
    ++smoothedSphereCount;
    SetFill(std::clamp(static_cast<float>(smoothedSphereCount) / static_cast<float>(std::max(smoothingTargetCount, 1)),
                       0.f, 1.f));
}

// Moves from icing to smoothing: swaps gun for spatula, turns the cake's collider off and starts a
// new count on the emptied progress bar.
void MouseClickInstantiate::EnableSpatula() {
    Show(ButtonEnable, false);
    Show(coneGun, false);
    // A second press while smoothing must not reset the count or the target.
    if (Active(Spatula)) return;
    Show(IceGun, false);
    Show(decoratingLayer, true);
    if (GameObject* go = MeshColliderObject())
        if (auto* mc = go->GetComponent<engine::MeshCollider>()) mc->SetEnabled(false);
    Show(Spatula, true);
    Show(ButtonEnable, false);
    smoothingCompleted = false;
    smoothingStarted = true;
    // Allows SmoothBall to work and at the same time stops new icing.
    EnableSkew = true;
    smoothedSphereCount = 0;
    // Destroyed balls go before the count, or the target could include balls that cannot be
    // smoothed.
    std::erase_if(coloredSpheres, [](const engine::Ref<GameObject>& b) { return !b; });
    // With a ratio of 0.8, 61 balls give 48.8 and so a target of 49. The small subtraction keeps a
    // product such as 48.00001, meant as 48, from being rounded up to 49. At least 1 is asked for,
    // so zero smoothed balls cannot count as done.
    smoothingTargetCount = std::max(
        1, static_cast<int>(std::ceil(smoothingCompletionRatio * static_cast<float>(coloredSpheres.size()) - 1e-4f)));
    // The wider collider lets the spatula's ray catch a ball from further away.
    for (GameObject* ball : GameObject::FindGameObjectsWithTag("Sphere"))
        if (auto* c = ball->GetComponent<engine::SphereCollider>()) c->SetRadius(1.1f);
    SetFill(0.f);
    if (Active(Colors)) Colors->SetActive(false);
}

// Runs every frame, and smoothingCompleted makes sure the ending is carried out once per smoothing
// stage.
void MouseClickInstantiate::SmoothingCompletionStep() {
    if (!Active(Spatula) || !smoothingStarted || smoothedSphereCount < smoothingTargetCount || smoothingCompleted)
        return;
    smoothingCompleted = true;
    SetFill(1.f);
    Show(Complete, true);
    // The target can be below the number of balls, so the ones not touched are finished here
    // before the outer coat appears.
    TreatRemainingBalls();
    if (currentcake)
        if (engine::Transform* coat = currentcake->Find("Cake2")) coat->gameObject()->SetActive(true);
    if (GameObject* final = GameObject::Find("Spatula_Final")) final->SetActive(false);
    SetProgressBarShown(false);
    Show(decorationBtn, true);
    Show(decorationBtnText, true);
    if (!UI.empty()) Show(UI[0], false);
}

void MouseClickInstantiate::CompletionStep() {
    restartLevelNow = false;
    if (_camera && removeFocusCameraAnim) _camera->SetRuntimeAnimatorController(removeFocusCameraAnim);
    Show(Complete, true);
    if (Complete)
        if (auto* ps = Complete->GetComponent<engine::ParticleSystem>()) ps->Play();
    PlayCompletionSound();
    // DecorationStart had stopped the table and cake for the spot work.
    SetSpin(Table2.get(), true);
    if (currentcake) SetSpin(currentcake->gameObject(), true);
    if (!startEndingVibration) startEndingVibration = true;
    Invoke("RestartLevel", 25.f, [this] { RestartLevel(); });
    Invoke("ShowAd", 1.f, [this] { ShowAd(); });
}

void MouseClickInstantiate::OnDecorationReady() {
    Show(decorationItemsScrollBar, true);
    Show(doneBtn, true);
}

// The ending reached through the done button; DoneWait has already started the particles, so only
// the sound and timers are left.
void MouseClickInstantiate::OnFinishedAfterDone() {
    PlayCompletionSound();
    Invoke("RestartLevel", 25.f, [this] { RestartLevel(); });
    Invoke("ShowAd", 1.f, [this] { ShowAd(); });
}

void MouseClickInstantiate::SoapPassDone() { Log::Info("SoapDone"); }

void MouseClickInstantiate::CarFinished() {
    Log::Info("SoapDone");
    // Without a car side nothing was ended, so no restart is due.
    if (!FinishCarPass()) return;
    Invoke("RestartLevel", 15.f, [this] { RestartLevel(); });
    Invoke("ShowAd", 1.f, [this] { ShowAd(); });
}

CarPaintingCore* MouseClickInstantiate::carSide() const { return carPaintingScript::instance.get(); }

// Only logs and counts; the interstitial itself is asked for in RestartLevel.
void MouseClickInstantiate::ShowAd() {
    Log::Info("ResetLevelAfterDelay adcount = " + std::to_string(adcount));
    ++adcount;
}

void MouseClickInstantiate::DestroyParentObject() {
    if (parentTransform) engine::Destroy(parentTransform.get());
}

namespace {

// The template of the next game: the shell's restart manager's when it holds one, else the registered one.
GameObject* LoadGame(bool carWash) {
    if (auto* manager = shell::RestartGameManager::Instance.get()) {
        GameObject* made = carWash ? manager->LoadCarWashGame() : manager->LoadCakeMakerGame();
        if (made) return made;
    }
    GameObject* prefab = engine::Assets::Template(carWash ? "CarWash" : "CakeMaker");
    return prefab ? engine::Instantiate(prefab, Vector3::zero, engine::Quaternion::identity) : nullptr;
}

}  // namespace

void MouseClickInstantiate::RestartLevel() {
    GameObject* old = parentTransform.get();
    // A restart while the player is leaving would leave the new game behind the home.
    if (!gameObject()->activeInHierarchy() || shell::GameSwitchUnderWay()) {
        Log::Info("[MouseClickInstantiate] the game is being left; no restart");
        return;
    }
    // The two flags name the game to make. If both or neither are set they say nothing, and the
    // object's name decides.
    bool carWash = isCarWashGame;
    if (isCarWashGame == isCakeMakerGame) {
        carWash = isCarWash();
        Log::Warning(std::string("[MouseClickInstantiate] ") + (isCarWashGame ? "both" : "neither") +
                     " restart flags set; the game restarts as " + (carWash ? "the car wash" : "the cake maker"));
    }
    // Taken before the next game is made, so that it reflects the state at the time of the
    // restart.
    const bool running = old && shell::CurrentGame() == old;
    GameObject* next = LoadGame(carWash);
    shell::ShowInterstitialOnGameBack();
    // The shell is given the new game while the old one still exists, and only if the old one was
    // the current game.
    if (next && running) shell::ReplaceCurrentGame(next);
    if (old) engine::Destroy(old);
}

}  // namespace newGames

// ---------------------------------------------------------------- the older revision

engine::Ref<MouseClickInstantiate> MouseClickInstantiate::instance;

// Sets a fixed physics step of about a sixtieth of a second, not scaled as in the newer revision,
// along with its own display settings.
void MouseClickInstantiate::Awake() {
    instance = this;
    kit::Settings(this)
        .Gravity3D(Vector3(0, kGravityY, 0))
        .FixedStep(0.01666f)
        .VSync(1)
        .AntiAliasing(4)
        .TimeScale(kTimeScale);
    // Moves the home button and the vibration toggle down by 30 where they exist.
    for (const char* name : {"btnHome", "tglVibrate"})
        if (GameObject* go = GameObject::Find(name))
            if (auto* rt = engine::RectTransform::Of(go))
                rt->SetAnchoredPosition(rt->anchoredPosition() - engine::Vector2(0, 30));
    SetUpAudio();
    createdAt_ = Time::time();
}

void MouseClickInstantiate::Start() {
    instance = this;
    // No random starting colour here; the paste stays as it was set up, and the first item is
    // locked as the chosen one.
    BeginGame(false);
    MakeItemsPressable(0);
}

void MouseClickInstantiate::OnDestroy() {
    // Another controller may have taken over instance already, and then it must stay.
    if (instance.get() != this) return;
    instance = nullptr;
}

void MouseClickInstantiate::Update() { FrameStep(Time::deltaTime()); }
void MouseClickInstantiate::FixedUpdate() { PointerStep(Time::deltaTime()); }

// Frees every item and then locks the chosen one. An index outside the list, such as -1, leaves
// them all pressable.
void MouseClickInstantiate::MakeItemsPressable(int exceptItem) {
    if (!scrollItems) return;
    for (int i = 0; i < scrollItems->childCount(); ++i)
        if (auto* b = scrollItems->GetChild(i)->gameObject()->GetComponent<engine::Button>()) b->SetInteractable(true);
    if (exceptItem >= 0 && exceptItem < scrollItems->childCount())
        if (auto* b = scrollItems->GetChild(exceptItem)->gameObject()->GetComponent<engine::Button>())
            b->SetInteractable(false);
}

void MouseClickInstantiate::ChangeColor(int item) {
    // Items count from 1, so item 3 uses entry 2 of both lists.
    const int i = item - 1;
    if (i < 0 || i >= static_cast<int>(itemMaterials.size())) {
        Log::Warning("[MouseClickInstantiate] no item " + std::to_string(item));
        return;
    }
    // The entries are pastes to lay, while the matching nozzle material comes from
    // itemConeMaterials and may be missing.
    PrefabPaste = itemMaterials[i];
    if (i < static_cast<int>(itemConeMaterials.size()) && IceGun && IceGun->transform()->childCount() > 0 &&
        IceGun->transform()->GetChild(0)->childCount() > 0)
        if (auto* tip =
                IceGun->transform()->GetChild(0)->GetChild(0)->gameObject()->GetComponent<engine::MeshRenderer>())
            tip->SetSharedMaterial(itemConeMaterials[i]);
    MakeItemsPressable(i);
}

void MouseClickInstantiate::ShowRewardedVideo() {
    if (engine::Reachability::internetReachability() == engine::NetworkReachability::NotReachable) return;
    shell::RequestRewarded("cake");
}

// Shows one ready-made cake at random in place of the play area. All are hidden first, so none
// from an earlier reward stays visible.
void MouseClickInstantiate::RewardedVideoCompleted() {
    if (decoratedCakes.empty()) return;
    const int pick = engine::Random::Range(0, static_cast<int>(decoratedCakes.size()));
    for (const auto& c : decoratedCakes) Show(c, false);
    Show(decoratedCakes[pick], true);
    Show(cakeGamePlay, false);
    Show(rotatingTable, false);
    SetProgressBarShown(false);
    for (const auto& c : decoratedCakes)
        if (GameObject* cake = c.get()) {
            // Spin is stopped, the turn reset and spin started again, so every cake begins from
            // the same angle.
            SetSpin(cake, false);
            cake->transform()->SetLocalRotation(engine::Quaternion::identity);
            SetSpin(cake, true);
        }
    if (cakeElement) {
        Vector3 p = cakeElement->position();
        cakeElement->SetPosition(Vector3(p.x, p.y, 9.f));
    }
}

void MouseClickInstantiate::CreateNewCake() { engine::Destroy(gameObject()); }

void MouseClickInstantiate::OneShot(float pitch) {
    // A one-shot only sounds; the timed sequences running on the controller go on.
    auto* src = actionAudioSource.get();
    if (!src || !IceGunSound || src->isPlaying()) return;
    src->volume = kOneShotVolume;
    src->pitch = pitch;
    src->PlayOneShot(IceGunSound);
}

void MouseClickInstantiate::PlayGunOneShot() { OneShot(0.9f); }
// The spatula shares the gun's sound in this revision and differs only by the lower pitch.
void MouseClickInstantiate::PlaySpatulaOneShot() { OneShot(0.7f); }

void MouseClickInstantiate::PlaySpatulaSlide() {
    auto* src = secondaryActionAudioSource.get();
    if (!src || !IceGunSound || src->isPlaying()) return;
    src->volume = kOneShotVolume;
    src->pitch = 0.7f;
    src->PlayOneShot(IceGunSound);
}

// Stops particles and nozzle but not the sounds, unlike the newer revision.
void MouseClickInstantiate::OnPointerReleased() {
    if (soapParticles) {
        soapParticles->Stop();
        if (soapParticles1) soapParticles1->Stop();
        if (waterParticles1) waterParticles1->Stop();
        if (waterParticles) waterParticles->Stop();
    }
    if (IceGun && IceGun->transform()->childCount() > 0)
        if (auto* nozzle = IceGun->transform()->GetChild(0)->gameObject()->GetComponent<engine::Animator>();
            nozzle && nozzle->enabled())
            nozzle->SetEnabled(false);
}

// Lets both sources fade over half a second when the gun leaves the cake, where a plain stop would
// cut them off.
void MouseClickInstantiate::OnUntaggedHit() {
    if (actionAudioSource) StartCoroutine(shell::AudioFadeOut::FadeOut(actionAudioSource, 0.5f));
    if (secondaryActionAudioSource) StartCoroutine(shell::AudioFadeOut::FadeOut(secondaryActionAudioSource, 0.5f));
}

// Only takes the ball off the list; the progress itself comes from SmoothBall, and completion
// looks at how many are left.
void MouseClickInstantiate::ScoreSmoothedBall(GameObject* ball) {
    std::erase_if(coloredSpheres, [ball](const engine::Ref<GameObject>& b) { return b.get() == ball; });
}

void MouseClickInstantiate::EnableSpatula() {
    Show(ButtonEnable, false);
    Show(coneGun, false);
    // Pressing again while the spatula is out must not empty the progress bar.
    if (Active(Spatula)) return;
    Show(IceGun, false);
    Show(decoratingLayer, true);
    if (GameObject* go = MeshColliderObject())
        if (auto* mc = go->GetComponent<engine::MeshCollider>()) mc->SetEnabled(false);
    Show(Spatula, true);
    Show(ButtonEnable, false);
    EnableSkew = true;
    for (GameObject* ball : GameObject::FindGameObjectsWithTag("Sphere"))
        if (auto* c = ball->GetComponent<engine::SphereCollider>()) c->SetRadius(1.1f);
    SetFill(0.f);
    if (Active(Colors)) Colors->SetActive(false);
    Show(coneSelectionItems, false);
}

void MouseClickInstantiate::SmoothingCompletionStep() {
    // Done when fewer than 6 balls are left or the bar is at 98%. With 40 balls laid that is after
    // 35. At 0.0005 a ball, the bar alone would need about 1960.
    if (!Active(Spatula) || !(coloredSpheres.size() < 6 || Fill() >= 0.98f)) return;
    AddFill(0.001f);
    Show(Complete, true);
    Show(levelCompletePanel, true);
    SetProgressBarShown(false);
    // Cake, stand and table each move to their marked place for the completion panel; one without
    // a marker stays where it is.
    if (cakeElement && levelcompletioncakePos) cakeElement->SetPosition(levelcompletioncakePos->position());
    if (defaultCake && defaultcaketablePos) defaultCake->SetPosition(defaultcaketablePos->position());
    if (rotatingTable && levelcompletiontablePos)
        rotatingTable->transform()->SetPosition(levelcompletiontablePos->position());
    Show(rotatingTable, false);
    TreatRemainingBalls();
    if (currentcake)
        if (engine::Transform* coat = currentcake->Find("Cake2")) coat->gameObject()->SetActive(true);
    if (GameObject* final = GameObject::Find("Spatula_Final")) final->SetActive(false);
    SetProgressBarShown(false);
    if (!UI.empty()) Show(UI[0], false);
}

void MouseClickInstantiate::CompletionStep() {
    restartLevelNow = false;
    if (_camera && removeFocusCameraAnim) _camera->SetRuntimeAnimatorController(removeFocusCameraAnim);
    Show(Complete, true);
    if (Complete)
        if (auto* ps = Complete->GetComponent<engine::ParticleSystem>()) ps->Play();
    SetSpin(Table2.get(), true);
    if (currentcake) SetSpin(currentcake->gameObject(), true);
    // The flag is set inside the routine and keeps a second vibration loop from starting.
    if (!startEndingVibration) StartCoroutine(startVibrateNow());
    Invoke("RestartLevel", 25.f, [this] { RestartLevel(); });
}

// Buzzes every 0.1 seconds for as long as the routine runs. startVibrate is down only during the
// wait and up again before the next test; if it is false at the outset, there is no buzz at all.
engine::Routine MouseClickInstantiate::startVibrateNow() {
    startEndingVibration = true;
    while (startVibrate) {
        startVibrate = false;
        Log::Info("Vib");
        kit::Buzz(kit::Haptic::MediumImpact);
        co_await engine::WaitForSeconds(0.1f);
        startVibrate = true;
    }
}

void MouseClickInstantiate::CarFinished() {
    // No car side means nothing was ended, so the home button stays and no restart is set.
    if (!FinishCarPass()) return;
    Log::Error("Going to Restart Mouse Click");
    if (GameObject* home = GameObject::Find("btnHome")) home->SetActive(false);
    Invoke("RestartLevel", 15.f, [this] { RestartLevel(); });
}

CarPaintingCore* MouseClickInstantiate::carSide() const { return carPaintingScript::instance.get(); }

void MouseClickInstantiate::RestartLevel() {
    if (!gameObject()->activeInHierarchy() || shell::GameSwitchUnderWay()) return;
    // A host makes the next game itself and removes the one it made before, so nothing more is
    // done here.
    if (ClickIntantiate* host = ClickIntantiate::Instance.get()) {
        host->CallInstantiate();
        return;
    }
    // No restart host: the game's own tree is made again in place of this one.
    GameObject* old = transform()->root()->gameObject();
    GameObject* prefab = engine::Assets::Template(isCarWash() ? "CarWashClassic" : "CakeMakerClassic");
    GameObject* next = prefab ? engine::Instantiate(prefab, Vector3::zero, engine::Quaternion::identity) : nullptr;
    // Only a game the shell regards as current is replaced; the hand-over comes before the old
    // tree is destroyed.
    if (next && shell::CurrentGame() == old) shell::ReplaceCurrentGame(next);
    engine::Destroy(old);
}

// ---------------------------------------------------------------- the older restart host

engine::Ref<ClickIntantiate> ClickIntantiate::Instance;

// Registered before Start makes the first game, so controllers made by the host can find it.
void ClickIntantiate::Awake() { Instance = this; }
// The first game is made the same way as every restart.
void ClickIntantiate::Start() { CallInstantiate(); }

void ClickIntantiate::OnDestroy() {
    if (Instance.get() == this) Instance = nullptr;
}

void ClickIntantiate::CallInstantiate() {
    if (GameObject* old = CurrentCake.get()) {
        // Switched off at once, so the old game is not active beside the new one even if its
        // destruction takes effect later.
        old->SetActive(false);
        engine::Destroy(old);
        CurrentCake = nullptr;
    }
    if (!Cake) {
        Log::Warning("[ClickIntantiate] no cake game to make");
        return;
    }
    // Made under the host, so that leaving the game takes it along.
    GameObject* made = engine::Instantiate(Cake.get(), transform());
    // The source object may be kept inactive, and its copy would then be inactive too.
    if (made) made->SetActive(true);
    // Remembered for the next call, which removes it; null if nothing could be made.
    CurrentCake = made;
}

}  // namespace games::cake
