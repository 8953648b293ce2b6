// plenivo: the app. Opens the window (or runs headless), loads the start scene and runs the frame loop.
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>

#include "app/options.h"
#include "engine/app/application.h"
#include "engine/app/input_system.h"
#include "engine/app/window.h"
#include "engine/assets/icons.h"
#include "engine/audio/audio.h"
#include "engine/assets/meshes.h"
#include "engine/assets/shapes.h"
#include "engine/core/core.h"
#include "engine/core/random.h"
#include "engine/prefs/prefs.h"
#include "engine/render/camera.h"
#include "engine/render/context.h"
#include "engine/render/lighting.h"
#include "engine/render/render_system.h"
#include "engine/render/renderer.h"
#include "engine/render/screen_capture.h"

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

engine::SpriteRenderer* AddSprite(const char* name, std::shared_ptr<engine::Sprite> sprite, engine::Vector3 pos,
                                  float scale, engine::Color color, int order) {
    auto* go = engine::GameObject::Create(name);
    go->transform()->SetPosition(pos);
    go->transform()->SetLocalScale(engine::Vector3(scale, scale, 1.f));
    auto* sr = go->AddComponent<engine::SpriteRenderer>();
    sr->SetSprite(std::move(sprite));
    sr->color = color;
    sr->sortingOrder = order;
    return sr;
}

// The start scene until the shell brings its splash: a camera, a soft background and a few toys.
void BuildStartScene() {
    using namespace engine;
    GameObject::Create("Start");
    GameObject* camGo = GameObject::Create("Main Camera");
    camGo->SetTag("MainCamera");
    camGo->transform()->SetPosition(Vector3(0, 0, -10));
    Camera* cam = camGo->AddComponent<Camera>();
    cam->orthographic = true;
    cam->orthographicSize = 5.f;
    cam->clearFlags = CameraClearFlags::SolidColor;
    cam->backgroundColor = Color(0.96f, 0.93f, 0.98f, 1.f);

    AddSprite("Background", Shapes::Gradient(8, 256, Color(0.55f, 0.75f, 1.f, 1.f), Color(0.98f, 0.8f, 0.95f, 1.f)),
              Vector3(0, 0, 5), 1.f, Color::white, -100)
        ->transform()
        ->SetLocalScale(Vector3(100.f, 4.f, 1.f));
    AddSprite("Panel", Shapes::RoundedRect(256, 256, 48), Vector3(0, -0.6f, 0), 2.1f, Color(1, 1, 1, 0.85f), -10);
    const char* games[] = {"PopIt", "Slime", "Bubbles", "Knife", "Cake", "Snow"};
    const Color colors[] = {Color(0.95f, 0.35f, 0.45f), Color(0.35f, 0.75f, 0.45f), Color(0.3f, 0.55f, 0.95f),
                            Color(0.95f, 0.6f, 0.2f), Color(0.7f, 0.4f, 0.9f), Color(0.2f, 0.75f, 0.8f)};
    for (int i = 0; i < 6; ++i) {
        float x = -1.6f + (i % 3) * 1.6f, y = 0.3f - (i / 3) * 1.7f;
        AddSprite(games[i], Icons::Tile(games[i], colors[i], 128), Vector3(x, y, 0), 1.1f, Color::white, 0);
    }
    AddSprite("Star", Shapes::Star(128), Vector3(0, 3.2f, 0), 1.4f, Color(1.f, 0.8f, 0.2f), 5);
    for (int i = 0; i < 5; ++i)
        AddSprite("Bubble", Shapes::Bubble(128, Color(0.7f, 0.9f, 1.f)),
                  Vector3(-2.2f + i * 1.1f, -3.6f + (i % 2) * 0.5f, 0), 0.5f + 0.15f * (i % 3), Color::white, 3);
    AddSprite("Ring", Shapes::Ring(128, 0.15f), Vector3(0, 3.2f, 0), 2.2f, Color(1, 1, 1, 0.9f), 4);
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
    if (!options->game.empty()) engine::Log::Warning("[App] --game " + options->game + ": no games are registered yet");
    if (!options->contentHost.empty()) engine::Log::Info("[App] content host " + options->contentHost);

    engine::SceneManager::AddScene("Start", [](engine::Scene) { BuildStartScene(); });
    engine::SceneManager::LoadScene("Start");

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
    engine::PlayerPrefs::Save();
    if (window) engine::Audio::CloseDevice();
    engine::Log::Info("[App] ran " + std::to_string(world.time().frameCount) + " frames");
    if (!shotOk) {
        std::fprintf(stderr, "plenivo: no screenshot was written to '%s'\n", options->screenshot.c_str());
        return 4;
    }
    return 0;
}
