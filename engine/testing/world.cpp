/*
 * Runs engine frames by hand for a test while process-wide state is swapped for the test's own.
 * The constructor installs this object's input state and memory prefs, seeds Random and supplies a
 * per-process temporary data folder when none is set. The destructor puts the saved input pointer
 * and data path back and detaches the prefs store.
 */
#include "engine/testing/world.h"

#include <filesystem>
#include <unistd.h>

#include "engine/core/application.h"
#include "engine/core/random.h"

namespace engine::testing {

World::World(float frame, uint32_t seed) : frameSeconds(frame) {
    previousInput_ = &Input::State();
    Input::SetState(&input_);
    prefs_ = std::make_shared<MemoryPrefsStore>();
    PlayerPrefs::SetStore(prefs_);
    Random::InitState(seed);
    System<InputSystem>();
    // Files a test's services write (analytics, downloads) stay out of the user's data folder.
    previousDataPath_ = Application::persistentDataPath();
    if (previousDataPath_.empty()) {
        std::filesystem::path dir =
            std::filesystem::temp_directory_path() / ("engine-test-" + std::to_string(getpid()));
        std::error_code ec;
        std::filesystem::create_directories(dir, ec);
        Application::SetPersistentDataPath(dir.string());
    }
}

World::~World() {
    Application::SetPersistentDataPath(previousDataPath_);
    PlayerPrefs::SetStore(nullptr);
    Input::SetState(previousInput_);
}

void World::RunFrames(int n) {
    for (int i = 0; i < n; ++i) Frame();
}

void World::RunFor(float seconds) {
    // The microsecond taken off absorbs rounding in the summed frame times; without it, RunFor(1)
    // at 1/60 s could run a 61st frame.
    double end = time().unscaledTime + seconds - 1e-6;
    while (time().unscaledTime < end) Frame();
}

bool World::RunUntil(const std::function<bool()>& condition, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (condition()) return true;
        Frame();
    }
    // The last frame may have met the condition, so it is tested once more.
    return condition();
}

ScriptedInput& World::script() {
    auto& system = System<InputSystem>();
    if (!system.script) system.script.emplace();
    return *system.script;
}

void World::Tap(Vector2 screenPoint) {
    input_.PointerDown(0, screenPoint);
    Frame();
    input_.PointerUp(0, screenPoint);
    Frame();
}

}  // namespace engine::testing
