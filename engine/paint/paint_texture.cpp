/*
 * Changes texels in a CPU pixel buffer of one or four bytes each and uploads them later. Edits
 * made here end in Changed(), which marks the rectangle, raises the version and enrols the texture
 * with the current world's PaintSystem, whose late update calls ApplyIfDue(). Coverage divides the
 * texture into cells by one shared edge rule and is measured from the CPU pixels or by a shader
 * with an asynchronous readback; requested answers from both pass PaintSystem::Finish() before
 * their callback. Tracking and answers hold weak_from_this(), so a texture must be owned by a
 * shared_ptr.
 */
#include "engine/paint/paint_texture.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/paint/paint_raster.h"
#include "engine/paint/paint_system.h"
#include "engine/render/graphics.h"
#include "engine/render/material.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {

namespace {

// Atomic, so concurrent requests get distinct ids; the first id handed out is 1.
std::atomic<uint64_t> g_nextCoverageId{0};

int FrameNow() { return World::Current() ? static_cast<int>(World::Current()->time().frameCount) : 0; }

// Which byte of a texel a coverage channel reads; -1 for a constant (one-channel textures have no
// green or blue, and their alpha is always full).
int ChannelByte(PaintFormat format, int channel, int& constant) {
    constant = 0;
    // An out-of-range channel means alpha here, but the single stored byte for a one-channel
    // texture.
    if (format == PaintFormat::RGBA32) return channel < 0 || channel > 3 ? 3 : channel;
    if (channel <= 0 || channel > 3) return 0;
    constant = channel == 3 ? 255 : 0;
    return -1;
}

const char* kCoverageVertex = R"(
layout(location = 0) in vec3 a_position;
uniform mat4 _MatrixMVP;
void main() { gl_Position = _MatrixMVP * vec4(a_position, 1.0); }
)";

// Each target pixel is one cell: the plain mean of the texels whose column x has
// floor(x * cells / size) equal to the cell's column (rows likewise), as the CPU measure takes them.
const char* kCoverageFragment = R"(
uniform sampler2D _MainTex;
uniform vec4 _Cells;
uniform vec4 _Channel;
out vec4 o_color;
void main() {
    ivec2 cell = ivec2(gl_FragCoord.xy);
    ivec2 cells = ivec2(_Cells.xy);
    ivec2 size = ivec2(_Cells.zw);
    ivec2 lo = (cell * size + cells - 1) / cells;
    ivec2 hi = ((cell + 1) * size + cells - 1) / cells;
    float sum = 0.0;
    for (int y = lo.y; y < hi.y; ++y)
        for (int x = lo.x; x < hi.x; ++x) sum += dot(texelFetch(_MainTex, ivec2(x, y), 0), _Channel);
    float n = float(max((hi.x - lo.x) * (hi.y - lo.y), 1));
    o_color = vec4(sum / n);
}
)";

// Built on the first call and shared by all textures, so each request must set both uniforms
// again. The shader has to be registered before the material is created from its name. With
// blending, depth test and culling out of the way, the blit overwrites every cell.
Material* CoverageMaterial() {
    static std::shared_ptr<Material> material = [] {
        ShaderDesc d;
        d.name = "Hidden/PaintCoverage";
        ShaderPassDesc pass;
        pass.vertex = kCoverageVertex;
        pass.fragment = kCoverageFragment;
        pass.blend = BlendMode::Opaque;
        pass.zWrite = false;
        pass.zTest = CompareFunction::Always;
        pass.cull = CullMode::Off;
        d.passes.push_back(pass);
        d.renderQueue = RenderQueue::Overlay;
        Shader::Register(d);
        return Material::Create("Hidden/PaintCoverage");
    }();
    return material.get();
}

// First texel of each cell along an axis, plus the end: cell i covers [edge[i], edge[i + 1]).
std::vector<int> CellEdges(int cells, int size) {
    std::vector<int> edges(cells + 1);
    // This is i * size / cells rounded up. Ten texels in four cells give edges 0, 3, 5, 8, 10, so
    // cells are 3, 2, 3 and 2 texels wide. With no more cells than texels, no cell is empty. The
    // 64-bit product keeps large sizes from overflowing. The fragment shader repeats this formula,
    // and the two must stay the same.
    for (int i = 0; i <= cells; ++i) edges[i] = static_cast<int>((static_cast<int64_t>(i) * size + cells - 1) / cells);
    return edges;
}

}  // namespace

std::shared_ptr<PaintTexture> PaintTexture::Create(int width, int height, PaintFormat format, Color clearColor) {
    if (width < 1 || height < 1) {
        Log::Error("[PaintTexture] size " + std::to_string(width) + "x" + std::to_string(height) +
                   " cannot be painted; using 1x1");
        width = std::max(width, 1), height = std::max(height, 1);
    }
    auto t = std::make_shared<PaintTexture>(Private{}, width, height, format);
    t->startColor_ = Color32(clearColor);
    // Clear() fills the pixels and enrols the texture, which works only after make_shared has
    // returned, because weak_from_this() is empty inside the constructor. It also counts as a
    // clear, so the counter is reset for a new texture to start at 0.
    t->Clear();
    t->clearCount_ = 0;
    return t;
}

std::shared_ptr<PaintTexture> PaintTexture::CopyOf(const Texture2D& source, PaintFormat format) {
    int w = source.width(), h = source.height();
    if (w < 1 || h < 1) {
        Log::Error("[PaintTexture] the source texture '" + source.name + "' is empty; starting from a clear 1x1");
        return Create(1, 1, format);
    }
    auto t = std::make_shared<PaintTexture>(Private{}, w, h, format);
    auto px = source.GetPixels32();
    // The converted source becomes the start state, and Clear() below copies it into the pixels,
    // so every later Clear() brings the source image back rather than a flat colour.
    t->start_.resize(static_cast<size_t>(w) * h * t->bpp_);
    bool alphaOnly = source.format() == TextureFormat::Alpha8;
    for (size_t i = 0; i < px.size(); ++i) {
        if (format == PaintFormat::RGBA32)
            std::memcpy(&t->start_[i * 4], &px[i], 4);
        else
            t->start_[i] = alphaOnly ? px[i].a : px[i].r;
    }
    t->texture_->name = source.name.empty() ? "PaintTexture" : source.name + " (Paint)";
    t->texture_->SetFilterMode(source.filterMode());
    t->Clear();
    t->clearCount_ = 0;
    return t;
}

PaintTexture::PaintTexture(Private, int width, int height, PaintFormat format)
    : width_(width), height_(height), format_(format), bpp_(format == PaintFormat::RGBA32 ? 4 : 1) {
    texture_ = std::make_shared<Texture2D>(
        width, height, format == PaintFormat::RGBA32 ? TextureFormat::RGBA32 : TextureFormat::R8, false, true);
    texture_->name = "PaintTexture";
    // Clamping keeps filtering at one border from blending in texels of the opposite border.
    texture_->SetWrapMode(TextureWrapMode::Clamp);
}

PaintTexture::~PaintTexture() = default;

Color32 PaintTexture::GetTexel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
    const uint8_t* p = pixels().data() + (static_cast<size_t>(y) * width_ + x) * bpp_;
    // Missing channels read as 0 and alpha as full, matching the constants ChannelByte() gives to
    // coverage.
    if (format_ == PaintFormat::R8) return {p[0], 0, 0, 255};
    return {p[0], p[1], p[2], p[3]};
}

void PaintTexture::SetTexel(int x, int y, Color32 c) {
    // Writes outside the texture are ignored and neither mark it dirty nor raise the version.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    uint8_t* p = pixels().data() + (static_cast<size_t>(y) * width_ + x) * bpp_;
    if (format_ == PaintFormat::R8)
        p[0] = c.r;
    else
        std::memcpy(p, &c, 4);
    Changed(x, y, x, y);
}

// For code that wrote texels itself; both corners are inclusive, as in the full rectangle (0, 0,
// width - 1, height - 1) that Clear() passes.
void PaintTexture::MarkDirty(int xMin, int yMin, int xMax, int yMax) { Changed(xMin, yMin, xMax, yMax); }

void PaintTexture::Changed(int xMin, int yMin, int xMax, int yMax) {
    texture_->MarkDirty(xMin, yMin, xMax, yMax);
    ++version_;
    Track();
}

// Enrols at most once per stay on the list: trackedIn_ remembers the world until PaintSystem drops
// the texture and resets it. With no world running nothing is enrolled, and the next change tries
// again.
void PaintTexture::Track() {
    World* w = World::Current();
    if (!w || trackedIn_ == w) return;
    trackedIn_ = w;
    w->System<PaintSystem>().Track(weak_from_this());
}

// A saved start state wins over the start colour. Raising clearCount_ is what lets answers already
// under way report clearedSince.
void PaintTexture::Clear() {
    auto px = pixels();
    if (!start_.empty()) {
        std::memcpy(px.data(), start_.data(), px.size());
    } else if (format_ == PaintFormat::R8) {
        std::memset(px.data(), startColor_.r, px.size());
    } else {
        for (size_t i = 0; i < px.size(); i += 4) std::memcpy(&px[i], &startColor_, 4);
    }
    ++clearCount_;
    Changed(0, 0, width_ - 1, height_ - 1);
}

void PaintTexture::SetClearColor(Color c) {
    // The saved start state must go first, or Clear() would restore it and ignore the new colour.
    // The current painting is replaced at once.
    start_.clear();
    start_.shrink_to_fit();
    startColor_ = Color32(c);
    Clear();
}

// Copies the present pixels as what Clear() returns to; the pixels, version and clear count stay
// as they are.
void PaintTexture::KeepAsStartState() {
    auto px = pixels();
    start_.assign(px.begin(), px.end());
}

Vector2 PaintTexture::UVToTexel(Vector2 uv) const {
    auto axis = [](float u, int size) {
        // NaN would pass through clamp unchanged, so non-finite coordinates go to texel 0.
        if (!std::isfinite(u)) return 0.f;
        // Whole numbers are texel centres, hence the half-texel shift. With size 4, u = 0.5 gives
        // 1.5, midway between texels 1 and 2, while u = 0 gives -0.5 and is clamped to 0.
        return std::clamp(u * size - 0.5f, 0.f, static_cast<float>(size - 1));
    };
    return {axis(uv.x, width_), axis(uv.y, height_)};
}

bool PaintTexture::Stamp(const PaintBrush& brush, Vector2 texel) { return PaintRaster::Stamp(*this, brush, texel); }

int PaintTexture::StampLine(const PaintBrush& brush, Vector2 from, Vector2 to, float spacing) {
    if (brush.Problem()) {
        PaintRaster::Stamp(*this, brush, from);  // says what is wrong
        return 0;
    }
    // Spacing is a fraction of the brush's shorter side. A 20 by 10 brush at 0.25 steps 2.5
    // texels, so a line of length 10 takes 4 steps and 5 stamps. The floors of 0.01 and one texel
    // bound the number of stamps when spacing is tiny, zero or negative.
    float step = std::max(1.f, std::min(brush.size.x, brush.size.y) * std::max(spacing, 0.01f));
    float length = (to - from).magnitude();
    // Rounding up and spreading the stamps evenly puts one exactly on each end, with gaps no wider
    // than step.
    int steps = std::max(1, static_cast<int>(std::ceil(length / step)));
    // Equal end points get a single stamp.
    if (length <= 0.f) steps = 0;
    for (int i = 0; i <= steps; ++i)
        Stamp(brush, steps == 0 ? from : Vector2::LerpUnclamped(from, to, float(i) / steps));
    // Counts stamps placed, whether or not they changed a texel.
    return steps + 1;
}

void PaintTexture::Apply() {
    if (texture_->isDirty()) texture_->Apply(false);
    // The interval restarts even when there was nothing to upload.
    lastApply_ = Time::unscaledTimeAsDouble();
}

bool PaintTexture::ApplyIfDue(double now) {
    if (!texture_->isDirty()) return false;
    // With an interval of 0.5 and an upload at 5.0, a call at 5.2 waits and one at 5.6 uploads. A
    // clock that reads earlier than the last upload counts as due, so the texture does not wait
    // for the old time to come round again.
    if (now - lastApply_ < applyInterval && now >= lastApply_) return false;
    texture_->Apply(false);
    lastApply_ = now;
    return true;
}

// One mark per texel, allocated on first use. A mark of 0 means not painted under any serial,
// which is why NextStampSerial() never returns 0.
uint16_t* PaintTexture::StampMarks() {
    size_t n = static_cast<size_t>(width_) * height_;
    if (marks_.size() != n) marks_.assign(n, 0);
    return marks_.data();
}

uint16_t PaintTexture::NextStampSerial() {
    // The marks must exist before a serial is handed out.
    StampMarks();
    // The 16-bit serial goes from 65535 back to 0.
    if (++serial_ == 0) {
        // Wrapped: old marks could match again.
        std::fill(marks_.begin(), marks_.end(), 0);
        serial_ = 1;
    }
    return serial_;
}

// ---- coverage ----

namespace {

// Column sums of one channel over rows [y0, y1), row by row into sums that stay in the L1 cache.
void ColumnSums(const uint8_t* px, int width, int bpp, int channel, int y0, int y1, uint32_t* sums,
                std::vector<uint16_t>& narrow) {
    size_t stride = static_cast<size_t>(width) * bpp;
    std::fill(sums, sums + width, 0u);
    int done = 0;  // columns the vector loops cover
#if defined(__SSE2__)
    if (bpp == 4) {
        __m128i mask = _mm_set1_epi32(255);
        // Shifting each 32-bit texel right by channel * 8 brings the wanted byte to the bottom,
        // where the mask isolates it; green, channel 1, shifts by 8. This relies on the
        // little-endian order of x86.
        __m128i shift = _mm_cvtsi32_si128(channel * 8);
        done = width & ~3;
        for (int y = y0; y < y1; ++y) {
            const __m128i* row = reinterpret_cast<const __m128i*>(px + y * stride);
            __m128i* acc = reinterpret_cast<__m128i*>(sums);
            for (int i = 0; i < done / 4; ++i) {
                __m128i v = _mm_and_si128(_mm_srl_epi32(_mm_loadu_si128(row + i), shift), mask);
                _mm_storeu_si128(acc + i, _mm_add_epi32(_mm_loadu_si128(acc + i), v));
            }
        }
    } else if (y1 - y0 <= 257) {
        // 16-bit sums hold up to 257 rows of 255.
        done = width & ~15;
        // The caller passes the same vector for each cell row, so its storage is reused.
        narrow.assign(static_cast<size_t>(done), 0);
        __m128i zero = _mm_setzero_si128();
        for (int y = y0; y < y1; ++y) {
            const __m128i* row = reinterpret_cast<const __m128i*>(px + y * stride);
            __m128i* acc = reinterpret_cast<__m128i*>(narrow.data());
            for (int i = 0; i < done / 16; ++i) {
                __m128i b = _mm_loadu_si128(row + i);
                // Interleaving with zeros widens 16 bytes to two groups of eight 16-bit values,
                // added to neighbouring accumulators so that column order is kept.
                _mm_storeu_si128(acc + 2 * i, _mm_add_epi16(_mm_loadu_si128(acc + 2 * i), _mm_unpacklo_epi8(b, zero)));
                _mm_storeu_si128(acc + 2 * i + 1,
                                 _mm_add_epi16(_mm_loadu_si128(acc + 2 * i + 1), _mm_unpackhi_epi8(b, zero)));
            }
        }
        for (int x = 0; x < done; ++x) sums[x] = narrow[x];
    }
#else
    (void)narrow;
#endif
    // Takes the columns the vector loops left: 5 of 37 in a one-channel texture, or all of them
    // without SSE2 or when a one-channel cell row is taller than 257 texels.
    for (int x = done; x < width; ++x) {
        uint32_t s = 0;
        const uint8_t* p = px + y0 * stride + static_cast<size_t>(x) * bpp + (bpp == 4 ? channel : 0);
        for (int y = y0; y < y1; ++y, p += stride) s += *p;
        sums[x] = s;
    }
}

}  // namespace

CoverageResult PaintTexture::MeasureCoverage(const CoverageRequest& request) const {
    CoverageResult r;
    r.tag = request.tag;
    r.requestFrame = FrameNow();
    // A side of 0 or less becomes 1, and a side above the texture's size becomes one cell per
    // texel on that axis.
    int cx = std::clamp(request.side, 1, width_), cy = std::clamp(request.side, 1, height_);
    r.width = cx;
    r.height = cy;
    r.cells.assign(static_cast<size_t>(cx) * cy, 0.f);
    int constant = 0;
    int channel = ChannelByte(format_, request.channel, constant);
    std::vector<int> ex = CellEdges(cx, width_), ey = CellEdges(cy, height_);
    const uint8_t* px = pixels().data();
    std::vector<uint32_t> columns(width_);
    std::vector<uint16_t> narrow;
    uint64_t total = 0;
    uint64_t lastN = 0;
    float scale = 0.f;
    for (int j = 0; j < cy; ++j) {
        // Column sums over the cell row's texel rows, then summed across each cell's columns.
        if (channel >= 0) ColumnSums(px, width_, bpp_, channel, ey[j], ey[j + 1], columns.data(), narrow);
        for (int i = 0; i < cx; ++i) {
            uint64_t n = static_cast<uint64_t>(ex[i + 1] - ex[i]) * (ey[j + 1] - ey[j]);
            uint64_t sum = 0;
            if (channel >= 0) {
                for (int x = ex[i]; x < ex[i + 1]; ++x) sum += columns[x];
            } else {
                sum = n * constant;
            }
            total += sum;
            // Neighbouring cells often hold the same number of texels, so the division is redone
            // only when the count changes.
            if (n != lastN) lastN = n, scale = n ? static_cast<float>(1.0 / (255.0 * n)) : 0.f;
            r.cells[static_cast<size_t>(j) * cx + i] = static_cast<float>(sum) * scale;
        }
    }
    // Taken from the texel total, not from the mean of the cells, whose sizes can differ. Texels
    // 255, 255, 0 in a row split into two cells give cells of 1 and 0 but a coverage of 2/3.
    r.coverage = static_cast<float>(static_cast<double>(total) / (255.0 * width_ * height_));
    r.hasError = false;
    return r;
}

float PaintTexture::Coverage(int channel) const {
    CoverageRequest q;
    // One cell spans the whole texture, and the result is computed from the CPU pixels before
    // returning.
    q.side = 1;
    q.channel = channel;
    return MeasureCoverage(q).coverage;
}

uint64_t PaintTexture::RequestCoverage(const CoverageRequest& request,
                                       std::function<void(const CoverageResult&)> onDone) {
    uint64_t id = ++g_nextCoverageId;
    int cx = std::clamp(request.side, 1, width_), cy = std::clamp(request.side, 1, height_);
    // RequestOnGpu() moves onDone away only once it can no longer return false, so the CPU path
    // below still has the callback.
    if (Graphics::hasDevice() && RequestOnGpu(id, request, cx, cy, onDone)) return id;
    PaintSystem::Answer a;
    a.result = MeasureCoverage(request);
    a.result.id = id;
    a.texture = weak_from_this();
    a.clearCount = clearCount_;
    a.owner = request.owner;
    a.hasOwner = request.owner.rawObject() != nullptr;
    a.onDone = std::move(onDone);
    World* w = World::Current();
    // Without a world there is no later frame to deliver in, so the callback runs before this
    // function returns the id.
    if (!w) {
        PaintWarnOnce("[PaintTexture] coverage was asked for with no world running; it is answered at once");
        if (PaintSystem::Finish(a) && a.onDone) a.onDone(a.result);
        return id;
    }
    w->System<PaintSystem>().Queue(std::move(a));
    return id;
}

bool PaintTexture::RequestOnGpu(uint64_t id, const CoverageRequest& request, int cx, int cy,
                                std::function<void(const CoverageResult&)>& onDone) {
    // The shader reads the GPU copy, so pending paint has to be uploaded first, whatever the apply
    // interval says.
    Apply();
    if (!texture_->NativeHandle()) return false;
    // The target is kept between requests and rebuilt only when the cell counts change.
    if (!cellsTarget_ || cellsTarget_->width() != cx || cellsTarget_->height() != cy) {
        if (cellsTarget_) cellsTarget_->Release();
        cellsTarget_ = RenderTexture::Create(cx, cy, 0, RenderTextureFormat::ARGB32);
        cellsTarget_->name = "PaintCoverageCells";
        cellsTarget_->SetFilterMode(FilterMode::Point);
    }
    if (!cellsTarget_->Create()) return false;
    int constant = 0;
    int channel = ChannelByte(format_, request.channel, constant);
    if (channel < 0) return false;  // a constant: the CPU answers without reading anything
    Material* mat = CoverageMaterial();
    Vector4 mask;
    // The dot product in the shader then picks this one channel.
    mask[channel] = 1.f;
    mat->SetVector("_Cells", Vector4(static_cast<float>(cx), static_cast<float>(cy), static_cast<float>(width_),
                                     static_cast<float>(height_)));
    mat->SetVector("_Channel", mask);
    // The blit redirects rendering to the cells, so the caller's active target is put back
    // afterwards.
    RenderTexture* previous = RenderTexture::active();
    Graphics::Blit(texture_.get(), cellsTarget_.get(), mat);
    RenderTexture::SetActive(previous);

    auto answer = std::make_shared<PaintSystem::Answer>();
    answer->result.id = id;
    answer->result.tag = request.tag;
    answer->result.requestFrame = FrameNow();
    answer->result.width = cx;
    answer->result.height = cy;
    answer->texture = weak_from_this();
    // Finish() compares this with the count at delivery: a request made at 2 and answered after
    // another Clear(), at 3, reports clearedSince.
    answer->clearCount = clearCount_;
    answer->owner = request.owner;
    answer->hasOwner = request.owner.rawObject() != nullptr;
    answer->onDone = std::move(onDone);
    int w = width_, h = height_;
    // Captures the answer and the sizes by value instead of this, because the texture may be
    // destroyed before the readback completes.
    AsyncGPUReadback::Request(cellsTarget_.get(), [answer, w, h](const AsyncGPUReadbackRequest& rb) {
        CoverageResult& r = answer->result;
        size_t cells = static_cast<size_t>(r.width) * r.height;
        // The size checks protect the indexing below. On an error the cells stay empty, and the
        // callback still runs with hasError set.
        r.hasError = rb.hasError || rb.width != r.width || rb.height != r.height || rb.data.size() < cells * 4;
        if (!r.hasError) {
            std::vector<int> ex = CellEdges(r.width, w), ey = CellEdges(r.height, h);
            r.cells.resize(cells);
            double total = 0;
            for (int j = 0; j < r.height; ++j)
                for (int i = 0; i < r.width; ++i) {
                    size_t k = static_cast<size_t>(j) * r.width + i;
                    // The shader writes the mean to all four channels, so the first byte will do.
                    // Eight bits limit a cell to steps of 1/255, coarser than the CPU measure.
                    float v = rb.data[k * 4] / 255.f;
                    r.cells[k] = v;
                    // Weighting by the cell's texel count makes the total a mean over texels, as
                    // on the CPU, even where cells differ in size.
                    total += static_cast<double>(v) * (ex[i + 1] - ex[i]) * (ey[j + 1] - ey[j]);
                }
            r.coverage = static_cast<float>(total / (static_cast<double>(w) * h));
        }
        if (PaintSystem::Finish(*answer) && answer->onDone) answer->onDone(r);
    });
    return true;
}

}  // namespace engine
