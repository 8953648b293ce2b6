#pragma once
// Turns the raw input of the last frame (and any scripted steps) into this frame's view,
// first thing in every frame.
#include <optional>

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/input/scripted_input.h"

namespace engine {

class InputSystem : public WorldSystem {
public:
    void OnFrameStart() override {
        World* w = World::Current();
        InputState& state = Input::State();
        if (script) script->Feed(state, static_cast<int>(w->time().frameCount));
        state.BeginFrame(w->time().unscaledTime, w->time().unscaledDeltaTime);
    }
    int order() const override { return -1000; }

    std::optional<ScriptedInput> script;
};

}  // namespace engine
