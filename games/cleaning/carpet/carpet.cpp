/*
 * Runs carpet cleaning as a chain of phases: a rolled carpet slides in and is unrolled, then the
 * soap, brush, water and wipe passes each switch on a layer and bring in a machine. During a pass
 * Update asks at intervals how much of the layer is covered, and an answer that reaches the
 * threshold starts the next pass or, after the wipe, the finish. The carpet then rolls up, slides
 * out and the next one loads. Steps that change the phase or the carpet carry the carpetSerial
 * they were made under and do nothing once it has moved on.
 */
#include "games/cleaning/carpet/carpet.h"

#include <algorithm>
#include <cmath>

#include "engine/core/application.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/particles/particle_system.h"
#include "engine/render/material.h"
#include "games/common/settings.h"

namespace games::carpet {

using engine::GameObject;
using engine::Mathf;
using engine::Vector3;
using Phase = CarpetGameController::Phase;

// Taken in Awake by the first controller and given up in OnDestroy only by the one that holds it,
// so a duplicate going away leaves it alone.
engine::Ref<CarpetGameController> CarpetGameController::Instance;

namespace {

// An empty reference is passed over, which lets callers hand in optional scene objects without
// checking them.
void SetActive(const engine::Ref<GameObject>& go, bool on) {
    if (GameObject* g = go.get()) g->SetActive(on);
}

// Switches the whole object that carries the component, not just the component itself.
template <class C>
void SetActive(const engine::Ref<C>& component, bool on) {
    if (C* c = component.get()) c->gameObject()->SetActive(on);
}

void ClearLayer(const engine::Ref<engine::PaintableTexture>& layer) {
    if (engine::PaintableTexture* l = layer.get()) l->Clear();
}

}  // namespace

// Used for log lines. A value that matches no case falls out of the switch and reads "?".
const char* CarpetGameController::PhaseName(Phase phase) {
    switch (phase) {
        case Phase::Rolled:
            return "Rolled";
        case Phase::Soap:
            return "Soap";
        case Phase::Brush:
            return "Brush";
        case Phase::Water:
            return "Water";
        case Phase::Wipe:
            return "Wipe";
        case Phase::Complete:
            return "Complete";
    }
    return "?";
}

// A quarter of the layer's width, held between 32 and 128: 256 gives 64, 64 gives 32 instead of
// 16, and 1024 gives 128 instead of 256.
int CarpetGameController::CoverageSide(int width) { return std::clamp(width / 4, 32, 128); }

void CarpetGameController::DebugLog(const std::string& line) const {
    if (enableDebugLogs) engine::Log::Info(line);
}

// Null for an index outside the list, which includes the resting state after the last carpet,
// where the index equals the list's size. The pointer goes straight into the vector, so it must
// not be kept across a change to carpets.
CarpetSet* CarpetGameController::CurrentCarpet() {
    if (currentCarpetIndex < 0 || currentCarpetIndex >= static_cast<int>(carpets.size())) return nullptr;
    return &carpets[static_cast<size_t>(currentCarpetIndex)];
}

// The call is linked to this object, so it does not outlive the game. The link does not cover a
// change of carpet, which is why steps passed in here compare serials themselves.
engine::TweenHandle CarpetGameController::After(float realSeconds, std::function<void()> step) {
    return engine::DO::DelayedCall(realSeconds, std::move(step)).SetLink(gameObject());
}

// ---- life cycle ----

void CarpetGameController::Awake() {
    if (Instance && Instance.get() != this) {
        // Set before Destroy because Start and Update may still be called on a duplicate that is
        // on its way out; both return at once when idle_ is set.
        idle_ = true;
        Destroy(gameObject());
        return;
    }
    Instance = this;
    if (!mainCamera) engine::Log::Error("Main Camera reference is missing in CarpetGameController.");
    // The game runs at 120 frames a second and gives the rate back when it is left.
    kit::Settings(this).FrameRate(120);
    if (carpets.empty()) {
        engine::Log::Error("No carpets assigned!");
        idle_ = true;
        return;
    }
    for (size_t i = 0; i < carpets.size(); ++i) SetActive(carpets[i].carpetRoll, i == 0);
    // The first roll's place in the scene serves as the resting place of every carpet, since
    // StartCarpetAnimation moves whichever one is current to this point.
    if (CarpetRollOptimized* first = carpets[0].carpetRoll.get())
        carpetDefaultPosition = first->transform()->position();
    // The resting poses have to be read here, before Start runs InitializePhases, which moves the
    // machines to the screen edge. Read any later, AnimateMachineIn would slide them to that edge
    // instead of to their working place.
    auto rest = [](CarpetMachine* m, Vector3& position, engine::Quaternion& rotation) {
        if (!m) return;
        position = m->transform()->position();
        rotation = m->transform()->rotation();
    };
    rest(soapMachine.get(), soapMachineDefaultPosition, soapMachineDefaultRotation);
    rest(rubberMachine.get(), rubberMachineDefaultPosition, rubberMachineDefaultRotation);
    rest(waterMachine.get(), waterMachineDefaultPosition, waterMachineDefaultRotation);
    rest(wiperMachine.get(), wiperMachineDefaultPosition, wiperMachineDefaultRotation);
    SetActive(handTutorialImage, false);
    for (CarpetSet& c : carpets) RebuildChildLists(c);
}

void CarpetGameController::Start() {
    if (idle_) return;
    InitializePhases();
    StartCarpetAnimation();
}

void CarpetGameController::OnDestroy() {
    if (Instance.get() == this) Instance = nullptr;
    handTutorialSequence.Kill();
}

// Collects the direct children of each layer, the objects that OnCleanlinessMeasured switches on
// when the layer passes its threshold. Each list is emptied first, so a repeated call adds no
// duplicates, and a missing layer leaves an empty list.
void CarpetGameController::RebuildChildLists(CarpetSet& c) {
    auto rebuild = [](const engine::Ref<engine::PaintableTexture>& layer, ObjectList& list) {
        list.clear();
        engine::PaintableTexture* l = layer.get();
        if (!l) return;
        engine::Transform* t = l->transform();
        for (int i = 0; i < t->childCount(); ++i) list.emplace_back(t->GetChild(i)->gameObject());
    };
    rebuild(c.soapLayer, c.soapLayerChildren);
    rebuild(c.brushedLayer, c.brushedLayerChildren);
    rebuild(c.wetLayer, c.wetLayerChildren);
    rebuild(c.cleanLayer, c.cleanLayerChildren);
}

// Puts the stage back to the state before any pass: layers and water hidden, machines parked and
// switched off. It runs at the start and again for each carpet that LoadNextCarpet brings in.
void CarpetGameController::InitializePhases() {
    for (CarpetSet& c : carpets) {
        SetActive(c.soapLayer, false);
        SetActive(c.brushedLayer, false);
        SetActive(c.wetLayer, false);
        SetActive(c.cleanLayer, false);
        SetActive(c.waterVisual, false);
        RebuildChildLists(c);
    }
    PositionMachineOffScreen(soapMachine.get());
    PositionMachineOffScreen(rubberMachine.get());
    PositionMachineOffScreen(waterMachine.get());
    PositionMachineOffScreen(wiperMachine.get());
}

// ---- screen edges ----

bool CarpetGameController::EdgePoints(float worldZ, Vector3& left, Vector3& right) const {
    // Without a camera both points are zero and the result is false. Callers that ignore the
    // result either check mainCamera first or accept the zero position.
    engine::Camera* cam = mainCamera.get();
    if (!cam) {
        left = right = Vector3::zero;
        return false;
    }
    // A worldZ of about 0 is replaced by the plane 10 in front of the camera, so d is 10 wherever
    // the camera stands. Any other depth is measured from the camera: at z = -10, a carpet at z =
    // 2 gives d = 12. The points are taken at half the screen's height.
    float z = Mathf::Approximately(worldZ, 0.f) ? cam->transform()->position().z + 10.f : worldZ;
    float d = std::abs(cam->transform()->position().z - z);
    float w = static_cast<float>(cam->pixelWidth()), h = static_cast<float>(cam->pixelHeight());
    left = cam->ScreenToWorldPoint(Vector3(0.f, h * 0.5f, d));
    right = cam->ScreenToWorldPoint(Vector3(w, h * 0.5f, d));
    return true;
}

Vector3 CarpetGameController::GetScreenRightPosition(float worldZ) const {
    Vector3 l, r;
    EdgePoints(worldZ, l, r);
    return r;
}

Vector3 CarpetGameController::GetScreenLeftPosition(float worldZ) const {
    Vector3 l, r;
    EdgePoints(worldZ, l, r);
    return l;
}

// Half the width of the first renderer found, used to push an object fully past an edge. An object
// with no renderer counts as one unit wide.
float CarpetGameController::HalfWidth(GameObject* go) {
    auto* r = go ? go->GetComponentInChildren<engine::Renderer>(true) : nullptr;
    return r ? r->bounds().size().x * 0.5f : 0.5f;
}

void CarpetGameController::PositionMachineOffScreen(CarpetMachine* machine) {
    if (!machine) return;
    // This overwrites the height as well as x, so the resting position must already be saved.
    // AnimateMachineIn later takes its height from that saved value.
    machine->transform()->SetPosition(GetScreenRightPosition(machine->transform()->position().z));
    machine->gameObject()->SetActive(false);
}

// ---- carpets in and out ----

void CarpetGameController::StartCarpetAnimation() {
    // Raised before anything else because Update accepts an unrolled carpet only while this is
    // false. It stays up through the wait and the slide, so a roll cannot start the soap pass
    // before it has arrived.
    isRollAnimationPlaying = true;
    CarpetSet* c = CurrentCarpet();
    CarpetRollOptimized* roll = c ? c->carpetRoll.get() : nullptr;
    if (!roll || !mainCamera) return;
    DebugLog(engine::fmt::Format("[Debug] StartCarpetAnimation: moving carpet {0}", currentCarpetIndex));
    Vector3 l, r;
    EdgePoints(carpetDefaultPosition.z, l, r);
    float h = HalfWidth(roll->gameObject());
    // The centre sits half a carpet beyond the left edge, so the right side just touches it. With
    // the edge at -5 and a half width of 2, the slide starts at x = -7.
    roll->transform()->SetPosition(Vector3(l.x - h, carpetDefaultPosition.y, carpetDefaultPosition.z));
    engine::Ref<CarpetGameController> self(this);
    engine::Ref<CarpetRollOptimized> rollRef(roll);
    // Copied by value into each nested step. If another carpet has been loaded by the time a step
    // fires, the numbers differ and the step ends without touching the new carpet.
    int64_t serial = carpetSerial;
    After(3.f, [self, rollRef, serial] {
        CarpetGameController* gc = self.get();
        CarpetRollOptimized* roll = rollRef.get();
        if (!gc || !roll || serial != gc->carpetSerial) return;
        engine::DO::Move(roll->transform(), gc->carpetDefaultPosition, gc->carpetAnimationDuration)
            .SetEase(engine::Ease::InOutSine)
            .OnComplete([self, serial] {
                CarpetGameController* gc = self.get();
                if (!gc || serial != gc->carpetSerial) return;
                gc->isRollAnimationPlaying = false;
                CarpetSet* c = gc->CurrentCarpet();
                if (!c || c->hasShownTutorial) return;
                gc->After(gc->tutorialShowDelay, [self, serial] {
                    CarpetGameController* gc = self.get();
                    if (!gc || serial != gc->carpetSerial) return;
                    CarpetSet* c = gc->CurrentCarpet();
                    if (!c) return;
                    // Marked even when the hand is not shown, so a carpet that was unrolled
                    // quickly does not get it later. LoadNextCarpet clears the mark when the
                    // carpet comes round again.
                    c->hasShownTutorial = true;
                    // A carpet unrolled meanwhile needs no hand.
                    if (gc->currentPhase == Phase::Rolled) gc->ShowTutorialHand();
                });
            });
    });
}

void CarpetGameController::AnimateCarpetOut(CarpetRollOptimized* carpet) {
    if (!carpet) return;
    // Any slide still running is finished first, so the way out starts from the carpet's final
    // place and two moves never pull at the same transform.
    engine::TweenManager::Kill(carpet->transform(), true);
    if (!mainCamera) return;
    Vector3 p = carpet->transform()->position();
    Vector3 l, r;
    EdgePoints(p.z, l, r);
    float w = (l - r).magnitude(), h = HalfWidth(carpet->gameObject());
    // The target lies half a screen plus half a carpet past the right edge: with edges at -5 and 5
    // and a half width of 2, x = 5 + 5 + 2 = 12. Nothing is switched off on arrival;
    // LoadNextCarpet does that.
    engine::DO::Move(carpet->transform(), Vector3(r.x + w * 0.5f + h, p.y, p.z), carpetAnimationDuration)
        .SetEase(engine::Ease::InOutSine);
}

// ---- the tutorial hand ----

void CarpetGameController::ShowTutorialHand() {
    engine::Image* hand = handTutorialImage.get();
    if (!hand) return;
    DebugLog("[Debug] ShowTutorialHand: starting tutorial sequence");
    // An earlier loop has to end before the new one is stored, or it would go on moving the hand
    // with no handle left to stop it.
    handTutorialSequence.Kill();
    hand->gameObject()->SetActive(true);
    // Without a start marker the hand begins where it stands, and without an end marker it stays
    // at the start.
    Vector3 start = handStartPosition ? handStartPosition->position() : hand->transform()->position();
    Vector3 end = handEndPosition ? handEndPosition->position() : start;
    engine::Transform* t = hand->transform();
    t->SetPosition(start);
    engine::Ref<engine::Transform> handRef(t);
    handTutorialSequence =
        engine::DO::NewSequence()
            .Append(engine::DO::Move(t, end, tutorialAnimationDuration).SetEase(engine::Ease::InOutSine))
            .AppendInterval(0.5f)
            .AppendCallback([handRef, start] {
                if (engine::Transform* h = handRef.get()) h->SetPosition(start);
            })
            .SetLoops(-1, engine::LoopType::Restart)
            .SetLink(hand->gameObject());
}

void CarpetGameController::StopTutorialHand() {
    DebugLog("[Debug] StopTutorialHand: stopping tutorial sequence");
    if (handTutorialSequence.IsActive()) handTutorialSequence.Kill();
    SetActive(handTutorialImage, false);
}

// ---- the passes ----

void CarpetGameController::Update() {
    if (idle_) return;
    // After the last carpet without a loop no carpet is current: nothing is measured or shown.
    CarpetSet* c = CurrentCarpet();
    if (!c || currentPhase == Phase::Complete) return;
    if (currentPhase == Phase::Rolled) {
        CarpetRollOptimized* roll = c->carpetRoll.get();
        // progress is compared with a small tolerance, since a float that has been added up may
        // stop just short of 1.
        if (!isRollAnimationPlaying && roll && Mathf::Approximately(roll->progress, 1.f)) OnCarpetUnrolled();
        return;
    }
    cleanlinessTimer += engine::Time::deltaTime();
    if (cleanlinessTimer >= cleanlinessCheckInterval) {
        // Starts again from zero instead of keeping the remainder, so a long frame leads to one
        // check and not to several in a row.
        cleanlinessTimer = 0.f;
        switch (currentPhase) {
            case Phase::Soap:
                RequestCleanlinessAsync(c->soapLayer.get(), Phase::Brush, soapCoverageThreshold);
                break;
            case Phase::Brush:
                RequestCleanlinessAsync(c->brushedLayer.get(), Phase::Water, brushCoverageThreshold);
                break;
            case Phase::Water:
                RequestCleanlinessAsync(c->wetLayer.get(), Phase::Wipe, wetCoverageThreshold);
                break;
            case Phase::Wipe:
                // Complete is passed on as the next phase, but currentPhase is never set to it
                // here: OnCleanlinessMeasured calls OnCarpetComplete instead, and the phase stays
                // Wipe until the next carpet loads or the game rests.
                RequestCleanlinessAsync(c->cleanLayer.get(), Phase::Complete, cleanCoverageThreshold);
                break;
            default:
                break;
        }
    }
    if (currentPhase == Phase::Wipe && c->cleanLayer && c->waterVisual) {
        GameObject* water = c->waterVisual.get();
        // Once the clean layer itself measures full the water stays hidden.
        if (!waterHidden_) {
            if (!water->activeSelf()) water->SetActive(true);
            // The scale follows the last measured coverage: 0.4 with a maxWaterScale of 2 gives
            // 0.8. Until the first answer of the wipe pass arrives, that figure is still the one
            // of the water pass.
            float s = Mathf::Clamp01(latestCleanliness) * c->maxWaterScale;
            water->transform()->SetLocalScale(Vector3(s, s, s));
        }
        // wipeMeasured_ keeps the water pass's figure from counting here. If that pass ended at 1,
        // the water would otherwise be marked for hiding before any wiping was measured.
        if (wipeMeasured_ && latestCleanliness >= 1.f && !waterHidden_) {
            waterHidden_ = true;
            engine::Ref<GameObject> waterRef(water);
            After(c->cleanCarpetParticleDelay, [waterRef] {
                if (GameObject* w = waterRef.get(); w && w->activeSelf()) w->SetActive(false);
            });
        }
    }
}

// The phase changes at once although the machine comes later, so Update does not see the unrolled
// carpet a second time. During the wait the soap layer is still switched off, and
// RequestCleanlinessAsync turns down a layer that is not active.
void CarpetGameController::OnCarpetUnrolled() {
    currentPhase = Phase::Soap;
    engine::Ref<CarpetGameController> self(this);
    int64_t serial = carpetSerial;
    After(machineAppearDelay, [self, serial] {
        if (CarpetGameController* gc = self.get(); gc && serial == gc->carpetSerial) gc->ActivatePhase();
    });
}

void CarpetGameController::ActivatePhase() {
    // A delayed step that lands while the game is being put away starts nothing.
    if (!gameObject()->activeInHierarchy()) return;
    StopTutorialHand();
    StartCoroutine(DeactivateAllMachinesThenActivatePhase());
}

// All machines are sent out, not just the last one used, and those already switched off are passed
// over. The wait lasts as long as the way out, so the old machine is gone before the new one
// enters.
engine::Routine CarpetGameController::DeactivateAllMachinesThenActivatePhase() {
    AnimateMachineOut(soapMachine.get());
    AnimateMachineOut(rubberMachine.get());
    AnimateMachineOut(waterMachine.get());
    AnimateMachineOut(wiperMachine.get());
    co_await engine::WaitForSeconds(machineAnimationDuration);
    // Carpet and phase are read after the wait, not before it, because either can change while the
    // routine is suspended. In a phase without a machine, or with no current carpet, it ends here.
    CarpetSet* c = CurrentCarpet();
    if (!c) co_return;
    engine::PaintableTexture* layer = nullptr;
    CarpetMachine* machine = nullptr;
    Vector3 rest;
    switch (currentPhase) {
        case Phase::Soap:
            layer = c->soapLayer.get(), machine = soapMachine.get(), rest = soapMachineDefaultPosition;
            break;
        case Phase::Brush:
            layer = c->brushedLayer.get(), machine = rubberMachine.get(), rest = rubberMachineDefaultPosition;
            break;
        case Phase::Water:
            layer = c->wetLayer.get(), machine = waterMachine.get(), rest = waterMachineDefaultPosition;
            break;
        case Phase::Wipe:
            layer = c->cleanLayer.get(), machine = wiperMachine.get(), rest = wiperMachineDefaultPosition;
            break;
        default:
            co_return;
    }
    if (layer) {
        layer->gameObject()->SetActive(true);
        ResetPaintableTexture(layer);
    }
    if (machine) AnimateMachineIn(machine, rest);
}

void CarpetGameController::AnimateMachineIn(CarpetMachine* machine, const Vector3& target) {
    if (!machine) return;
    // Finished first: an out-move's end step would switch the machine off again.
    engine::TweenManager::Kill(machine->transform(), true);
    machine->gameObject()->SetActive(true);
    if (!mainCamera) return;
    Vector3 l, r;
    EdgePoints(target.z, l, r);
    float w = (l - r).magnitude(), h = HalfWidth(machine->gameObject());
    // Machines enter from the left and leave to the right. With edges at -5 and 5 and a half width
    // of 1, the entry starts at x = -5 - 5 - 1 = -11, at the height and depth of the resting
    // place.
    machine->transform()->SetPosition(Vector3(l.x - w * 0.5f - h, target.y, target.z));
    machine->slideTween =
        engine::DO::Move(machine->transform(), target, machineAnimationDuration).SetEase(engine::Ease::OutCubic);
}

void CarpetGameController::AnimateMachineOut(CarpetMachine* machine) {
    if (!machine || !machine->gameObject()->activeSelf()) return;
    engine::TweenManager::Kill(machine->transform(), true);
    if (!mainCamera) return;
    Vector3 p = machine->transform()->position();
    Vector3 l, r;
    EdgePoints(p.z, l, r);
    float w = (l - r).magnitude(), h = HalfWidth(machine->gameObject());
    // The end step holds a reference to the object and checks it again, as the machine may be gone
    // by the time the slide ends.
    engine::Ref<GameObject> go(machine->gameObject());
    machine->slideTween =
        engine::DO::Move(machine->transform(), Vector3(r.x + w * 0.5f + h, p.y, p.z), machineAnimationDuration)
            .SetEase(engine::Ease::InCubic)
            .OnComplete([go] {
                if (GameObject* g = go.get()) g->SetActive(false);
            });
}

void CarpetGameController::ResetPaintableTexture(engine::PaintableTexture* layer) {
    if (enableDebugLogs && layer) engine::Log::Info("Reset texture: " + layer->name());
}

// The phase has to be set first, because the routine started by ActivatePhase picks its layer and
// machine from currentPhase.
void CarpetGameController::TransitionToNextPhase(Phase next) {
    DebugLog(engine::fmt::Format("Transitioning {0} \xE2\x86\x92 {1}", PhaseName(currentPhase), PhaseName(next)));
    currentPhase = next;
    ActivatePhase();
}

// ---- coverage ----

void CarpetGameController::RequestCleanlinessAsync(engine::PaintableTexture* layer, Phase next, float threshold) {
    // One measurement at a time: while an answer is outstanding, further checks are dropped and
    // the next interval tries again. Layers that are switched off are not measured, which covers
    // the waits between passes.
    if (!layer || !layer->isActiveAndEnabled() || readbackPending) return;
    int side = CoverageSide(layer->current()->width());
    downsampleSide = side;
    readbackPending = true;
    engine::Ref<CarpetGameController> self(this);
    engine::Ref<engine::PaintableTexture> measured(layer);
    engine::CoverageRequest request;
    request.side = side;
    // Joins the carpet's serial and the phase, so that the answer can be matched with the pass
    // that asked for it, however late it comes.
    request.tag = RequestTag(carpetSerial, currentPhase);
    request.owner = engine::Ref<engine::Object>(this);
    pendingRequest =
        layer->RequestCoverage(request, [self, measured, next, threshold](const engine::CoverageResult& r) {
            if (CarpetGameController* gc = self.get()) gc->OnCleanlinessMeasured(r, measured, next, threshold);
        });
}

void CarpetGameController::OnCleanlinessMeasured(const engine::CoverageResult& r,
                                                 engine::Ref<engine::PaintableTexture> layer, Phase next,
                                                 float threshold) {
    // Cleared before any early return. An answer that failed or came too late would otherwise
    // block every later check, and the pass could not end.
    readbackPending = false;
    if (r.hasError) return;
    // Measured for an earlier carpet or pass, or of paint cleared since: not this layer's answer.
    if (r.tag != RequestTag(carpetSerial, currentPhase) || r.clearedSince) {
        DebugLog("[CarpetGameController] Dropped a stale coverage answer");
        return;
    }
    latestCleanliness = r.coverage;
    if (currentPhase == Phase::Wipe) wipeMeasured_ = true;
    // Coverage equal to the threshold is enough: with a threshold of 0.9, an answer of 0.9 goes on
    // and 0.89 waits for the next check.
    if (r.coverage < threshold) return;
    if (CarpetSet* c = CurrentCarpet()) {
        engine::PaintableTexture* l = layer.get();
        // Finds the child list that belongs to the measured layer by comparing pointers. If the
        // layer is gone, l is null and could equal an unset layer of the carpet, so l is tested as
        // well before the list is used.
        const ObjectList* children = l == c->soapLayer.get()      ? &c->soapLayerChildren
                                     : l == c->brushedLayer.get() ? &c->brushedLayerChildren
                                     : l == c->wetLayer.get()     ? &c->wetLayerChildren
                                     : l == c->cleanLayer.get()   ? &c->cleanLayerChildren
                                                                  : nullptr;
        if (l && children)
            for (const auto& child : *children) SetActive(child, true);
    }
    if (next == Phase::Complete)
        OnCarpetComplete();
    else
        TransitionToNextPhase(next);
}

// ---- the finish and the next carpet ----

void CarpetGameController::OnCarpetComplete() {
    // The phase is still Wipe while the finish plays, so further measurements can pass the
    // threshold and arrive here again. This flag lets the effect, the sound and the delayed finish
    // start once per carpet.
    if (carpetCompleteTriggered) return;
    CarpetSet* c = CurrentCarpet();
    if (!c) return;
    carpetCompleteTriggered = true;
    DebugLog(
        engine::fmt::Format("[Debug] OnCarpetComplete: \xE2\x9C\x85 Carpet {0} completed!", currentCarpetIndex + 1));
    if (GameObject* fx = c->cleanCarpetParticlePrefab.get()) {
        fx->SetActive(true);
        if (auto* ps = fx->GetComponent<engine::ParticleSystem>()) ps->Play();
    }
    if (audioSource && carpetCompleteClip) audioSource->PlayOneShot(carpetCompleteClip);
    engine::Ref<CarpetGameController> self(this);
    int64_t serial = carpetSerial;
    After(c->cleanCarpetParticleDelay, [self, serial] {
        if (CarpetGameController* gc = self.get()) gc->FinishCarpet(serial);
    });
}

void CarpetGameController::FinishCarpet(int64_t serial) {
    CarpetSet* c = CurrentCarpet();
    if (!c || serial != carpetSerial) return;
    CarpetRollOptimized* roll = c->carpetRoll.get();
    engine::Ref<engine::Renderer> rollRenderer(roll ? roll->GetComponent<engine::Renderer>() : nullptr);
    // The roll's own material is kept by shared pointer, so it stays alive while the clean layer's
    // material takes its place. That way the carpet rolls up looking as the wipe left it, even
    // though all its layers are hidden.
    std::shared_ptr<engine::Material> remembered = rollRenderer ? rollRenderer->sharedMaterial() : nullptr;
    SetActive(c->cleanLayer, false);
    SetActive(c->cleanCarpetParticlePrefab, false);
    SetActive(c->soapLayer, false);
    SetActive(c->brushedLayer, false);
    SetActive(c->wetLayer, false);
    auto* cleanRenderer = c->cleanLayer ? c->cleanLayer->GetComponent<engine::Renderer>() : nullptr;
    if (rollRenderer && cleanRenderer) rollRenderer->SetSharedMaterial(cleanRenderer->sharedMaterial());
    if (!roll) return;
    engine::Ref<CarpetGameController> self(this);
    engine::Ref<CarpetRollOptimized> rollRef(roll);
    roll->RollToComplete([self, rollRef, rollRenderer, remembered, serial] {
        CarpetGameController* gc = self.get();
        if (!gc || serial != gc->carpetSerial) return;
        gc->AnimateCarpetOut(rollRef.get());
        // The slide out takes carpetAnimationDuration, and the extra second makes sure that the
        // roll is off screen before its material changes back and the next carpet loads.
        gc->After(gc->carpetAnimationDuration + 1.f, [self, rollRenderer, remembered, serial] {
            CarpetGameController* gc = self.get();
            if (!gc || serial != gc->carpetSerial) return;
            // Put back before the index moves on, so a carpet that returns in a loop starts with
            // its first look.
            if (engine::Renderer* r = rollRenderer.get()) r->SetSharedMaterial(remembered);
            // With three carpets, index 2 becomes 3: with loopGameplay it goes back to 0,
            // otherwise it stays at 3 and CurrentCarpet returns null from then on.
            gc->currentCarpetIndex += 1;
            if (gc->currentCarpetIndex < static_cast<int>(gc->carpets.size())) {
                gc->LoadNextCarpet();
            } else if (gc->loopGameplay) {
                gc->currentCarpetIndex = 0;
                gc->LoadNextCarpet();
            } else {
                engine::Log::Info("<color=#33ff33>\xF0\x9F\x8E\x89 All Carpets Cleaned!</color>");
                gc->RestAfterLastCarpet();
            }
            // Released only now, at the end of the whole finish, so no late measurement of the old
            // carpet could start a second one.
            gc->carpetCompleteTriggered = false;
        });
    });
}

void CarpetGameController::RestAfterLastCarpet() {
    // Nothing is current any more: the game rests finished, with no carpet and no machine on screen.
    currentPhase = Phase::Complete;
    // Makes steps still waiting for the old carpet fall through, and gives a late coverage answer
    // a tag that no longer matches.
    ++carpetSerial;
    readbackPending = false;
    StopTutorialHand();
    for (CarpetSet& c : carpets) {
        SetActive(c.waterVisual, false);
        SetActive(c.cleanCarpetParticlePrefab, false);
    }
    AnimateMachineOut(soapMachine.get());
    AnimateMachineOut(rubberMachine.get());
    AnimateMachineOut(waterMachine.get());
    AnimateMachineOut(wiperMachine.get());
}

void CarpetGameController::LoadNextCarpet() {
    DebugLog(engine::fmt::Format("[Debug] LoadNextCarpet: deactivating all carpets before activating carpet {0}",
                                 currentCarpetIndex));
    // Raised first, so whatever was still pending for the last carpet is dropped. The serial for
    // the delayed step below is copied after this; copied earlier, that step would reject itself.
    ++carpetSerial;
    waterHidden_ = false;
    wipeMeasured_ = false;
    for (CarpetSet& c : carpets) {
        SetActive(c.carpetRoll, false);
        for (const auto* layer : {&c.soapLayer, &c.brushedLayer, &c.wetLayer, &c.cleanLayer}) {
            SetActive(*layer, false);
            ClearLayer(*layer);
        }
        SetActive(c.waterVisual, false);
        SetActive(c.cleanCarpetParticlePrefab, false);
        // A carpet that comes back shows its layers afresh: what their thresholds switched on goes.
        for (ObjectList* list :
             {&c.soapLayerChildren, &c.brushedLayerChildren, &c.wetLayerChildren, &c.cleanLayerChildren})
            for (const auto& child : *list) SetActive(child, false);
    }
    engine::Ref<CarpetGameController> self(this);
    int64_t serial = carpetSerial;
    After(0.1f, [self, serial] {
        CarpetGameController* gc = self.get();
        if (!gc || serial != gc->carpetSerial) return;
        CarpetSet* c = gc->CurrentCarpet();
        if (!c) return;
        gc->DebugLog(engine::fmt::Format("[Debug] LoadNextCarpet: activating carpet {0}", gc->currentCarpetIndex));
        if (CarpetRollOptimized* roll = c->carpetRoll.get()) {
            // Must happen before the phase returns to Rolled. With progress still at 1 and no
            // slide running, Update would take the new carpet as already unrolled.
            roll->progress = 0.f;
            roll->ResetRollState();
        }
        gc->isRollAnimationPlaying = false;
        for (const auto* layer : {&c->soapLayer, &c->brushedLayer, &c->wetLayer, &c->cleanLayer}) ClearLayer(*layer);
        gc->latestCleanliness = 0.f;
        gc->currentPhase = Phase::Rolled;
        c->hasShownTutorial = false;
        // Runs before the roll is switched on and before StartCarpetAnimation, so the carpet
        // slides in with its layers hidden and the machines parked.
        gc->InitializePhases();
        SetActive(c->carpetRoll, true);
        // The carpets share the same four machines, so each one is pointed at the new carpet's
        // layer and mesh. Left out, a machine would keep working on the previous carpet's layer.
        if (gc->soapMachine) gc->soapMachine->SetTargetLayer(c->soapLayer, c->soapMesh, c->meshVisualizer);
        if (gc->rubberMachine) gc->rubberMachine->SetTargetLayer(c->brushedLayer, c->brushedMesh, c->meshVisualizer);
        if (gc->waterMachine) gc->waterMachine->SetTargetLayer(c->wetLayer, c->wetMesh, c->meshVisualizer);
        if (gc->wiperMachine) gc->wiperMachine->SetTargetLayer(c->cleanLayer, c->cleanMesh, c->meshVisualizer);
        gc->StartCarpetAnimation();
    });
}

// ---- layer looks ----

void CarpetLayerLook::OnEnable() {
    // Writes to the shared material, so everything drawn with it goes back to unrevealed, not just
    // this layer.
    if (auto* r = GetComponent<engine::Renderer>())
        if (auto m = r->sharedMaterial()) m->SetFloat(kRevealProperty, 0.f);
}

void CarpetLayerFill::OnEnable() {
    // Works on the parent's material, not its own: switching this object on fades the whole parent
    // layer in from 0 to 1. Placed under a layer, it is started by OnCleanlinessMeasured when that
    // layer's threshold is reached. With no parent, renderer or material, nothing happens.
    engine::Transform* parent = transform()->parent();
    auto* r = parent ? parent->GetComponent<engine::Renderer>() : nullptr;
    std::shared_ptr<engine::Material> m = r ? r->sharedMaterial() : nullptr;
    if (!m) return;
    m->SetFloat(CarpetLayerLook::kRevealProperty, 0.f);
    // The fade holds the material only weakly, so it does not keep it alive, and once it is gone
    // the remaining steps do nothing.
    std::weak_ptr<engine::Material> weak = m;
    engine::DO::Float(0.f, 1.f, fadeSeconds,
                      [weak](float v) {
                          if (auto mat = weak.lock()) mat->SetFloat(CarpetLayerLook::kRevealProperty, v);
                      })
        .SetEase(engine::Ease::OutQuad)
        .SetLink(gameObject());
}

}  // namespace games::carpet
