/*
 * Opens an SDL window with an OpenGL 3.3 core context, feeds its events to the engine and shows
 * finished frames. Open builds the window and attaches the graphics context; PumpEvents then turns
 * the event queue into input, focus and pause notifications, and Present swaps the buffers. Window
 * units and drawable pixels are kept apart because they differ on high-DPI displays, and
 * UpdateSize is where both are read back and passed to the renderer and Screen. The destructor
 * undoes Open in reverse.
 */
#include "engine/app/window.h"

#include <SDL.h>
#include <string_view>
#include <utility>

#include "engine/app/sdl_input.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/render/context.h"
#include "engine/render/quality.h"

namespace engine {

namespace {
// Counts Window objects that hold a context, so that the last one to go shuts SDL video down.
int g_openWindows = 0;
}

// Returns null on failure, with the reason logged and, if error is given, stored there.
std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string* error) {
    auto fail = [&](const std::string& why) -> std::unique_ptr<Window> {
        if (error) *error = why;
        Log::Error("[Window] " + why);
        return nullptr;
    };
    if (!(SDL_WasInit(SDL_INIT_VIDEO) & SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return fail(std::string("cannot start video: ") + SDL_GetError());
    // Without a display SDL falls back to a driver that draws nowhere; a window nobody sees is no window.
    const char* driver = SDL_GetCurrentVideoDriver();
    // A driver that draws nowhere is accepted when SDL_VIDEODRIVER names exactly that one: "dummy"
    // by fallback is refused, "dummy" by request goes on.
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if (driver && (std::string_view(driver) == "offscreen" || std::string_view(driver) == "dummy") &&
        !(asked && std::string_view(asked) == driver)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return fail("no display is reachable (DISPLAY and WAYLAND_DISPLAY are unset or unusable)");
    }
    // SDL reads these attributes while creating the window and context, so they must be set before
    // both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    int aa = QualitySettings::effectiveAntiAliasing();
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, aa > 1 ? 1 : 0);
    // Four samples ask for one multisample buffer with 4 samples; a setting of 0 or 1 asks for
    // none.
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, aa > 1 ? aa : 0);
    const std::string title = options.title.empty() ? Application::productName() : options.title;
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    SDL_Window* sdlWindow = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                             options.width, options.height, flags);
    if (!sdlWindow && aa > 1) {
        // Some drivers offer no multisampled visual: try again without.
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);
        sdlWindow = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                     options.height, flags);
    }
    if (!sdlWindow) return fail(std::string("cannot open a window: ") + SDL_GetError());
    SDL_GLContext context = SDL_GL_CreateContext(sdlWindow);
    if (!context) {
        // The message is built before the window is destroyed, since further SDL calls may replace
        // the error text.
        std::string why = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
        SDL_DestroyWindow(sdlWindow);
        return fail(why);
    }
    SDL_GL_MakeCurrent(sdlWindow, context);
    // From here w owns both handles, so a later failure return cleans up through the destructor.
    std::unique_ptr<Window> w(new Window());
    w->window_ = sdlWindow;
    w->context_ = context;
    // Must precede the AttachCurrent check: dropping w on that failure runs the destructor, which
    // decrements the count.
    ++g_openWindows;
    w->UpdateSize();
    if (!GraphicsContext::AttachCurrent()) return fail("the OpenGL context is older than 3.3");
    // Applies to the shared Input::State(); a separate state handed to PumpEvents does not get
    // this setting here.
    Input::State().SetMouseIsTouch(true);
    // Needed for SDL_TEXTINPUT events, which FeedSdlEvent passes on as typed text.
    SDL_StartTextInput();
    return w;
}

Window::~Window() {
    // The graphics side shuts down while its GL context still exists, and the context goes before
    // the window it draws to.
    GraphicsContext::Shutdown();
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(static_cast<SDL_Window*>(window_));
    if (--g_openWindows == 0) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::UpdateSize() {
    auto* w = static_cast<SDL_Window*>(window_);
    SDL_GetWindowSize(w, &width_, &height_);
    SDL_GL_GetDrawableSize(w, &drawableW_, &drawableH_);
    GraphicsContext::SetDrawableSize(drawableW_, drawableH_);
    float dpi = 0.f;
    // SDL returns nonzero when the display's density is unknown; 96 is then assumed.
    if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(w), &dpi, nullptr, nullptr) != 0 || dpi <= 0.f) dpi = 96.f;
    // Screen works in drawable pixels, so the density is scaled to match: 800 window units over
    // 1600 pixels turn 96 dpi into 192. A zero width falls back to a ratio of 1.
    Screen::SetResolution(drawableW_, drawableH_, dpi * (width_ > 0 ? static_cast<float>(drawableW_) / width_ : 1.f));
}

// Drains the queue and returns false once a quit or close event was seen. It leaves the window
// open, so ending the run is up to the caller.
bool Window::PumpEvents(InputState* input) {
    InputState& in = input ? *input : Input::State();
    // A game turned the screen (Screen::SetOrientation swapped its sides): the window turns with it.
    if (drawableW_ != drawableH_ && Screen::width() == drawableH_ && Screen::height() == drawableW_) {
        // Takes window units, not pixels: an 800x600 window is asked to become 600x800 even if its
        // drawable is 1600x1200.
        SDL_SetWindowSize(static_cast<SDL_Window*>(window_), height_, width_);
        // The resize event brings the real sizes; until then the drawable is taken as turned.
        std::swap(width_, height_);
        // After this swap the drawable matches Screen again, so the next pump does not turn the
        // window a second time.
        std::swap(drawableW_, drawableH_);
        GraphicsContext::SetDrawableSize(drawableW_, drawableH_);
    }
    bool open = true;
    SDL_Event e;
    Vector2 scale(width_ > 0 ? static_cast<float>(drawableW_) / width_ : 1.f,
                  height_ > 0 ? static_cast<float>(drawableH_) / height_ : 1.f);
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                open = false;
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_CLOSE:
                        open = false;
                        break;
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                    case SDL_WINDOWEVENT_RESIZED:
                        UpdateSize();
                        // Recomputed at once because mouse events later in the same queue already
                        // use the new size.
                        scale = Vector2(width_ > 0 ? static_cast<float>(drawableW_) / width_ : 1.f,
                                        height_ > 0 ? static_cast<float>(drawableH_) / height_ : 1.f);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        Application::NotifyFocus(true);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        Application::NotifyFocus(false);
                        break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                        minimized_ = true;
                        Application::NotifyPause(true);
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                        // SDL also sends RESTORED when a maximized window returns to normal size,
                        // so resume is reported just after a minimize.
                        if (minimized_) Application::NotifyPause(false);
                        minimized_ = false;
                        break;
                    case SDL_WINDOWEVENT_LEAVE:
                        break;
                    default:
                        break;
                }
                break;
            default:
                // Other event kinds are passed on as they come; FeedSdlEvent ignores those it has
                // no use for.
                FeedSdlEvent(e, in, height_, scale);
                break;
        }
    }
    return open;
}

void Window::Present() {
    int want = QualitySettings::vSyncCount > 0 ? 1 : 0;
    // vsync_ remembers the interval last settled on, so the driver is asked again just when the
    // wanted value differs.
    if (want != vsync_) {
        // If the driver refuses, 0 is recorded, so vsync_ does not claim that swapping waits for
        // the display.
        if (SDL_GL_SetSwapInterval(want) != 0) want = 0;
        vsync_ = want;
    }
    SDL_GL_SwapWindow(static_cast<SDL_Window*>(window_));
}

}  // namespace engine
