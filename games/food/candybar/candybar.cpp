/*
 * Runs a candy chopping game: while a finger is held a spatula strokes down and up, and each
 * stroke asks the current bar for its next piece. The spatula raises OnSpatulaCut, and the game
 * manager, subscribed while enabled, releases the piece, hands it to the tray, slides the bar on,
 * advances the fill bar, asks for popup texts and replaces a chopped bar. Bars sit in two parallel
 * lists, objects and their infos, which must stay aligned by index. Saved unlocks, earned through
 * rewarded ads, gate the kinds that the buttons select.
 */
#include "games/food/candybar/candybar.h"

#include <algorithm>
#include <cmath>

#include "engine/core/application.h"
#include "engine/core/format.h"
#include "engine/core/random.h"
#include "engine/input/input.h"
#include "engine/prefs/prefs.h"
#include "engine/render/camera.h"
#include "engine/tween/tween.h"
#include "engine/ui/builders.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "games/common/haptics.h"
#include "games/common/settings.h"
#include "shell/game_api.h"

namespace games::candybar {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
namespace DO = engine::DO;

// ---------------------------------------------------------------- CandyBarInfo

bool CandyBarInfo::ReleaseNextPiece(float forceAmount, Vector2 forceDirection) {
    // With three pieces, calls one to three return true and the third also sets isChopped; a
    // fourth returns false. An empty list is marked chopped on its first call.
    const int count = static_cast<int>(candyPieces.size());
    if (currentPieceIndex < count) {
        GameObject* piece = candyPieces[currentPieceIndex].get();
        // The body list may be shorter than the piece list. A piece without a body stays on the
        // bar, yet the index still moves past it, so a gap costs one stroke and does not block the
        // bar.
        engine::Rigidbody2D* body = currentPieceIndex < static_cast<int>(candyRigidbodies.size())
                                        ? candyRigidbodies[currentPieceIndex].get()
                                        : nullptr;
        if (piece && body) {
            // Leaving the bar with its world pose kept lets the piece fall from where it broke,
            // without following the bar when that slides or is hidden.
            piece->transform()->SetParent(releaseParent ? releaseParent.get() : nullptr, true);
            body->SetBodyType(engine::RigidbodyType2D::Dynamic);
            body->SetGravityScale(1.f);
            // A direction too short to normalise becomes zero, and the piece then simply drops
            // under gravity.
            Vector2 dir = forceDirection.magnitude() > 1e-5f ? forceDirection.normalized() : Vector2::zero;
            body->AddForce(dir * forceAmount, engine::ForceMode2D::Impulse);
            lastReleasedPiece = piece;
        }
        ++currentPieceIndex;
        if (currentPieceIndex < count) return true;
        isChopped = true;
        return true;
    }
    isChopped = true;
    return false;
}

// ---------------------------------------------------------------- SpatulaController

void SpatulaController::Start() {
    if (!spatula) spatula = transform();
    // Both ends of the stroke derive from the scene position, read once. Placed at y 1 with an up
    // offset of 2 and a down distance of 3, the spatula rests at 3 and cuts at 0.
    startPos = spatula->localPosition() + upOffset;
    downPos = startPos + Vector3(0, -downDistance, 0);
    targetPos = startPos;
    // Update does nothing until this is set, as the targets have no meaning before.
    positionsFixed_ = true;
}

// Update closes a fraction of the gap each frame and may not land exactly on the target, so
// arrival means within 0.05 units.
bool SpatulaController::Near(const Vector3& p) const { return (spatula->localPosition() - p).magnitude() < 0.05f; }

void SpatulaController::StartCutLoop() {
    // A loop still running is stopped first; two at once would cut twice per stroke and fight over
    // the target.
    if (cutRoutine.running()) StopCoroutine(cutRoutine);
    cutRoutine = StartCoroutine(CutLoop());
}

void SpatulaController::StopCutLoop() {
    if (cutRoutine.running()) StopCoroutine(cutRoutine);
    cutRoutine = {};
    targetPos = startPos;
}

void SpatulaController::OnDisable() { StopCutLoop(); }

void SpatulaController::TriggerVibration() {
    kit::Buzz(kit::Burst::Medium);
    engine::Log::Info("Vibration triggered");
}

// The loop sets targets and waits, while Update does the moving. The cut event fires before the
// spatula starts down, so the piece comes off at the moment of touch. Both waits also end if the
// spatula is destroyed.
engine::Routine SpatulaController::CutLoop() {
    for (;;) {
        OnSpatulaCut.Invoke();
        targetPos = downPos;
        co_await engine::WaitUntil([this] { return !spatula || Near(downPos); });
        targetPos = startPos;
        co_await engine::WaitUntil([this] { return !spatula || Near(startPos); });
        if (engine::Input::touchCount() == 0) co_return;
    }
}

void SpatulaController::HandleTouchInput() {
    auto touches = engine::Input::touches();
    if (!touches.empty()) {
        const engine::Touch& first = touches[0];
        auto* es = engine::EventSystem::current();
        // Only the first finger is tested against the UI. While it is over a control, this neither
        // starts nor stops a loop.
        if (es && es->IsPointerOverGameObject(first.fingerId)) return;
        if (first.phase == engine::TouchPhase::Began) {
            TriggerVibration();
            StartCutLoop();
        }
        // Another finger does not start a loop of its own, but one that is still down keeps the
        // current loop going.
        for (const engine::Touch& t : touches)
            if (t.phase != engine::TouchPhase::Ended && t.phase != engine::TouchPhase::Canceled) return;
    }
    // Reached with no touches, or when all of them have ended. The stroke is cut short wherever it
    // is, and the spatula eases back to rest.
    if (cutRoutine.running()) StopCoroutine(cutRoutine);
    cutRoutine = {};
    targetPos = startPos;
}

void SpatulaController::HandleMouseInput() {
    auto* es = engine::EventSystem::current();
    if (engine::Input::GetMouseButtonDown(0)) {
        if (es && es->IsPointerOverGameObject()) return;
        TriggerVibration();
        StartCutLoop();
    } else if (engine::Input::GetMouseButtonUp(0)) {
        StopCutLoop();
    }
}

void SpatulaController::Update() {
    if (!spatula || !positionsFixed_) return;
    HandleTouchInput();
    Vector3 p = spatula->localPosition();
    // k is the share of the remaining gap closed this frame. At moveSpeed 10 and a frame of 0.02 s
    // it is 0.2, so a gap of 1 shrinks to 0.8, then 0.64. The clamp makes a long frame land on the
    // target instead of passing it.
    float k = std::clamp(engine::Time::deltaTime() * moveSpeed, 0.f, 1.f);
    spatula->SetLocalPosition(p + (targetPos - p) * k);
}

// ---------------------------------------------------------------- TrayManager

void TrayManager::AddPiece(GameObject* piece) {
    if (!piece) return;
    // The world pose is kept, so the piece does not jump when it changes parent.
    piece->transform()->SetParent(trayParent ? trayParent.get() : transform(), true);
    trayPieces.emplace_back(piece);
    // The front of the queue is the oldest piece: with a capacity of 30, adding the 31st destroys
    // the first. A piece that is already gone is just dropped from the queue.
    while (static_cast<int>(trayPieces.size()) > trayCapacity) {
        GameObject* oldest = trayPieces.front().get();
        trayPieces.pop_front();
        if (oldest) engine::Object::Destroy(oldest);
    }
}

void TrayManager::ClearTray() {
    // Pieces are hidden rather than destroyed, and once forgotten they no longer count towards the
    // capacity.
    for (auto& p : trayPieces)
        if (GameObject* go = p.get()) go->SetActive(false);
    trayPieces.clear();
}

// ---------------------------------------------------------------- PopupTextManager

void PopupTextManager::Awake() {
    // Without a prefab or canvas the manager disables itself, which ShowPiecePopup checks, so
    // callers need no test of their own.
    if (!popupTextPrefab) {
        engine::Log::Error("PopupTextManager: popupTextPrefab is null.");
        SetEnabled(false);
        return;
    }
    if (!mainCanvas) mainCanvas = popupTextPrefab->GetComponentInParent<engine::Canvas>(true);
    if (!mainCanvas) {
        engine::Log::Error("PopupTextManager: mainCanvas is null and prefab is not under a Canvas.");
        SetEnabled(false);
        return;
    }
    if (!poolContainer) {
        GameObject* go = GameObject::Create("PopupPoolContainer", mainCanvas->transform());
        poolContainer = engine::ui::PlaceRect(go, engine::ui::Fill());
    }
    // Must come last, as the pooled texts are made under the container found or created just
    // above.
    InitializePool();
}

void PopupTextManager::InitializePool() {
    pool.clear();
    for (int i = 0; i < poolSize; ++i) {
        auto* t = engine::Instantiate(popupTextPrefab.get(), poolContainer->transform());
        t->gameObject()->SetActive(false);
        pool.emplace_back(t);
    }
}

engine::Text* PopupTextManager::GetFromPool() {
    // Entries whose text has been destroyed read as null and are skipped.
    while (!pool.empty()) {
        engine::Text* t = pool.front().get();
        pool.pop_front();
        if (t) return t;
    }
    // A drained pool grows: the extra text joins it on return, so the pool settles at the largest
    // number shown at once. Like pooled ones it is handed out inactive, and the caller turns it
    // on.
    auto* t = engine::Instantiate(popupTextPrefab.get(), poolContainer->transform());
    t->gameObject()->SetActive(false);
    return t;
}

void PopupTextManager::ReturnToPool(engine::Text* text) {
    if (!text) return;
    // Tweens may target the text or its transform, so both are killed; a leftover would go on
    // fading or scaling the text after its next use.
    engine::TweenManager::Kill(text);
    engine::TweenManager::Kill(text->transform());
    text->gameObject()->SetActive(false);
    text->transform()->SetParent(poolContainer->transform(), false);
    pool.emplace_back(text);
}

engine::Camera* PopupTextManager::GetCanvasCamera() const {
    // An overlay canvas is drawn without a camera, which the null stands for. Other modes need the
    // camera that draws them to convert screen points.
    if (!mainCanvas || mainCanvas->renderMode() == engine::RenderMode::ScreenSpaceOverlay) return nullptr;
    return mainCanvas->worldCamera ? mainCanvas->worldCamera.get() : engine::Camera::main();
}

void PopupTextManager::PlaySfx(const std::shared_ptr<engine::AudioClip>& clip) {
    if (audioSource && clip) audioSource->PlayOneShot(clip);
}

void PopupTextManager::ShowPiecePopup(Vector3 worldPosition, bool fast) {
    if (!enabled()) return;
    ShowPlusOne(worldPosition);
    float now = engine::Time::time();
    // The "+1" shows for each piece, while phrases need a fast cut and an expired cooldown. With
    // cooldowns of 2 and 4, a phrase at 10 s holds back the next until some moment between 12 s
    // and 14 s.
    if (fast && !randomPhrases.empty() && now >= nextPhraseTime) {
        ShowRandomPhrase();
        nextPhraseTime = now + engine::Random::Range(minCooldown, maxCooldown);
    }
}

void PopupTextManager::ShowPlusOne(Vector3 worldPosition) {
    engine::Text* t = GetFromPool();
    t->text = "+1";
    t->gameObject()->SetActive(true);
    auto* canvasRect = mainCanvas->GetComponent<engine::RectTransform>();
    t->transform()->SetParent(mainCanvas->transform(), false);
    engine::Camera* world = engine::Camera::main();
    // Two cameras may be involved: the main one takes the piece to the screen, then the canvas's
    // own takes the screen point into canvas space.
    Vector2 screen = engine::RectTransformUtility::WorldToScreenPoint(world, worldPosition);
    Vector2 local;
    engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(canvasRect, screen, GetCanvasCamera(), local);
    auto* rt = t->GetComponent<engine::RectTransform>();
    rt->SetPivot({0.5f, 0.5f});
    // Middle anchors make the anchored position an offset from the parent's middle, which is what
    // the converted point is on a canvas with a centred pivot.
    rt->SetAnchorMin({0.5f, 0.5f});
    rt->SetAnchorMax({0.5f, 0.5f});
    rt->SetAnchoredPosition(local + Vector2(0, 20));
    PlayPopupTween(t);
    PlaySfx(plusOneSfx);
}

void PopupTextManager::ShowRandomPhrase() {
    // Checked before a text is taken from the pool, so none is lost when there is no area.
    if (!randomArea) return;
    engine::Text* t = GetFromPool();
    // Needs at least one phrase, which ShowPiecePopup has checked.
    t->text = randomPhrases[engine::Random::Range(0, static_cast<int>(randomPhrases.size()))];
    t->gameObject()->SetActive(true);
    t->transform()->SetParent(randomArea->transform(), false);
    auto* rt = t->GetComponent<engine::RectTransform>();
    rt->SetPivot({0.5f, 0.5f});
    rt->SetAnchorMin({0.5f, 0.5f});
    rt->SetAnchorMax({0.5f, 0.5f});
    engine::Rect area = randomArea->rect();
    // Offsets run from the middle: an area 400 wide gives x from -200 to 200.
    rt->SetAnchoredPosition({engine::Random::Range(-area.width / 2, area.width / 2),
                             engine::Random::Range(-area.height / 2, area.height / 2)});
    PlayPopupTween(t);
    PlaySfx(randomPhraseSfx);
}

void PopupTextManager::PlayPopupTween(engine::Text* text) {
    auto* rt = text->GetComponent<engine::RectTransform>();
    // A reused text still carries the zero alpha of its last fade, so scale and alpha are both
    // reset before the new run.
    rt->SetLocalScale(Vector3::zero);
    text->color.a = 1.f;
    // The tweens hold references instead of raw pointers, so a text or manager destroyed midway
    // turns the callbacks into no-ops.
    engine::Ref<engine::Text> ref(text);
    engine::Ref<PopupTextManager> self = Self<PopupTextManager>();
    // The rise is measured from here, so callers must place the text before calling.
    Vector2 from = rt->anchoredPosition();
    auto fade = DO::ToAlpha([ref] { return ref ? ref->color : engine::Color::clear; },
                            [ref](engine::Color c) {
                                if (ref) ref->color = c;
                            },
                            0.f, fadeDuration)
                    .SetTarget(text);
    auto rise =
        DO::To<Vector2>(
            [ref] { return ref ? ref->GetComponent<engine::RectTransform>()->anchoredPosition() : Vector2::zero; },
            [ref](Vector2 v) {
                if (ref) ref->GetComponent<engine::RectTransform>()->SetAnchoredPosition(v);
            },
            from + Vector2(0, floatDistance), fadeDuration)
            .SetEase(engine::Ease::OutQuad)
            .SetTarget(text);
    // Pop, hold, then rise and fade together. With 0.2, 0.3 and 0.5 seconds the text lives for 1
    // second and then goes back to the pool.
    DO::NewSequence()
        .Append(DO::Scale(rt, 1.f, popDuration).SetEase(popEase))
        .AppendInterval(holdDuration)
        .Append(rise)
        .Join(fade)
        .SetTarget(text)
        .SetLink(text->gameObject())
        .OnComplete([ref, self] {
            if (auto* m = self.get()) m->ReturnToPool(ref.get());
        });
}

std::vector<engine::Text*> PopupTextManager::Showing() const {
    std::vector<engine::Text*> out;
    if (!mainCanvas) return out;
    // Popups are recognised by their words, as no list of shown ones is kept. Another text under
    // the canvas with the same words would be counted too.
    for (auto* t : mainCanvas->gameObject()->GetComponentsInChildren<engine::Text>())
        if (t->text == "+1" || std::find(randomPhrases.begin(), randomPhrases.end(), t->text) != randomPhrases.end())
            out.push_back(t);
    return out;
}

// ---------------------------------------------------------------- StickCutterGameManager

engine::Ref<StickCutterGameManager> StickCutterGameManager::instance;

void StickCutterGameManager::Awake() {
    instance = Self<StickCutterGameManager>();
    // Chopping is smoother at 120 frames a second; the rate goes back when the game is left.
    kit::Settings(this).FrameRate(120);
    // Bars are made here so that Start finds a filled pool to select from.
    InitializePool();
    for (size_t i = 0; i < candyBarButtons.size(); ++i) {
        engine::Button* b = candyBarButtons[i].get();
        if (!b) continue;
        b->onClick.RemoveAllListeners();
        engine::Ref<StickCutterGameManager> self = Self<StickCutterGameManager>();
        // A button's place in the list is the kind it selects, so the buttons must be in the same
        // order as candyBarPrefabs. Empty slots are skipped without shifting the rest.
        int kind = static_cast<int>(i);
        b->onClick.AddListener([self, kind] {
            if (auto* m = self.get()) m->OnCandyBarButtonClicked(kind);
        });
    }
}

void StickCutterGameManager::OnEnable() {
    // A second subscription would release two pieces per stroke, so the stored id guards against
    // it.
    if (!cutListener_) {
        engine::Ref<StickCutterGameManager> self = Self<StickCutterGameManager>();
        cutListener_ = SpatulaController::OnSpatulaCut.Add([self] {
            if (auto* m = self.get()) m->HandleSpatulaCut();
        });
    }
}

void StickCutterGameManager::OnDisable() {
    // The event belongs to the spatula class and not to an instance, so it can outlive this
    // manager and the listener has to be taken off. A zeroed id turns the repeat in OnDestroy into
    // a no-op.
    if (cutListener_) SpatulaController::OnSpatulaCut.Remove(cutListener_);
    cutListener_ = 0;
    CancelInvoke("UpdateBottomBarPosition");
}

void StickCutterGameManager::OnDestroy() {
    if (cutListener_) SpatulaController::OnSpatulaCut.Remove(cutListener_);
    cutListener_ = 0;
    if (instance.get() == this) instance.reset();
}

void StickCutterGameManager::Start() {
    UpdateBottomBarPosition();
    InvokeRepeating("UpdateBottomBarPosition", 1.f, 1.f, [this] { UpdateBottomBarPosition(); });
    UpdateAllCandyBarAdIcons();
    if (HasSpawnableKind())
        SelectFirstAvailableUnlockedBar();
    else
        engine::Log::Error("[StickCutter] No candy bar templates set. Nothing to cut.");
    ResetFillBar();
}

bool StickCutterGameManager::HasSpawnableKind() const {
    // Template slots may be empty; one filled slot is enough to play.
    for (const auto& p : candyBarPrefabs)
        if (p) return true;
    return false;
}

void StickCutterGameManager::PlaySfx(const std::shared_ptr<engine::AudioClip>& clip) {
    if (audioSource && clip) audioSource->PlayOneShot(clip);
}

void StickCutterGameManager::HandleSpatulaCut() {
    CandyBarInfo* info = currentCandyBarInfo.get();
    // Covers a missing or destroyed bar as well as a chopped one. The spatula keeps stroking, but
    // nothing is released.
    if (!currentCandyBar || !info || info->isChopped) {
        engine::Log::Info("No candy pieces left in current bar.");
        return;
    }
    Vector3 right = currentCandyBar->transform()->right();
    // The push goes against the bar's right axis. A bar turned by -90 degrees under an unrotated
    // parent has right at (0, -1), so its pieces fly up, along (0, 1).
    if (info->ReleaseNextPiece(7.f, Vector2(-right.x, -right.y))) {
        PlaySfx(cutSfx);
        GameObject* piece = info->GetLastReleasedPiece();
        if (piece && trayManager) trayManager->AddPiece(piece);
        engine::Transform* bar = currentCandyBar->transform();
        // Strokes can follow each other before the 0.15 s slide is over, and two slides would pull
        // the bar to different offsets.
        engine::TweenManager::Kill(bar);
        DO::LocalMove(bar, {0, info->CurrentOffset(), 0}, 0.15f).SetEase(engine::Ease::OutQuad);
        IncrementFillBar();
        if (popupTextManager && piece) {
            bool fast = IsFastTap();
            Vector3 at = piece->transform()->position();
            popupTextManager->ShowPiecePopup({at.x - 1.5f, at.y + 3.5f, at.z}, fast);
        }
    }
    // Tested outside the release branch, because a bar with no pieces is marked chopped while its
    // release returns false, and it must be replaced too.
    if (info->isChopped) {
        PlaySfx(barCompleteSfx);
        engine::Log::Info("\xF0\x9F\x8D\xAC Bar " + currentCandyBar->name + " fully chopped!");
        // The order matters: the kind is read before pooling clears the current bar, and pooling
        // comes before the drop, which spares the current bar. Selection is last, once the indices
        // have settled.
        int kind = GetPrefabIndexFromBar(currentCandyBar.get());
        PoolCurrentCandyBar();
        DropChoppedBars();
        SelectCandyBarByPrefab(kind);
    }
}

void StickCutterGameManager::DropChoppedBars() {
    for (size_t i = 0; i < candyBarPool.size();) {
        CandyBarInfo* info = i < candyBarInfos.size() ? candyBarInfos[i].get() : nullptr;
        if (info && info->isChopped && candyBarPool[i].get() != currentCandyBar.get()) {
            if (GameObject* bar = candyBarPool[i].get()) engine::Object::Destroy(bar);
            // Both lists lose the same index, and i stays put because the next bar slides into it:
            // after erasing 1 of 0 to 2, the former 2 is at 1.
            candyBarPool.erase(candyBarPool.begin() + static_cast<std::ptrdiff_t>(i));
            candyBarInfos.erase(candyBarInfos.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
}

bool StickCutterGameManager::IsFastTap() {
    float now = engine::Time::time();
    // A lastCutTime of zero or less means no earlier cut, so the first is not fast. After that,
    // cuts at 1.00, 1.10 and 1.40 s come out slow, fast, slow. The time is stored either way, so
    // each call counts as a cut.
    bool fast = lastCutTime > 0 && now - lastCutTime < 0.15f;
    lastCutTime = now;
    return fast;
}

void StickCutterGameManager::IncrementFillBar() {
    if (!fillBar) return;
    ++currentFillProgress;
    // The divisor is at least 1, so a piece goal of zero does not divide by zero. With a goal of
    // 50, the 20th piece gives 0.4.
    float fill = std::clamp(static_cast<float>(currentFillProgress) / static_cast<float>(std::max(1, fillBarMaxPieces)),
                            0.f, 1.f);
    fillBar->fillAmount = fill;
    if (fill < 1.f) return;
    PlaySfx(fillBarCompleteSfx);
    engine::Log::Info("\xF0\x9F\x8E\x89 Fill bar complete!");
    if (engine::Text* t = progressText.get()) {
        t->gameObject()->SetActive(true);
        t->color.a = 0.f;
        engine::Ref<engine::Text> ref(t);
        DO::ToAlpha([ref] { return ref ? ref->color : engine::Color::clear; },
                    [ref](engine::Color c) {
                        if (ref) ref->color = c;
                    },
                    1.f, 0.3f)
            .SetTarget(t)
            .SetLink(t->gameObject());
        // The scale tween targets the transform, so an earlier one is killed before the text
        // shrinks to 0.8 for its new pop.
        engine::TweenManager::Kill(t->transform());
        t->transform()->SetLocalScale(Vector3::one * 0.8f);
        DO::Scale(t->transform(), 1.f, 0.4f).SetEase(engine::Ease::OutBack);
    }
    // A full bar starts over at once. The text stays visible, as hiding it is left to
    // ResetFillBar.
    currentFillProgress = 0;
    fillBar->fillAmount = 0.f;
}

void StickCutterGameManager::ResetFillBar() {
    currentFillProgress = 0;
    if (fillBar) fillBar->fillAmount = 0.f;
    if (progressText) progressText->gameObject()->SetActive(false);
}

GameObject* StickCutterGameManager::MakeBar(int kind, const std::string& name) {
    // The kind must name a filled template slot, which both callers check.
    GameObject* bar =
        engine::Instantiate(candyBarPrefabs[kind].get(), Vector3::zero, engine::Quaternion::identity, transform());
    bar->name = name;
    bar->SetActive(false);
    auto* info = bar->GetComponent<CandyBarInfo>();
    if (!info) info = bar->AddComponent<CandyBarInfo>();
    info->isChopped = false;
    // The kind is stored on the bar, since later searches match on it.
    info->kind = kind;
    // Pieces leave the bar for this manager, so they are not destroyed along with a chopped bar.
    info->releaseParent = transform();
    // Both lists grow together here, which keeps an info at the index of its bar.
    candyBarPool.emplace_back(bar);
    candyBarInfos.emplace_back(info);
    return bar;
}

void StickCutterGameManager::InitializePool() {
    candyBarPool.clear();
    candyBarInfos.clear();
    for (size_t k = 0; k < candyBarPrefabs.size(); ++k) {
        if (!candyBarPrefabs[k]) continue;
        // Bars are grouped by kind in template order: with three kinds and two bars each, indices
        // 2 and 3 hold the second kind. Searches run from index 0, so earlier kinds are found
        // first.
        for (int i = 0; i < poolSizePerPrefab; ++i)
            MakeBar(static_cast<int>(k), engine::fmt::Format("{0}_Pooled_{1}", candyBarPrefabs[k]->name, i));
    }
}

void StickCutterGameManager::AddMoreCandyBars(int kind) {
    engine::Log::Info("\xF0\x9F\x94\x84 All candy bars chopped \xE2\x80\x94 adding more!");
    for (size_t k = 0; k < candyBarPrefabs.size(); ++k) {
        // A negative kind adds bars for each filled template, any other value for that kind alone.
        if (!candyBarPrefabs[k] || (kind >= 0 && static_cast<int>(k) != kind)) continue;
        for (int i = 0; i < poolSizePerPrefab; ++i)
            MakeBar(static_cast<int>(k), engine::fmt::Format("{0}_Extra_{1}", candyBarPrefabs[k]->name,
                                                             static_cast<int>(candyBarPool.size())));
    }
}

void StickCutterGameManager::PoolCurrentCandyBar() {
    if (GameObject* bar = currentCandyBar.get()) {
        // The bar stays in the lists. If it is not chopped, a later selection can bring it back
        // with its cuts kept.
        bar->SetActive(false);
        bar->transform()->SetParent(transform(), true);
    }
    currentCandyBar.reset();
    currentCandyBarInfo.reset();
}

void StickCutterGameManager::ReleaseAllToPool() {
    for (auto& b : candyBarPool)
        if (GameObject* bar = b.get()) {
            bar->SetActive(false);
            bar->transform()->SetParent(transform(), true);
        }
    currentCandyBar.reset();
    currentCandyBarInfo.reset();
}

int StickCutterGameManager::GetPrefabIndexFromBar(const GameObject* bar) const {
    if (!bar) return 0;
    // The kind recorded at making, never the name: one kind's name may begin with another's.
    const auto* info = bar->GetComponent<CandyBarInfo>();
    if (info && info->kind >= 0 && info->kind < static_cast<int>(candyBarPrefabs.size())) return info->kind;
    return 0;
}

bool StickCutterGameManager::IsValidPrefabIndex(int index) const {
    return index >= 0 && index < static_cast<int>(candyBarPrefabs.size()) && candyBarPrefabs[index];
}

void StickCutterGameManager::SelectCandyBar(int index) {
    if (index < 0 || index >= static_cast<int>(candyBarPool.size())) {
        engine::Log::Warning("\xE2\x9A\xA0\xEF\xB8\x8F Invalid candy bar index.");
        return;
    }
    GameObject* bar = candyBarPool[index].get();
    CandyBarInfo* info = index < static_cast<int>(candyBarInfos.size()) ? candyBarInfos[index].get() : nullptr;
    if (!bar || !info) {
        engine::Log::Warning(
            engine::fmt::Format("\xE2\x9A\xA0\xEF\xB8\x8F Candy bar prefab at index {0} is missing.", index));
        return;
    }
    // A chopped bar passes the choice on. This does not loop, because the search hands back bars
    // that are still uncut.
    if (info->isChopped) {
        engine::Log::Info(
            engine::fmt::Format("\xF0\x9F\x8D\xAC Candy bar {0} already chopped, skipping...", bar->name));
        SelectFirstAvailableUnlockedBar();
        return;
    }
    // The bar being left keeps its progress in the pool and goes on from its next piece when
    // picked again.
    if (GameObject* previous = currentCandyBar.get(); previous && previous != bar) {
        previous->SetActive(false);
        previous->transform()->SetParent(transform(), true);
    }
    currentCandyBar = bar;
    currentCandyBarInfo = info;
    bar->SetActive(true);
    // Without a spawn point the bar stays under its present parent, and the local pose below is
    // relative to that.
    if (spawnPoint) bar->transform()->SetParent(spawnPoint.get(), false);
    bar->transform()->SetLocalEulerAngles({0, 0, -90});
    // The bar starts 5 units below its place and slides up, so with an offset of 2 it runs from -3
    // to 2.
    bar->transform()->SetLocalPosition({0, info->CurrentOffset() - 5.f, 0});
    engine::TweenManager::Kill(bar->transform());
    DO::LocalMove(bar->transform(), {0, info->CurrentOffset(), 0}, 0.2f).SetEase(engine::Ease::OutQuad);
}

void StickCutterGameManager::SelectCandyBarByPrefab(int kind) {
    if (!IsValidPrefabIndex(kind)) return;
    // The first pass looks for an uncut bar of this kind and adds bars if there is none, and the
    // second finds what was added. The limit of two ends the search even when poolSizePerPrefab is
    // zero and nothing gets added.
    for (int attempt = 0; attempt < 2; ++attempt) {
        for (size_t i = 0; i < candyBarPool.size(); ++i) {
            GameObject* bar = candyBarPool[i].get();
            CandyBarInfo* info = i < candyBarInfos.size() ? candyBarInfos[i].get() : nullptr;
            if (bar && info && !info->isChopped && info->kind == kind) {
                SelectCandyBar(static_cast<int>(i));
                return;
            }
        }
        AddMoreCandyBars(kind);
    }
}

void StickCutterGameManager::SelectFirstAvailableUnlockedBar() {
    // With no template to make a bar from, a search would add nothing and never end.
    if (!HasSpawnableKind()) {
        engine::Log::Warning("[StickCutter] No candy bar templates to spawn from.");
        return;
    }
    for (int attempt = 0; attempt < 2; ++attempt) {
        // Remembers the first uncut bar of a locked kind, as a fallback when no unlocked kind has
        // one.
        int anyUncut = -1;
        for (size_t i = 0; i < candyBarPool.size(); ++i) {
            CandyBarInfo* info = i < candyBarInfos.size() ? candyBarInfos[i].get() : nullptr;
            if (!candyBarPool[i] || !info || info->isChopped) continue;
            if (anyUncut < 0) anyUncut = static_cast<int>(i);
            if (!useRewardedLocks || IsCandyBarUnlocked(GetPrefabIndexFromBar(candyBarPool[i].get()))) {
                SelectCandyBar(static_cast<int>(i));
                return;
            }
        }
        engine::Log::Warning(
            "[StickCutter] No unlocked candy bar found. Make sure at least one candyBarStartsLocked value is false.");
        // A locked bar is better than an empty board, so it is used before more are made.
        if (anyUncut >= 0) {
            SelectCandyBar(anyUncut);
            return;
        }
        AddMoreCandyBars();
    }
}

bool StickCutterGameManager::IsCandyBarLockedByDefault(int index) const {
    // An index past the end of the list counts as not locked, so a short list leaves the later
    // kinds free.
    return index >= 0 && index < static_cast<int>(candyBarStartsLocked.size()) && candyBarStartsLocked[index];
}

// The key holds the kind's index, so reordering the templates would move saved unlocks to other
// kinds.
std::string StickCutterGameManager::GetCandyBarUnlockKey(int index) { return kUnlockKeyPrefix + std::to_string(index); }

bool StickCutterGameManager::IsCandyBarUnlocked(int index) const {
    // Kinds that do not start locked are open without a look at the saved values.
    if (index < 0 || !IsCandyBarLockedByDefault(index)) return true;
    return engine::PlayerPrefs::GetInt(GetCandyBarUnlockKey(index), 0) == 1;
}

void StickCutterGameManager::UnlockCandyBar(int index) {
    engine::PlayerPrefs::SetInt(GetCandyBarUnlockKey(index), 1);
    engine::PlayerPrefs::Save();
    // Comes after the write, because the badge reads the saved value to decide whether to show.
    UpdateCandyBarAdIcon(index);
    engine::Log::Info("[StickCutter] Candy bar unlocked by rewarded ad. Index: " + std::to_string(index));
}

void StickCutterGameManager::UpdateCandyBarAdIcon(int index) {
    if (index < 0 || index >= static_cast<int>(candyBarAdIcons.size())) return;
    if (GameObject* badge = candyBarAdIcons[index].get())
        badge->SetActive(useRewardedLocks && !IsCandyBarUnlocked(index));
}

void StickCutterGameManager::UpdateAllCandyBarAdIcons() {
    // Runs over the templates; the bounds check in the callee covers a shorter list of badges.
    for (size_t i = 0; i < candyBarPrefabs.size(); ++i) UpdateCandyBarAdIcon(static_cast<int>(i));
}

void StickCutterGameManager::OnCandyBarButtonClicked(int kind) {
    if (!IsValidPrefabIndex(kind)) return;
    if (!useRewardedLocks || IsCandyBarUnlocked(kind))
        SelectCandyBarByPrefab(kind);
    else
        ShowRewardedVideoToUnlockCandyBar(kind);
}

void StickCutterGameManager::ShowRewardedVideoToUnlockCandyBar(int index) {
    // One request at a time: further clicks on locked bars are ignored until an outcome clears the
    // flag.
    if (rewardUnlockInProgress) return;
    // Set before asking, so that a callback arriving during the request itself would not have its
    // clearing overwritten.
    rewardUnlockInProgress = true;
    engine::Ref<StickCutterGameManager> self = Self<StickCutterGameManager>();
    // Every outcome clears the request, so one refused ad never locks the buttons for the visit.
    auto clear = [self] {
        if (auto* m = self.get()) m->rewardUnlockInProgress = false;
    };
    bool asked = shell::RequestRewarded(
        rewardedUnlockAdType,
        [self, index] {
            if (auto* m = self.get()) {
                // Unlocking comes before selecting, so the saved state and badge are right when
                // the bar appears. The manager may be gone by the time the ad ends, hence the
                // reference check.
                m->UnlockCandyBar(index);
                m->SelectCandyBarByPrefab(index);
                m->rewardUnlockInProgress = false;
            }
        },
        clear, clear);
    // A false result means that no request was made, so the flag is cleared here instead of by a
    // callback.
    if (!asked) {
        engine::Log::Warning("[StickCutter] AdmobAds missing. Cannot unlock candy bar.");
        rewardUnlockInProgress = false;
    }
}

void StickCutterGameManager::UpdateBottomBarPosition() {
    if (!bottomBar) return;
    Vector2 p = bottomBar->anchoredPosition();
    // Only the height is forced to 250; x stays where the layout put it. The repeating call from
    // Start restores the height if something else moves the bar.
    bottomBar->SetAnchoredPosition({p.x, 250.f});
}

}  // namespace games::candybar
