/*
 * Collects the paths of requested screenshots and, when ProcessCaptures runs, reads the screen
 * once per path, writes a PNG and tells the registered callbacks. Requests and callbacks share one
 * static state object. The texture variant skips the queue and reads the screen at once, so its
 * caller must pick a moment when the frame is finished.
 */
#include "engine/render/screen_capture.h"

#include <fstream>
#include <vector>

#include "engine/core/log.h"
#include "engine/render/context.h"
#include "engine/render/device.h"

namespace engine {

namespace {

struct CaptureState {
    // Emptied by each ProcessCaptures call, whereas callbacks stay registered and hear of every
    // later capture too.
    std::vector<std::string> pending;
    std::vector<std::function<void(const std::string&, bool)>> callbacks;
};

CaptureState& C() {
    static CaptureState s;
    return s;
}

// The screen's pixels, rows bottom-up; false when the device cannot read them.
bool ReadScreenPixels(RgbaImage& image) {
    image.width = GraphicsContext::drawableWidth();
    image.height = GraphicsContext::drawableHeight();
    // Four bytes per pixel, widened to size_t before multiplying. The same size lets ReadScreen
    // swap the buffer into an RGBA32 texture.
    image.pixels.assign(static_cast<size_t>(image.width) * image.height * 4, 0);
    if (!render::CurrentDevice().ReadPixels(nullptr, 0, 0, image.width, image.height, image.pixels.data()))
        return false;
    // The screen has no meaningful alpha: captures are opaque.
    for (size_t i = 3; i < image.pixels.size(); i += 4) image.pixels[i] = 255;
    return true;
}

std::shared_ptr<Texture2D> ReadScreen(bool* ok) {
    RgbaImage image;
    bool read = ReadScreenPixels(image);
    auto tex = Texture2D::Create(image.width, image.height, TextureFormat::RGBA32);
    tex->name = "Screenshot";
    if (read)
        tex->SwapRawTextureData(image.pixels);
    else
        tex->Fill(Color::black);
    if (ok) *ok = read;
    return tex;
}

// Straight from the read pixels to the file: a frame is 8 MB at a phone's size, and no texture or
// flipped copy of it is made on the way.
bool WriteScreen(const std::string& path) {
    RgbaImage image;
    if (!ReadScreenPixels(image)) return false;
    std::vector<uint8_t> png = EncodePng(image);
    // Frees the raw pixels before the file is written, as the PNG bytes are enough from here on.
    image = RgbaImage{};
    if (png.empty()) return false;
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    // The close comes before the last check because buffered bytes may reach the disk only then,
    // and a full disk would show up there. A file that failed to open makes write() fail as well.
    return f.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size())) &&
           (f.close(), !f.fail());
}

}  // namespace

namespace render {
void ProcessCaptures() {
    CaptureState& s = C();
    if (s.pending.empty()) return;
    // Taken out of the shared state first, so a callback that requests another capture adds to a
    // fresh list, served by the next call, rather than to the one being walked.
    auto pending = std::move(s.pending);
    s.pending.clear();
    for (const std::string& path : pending) {
        bool ok = false;
        if (CurrentDevice().isNull()) {
            Log::Error("[ScreenCapture] no graphics device; '" + path + "' not written");
        } else {
            ok = WriteScreen(path);
            if (ok)
                Log::Info("[ScreenCapture] wrote " + path);
            else
                Log::Error("[ScreenCapture] could not write '" + path + "'");
        }
        for (auto& cb : s.callbacks) cb(ok ? path : std::string(), ok);
    }
}
}  // namespace render

// Queues the path and reads nothing yet. The same path given twice is written and reported twice.
void ScreenCapture::CaptureScreenshot(std::string path, int) { C().pending.push_back(std::move(path)); }

std::shared_ptr<Texture2D> ScreenCapture::CaptureScreenshotAsTexture() { return ReadScreen(nullptr); }

void ScreenCapture::OnCaptured(std::function<void(const std::string&, bool)> callback) {
    C().callbacks.push_back(std::move(callback));
}

int ScreenCapture::pendingCount() { return static_cast<int>(C().pending.size()); }

}  // namespace engine
