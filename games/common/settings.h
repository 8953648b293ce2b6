#pragma once
// The engine-wide settings a game may change while it runs, each given back when the game's tree
// goes. A game asks through any object of its tree and never sets one by hand:
//
//   kit::Settings(this).FrameRate(120).VSync(0);          // from a behaviour of the game's tree
//   kit::Settings(this).Gravity2D({0, -30});
//   kit::Settings(this).IgnoreLayerCollision2D(8, 9);
//
// The first change of a setting keeps the value it had; the last tree holding it gives that value back
// when it is destroyed, however far the game got (half-way through a level, in a paused moment). A game
// that restarts itself makes its new tree before the old one goes, so the setting passes from one to the
// other and is given back once, when the last of them is left.
#include <string>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/core.h"
#include "engine/math/math.h"
#include "engine/render/lighting.h"

namespace games::kit {

class Keeper;

class Settings {
public:
    // Any object of the game's tree; its root keeps the settings the game changes.
    explicit Settings(engine::Component* inTree);
    explicit Settings(engine::GameObject* inTree);

    Settings& FrameRate(int fps);
    Settings& VSync(int count);
    Settings& AntiAliasing(int samples);
    Settings& TimeScale(float scale);
    Settings& FixedStep(float seconds);
    Settings& MultiTouch(bool on);
    Settings& SimulateMouseWithTouches(bool on);
    Settings& Orientation(engine::ScreenOrientation orientation);
    Settings& SleepTimeout(int timeout);
    Settings& Gravity2D(engine::Vector2 gravity);
    Settings& Gravity3D(engine::Vector3 gravity);
    Settings& QueriesStartInColliders2D(bool on);
    Settings& IgnoreLayerCollision2D(int layer1, int layer2, bool ignore = true);
    Settings& IgnoreLayerCollision3D(int layer1, int layer2, bool ignore = true);
    Settings& AmbientMode(engine::AmbientMode mode);
    Settings& AmbientSky(engine::Color colour);
    Settings& AmbientEquator(engine::Color colour);
    Settings& AmbientGround(engine::Color colour);
    Settings& AmbientIntensity(float intensity);
    Settings& FogColour(engine::Color colour);
    Settings& Sun(engine::Light* sun);
    Settings& MasterVolume(float volume);

private:
    class Keeper* keeper_ = nullptr;
};

// A designer's switch on a game's tree: at start, vertical sync off and the target frame rate set, both
// given back with the rest when the game is left.
class ForceFps : public engine::Behaviour {
public:
    int targetFrameRate = 90;
    void Start() override;
};

// Every setting a game may change, read at once: what the tests compare before a game is entered and
// after it is left.
struct SettingsSnapshot {
    int frameRate = 0, vSync = 0, antiAliasing = 0, sleepTimeout = 0;
    float timeScale = 0, fixedStep = 0, masterVolume = 0, ambientIntensity = 0;
    bool multiTouch = false, queriesStartInColliders2D = false, simulateMouseWithTouches = true;
    engine::ScreenOrientation orientation{};
    engine::Vector2 gravity2D;
    engine::Vector3 gravity3D;
    engine::AmbientMode ambientMode{};
    engine::Color ambientSky, ambientEquator, ambientGround, fogColour;
    const engine::Light* sun = nullptr;
    std::vector<int> layerMasks2D;  // per layer, the layers it collides with
    std::vector<unsigned> layerMasks3D;

    static SettingsSnapshot Capture();
    // The settings that differ, one "name: before -> after" each; empty when none does.
    std::vector<std::string> Differences(const SettingsSnapshot& after) const;
};

}  // namespace games::kit
