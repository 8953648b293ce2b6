/*
 * Holds the one current graphics device and supplies a do-nothing device for when there is no
 * context. The slot is never empty: it starts with a NullDevice, and SetDevice puts in a new one
 * when given null, so CurrentDevice can be used without a check. LogOnce keeps a repeated problem
 * from filling the log.
 */
#include "engine/render/device.h"

#include <mutex>
#include <set>

#include "engine/core/log.h"
#include "engine/render/render_internal.h"

namespace engine::render {

namespace {

// No context: nothing is drawn, reads fail, CPU data stays as it is.
class NullDevice final : public Device {
public:
    bool isNull() const override { return true; }
    std::string description() const override { return "null"; }
    uint32_t generation() const override { return 0; }
    uint32_t TextureName(Texture2D&) override { return 0; }
    void Upload(Texture2D& t, bool) override { t.ClearDirty(); }
    bool CreateTarget(RenderTexture&) override { return false; }
    void ReleaseTexture(Texture::Gpu&) override {}
    void ReleaseTarget(RenderTexture::GpuTarget&) override {}
    void ReleaseMesh(Mesh::Gpu&) override {}
    void GenerateMips(Texture&) override {}
    void Resolve(RenderTexture&) override {}
    void BindTarget(RenderTexture*, const Rect&) override {}
    void Clear(bool, bool, const Color&, float) override {}
    void SetFrameUniforms(const FrameUniforms&) override {}
    void DrawMesh(Mesh&, int, const DrawCall&) override {}
    void DrawTriangles(std::span<const BatchVertex>, std::span<const uint32_t>, const DrawCall&) override {}
    bool ReadPixels(RenderTexture*, int, int, int, int, uint8_t*) override { return false; }
    void CopyTexture(Texture&, Texture&) override {}
    uint64_t BeginReadback(Texture&) override { return 0; }
    bool PollReadback(uint64_t, bool, std::vector<uint8_t>&, int&, int&, bool& error) override {
        // Reports the request as finished with an error, so a caller that polls until true stops
        // at once.
        error = true;
        return true;
    }
    int drawCalls() const override { return 0; }
    void ResetCounters() override {}
    void Finish() override {}
};

// Never freed: textures and meshes held by statics release through it during exit.
Device*& Slot() {
    static Device* device = new NullDevice();
    return device;
}

}  // namespace

Device& CurrentDevice() { return *Slot(); }

void SetDevice(std::unique_ptr<Device> device) {
    Device* old = Slot();
    // The new device is in the slot before the old one is deleted, so CurrentDevice stays valid
    // while the old destructor runs.
    Slot() = device ? device.release() : new NullDevice();
    delete old;
}

void LogOnce(std::string_view key, std::string_view message, bool error) {
    static std::mutex mutex;
    static std::set<std::string, std::less<>> seen;
    {
        std::lock_guard lock(mutex);
        // The first message under a key wins; later ones are dropped even if their text differs.
        // The lock ends before the logging, so it is not held during the Log calls.
        if (!seen.insert(std::string(key)).second) return;
    }
    if (error)
        Log::Error(message);
    else
        Log::Warning(message);
}

}  // namespace engine::render
