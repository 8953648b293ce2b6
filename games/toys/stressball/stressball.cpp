/*
 * Turns pointer input into mesh morphs, and colour picks into material fades. While the pointer is
 * held, the manager casts a ray through it, looks the hit collider up in a cache filled at Start,
 * and gives the bubbles near the hit a radius and a morph direction. A bubble then tweens its own
 * vertices from wherever they stand, so a new order can interrupt an old one. The colour side
 * works on material copies made at Start, fades them in coroutines and keeps unlocks in
 * PlayerPrefs under normalized names. The touch side and the colour side share no state.
 */
#include "games/toys/stressball/stressball.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

#include "engine/core/random.h"
#include "engine/input/input.h"
#include "engine/prefs/prefs.h"
#include "engine/render/camera.h"
#include "games/common/haptics.h"
#include "shell/game_api.h"

namespace games::stressball {

using engine::Color;
using engine::GameObject;
using engine::Input;
using engine::Log;
using engine::PlayerPrefs;
using engine::Vector2;
using engine::Vector3;

// ---- TriangleSphereDeformer ----

void TriangleSphereDeformer::Start() {
    auto* filter = GetComponent<engine::MeshFilter>();
    // Without a bound mesh the component stays idle: ready() gates both StartDeformation and the
    // recompute in SetScaleFactor.
    if (!filter || !filter->sharedMesh() || !surface_.Bind(filter->mesh())) {
        Log::Warning("[TriangleSphereDeformer] '" + gameObject()->name + "' has no mesh");
        return;
    }
    _mesh = surface_.mesh();
    _originalVertices = surface_.restVertices();
    _currentVertices = _originalVertices;
    _meshCenter = engine::MeanPosition(_originalVertices);
    // Edges used by one triangle only lie on the patch's open border.
    std::unordered_map<Edge, int, Edge::Hash> uses;
    const auto& tri = _mesh->indexBuffer();
    // The bound i + 2 ignores a trailing incomplete triple.
    for (size_t i = 0; i + 2 < tri.size(); i += 3) {
        int a = static_cast<int>(tri[i]), b = static_cast<int>(tri[i + 1]), c = static_cast<int>(tri[i + 2]);
        // Edge sorts its ends, so two triangles that walk a shared edge in opposite directions
        // count on the same key. With triangles (0,1,2) and (2,1,3), edge 1-2 reaches 2 while the
        // other four stay at 1, which pins all four vertices.
        ++uses[Edge(b, a)], ++uses[Edge(c, b)], ++uses[Edge(a, c)];
    }
    fixedMask_.assign(_originalVertices.size(), 0);
    for (const auto& [edge, count] : uses)
        if (count == 1) {
            _fixedVertices.insert(edge.v1), _fixedVertices.insert(edge.v2);
            // A border vertex usually ends two border edges and is then marked twice, which
            // neither the set nor the flags mind.
            fixedMask_[edge.v1] = fixedMask_[edge.v2] = 1;
        }
    // Comes last because the projection reads the rest vertices, the centre and the border mask.
    PrecomputeSphericalPositions();
}

// Has to run again whenever _sphereRadius changes, since StartDeformation copies this result as
// the inflated target.
void TriangleSphereDeformer::PrecomputeSphericalPositions() {
    _sphericalVertices.assign(_originalVertices.size(), Vector3::zero);
    engine::ProjectToSphere(_originalVertices, _meshCenter, _sphereRadius, fixedMask_, _sphericalVertices);
}

// Sets the radius of the inflated shape, held within 0 to 0.35. A running morph keeps the target
// it copied at its start, so a new radius shows only once StartDeformation(true) is called again.
void TriangleSphereDeformer::SetScaleFactor(float scale) {
    float r = std::clamp(scale, 0.f, 0.35f);
    // Held touches send the same radius frame after frame; leaving here spares a projection of the
    // whole patch.
    if (engine::Mathf::Approximately(r, _sphereRadius)) return;
    _sphereRadius = r;
    if (ready()) PrecomputeSphericalPositions();
}

void TriangleSphereDeformer::StartDeformation(bool inflate, engine::Ease ease) {
    if (!ready()) return;
    // Starting from the current shape rather than the rest shape keeps an interrupted morph from
    // jumping.
    _currentStartVertices = _currentVertices;
    _currentEndVertices = inflate ? _sphericalVertices : _originalVertices;
    // The old tween has to end here: its setter would go on writing through the start and end
    // buffers just replaced, against the new one.
    if (_activeTween.IsActive()) _activeTween.Kill(false);
    engine::Ref<TriangleSphereDeformer> self(this);
    // The getter and the setter share this value, and it lives as long as the tween holds the
    // lambdas.
    auto progress = std::make_shared<float>(0.f);
    _activeTween = engine::DO::To<float>([progress] { return *progress; },
                                         [self, progress](float p) {
                                             *progress = p;
                                             if (auto* d = self.get()) d->Apply(p);
                                         },
                                         1.f, inflate ? _inflateDuration : _deflateDuration)
                       .SetEase(ease)
                       .SetLink(gameObject());
}

// Writes one step of the morph. Progress is clamped because an ease may overshoot its range, and
// normals and bounds are refreshed so that lighting and culling follow the new shape.
void TriangleSphereDeformer::Apply(float progress) {
    if (_currentStartVertices.size() != _currentVertices.size() ||
        _currentEndVertices.size() != _currentVertices.size())
        return;
    engine::MorphVertices(_currentStartVertices, _currentEndVertices, std::clamp(progress, 0.f, 1.f), fixedMask_,
                          _currentVertices);
    surface_.Commit(_currentVertices, engine::kUpdateNormals | engine::kUpdateBounds);
}

// ---- SphereDeformationManager ----

void SphereDeformationManager::Start() {
    for (auto* d : gameObject()->GetComponentsInChildren<TriangleSphereDeformer>(false)) {
        _deformers.emplace_back(d);
        // Taken before any touch rescales the bubble. Later factors multiply this base, so they do
        // not compound from frame to frame.
        originalScales[d->transform()] = d->_sphereRadius;
        deformerTransformCache[d->transform()] = engine::Ref<TriangleSphereDeformer>(d);
        // The collider must sit on the same object as the deformer, or a ray that hits it finds no
        // bubble.
        if (auto* c = d->GetComponent<engine::Collider>())
            deformerColliderCache[c] = engine::Ref<TriangleSphereDeformer>(d);
    }
}

void SphereDeformationManager::Update() {
    Vector3 p3 = Input::mousePosition();
    Vector2 p(p3.x, p3.y);
    if (Input::GetMouseButtonDown(0)) {
        HandleInputBegan(p);
        previousDragPosition = p;
    } else if (Input::GetMouseButton(0)) {
        // Rotation needs the movement since the last frame, so previousDragPosition is updated
        // only after both handlers have run. A drag that slides onto a bubble stops turning the
        // ball, and one that slides off starts turning it on the next held frame, because
        // IsTouched flips isRotatingParent.
        if (isRotatingParent) HandleParentRotation(p);
        HandleInputMoved(p);
        previousDragPosition = p;
    } else if (Input::GetMouseButtonUp(0) && isTouching) {
        isTouching = false;
        isRotatingParent = false;
        TouchedSphere.reset();
        ResetSpheres();
    }
}

// More than a test: it also sets the touch and rotation flags, touchPoint_ and TouchedSphere,
// which the callers read right after. It returns true only for a collider in the cache; another
// collider on the layer counts as a miss but does not start a rotation here.
bool SphereDeformationManager::IsTouched(Vector2 screen) {
    engine::Camera* cam = engine::Camera::main();
    engine::RaycastHit hit;
    bool ok = false;
    if (cam && engine::Physics::Raycast(cam->ScreenPointToRay(screen), hit, engine::Physics::Infinity, sphereLayer)) {
        isTouching = true;
        isRotatingParent = false;
        touchPoint_ = hit.point;
        auto it = deformerColliderCache.find(hit.collider.get());
        if (it != deformerColliderCache.end() && it->second) {
            TouchedSphere = it->second->transform();
            ok = true;
        }
    } else {
        // With no camera or nothing under the pointer, the drag becomes a turn of the ball.
        isRotatingParent = true;
    }
    if (!ok) TouchedSphere.reset();
    return ok;
}

void SphereDeformationManager::HandleInputBegan(Vector2 screen) {
    if (IsTouched(screen)) {
        isRotatingParent = false;
        isTouching = true;
        // The order matters: this sends the other bubbles out at their present radius, then the
        // distortion restarts those in range with a radius set by distance.
        PopAllSpheres();
        ApplyTouchDistortion(touchPoint_);
        PlayTouchSound();
    } else {
        isTouching = false;
        isRotatingParent = true;
        TouchedSphere.reset();
        ResetSpheres();
    }
}

// Runs on each held frame, even when the finger rests, so the morphs restart from their current
// shape and close in on the target step by step.
void SphereDeformationManager::HandleInputMoved(Vector2 screen) {
    if (IsTouched(screen)) {
        // Sounds once per entry onto the bubbles, not on every frame spent there.
        if (hasExitedSphere) {
            PlayTouchSound();
            hasExitedSphere = false;
        }
        isTouching = true;
        ApplyTouchDistortion(touchPoint_);
    } else {
        isTouching = false;
        TouchedSphere.reset();
        hasExitedSphere = true;
        ResetSpheres();
    }
}

void SphereDeformationManager::HandleParentRotation(Vector2 screen) {
    const Vector2 d = screen - previousDragPosition;
    if (engine::Transform* t = parentSphere.get()) {
        // World axes keep the turn in line with the drag however far the ball has already turned.
        // A drag of 100 to the right at speed 0.2 gives -20 about up.
        t->Rotate(Vector3::up, -d.x * rotationSpeed, engine::Space::World);
        t->Rotate(Vector3::right, d.y * rotationSpeed, engine::Space::World);
    }
    if (IsTouched(screen)) {
        isTouching = true;
        ApplyTouchDistortion(touchPoint_);
    } else {
        isTouching = false;
        ResetSpheres();
    }
}

void SphereDeformationManager::PopAllSpheres() {
    if (!TouchedSphere) return;
    // The touched bubble is left out because it has to sink; ApplyTouchDistortion sends it back to
    // rest.
    for (auto& d : _deformers)
        if (d && d->transform() != TouchedSphere.get()) d->StartDeformation(true, easeType);
}

void SphereDeformationManager::ApplyTouchDistortion(Vector3 p) {
    // The buffer holds kResults entries, 50, which covers the 42 bubbles of the template. More
    // colliders on this layer would need a larger one.
    const int n = engine::Physics::OverlapSphereNonAlloc(p, touchEffectRange, sphereResults, sphereLayer);
    for (int i = 0; i < n && i < kResults; ++i) {
        engine::Collider* c = sphereResults[i];
        auto it = c ? deformerColliderCache.find(c) : deformerColliderCache.end();
        if (it == deformerColliderCache.end() || !it->second) continue;
        TriangleSphereDeformer* d = it->second.get();
        engine::Transform* parent = c->transform()->parent();
        // Distance is taken to the parent, the holder placed at the bubble's spot, or to the
        // collider's own transform when it has no parent.
        const float dist = (p - (parent ? parent->position() : c->transform()->position())).magnitude();
        const float w = std::clamp(scaleFalloffCurve.Evaluate(dist), 0.f, 1.f);
        // The key exists because Start stored it for the object that carries both collider and
        // deformer; for an unknown key, operator[] would insert a base of 0.
        const float base = originalScales[c->transform()];
        const bool touched = c->transform() == TouchedSphere.get();
        // With base 0.22 and factors 0.5 to 1.5, weight 1 gives 0.33, weight 0.5 gives 0.22 and
        // weight 0 gives 0.11, so distant bubbles still dome a little. The touched one gets its
        // plain base back and deflates.
        d->SetScaleFactor(touched ? base : base * (minScaleFactor + (maxScaleFactor - minScaleFactor) * w));
        d->StartDeformation(!touched, easeType);
    }
}

// Also runs on every held frame that misses the bubbles, so it has to stay harmless when repeated.
void SphereDeformationManager::ResetSpheres() {
    TouchedSphere.reset();
    for (auto& d : _deformers) {
        if (!d) continue;
        d->SetScaleFactor(originalScales[d->transform()]);
        d->PrecomputeSphericalPositions();
        d->StartDeformation(false, easeType);
    }
}

void SphereDeformationManager::PlayTouchSound() {
    if (audioSource && touchSound) {
        // Pitch belongs to the source, so it is set before the shot; the random value keeps
        // repeated presses from sounding alike.
        audioSource->pitch = engine::Random::Range(pitchRange.x, pitchRange.y);
        audioSource->PlayOneShot(touchSound);
    }
    // Outside the check on purpose of order: the buzz comes even when no source or clip is set.
    kit::Buzz(kit::Haptic::MediumImpact);
}

// ---- GM_SmashBall ----

std::string GM_SmashBall::NormalizeColorName(const std::string& name) {
    // Drops whitespace and lowers case, so " Light Blue " becomes "lightblue". Lock lookup and
    // saved keys both use this form; changing it would lose sight of unlocks already stored.
    std::string out;
    // The casts matter: isspace and tolower are undefined for negative char values, which
    // non-ASCII bytes can give.
    for (char c : name)
        if (!std::isspace(static_cast<unsigned char>(c)))
            out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

void GM_SmashBall::Start() {
    // Has to precede any colour change, since the fades work on the list it fills.
    InitializeMaterials();
    isRotating = autoRotateOnStart;
    UpdateAllRewardAdIcons();
    if (autoColorChange) ToggleAutoColorChange(true);
}

void GM_SmashBall::InitializeMaterials() {
    sphereMaterials.clear();
    if (allRendersParent) {
        for (auto* r : allRendersParent->gameObject()->GetComponentsInChildren<engine::Renderer>(false)) {
            if (!r->sharedMaterial()) continue;
            // Renderers may share one material, as the template's bubbles do. Giving each its own
            // copy keeps a recolour off the shared original.
            auto copy = engine::Material::Copy(*r->sharedMaterial());
            r->SetSharedMaterial(copy);
            sphereMaterials.push_back(copy);
        }
    } else {
        Log::Error("[GM_SmashBall] allRendersParent is not assigned!");
    }
    // The core is handled apart because the template places it outside allRendersParent.
    if (parentSphereRenderer && parentSphereRenderer->sharedMaterial()) {
        auto copy = engine::Material::Copy(*parentSphereRenderer->sharedMaterial());
        parentSphereRenderer->SetSharedMaterial(copy);
        sphereMaterials.push_back(copy);
    }
}

void GM_SmashBall::Update() {
    if (isRotating && mainSphere)
        mainSphere->Rotate(Vector3::down, rotationSpeed * engine::Time::deltaTime(), engine::Space::Self);
}

void GM_SmashBall::ToggleRotation() {
    Log::Info(std::string("Sphere rotation ") + (isRotating ? "stopped" : "started"));
    isRotating = !isRotating;
}

void GM_SmashBall::ToggleAutoRotation(bool enable) { isRotating = enable; }

void GM_SmashBall::ToggleAutoColorChange(bool enable) {
    if (enable) {
        // A second enable must not start a second timer.
        if (colorChangeCoroutine && colorChangeCoroutine.running()) return;
        colorChangeCoroutine = StartCoroutine(AutoColorChange());
        colorChangeRunning_ = true;
    } else {
        // Stops only the timer. A fade already under way is a coroutine of its own and runs on to
        // its target.
        if (colorChangeCoroutine) StopCoroutine(colorChangeCoroutine);
        colorChangeCoroutine = {};
        colorChangeRunning_ = false;
    }
}

engine::Routine GM_SmashBall::AutoColorChange() {
    while (true) {
        // Waiting first leaves the current colour up for one full interval.
        co_await engine::WaitForSeconds(colorChangeInterval);
        ChangeAllSphereColors();
    }
}

void GM_SmashBall::ChangeAllSphereColors() {
    Color c = engine::Random::ColorHSV(0.f, 1.f, minSaturation, maxSaturation, minValue, maxValue);
    c.a = 1.f;
    SetAllSphereColors(c);
}

void GM_SmashBall::SetAllSphereColors(Color colour) { StartCoroutine(TransitionColors(colour)); }

engine::Routine GM_SmashBall::TransitionColors(Color target) {
    std::vector<Color> start;
    // An empty slot still gets an entry, so start[i] keeps matching sphereMaterials[i]. The list
    // must not change during a fade.
    for (auto& m : sphereMaterials) start.push_back(m ? m->color() : Color::clear);
    float elapsed = 0.f;
    while (elapsed < colorTransitionDuration) {
        elapsed += engine::Time::deltaTime();
        // With a duration of 0.5, an elapsed time of 0.125 gives t = 0.25. A duration of 0 skips
        // the loop and sets the target at once.
        float t = std::clamp(elapsed / std::max(colorTransitionDuration, 1e-6f), 0.f, 1.f);
        for (size_t i = 0; i < sphereMaterials.size(); ++i)
            if (sphereMaterials[i]) sphereMaterials[i]->SetColor(start[i] + (target - start[i]) * t);
        if (elapsed >= colorTransitionDuration) break;
        co_await engine::NextFrame();
    }
    for (auto& m : sphereMaterials)
        if (m) m->SetColor(target);
}

void GM_SmashBall::SetAllSphereColorsByName(const std::string& colorName) {
    if (NormalizeColorName(colorName).empty()) {
        Log::Warning("[GM_SmashBall] Color name is empty.");
        return;
    }
    Color parsed;
    // Parsing comes before the lock check, so a name that is no colour never leads to an ad.
    if (!engine::ColorUtility::TryParseHtmlString(colorName, parsed)) {
        Log::Warning("[GM_SmashBall] Invalid color name: " + colorName);
        return;
    }
    if (useRewardedLocks && IsColorLocked(colorName)) {
        ShowRewardedVideoToUnlockColor(colorName, parsed);
        return;
    }
    SetAllSphereColors(parsed);
}

// Points into colorRewardLocks, so the result holds only until that list changes. Blank entries
// never match.
const GM_SmashBall::ColorRewardLockItem* GM_SmashBall::GetColorRewardLockItem(const std::string& name) const {
    const std::string key = NormalizeColorName(name);
    for (const auto& item : colorRewardLocks) {
        const std::string n = NormalizeColorName(item.colorName);
        if (!n.empty() && n == key) return &item;
    }
    return nullptr;
}

bool GM_SmashBall::IsColorLocked(const std::string& name) const {
    const ColorRewardLockItem* item = GetColorRewardLockItem(name);
    // Locked takes all three: a listed colour, startsLocked set, and no saved unlock. Colours
    // outside the list are free.
    return item && item->startsLocked && PlayerPrefs::GetInt(ColorUnlockKeyPrefix + NormalizeColorName(name)) == 0;
}

bool GM_SmashBall::IsColorUnlocked(const std::string& colorName) const { return !IsColorLocked(colorName); }

void GM_SmashBall::UpdateRewardAdIcon(const std::string& name) {
    const ColorRewardLockItem* item = GetColorRewardLockItem(name);
    if (item && item->adIcon) item->adIcon->SetActive(useRewardedLocks && IsColorLocked(name));
}

void GM_SmashBall::UpdateAllRewardAdIcons() {
    for (const auto& item : colorRewardLocks) UpdateRewardAdIcon(item.colorName);
}

void GM_SmashBall::ShowRewardedVideoToUnlockColor(const std::string& name, Color colour) {
    if (rewardUnlockInProgress) return;
    rewardUnlockInProgress = true;
    // Numbers the request so that a late answer or timer from an earlier one cannot reopen picks
    // during a newer one.
    const uint64_t attempt = ++attempt_;
    engine::Ref<GM_SmashBall> self(this);
    auto done = [self, attempt] {
        if (auto* m = self.get(); m && m->attempt_ == attempt) m->rewardUnlockInProgress = false;
    };
    // An ad layer may end the attempt with no answer at all; the pick must not stay blocked then.
    StartCoroutine(AnswerTimeout(attempt));
    const bool asked = shell::RequestRewarded(
        rewardedUnlockAdType,
        [self, name, colour, done] {
            if (auto* m = self.get()) {
                // Not tied to the attempt number: a reward that arrives after the timeout still
                // unlocks and applies its colour.
                m->UnlockColor(name);
                m->SetAllSphereColors(colour);
            }
            done();
        },
        done, done);
    // A refused request is only logged here; the flag is cleared by done or, failing that, by
    // AnswerTimeout.
    if (!asked) Log::Warning("[GM_SmashBall] AdmobAds missing. Cannot unlock color: " + name);
}

engine::Routine GM_SmashBall::AnswerTimeout(uint64_t attempt) {
    // Real time keeps counting even if the game's time scale is zero.
    co_await engine::WaitForSecondsRealtime(rewardAnswerTimeout);
    // If attempt 1 is answered after 3 seconds and attempt 2 starts at 5, the first timer wakes at
    // 10, sees another number and leaves attempt 2 alone.
    if (attempt_ != attempt || !rewardUnlockInProgress) co_return;
    Log::Warning("[GM_SmashBall] The rewarded ad ended without an answer; colour picks are open again.");
    rewardUnlockInProgress = false;
}

void GM_SmashBall::UnlockColor(const std::string& name) {
    // Stored before the icon update, which reads this key back to decide whether the badge stays.
    PlayerPrefs::SetInt(ColorUnlockKeyPrefix + NormalizeColorName(name), 1);
    PlayerPrefs::Save();
    UpdateRewardAdIcon(name);
    Log::Info("[GM_SmashBall] Color unlocked by rewarded ad: " + name);
}

void GM_SmashBall::ClearStressBallColorRewardUnlocks() {
    // Blank names are skipped, as they would address the bare prefix. The colour now on the ball
    // stays.
    for (const auto& item : colorRewardLocks)
        if (!NormalizeColorName(item.colorName).empty())
            PlayerPrefs::DeleteKey(ColorUnlockKeyPrefix + NormalizeColorName(item.colorName));
    PlayerPrefs::Save();
    UpdateAllRewardAdIcons();
    Log::Info("[GM_SmashBall] Stress ball color reward unlocks cleared.");
}

}  // namespace games::stressball
