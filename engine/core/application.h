#pragma once
// The application and the screen as game code sees them.
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/math/math.h"

namespace engine {

enum class RuntimePlatform { LinuxPlayer, Android, IPhonePlayer, WindowsPlayer, OSXPlayer };
enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, AutoRotation };
enum class SystemLanguage { English, Other };

// Who the running program is: set once by the program at start-up; the engine names nothing itself.
struct AppIdentity {
    std::string productName = "App";
    std::string identifier = "app";
    std::string version = "1.0";
    std::string dataFolder = "app";       // the user's data folder's name
    std::vector<std::string> urlSchemes;  // the program's own link schemes, which OpenURL allows
};

class Application {
public:
    static std::string persistentDataPath();
    static void SetPersistentDataPath(std::string path);
    static void SetIdentity(AppIdentity identity);
    static const AppIdentity& identity();
    static std::string version() { return identity().version; }
    static std::string productName() { return identity().productName; }
    static std::string identifier() { return identity().identifier; }
    static RuntimePlatform platform();
    static void SetPlatform(RuntimePlatform p);  // tests and the phone path use this
    static bool isMobilePlatform();
    static bool isEditor() { return false; }

    // -1 means the platform default (the display's rate in the app).
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);

    static bool isFocused();
    static bool runInBackground;

    static void Quit();
    static bool quitRequested();
    static void ResetQuit();

    // Called by the driver when the window gains or loses focus or the app is sent away;
    // forwards to every live behaviour of the current world.
    static void NotifyFocus(bool focused);
    static void NotifyPause(bool paused);

    static Event<> quitting;
    // After the world heard of a quit, or of a pause: where stores make their writes durable.
    static Event<> quitDone;
    static Event<> pausedDone;
};

class Screen {
public:
    static int width();
    static int height();
    static float dpi();
    static Rect safeArea();
    static void SetSafeArea(const Rect& r);
    static ScreenOrientation orientation();
    // Turning between a portrait and a landscape orientation turns the screen: width and height (and
    // the safe area) swap at once, as a phone's do; the window follows at its next event pump.
    // AutoRotation keeps the screen as it stands.
    static void SetOrientation(ScreenOrientation o);
    static bool IsLandscape(ScreenOrientation o) {
        return o == ScreenOrientation::LandscapeLeft || o == ScreenOrientation::LandscapeRight;
    }
    static int sleepTimeout();  // -1 never sleeps
    static void SetSleepTimeout(int v);
    // Set by the window (or a test) when the drawable size changes. A shape that disagrees with the
    // orientation turns it (a wide screen is landscape, a tall one portrait); AutoRotation stays.
    static void SetResolution(int width, int height, float dpi = 326.f);
};

}  // namespace engine
