/*
 * Keeps texture pixels in memory, converts them between formats and to and from PNG, and manages
 * the device side of textures and render targets. Writes to a Texture2D change its bytes and widen
 * a dirty box; Apply() passes them to the device and may then drop the bytes. Rows run bottom-up
 * in memory, so PNG reading and writing flip them. Device handles carry a generation number and
 * count as absent once the device's generation differs. Render targets are built on demand and may
 * be borrowed from a locked pool.
 */
#include "engine/render/texture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <limits>
#include <mutex>

#include "engine/core/log.h"
#include "engine/render/device.h"

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
// PNG only: stb's JPEG reader writes past its Huffman table on a hostile file (found by fuzzing).
#define STBI_ONLY_PNG
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-function"
#endif
#include <stb_image.h>
#include <stb_image_write.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace engine {

int BytesPerPixel(TextureFormat format) {
    switch (format) {
        case TextureFormat::RGBA32:
            return 4;
        case TextureFormat::RGB24:
            return 3;
        case TextureFormat::R8:
        case TextureFormat::Alpha8:
            return 1;
    }
    // Reached only by a value outside the enum.
    return 4;
}

// ---- Texture ----

Texture::Texture(const Texture& other)
    : name(other.name),
      anisoLevel(other.anisoLevel),
      width_(other.width_),
      height_(other.height_),
      mipmapCount_(other.mipmapCount_),
      filterMode_(other.filterMode_),
      wrapModeU_(other.wrapModeU_),
      wrapModeV_(other.wrapModeV_) {}

Texture::~Texture() { ReleaseGpu(); }

// Clearing the record makes a second call harmless: the id is zero by then and nothing is released
// twice.
void Texture::ReleaseGpu() {
    if (gpu_.id) render::CurrentDevice().ReleaseTexture(gpu_);
    gpu_ = Gpu{};
}

// An id alone proves nothing, since it may come from an earlier generation of the device; both
// must match.
bool Texture::IsOnDevice() const { return gpu_.id != 0 && gpu_.generation == render::CurrentDevice().generation(); }

// Touches no device and leaves the pixels undirtied; like the wrap setters below, it just records
// the mode and flags the sampler state as changed.
void Texture::SetFilterMode(FilterMode mode) {
    filterMode_ = mode;
    gpu_.samplerDirty = true;
}
void Texture::SetWrapMode(TextureWrapMode mode) {
    wrapModeU_ = wrapModeV_ = mode;
    gpu_.samplerDirty = true;
}
void Texture::SetWrapModeU(TextureWrapMode mode) {
    wrapModeU_ = mode;
    gpu_.samplerDirty = true;
}
void Texture::SetWrapModeV(TextureWrapMode mode) {
    wrapModeV_ = mode;
    gpu_.samplerDirty = true;
}

// ---- Texture2D ----

Texture2D::Texture2D(int width, int height, TextureFormat format, bool mipChain, bool linear)
    : format_(format), bpp_(BytesPerPixel(format)), linear_(linear), mipChain_(mipChain) {
    // A negative size becomes 0 and is logged, so the object is still valid, with an empty pixel
    // array.
    width_ = std::max(0, width);
    height_ = std::max(0, height);
    if (width < 0 || height < 0)
        Log::Error("[Texture2D] negative size " + std::to_string(width) + "x" + std::to_string(height));
    pixels_.assign(static_cast<size_t>(width_) * height_ * bpp_, 0);
    // One level for each halving down to 1, plus the base: a larger side of 256 gives 1 + 8 = 9,
    // and 100 gives 1 + 6 = 7. The inner max keeps log2 away from zero for an empty texture.
    if (mipChain_) mipmapCount_ = 1 + static_cast<int>(std::log2(std::max(1, std::max(width_, height_))));
    MarkAllDirty();
}

Texture2D::Texture2D(const Texture2D& other)
    : Texture(other),
      format_(other.format_),
      bpp_(other.bpp_),
      linear_(other.linear_),
      readable_(other.readable_),
      mipChain_(other.mipChain_),
      pixels_(other.pixels_) {
    // The base copy takes no device handle, so the copy has nothing on the device yet and its
    // whole picture is waiting for upload.
    MarkAllDirty();
}

std::shared_ptr<Texture2D> Texture2D::Create(int width, int height, TextureFormat format, bool mipChain) {
    return std::make_shared<Texture2D>(width, height, format, mipChain);
}

std::shared_ptr<Texture2D> Texture2D::Solid(int width, int height, Color color) {
    auto t = Create(width, height);
    t->Fill(color);
    t->Apply();
    return t;
}

namespace {
// The getters below keep the result in a function static: it is built on first use, and every
// caller gets the same object, so painting on it would change it for all of them.
std::shared_ptr<Texture2D> Stock(const char* name, Color c) {
    auto t = Texture2D::Solid(4, 4, c);
    t->name = name;
    return t;
}
}  // namespace

std::shared_ptr<Texture2D> Texture2D::whiteTexture() {
    static auto t = Stock("white", Color::white);
    return t;
}
std::shared_ptr<Texture2D> Texture2D::blackTexture() {
    static auto t = Stock("black", Color::black);
    return t;
}
std::shared_ptr<Texture2D> Texture2D::grayTexture() {
    static auto t = Stock("gray", Color(0.5f, 0.5f, 0.5f, 0.5f));
    return t;
}
std::shared_ptr<Texture2D> Texture2D::normalTexture() {
    // A flat normal map: normals are stored as n * 0.5 + 0.5, so (0.5, 0.5, 1) reads back as about
    // (0, 0, 1), pointing straight out of the surface.
    static auto t = Stock("bump", Color(0.5f, 0.5f, 1.f, 1.f));
    return t;
}
std::shared_ptr<Texture2D> Texture2D::missingTexture() {
    static auto t = [] {
        auto tex = Create(8, 8);
        tex->name = "missing";
        // Squares of 4x4 pixels: (0, 0) gives 0 + 0 and is magenta, (4, 0) gives 1 and is black,
        // (4, 4) gives 2, even, and is magenta again. Point filtering keeps the edges hard.
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) tex->SetPixel(x, y, ((x / 4 + y / 4) & 1) ? Color::black : Color::magenta);
        tex->SetFilterMode(FilterMode::Point);
        tex->Apply();
        return tex;
    }();
    return t;
}

// Maps any coordinate into 0 to size - 1. An empty axis gives 0, which also keeps the remainders
// below from dividing by zero.
int Texture2D::WrapCoord(int c, int size, TextureWrapMode mode) const {
    if (size <= 0) return 0;
    switch (mode) {
        case TextureWrapMode::Repeat:
            // The remainder of a negative number is negative in C++, hence the added size: for
            // size 4, -1 gives -1, then 3.
            return ((c % size) + size) % size;
        case TextureWrapMode::Mirror: {
            // One period is the row followed by its reflection. For size 4 the period is 8:
            // coordinate 4 gives 7 - 4 = 3, and -1 becomes 7, which gives 0, so edge pixels appear
            // twice in a row.
            int period = size * 2;
            int m = ((c % period) + period) % period;
            return m < size ? m : period - 1 - m;
        }
        default:
            return std::clamp(c, 0, size - 1);
    }
}

// Channels the format lacks are filled in: RGB24 and R8 are opaque, R8 has no green or blue, and
// Alpha8 is white with the stored alpha.
Color Texture2D::Decode(const uint8_t* p) const {
    switch (format_) {
        case TextureFormat::RGBA32:
            return Color32(p[0], p[1], p[2], p[3]);
        case TextureFormat::RGB24:
            return Color32(p[0], p[1], p[2], 255);
        case TextureFormat::R8:
            return Color32(p[0], 0, 0, 255);
        case TextureFormat::Alpha8:
            return Color32(255, 255, 255, p[0]);
    }
    return {};
}

// Writes as many bytes as the format has and drops the rest, so a colour written to R8 keeps its
// red alone.
void Texture2D::Encode(uint8_t* p, Color32 c) const {
    switch (format_) {
        case TextureFormat::RGBA32:
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
            break;
        case TextureFormat::RGB24:
            p[0] = c.r, p[1] = c.g, p[2] = c.b;
            break;
        case TextureFormat::R8:
            p[0] = c.r;
            break;
        case TextureFormat::Alpha8:
            p[0] = c.a;
            break;
    }
}

namespace {
// A texture applied with makeNoLongerReadable keeps its picture on the device alone: reads give clear
// pixels and writes are dropped, said once per run.
bool Released(const Texture2D& t) { return !t.isReadable() && t.rawData().empty() && t.width() > 0 && t.height() > 0; }

// True means the caller must stop before touching pixels_, which is empty. The flag is shared by
// all textures and calls, so the one message names the first refusal and later ones are silent.
bool RefuseReleased(const Texture2D& t, const char* call) {
    if (!Released(t)) return false;
    static std::once_flag said;
    std::call_once(said, [&] {
        Log::Error(std::string("[Texture2D] ") + call + ": '" + t.name +
                   "' keeps its pixels on the graphics device only (applied as no longer readable)");
    });
    return true;
}
}  // namespace

// Coordinates outside the texture wrap by the texture's modes, unlike SetPixel(), which ignores
// them. The size test comes first because an empty texture has no byte to decode.
Color Texture2D::GetPixel(int x, int y) const {
    if (width_ == 0 || height_ == 0 || RefuseReleased(*this, "GetPixel")) return Color::clear;
    return Decode(At(WrapCoord(x, width_, wrapModeU_), WrapCoord(y, height_, wrapModeV_)));
}

Color Texture2D::GetPixelBilinear(float u, float v) const {
    if (width_ == 0 || height_ == 0) return Color::clear;
    // Pixel centres lie at half coordinates. With width 4, u = 0.5 gives 1.5, an even blend of
    // columns 1 and 2.
    float fx = u * width_ - 0.5f, fy = v * height_ - 0.5f;
    // floor, not a plain cast, which would round -0.5 up to 0. At u = 0 the left column is -1, and
    // GetPixel() wraps or clamps it by the texture's mode.
    int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
    float tx = fx - x0, ty = fy - y0;
    Color a = Color::LerpUnclamped(GetPixel(x0, y0), GetPixel(x0 + 1, y0), tx);
    Color b = Color::LerpUnclamped(GetPixel(x0, y0 + 1), GetPixel(x0 + 1, y0 + 1), tx);
    return Color::LerpUnclamped(a, b, ty);
}

std::vector<Color> Texture2D::GetPixels() const { return GetPixels(0, 0, width_, height_); }

// The block must lie wholly inside; nothing wraps here. A bad block gives an empty vector, while a
// released texture gives the full count of clear pixels, so code that indexes by block size still
// works.
std::vector<Color> Texture2D::GetPixels(int x, int y, int bw, int bh) const {
    std::vector<Color> out;
    if (x < 0 || y < 0 || bw < 0 || bh < 0 || x + bw > width_ || y + bh > height_) {
        Log::Error("[Texture2D] GetPixels block is outside the texture");
        return out;
    }
    if (RefuseReleased(*this, "GetPixels")) return std::vector<Color>(static_cast<size_t>(bw) * bh, Color::clear);
    out.reserve(static_cast<size_t>(bw) * bh);
    for (int j = 0; j < bh; ++j)
        for (int i = 0; i < bw; ++i) out.push_back(Decode(At(x + i, y + j)));
    return out;
}

std::vector<Color32> Texture2D::GetPixels32() const {
    std::vector<Color32> out(static_cast<size_t>(width_) * height_);
    if (RefuseReleased(*this, "GetPixels32")) return out;
    if (format_ == TextureFormat::RGBA32) {
        // The stored bytes are already r, g, b, a in Color32's order, so they are copied whole.
        // The test avoids handing memcpy the null pointers of empty vectors.
        if (!out.empty()) std::memcpy(out.data(), pixels_.data(), pixels_.size());
        return out;
    }
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) out[static_cast<size_t>(y) * width_ + x] = Color32(Decode(At(x, y)));
    return out;
}

// Grows one box, with inclusive edges, that covers every change since it was last cleared. Pixels
// (1, 1) and (6, 3) give columns 1 to 6 and rows 1 to 3, untouched pixels between them included.
// Parts outside the texture are cut off, and a box wholly outside changes nothing.
void Texture2D::MarkDirty(int xMin, int yMin, int xMax, int yMax) {
    if (Released(*this)) return;  // nothing here to upload
    xMin = std::max(0, xMin);
    yMin = std::max(0, yMin);
    xMax = std::min(width_ - 1, xMax);
    yMax = std::min(height_ - 1, yMax);
    if (xMin > xMax || yMin > yMax) return;
    // Minimum above maximum is how an empty box is stored; merging with it by min and max would be
    // wrong, so the first change replaces it.
    if (dirtyMin_ > dirtyMax_) {
        dirtyMin_ = yMin, dirtyMax_ = yMax;
        dirtyXMin_ = xMin, dirtyXMax_ = xMax;
    } else {
        dirtyMin_ = std::min(dirtyMin_, yMin), dirtyMax_ = std::max(dirtyMax_, yMax);
        dirtyXMin_ = std::min(dirtyXMin_, xMin), dirtyXMax_ = std::max(dirtyXMax_, xMax);
    }
}

void Texture2D::SetPixel(int x, int y, const Color& color) { SetPixel32(x, y, Color32(color)); }

void Texture2D::SetPixel32(int x, int y, Color32 color) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || RefuseReleased(*this, "SetPixel")) return;
    Encode(At(x, y), color);
    MarkDirty(x, y, x, y);
}

void Texture2D::SetPixels(std::span<const Color> colors) { SetPixels(0, 0, width_, height_, colors); }

void Texture2D::SetPixels(int x, int y, int bw, int bh, std::span<const Color> colors) {
    // Fewer colours than the block needs is refused before anything is written; extra ones are
    // ignored.
    if (bw < 0 || bh < 0 || colors.size() < static_cast<size_t>(bw) * bh) {
        Log::Error("[Texture2D] SetPixels: " + std::to_string(colors.size()) + " colours for a " + std::to_string(bw) +
                   "x" + std::to_string(bh) + " block");
        return;
    }
    if (RefuseReleased(*this, "SetPixels")) return;
    for (int j = 0; j < bh; ++j) {
        int ty = y + j;
        if (ty < 0 || ty >= height_) continue;
        for (int i = 0; i < bw; ++i) {
            int tx = x + i;
            if (tx < 0 || tx >= width_) continue;
            // The source index counts skipped pixels too, so a block that hangs over an edge stays
            // aligned: with x = -1 and width 3, colour 0 is dropped and colour 1 lands in column
            // 0.
            Encode(At(tx, ty), Color32(colors[static_cast<size_t>(j) * bw + i]));
        }
    }
    // Passes the unclipped block, as MarkDirty() does the clipping. A width or height of 0 makes
    // an inverted box, which it ignores.
    MarkDirty(x, y, x + bw - 1, y + bh - 1);
}

void Texture2D::SetPixels32(std::span<const Color32> colors) { SetPixels32(0, 0, width_, height_, colors); }

void Texture2D::SetPixels32(int x, int y, int bw, int bh, std::span<const Color32> colors) {
    if (bw < 0 || bh < 0 || colors.size() < static_cast<size_t>(bw) * bh) {
        Log::Error("[Texture2D] SetPixels32: " + std::to_string(colors.size()) + " colours for a " +
                   std::to_string(bw) + "x" + std::to_string(bh) + " block");
        return;
    }
    if (RefuseReleased(*this, "SetPixels32")) return;
    // Full-width RGBA32 rows lie end to end in memory in the same layout as the input, so one copy
    // does. Other cases need conversion or clipping per pixel.
    if (format_ == TextureFormat::RGBA32 && x == 0 && bw == width_ && y >= 0 && y + bh <= height_) {
        std::memcpy(At(0, y), colors.data(), static_cast<size_t>(bw) * bh * 4);
    } else {
        for (int j = 0; j < bh; ++j) {
            int ty = y + j;
            if (ty < 0 || ty >= height_) continue;
            for (int i = 0; i < bw; ++i) {
                int tx = x + i;
                if (tx < 0 || tx >= width_) continue;
                Encode(At(tx, ty), colors[static_cast<size_t>(j) * bw + i]);
            }
        }
    }
    MarkDirty(x, y, x + bw - 1, y + bh - 1);
}

void Texture2D::Fill(const Color& color) {
    if (RefuseReleased(*this, "Fill")) return;
    Color32 c(color);
    uint8_t px[4];
    // The colour is converted once and its bytes are repeated, bpp_ at a time, so no pixel pays
    // for the conversion again.
    Encode(px, c);
    for (size_t i = 0; i < pixels_.size(); i += bpp_) std::memcpy(&pixels_[i], px, bpp_);
    MarkAllDirty();
}

// The bytes must be in the texture's own format and match its size exactly; a mismatch is logged
// and leaves the old picture alone.
bool Texture2D::LoadRawTextureData(std::span<const uint8_t> data) {
    if (RefuseReleased(*this, "LoadRawTextureData")) return false;
    if (data.size() != pixels_.size()) {
        Log::Error("[Texture2D] LoadRawTextureData: " + std::to_string(data.size()) + " bytes, expected " +
                   std::to_string(pixels_.size()));
        return false;
    }
    std::memcpy(pixels_.data(), data.data(), data.size());
    MarkAllDirty();
    return true;
}

// Trades buffers without copying, so the caller's vector holds the old pixels afterwards. A wrong
// size returns false with no message and swaps nothing; a released texture holds no bytes, so a
// buffer with any content fails this test.
bool Texture2D::SwapRawTextureData(std::vector<uint8_t>& pixels) {
    if (pixels.size() != pixels_.size()) return false;
    pixels_.swap(pixels);
    MarkAllDirty();
    return true;
}

void Texture2D::Apply(bool updateMipmaps, bool makeNoLongerReadable) {
    render::Device& device = render::CurrentDevice();
    // Mipmaps are updated only if asked for and if the texture was made with a chain.
    if (!device.isNull()) device.Upload(*this, updateMipmaps && mipChain_);
    // With a null device there is nowhere to upload to, so the box is emptied instead of growing
    // for ever.
    if (device.isNull()) ClearDirty();
    if (!makeNoLongerReadable) return;
    readable_ = false;
    // The device holds the picture now, so this copy goes; without a device (or when the upload
    // failed) it is the only one and stays.
    if (!device.isNull() && gpu_.id != 0 && !isDirty()) std::vector<uint8_t>().swap(pixels_);
}

uint32_t Texture2D::NativeHandle() { return render::CurrentDevice().TextureName(*this); }

bool Texture2D::Reinitialize(int width, int height) { return Reinitialize(width, height, format_, mipChain_); }

// Drops the old picture and starts from zeroed pixels. A negative size is refused before any field
// changes, whereas the constructor turns it into 0. With a non-empty size, a released texture has
// bytes again and accepts writes.
bool Texture2D::Reinitialize(int width, int height, TextureFormat format, bool mipChain) {
    if (width < 0 || height < 0) {
        Log::Error("[Texture2D] Reinitialize: negative size");
        return false;
    }
    width_ = width;
    height_ = height;
    format_ = format;
    bpp_ = BytesPerPixel(format);
    mipChain_ = mipChain;
    mipmapCount_ = mipChain ? 1 + static_cast<int>(std::log2(std::max(1, std::max(width_, height_)))) : 1;
    pixels_.assign(static_cast<size_t>(width_) * height_ * bpp_, 0);
    gpu_.samplerDirty = true;
    // The old box was measured in the old size: a last row of 63 has no meaning once the texture
    // is 16 rows high. So it goes before the new whole is marked.
    ClearDirty();
    MarkAllDirty();
    return true;
}

namespace {

bool IsPng(std::span<const uint8_t> d) {
    static constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // The length test must come first, as memcmp reads eight bytes.
    return d.size() >= 8 && std::memcmp(d.data(), kSignature, 8) == 0;
}

// Every chunk of a PNG up to its end fits in the file: the decoder sizes its buffers by what a chunk
// claims, so a few bytes could otherwise ask for gigabytes.
bool PngChunksFit(std::span<const uint8_t> d) {
    // Starts after the signature, so IsPng() must have passed. Each chunk is a 4-byte length, a
    // 4-byte type, the data and a 4-byte checksum, 12 bytes besides the data. A 13-byte header
    // chunk therefore moves the position from 8 to 33.
    size_t at = 8;
    while (at + 12 <= d.size()) {
        // PNG stores numbers with the highest byte first; building the value by shifts works on
        // any machine.
        uint32_t length =
            (uint32_t{d[at]} << 24) | (uint32_t{d[at + 1]} << 16) | (uint32_t{d[at + 2]} << 8) | d[at + 3];
        // Written as a subtraction because the loop condition guarantees it cannot go below zero,
        // while adding a huge length to the position could wrap where size_t is 32 bits.
        if (length > d.size() - at - 12) return false;
        bool end = std::memcmp(&d[at + 4], "IEND", 4) == 0;
        at += 12 + static_cast<size_t>(length);
        if (end) return true;
    }
    // Without an end chunk the data passes only if the last chunk stops exactly at the end. Bytes
    // after an end chunk are not looked at.
    return at == d.size();
}

// The checked decode shared by textures and plain pictures: a PNG within the bounds, as RGBA32 rows,
// bottom row first; channels is the file's own count.
struct Decoded {
    int width = 0, height = 0, channels = 0;
    // Owned by this object and freed by its destructor on every way out, including a failure after
    // decoding. Copying is deleted so that two objects can't free the same buffer.
    stbi_uc* rgba = nullptr;
    Decoded() = default;
    Decoded(const Decoded&) = delete;
    Decoded& operator=(const Decoded&) = delete;
    ~Decoded() { stbi_image_free(rgba); }
};

// Cheap checks run first, and the decoder sees the data only after they pass. On failure error
// says why and the sizes in out stay 0.
bool DecodeChecked(std::span<const uint8_t> data, Decoded& out, std::string& error) {
    if (data.empty()) return error = "no data", false;
    // Formats without a signature (TGA) would take almost any bytes for a picture of some size.
    if (!IsPng(data)) return error = "not a PNG image", false;
    if (!PngChunksFit(data)) return error = "a chunk of the PNG runs past its end", false;
    // The decoder takes the length as an int, so a larger size must be refused before the cast
    // below.
    if (data.size() > static_cast<size_t>(std::numeric_limits<int>::max()))
        return error = "the image file is too large", false;
    int w = 0, h = 0, channels = 0;
    int size = static_cast<int>(data.size());
    // The header first: a small file can claim a picture of gigabytes.
    if (!stbi_info_from_memory(data.data(), size, &w, &h, &channels))
        return error = std::string("cannot decode image (") + stbi_failure_reason() + ")", false;
    constexpr int kSide = Texture2D::kMaxImageSide;
    // The product is taken in 64 bits, as two large sides could overflow an int. The sides and the
    // total pixel count have separate limits.
    if (w <= 0 || h <= 0 || w > kSide || h > kSide || static_cast<int64_t>(w) * h > Texture2D::kMaxImagePixels) {
        error = "the image is " + std::to_string(w) + "x" + std::to_string(h) + ", larger than " +
                std::to_string(kSide) + "x" + std::to_string(kSide);
        return false;
    }
    // Puts the bottom row first, as the rest of this code expects. The setting belongs to the
    // calling thread and stays on after this call.
    stbi_set_flip_vertically_on_load_thread(1);
    int dw = 0, dh = 0;
    // The final 4 asks for RGBA whatever the file holds; channels still reports the file's own
    // count, which LoadImage() uses to pick a format.
    out.rgba = stbi_load_from_memory(data.data(), size, &dw, &dh, &channels, 4);
    if (!out.rgba) return error = std::string("cannot decode image (") + stbi_failure_reason() + ")", false;
    // The limits were checked on the header's size and callers size their copies by it, so the
    // decoded buffer must match.
    if (dw != w || dh != h) return error = "the image's size changed while decoding", false;
    out.width = w, out.height = h, out.channels = channels;
    return true;
}

}  // namespace

// Logs nothing: the reason goes to error if the caller passed one, and the result is empty.
std::optional<RgbaImage> DecodePng(std::span<const uint8_t> data, std::string* error) {
    Decoded decoded;
    std::string reason;
    if (!DecodeChecked(data, decoded, reason)) {
        if (error) *error = std::move(reason);
        return std::nullopt;
    }
    RgbaImage image{decoded.width, decoded.height, {}};
    image.pixels.assign(decoded.rgba, decoded.rgba + static_cast<size_t>(decoded.width) * decoded.height * 4);
    return image;
}

bool Texture2D::LoadImage(std::span<const uint8_t> data, bool markNonReadable) {
    Decoded decoded;
    std::string error;
    // Decoding comes before any change to the texture, so a bad file leaves the old picture, size
    // and format in place.
    if (!DecodeChecked(data, decoded, error)) {
        Log::Error("[Texture2D] LoadImage: " + error);
        return false;
    }
    int w = decoded.width, h = decoded.height, channels = decoded.channels;
    stbi_uc* rgba = decoded.rgba;
    // Three bytes per pixel are kept only when the texture is already RGB24 and the file has three
    // channels. Otherwise the format becomes RGBA32, even for a texture that was R8 before.
    TextureFormat target =
        (format_ == TextureFormat::RGB24 && channels == 3) ? TextureFormat::RGB24 : TextureFormat::RGBA32;
    // Resizes pixels_ to the new size and format; the copies below rely on that.
    Reinitialize(w, h, target, mipChain_);
    if (target == TextureFormat::RGBA32) {
        std::memcpy(pixels_.data(), rgba, static_cast<size_t>(w) * h * 4);
    } else {
        // The decoded pixels are four bytes each, so the fourth is skipped for every pixel.
        for (size_t i = 0, n = static_cast<size_t>(w) * h; i < n; ++i) std::memcpy(&pixels_[i * 3], rgba + i * 4, 3);
    }
    MarkAllDirty();
    Apply();
    if (markNonReadable) readable_ = false;
    return true;
}

std::shared_ptr<Texture2D> Texture2D::LoadFromPNG(std::span<const uint8_t> data) {
    if (!IsPng(data)) {
        Log::Error("[Texture2D] LoadFromPNG: not a PNG image");
        return nullptr;
    }
    // The size is a placeholder: LoadImage() replaces it with the picture's own.
    auto t = Create(2, 2);
    if (!t->LoadImage(data)) return nullptr;
    return t;
}

namespace {
// Write callback for the PNG encoder. It appends, so it works whether the data comes in one piece
// or in several.
void AppendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    auto* bytes = static_cast<uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}
}  // namespace

// Expects bottom-up rows and exactly four bytes per pixel; a size that doesn't match gives an
// empty result, which callers treat as failure.
std::vector<uint8_t> EncodePng(const RgbaImage& image) {
    std::vector<uint8_t> out;
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != static_cast<size_t>(image.width) * image.height * 4)
        return out;
    // The encoder starts at the last row and steps backwards by a negative stride, which flips the
    // picture without a copy. For 2x3 pixels the stride is 8, and rows are read at bytes 16, 8 and
    // 0.
    const size_t stride = static_cast<size_t>(image.width) * 4;
    // The last row first: files hold the top row first.
    stbi_write_png_to_func(AppendBytes, &out, image.width, image.height, 4,
                           image.pixels.data() + stride * (image.height - 1), -static_cast<int>(stride));
    return out;
}

std::vector<uint8_t> Texture2D::EncodeToPNG() const {
    std::vector<uint8_t> out;
    if (width_ == 0 || height_ == 0) {
        Log::Error("[Texture2D] EncodeToPNG: empty texture");
        return out;
    }
    if (RefuseReleased(*this, "EncodeToPNG")) return out;
    // RGB24 is written with three channels, the other formats with four, so R8 and Alpha8 are
    // expanded through Decode().
    int comp = format_ == TextureFormat::RGB24 ? 3 : 4;
    std::vector<uint8_t> rows(static_cast<size_t>(width_) * height_ * comp);
    for (int y = 0; y < height_; ++y) {
        // Memory row 0 is the bottom one and goes to the last row of the file.
        uint8_t* dst = &rows[static_cast<size_t>(height_ - 1 - y) * width_ * comp];
        if (comp == bpp_) {
            std::memcpy(dst, At(0, y), static_cast<size_t>(width_) * comp);
        } else {
            for (int x = 0; x < width_; ++x) {
                Color32 c(Decode(At(x, y)));
                // This branch runs only when comp is 4, since RGB24 matches its own three bytes
                // and takes the copy above.
                std::memcpy(dst + x * 4, &c, 4);
            }
        }
    }
    stbi_write_png_to_func(AppendBytes, &out, width_, height_, comp, rows.data(), width_ * comp);
    return out;
}

bool Texture2D::SaveToPNG(const std::string& path) const {
    // Encoded before the file is opened, so a texture that can't be encoded doesn't wipe an
    // existing file.
    auto bytes = EncodeToPNG();
    if (bytes.empty()) return false;
    std::ofstream f(path, std::ios::binary);
    if (!f) {
        Log::Error("[Texture2D] cannot write '" + path + "'");
        return false;
    }
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(f);
}

// Copies from the active render target, or from the screen when none is active, into this
// texture's memory. The device's copy of this texture changes later, with an upload such as
// Apply(). The last argument is ignored.
void Texture2D::ReadPixels(const Rect& source, int destX, int destY, bool) {
    render::Device& device = render::CurrentDevice();
    if (device.isNull()) return;
    int sx = static_cast<int>(source.x), sy = static_cast<int>(source.y);
    int w = static_cast<int>(source.width), h = static_cast<int>(source.height);
    if (w <= 0 || h <= 0 || RefuseReleased(*this, "ReadPixels")) return;
    std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4);
    // Read into a separate buffer, so a failed read leaves the texture as it was and the pixels
    // can be converted to its format.
    if (!device.ReadPixels(RenderTexture::active(), sx, sy, w, h, rgba.data())) return;
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            const uint8_t* p = &rgba[(static_cast<size_t>(j) * w + i) * 4];
            int tx = destX + i, ty = destY + j;
            // Pixels that fall outside the destination are dropped one by one; MarkDirty() below
            // clips the same block.
            if (tx < 0 || ty < 0 || tx >= width_ || ty >= height_) continue;
            Encode(At(tx, ty), Color32(p[0], p[1], p[2], p[3]));
        }
    MarkDirty(destX, destY, destX + w - 1, destY + h - 1);
}

// ---- RenderTexture ----

namespace {
// Not an owner: the texture's lifetime is up to others, and its destructor clears this pointer.
RenderTexture* g_active = nullptr;
struct TempPool {
    std::mutex mutex;
    std::vector<std::pair<std::shared_ptr<RenderTexture>, bool>> entries;  // texture, in use
};
TempPool& Pool() {
    static TempPool pool;
    return pool;
}
}  // namespace

RenderTexture::RenderTexture(int width, int height, int depthBits, RenderTextureFormat format)
    : format_(format), depthBits_(depthBits) {
    // At least 1x1, unlike Texture2D, which may be empty. The size and format are just recorded;
    // the device is first used in Create().
    width_ = std::max(1, width);
    height_ = std::max(1, height);
    wrapModeU_ = wrapModeV_ = TextureWrapMode::Clamp;
}

// Copies the settings but no device target, so the copy is not created yet and doesn't hold the
// original's picture.
RenderTexture::RenderTexture(const RenderTexture& other)
    : Texture(other),
      antiAliasing(other.antiAliasing),
      useMipMap(other.useMipMap),
      autoGenerateMips(other.autoGenerateMips),
      format_(other.format_),
      depthBits_(other.depthBits_) {}

RenderTexture::~RenderTexture() {
    // Leaves no pointer to a dead texture as the active target; drawing then falls back to none
    // active.
    if (g_active == this) g_active = nullptr;
    Release();
}

std::shared_ptr<RenderTexture> RenderTexture::Create(int width, int height, int depthBits, RenderTextureFormat format) {
    return std::make_shared<RenderTexture>(width, height, depthBits, format);
}

bool RenderTexture::Create() {
    // Cheap to call repeatedly, which lets NativeHandle() and Framebuffer() call it each time.
    if (IsCreated()) return true;
    return render::CurrentDevice().CreateTarget(*this);
}

void RenderTexture::Release() {
    render::Device& device = render::CurrentDevice();
    if (target_.fbo || target_.depthRb || target_.msaaFbo) device.ReleaseTarget(target_);
    // Forgets the handles so that IsCreated() turns false, the next Create() builds anew, and a
    // second Release() has nothing to give back.
    target_ = GpuTarget{};
    ReleaseGpu();
}

bool RenderTexture::IsCreated() const {
    return target_.fbo != 0 && target_.generation == render::CurrentDevice().generation();
}

void RenderTexture::SetSize(int width, int height) {
    // An unchanged size returns here, which keeps the target and its picture. A real change
    // releases first and builds nothing; the next use creates the target at the new size.
    if (width == width_ && height == height_) return;
    Release();
    width_ = std::max(1, width);
    height_ = std::max(1, height);
}
void RenderTexture::SetDepth(int depthBits) {
    if (depthBits == depthBits_) return;
    Release();
    depthBits_ = depthBits;
}
void RenderTexture::SetFormat(RenderTextureFormat format) {
    if (format == format_) return;
    Release();
    format_ = format;
}

void RenderTexture::GenerateMips() { render::CurrentDevice().GenerateMips(*this); }

RenderTexture* RenderTexture::active() { return g_active; }
void RenderTexture::SetActive(RenderTexture* texture) { g_active = texture; }

uint32_t RenderTexture::NativeHandle() {
    if (!Create()) return 0;
    // Resolved before the id is handed out, so that the texture shows what was drawn into the
    // multisampled buffer.
    render::CurrentDevice().Resolve(*this);
    return gpu_.id;
}

// Where drawing should go: the multisampled buffer if there is one, else the plain one. Returns 0
// when the target can't be created.
uint32_t RenderTexture::Framebuffer() {
    if (!Create()) return 0;
    return target_.msaaFbo ? target_.msaaFbo : target_.fbo;
}

// Reuses an idle texture only if size, depth and format are all equal. A reused one isn't cleared,
// so it may still show its last user's picture and settings.
std::shared_ptr<RenderTexture> RenderTexture::GetTemporary(int width, int height, int depthBits,
                                                           RenderTextureFormat format) {
    TempPool& pool = Pool();
    std::lock_guard lock(pool.mutex);
    for (auto& [tex, inUse] : pool.entries) {
        if (!inUse && tex->width() == width && tex->height() == height && tex->depth() == depthBits &&
            tex->format() == format) {
            inUse = true;
            return tex;
        }
    }
    auto tex = Create(width, height, depthBits, format);
    tex->name = "Temporary";
    // The pool keeps a reference as well, so the texture outlives the borrower until it is
    // trimmed. A borrower that never returns it leaves the entry marked as in use.
    pool.entries.emplace_back(tex, true);
    return tex;
}

void RenderTexture::ReleaseTemporary(const std::shared_ptr<RenderTexture>& texture) {
    TempPool& pool = Pool();
    std::lock_guard lock(pool.mutex);
    // Matched by pointer; a texture the pool doesn't know changes nothing here.
    for (auto& [tex, inUse] : pool.entries)
        if (tex == texture) inUse = false;
    // Keep the pool small: drop idle entries beyond a handful.
    size_t idle = 0;
    for (auto it = pool.entries.begin(); it != pool.entries.end();) {
        // Textures in use are neither counted nor erased. The first eight idle ones stay and later
        // ones go: a ninth idle entry is removed. A caller still holding a pointer keeps that
        // texture alive, but the pool won't hand it out again.
        if (!it->second && ++idle > 8)
            it = pool.entries.erase(it);
        else
            ++it;
    }
}

}  // namespace engine
