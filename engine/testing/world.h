#pragma once
// A world for tests: fixed 1/60 s frames, memory prefs, seeded random, its own input state and
// an optional input script. Nothing here reads the wall clock.
#include <functional>
#include <memory>
#include <string_view>

#include "engine/app/input_system.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/prefs/prefs.h"

namespace engine::testing {

class World : public engine::World {
public:
    explicit World(float frameSeconds = 1.f / 60.f, uint32_t seed = 12345);
    ~World();

    void Frame() { Step(frameSeconds); }
    void RunFrames(int n);
    // Runs frames until that much game-clock time (unscaled) has passed.
    void RunFor(float seconds);
    // Runs frames until the condition holds; false if it never did within the cap.
    bool RunUntil(const std::function<bool()>& condition, int maxFrames = 60 * 60);

    InputState& input() { return input_; }
    ScriptedInput& script();
    MemoryPrefsStore& prefs() { return *prefs_; }

    // A tap with finger 0 at a screen point: down this frame, up the next.
    void Tap(Vector2 screenPoint);

    float frameSeconds;

private:
    InputState input_;
    InputState* previousInput_;
    std::shared_ptr<MemoryPrefsStore> prefs_;
    std::string previousDataPath_;
};

}  // namespace engine::testing
