/*
 * Runs one round of pouring a brick, from the first press to the praise popup. Holding the pointer
 * tilts the bowl and enables the fill animations; when a FillPlayer is full it marks UpdateFluid
 * as ended, which locks the bowl and steps through timed calls to CompletedMission. That counts
 * the brick in the preferences, shows it in its place and brings up the popup, from which a
 * restart swaps in a new copy of the game. The pieces find each other through the two Instance
 * references and the static CurrentBrick, which BrickRandomization::Start sets before it dresses
 * the scene.
 */
#include "games/crafting/brickpouring/brickpouring.h"

#include <cmath>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/random.h"
#include "engine/input/input.h"
#include "engine/particles/particle_system.h"
#include "engine/prefs/prefs.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/tween/tween.h"
#include "engine/ui/event_system.h"
#include "games/common/haptics.h"
#include "games/common/settings.h"
#include "games/crafting/brickpouring/brickpouring_rules.h"
#include "shell/game_api.h"

namespace games::brickpouring {

using engine::Color;
using engine::GameObject;
using engine::Input;
using engine::Log;
using engine::PlayerPrefs;
using engine::Quaternion;
using engine::Time;
using engine::Vector3;

engine::Ref<BrickRandomization> BrickRandomization::Instance;
// Shared with the bowl and the fill, and kept when a copy of the game is replaced. SetUpProgress
// overwrites this first value with the planned kind.
int BrickRandomization::CurrentBrick = 7;
engine::Ref<BowlController> BowlController::Instance;

namespace {

// An empty reference is ignored, so callers can pass optional scene objects unchecked.
void Show(const engine::Ref<GameObject>& go, bool shown) {
    if (go) go->SetActive(shown);
}

// Switches whichever players sit on the object itself; those on its children are left alone.
void PlayAny(GameObject* go, bool on) {
    if (!go) return;
    if (auto* m = go->GetComponent<MotionPlayer>()) m->SetEnabled(on);
    if (auto* f = go->GetComponent<FillPlayer>()) f->SetEnabled(on);
    if (auto* s = go->GetComponent<StreamPlayer>()) s->SetEnabled(on);
}

void Tint(GameObject* go, const Color& c) {
    if (!go) return;
    for (auto* r : go->GetComponentsInChildren<engine::Renderer>(true))
        if (auto m = r->material()) m->SetColor(c);
}

// A null material leaves the renderers as they are, which is how an index outside the material
// list is ignored.
void Dress(GameObject* go, const std::shared_ptr<engine::Material>& material) {
    if (!go || !material) return;
    for (auto* r : go->GetComponentsInChildren<engine::Renderer>(true)) r->SetSharedMaterial(material);
}

// Particle systems take their colour from the start colour, so Tint's change to the materials is
// not used for them.
void StartColour(GameObject* go, const Color& c) {
    if (!go) return;
    for (auto* ps : go->GetComponentsInChildren<engine::ParticleSystem>(true)) ps->main.startColor = c;
}

}  // namespace

// ---------------------------------------------------------------- the template's animations

void MotionPlayer::OnEnable() {
    // The base pose is taken on the first enable only. A replay therefore starts from the original
    // pose and not from where the last play ended.
    if (!posed_) {
        basePosition_ = transform()->localPosition();
        baseRotation_ = transform()->localRotation();
        baseScale_ = transform()->localScale();
        posed_ = true;
    }
    time_ = 0;
    // Applies the first pose straight away, so the object is not seen in its old pose until the
    // next Update.
    Update();
}

void MotionPlayer::Update() {
    // A duration of 0 or less counts as finished and jumps to the end pose.
    const float k = seconds > 0 ? std::min(1.f, time_ / seconds) : 1.f;
    time_ += Time::deltaTime();
    // Fast at first, then slowing: halfway through, k = 0.5 gives 0.75 of the move and turn.
    const float ease = 1.f - (1.f - k) * (1.f - k);
    transform()->SetLocalPosition(basePosition_ + move * ease);
    // Four full swings whose size shrinks to nothing at k = 1, so the shake leaves no leftover
    // angle.
    float wobble = shake * std::sin(k * 6.2832f * 4.f) * (1.f - k);
    transform()->SetLocalRotation(baseRotation_ * Quaternion::Euler(turn * ease) * Quaternion::Euler(0, 0, wobble));
    // At exactly 1 the scale is never written, so whatever else sets it is not overridden.
    if (popFrom != 1.f) {
        // Out-back: grows past its size and settles.
        const float s = k - 1.f;
        // Gives 0 at k = 0 (1 - 2.7 + 1.7) and 1 at k = 1, passing 1 on the way: k = 0.5 gives 1 -
        // 0.3375 + 0.425 = 1.0875.
        const float back = 1.f + 2.7f * s * s * s + 1.7f * s * s;
        transform()->SetLocalScale(baseScale_ * (popFrom + (1.f - popFrom) * back));
    }
}

// Passes the starting level on before the first Update, so the fill does not begin from a stale
// amount.
void FillPlayer::Start() {
    if (fluid) fluid->famount = fraction();
}

void FillPlayer::Update() {
    // Time moves on only while this Update runs, so disabling the player on release holds the
    // level and the next press carries on from there.
    time = std::min(seconds, time + Time::deltaTime());
    const float f = fraction();
    Vector3 s = transform()->localScale();
    // The floor of 0.02 keeps an empty fill from being scaled to zero height.
    s.y = std::max(0.02f, f) * height;
    transform()->SetLocalScale(s);
    if (fluid) {
        fluid->famount = f;
        // This flag starts the whole finish: UpdateFluid::Update polls it and nothing here clears
        // it.
        if (f >= 1.f) fluid->Ended = true;
    }
}

// Hides the renderers and leaves the object active, so the stream can be switched through the
// component's enabled state alone. A sound already playing is not restarted.
void StreamPlayer::Show(bool shown) {
    for (auto* r : gameObject()->GetComponentsInChildren<engine::Renderer>(true)) r->SetEnabled(shown);
    if (auto* sound = GetComponent<engine::AudioSource>()) {
        if (shown && !sound->isPlaying()) sound->Play();
        if (!shown) sound->Stop();
    }
}

void StreamPlayer::OnEnable() { Show(true); }
void StreamPlayer::OnDisable() { Show(false); }

void StreamPlayer::Update() {
    time_ += Time::deltaTime() * speed;
    const int n = transform()->childCount();
    for (int i = 0; i < n; ++i) {
        engine::Transform* drop = transform()->GetChild(i);
        // Spreads the drops evenly along the fall and wraps each one back to the top. With four
        // children at time 0 they stand at 0, 0.25, 0.5 and 0.75 of the length. With no children
        // the loop, and so the division, is skipped.
        float k = std::fmod(time_ + static_cast<float>(i) / static_cast<float>(n), 1.f);
        Vector3 p = drop->localPosition();
        p.y = -k * length;
        drop->SetLocalPosition(p);
    }
}

// ---------------------------------------------------------------- the manager

void BrickRandomization::Awake() { Instance = this; }

// On a restart the new copy is created before the old one is destroyed, so the old one may clear
// Instance only if it still points to itself.
void BrickRandomization::OnDestroy() {
    if (Instance.get() == this) Instance = nullptr;
}

// Any index outside the list gives null, so callers can add offsets to a place number and test
// just the result.
GameObject* BrickRandomization::Element(int i) const {
    return i >= 0 && i < static_cast<int>(BricksData.size()) ? BricksData[static_cast<size_t>(i)].get() : nullptr;
}

void BrickRandomization::Start() {
    kit::Settings(this)
        .AmbientSky(Color(0.377225f, 0.4055714f, 0.4622642f, 1))
        .AmbientEquator(Color(0.3690815f, 0.4759345f, 0.5471698f, 1))
        .AmbientGround(Color(1, 1, 1, 1));
    previousGameObj = transform()->parent() ? transform()->parent()->gameObject() : nullptr;
    // Set without notifying, so loading the stored choice does not count as a tap on the toggle.
    if (_vibrate) _vibrate->SetIsOnWithoutNotify(PlayerPrefs::GetInt(kit::kVibrationKey) != 0);
    SetUpProgress();
    // Must follow SetUpProgress, which chooses CurrentBrick.
    Dress(CurrentBrick);
}

void BrickRandomization::SetUpProgress() {
    // A missing key becomes nullopt, so PlanStart can tell a count that was never stored from a
    // stored 0.
    auto read = [](const char* key) -> std::optional<int> {
        if (!PlayerPrefs::HasKey(key)) return std::nullopt;
        return PlayerPrefs::GetInt(key);
    };
    const StoredProgress stored{read("Target1"), read("Target2"), read("Target3"), read("CurrentTarget")};
    const StartPlan plan = PlanStart(stored, engine::Random::Range(0, 3));
    if (plan.startedOver)
        Log::Warning("[BrickRandomization] stored progress outside the targets (Target1 " +
                     std::to_string(stored.target1.value_or(-1)) + ", CurrentTarget " +
                     std::to_string(stored.currentTarget.value_or(-1)) + "): starting over");
    // Deletes go before writes, so a key named in both lists ends up with its new value.
    for (const auto& key : plan.deletes) PlayerPrefs::DeleteKey(key);
    for (const auto& [key, value] : plan.writes) PlayerPrefs::SetInt(key, value);
    for (const auto& target : Targets) Show(target, false);
    // Targets are numbered from 1 and the list from 0: target 2 shows Targets[1].
    if (plan.target - 1 < static_cast<int>(Targets.size())) Show(Targets[static_cast<size_t>(plan.target - 1)], true);
    const int first = FirstPlace(plan.target);
    // Puts back the bricks finished in earlier rounds, counting up from the target's first place.
    for (int i = 0; i < plan.placesShown; ++i)
        if (GameObject* place = Element(first + i)) place->SetActive(true);
    CurrentBrick = plan.kind;
}

// Applies one kind's table row to the scene. An index outside the material list changes nothing,
// while one outside the colour list gives white. The member hides the free function of the same
// name, hence the full qualification of the inner calls.
void BrickRandomization::Dress(int kind) {
    const Dressing& d = DressingOf(kind);
    auto material = [this](int i) {
        return i >= 0 && i < static_cast<int>(BrickMaterials.size()) ? BrickMaterials[static_cast<size_t>(i)] : nullptr;
    };
    auto colour = [this](int i) {
        return i >= 0 && i < static_cast<int>(ColorsToMake.size()) ? ColorsToMake[static_cast<size_t>(i)]
                                                                   : Color::white;
    };
    if (d.background >= 0 && d.background < static_cast<int>(BGMaterial.size())) {
        ::games::brickpouring::Dress(BG.get(), BGMaterial[static_cast<size_t>(d.background)]);
        ::games::brickpouring::Dress(BG2.get(), BGMaterial[static_cast<size_t>(d.background)]);
    }
    ::games::brickpouring::Dress(Element(kMouldBody), material(d.body));
    if (d.bodySecondHidden) {
        if (GameObject* well = Element(kMouldWell)) well->SetActive(false);
    } else {
        ::games::brickpouring::Dress(Element(kMouldWell), material(d.body));
    }
    // The mould's wall takes the kind's shape.
    if (GameObject* body = Element(kMouldBody)) {
        const char* walls[] = {"HeartWall", "StarWall", "TileWall"};
        // The shape's numeric value is used as an index into the names above, so the two must stay
        // in the same order.
        const int wanted = static_cast<int>(FillOf(kind));
        for (int i = 0; i < 3; ++i)
            if (engine::Transform* wall = body->transform()->Find(walls[i])) wall->gameObject()->SetActive(i == wanted);
    }
    if (d.detail >= 0) ::games::brickpouring::Dress(Element(kMouldRim), material(d.detail));
    if (d.detailHidden)
        if (GameObject* rim = Element(kMouldRim)) rim->SetActive(false);
    const Color fluid = colour(d.fluid);
    for (int e : {kPuddle, kRimDrops, kRipple}) Tint(Element(e), fluid);
    for (int e : {kDripsA, kDripsB}) StartColour(Element(e), fluid);
    StartColour(Element(kSplash), colour(d.splash));
    ::games::brickpouring::Dress(Element(kCloth), material(d.element9));
    if (d.extra16 >= 0)
        if (GameObject* charm = Element(kCharm)) {
            charm->SetActive(true);
            ::games::brickpouring::Dress(charm, material(d.extra16));
        }
    // Only the renderers go off; the object stays active, so anything else on it keeps running.
    if (d.element6Off)
        if (GameObject* spatula = Element(kSpatula))
            for (auto* r : spatula->GetComponentsInChildren<engine::Renderer>(true)) r->SetEnabled(false);
    // Comes after the hiding above, so an element listed here is shown even if an earlier step
    // switched it off.
    for (int e : d.shown)
        if (GameObject* go = Element(e)) go->SetActive(true);
    // The replacement has to be in place before the liquids are tinted below, or the new fill
    // would keep its own colour.
    if (d.tileFill >= 0 && bowlController)
        if (GameObject* fill = Element(d.tileFill)) bowlController->FillTileAnim1 = fill;
    // Every liquid of the copy takes the kind's colour: the bowl's, the stream's and the mould's.
    if (bowlController) {
        BowlController& b = *bowlController;
        // Some of these may be unset; Tint skips nulls.
        for (GameObject* go : {b.BowlFluid.get(), b.Fluid1.get(), b.Fluid2.get(), b.LiquidDropsS.get(),
                               b.LiquidDropsN.get(), b.FillTileAnim1.get(), b.FillTileAnim2.get(), b.FluidHeart.get(),
                               b.FluidHeart2.get(), b.FluidStar.get(), b.FluidStar2.get()})
            Tint(go, fluid);
        if (GameObject* bowl = b.gameObject(); bowl)
            if (engine::Transform* inside = bowl->transform()->Find("Liquid")) Tint(inside->gameObject(), fluid);
    }
}

// Reached from UpdateFluid::RestartGame once a brick is done. If Target2 holds 3 while target 2 is
// current, 4 is stored, places p to p + 3 are shown and only the newest, p + 3, is animated.
void BrickRandomization::CompletedMission() {
    const int c = PlayerPrefs::GetInt("CurrentTarget");
    const int p = FirstPlace(c);
    // A target without places ends the call before anything is written.
    if (p < 0) return;
    const std::string key = "Target" + std::to_string(c);
    const int n = PlayerPrefs::GetInt(key) + 1;
    PlayerPrefs::SetInt(key, n);
    if (n < 1 || n > kBricksPerTarget) return;
    for (int i = 0; i < n; ++i)
        if (GameObject* place = Element(p + i)) place->SetActive(true);
    PlayAny(Element(p + n - 1), true);
    if (engine::Camera* cam = engine::Camera::main()) PlayAny(cam->gameObject(), true);
    // An unfinished target brings the popup after 1.5 s. A finished one plays its effect at 1.5 s
    // and brings the popup 2 s later, at 3.5 s.
    if (n < kBricksPerTarget)
        Invoke("RestartGame2", 1.5f, [this] { RestartGame2(); });
    else
        Invoke("CompleteEffect", 1.5f, [this] { CompleteEffect(); });
}

void BrickRandomization::CompleteEffect() {
    VibrationMoment();
    if (engine::Camera* cam = engine::Camera::main(); cam && cam->transform()->childCount() > 0)
        cam->transform()->GetChild(0)->gameObject()->SetActive(true);
    Invoke("RestartGame2", 2.f, [this] { RestartGame2(); });
}

// Shows the praise popup and no more, whatever the name suggests; the game itself is replaced in
// OnClickRestart.
void BrickRandomization::RestartGame2() {
    GameObject* popup = Element(kAppreciation);
    if (!popup) return;
    popup->SetActive(true);
    // With no pictures to choose from, the popup keeps the sprite it has.
    if (popup->transform()->childCount() > 0 && !appreciateImages.empty())
        if (auto* image = popup->transform()->GetChild(0)->gameObject()->GetComponent<engine::Image>())
            image->sprite = appreciateImages[static_cast<size_t>(
                engine::Random::Range(0, static_cast<int>(appreciateImages.size())))];
    // Both axes grow over the same second with the same ease, from whatever scale the popup has,
    // so it springs open evenly.
    engine::DO::ScaleX(popup->transform(), 1.f, 1.f).SetEase(engine::Ease::OutElastic);
    engine::DO::ScaleY(popup->transform(), 1.f, 1.f).SetEase(engine::Ease::OutElastic);
}

void BrickRandomization::OnClickRestart() {
    // While a game switch is running, a new copy must not be added to the host.
    if (shell::GameSwitchUnderWay()) return;
    shell::instantiateGame* host = shell::instantiateGame::instance.get();
    if (!host || !host->gamePrefab) {
        Log::Warning("[BrickRandomization] no restart host; the game cannot start over");
        return;
    }
    // The new copy goes inside the host, so leaving takes it along; the replaced copy goes at once.
    GameObject* copy = engine::Instantiate(host->gamePrefab.get(), host->transform());
    if (GameObject* old = host->previousObj.get()) {
        old->SetActive(false);
        engine::Destroy(old);
    }
    // After an earlier restart previousObj and obj name the same copy; before one they can differ,
    // so both are cleared. The comparison protects the copy just made.
    if (host->obj && host->obj.get() != copy) {
        host->obj->SetActive(false);
        engine::Destroy(host->obj.get());
    }
    // Both references move to the new copy, so the next restart finds it and removes it.
    host->previousObj = copy;
    host->obj = copy;
    if (copy) copy->SetActive(true);
}

void BrickRandomization::settingBtnFun() {
    Show(settingPanel, true);
    // Stops LerpRotation at once, while the bowl itself still gets its updates for another 0.1 s.
    if (bowlController) bowlController->Rotated = false;
    if (brickController) brickController->SetEnabled(false);
    // The callback holds its own reference and tests it, as the bowl may be gone when the delay
    // ends.
    engine::Ref<BowlController> bowl = bowlController;
    Invoke("SettingsOff", 0.1f, [bowl] {
        if (bowl) bowl->SetEnabled(false);
    });
}

void BrickRandomization::settingCloseBtnFun(GameObject* panel) {
    if (panel) panel->SetActive(false);
    // Without this, closing the panel within 0.1 s would enable the bowl and then have the pending
    // call disable it again.
    CancelInvoke("SettingsOff");
    if (bowlController) bowlController->SetEnabled(true);
    if (brickController) brickController->SetEnabled(true);
}

// On means muted: a stored 1 sets the toggle at the next start, and VibrationMoment passes its
// state on as muted.
void BrickRandomization::toggleBtnFun(bool on) { PlayerPrefs::SetInt(kit::kVibrationKey, on ? 1 : 0); }

void BrickRandomization::VibrationMoment() {
    const bool muted = _vibrate && _vibrate->isOn();
    // Without a slider the strength counts as 1.
    const int ms = VibrationMilliseconds(vibrationSliderValue ? vibrationSliderValue->value() : 1.f);
    kit::BuzzMoment(muted, [ms] { kit::BuzzFor(ms); });
}

// ---------------------------------------------------------------- the bowl

void BowlController::Awake() { Instance = this; }

void BowlController::OnDestroy() {
    if (Instance.get() == this) Instance = nullptr;
}

void BowlController::Start() { EnableTilt = true; }

// The toggle belongs to the manager; with no manager or no toggle the buzz is not muted.
void BowlController::VibrationMoment() {
    BrickRandomization* gm = BrickRandomization::Instance.get();
    const bool muted = gm && gm->_vibrate && gm->_vibrate->isOn();
    kit::BuzzMoment(muted, kit::Haptic::LightImpact);
}

void BowlController::Update() {
    // A press that begins on a control belongs to the control, not to the bowl.
    if (Input::GetMouseButtonDown(0)) {
        engine::EventSystem* events = engine::EventSystem::current();
        // Decided once, at the press, and kept until release, so a finger that slides from a
        // button onto the bowl does not pour.
        pouring_ = !(events && events->IsPointerOverGameObject());
        if (pouring_ && EnableTilt) {
            // The stages below are timed from here, so each new press goes through them from the
            // beginning.
            t = Time::time();
            for (auto* go : {&FillTileAnim1, &FillTileAnim2, &FluidHeart2, &FluidHeart}) PlayAny(go->get(), true);
        }
    }
    const bool pressed = pouring_ && Input::GetMouseButton(0);
    if (!Input::GetMouseButton(0)) pouring_ = false;
    const float dt = Time::deltaTime();
    if (pressed && EnableTilt) {
        Rotated = true;
        // At 50 degrees a second a level bowl reaches the full 45 in 0.9 s; the way back below
        // runs at 100 and takes 0.45 s.
        transform()->SetRotation(Quaternion::RotateTowards(transform()->rotation(),
                                                           Quaternion::AngleAxis(45.f, Vector3(-1, 0, 0)), 50.f * dt));
        Show(LiquidDropsS, true);
        Show(BowlFluid, true);
        PlayAny(Fluid2.get(), true);
        // Grows by 0.015 for each second held and stops at about 0.2, so from empty that takes
        // some 13 s of pouring.
        if (Bar && Bar->fillAmount < 0.2f) Bar->fillAmount += 0.015f * dt;
        const float h = Time::time() - t;
        if (h > 0.01f && h <= 1.5f) {
            PlayAny(Fluid1.get(), true);
            VibrationMoment();
        }
        if (h > 1.5f) {
            VibrationMoment();
            Show(LiquidDropsN, true);
        }
        if (h > 2.5f) {
            VibrationMoment();
            PlayAny(Fluid1.get(), true);
            const int kind = BrickRandomization::CurrentBrick;
            // The shape picks which pair of fill objects is shown and run; any shape other than
            // heart or star uses the tile pair.
            const FillShape shape = FillOf(kind);
            GameObject* a = shape == FillShape::Heart  ? FluidHeart.get()
                            : shape == FillShape::Star ? FluidStar.get()
                                                       : FillTileAnim1.get();
            GameObject* b = shape == FillShape::Heart  ? FluidHeart2.get()
                            : shape == FillShape::Star ? FluidStar2.get()
                                                       : FillTileAnim2.get();
            // Where the stream lands, the liquid splashes in the mould.
            if (UpdateFluid* fill =
                    GetComponentInParent<BrickRandomization>()
                        ? GetComponentInParent<BrickRandomization>()->GetComponentInChildren<UpdateFluid>()
                        : nullptr;
                fill && fill->Filler && !fill->Ended)
                for (int i : {1, 5, 8, 11, 13})
                    if (i < fill->Filler->transform()->childCount())
                        fill->Filler->transform()->GetChild(i)->gameObject()->SetActive(true);
            for (GameObject* go : {a, b})
                if (go) {
                    go->SetActive(true);
                    // Keeps the fill running in every frame of the hold; DisableDrops stops it on
                    // release.
                    PlayAny(go, true);
                }
        }
        return;
    }
    // Runs in every frame without pouring, and also under a held finger once EnableTilt is off, so
    // the bowl swings back when the mould is full.
    Show(BowlFluid, false);
    Rotated = false;
    PlayAny(Fluid2.get(), false);
    Show(LiquidDropsN, false);
    transform()->SetRotation(Quaternion::RotateTowards(transform()->rotation(), Quaternion::identity, 100.f * dt));
    Invoke("DisableDrops", 0.f, [this] { DisableDrops(); });
    PlayAny(Fluid1.get(), false);
    PlayAny(Fluid2.get(), false);
    // The drops linger for 0.1 s after release; once they are hidden no further call is scheduled.
    if (LiquidDropsS && LiquidDropsS->activeSelf()) Invoke("DisableDrops2", 0.1f, [this] { DisableDrops2(); });
}

// Stops the fills of every shape, so it need not know the current kind.
void BowlController::DisableDrops() {
    for (auto* go : {&FillTileAnim1, &FillTileAnim2, &FluidHeart, &FluidHeart2, &FluidStar, &FluidStar2})
        PlayAny(go->get(), false);
    Show(LiquidDropsN, false);
}

void BowlController::DisableDrops2() { Show(LiquidDropsS, false); }

// ---------------------------------------------------------------- the fill and its end

void UpdateFluid::Start() {
    if (Fillimg) Fillimg->fillAmount = famount;
    // Lets RestartGame report one brick for this copy.
    updateMission = false;
}

void UpdateFluid::Update() {
    // The image only mirrors famount, which FillPlayer writes.
    if (Fillimg) Fillimg->fillAmount = famount;
    if (!Ended) return;
    // Comes before the cool-down test so that it is repeated each frame, and a bowl whose Start
    // runs later cannot stay tiltable.
    if (BowlController* bowl = BowlController::Instance.get()) bowl->EnableTilt = false;
    // The finish runs once: a full mould stays full for every frame that follows.
    if (coolDown_) return;
    coolDown_ = true;
    // First link of the finishing chain. The delays add up to 0.3 + 0.1 + 1 + 1.5 + 1.5 = 4.4 s
    // from a full mould to CompletedMission.
    Invoke("StartCoolDown", 0.3f, [this] { StartCoolDown(); });
}

void UpdateFluid::StartCoolDown() {
    BrickRandomization* gm = BrickRandomization::Instance.get();
    const int kind = BrickRandomization::CurrentBrick;
    // A kind outside the list leaves Brick as it was set before.
    if (gm && kind >= 0 && kind < static_cast<int>(gm->Bricks.size())) Brick = gm->Bricks[static_cast<size_t>(kind)];
    Show(Brick, true);
    // The children are picked by position, so their order matters. The set includes the splash
    // children 1, 5, 8, 11 and 13 that the bowl switched on.
    if (Filler)
        for (int i : {0, 1, 5, 7, 8, 11, 12, 13, 14})
            if (i < Filler->transform()->childCount()) Filler->transform()->GetChild(i)->gameObject()->SetActive(false);
    Invoke("CompleteAction", 0.1f, [this] { CompleteAction(); });
}

void UpdateFluid::CompleteAction() {
    Show(Bar, false);
    PlayAny(Filler.get(), true);
    Invoke("StartEnd", 1.f, [this] { StartEnd(); });
}

// The bowl leaves the view before the brick starts its own animation, which Finish stops 1.5 s
// later.
void UpdateFluid::StartEnd() {
    Show(Bowl, false);
    PlayAny(Brick.get(), true);
    if (BrickRandomization* gm = BrickRandomization::Instance.get()) gm->VibrationMoment();
    Invoke("Finish", 1.5f, [this] { Finish(); });
}

void UpdateFluid::Finish() {
    PlayAny(Brick.get(), false);
    if (BrickRandomization* gm = BrickRandomization::Instance.get()) gm->VibrationMoment();
    const engine::Ref<GameObject>& stars = BigStars(BrickRandomization::CurrentBrick) ? Stars2 : Stars;
    Show(stars, true);
    // The sound sits on the stars object, so it is played only after that object has been made
    // active.
    if (stars)
        if (auto* ding = stars->GetComponent<engine::AudioSource>()) ding->Play();
    Invoke("RestartGame", 1.5f, [this] { RestartGame(); });
}

void UpdateFluid::RestartGame() {
    // A second call must not count the same brick twice.
    if (updateMission) return;
    Show(Brick, false);
    if (BrickRandomization* gm = BrickRandomization::Instance.get()) gm->CompletedMission();
    updateMission = true;
}

// ---------------------------------------------------------------- followers

void LerpRotation::Update() {
    BowlController* bowl = BowlController::Instance.get();
    // Moves only while the bowl is being tilted; release or opening the settings clears Rotated.
    if (!bowl || !bowl->Rotated) return;
    const float k = Time::deltaTime() * 0.35f;
    const Quaternion q = transform()->localRotation();
    // Here x is a quaternion component, not an angle. For a turn about x alone, 0.86 is the sine
    // of half of about 119 degrees, just short of the 122 aimed at. Past it, the object drifts
    // towards Target instead.
    if (q.x <= 0.86f && Input::GetMouseButton(0)) {
        transform()->SetLocalRotation(Quaternion::Lerp(q, Quaternion::Euler(122.f, q.y, q.z), k));
    } else if (Target) {
        // A long frame could push the step past 1 and beyond the target: 3 s would give 1.05.
        const float s = std::clamp(k, 0.f, 1.f);
        transform()->SetLocalPosition(transform()->localPosition() +
                                      (Target->localPosition() - transform()->localPosition()) * s);
        transform()->SetLocalScale(transform()->localScale() + (Target->localScale() - transform()->localScale()) * s);
        transform()->SetLocalRotation(Quaternion::Lerp(q, Target->localRotation(), k));
    }
}

void rotate::Update() {
    // A rotationSpeed of 1 is one full turn a second, whatever the frame rate.
    transform()->Rotate(Vector3(0, Time::deltaTime() * 360.f * rotationSpeed, 0), engine::Space::Self);
}

}  // namespace games::brickpouring
