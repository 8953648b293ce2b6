/*
 * Runs one round of the blender game as a chain of stages in FruitSpawner, with small contact
 * components that react to physics. Button handlers and named, delayed Invoke calls move the round
 * forward, while Update watches for what has no event of its own: the press, the drop count, the
 * filled bar and the end of the glass animation. Stage code reaches scene objects by index through
 * helpers that skip missing entries. Flags such as FruitDone, StopBlending and EnableStraw stop a
 * stage from being entered twice. The round ends by replacing the whole copy, so its state is
 * never reset in place.
 */
#include "games/food/blender/blender.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/core/application.h"
#include "engine/input/input.h"
#include "engine/particles/particle_system.h"
#include "engine/prefs/prefs.h"
#include "engine/render/camera.h"
#include "engine/render/lighting.h"
#include "engine/render/quality.h"
#include "engine/render/renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "games/common/haptics.h"
#include "games/common/settings.h"
#include "shell/game_api.h"

namespace games::blender {

using engine::GameObject;
using engine::Input;
using engine::Log;

// ---------------------------------------------------------------- ConstantRotation

void ConstantRotation::Update() { transform()->Rotate(degreesPerSecond * engine::Time::deltaTime(), space); }

// ---------------------------------------------------------------- FruitSpawner

engine::Ref<FruitSpawner> FruitSpawner::instance;

// The copy that woke last owns the static reference.
void FruitSpawner::Awake() { instance = this; }

void FruitSpawner::OnDestroy() {
    // On a restart the new copy may have registered itself before the old one is torn down;
    // without this check the old copy would clear the new one's reference.
    if (instance.get() == this) instance = nullptr;
}

// Gives null for an index outside GameItems or an empty entry, which is why the helpers below can
// be called without checking first.
GameObject* FruitSpawner::Item(int i) const {
    return i >= 0 && i < static_cast<int>(GameItems.size()) ? GameItems[i].get() : nullptr;
}

engine::Animator* FruitSpawner::AnimatorOf(int i) const {
    GameObject* go = Item(i);
    return go ? go->GetComponent<engine::Animator>() : nullptr;
}

void FruitSpawner::SetAnimator(int i, bool on) {
    if (auto* a = AnimatorOf(i)) a->SetEnabled(on);
}

// Rebind returns the animator to its starting state but leaves its enabled flag alone, so callers
// that also want it to stay still follow with SetAnimator(i, false).
void FruitSpawner::ResetAnimator(int i) {
    if (auto* a = AnimatorOf(i)) a->Rebind();
}

void FruitSpawner::SetSpin(int i, bool on) {
    if (GameObject* go = Item(i))
        if (auto* spin = go->GetComponent<ConstantRotation>()) spin->SetEnabled(on);
}

void FruitSpawner::ShowItem(int i, bool shown) {
    if (GameObject* go = Item(i)) go->SetActive(shown);
}

// Reaches only the direct children of the two holders; a rigid body nested deeper, or on the
// holder itself, is left as it is.
void FruitSpawner::SetPiecesKinematic(bool kinematic) {
    for (int holder : {kPiecesA, kPiecesB})
        if (GameObject* go = Item(holder))
            for (int c = 0; c < go->transform()->childCount(); ++c)
                if (auto* rb = go->transform()->GetChild(c)->gameObject()->GetComponent<engine::Rigidbody>())
                    rb->SetIsKinematic(kinematic);
}

// Returns this component's own transform, so FruitSpawner has to sit on the topmost object of the
// copy.
engine::Transform* FruitSpawner::CopyRoot() const { return transform(); }

namespace {

// Depth-first search in which a parent is tested before its children and the first match wins. An
// inactive object ends its branch at once, so nothing below it is found.
GameObject* FindActiveBelow(engine::Transform* t, std::string_view name) {
    if (!t || !t->gameObject()->activeInHierarchy()) return nullptr;
    if (t->gameObject()->name == name) return t->gameObject();
    for (int i = 0; i < t->childCount(); ++i)
        if (GameObject* found = FindActiveBelow(t->GetChild(i), name)) return found;
    return nullptr;
}

}  // namespace

// The host warms up a throw-away copy beside the working one, so a scene-wide search could find
// the other copy's object: this copy's own comes first.
GameObject* FruitSpawner::FindInCopy(const engine::Component* from, std::string_view name) {
    // With no FruitSpawner above the caller, the search starts at the root of the caller's own
    // tree instead.
    const FruitSpawner* copy = from->GetComponentInParent<FruitSpawner>(true);
    if (GameObject* own = FindActiveBelow(copy ? copy->transform() : from->transform()->root(), name)) return own;
    return GameObject::Find(name);
}

void FruitSpawner::Start() {
    if (GameObject* masla = FindInCopy(this, "Masla")) {
        // Kept so that RestartGame can hide the object before the next copy appears.
        cube = masla;
        if (auto* rb = masla->GetComponent<engine::Rigidbody>()) engine::Destroy(rb);
    }
    kit::Settings(this).AmbientEquator(engine::Color::white);
    SpawnFruits = true;
    for (const auto& image : Images)
        if (image) image->SetActive(false);
    if (Index >= 0 && Index < static_cast<int>(Images.size()) && Images[Index]) Images[Index]->SetActive(true);
    for (const char* name : {"backBtn", "tglVibrate", "soundBtn"})
        if (GameObject* go = FindInCopy(this, name))
            if (auto* rt = engine::RectTransform::Of(go))
                rt->SetAnchoredPosition(rt->anchoredPosition() - engine::Vector2(0, 30));
}

// Cancelling the repeat means that changing fruit during a hold stops the drops until the next
// press. The counters and the spawn point carry over, so one round can mix kinds. Past the target,
// setting SpawnFruits again yields no fruit: the next GenerateFruit finds count at targetcount and
// clears it.
void FruitSpawner::Choose(int index) {
    CancelInvoke("GenerateFruit");
    Index = index;
    for (const auto& image : Images)
        if (image) image->SetActive(false);
    if (index >= 0 && index < static_cast<int>(Images.size()) && Images[index]) Images[index]->SetActive(true);
    SpawnFruits = true;
}

// Reads the toggle itself rather than the stored preference; with no toggle assigned the moment is
// reported as switched off.
void FruitSpawner::VibrationMoment(bool log, bool success) {
    if (log) Log::Info("Vib");
    const bool toggleOn = _vibrate && _vibrate->isOn();
    kit::BuzzMoment(toggleOn, success ? kit::Haptic::Success : kit::Haptic::MediumImpact);
}

void FruitSpawner::toggleBtnFun(bool on) { engine::PlayerPrefs::SetInt(kit::kVibrationKey, on ? 1 : 0); }

// Drops one fruit at once, then one every 0.2 s, so even a quick tap gives a fruit. The name
// passed here must match the one in StopGenerate and Choose, or the repeat could not be cancelled.
void FruitSpawner::Generate() {
    GenerateFruit();
    InvokeRepeating("GenerateFruit", 0.2f, 0.2f, [this] { GenerateFruit(); });
}

void FruitSpawner::StopGenerate() { CancelInvoke("GenerateFruit"); }

void FruitSpawner::GenerateFruit() {
    if (!SpawnFruits) return;
    if (count >= targetcount) {
        SpawnFruits = false;
        if (pos == 1) Log::Error("pos : else : SpawnFruits   : False");
    } else if (Index >= 0 && Index < static_cast<int>(Fruits.size()) && Fruits[Index] &&
               pos < static_cast<int>(Positions.size()) && Positions[pos]) {
        // The fruit starts as a child of its spawn point. Unless a contact component has moved it
        // elsewhere, it disappears with that point when Update switches the points off.
        GameObject* fruit = engine::Instantiate(Fruits[Index].get(), Positions[pos].get());
        fruit->SetActive(true);
        int* counts[] = {&countapple, &countbanana, &countstawberry, &countpear};
        ++*counts[Index];
        // Alternates the two points: 0, 1, 0, 1. It changes only after a successful drop.
        pos = pos == 0 ? 1 : 0;
        ++count;
    }
    VibrationMoment(false, false);
}

void FruitSpawner::Update() {
    const engine::Vector3 pointer = Input::mousePosition();
    // Screen y grows upward, so presses count in the lower 70 percent: on a screen 1000 high, up
    // to y = 700. FruitDone blocks only new presses; a hold already running at the fifteenth fruit
    // can go on to targetcount, 20 by default.
    if (Input::GetMouseButtonDown(0) && pointer.y <= 0.7f * static_cast<float>(engine::Screen::height()) && !FruitDone)
        Generate();
    if (Input::GetMouseButtonUp(0)) StopGenerate();

    // Tested every frame, so the calls inside must bear repeating. An enabled vortex animator
    // means grinding is under way, and the button and hint are then left alone.
    if (count >= kGrindFrom) {
        FruitDone = true;
        auto* vortex = AnimatorOf(kVortex);
        if (!vortex || !vortex->enabled()) {
            if (GameObject* grind = Item(kGrindButton))
                if (auto* b = grind->GetComponent<engine::Button>()) b->SetInteractable(true);
            ShowItem(kGrindHint, true);
        }
    }
    // barFull_ makes this run once; otherwise each later frame would queue another StopGranding.
    // The comparison is exact, so the bar's animation has to end on a fill of precisely 1.
    if (!barFull_)
        if (GameObject* bar = Item(kProgressBar))
            if (auto* image = bar->GetComponent<engine::Image>(); image && image->fillAmount == 1.f) {
                barFull_ = true;
                for (const auto& p : Positions)
                    if (p) p->gameObject()->SetActive(false);
                ShowItem(kBlendControl, false);
                ShowItem(kGrindHint, false);
                ResetAnimator(kHoldPulse);
                SetAnimator(kHoldPulse, false);
                Invoke("StopGranding", 1.5f, [this] { StopGranding(); });
                for (int i : {kFloor, kWallLeft, kWallRight})
                    if (GameObject* go = Item(i)) {
                        for (auto* c : go->GetComponents<engine::Collider>()) c->SetEnabled(false);
                        go->SetActive(false);
                    }
                // Tells StopGrandingTap that the end of blending is already queued and must
                // survive a late release.
                StopBlending = true;
            }
    // The pour counts as finished once the glass animation passes 98 percent of its state.
    // EnableStraw keeps this to one run. From here the delays add up: straw at 1 s, End at 1.5 s,
    // particles at 2.5 s, restart at 4.5 s.
    if (!EnableStraw)
        if (auto* glass = AnimatorOf(kGlassJuice);
            glass && glass->GetCurrentAnimatorStateInfo(0).normalizedTime > 0.98f) {
            ShowItem(kPourButton, false);
            StopPourinGlass();
            if (auto* jug = AnimatorOf(kJug)) jug->SetBool("Complete", true);
            Invoke("MoveStraw", 1.f, [this] { MoveStraw(); });
            EnableStraw = true;
        }
}

// max_element returns the first of equal maxima: counts of 4, 6, 6, 0 give 1. With nothing dropped
// the result is 0, so callers always get an index from 0 to 3.
int FruitSpawner::JuiceFruit() const {
    const int counts[] = {countapple, countbanana, countstawberry, countpear};
    return static_cast<int>(std::max_element(std::begin(counts), std::end(counts)) - std::begin(counts));
}

// Begins the grinding stage on a timeline: the ice pieces are jolted from 0.5 s to 0.55 s, and
// ResumeBlend shows the blend control at 1 s, after the jolt is over.
void FruitSpawner::StartGranding() {
    Invoke("EnableKinematic", 0.5f, [this] { EnableKinematic(); });
    ShowItem(kDropHint, false);
    ShowItem(kLid, true);
    // Also silences a drop repeat that is still running because the finger has not been lifted.
    SpawnFruits = false;
    const int k = JuiceFruit();
    SetAnimator(kVortex, true);
    ShowItem(kPulp, true);
    SetAnimator(kPulp, true);
    ShowItem(kGrindButton, false);
    ResetAnimator(kGrindHint);
    SetAnimator(kGrindHint, false);
    SetAnimator(kPowerLight, true);
    // Juice holds two sets of four, one for the jug and one for the glass: fruit 2 uses Juice[2]
    // and Juice[6]. A list that is too short leaves the old material in place.
    auto material = [&](int item, size_t i) {
        if (GameObject* go = Item(item))
            if (auto* r = go->GetComponent<engine::MeshRenderer>(); r && i < Juice.size())
                r->SetSharedMaterial(Juice[i]);
    };
    material(kJugJuice, static_cast<size_t>(k));
    material(kGlassJuice, static_cast<size_t>(k) + 4);
    if (GameObject* go = Item(kSplash))
        if (auto* ps = go->GetComponent<engine::ParticleSystem>(); ps && k < static_cast<int>(JuiceStream.size()))
            ps->main.startColor = JuiceStream[k];
    if (GameObject* go = Item(kHub))
        if (auto* sound = go->GetComponent<OnJugCollision>()) sound->SetEnabled(false);
    Invoke("ResumeBlend", 1.f, [this] { ResumeBlend(); });
}

// While kinematic, the pieces ignore forces and are carried round by their spinning holders. After
// 0.05 s DisableKinematic hands them back to the physics, which makes a brief stir.
void FruitSpawner::EnableKinematic() {
    SetPiecesKinematic(true);
    SetSpin(kPiecesA, true);
    SetSpin(kPiecesB, true);
    Invoke("DisableKinematic", 0.05f, [this] { DisableKinematic(); });
}

void FruitSpawner::DisableKinematic() {
    SetSpin(kPiecesA, false);
    SetSpin(kPiecesB, false);
    SetPiecesKinematic(false);
}

void FruitSpawner::ResumeBlend() { ShowItem(kBlendControl, true); }

// Start of a hold. The pieces are released from the kinematic state that StopGrandingTap leaves
// them in, so they can tumble again.
void FruitSpawner::StartRotation() {
    SetPiecesKinematic(false);
    VibrationMoment(true, false);
    if (GameObject* motor = Item(kMotor))
        if (auto* sound = motor->GetComponent<engine::AudioSource>()) sound->SetEnabled(true);
    SetAnimator(kHoldPulse, true);
    if (GameObject* bar = Item(kProgressBar))
        if (auto* image = bar->GetComponent<engine::Image>(); image && image->fillAmount < 1.f)
            SetAnimator(kProgressBar, true);
    SetAnimator(kJug, true);
    for (int i : {kBlade, kPiecesA, kPiecesB}) SetSpin(i, true);
    ShowItem(kFoam, true);
    SetAnimator(kFoam, true);
    ShowItem(kJugJuice, true);
    SetAnimator(kJugJuice, true);
    SetAnimator(kPowerRing, true);
}

// End of a hold. The pieces are frozen where they are, and the bar's animator is switched off
// without a rebind, so nothing here takes back the progress made. The pulse, by contrast, is
// rebound and starts afresh next time.
void FruitSpawner::StopGrandingTap() {
    SpawnFruits = false;
    if (GameObject* motor = Item(kMotor))
        if (auto* sound = motor->GetComponent<engine::AudioSource>()) sound->SetEnabled(false);
    SetAnimator(kVortex, false);
    SetAnimator(kPulp, false);
    SetAnimator(kFoam, false);
    SetAnimator(kJug, false);
    SetAnimator(kJugJuice, false);
    for (int i : {kBlade, kPiecesA, kPiecesB}) SetSpin(i, false);
    ResetAnimator(kHoldPulse);
    SetAnimator(kHoldPulse, false);
    if (GameObject* bar = Item(kProgressBar))
        if (auto* image = bar->GetComponent<engine::Image>(); image && image->fillAmount < 1.f)
            SetAnimator(kProgressBar, false);
    SetPiecesKinematic(true);
    // A release after the bar filled must not call off the end of blending: the control is gone, nothing could start it
    // again.
    if (!StopBlending) CancelInvoke("StopGranding");
}

// Runs 1.5 s after the bar fills. The blend control was hidden at that moment, so the spin and the
// jug are stopped here too, without relying on a release.
void FruitSpawner::StopGranding() {
    for (int i : {kPiecesA, kPiecesB, kBlade}) SetSpin(i, false);
    SetAnimator(kJug, false);
    StartCoroutine(FadeMotor());
    Invoke("EndAnimPlay", 1.f, [this] { EndAnimPlay(); });
}

engine::Routine FruitSpawner::FadeMotor() {
    GameObject* motor = Item(kMotor);
    auto* sound = motor ? motor->GetComponent<engine::AudioSource>() : nullptr;
    // With no motor sound there is nothing to fade; EndAnimPlay is queued separately and goes
    // ahead regardless.
    if (!sound) co_return;
    co_await shell::AudioFadeOut::FadeOut(sound, 0.1f);
}

// Switches the jug's animator back on after StopGranding turned it off a second earlier, with
// EndAnim already set when it resumes.
void FruitSpawner::EndAnimPlay() {
    if (auto* jug = AnimatorOf(kJug)) {
        jug->SetBool("EndAnim", true);
        jug->SetEnabled(true);
    }
    SetAnimator(kGlassSlide, true);
    ShowItem(kPourButton, true);
}

// Starts the pour. Stream and sound follow at 0.5 s and 1.2 s to trail the tilting jug, and
// nothing here schedules the end: Update detects it from the glass animator enabled below.
void FruitSpawner::OpenLid() {
    VibrationMoment(true, false);
    if (auto* jug = AnimatorOf(kJug)) {
        jug->SetBool("Pour", true);
        jug->SetFloat("Dir", 1.5f);
    }
    if (auto* juice = AnimatorOf(kJugJuice)) {
        juice->SetFloat("Dir", -2.2f);
        juice->SetEnabled(true);
    }
    SetAnimator(kGlassJuice, true);
    Invoke("EnableStream", 0.5f, [this] { EnableStream(); });
    Invoke("EnableSound", 1.2f, [this] { EnableSound(); });
    // Rebound first and disabled second, so the swirl rests in its starting state.
    ResetAnimator(kVortex);
    SetAnimator(kVortex, false);
    ShowItem(kPourButton, false);
}

void FruitSpawner::EnableStream() { ShowItem(kStream, true); }

void FruitSpawner::EnableSound() {
    if (GameObject* glass = Item(kGlassJuice))
        if (auto* sound = glass->GetComponent<engine::AudioSource>()) sound->SetEnabled(true);
}

// Called from Update when the glass is full, just before the jug is told to complete.
void FruitSpawner::StopPourinGlass() {
    SetAnimator(kJugJuice, false);
    SetAnimator(kGlassJuice, false);
    ShowItem(kStream, false);
    if (auto* jug = AnimatorOf(kJug)) jug->SetFloat("Dir", -10.f);
    if (GameObject* glass = Item(kGlassJuice))
        if (auto* sound = glass->GetComponent<engine::AudioSource>()) sound->SetEnabled(false);
}

void FruitSpawner::MoveStraw() {
    ShowItem(kStraw, true);
    Invoke("End", 0.5f, [this] { End(); });
}

void FruitSpawner::End() {
    if (engine::Camera* cam = engine::Camera::main())
        if (auto* a = cam->GetComponent<engine::Animator>()) a->SetBool("EndGame", true);
    Invoke("CompleteParticles", 1.f, [this] { CompleteParticles(); });
}

void FruitSpawner::CompleteParticles() {
    // The celebration effect must be the main camera's first child; reordering the camera's
    // children would switch on something else.
    if (engine::Camera* cam = engine::Camera::main(); cam && cam->transform()->childCount() > 0)
        cam->transform()->GetChild(0)->gameObject()->SetActive(true);
    VibrationMoment(true, true);
    Invoke("RestartGame", 2.f, [this] { RestartGame(); });
}

// Hides leftovers first, because fruit is looked up by tag across the scene and may lie outside
// the copy being replaced.
void FruitSpawner::RestartGame() {
    for (GameObject* fruit : GameObject::FindGameObjectsWithTag("Fruit")) fruit->SetActive(false);
    if (cube) cube->SetActive(false);
    shell::instantiateGame* host = shell::instantiateGame::instance.get();
    if (!host || !host->gamePrefab) {
        Log::Warning("[FruitSpawner] no restart host; the blender cannot start over");
        return;
    }
    if (GameObject* old = host->previousObj.get()) {
        engine::Destroy(old);
        // Switched off before the new copy is created, so the two are never active together and
        // name searches cannot pick the old objects.
        old->SetActive(false);
    }
    // The new copy goes inside the host's tree, so leaving the game takes it and all it made along.
    GameObject* copy = engine::Instantiate(host->gamePrefab.get(), host->transform());
    // Recorded so that the next restart removes this copy in its turn.
    host->previousObj = copy;
    if (copy) copy->SetActive(true);
}

// ---------------------------------------------------------------- contact behaviours

namespace {

// Where a detached object goes: the root of the blender's copy it belongs to, never the scene root.
void KeepInCopy(engine::Component* self, GameObject* other) {
    if (!other || other->CompareTag("Dont")) return;
    FruitSpawner* copy = self->GetComponentInParent<FruitSpawner>(true);
    other->transform()->SetParent(copy ? copy->CopyRoot() : self->transform()->root(), true);
}

}  // namespace

void ChildMaker::OnCollisionEnter(engine::Collision& collision) {
    GameObject* other = collision.gameObject();
    // KeepInCopy makes the same test but does not report it, so it is repeated here to keep "Dont"
    // objects from being made non-kinematic.
    if (!other || other->CompareTag("Dont")) return;
    KeepInCopy(this, other);
    if (auto* rb = other->GetComponent<engine::Rigidbody>()) rb->SetIsKinematic(false);
}

// Prefers the rigid body's object over the collider's, so an object with colliders on its children
// moves as a whole rather than losing a part.
void ChildMakerJug::OnTriggerEnter(engine::Collider* other) {
    if (other)
        KeepInCopy(this, other->attachedRigidbody() ? other->attachedRigidbody()->gameObject() : other->gameObject());
}

// FruitSpawner's count is not lowered, so fruit destroyed here still counts toward the fifteen and
// toward the juice's kind.
void DestroyObjects::OnCollisionEnter(engine::Collision& collision) {
    if (GameObject* other = collision.gameObject(); other && other->CompareTag("Fruit")) engine::Destroy(other);
}

// The flag is set before the sound is looked up, so later fruit stays silent even if no source was
// found.
void OnJugCollision::OnCollisionEnter(engine::Collision& collision) {
    GameObject* other = collision.gameObject();
    if (once || !other || !other->CompareTag("Fruit")) return;
    once = true;
    if (auto* sound = GetComponent<engine::AudioSource>()) {
        // Enabled before Play so that a source kept switched off until now can sound.
        sound->SetEnabled(true);
        sound->Play();
    }
}

// Does the same removal as FruitSpawner::Start, so the two may run in either order.
void BlendyBaseShake::Start() {
    if (GameObject* masla = FruitSpawner::FindInCopy(this, "Masla"))
        if (auto* rb = masla->GetComponent<engine::Rigidbody>()) engine::Destroy(rb);
}

// Held at its present value before the restart host changes it, so it is given back when the game goes.
void BlenderSettings::Awake() { kit::Settings(this).AntiAliasing(engine::QualitySettings::antiAliasing); }

}  // namespace games::blender
