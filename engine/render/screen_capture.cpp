#include "engine/render/screen_capture.h"

#include <vector>

#include "engine/core/log.h"
#include "engine/render/context.h"
#include "engine/render/device.h"

namespace engine {

namespace {

struct CaptureState {
    std::vector<std::string> pending;
    std::vector<std::function<void(const std::string&, bool)>> callbacks;
};

CaptureState& C() {
    static CaptureState s;
    return s;
}

std::shared_ptr<Texture2D> ReadScreen(bool* ok) {
    int w = GraphicsContext::drawableWidth(), h = GraphicsContext::drawableHeight();
    auto tex = Texture2D::Create(w, h, TextureFormat::RGBA32);
    tex->name = "Screenshot";
    std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4);
    bool read = render::CurrentDevice().ReadPixels(nullptr, 0, 0, w, h, rgba.data());
    if (read) {
        // The screen has no meaningful alpha: captures are opaque.
        for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
        tex->LoadRawTextureData(rgba);
    } else {
        tex->Fill(Color::black);
    }
    if (ok) *ok = read;
    return tex;
}

}  // namespace

namespace render {
void ProcessCaptures() {
    CaptureState& s = C();
    if (s.pending.empty()) return;
    auto pending = std::move(s.pending);
    s.pending.clear();
    for (const std::string& path : pending) {
        bool ok = false;
        if (CurrentDevice().isNull()) {
            Log::Error("[ScreenCapture] no graphics device; '" + path + "' not written");
        } else {
            auto tex = ReadScreen(&ok);
            ok = ok && tex->SaveToPNG(path);
            if (ok)
                Log::Info("[ScreenCapture] wrote " + path);
            else
                Log::Error("[ScreenCapture] could not write '" + path + "'");
        }
        for (auto& cb : s.callbacks) cb(ok ? path : std::string(), ok);
    }
}
}  // namespace render

void ScreenCapture::CaptureScreenshot(std::string path, int) { C().pending.push_back(std::move(path)); }

std::shared_ptr<Texture2D> ScreenCapture::CaptureScreenshotAsTexture() { return ReadScreen(nullptr); }

void ScreenCapture::OnCaptured(std::function<void(const std::string&, bool)> callback) {
    C().callbacks.push_back(std::move(callback));
}

int ScreenCapture::pendingCount() { return static_cast<int>(C().pending.size()); }

}  // namespace engine
