#pragma once
// The desktop window: SDL2 with an OpenGL 3.3 core context handed to the renderer. Portrait and
// phone-sized by default, resizable; Screen follows its drawable size.
#include <memory>
#include <string>

#include "engine/input/input.h"

namespace engine {

struct WindowOptions {
    int width = 540;
    int height = 960;
    std::string title;  // empty: the program's product name
    bool resizable = true;
    bool hidden = false;  // tests
};

class Window {
public:
    // Null and a reason when there is no display or no OpenGL 3.3 core context.
    static std::unique_ptr<Window> Open(const WindowOptions& options, std::string* error = nullptr);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Feeds pending events into input (the current input state when null) and handles focus, pause and
    // resize; false once the window was asked to close.
    bool PumpEvents(InputState* input = nullptr);
    // Shows the frame just rendered; applies QualitySettings::vSyncCount when it changed.
    void Present();

    int width() const { return width_; }
    int height() const { return height_; }
    int drawableWidth() const { return drawableW_; }
    int drawableHeight() const { return drawableH_; }
    bool vsyncActive() const { return vsync_ > 0; }

private:
    Window() = default;
    void UpdateSize();

    void* window_ = nullptr;   // SDL_Window*
    void* context_ = nullptr;  // SDL_GLContext
    int width_ = 0, height_ = 0, drawableW_ = 0, drawableH_ = 0;
    int vsync_ = -1;
    bool minimized_ = false;
};

}  // namespace engine
