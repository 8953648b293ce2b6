#pragma once
// Textures: Texture2D keeps its pixels on the CPU (rows bottom-up, y = 0 is the bottom row, as texture
// coordinates run) and uploads the changed rectangle on Apply; RenderTexture lives on the GPU only.
// Both are shared assets (std::shared_ptr). Without a graphics device the CPU side works as usual
// and uploads are skipped.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/live_count.h"
#include "engine/math/math.h"

namespace engine {

enum class TextureFormat { RGBA32, RGB24, R8, Alpha8, ARGB32 = RGBA32 };
enum class FilterMode { Point, Bilinear, Trilinear };
enum class TextureWrapMode { Repeat, Clamp, Mirror, MirrorOnce };
enum class RenderTextureFormat { ARGB32, Default = ARGB32, R8, RHalf, RFloat, ARGBHalf, ARGBFloat, Depth };

int BytesPerPixel(TextureFormat format);

class Texture {
public:
    Texture() = default;
    // A copy owns no GPU object; it makes its own on first use.
    Texture(const Texture& other);
    Texture& operator=(const Texture&) = delete;
    virtual ~Texture();

    std::string name;

    int width() const { return width_; }
    int height() const { return height_; }
    Vector2 texelSize() const { return {width_ > 0 ? 1.f / width_ : 0.f, height_ > 0 ? 1.f / height_ : 0.f}; }

    FilterMode filterMode() const { return filterMode_; }
    void SetFilterMode(FilterMode mode);
    TextureWrapMode wrapMode() const { return wrapModeU_; }
    TextureWrapMode wrapModeU() const { return wrapModeU_; }
    TextureWrapMode wrapModeV() const { return wrapModeV_; }
    void SetWrapMode(TextureWrapMode mode);
    void SetWrapModeU(TextureWrapMode mode);
    void SetWrapModeV(TextureWrapMode mode);
    int anisoLevel = 1;
    int mipmapCount() const { return mipmapCount_; }

    // The GL texture name, made and uploaded on demand; 0 without a device. For the renderer and
    // for modules that draw with textures directly.
    virtual uint32_t NativeHandle() = 0;
    // True once the texture has a live GPU object (a RenderTexture after Create, a Texture2D after
    // its first upload).
    virtual bool IsOnDevice() const;

    // Filled by the GL backend; generation tells a stale name from a context that was torn down.
    struct Gpu {
        uint32_t id = 0;
        uint32_t generation = 0;
        bool samplerDirty = true;
        int width = 0, height = 0, format = -1;  // storage as allocated
    };
    Gpu& gpu() { return gpu_; }

    // Textures alive in the process (every kind).
    static long LiveCount() { return LiveCounter<Texture>::count(); }

protected:
    void ReleaseGpu();

    int width_ = 0;
    int height_ = 0;
    int mipmapCount_ = 1;
    FilterMode filterMode_ = FilterMode::Bilinear;
    TextureWrapMode wrapModeU_ = TextureWrapMode::Repeat;
    TextureWrapMode wrapModeV_ = TextureWrapMode::Repeat;
    Gpu gpu_;
    LiveCounter<Texture> live_;
};

class Texture2D : public Texture {
public:
    Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32, bool mipChain = false,
              bool linear = false);
    Texture2D(const Texture2D& other);
    static std::shared_ptr<Texture2D> Create(int width, int height, TextureFormat format = TextureFormat::RGBA32,
                                             bool mipChain = false);
    // A solid texture.
    static std::shared_ptr<Texture2D> Solid(int width, int height, Color color);

    // Shared 4x4 stock textures.
    static std::shared_ptr<Texture2D> whiteTexture();
    static std::shared_ptr<Texture2D> blackTexture();
    static std::shared_ptr<Texture2D> grayTexture();
    static std::shared_ptr<Texture2D> normalTexture();
    // Magenta and black checks: what a missing texture draws as.
    static std::shared_ptr<Texture2D> missingTexture();

    TextureFormat format() const { return format_; }
    bool isReadable() const { return readable_; }
    bool linear() const { return linear_; }

    // Out-of-range coordinates follow the wrap mode (clamp or repeat), as sampling would.
    Color GetPixel(int x, int y) const;
    Color GetPixelBilinear(float u, float v) const;
    std::vector<Color> GetPixels() const;
    std::vector<Color> GetPixels(int x, int y, int blockWidth, int blockHeight) const;
    std::vector<Color32> GetPixels32() const;
    // Writes outside the texture are ignored. Channels the format lacks are dropped; Alpha8 keeps
    // the alpha and R8 the red channel.
    void SetPixel(int x, int y, const Color& color);
    void SetPixel32(int x, int y, Color32 color);
    void SetPixels(std::span<const Color> colors);
    void SetPixels(int x, int y, int blockWidth, int blockHeight, std::span<const Color> colors);
    void SetPixels32(std::span<const Color32> colors);
    void SetPixels32(int x, int y, int blockWidth, int blockHeight, std::span<const Color32> colors);
    // Every pixel set to one colour.
    void Fill(const Color& color);

    // The raw bytes, rows bottom-up, BytesPerPixel(format) per pixel, tightly packed. Writing through
    // rawData() needs MarkDirty (or MarkAllDirty) before Apply.
    std::span<uint8_t> rawData() { return pixels_; }
    std::span<const uint8_t> rawData() const { return pixels_; }
    std::vector<uint8_t> GetRawTextureData() const { return pixels_; }
    bool LoadRawTextureData(std::span<const uint8_t> data);
    // Takes a buffer of exactly the texture's size as its pixels without copying, handing the old
    // pixels back in it (a video frame goes in, last frame's buffer comes out for reuse). False,
    // with nothing changed, when the size does not match.
    bool SwapRawTextureData(std::vector<uint8_t>& pixels);
    // Whole rows, or a rectangle (bounds inclusive, clipped to the texture); marks accumulate into one
    // bounding rectangle.
    void MarkDirty(int yMin, int yMax) { MarkDirty(0, yMin, width_ - 1, yMax); }
    void MarkDirty(int xMin, int yMin, int xMax, int yMax);
    void MarkAllDirty() { MarkDirty(0, height_ - 1); }

    // Uploads the rectangle changed since the last upload (everything the first time). Without a
    // device the call is a no-op that still clears the dirty range once a device would have taken it.
    void Apply(bool updateMipmaps = true, bool makeNoLongerReadable = false);
    // The rows and columns waiting for upload, or {0,-1} when none.
    std::pair<int, int> dirtyRows() const { return {dirtyMin_, dirtyMax_}; }
    std::pair<int, int> dirtyColumns() const { return {dirtyXMin_, dirtyXMax_}; }
    bool isDirty() const { return dirtyMin_ <= dirtyMax_; }
    void ClearDirty() { dirtyMin_ = 0, dirtyMax_ = -1, dirtyXMin_ = 0, dirtyXMax_ = -1; }
    bool mipChain() const { return mipChain_; }

    // Resizes, dropping the pixels (all become clear).
    bool Reinitialize(int width, int height);
    bool Reinitialize(int width, int height, TextureFormat format, bool mipChain = false);

    // The largest picture a file may hold; its header is read first, so a larger one costs nothing.
    static constexpr int kMaxImageSide = 4096;
    static constexpr int64_t kMaxImagePixels = int64_t{kMaxImageSide} * kMaxImageSide;

    // A PNG into this texture, resizing it; the format becomes RGBA32 unless it is RGB24 and the
    // image has no alpha. False and an error line on bad data or a picture over the bounds above
    // (texture unchanged).
    bool LoadImage(std::span<const uint8_t> data, bool markNonReadable = false);
    // PNG bytes, top row first as image files are stored.
    std::vector<uint8_t> EncodeToPNG() const;
    bool SaveToPNG(const std::string& path) const;
    // Only a PNG: any other format is refused.
    static std::shared_ptr<Texture2D> LoadFromPNG(std::span<const uint8_t> data);

    // Copies pixels from the active render target (RenderTexture::active, or the screen) into this
    // texture at (destX, destY). Needs Apply to reach the GPU. Without a device nothing is read.
    void ReadPixels(const Rect& source, int destX, int destY, bool recalculateMipMaps = true);

    uint32_t NativeHandle() override;

private:
    uint8_t* At(int x, int y) { return pixels_.data() + (static_cast<size_t>(y) * width_ + x) * bpp_; }
    const uint8_t* At(int x, int y) const { return pixels_.data() + (static_cast<size_t>(y) * width_ + x) * bpp_; }
    int WrapCoord(int c, int size, TextureWrapMode mode) const;
    Color Decode(const uint8_t* p) const;
    void Encode(uint8_t* p, Color32 c) const;

    TextureFormat format_;
    int bpp_;
    bool linear_ = false;
    bool readable_ = true;
    bool mipChain_ = false;
    std::vector<uint8_t> pixels_;
    int dirtyMin_ = 0;
    int dirtyMax_ = -1;
    int dirtyXMin_ = 0;
    int dirtyXMax_ = -1;
};

class RenderTexture : public Texture {
public:
    RenderTexture(int width, int height, int depthBits = 24, RenderTextureFormat format = RenderTextureFormat::ARGB32);
    RenderTexture(const RenderTexture& other);
    ~RenderTexture() override;
    static std::shared_ptr<RenderTexture> Create(int width, int height, int depthBits = 24,
                                                 RenderTextureFormat format = RenderTextureFormat::ARGB32);

    // Makes the GPU objects now (they are made on first use otherwise). False without a device.
    bool Create();
    void Release();
    bool IsCreated() const;
    bool IsOnDevice() const override { return IsCreated(); }

    RenderTextureFormat format() const { return format_; }
    int depth() const { return depthBits_; }
    // Changing the size or format of a created texture releases it first.
    void SetSize(int width, int height);
    void SetDepth(int depthBits);
    void SetFormat(RenderTextureFormat format);
    int antiAliasing = 1;  // samples; resolved before sampling
    bool useMipMap = false;
    bool autoGenerateMips = true;
    void GenerateMips();
    void DiscardContents() {}

    // The render target that drawing and ReadPixels use when no camera says otherwise; null is the
    // screen. Does not own: set it back before the texture goes away (its destructor clears it).
    static RenderTexture* active();
    static void SetActive(RenderTexture* texture);

    // Pooled textures for one-frame effects.
    static std::shared_ptr<RenderTexture> GetTemporary(int width, int height, int depthBits = 0,
                                                       RenderTextureFormat format = RenderTextureFormat::ARGB32);
    static void ReleaseTemporary(const std::shared_ptr<RenderTexture>& texture);

    uint32_t NativeHandle() override;
    // The framebuffer object to draw into; 0 without a device.
    uint32_t Framebuffer();

    struct GpuTarget {
        uint32_t fbo = 0;
        uint32_t depthRb = 0;
        uint32_t msaaFbo = 0;
        uint32_t msaaColor = 0;
        uint32_t generation = 0;
    };
    GpuTarget& target() { return target_; }

private:
    RenderTextureFormat format_;
    int depthBits_;
    GpuTarget target_;
};

// A picture of RGBA32 pixels, bottom row first as textures hold them. The PNG functions touch no
// engine state, so any thread may use them.
struct RgbaImage {
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;
};
// PNG bytes (top row first, as image files are stored); empty for an empty picture.
std::vector<uint8_t> EncodePng(const RgbaImage& image);
// The picture of a PNG within Texture2D's bounds; nullopt, with the reason in *error, for anything else.
std::optional<RgbaImage> DecodePng(std::span<const uint8_t> data, std::string* error = nullptr);

}  // namespace engine
