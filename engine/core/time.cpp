/*
 * Serves clock queries from the state of whichever world is current, so one call can read
 * different clocks as worlds nest, and its setters write back to that same state after clamping or
 * refusing bad input.
 */
#include "engine/core/time.h"

#include "engine/core/world.h"

namespace engine {

namespace {
TimeState& T() {
    // One shared state used while no world is current: reads give the defaults and writes still
    // persist.
    static TimeState fallback;
    World* w = World::Current();
    return w ? w->time() : fallback;
}
}  // namespace

float Time::deltaTime() { return T().inFixedStep ? T().fixedDeltaTime : T().deltaTime; }
float Time::unscaledDeltaTime() { return T().unscaledDeltaTime; }
float Time::time() { return static_cast<float>(T().inFixedStep ? T().fixedTime : T().time); }
float Time::unscaledTime() { return static_cast<float>(T().unscaledTime); }
float Time::realtimeSinceStartup() { return static_cast<float>(T().realtimeSinceStartup); }
float Time::fixedTime() { return static_cast<float>(T().fixedTime); }
float Time::fixedDeltaTime() { return T().fixedDeltaTime; }
float Time::fixedUnscaledDeltaTime() {
    // Real seconds per fixed step: 0.02 at scale 0.5 gives 0.04. The check avoids dividing by a
    // paused scale of 0.
    return T().timeScale > 0 ? T().fixedDeltaTime / T().timeScale : T().fixedDeltaTime;
}
float Time::timeScale() { return T().timeScale; }
float Time::maximumDeltaTime() { return T().maximumDeltaTime; }
int Time::frameCount() { return static_cast<int>(T().frameCount); }
double Time::timeAsDouble() { return T().time; }
double Time::unscaledTimeAsDouble() { return T().unscaledTime; }
void Time::SetTimeScale(float scale) { T().timeScale = scale < 0 ? 0 : scale; }
void Time::SetFixedDeltaTime(float seconds) {
    if (seconds > 0) T().fixedDeltaTime = seconds;
}
void Time::SetMaximumDeltaTime(float seconds) {
    if (seconds > 0) T().maximumDeltaTime = seconds;
}

}  // namespace engine
