#pragma once
// Screen capture: the finished frame as a PNG file or a texture. Requests made during a frame are
// served at its end, after every camera and the overlay have drawn.
#include <functional>
#include <memory>
#include <string>

#include "engine/render/texture.h"

namespace engine {

class ScreenCapture {
public:
    // Writes the screen at the end of this frame; an error line and no file without a device or when
    // the file cannot be written. superSize is accepted and ignored.
    static void CaptureScreenshot(std::string path, int superSize = 1);
    // The screen as it is now (call at the end of a frame, as from a WaitForEndOfFrame routine); a
    // black texture of the screen's size without a device.
    static std::shared_ptr<Texture2D> CaptureScreenshotAsTexture();
    // Called with the written path (or an empty string on failure) once the frame's file is written.
    static void OnCaptured(std::function<void(const std::string& path, bool ok)> callback);
    static int pendingCount();
};

}  // namespace engine
