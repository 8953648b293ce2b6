/*
 * Changes engine-wide settings on behalf of a game's object tree and puts the earlier values back
 * when the tree lets go of them. Each setter packs a read, a write and the wanted value into a
 * hold, which goes to the one Keeper on the tree's root. Keepers share a ledger, keyed by setting,
 * that remembers the value from before the first change and who holds the setting now; the last
 * holder to leave restores it. Snapshots read the engine directly, not the ledger, so they can
 * check the result independently.
 */
#include "games/common/settings.h"

#include <algorithm>
#include <functional>
#include <map>
#include <sstream>

#include "engine/audio/audio_source.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/physics2d/physics2d.h"
#include "engine/physics3d/physics3d.h"
#include "engine/render/quality.h"

namespace games::kit {

using engine::Color;
using engine::Vector2;
using engine::Vector3;

namespace {

// Layers 0 to 31, which is as many as one 32-bit collision mask has bits.
constexpr int kLayers = 32;

// One changed setting: how to give back the value it had before the first change, which trees hold
// it now, and the world whose physics or clock it belongs to (null for the process's own settings).
struct Held {
    std::function<void()> giveBack;
    // Plain pointers that own nothing: a Keeper has to take itself out before it dies, which its
    // destructor sees to. An empty list marks an entry that was only just created.
    std::vector<const Keeper*> holders;
    engine::World* world = nullptr;
};

// One ledger for all trees, built on first use. It has to be shared, because two trees that change
// the same setting must agree on a single earlier value.
std::map<std::string, Held>& Ledger() {
    static std::map<std::string, Held> ledger;
    return ledger;
}

}  // namespace

// Sits on the root of a game's tree and holds the settings the tree changed: they are the tree's own
// while it is switched on, and given back while it is off (the shell switches a game off as it leaves)
// and when it is destroyed.
class Keeper : public engine::Component {
public:
    // A change stored as functions, so that one list can hold settings of different types and the
    // tree can apply them again each time it is switched on.
    struct Hold {
        std::string key;
        bool worldBound = false;
        std::function<std::function<void()>()> keepBefore;  // reads the value now; returns how to give it back
        std::function<void()> apply;                        // the tree's value
    };

    Keeper() = default;
    // A copy of a tree holds nothing until it changes something itself.
    Keeper(const Keeper& o) : engine::Component(o) {}
    // Covers a Keeper that goes without OnDisable or OnDestroy. After either of them this finds
    // nothing left to do, because GiveBack skips settings this Keeper no longer holds.
    ~Keeper() override { GiveBack(); }

    void OnEnable() override {
        on_ = true;
        // Goes through Take rather than apply alone: the ledger entry may have gone while the tree
        // was off, and then the earlier value has to be read afresh.
        for (Hold& h : holds_) Take(h);
    }
    void OnDisable() override {
        on_ = false;
        // holds_ is left filled, so that OnEnable can take the same settings again.
        GiveBack();
    }
    void OnDestroy() override {
        GiveBack();
        // Has to come after GiveBack, which walks holds_ to find the ledger entries to release.
        holds_.clear();
    }

    void Change(Hold hold) {
        // One hold per key, the latest value winning. With a frame rate of 60 before, a change to
        // 120 and then to 30 leaves a single hold of 30, and the ledger still gives back 60.
        auto it = std::find_if(holds_.begin(), holds_.end(), [&](const Hold& h) { return h.key == hold.key; });
        Hold& h = it == holds_.end() ? holds_.emplace_back(std::move(hold)) : (*it = std::move(hold));
        // While the tree is off the change is only stored; OnEnable applies it later.
        if (on_) Take(h);
    }

private:
    void Take(Hold& hold) {
        Held& held = Ledger()[hold.key];
        // The earlier value is read only for the first holder, and before apply overwrites it. If
        // the rate is 60, tree A sets 120 and tree B then sets 90, B finds A among the holders and
        // the 60 stays on record. When A goes, 90 remains; when B goes, 60 returns.
        if (held.holders.empty()) {
            held.giveBack = hold.keepBefore();
            held.world = hold.worldBound ? engine::World::Current() : nullptr;
        }
        // Listed once however often the tree changes the setting, so the single erase in GiveBack
        // is enough to release it.
        if (std::find(held.holders.begin(), held.holders.end(), this) == held.holders.end())
            held.holders.push_back(this);
        hold.apply();
    }

    void GiveBack() {
        auto& ledger = Ledger();
        for (const Hold& h : holds_) {
            auto it = ledger.find(h.key);
            if (it == ledger.end()) continue;
            auto& holders = it->second.holders;
            auto mine = std::find(holders.begin(), holders.end(), this);
            // Not held by this Keeper, as on a second call or for a change stored while the tree
            // was off.
            if (mine == holders.end()) continue;
            holders.erase(mine);
            // Another tree still holds the setting, so its value stays in force.
            if (!holders.empty()) continue;
            // A world's own settings go with it; only its own trees give them back.
            if (!it->second.world || it->second.world == engine::World::Current()) it->second.giveBack();
            // Erased whether or not the value was written back, so that the next first change
            // records a fresh earlier value instead of this old one.
            ledger.erase(it);
        }
    }

    std::vector<Hold> holds_;
    bool on_ = false;
};

namespace {

// Finds the Keeper on the topmost object, adding one at the first request, so changes asked for
// anywhere in a tree end up in one place. A null object gives null, which Change reports.
Keeper* KeeperOf(engine::GameObject* go) {
    if (!go) return nullptr;
    engine::GameObject* root = go->transform()->root()->gameObject();
    if (auto* keeper = root->GetComponent<Keeper>()) return keeper;
    return root->AddComponent<Keeper>();
}

// Keeps the value a setting has before its first change, then changes it.
template <class T>
void Change(Keeper* keeper, const std::string& key, bool worldBound, std::function<T()> read,
            std::function<void(T)> write, T value) {
    // Nothing is set without a tree, since nobody would give the value back. The setters still
    // return themselves, so a chained call carries on and logs once per setting.
    if (!keeper) {
        engine::Log::Warning("[Settings] a setting was asked for outside any game's tree: " + key);
        return;
    }
    // Nothing is read or written at this point. Take decides when to call these, and may call
    // apply many times but keepBefore only when no tree holds the setting yet.
    keeper->Change({.key = key,
                    .worldBound = worldBound,
                    .keepBefore = [read, write]() -> std::function<void()> {
                        // Copied into the returned function, so the value outlives this call and
                        // later changes to the setting do not touch it.
                        T before = read();
                        return [write, before] { write(before); };
                    },
                    .apply = [write, value] { write(value); }});
}

// The smaller layer comes first, so (9, 8) and (8, 9) both give "ignore2D:8:9" and share one
// ledger entry.
std::string PairKey(const char* name, int a, int b) {
    return std::string(name) + ":" + std::to_string(std::min(a, b)) + ":" + std::to_string(std::max(a, b));
}

}  // namespace

Settings::Settings(engine::Component* inTree) : keeper_(KeeperOf(inTree ? inTree->gameObject() : nullptr)) {}
Settings::Settings(engine::GameObject* inTree) : keeper_(KeeperOf(inTree)) {}

// The pattern of all the setters: a key unique to the setting, whether it belongs to the current
// world, how to read it, how to write it and the wanted value. False here means it is given back
// whichever world is current.
Settings& Settings::FrameRate(int fps) {
    Change<int>(keeper_, "frameRate", false, engine::Application::targetFrameRate,
                engine::Application::SetTargetFrameRate, fps);
    return *this;
}

Settings& Settings::VSync(int count) {
    Change<int>(
        keeper_, "vSync", false, [] { return engine::QualitySettings::vSyncCount; },
        [](int v) { engine::QualitySettings::vSyncCount = v; }, count);
    return *this;
}

Settings& Settings::AntiAliasing(int samples) {
    Change<int>(
        keeper_, "antiAliasing", false, [] { return engine::QualitySettings::antiAliasing; },
        [](int v) { engine::QualitySettings::antiAliasing = v; }, samples);
    return *this;
}

// World-bound: if another world is current when the last holder leaves, the old scale is not
// written into it.
Settings& Settings::TimeScale(float scale) {
    Change<float>(keeper_, "timeScale", true, engine::Time::timeScale, engine::Time::SetTimeScale, scale);
    return *this;
}

Settings& Settings::FixedStep(float seconds) {
    Change<float>(keeper_, "fixedStep", true, engine::Time::fixedDeltaTime, engine::Time::SetFixedDeltaTime, seconds);
    return *this;
}

Settings& Settings::MultiTouch(bool on) {
    Change<bool>(
        keeper_, "multiTouch", false, [] { return engine::Input::multiTouchEnabled(); },
        [](bool v) { engine::Input::SetMultiTouchEnabled(v); }, on);
    return *this;
}

Settings& Settings::SimulateMouseWithTouches(bool on) {
    Change<bool>(
        keeper_, "simulateMouseWithTouches", false, [] { return engine::Input::simulateMouseWithTouches(); },
        [](bool v) { engine::Input::SetSimulateMouseWithTouches(v); }, on);
    return *this;
}

Settings& Settings::Orientation(engine::ScreenOrientation orientation) {
    Change<engine::ScreenOrientation>(keeper_, "orientation", false, engine::Screen::orientation,
                                      engine::Screen::SetOrientation, orientation);
    return *this;
}

Settings& Settings::SleepTimeout(int timeout) {
    Change<int>(keeper_, "sleepTimeout", false, engine::Screen::sleepTimeout, engine::Screen::SetSleepTimeout, timeout);
    return *this;
}

Settings& Settings::Gravity2D(Vector2 gravity) {
    Change<Vector2>(keeper_, "gravity2D", true, engine::Physics2D::gravity, engine::Physics2D::SetGravity, gravity);
    return *this;
}

Settings& Settings::Gravity3D(Vector3 gravity) {
    Change<Vector3>(
        keeper_, "gravity3D", true, engine::Physics::gravity, [](Vector3 g) { engine::Physics::SetGravity(g); },
        gravity);
    return *this;
}

Settings& Settings::QueriesStartInColliders2D(bool on) {
    Change<bool>(keeper_, "queriesStartInColliders2D", true, engine::Physics2D::queriesStartInColliders,
                 engine::Physics2D::SetQueriesStartInColliders, on);
    return *this;
}

// Each pair of layers is a setting of its own, with its own earlier value, so giving back one pair
// leaves the others alone. The functions copy the layer numbers because they run long after this
// call.
Settings& Settings::IgnoreLayerCollision2D(int layer1, int layer2, bool ignore) {
    Change<bool>(
        keeper_, PairKey("ignore2D", layer1, layer2), true,
        [=] { return engine::Physics2D::GetIgnoreLayerCollision(layer1, layer2); },
        [=](bool v) { engine::Physics2D::IgnoreLayerCollision(layer1, layer2, v); }, ignore);
    return *this;
}

Settings& Settings::IgnoreLayerCollision3D(int layer1, int layer2, bool ignore) {
    Change<bool>(
        keeper_, PairKey("ignore3D", layer1, layer2), true,
        [=] { return engine::Physics::GetIgnoreLayerCollision(layer1, layer2); },
        [=](bool v) { engine::Physics::IgnoreLayerCollision(layer1, layer2, v); }, ignore);
    return *this;
}

Settings& Settings::AmbientMode(engine::AmbientMode mode) {
    Change<engine::AmbientMode>(
        keeper_, "ambientMode", false, [] { return engine::RenderSettings::ambientMode; },
        [](engine::AmbientMode m) { engine::RenderSettings::ambientMode = m; }, mode);
    return *this;
}

Settings& Settings::AmbientSky(Color colour) {
    Change<Color>(
        keeper_, "ambientSky", false, [] { return engine::RenderSettings::ambientSkyColor; },
        [](Color c) { engine::RenderSettings::ambientSkyColor = c; }, colour);
    return *this;
}

Settings& Settings::AmbientEquator(Color colour) {
    Change<Color>(
        keeper_, "ambientEquator", false, [] { return engine::RenderSettings::ambientEquatorColor; },
        [](Color c) { engine::RenderSettings::ambientEquatorColor = c; }, colour);
    return *this;
}

Settings& Settings::AmbientGround(Color colour) {
    Change<Color>(
        keeper_, "ambientGround", false, [] { return engine::RenderSettings::ambientGroundColor; },
        [](Color c) { engine::RenderSettings::ambientGroundColor = c; }, colour);
    return *this;
}

Settings& Settings::AmbientIntensity(float intensity) {
    Change<float>(
        keeper_, "ambientIntensity", false, [] { return engine::RenderSettings::ambientIntensity; },
        [](float v) { engine::RenderSettings::ambientIntensity = v; }, intensity);
    return *this;
}

Settings& Settings::FogColour(Color colour) {
    Change<Color>(
        keeper_, "fogColour", false, [] { return engine::RenderSettings::fogColor; },
        [](Color c) { engine::RenderSettings::fogColor = c; }, colour);
    return *this;
}

// Held as a Ref and not a bare pointer, because the light may be destroyed between the change and
// the giving back.
Settings& Settings::Sun(engine::Light* sun) {
    Change<engine::Ref<engine::Light>>(
        keeper_, "sun", false, [] { return engine::RenderSettings::sun; },
        [](engine::Ref<engine::Light> l) { engine::RenderSettings::sun = l; }, engine::Ref<engine::Light>(sun));
    return *this;
}

Settings& Settings::MasterVolume(float volume) {
    Change<float>(keeper_, "masterVolume", false, engine::AudioListener::volume, engine::AudioListener::SetVolume,
                  volume);
    return *this;
}

// The Settings object is a temporary; the holds live on in the root's Keeper. The field is read
// once here, so changing it later has no effect on the frame rate.
void ForceFps::Start() { Settings(this).VSync(0).FrameRate(targetFrameRate); }

// ---------------------------------------------------------------- snapshot

SettingsSnapshot SettingsSnapshot::Capture() {
    SettingsSnapshot s;
    s.frameRate = engine::Application::targetFrameRate();
    s.vSync = engine::QualitySettings::vSyncCount;
    s.antiAliasing = engine::QualitySettings::antiAliasing;
    s.sleepTimeout = engine::Screen::sleepTimeout();
    s.timeScale = engine::Time::timeScale();
    s.fixedStep = engine::Time::fixedDeltaTime();
    s.masterVolume = engine::AudioListener::volume();
    s.multiTouch = engine::Input::multiTouchEnabled();
    s.simulateMouseWithTouches = engine::Input::simulateMouseWithTouches();
    s.orientation = engine::Screen::orientation();
    s.gravity2D = engine::Physics2D::gravity();
    s.gravity3D = engine::Physics::gravity();
    s.queriesStartInColliders2D = engine::Physics2D::queriesStartInColliders();
    s.ambientMode = engine::RenderSettings::ambientMode;
    s.ambientSky = engine::RenderSettings::ambientSkyColor;
    s.ambientEquator = engine::RenderSettings::ambientEquatorColor;
    s.ambientGround = engine::RenderSettings::ambientGroundColor;
    s.ambientIntensity = engine::RenderSettings::ambientIntensity;
    s.fogColour = engine::RenderSettings::fogColor;
    // Kept only as an identity to compare; the snapshot does not keep the light alive.
    s.sun = engine::RenderSettings::sun.get();
    for (int layer = 0; layer < kLayers; ++layer) {
        s.layerMasks2D.push_back(engine::Physics2D::GetLayerCollisionMask(layer));
        unsigned mask = 0;
        // The 3D mask is built pair by pair, a set bit meaning that the two layers collide. A
        // layer that ignores only layer 9 gets every bit but bit 9, which is 4294966783. The 1u
        // keeps the shift to bit 31 unsigned.
        for (int other = 0; other < kLayers; ++other)
            if (!engine::Physics::GetIgnoreLayerCollision(layer, other)) mask |= 1u << other;
        s.layerMasks3D.push_back(mask);
    }
    return s;
}

namespace {

// Six decimals, so 0.02 reads "0.020000". Two floats that differ by less are still reported,
// though their texts may look alike.
std::string Text(float v) { return std::to_string(v); }
std::string Text(int v) { return std::to_string(v); }
std::string Text(unsigned v) { return std::to_string(v); }
// An exact match for bool, without which a flag would be promoted to int and read 1 or 0.
std::string Text(bool v) { return v ? "on" : "off"; }
std::string Text(Vector2 v) { return "(" + Text(v.x) + ", " + Text(v.y) + ")"; }
std::string Text(Vector3 v) { return "(" + Text(v.x) + ", " + Text(v.y) + ", " + Text(v.z) + ")"; }
std::string Text(Color c) { return "(" + Text(c.r) + ", " + Text(c.g) + ", " + Text(c.b) + ", " + Text(c.a) + ")"; }
// An enum is shown as its number, as no names are at hand.
template <class E>
requires std::is_enum_v<E> std::string Text(E e) { return std::to_string(static_cast<int>(e)); }

// Exact comparison per component, without tolerance: a setting given back should be the very value
// that was read.
bool Same(const Color& a, const Color& b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }
bool Same(const Vector2& a, const Vector2& b) { return a.x == b.x && a.y == b.y; }
bool Same(const Vector3& a, const Vector3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
// For the types that have no overload of their own above; those are preferred over this template.
template <class T>
bool Same(const T& a, const T& b) {
    return a == b;
}

// Adds a line only for a difference, such as "vertical sync: 1 -> 0". T needs both a Same and a
// Text that accept it.
template <class T>
void Compare(std::vector<std::string>& out, const char* name, const T& before, const T& after) {
    if (!Same(before, after)) out.push_back(std::string(name) + ": " + Text(before) + " -> " + Text(after));
}

}  // namespace

std::vector<std::string> SettingsSnapshot::Differences(const SettingsSnapshot& after) const {
    std::vector<std::string> out;
    Compare(out, "frame rate", frameRate, after.frameRate);
    Compare(out, "vertical sync", vSync, after.vSync);
    Compare(out, "anti-aliasing", antiAliasing, after.antiAliasing);
    Compare(out, "screen sleep", sleepTimeout, after.sleepTimeout);
    Compare(out, "time scale", timeScale, after.timeScale);
    Compare(out, "fixed step", fixedStep, after.fixedStep);
    Compare(out, "master volume", masterVolume, after.masterVolume);
    Compare(out, "multi-touch", multiTouch, after.multiTouch);
    Compare(out, "touch-to-mouse", simulateMouseWithTouches, after.simulateMouseWithTouches);
    Compare(out, "orientation", orientation, after.orientation);
    Compare(out, "2D gravity", gravity2D, after.gravity2D);
    Compare(out, "3D gravity", gravity3D, after.gravity3D);
    Compare(out, "2D queries start in colliders", queriesStartInColliders2D, after.queriesStartInColliders2D);
    Compare(out, "ambient mode", ambientMode, after.ambientMode);
    Compare(out, "ambient sky", ambientSky, after.ambientSky);
    Compare(out, "ambient equator", ambientEquator, after.ambientEquator);
    Compare(out, "ambient ground", ambientGround, after.ambientGround);
    Compare(out, "ambient intensity", ambientIntensity, after.ambientIntensity);
    Compare(out, "fog colour", fogColour, after.fogColour);
    // Lights are compared by address and have no text form, so the line carries no before and
    // after.
    if (sun != after.sun) out.push_back("sun: another light");
    // Stops at the shorter list, so a default-made snapshot, whose lists are empty, adds no layer
    // lines.
    for (size_t layer = 0; layer < layerMasks2D.size() && layer < after.layerMasks2D.size(); ++layer) {
        const std::string name = "2D collisions of layer " + std::to_string(layer);
        Compare(out, name.c_str(), layerMasks2D[layer], after.layerMasks2D[layer]);
    }
    for (size_t layer = 0; layer < layerMasks3D.size() && layer < after.layerMasks3D.size(); ++layer) {
        const std::string name = "3D collisions of layer " + std::to_string(layer);
        Compare(out, name.c_str(), layerMasks3D[layer], after.layerMasks3D[layer]);
    }
    return out;
}

}  // namespace games::kit
