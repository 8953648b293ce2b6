#pragma once
// The graphics context the renderer draws with. Either the window makes an OpenGL 3.3 core context
// current and calls AttachCurrent, or CreateHeadless makes an EGL surfaceless context (Mesa) with an
// offscreen screen buffer. Without either, the null backend skips every draw.
#include <string>

namespace engine {

class GraphicsContext {
public:
    // EGL surfaceless; false (with the reason in *why and one log line) when EGL or GL 3.3 is missing.
    static bool CreateHeadless(std::string* why = nullptr);
    // A context made by someone else (the SDL window) is current on this thread; take it.
    static bool AttachCurrent();
    // Destroys GPU objects of the backend and the headless context, back to the null backend.
    static void Shutdown();
    static bool available();
    static bool headless();
    // "4.5 (Core Profile) Mesa ... | llvmpipe" or "null".
    static std::string description();
    // Size of the default framebuffer (the window's drawable); headless contexts follow Screen's size.
    static void SetDrawableSize(int width, int height);
    static int drawableWidth();
    static int drawableHeight();
};

}  // namespace engine
