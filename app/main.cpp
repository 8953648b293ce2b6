// plenivo: the app. Opens the start scene and runs the frame loop.
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "app/options.h"
#include "engine/app/application.h"
#include "engine/app/frame_driver.h"
#include "engine/app/input_system.h"
#include "engine/core/core.h"
#include "engine/core/random.h"
#include "engine/prefs/prefs.h"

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
    engine::Screen::SetResolution(options->windowWidth * 2, options->windowHeight * 2);

    engine::World world;
    auto& input = world.System<engine::InputSystem>();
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
    if (!options->screenshot.empty()) engine::Log::Warning("[App] --screenshot: this build has no renderer yet; no file is written");
    if (!options->game.empty()) engine::Log::Warning("[App] --game " + options->game + ": no games are registered yet");
    if (!options->contentHost.empty()) engine::Log::Info("[App] content host " + options->contentHost);

    engine::SceneManager::AddScene("Start", [](engine::Scene) { engine::GameObject::Create("Start"); });
    engine::SceneManager::LoadScene("Start");

    engine::FrameDriver driver(world);
    if (!options->headless) engine::Log::Info("[App] no window in this build; running on the wall clock without one");
    if (options->headless) {
        int frames = options->frames;
        for (int i = 0; (frames < 0 || i < frames) && !interrupted && !engine::Application::quitRequested(); ++i)
            world.Step(1.f / 60.f);
    } else {
        int left = options->frames;
        driver.RunRealtime([&] { return !interrupted && (left < 0 || left-- > 0); });
    }
    engine::PlayerPrefs::Save();
    engine::Log::Info("[App] ran " + std::to_string(world.time().frameCount) + " frames");
    return 0;
}
