#include "games/common/testing/game_world.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <utility>

#include <gtest/gtest.h>

#include "app/overlay_view.h"
#include "app/world.h"
#include "engine/assets/assets.h"
#include "engine/audio/audio.h"
#include "engine/core/application.h"
#include "engine/net/reachability.h"
#include "engine/net/transfer.h"
#include "engine/render/camera.h"
#include "engine/render/context.h"
#include "engine/render/mesh.h"
#include "engine/render/render_system.h"
#include "engine/render/screen_capture.h"
#include "engine/ui/builders.h"
#include "engine/ui/ui.h"
#include "games/common/game_canvas.h"
#include "platform/ad_overlay.h"
#include "platform/services.h"
#include "platform/settings.h"
#include "shell/catalogue.h"
#include "shell/game_api.h"
#include "shell/game_item_ui.h"
#include "shell/game_loop.h"
#include "shell/geo_country.h"
#include "shell/icon_cache.h"
#include "shell/internet_checker.h"
#include "shell/loading.h"
#include "shell/mini_game_data.h"
#include "shell/next_game.h"

namespace games::kit::testing {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

namespace {

// Whether this world's census has built every game's template yet.
bool templatesBuilt = false;

// Nothing is ever fetched: the content host is a loopback port where nothing listens, so the
// manifest comes from the built-in copy and probes fail at once; the simulated ad networks serve.
std::unique_ptr<platform::ScopedSettings> offlineSettings;

}  // namespace

GameWorld::GameWorld() : GameWorld(Options{}) {}

GameWorld::GameWorld(const Options& options) : options_(options) {
    log_ = std::make_unique<engine::LogCapture>();
    templatesBuilt = false;
    platform::Services::Reset();
    offlineSettings = std::make_unique<platform::ScopedSettings>();
    platform::Settings::SetContentHost("http://127.0.0.1:9");
    shell::InternetChecker::ResetTestUrls();
    shell::ScrollListController::Gameposition.clear();
    shell::GameItemUI::ResetShared();
    // The home's country lookup switches log output off by design; tests read every line.
    shell::GeoCountry::keepLogOutput = true;
    // A small test screen stands for a small phone: its density falls with its size, so the banner
    // (sized in density-independent points) takes the share of the screen it takes on a phone.
    const int shortSide = std::min(options.width, options.height);
    engine::Screen::SetResolution(options.width, options.height, 326.f * std::min(1.f, shortSide / 1080.f));
    engine::Screen::SetOrientation(options.width > options.height ? engine::ScreenOrientation::LandscapeLeft
                                                                  : engine::ScreenOrientation::Portrait);
    world_ = std::make_unique<engine::testing::World>(1.f / 60.f, options.seed);
    world_->input().SetMousePresent(false);
    // Every test is a process of its own; they share the icons the first one drew.
    if (options.sharedIcons) shell::IconCache::SetSharedFolder(PLENIVO_TEST_ICONS);
    plenivo::BuildAppWorld(*world_);
    if (options.drawOnlyScreenshots) world_->System<engine::RenderSystem>().renderEnabled = false;
    // Every host here answers at once: each frame waits for the network, so a launch that chains
    // requests takes the same frames on a loaded machine as on an idle one.
    engine::NetSystem::SetLockstep(true);
    if (options.launch && !Launch()) ADD_FAILURE() << "[GameWorld] " << failure_;
}

GameWorld::~GameWorld() {
    plenivo::ShutdownAppWorld();
    world_.reset();
    shell::IconCache::SetSharedFolder({});
    // A picture taken made a headless context; later tests of the process run without drawing.
    if (engine::GraphicsContext::headless()) engine::GraphicsContext::Shutdown();
    engine::Reachability::SetOverride(std::nullopt);
    engine::NetSystem::SetLockstep(false);
    shell::InternetChecker::ResetTestUrls();
    shell::GameItemUI::ResetShared();
    platform::Services::Reset();
    offlineSettings.reset();
    engine::Screen::SetResolution(1080, 1920);
    engine::Screen::SetOrientation(engine::ScreenOrientation::Portrait);
    engine::Log::SetEnabled(true);
}

bool GameWorld::Launch() {
    bool ok = RunUntil(
        [] {
            auto* list = shell::ScrollListController::ins.get();
            auto* loading = shell::Loading::ins.get();
            return list && list->built() && loading && !loading->gameObject()->activeSelf() &&
                   shell::GameLoopManager::ins;
        },
        60 * 20);
    if (!ok) failure_ = "the launch did not reach the home catalogue within 20 s";
    // The haptics service is made on first use and kept for the run; make it now, so that it is not
    // counted against the first game that pulses.
    shell::HypticCalling::Ensure();
    // What the launch logged offline (the country lookup's failure) is the shell's, not a game's.
    ClearLog();
    return ok;
}

bool GameWorld::AtHome() const {
    auto* loop = shell::GameLoopManager::ins.get();
    auto* list = shell::ScrollListController::ins.get();
    return loop && list && list->built() && !loop->currentGame && !loop->switching();
}

engine::GameObject* GameWorld::game() const {
    auto* loop = shell::GameLoopManager::ins.get();
    return loop ? loop->currentGame.get() : nullptr;
}

bool GameWorld::ScrollToTile(GameObject* tile) {
    auto* list = shell::ScrollListController::ins.get();
    auto* scroll = list ? list->gameObject()->GetComponentInChildren<engine::ScrollRect>(true) : nullptr;
    if (!scroll) scroll = tile->GetComponentInParent<engine::ScrollRect>(true);
    auto* tileRect = engine::RectTransform::Of(tile);
    if (!scroll || !tileRect || !scroll->content) return false;
    for (int attempt = 0; attempt < 4; ++attempt) {
        Frame();
        Vector3 v[4], t[4];
        scroll->viewRect()->GetWorldCorners(v);
        tileRect->GetWorldCorners(t);
        float viewMid = (v[0].y + v[2].y) * 0.5f, tileMid = (t[0].y + t[2].y) * 0.5f;
        if (t[0].y >= v[0].y && t[2].y <= v[2].y) return true;
        float scale = scroll->content->lossyScale().y;
        if (scale <= 0) return false;
        scroll->StopMovement();
        Vector2 p = scroll->content->anchoredPosition();
        scroll->content->SetAnchoredPosition({p.x, p.y + (viewMid - tileMid) / scale});
    }
    Frame();
    return true;
}

GameObject* GameWorld::EnterFromTile(const std::string& gameName) {
    failure_.clear();
    if (!AtHome()) {
        failure_ = "not at home: cannot enter " + gameName;
        return nullptr;
    }
    auto* list = shell::ScrollListController::ins.get();
    shell::GameItemUI* item = list->FindTile(gameName);
    if (!item) {
        failure_ = "the catalogue has no tile named " + gameName;
        return nullptr;
    }
    // A player first sits out whatever ad is up over the home and closes what pops up.
    WatchAdsToTheEnd();
    ScrollToTile(item->gameObject());
    engine::Component* target = item->actionButton ? static_cast<engine::Component*>(item->actionButton.get()) : item;
    std::string covered;
    for (int attempt = 0; attempt < 3; ++attempt) {
        ClosePopUpsOver(ScreenOf(target));
        covered = TopmostAt(ScreenOf(target));
        TapRect(target);
        auto* loop = shell::GameLoopManager::ins.get();
        if (loop && (loop->switching() || loop->currentGame)) break;
        WatchAdsToTheEnd();  // an ad that came up took the touch
    }
    bool entered = RunThroughAdsUntil(
        [] {
            auto* loop = shell::GameLoopManager::ins.get();
            return loop && loop->currentGame && loop->currentGame->activeInHierarchy() && !loop->switching();
        },
        60 * 10);
    if (!entered) {
        failure_ = "tapping the tile of " + gameName + " did not start its game (the touch went to " + covered + ")";
        return nullptr;
    }
    // The game's first frame: its behaviours have started, as on the player's screen.
    Frame();
    return game();
}

bool GameWorld::EditTemplate(const std::string& gameName, const std::function<void(GameObject*)>& edit) {
    const shell::GameRegistration* reg = shell::GameRegistry::Find(gameName);
    GameObject* root = reg ? engine::Assets::Template(reg->data.prefab) : nullptr;
    if (!root) return false;
    edit(root);
    return true;
}

GameObject* GameWorld::ButtonOfGame(const std::string& objectName) const {
    GameObject* tree = game();
    return tree ? Find(objectName) : nullptr;
}

bool GameWorld::PressHome() {
    failure_.clear();
    std::string covered;
    // An ad that comes up between the finger's down and up takes the touch: sit it out and tap again.
    for (int attempt = 0; attempt < 3; ++attempt) {
        GameObject* button = ButtonOfGame("btnHome");
        if (!button || !button->activeInHierarchy()) {
            failure_ = "the running game shows no home button";
            return false;
        }
        WatchAdsToTheEnd();
        covered = TopmostAt(ScreenOf(button->GetComponent<engine::RectTransform>()));
        TapRect(button->GetComponent<engine::RectTransform>());
        auto* loop = shell::GameLoopManager::ins.get();
        if (AtHome() || (loop && loop->switching())) break;
    }
    bool home = RunThroughAdsUntil([this] { return AtHome(); }, 60 * 10);
    if (!home) failure_ = "the home button did not bring the home back (the touch went to " + covered + ")";
    return home;
}

bool GameWorld::PressNextGame() {
    failure_.clear();
    GameObject* before = game();
    GameObject* button = ButtonOfGame("btnNextGame");
    if (!button || !button->activeInHierarchy()) {
        failure_ = "the running game shows no next-game button";
        return false;
    }
    TapRect(button->GetComponent<engine::RectTransform>());
    engine::Ref<GameObject> old = before;
    bool switched = RunThroughAdsUntil(
        [old] {
            auto* loop = shell::GameLoopManager::ins.get();
            auto* bridge = shell::NextGameBridge::ins.get();
            return !old && loop && loop->currentGame && loop->currentGame->activeInHierarchy() && !loop->switching() &&
                   !(bridge && bridge->isSwitching);
        },
        60 * 10);
    if (!switched) failure_ = "the next-game button did not lead to another game";
    return switched;
}

// ---------------------------------------------------------------- fingers

void GameWorld::Press(Vector2 screen, int finger) {
    input().PointerDown(finger, screen);
    Frame();
}

void GameWorld::Move(Vector2 screen, int finger) {
    input().PointerMove(finger, screen);
    Frame();
}

void GameWorld::Release(Vector2 screen, int finger) {
    input().PointerUp(finger, screen);
    Frame();
}

void GameWorld::Tap(Vector2 screen, int finger) {
    Press(screen, finger);
    Release(screen, finger);
}

void GameWorld::TapRect(const engine::Component* uiElement) { Tap(ScreenOf(uiElement)); }

void GameWorld::TapWorld(Vector3 world) { Tap(ScreenOf(world)); }

void GameWorld::Drag(Vector2 from, Vector2 to, int frames, int finger) {
    frames = std::max(frames, 1);
    Press(from, finger);
    for (int i = 1; i <= frames; ++i) Move(Vector2::Lerp(from, to, static_cast<float>(i) / frames), finger);
    Release(to, finger);
}

void GameWorld::DragWorld(Vector3 from, Vector3 to, int frames) { Drag(ScreenOf(from), ScreenOf(to), frames); }

void GameWorld::Hold(Vector2 screen, float seconds, int finger) {
    input().PointerDown(finger, screen);
    RunFor(seconds);
    Release(screen, finger);
}

void GameWorld::PlayRandomly(int frames, uint32_t seed) {
    std::mt19937 rng(seed);
    const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
    // Keep away from the top bar, where the home and next-game buttons sit (on a landscape screen
    // they reach further down than the portrait share of the height).
    const float canvasScale = std::sqrt(w * h / (1080.f * 1920.f));
    const float buttonsBottom = (-kHomeButtonPlace.position.y + kTopButtonSize * 0.5f + 15.f) * canvasScale;
    std::uniform_real_distribution<float> x(0.03f * w, 0.97f * w), y(0.03f * h, std::min(0.86f * h, h - buttonsBottom));
    std::uniform_int_distribution<int> kind(0, 9), length(3, 40);
    int done = 0;
    while (done < frames) {
        Vector2 a{x(rng), y(rng)};
        if (kind(rng) < 5) {
            Tap(a);
            done += 2;
        } else {
            int n = std::min(length(rng), std::max(frames - done - 2, 1));
            Drag(a, {x(rng), y(rng)}, n);
            done += n + 2;
        }
        WatchAdsToTheEnd();
        if (!game()) return;  // the game may have ended itself
    }
}

bool GameWorld::RunThroughAdsUntil(const std::function<bool()>& condition, int maxFrames) {
    // An entry or exit interstitial may come up on the way: a player watches it and closes it.
    auto& model = platform::AdOverlayModel::Get();
    for (int frames = 0; frames < maxFrames; ++frames) {
        if (condition()) return true;
        if (model.showing()) WatchAdsToTheEnd();
        Frame();
    }
    return condition();
}

bool GameWorld::WatchAdsToTheEnd() {
    auto& model = platform::AdOverlayModel::Get();
    // The rewarded request's "loading" overlay first: the player waits until it goes or the ad is up.
    auto loadingShown = [] {
        GameObject* panel = GameObject::Find("AdLoadingPanel");
        return panel && panel->activeInHierarchy();
    };
    if (loadingShown()) RunUntil([&] { return !loadingShown() || model.showing(); }, 60 * 10);
    for (int attempt = 0; attempt < 4 && model.showing(); ++attempt) {
        RunUntil(
            [&] {
                return !model.showing() || (model.fullScreen()->secondsLeft <= 0 && model.fullScreen()->closeVisible);
            },
            60 * 20);
        if (!model.showing()) break;
        GameObject* overlay = GameObject::Find("SimulatedServicesOverlay");
        auto* view = overlay ? overlay->GetComponentInChildren<plenivo::OverlayView>() : nullptr;
        if (view && view->closeButton && view->closeButton->activeInHierarchy())
            TapRect(view->closeButton->GetComponent<engine::RectTransform>());
        else
            model.PressClose();
        RunFrames(2);
        if (loadingShown()) RunUntil([&] { return !loadingShown() || model.showing(); }, 60 * 10);
    }
    return !model.showing() && !loadingShown();
}

Vector2 GameWorld::ScreenOf(Vector3 world) {
    auto* cam = engine::Camera::main();
    if (!cam) return {};
    Vector3 s = cam->WorldToScreenPoint(world);
    return {s.x, s.y};
}

Vector2 GameWorld::ScreenOf(const engine::Component* uiElement) {
    if (!uiElement) return {};
    auto* rt = uiElement->GetComponent<engine::RectTransform>();
    return engine::ui::ScreenCentre(rt);
}

GameObject* GameWorld::TopmostObjectAt(Vector2 screen) const {
    auto* events = engine::EventSystem::current();
    if (!events) return nullptr;
    engine::PointerEventData data(events);
    data.position = screen;
    std::vector<engine::RaycastResult> hits;
    events->RaycastAll(data, hits);
    return hits.empty() ? nullptr : hits.front().gameObject.get();
}

void GameWorld::ClosePopUpsOver(Vector2 screen) {
    // A pop-up over the point is closed by its own close button, as a player would.
    for (int attempt = 0; attempt < 3; ++attempt) {
        GameObject* top = TopmostObjectAt(screen);
        if (!top) return;
        engine::Button* close = nullptr;
        for (engine::Transform* t = top->transform(); t && !close; t = t->parent())
            for (engine::Button* b : t->gameObject()->GetComponentsInChildren<engine::Button>())
                if (b->gameObject()->name.find("Close") != std::string::npos && b->gameObject()->activeInHierarchy()) {
                    close = b;
                    break;
                }
        if (!close) return;
        TapRect(close);
        RunFrames(2);
    }
}

std::string GameWorld::TopmostAt(Vector2 screen) const {
    auto* events = engine::EventSystem::current();
    if (!events) return "no event system";
    engine::PointerEventData data(events);
    data.position = screen;
    std::vector<engine::RaycastResult> hits;
    events->RaycastAll(data, hits);
    if (hits.empty() || !hits.front().gameObject) return "nothing";
    if (const auto& ad = platform::AdOverlayModel::Get().fullScreen())
        return std::string("a ") + platform::OverlayKindName(ad->kind) + " ad of " + ad->network;
    std::string path = hits.front().gameObject->name;
    for (engine::Transform* t = hits.front().gameObject->transform()->parent(); t; t = t->parent())
        path = t->gameObject()->name + "/" + path;
    return path;
}

GameObject* GameWorld::Find(const std::string& name) const {
    GameObject* tree = game();
    if (!tree) return nullptr;
    if (tree->name == name) return tree;
    std::vector<engine::Transform*> stack{tree->transform()};
    while (!stack.empty()) {
        engine::Transform* t = stack.back();
        stack.pop_back();
        for (int i = 0; i < t->childCount(); ++i) {
            engine::Transform* c = t->GetChild(i);
            if (c->gameObject()->name == name) return c->gameObject();
            stack.push_back(c);
        }
    }
    return nullptr;
}

GameWorld::Census GameWorld::Count() {
    // Templates are built on first use and kept for the world's life; the first census builds them
    // all, so a template the next-game button or the recommendation first builds later is not
    // counted as a leak. (Built at launch, they would cost every test seconds of drawing.)
    if (!std::exchange(templatesBuilt, true))
        for (const auto& registration : shell::GameRegistry::All())
            if (!registration.data.prefab.empty()) engine::Assets::Template(registration.data.prefab);
    // Objects of the scenes, with their components; templates live in the asset space and are not
    // counted.
    long objects = 0;
    if (engine::World* w = engine::World::Current())
        for (const GameObject* go : w->objects())
            if (go && !w->InAssetSpace(go)) objects += 1 + static_cast<long>(go->componentCount());
    return {objects, engine::Texture::LiveCount(), engine::Mesh::LiveCount(),
            static_cast<long>(engine::Audio::activeVoices())};
}

std::vector<std::string> GameWorld::Errors() const {
    std::vector<std::string> out;
    for (const auto& line : log_->lines())
        if (line.level == engine::LogLevel::Error) out.push_back(line.text);
    return out;
}

float GameWorld::BannerTop() {
    float top = 0;
    for (const auto& banner : platform::AdOverlayModel::Get().banners()) top = std::max(top, banner.rect.yMax());
    return top;
}

bool GameWorld::CanRender() { return engine::GraphicsContext::CreateHeadless(nullptr); }

std::shared_ptr<engine::Texture2D> GameWorld::Screenshot(const std::string& fileName) {
    auto& render = world_->System<engine::RenderSystem>();
    render.renderEnabled = true;
    Frame();
    render.renderEnabled = !options_.drawOnlyScreenshots;
    auto shot = engine::ScreenCapture::CaptureScreenshotAsTexture();
    if (shot) shot->SaveToPNG(::testing::TempDir() + fileName);
    return shot;
}

}  // namespace games::kit::testing
