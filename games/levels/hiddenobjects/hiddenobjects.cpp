/*
 * Carries a find from the tap to the target list, and runs the countdown, the outcome and the coin
 * texts. MarkFound reports an object to the GameController under a key made from its level, kind
 * and place. UIObjectTracker builds rows from the controller's targetObjects and finds them again
 * by kind in spawnedItems, so PopulateUI has to run before a find can fly to its row. GameManager
 * spends the time held in Database and raises events for the outcome. Scene objects can vanish
 * while a coroutine waits, so references kept across a wait are engine::Ref and are tested again.
 */
#include "games/levels/hiddenobjects/hiddenobjects.h"

#include <cmath>

#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout.h"
#include "engine/ui/scroll_rect.h"
#include "games/levels/hiddenobjects/hiddenobjects_sound.h"
#include "games/levels/hiddenobjects/hiddenobjects_store.h"

namespace games::hiddenobjects {

using engine::Log;
using engine::Vector2;
using engine::Vector3;

// ---- HiddenObject ----

void HiddenObject::Awake() { startScale_ = transform()->localScale(); }

// Sets reported_ before anything else, so a repeated call stops at the first line until
// RestoreForReplay clears the flag. The key is taken before HideObject starts to change the
// object, and one copy serves both the log and the controller.
void HiddenObject::MarkFound() {
    // A second tap while it grows and fades is the same find.
    if (reported_) return;
    reported_ = true;
    std::string key = GetPrefsKey();
    Log::Info("unique key :" + key);
    StartCoroutine(HideObject());
    if (auto* gc = GameController::Instance.get()) gc->ObjectFound(objectType, key, this);
}

// The position is part of the key, so moving an object in its room gives it a new key and orphans
// what was stored under the old one. Two objects of one kind at the same x and y share a key; z
// plays no part.
std::string HiddenObject::GetPrefsKey() const {
    std::string level = Database::levelName();
    Log::Info("Scene name : " + level);
    Vector3 p = transform()->position();
    return FoundKey(level, objectType, p.x, p.y);
}

// Writes 0 instead of deleting the entry, so the key still exists afterwards and readers have to
// test its value, not its presence.
void HiddenObject::ResetKey() const {
    engine::PlayerPrefs::SetInt(GetPrefsKey(), 0);
    engine::PlayerPrefs::Save();
}

void HiddenObject::RestoreForReplay() {
    if (!reported_) return;
    reported_ = false;
    // Stops a HideObject that is still waiting, which would otherwise switch the object off again
    // after the replay has begun.
    StopAllCoroutines();
    transform()->SetLocalScale(startScale_);
    gameObject()->SetActive(true);
}

engine::Routine HiddenObject::HideObject() {
    // Adds 0.5 to the length of the scale vector and uses the sum on all three axes: a scale of
    // (1, 1, 1) has length 1.73 and grows to about 2.23. An uneven scale becomes even on the way.
    float size = transform()->localScale().magnitude() + 0.5f;
    auto grow = engine::DO::Scale(transform(), Vector3{size, size, size}, 0.3f);
    co_await grow.WaitForCompletion();
    gameObject()->SetActive(false);
}

// ---- ObjectIconDatabase ----

std::shared_ptr<engine::Sprite> ObjectIconDatabase::GetIcon(const std::string& type) {
    // The map is filled on the first lookup, so entries added to icons later are not found. If a
    // kind is listed twice, the later entry wins. An unknown kind gives null, which callers must
    // test.
    if (!built_) {
        for (auto& e : icons) iconDict_[e.objectType] = e.icon;
        built_ = true;
    }
    auto it = iconDict_.find(type);
    return it == iconDict_.end() ? nullptr : it->second;
}

// ---- LevelMapHandler ----

void LevelMapHandler::Awake() {
    if (auto* gc = GameController::Instance.get()) gc->movementBounds = movementBounds;
}

void LevelMapHandler::Start() {
    // Leaves the room a tenth of a second before its objects are counted. The controller is looked
    // up again when the delay ends, since it may be gone by then.
    Invoke("UpdateLevel", 0.1f, [this] {
        if (auto* gc = GameController::Instance.get()) gc->UpdateElements();
    });
}

// ---- UIObjectTracker ----

static engine::Text* ChildText(engine::GameObject* row, const char* name) {
    auto* t = row->transform()->Find(name);
    return t ? t->gameObject()->GetComponent<engine::Text>() : nullptr;
}
static engine::Image* ChildImage(engine::GameObject* row, const char* name) {
    auto* t = row->transform()->Find(name);
    return t ? t->gameObject()->GetComponent<engine::Image>() : nullptr;
}
static std::string CountText(const TargetObjectData& t) {
    return engine::fmt::Int(t.currentCount) + " / " + engine::fmt::Int(t.requiredCount);
}

// Rebuilds the list from nothing. Old rows go first, even when there is no controller to fill it
// again, and spawnedItems is cleared with them so that no lookup returns a dead row.
void UIObjectTracker::PopulateUI() {
    if (auto* content = contentParent.get())
        for (int i = content->childCount() - 1; i >= 0; --i) engine::Destroy(content->GetChild(i)->gameObject());
    spawnedItems.clear();
    auto* gc = GameController::Instance.get();
    if (!gc || !objectUIPrefab || !contentParent) return;
    for (auto& t : gc->targetObjects) {
        auto* row = engine::Instantiate(objectUIPrefab.get(), contentParent.get());
        row->SetActive(true);
        row->name = "Target_" + t.objectType;
        if (auto* name = ChildText(row, "Name")) name->text = t.objectType;
        if (auto* count = ChildText(row, "Count")) count->text = CountText(t);
        auto* icon = ChildImage(row, "Icon");
        auto sprite = iconDatabase ? iconDatabase->GetIcon(t.objectType) : nullptr;
        // Without a sprite the icon keeps the state it has in the prefab.
        if (icon && sprite) {
            icon->sprite = sprite;
            icon->SetEnabled(true);
        }
        if (auto* check = ChildImage(row, "Checkmark")) check->SetEnabled(t.complete());
        spawnedItems[t.objectType] = row;
    }
}

// Updates existing rows in place and skips a kind that has none. A complete row loses its name and
// count and keeps its checkmark; nothing here switches those texts on again, so undoing completion
// takes a new PopulateUI.
void UIObjectTracker::RefreshUI() {
    auto* gc = GameController::Instance.get();
    if (!gc) return;
    for (auto& t : gc->targetObjects) {
        auto it = spawnedItems.find(t.objectType);
        if (it == spawnedItems.end() || !it->second) continue;
        auto* row = it->second.get();
        auto* name = ChildText(row, "Name");
        auto* count = ChildText(row, "Count");
        if (count) count->text = CountText(t);
        if (auto* check = ChildImage(row, "Checkmark")) check->SetEnabled(t.complete());
        if (t.complete()) {
            if (name) name->SetEnabled(false);
            if (count) count->SetEnabled(false);
        }
    }
}

// The count test comes before the index because operator[] would insert an empty entry for an
// unknown kind. Without a live row the flight routine is started directly, and it just refreshes
// the list.
void UIObjectTracker::AnimateFoundObject(const std::string& objectType, HiddenObject* sourceObject) {
    engine::Ref<HiddenObject> source = sourceObject;
    if (spawnedItems.count(objectType) && spawnedItems[objectType])
        StartCoroutine(ScrollThenAnimate(objectType, source));
    else
        StartCoroutine(AnimateFlyToUI(objectType, source));
}

engine::ScrollRect* UIObjectTracker::ScrollView() const {
    return contentParent ? contentParent->gameObject()->GetComponentInParent<engine::ScrollRect>() : nullptr;
}

// The list is horizontal, so the bottom here is position 1 of the horizontal scroll. The getter
// and setter test the view on each call because the tween runs on after this method returns.
void UIObjectTracker::ScrollToBottom() {
    engine::Ref<engine::ScrollRect> view = ScrollView();
    if (!view) return;
    engine::DO::To<float>([view] { return view ? view->horizontalNormalizedPosition() : 0.f; },
                          [view](float v) {
                              if (view) view->SetHorizontalNormalizedPosition(v);
                          },
                          1.f, 0.3f)
        .SetEase(engine::Ease::InOutQuad)
        .SetLink(view->gameObject());
}

void UIObjectTracker::ScrollToItem(engine::RectTransform* item) {
    engine::Ref<engine::ScrollRect> view = ScrollView();
    if (!view || !view->viewport || !view->content || !item) return;
    // Layout has to be current before corners are read, or a row just added or moved would be
    // measured at its old place.
    engine::Canvas::ForceUpdateCanvases();
    Vector3 ic[4], vc[4];
    item->GetWorldCorners(ic);
    view->viewport->GetWorldCorners(vc);
    // Leaves the scroll alone when the item's left and right edges both lie inside the viewport.
    if (ic[0].x >= vc[0].x && ic[2].x <= vc[2].x) return;
    // Content and viewport share a screen-space canvas, so the item's place in the content is enough.
    float contentWidth = view->content->rect().width;
    float viewportWidth = view->viewport->rect().width;
    Vector3 local = view->content->InverseTransformPoint((ic[0] + ic[3]) * 0.5f);
    // Turns the item's centre into a share of the scrollable width. With pivot 0, content 1000
    // wide and a viewport of 400, a centre at 300 gives 300 / 600 = 0.5, and one at 900 gives 1.5,
    // which the clamp below cuts to 1. The small minimum prevents a division by zero when the
    // content just fits.
    float target =
        (local.x + contentWidth * view->content->pivot().x) / std::max(contentWidth - viewportWidth, 0.0001f);
    if (view->content->pivot().x != 0) target = 1 - target;
    target = std::clamp(target, 0.f, 1.f);
    engine::DO::To<float>([view] { return view ? view->horizontalNormalizedPosition() : 0.f; },
                          [view](float v) {
                              if (view) view->SetHorizontalNormalizedPosition(v);
                          },
                          target, 0.3f)
        .SetEase(engine::Ease::InOutQuad)
        .SetLink(view->gameObject());
}

// Takes its arguments by value because it runs on after the caller's own have gone. The
// 0.35-second wait outlasts the 0.3-second scroll, so the row stands still when the flight reads
// its position.
engine::Routine UIObjectTracker::ScrollThenAnimate(std::string objectType, engine::Ref<HiddenObject> source) {
    if (auto row = spawnedItems[objectType]) ScrollToItem(row->GetComponent<engine::RectTransform>());
    co_await engine::WaitForSeconds(0.35f);
    co_await StartCoroutine(AnimateFlyToUI(objectType, source));
}

engine::Routine UIObjectTracker::AnimateFlyToUI(std::string objectType, engine::Ref<HiddenObject> source) {
    auto it = spawnedItems.find(objectType);
    if (it == spawnedItems.end() || !it->second) {
        RefreshUI();
        co_return;
    }
    // The row is held by Ref instead of by iterator, since PopulateUI can empty the map during the
    // wait below.
    engine::Ref<engine::GameObject> row = it->second;
    engine::Ref<engine::GameObject> fly;
    if (flyIconPrefab && animationLayer) {
        fly = engine::Instantiate(flyIconPrefab.get(), animationLayer.get());
        fly->SetActive(true);
        if (auto* img = fly->GetComponent<engine::Image>()) {
            img->sprite = iconDatabase ? iconDatabase->GetIcon(objectType) : nullptr;
            img->SetEnabled(true);
        }
    }
    if (audioSource && flySound) audioSource->PlayOneShot(flySound);
    auto* cam = engine::Camera::main();
    if (fly && cam) {
        Vector3 from = source ? source->transform()->position() : Vector3{};
        // 20 is the size for a source without a renderer, the same as for bounds with a diagonal
        // of 1. Flat bounds of 0.6 by 0.8 have that diagonal and also give 20.
        float side = 20;
        if (source)
            if (auto* r = source->gameObject()->GetComponentInChildren<engine::SpriteRenderer>(true)) {
                from = r->bounds().center;
                side = r->bounds().size().magnitude() * 20;
            }
        Vector3 screen = cam->WorldToScreenPoint(from);
        auto* rt = fly->GetComponent<engine::RectTransform>();
        Vector2 local;
        engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(animationLayer.get(), {screen.x, screen.y},
                                                                         nullptr, local);
        rt->SetLocalPosition({local.x, local.y, 0});
        rt->SetSizeDelta({side, side});
        Vector3 target =
            row->transform()->Find("Icon") ? row->transform()->Find("Icon")->position() : row->transform()->position();
        engine::DO::Move(fly->transform(), target, 0.6f).SetEase(engine::Ease::InOutQuad);
        engine::DO::Scale(fly->transform(), 0.f, 0.6f).SetEase(engine::Ease::InBack);
    }
    // Matches the two tweens above and runs even without a flying icon, so the count changes after
    // the same delay either way.
    co_await engine::WaitForSeconds(0.6f);
    // Removed before the row is tested, so the flying icon does not stay behind when the list was
    // rebuilt in mid-flight.
    if (fly) engine::Destroy(fly.get());
    if (audioSource && popSound) audioSource->PlayOneShot(popSound);
    if (!row) co_return;
    if (auto* iconT = row->transform()->Find("Icon")) {
        engine::DO::PunchScale(iconT, {0.3f, 0.3f, 0.3f}, 0.3f, 10, 1);
        if (auto* img = iconT->gameObject()->GetComponent<engine::Image>()) {
            engine::Ref<engine::Image> image = img;
            engine::Color before = img->color;
            auto get = [image] { return image ? image->color : engine::Color::white; };
            auto set = [image](engine::Color c) {
                if (image) image->color = c;
            };
            engine::DO::NewSequence()
                .Append(engine::DO::To<engine::Color>(get, set, engine::Color(1, 0.92156863f, 0.015686275f, 1), 0.15f))
                .Append(engine::DO::To<engine::Color>(get, set, before, 0.15f))
                .SetLink(img->gameObject());
        }
    }
    RefreshUI();
    auto* gc = GameController::Instance.get();
    if (!gc) co_return;
    auto* t = FindTarget(gc->targetObjects, objectType);
    if (!t) co_return;
    if (t->complete()) {
        // Finished kinds move to the end, which leaves the open ones in front. The layout is
        // rebuilt at once so that the next reader of row positions gets the new ones.
        row->transform()->SetAsLastSibling();
        if (contentParent) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(contentParent.get());
    }
}

// ---- GameManager ----

engine::Ref<GameManager> GameManager::Instance;

void GameManager::Awake() { Instance = Self<GameManager>(); }

void GameManager::OnEnable() {
    coinListener_ = Database::OnCasUpdate.Add([this] { OnlyAnimateCoins(); });
    Log::Info("Attached");
}

void GameManager::OnDisable() {
    // The listener captures this, so it must not outlive the component; OnEnable adds it again
    // under a new number.
    Database::OnCasUpdate.Remove(coinListener_);
    coinListener_ = 0;
    Log::Info("De Attached");
    // The manager of a gameplay screen that is being replaced leaves the new screen's input alone.
    if (Instance && Instance.get() != this) return;
    if (auto* gc = GameController::Instance.get()) {
        gc->ForceUnblockInput();
    } else {
        GameController::IsInputBlocked = false;
        GameController::AllowClickWhileBlocked = false;
    }
    if (auto* es = engine::EventSystem::current()) es->SetSelectedGameObject(nullptr);
}

void GameManager::OnDestroy() {
    // Clears the shared reference only if it still points here, so a newer manager that has taken
    // it over keeps it.
    if (Instance.get() == this) Instance = nullptr;
}

void GameManager::Start() { StartCoroutine(FirstRun()); }

engine::Routine GameManager::FirstRun() {
    co_await engine::WaitForSeconds(0.1f);
    isLevelOver = false;
    outOfTimeRaised_ = false;
    if (addTimeText) addTimeText->text = "Buy 5 Mins Time";
    // Update ignores a time of zero or less, so an empty clock gets one second back; it can then
    // run out again and raise OnOutOfTime.
    if (Database::timeRemaining() <= 0) Database::SetTimeRemaining(1);
    if (useTimer) OnTimeChanged.Invoke(Database::timeRemaining());
    UpdateCoinsText();
}

void GameManager::BeginLevel() {
    isLevelOver = false;
    outOfTimeRaised_ = false;
}

void GameManager::Update() {
    bool open = false;
    // The pause is worked out anew each frame from the open panels, so a value set elsewhere lasts
    // until the next Update.
    for (auto& p : panelsToCheck)
        if (p && p->activeSelf()) open = true;
    isWaitingForContinue = open;
    float left = Database::timeRemaining();
    if (isLevelOver || isWaitingForContinue || !useTimerInLevel || !useTimer || left <= 0) return;
    left = std::max(0.f, left - engine::Time::deltaTime());
    // The new time is stored and shown before expiry is raised. With 0.01 left and a frame of
    // 0.02, listeners get 0 first and then OnOutOfTime; the next frame returns early at zero, so
    // one expiry is raised once.
    Database::SetTimeRemaining(left);
    OnTimeChanged.Invoke(left);
    if (left <= 0) {
        isWaitingForContinue = true;
        OnOutOfTime.Invoke();
    }
}

void GameManager::WinLevel() {
    if (isLevelOver) return;
    // Shared with FailLevel, so the first outcome counts until BeginLevel or FirstRun clears it.
    // It is set before the event, so a handler that reports another outcome has no effect.
    isLevelOver = true;
    OnLevelComplete.Invoke();
    if (auto* s = SoundManager::instance.get()) s->PlayWinSound();
    Log::Info("🎉 Level Complete!");
}

void GameManager::FailLevel() {
    if (isLevelOver) return;
    if (auto* s = SoundManager::instance.get()) s->PlayLoseSound();
    isLevelOver = true;
    OnLevelFailed.Invoke();
    Log::Info("❌ Level Failed!");
}

void GameManager::ContinueWithCoins() {
    auto* s = SoundManager::instance.get();
    if (Database::Coins() >= 10) {
        GiveCoins(-10);
        GrantContinueBonus();
        if (s) s->PlayPurchaseSound();
    } else if (s) {
        s->PlayErrorSound();
    }
}

void GameManager::TriggerTimmerContinuePrompt() {
    isWaitingForContinue = true;
    OnOutOfTime.Invoke();
}

float GameManager::GetTimeRemaining() const { return Database::timeRemaining(); }

void GameManager::GiveCoins(int coins) {
    // Read before the balance changes, or the animation would start from the new total. Spending
    // 10 of 50 stores 40 at once while the texts count down from 50 later.
    float from = Database::Coins();
    StartCoroutine(AnimateRewardNumber(from, from + static_cast<float>(coins), 0.5f, 0.6666667f));
    Database::SetCoins(Database::Coins() + static_cast<float>(coins));
}

void GameManager::OnlyAnimateCoins() {
    float from = 0;
    // Starts from the number on display, not from the stored balance, which has already changed;
    // text that is no number counts as 0.
    if (!coinsText.empty() && coinsText[0]) from = static_cast<float>(engine::fmt::ParseIntOr(coinsText[0]->text, 0));
    float to = Database::Coins();
    Log::Info("animate from " + engine::fmt::Float(from) + " to " + engine::fmt::Float(to));
    StartCoroutine(AnimateRewardNumber(from, to, 0.5f, 0.6666667f));
}

void GameManager::UpdateCoinsText() {
    std::string shown = engine::fmt::Float(Database::Coins());
    for (auto& t : coinsText)
        if (t) t->text = shown;
}

void GameManager::PlayClickSound() {
    if (auto* s = SoundManager::instance.get()) s->PlayButtonClickSFX();
}

engine::Routine GameManager::AnimateRewardNumber(float from, float to, float time, float delay) {
    co_await engine::WaitForSeconds(delay);
    float elapsed = 0;
    auto show = [this](float v) {
        // The cast drops the fraction, so the texts show whole coins while counting: 100 to 110
        // over 0.5 seconds shows 105 at 0.25.
        std::string s = engine::fmt::Int(static_cast<long long>(v));
        for (auto& t : coinsText)
            if (t) t->text = s;
    };
    while (elapsed < time) {
        elapsed += engine::Time::deltaTime();
        show(from + (to - from) * std::clamp(elapsed / time, 0.f, 1.f));
        co_await engine::NextFrame();
    }
    // Ends on the exact amount, also for a time of zero, where the loop does not run.
    show(to);
}

}  // namespace games::hiddenobjects
