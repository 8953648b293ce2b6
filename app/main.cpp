// plenivo: the app. Opens the window (or runs headless), registers the games and the shell, loads the
// splash scene and runs the frame loop.
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>

#include "ads/ad_system.h"
#include "ads/admob_ads.h"
#include "app/games_registry.h"
#include "app/options.h"
#include "app/overlay_view.h"
#include "engine/app/application.h"
#include "engine/app/input_system.h"
#include "engine/app/window.h"
#include "engine/audio/audio.h"
#include "engine/core/core.h"
#include "engine/core/random.h"
#include "engine/prefs/prefs.h"
#include "engine/render/context.h"
#include "engine/render/render_system.h"
#include "engine/render/screen_capture.h"
#include "platform/endpoints.h"
#include "platform/settings.h"
#include "shell/gdpr.h"
#include "shell/geo_country.h"
#include "shell/home_scene.h"
#include "shell/ui_manager.h"

namespace {

volatile std::sig_atomic_t interrupted = 0;
void OnSignal(int) { interrupted = 1; }

bool ReadFile(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::stringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = plenivo::ParseOptions(args, &error);
    if (!options) {
        std::fprintf(stderr, "plenivo: %s\n%s", error.c_str(), plenivo::kUsage);
        return 2;
    }
    if (options->help) {
        std::fputs(plenivo::kUsage, stdout);
        return 0;
    }
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);

    std::filesystem::path dataDir = options->dataDir.empty() ? engine::DefaultDataDir() : std::filesystem::path(options->dataDir);
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    engine::Application::SetPersistentDataPath(dataDir.string());
    engine::PlayerPrefs::SetStore(std::make_shared<engine::SqlitePrefsStore>(dataDir / "prefs.db"));
    engine::Random::InitState(options->seed ? *options->seed : std::random_device{}());
    // Headless runs render at a phone's pixel density: twice the window's size.
    engine::Screen::SetResolution(options->windowWidth * 2, options->windowHeight * 2);
    engine::Input::State().SetMouseIsTouch(true);

    // The graphics context: a window, or an offscreen one only when a headless run must draw.
    std::unique_ptr<engine::Window> window;
    bool wantPicture = !options->screenshot.empty();
    if (!options->headless) {
        engine::WindowOptions wo;
        wo.width = options->windowWidth;
        wo.height = options->windowHeight;
        std::string why;
        window = engine::Window::Open(wo, &why);
        if (!window) {
            std::fprintf(stderr, "plenivo: %s (use --headless to run without a display)\n", why.c_str());
            return 3;
        }
    } else if (wantPicture) {
        std::string why;
        if (!engine::GraphicsContext::CreateHeadless(&why)) {
            std::fprintf(stderr, "plenivo: cannot render headless for --screenshot: %s\n", why.c_str());
            return 3;
        }
    }

    // Sound plays only with a window; headless runs mix into the null device.
    if (window) engine::Audio::OpenDevice();

    engine::World world;
    auto& input = world.System<engine::InputSystem>();
    world.System<engine::RenderSystem>();
    if (!options->script.empty()) {
        std::string text;
        if (!ReadFile(options->script, text)) {
            std::fprintf(stderr, "plenivo: cannot read script '%s'\n", options->script.c_str());
            return 2;
        }
        std::string scriptError;
        auto script = engine::ScriptedInput::Parse(text, &scriptError);
        if (!script) {
            std::fprintf(stderr, "plenivo: bad script '%s': %s\n", options->script.c_str(), scriptError.c_str());
            return 2;
        }
        input.script = std::move(*script);
    }
    // The shell first, so the splash and home scenes are build indices 0 and 1.
    shell::RegisterShell();
    plenivo::RegisterAllGames();
    shell::HomeScene::addServices = [](engine::GameObject*, engine::GameObject*, engine::GameObject* ads) {
        ads::AddAdServices(ads);
        // The country lookup and the consent flow start with the home scene, outside the sequence.
        auto* country = engine::GameObject::Create("CountryAndConsent");
        country->AddComponent<shell::GeoCountry>();
        country->AddComponent<shell::GDPR>();
    };
    shell::UIManager::requestRewarded = [](const std::string& adType) {
        if (auto* facade = ads::AdmobAds::AdmobAds_ins.get()) facade->ShowRewardedAd(adType, {}, {}, {});
    };
    if (!options->contentHost.empty()) {
        engine::Log::Info("[App] content host " + options->contentHost);
        platform::Settings::SetContentHost(options->contentHost);
    }
    platform::ApplyEngineSettings();
    if (!options->game.empty()) shell::HomeScene::startGame = options->game;
    // What the simulated phone services show (full-screen ads, banners, toasts), above every scene.
    plenivo::OverlayView::Create();
    engine::SceneManager::LoadScene(shell::HomeScene::kSplashScene);

    // The screenshot is taken at the end of the last frame (of the first second when running on).
    int frames = options->frames;
    int shotFrame = frames > 0 ? frames : 60;
    bool shotOk = !wantPicture;
    engine::ScreenCapture::OnCaptured([&](const std::string&, bool ok) { shotOk = ok; });
    auto beforeStep = [&](int frameIndex) {
        if (wantPicture && frameIndex + 1 == shotFrame) engine::ScreenCapture::CaptureScreenshot(options->screenshot);
    };

    if (!window) {
        for (int i = 0; (frames < 0 || i < frames) && !interrupted && !engine::Application::quitRequested(); ++i) {
            beforeStep(i);
            world.Step(1.f / 60.f);
        }
        if (wantPicture && frames == 0) engine::Log::Warning("[App] --frames 0: no frame drawn, no screenshot");
    } else {
        using Clock = std::chrono::steady_clock;
        auto last = Clock::now();
        bool open = true;
        for (int i = 0; open && (frames < 0 || i < frames) && !interrupted && !engine::Application::quitRequested(); ++i) {
            open = window->PumpEvents();
            auto now = Clock::now();
            float dt = i == 0 ? 1.f / 60.f : std::chrono::duration<float>(now - last).count();
            last = now;
            beforeStep(i);
            world.Step(dt);
            window->Present();
            int fps = engine::Application::targetFrameRate();
            if (fps > 0 || !window->vsyncActive()) {
                if (fps <= 0) fps = 60;
                std::this_thread::sleep_until(now + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps)));
            }
        }
    }
    // The ad layer and its services end here, before the overlay they draw on.
    ads::ShutdownAdServices();

    engine::PlayerPrefs::Save();
    if (window) engine::Audio::CloseDevice();
    // The run's summary goes past the log, which the country lookup switches off at home.
    std::fprintf(stderr, "[App] ran %lld frames\n", static_cast<long long>(world.time().frameCount));
    if (!shotOk) {
        std::fprintf(stderr, "plenivo: no screenshot was written to '%s'\n", options->screenshot.c_str());
        return 4;
    }
    return 0;
}
