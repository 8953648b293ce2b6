// plenivo: the app. Opens the window (or runs headless), registers the games and the shell, loads the
// splash scene and runs the frame loop.
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <random>

#include "app/games_registry.h"
#include "app/options.h"
#include "app/overlay_view.h"
#include "app/single_copy.h"
#include "app/world.h"
#include "engine/app/frame_driver.h"
#include "engine/app/input_system.h"
#include "engine/app/window.h"
#include "engine/audio/audio.h"
#include "engine/core/application.h"
#include "engine/core/clock.h"
#include "engine/core/core.h"
#include "engine/core/random.h"
#include "engine/prefs/prefs.h"
#include "engine/render/context.h"
#include "engine/render/screen_capture.h"
#include "platform/services.h"
#include "platform/settings.h"
#include "shell/geo_country.h"
#include "shell/home_scene.h"
#include "shell/icon_cache.h"
#include "shell/packages.h"
#include "shell/performance.h"

namespace {

volatile std::sig_atomic_t interrupted = 0;
void OnSignal(int) { interrupted = 1; }
// How often the running copy looks for links handed over: a quarter of a second at 60 fps.
constexpr int kLinkPollFrames = 15;

}  // namespace

int main(int argc, char** argv) {
    plenivo::ApplyIdentity();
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
    if (options->listGames) {
        shell::RegisterShell();
        plenivo::RegisterAllGames();
        for (const auto& record : shell::HomeScene::CatalogueRecords())
            std::printf("%-28s %s\n", record.gameName.c_str(), record.prefab.empty() ? "not built" : "built");
        return 0;
    }
    if (!options->logLevel.empty()) {
        shell::GeoCountry::keepLogOutput = true;
        engine::Log::SetConsoleLevel(options->logLevel == "error"     ? engine::LogLevel::Error
                                     : options->logLevel == "warning" ? engine::LogLevel::Warning
                                                                      : engine::LogLevel::Info);
    }
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);

    std::filesystem::path dataDir =
        options->dataDir.empty() ? engine::DefaultDataDir() : std::filesystem::path(options->dataDir);
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    // One copy per data folder: a later one hands its link to the copy running, or says who holds it.
    bool held = false;
    auto folderLock = plenivo::DataFolderLock::Take(dataDir, &error, &held);
    if (!folderLock && held) {
        if (!options->openUrl.empty() && !options->headless) {
            if (plenivo::DataFolderLock::HandOver(dataDir, options->openUrl, &error)) {
                std::fprintf(stderr, "plenivo: handed the link to the copy already running on %s\n",
                             dataDir.string().c_str());
                return 0;
            }
            std::fprintf(stderr, "plenivo: %s\n", error.c_str());
            return 5;
        }
        std::fprintf(stderr, "plenivo: %s; one copy runs per data folder (--data-dir DIR gives another)\n",
                     error.c_str());
        return 5;
    }
    if (!folderLock) std::fprintf(stderr, "plenivo: %s; going on without it\n", error.c_str());
    engine::Application::SetPersistentDataPath(dataDir.string());
    engine::PlayerPrefs::SetStore(std::make_shared<engine::SqlitePrefsStore>(dataDir / "prefs.db"));
    engine::Random::InitState(options->seed ? *options->seed : std::random_device{}());
    // Headless runs render at a phone's pixel density: twice the window's size.
    engine::Screen::SetResolution(options->windowWidth * 2, options->windowHeight * 2);
    engine::Input::State().SetMouseIsTouch(true);

    // The shell first, so the splash and home scenes are build indices 0 and 1.
    shell::RegisterShell();
    plenivo::RegisterAllGames();
    if (!options->game.empty()) {
        std::vector<plenivo::CatalogueName> names;
        for (const auto& record : shell::HomeScene::CatalogueRecords())
            names.push_back({record.gameName, !record.prefab.empty()});
        std::string why = plenivo::CheckGameName(options->game, names, &options->game);
        if (!why.empty()) {
            std::fprintf(stderr, "plenivo: %s\n", why.c_str());
            return 2;
        }
    }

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
            std::fprintf(
                stderr,
                "plenivo: %s\n  to run without a window: plenivo --headless --frames 600 --screenshot out.png\n"
                "  (make run ARGS=\"--headless --frames 600 --screenshot out.png\"); --script FILE plays input\n",
                why.c_str());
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
    if (!window) plenivo::UseLockstepClocks(world);
    auto& input = world.System<engine::InputSystem>();
    if (!options->script.empty()) {
        // Bounded in bytes and steps; a folder is no script.
        std::string scriptError;
        auto script = engine::ScriptedInput::Load(options->script, &scriptError);
        if (!script) {
            std::fprintf(stderr, "plenivo: bad script: %s\n", scriptError.c_str());
            return 2;
        }
        input.script = std::move(*script);
    }
    if (!options->contentHost.empty()) {
        engine::Log::Info("[App] content host " + options->contentHost);
        platform::Settings::SetContentHost(options->contentHost);
    }
    // The desktop's link hand-over.
    if (auto* links = platform::Services::Get().simDeepLinks()) links->startLink = options->openUrl;
    plenivo::BuildAppWorld(world, {.startGame = options->game});
    if (options->fps) shell::AddFpsOverlay();
    // A window means a mouse: games that need two touches get told how to make them.
    if (window)
        if (auto* overlay = plenivo::OverlayView::Create()) overlay->desktopHints = true;

    // The screenshot is taken at the end of the last frame (of the first second when running on).
    int frames = options->frames;
    int shotFrame = frames > 0 ? frames : 60;
    // Headless with a picture to take and no frame count: the run ends with the picture.
    if (!window && wantPicture && frames < 0) frames = shotFrame;
    bool shotOk = !wantPicture;
    engine::ScreenCapture::OnCaptured([&](const std::string&, bool ok) { shotOk = ok; });
    engine::FrameDriver driver(world);
    engine::FrameDriver::Hooks hooks;
    hooks.keepGoing = [] { return !interrupted; };
    hooks.before = [&](int frameIndex) {
        // Links later copies handed over arrive as a link from the desktop does.
        if (folderLock && frameIndex % kLinkPollFrames == 0)
            if (auto* links = platform::Services::Get().simDeepLinks())
                for (const std::string& link : folderLock->TakeLinks()) links->Arrive(link);
        if (wantPicture && frameIndex + 1 == shotFrame) engine::ScreenCapture::CaptureScreenshot(options->screenshot);
    };
    if (!window) {
        driver.RunFixed(frames, 1.f / 60.f, hooks);
        if (wantPicture && frames == 0) engine::Log::Warning("[App] --frames 0: no frame drawn, no screenshot");
    } else {
        bool open = true;
        auto before = hooks.before;
        hooks.keepGoing = [&] { return open && !interrupted; };
        hooks.before = [&, before](int frameIndex) {
            open = window->PumpEvents();
            before(frameIndex);
        };
        hooks.after = [&] { window->Present(); };
        hooks.presentWaits = [&] { return window->vsyncActive(); };
        // Icons draw off the frame in a realtime run; headless runs draw them at once, the same every time.
        shell::IconCache::SetThreaded(true);
        // Packages too: one of many pictures decodes while frames go on.
        shell::PackageLoader::SetThreaded(true);
        driver.RunRealtime(frames, hooks);
    }
    // The ad layer and its services end here, before the overlay they draw on.
    plenivo::ShutdownAppWorld();

    engine::PlayerPrefs::Save();
    engine::Clock::ResetSource();
    if (window) engine::Audio::CloseDevice();
    // The run's summary goes past the log, which the country lookup switches off at home.
    std::fprintf(stderr, "[App] ran %lld frames\n", static_cast<long long>(world.time().frameCount));
    if (!shotOk) {
        std::fprintf(stderr, "plenivo: no screenshot was written to '%s'\n", options->screenshot.c_str());
        return 4;
    }
    return 0;
}
