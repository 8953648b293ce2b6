/*
 * Keeps a level game's scenes as template instances under one group object and covers the change
 * between them with loading screens. LoadScene swaps at once, while LoadSceneAsync queues a
 * request that Update works off; both end in Activate. Spyglen's switcher drives that queue: it
 * holds activation back, follows the progress and lets the scene in once loading has reached 90%.
 * Pipweave's switcher loads no scene but asks callbacks to bring back the level or the menu behind
 * its screen. Components find their group by walking up the tree.
 */
#include "games/common/families/level_scenes.h"

#include <algorithm>
#include <utility>

#include "engine/assets/assets.h"
#include "engine/core/application.h"
#include "engine/core/format.h"
#include "engine/core/instantiate.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/net/reachability.h"
#include "engine/net/web_request.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "platform/endpoints.h"
#include "shell/screen_fit.h"

namespace games::kit {

using engine::GameObject;
using engine::LoadSceneMode;
using engine::Log;

// ---------------------------------------------------------------- scene group

LevelSceneGroup* LevelSceneGroup::Of(const engine::Component* inTree) {
    return inTree ? inTree->GetComponentInParent<LevelSceneGroup>(true) : nullptr;
}

bool LevelSceneGroup::KeepAcrossLoads(GameObject* go) {
    if (!go) return false;
    LevelSceneGroup* group = Of(go->transform());
    if (!group) return false;
    GameObject* keep = group->KeepArea();
    if (!keep) return false;
    // Asking twice is fine, since an object already in the keep area stays where it is. A result
    // of false tells the caller that the object was not placed there.
    if (go->transform()->parent() != keep->transform()) go->transform()->SetParent(keep->transform(), false);
    return true;
}

void LevelSceneGroup::Awake() {
    // The keep area stands first among the group's children, before any scene.
    if (!keep_) keep_ = GameObject::Create("KeptAcrossScenes", transform());
    // The first scene is loaded straight away rather than queued, so no Update has to pass before
    // it stands.
    if (!startScene.empty()) LoadScene(startScene);
}

int LevelSceneGroup::IndexOf(std::string_view name) const {
    for (size_t i = 0; i < scenes.size(); ++i)
        if (scenes[i].name == name) return static_cast<int>(i);
    return -1;
}

std::string LevelSceneGroup::NameOf(int index) const {
    // An index out of range gives an empty name, which the load by index treats as no such scene.
    return index >= 0 && index < static_cast<int>(scenes.size()) ? scenes[static_cast<size_t>(index)].name : "";
}

std::shared_ptr<engine::AsyncOperation> LevelSceneGroup::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
    if (IndexOf(name) < 0) {
        Log::Error("[LevelSceneGroup] No scene named \"" + std::string(name) + "\" in this game");
        return nullptr;
    }
    auto op = std::make_shared<engine::AsyncOperation>();
    // The name is copied because the load happens in a later Update, when the caller's view may no
    // longer be valid.
    pending_.push_back({op, std::string(name), mode, 0});
    return op;
}

std::shared_ptr<engine::AsyncOperation> LevelSceneGroup::LoadSceneAsync(int index, LoadSceneMode mode) {
    if (NameOf(index).empty()) {
        Log::Error("[LevelSceneGroup] No scene of index " + engine::fmt::Int(index) + " in this game");
        return nullptr;
    }
    return LoadSceneAsync(NameOf(index), mode);
}

GameObject* LevelSceneGroup::LoadScene(std::string_view name, LoadSceneMode mode) {
    if (IndexOf(name) < 0) {
        Log::Error("[LevelSceneGroup] No scene named \"" + std::string(name) + "\" in this game");
        return nullptr;
    }
    return Activate(std::string(name), mode);
}

GameObject* LevelSceneGroup::Activate(const std::string& name, LoadSceneMode mode) {
    DropDestroyed();
    // Relies on the callers having checked the name: IndexOf gives -1 for an unknown one, which is
    // no valid index.
    const SceneEntry& entry = scenes[static_cast<size_t>(IndexOf(name))];
    // The template is fetched before anything is torn down, so a missing one leaves the loaded
    // scenes standing.
    GameObject* source = engine::Assets::Template(entry.templateName);
    if (!source) {
        Log::Error("[LevelSceneGroup] The scene \"" + name + "\" has no template \"" + entry.templateName + "\"");
        return nullptr;
    }
    if (mode == LoadSceneMode::Single) {
        // Only this game's scenes give way; what lies outside the group is never touched.
        for (Loaded& l : loaded_) {
            if (GameObject* old = l.root.get()) engine::Destroy(old);
            sceneUnloaded.Invoke(l.name);
        }
        loaded_.clear();
    }
    GameObject* root = engine::Instantiate(source, transform(), false);
    if (!root) return nullptr;
    root->name = name;
    if (!root->activeSelf()) root->SetActive(true);
    loaded_.push_back({name, root});
    // A scene added beside others becomes the active one if there is none yet; otherwise the
    // active scene keeps its place.
    if (mode == LoadSceneMode::Single || active_.empty()) active_ = name;
    sceneLoaded.Invoke(name);
    return root;
}

void LevelSceneGroup::Update() {
    if (pending_.empty()) return;
    // One load at a time, in the order asked, as the engine's loader does.
    Pending& p = pending_.front();
    p.elapsed += engine::Time::unscaledDeltaTime();
    const float ready = loadSeconds <= 0 ? 1.f : std::min(1.f, p.elapsed / loadSeconds);
    // Progress stops at 0.9 until the scene is activated: with loadSeconds at 2, one second gives
    // 0.45. The last tenth follows after Activate.
    p.op->SetProgress(0.9f * ready);
    // While allowSceneActivation is false, the request stays at the front and holds up those
    // queued behind it.
    if (ready < 1.f || !p.op->allowSceneActivation) return;
    // Taken out of the queue before Activate, because code run by the new scene may queue another
    // load and so move the element that `p` refers to.
    Pending done = std::move(p);
    pending_.erase(pending_.begin());
    Activate(done.name, done.mode);
    done.op->SetProgress(1.f);
    done.op->Complete();
}

std::shared_ptr<engine::AsyncOperation> LevelSceneGroup::UnloadSceneAsync(std::string_view name) {
    DropDestroyed();
    auto it = std::find_if(loaded_.begin(), loaded_.end(), [&](const Loaded& l) { return l.name == name; });
    if (it == loaded_.end()) return nullptr;
    if (GameObject* root = it->root.get()) engine::Destroy(root);
    // Copied because the erase below destroys the entry that holds the name.
    const std::string gone = it->name;
    loaded_.erase(it);
    // The active place falls to the first of the remaining scenes, or to none.
    if (active_ == gone) active_ = loaded_.empty() ? std::string() : loaded_.front().name;
    sceneUnloaded.Invoke(gone);
    auto op = std::make_shared<engine::AsyncOperation>();
    op->SetProgress(1.f);
    op->Complete();
    return op;
}

GameObject* LevelSceneGroup::SceneRoot(std::string_view name) const {
    for (const Loaded& l : loaded_)
        if (l.name == name && l.root && !l.root->destroyPending()) return l.root.get();
    return nullptr;
}

std::vector<std::string> LevelSceneGroup::LoadedScenes() const {
    std::vector<std::string> out;
    for (const Loaded& l : loaded_)
        if (l.root && !l.root->destroyPending()) out.push_back(l.name);
    return out;
}

bool LevelSceneGroup::SetActiveScene(std::string_view name) {
    if (!IsLoaded(name)) return false;
    active_ = std::string(name);
    return true;
}

void LevelSceneGroup::DropDestroyed() {
    // Drops the entries whose root is gone. One whose destruction is still pending stays listed,
    // which is why SceneRoot and LoadedScenes check for that themselves.
    std::erase_if(loaded_, [](const Loaded& l) { return !l.root; });
}

namespace Spyglen {

// ---------------------------------------------------------------- hidden-object switcher

void SceneSwitcher::LoadScene(int sceneIndex) {
    LevelSceneGroup* group = LevelSceneGroup::Of(this);
    if (!group) {
        Log::Error("[SceneSwitcher] No scene group in this game's tree");
        return;
    }
    Begin(group->LoadSceneAsync(sceneIndex));
}

void SceneSwitcher::LoadScene(std::string_view sceneName) {
    LevelSceneGroup* group = LevelSceneGroup::Of(this);
    if (!group) {
        Log::Error("[SceneSwitcher] No scene group in this game's tree");
        return;
    }
    Begin(group->LoadSceneAsync(sceneName));
}

void SceneSwitcher::RestartScene() {
    LevelSceneGroup* group = LevelSceneGroup::Of(this);
    if (!group || group->ActiveScene().empty()) {
        Log::Error("[SceneSwitcher] No scene of this game to restart");
        return;
    }
    LoadScene(group->ActiveSceneIndex());
}

void SceneSwitcher::RestartLevelWithDelay() {
    if (loadingScreen) loadingScreen->SetActive(true);
    engine::Ref<SceneSwitcher> self = this;
    // The callback checks its reference, as the switcher may be gone once the second has passed.
    Invoke("RestartScene", 1.f, [self] {
        if (self) self->RestartScene();
    });
}

void SceneSwitcher::Begin(std::shared_ptr<engine::AsyncOperation> op) {
    if (loadingScreen) loadingScreen->SetActive(true);
    if (!op) return;  // the screen stays up, as when a load cannot start
    // Holds the new scene back until Follow has shown a full bar.
    op->allowSceneActivation = false;
    StartCoroutine(Follow(std::move(op)));
}

engine::Routine SceneSwitcher::Follow(std::shared_ptr<engine::AsyncOperation> op) {
    while (!op->isDone()) {
        // Loading runs from 0 to 0.9, so the division stretches it over the whole bar: 0.45 shows
        // as 50%.
        const float p = std::clamp(op->progress() / 0.9f, 0.f, 1.f);
        if (loadingBar) loadingBar->SetValue(p);
        if (loadingText) loadingText->text = engine::fmt::Fixed(p * 100.f, 0) + "%";
        if (p >= 1.f) op->allowSceneActivation = true;
        co_await engine::NextFrame();
    }
}

// ---------------------------------------------------------------- connectivity checker

void InternetChecker::Awake() {
    if (InternetChecker* live = Instance.get();
        live && live != this && !live->destroyPending() && live->transform()->root() == transform()->root()) {
        engine::Destroy(gameObject());
        return;
    }
    Instance = this;
    // Moves the checker out of its scene, since a single load would destroy it along with that
    // scene.
    LevelSceneGroup::KeepAcrossLoads(gameObject());
    StartCoroutine(Probe());
}

bool InternetChecker::IsInternetConnected() {
    if (!engine::Reachability::reachable()) return false;
    InternetChecker* checker = Instance.get();
    // Until the probe has finished, being reachable is taken as connected; after that the probe's
    // result decides.
    if (checker && checker->hasCheckedDeep) return checker->deepCheckPassed;
    return true;
}

engine::Routine InternetChecker::Probe() {
    const std::vector<std::string> urls = platform::CurrentEndpoints().probeUrls;
    if (urls.empty()) {
        Log::Warning("[InternetChecker] No connectivity-check address; the probe counts as failed");
        hasCheckedDeep = true;
        deepCheckPassed = false;
        co_return;
    }
    auto request = engine::WebRequest::Get(urls.front());
    // At least one second, then cut to whole seconds: 0.3 becomes 1 and 2.7 becomes 2.
    request->SetTimeout(static_cast<int>(std::max(1.f, timeoutSeconds)));
    co_await request->Send();
    hasCheckedDeep = true;
    deepCheckPassed = request->result() == engine::WebRequestResult::Success;
}

}  // namespace Spyglen

namespace Pipweave {

// ---------------------------------------------------------------- dot switcher

void SceneSwitcher::ShowLoadingScreen() {
    if (loadingScreen) loadingScreen->SetActive(true);
    if (loadingBar) loadingBar->fillAmount = 1.f;
    if (loadingText) loadingText->text = "100%";
}

void SceneSwitcher::HideLoadingScreen() {
    if (loadingScreen) loadingScreen->SetActive(false);
}

void SceneSwitcher::LoadGameplay() { Request(rebuildLevel, levelReady, "level"); }

void SceneSwitcher::LoadMainMenuScene() { Request(backToMenu, menuReady, "menu"); }

void SceneSwitcher::LoadScene(int sceneIndex) {
    // Index 0 stands for the menu and every other index for the level.
    if (sceneIndex == 0)
        LoadMainMenuScene();
    else
        LoadGameplay();
}

void SceneSwitcher::LoadScene(std::string_view sceneName) {
    if (!sceneName.empty() && sceneName.find("MainMenu") != std::string_view::npos)
        LoadMainMenuScene();
    else
        LoadGameplay();
}

void SceneSwitcher::LoadMainMenuSceneWithDelay() {
    engine::Ref<SceneSwitcher> self = this;
    Invoke("LoadMainMenuScene", 1.f, [self] {
        if (self) self->LoadMainMenuScene();
    });
}

void SceneSwitcher::Request(const std::function<bool()>& action, const std::function<bool()>& ready, const char* what) {
    ShowLoadingScreen();
    const bool handled = action && action();
    if (!handled) Log::Warning(std::string("[SceneSwitcher] No level manager to bring the ") + what + " back");
    // The wait of an earlier request would otherwise take the screen down in the middle of this
    // one.
    if (hiding_.running()) StopCoroutine(hiding_);
    // A request that nobody took on passes an empty `ready`, so the screen stays for its minimum
    // time and then goes.
    hiding_ = StartCoroutine(HideWhenReady(handled ? ready : std::function<bool()>{}, handled, what));
}

// The arguments are taken by value because the coroutine outlives the call that starts it.
engine::Routine SceneSwitcher::HideWhenReady(std::function<bool()> ready, bool handled, std::string what) {
    // Unscaled time runs on while the game's time scale is 0, so a paused game does not hold up
    // the time-out or the minimum.
    const float shownAt = engine::Time::unscaledTime();
    co_await engine::NextFrame();
    if (handled && ready) {
        while (!ready()) {
            if (engine::Time::unscaledTime() - shownAt >= readyTimeoutSeconds) {
                Log::Warning("[SceneSwitcher] The " + what + " did not come back in time; the loading screen goes");
                break;
            }
            co_await engine::NextFrame();
        }
    }
    while (engine::Time::unscaledTime() - shownAt < minimumShowSeconds) co_await engine::NextFrame();
    // The minimum counts from the showing, not from the moment of being ready: ready after 0.4 s
    // with a minimum of 1 s hides the screen after about 1 s.
    HideLoadingScreen();
}

}  // namespace Pipweave

// ---------------------------------------------------------------- small screen pieces

void FakeLoadingBar::Start() { StartCoroutine(Fill()); }

engine::Routine FakeLoadingBar::Fill() {
    float e = 0;
    // A duration of 0 or less skips the loop and goes straight to full, which also keeps the
    // division below from meeting it.
    while (e < loadDuration) {
        e += engine::Time::deltaTime();
        const float v = std::clamp(e / loadDuration, 0.f, 1.f);
        if (loadingSlider) loadingSlider->SetValue(v);
        // The text follows the value the slider holds, so that the two agree. The cast below
        // rounds down: 0.999 reads 99%.
        const float shown = loadingSlider ? loadingSlider->value() : v;
        if (progressText) progressText->text = engine::fmt::Int(static_cast<long long>(shown * 100.f)) + "%";
        co_await engine::NextFrame();
    }
    if (loadingSlider) loadingSlider->SetValue(1.f);
    if (progressText) progressText->text = "100%";
}

void SafeAreaFitter::Start() {
    auto* rect = engine::RectTransform::Of(gameObject());
    const int w = engine::Screen::width(), h = engine::Screen::height();
    // A screen without a size gives no usable fractions, so the rect is left as it was.
    if (!rect || w <= 0 || h <= 0) return;
    const shell::SafeAreaAnchors a = shell::SafeAreaAnchors::Of(engine::Screen::safeArea(), w, h);
    rect->SetAnchors(a.min, a.max);
    // With both offsets at 0 the rect's edges lie exactly on its anchors, so it fills the area
    // they span.
    rect->SetOffsetMin({0, 0});
    rect->SetOffsetMax({0, 0});
}

}  // namespace games::kit
