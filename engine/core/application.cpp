/*
 * Process-wide state for the application and the screen sits in one lazily built record that the
 * static accessors read and write without locking. Quit, focus and pause notifications pass on to
 * the current world if there is one, and events are raised around them in a fixed order. Screen
 * size and orientation are kept in step from both sides: turning the orientation can swap the
 * size, and a new size can turn the orientation.
 */
#include "engine/core/application.h"

#include <utility>

#include "engine/core/world.h"

namespace engine {
namespace {
struct AppState {
    std::string dataPath;
    RuntimePlatform platform = RuntimePlatform::LinuxPlayer;
    int targetFrameRate = -1;
    bool focused = true;
    bool quit = false;
    int width = 1080;
    int height = 1920;
    float dpi = 326.f;
    bool customSafeArea = false;
    Rect safeArea{0, 0, 1080, 1920};
    ScreenOrientation orientation = ScreenOrientation::Portrait;
    int sleepTimeout = -2;
    AppIdentity identity;
};
// Built on the first call, so code that runs during static initialisation elsewhere can already
// use it.
AppState& S() {
    static AppState s;
    return s;
}
}  // namespace

bool Application::runInBackground = false;
Event<> Application::quitting;
Event<> Application::quitDone;
Event<> Application::pausedDone;

std::string Application::persistentDataPath() { return S().dataPath; }
void Application::SetPersistentDataPath(std::string path) { S().dataPath = std::move(path); }
void Application::SetIdentity(AppIdentity identity) { S().identity = std::move(identity); }
const AppIdentity& Application::identity() { return S().identity; }
RuntimePlatform Application::platform() { return S().platform; }
void Application::SetPlatform(RuntimePlatform p) { S().platform = p; }
bool Application::isMobilePlatform() {
    return S().platform == RuntimePlatform::Android || S().platform == RuntimePlatform::IPhonePlayer;
}
int Application::targetFrameRate() { return S().targetFrameRate; }
void Application::SetTargetFrameRate(int fps) { S().targetFrameRate = fps; }
bool Application::isFocused() { return S().focused; }

void Application::Quit() {
    if (S().quit) return;
    // Set before any handler runs, so a handler that calls Quit again returns at once instead of
    // raising the events twice. ResetQuit re-arms it.
    S().quit = true;
    quitting.Invoke();
    if (World* w = World::Current()) w->SendApplicationQuit();
    // Stores listen here: what the games wrote on their way out is made durable before the app goes.
    quitDone.Invoke();
}
bool Application::quitRequested() { return S().quit; }
void Application::ResetQuit() { S().quit = false; }

void Application::NotifyFocus(bool focused) {
    // Stored before the world is told, so behaviours that ask isFocused() during the callback see
    // the new value.
    S().focused = focused;
    if (World* w = World::Current()) w->SendApplicationFocus(focused);
}

void Application::NotifyPause(bool paused) {
    if (World* w = World::Current()) w->SendApplicationPause(paused);
    // A paused app may be ended without notice: stores make what the games saved durable now.
    if (paused) pausedDone.Invoke();
}

int Screen::width() { return S().width; }
int Screen::height() { return S().height; }
float Screen::dpi() { return S().dpi; }
Rect Screen::safeArea() {
    // Without a custom area the full screen is computed on each call, so it follows size changes
    // by itself.
    return S().customSafeArea ? S().safeArea
                              : Rect(0, 0, static_cast<float>(S().width), static_cast<float>(S().height));
}
void Screen::SetSafeArea(const Rect& r) {
    S().customSafeArea = true;
    S().safeArea = r;
}
ScreenOrientation Screen::orientation() { return S().orientation; }
void Screen::SetOrientation(ScreenOrientation o) {
    AppState& s = S();
    s.orientation = o;
    if (o == ScreenOrientation::AutoRotation) return;
    const bool landscape = IsLandscape(o);
    // Nothing to swap when the shape already fits or is square. From 1080x1920, LandscapeLeft
    // gives true against false and the size becomes 1920x1080; going on to LandscapeRight changes
    // only the orientation.
    if (landscape == (s.width > s.height) || s.width == s.height) return;
    std::swap(s.width, s.height);
    // Position and size are transposed together: (0, 60, 1080, 1800) becomes (60, 0, 1800, 1080).
    s.safeArea = Rect(s.safeArea.y, s.safeArea.x, s.safeArea.height, s.safeArea.width);
}
int Screen::sleepTimeout() { return S().sleepTimeout; }
void Screen::SetSleepTimeout(int v) { S().sleepTimeout = v; }
void Screen::SetResolution(int width, int height, float dpi) {
    AppState& s = S();
    s.width = width;
    s.height = height;
    s.dpi = dpi;
    if (s.orientation == ScreenOrientation::AutoRotation || width == height) return;
    // Only the shape is compared, so LandscapeRight survives a wide size and PortraitUpsideDown a
    // tall one. A 1920x1080 size under Portrait turns to LandscapeLeft.
    if (IsLandscape(s.orientation) != (width > height))
        s.orientation = width > height ? ScreenOrientation::LandscapeLeft : ScreenOrientation::Portrait;
}

}  // namespace engine
