#pragma once
// A paint texture: pixels the CPU paints into (RGBA8, or one 8-bit channel for masks), mirrored to the
// GPU by the rectangle that changed, at most once per `applyInterval` of real time. Its Texture2D is
// what materials show; the pixels stay readable. Clear() puts back the start state (a colour, or the
// copy of a designer texture it was made from).
//
// Texel (x, y) has its centre at (x, y); rows run bottom-up as texture coordinates do. UVToTexel maps
// u = 0 and u = 1 onto the centres of the first and the last column (v likewise), never past them.
// Stamps are clipped at the edges; nothing outside the texture is ever written.
//
// Coverage: the mean of one channel (alpha by default), measured through a box downsample into a
// small grid of cells. RequestCoverage answers on a later frame, on the main thread, tagged with the
// request's id and the caller's tag; with a GPU the downsample and the read-back run there, without
// one the CPU measures the same cells at request time.
//
//   auto mask = engine::PaintTexture::Create(512, 512, engine::PaintFormat::R8, engine::Color::white);
//   renderer->material()->SetTexture("_MaskTex", mask->texture());
//   mask->StampUV(snowBrush, hit.textureCoord);                // shows within applyInterval
//   asked = mask->RequestCoverage({.side = 64, .tag = level, .owner = Self<Behaviour>()},
//       [self = Self<SnowGame>()](const engine::CoverageResult& r) {
//           if (r.hasError || r.id != self->asked || r.clearedSince) return;  // failed or stale
//           self->snowLeft = r.coverage;                                      // 0..1
//       });
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "engine/core/object.h"
#include "engine/math/math.h"
#include "engine/paint/paint_brush.h"
#include "engine/render/texture.h"

namespace engine {

enum class PaintFormat { RGBA32, R8 };

struct CoverageRequest {
    // Cells per axis of the box downsample, at most the texture's size on each axis (at least 1).
    int side = 128;
    // 0 r, 1 g, 2 b, 3 a; -1: alpha of an RGBA texture, the value of a one-channel one.
    int channel = -1;
    // Handed back untouched, so a caller can tell answers of its own requests apart.
    int64_t tag = 0;
    // When set and gone before the answer arrives, the answer is dropped.
    Ref<Object> owner = nullptr;
};

struct CoverageResult {
    uint64_t id = 0;  // what RequestCoverage returned
    int64_t tag = 0;
    bool hasError = true;
    float coverage = 0.f;       // mean of the channel over every texel, 0..1
    int width = 0, height = 0;  // cells
    std::vector<float> cells;   // cell means 0..1, rows from the bottom
    bool clearedSince = false;  // the texture was cleared after the request: the answer is stale
    int requestFrame = 0;
};

class PaintTexture : public std::enable_shared_from_this<PaintTexture> {
    struct Private {};

public:
    static std::shared_ptr<PaintTexture> Create(int width, int height, PaintFormat format = PaintFormat::RGBA32,
                                                Color clearColor = Color::clear);
    // Starts from (and clears back to) a copy of source's pixels: RGBA as they are, R8 from their red
    // channel (alpha for an Alpha8 source).
    static std::shared_ptr<PaintTexture> CopyOf(const Texture2D& source, PaintFormat format = PaintFormat::RGBA32);
    PaintTexture(Private, int width, int height, PaintFormat format);
    ~PaintTexture();
    PaintTexture(const PaintTexture&) = delete;
    PaintTexture& operator=(const PaintTexture&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    PaintFormat format() const { return format_; }
    int bytesPerTexel() const { return bpp_; }

    // What materials show: the GPU mirror of the pixels (point the material at it once).
    const std::shared_ptr<Texture2D>& texture() const { return texture_; }
    Texture* current() const { return texture_.get(); }

    // The raw bytes, rows bottom-up; writing through them needs MarkDirty.
    std::span<uint8_t> pixels() { return texture_->rawData(); }
    std::span<const uint8_t> pixels() const { return std::as_const(*texture_).rawData(); }
    // R8 texels read as (v, 0, 0, 255); outside the texture, clear.
    Color32 GetTexel(int x, int y) const;
    void SetTexel(int x, int y, Color32 c);
    void MarkDirty(int xMin, int yMin, int xMax, int yMax);

    // Back to the start state.
    void Clear();
    // A new start state of one colour (the texture is cleared to it).
    void SetClearColor(Color c);
    // The current pixels become the start state.
    void KeepAsStartState();
    uint64_t clearCount() const { return clearCount_; }
    // Moves on with every change (paint, clear, direct writes marked dirty).
    uint64_t version() const { return version_; }

    Vector2 UVToTexel(Vector2 uv) const;
    // True when a texel changed.
    bool Stamp(const PaintBrush& brush, Vector2 texel);
    bool StampUV(const PaintBrush& brush, Vector2 uv) { return Stamp(brush, UVToTexel(uv)); }
    // Stamps from `from` to `to` (texel positions), one every spacing × the brush's smaller side (at
    // least a texel), both ends included; returns how many stamps it made.
    int StampLine(const PaintBrush& brush, Vector2 from, Vector2 to, float spacing = 0.25f);

    // Uploads now; the frame loop calls ApplyIfDue on every texture that changed.
    float applyInterval = 0.01f;
    void Apply();
    bool ApplyIfDue(double realtimeNow);
    bool pendingUpload() const { return texture_->isDirty(); }

    // The measure at once, on the CPU.
    CoverageResult MeasureCoverage(const CoverageRequest& request = {}) const;
    float Coverage(int channel = -1) const;
    // The measure on a later frame (see the top of this header); returns the request's id.
    uint64_t RequestCoverage(const CoverageRequest& request, std::function<void(const CoverageResult&)> onDone);

    // Used by the mesh painter: marks for "each texel once per stamp".
    uint16_t* StampMarks();
    uint16_t NextStampSerial();

private:
    friend class PaintRaster;
    friend class PaintSystem;
    void Changed(int xMin, int yMin, int xMax, int yMax);
    void Track();
    bool RequestOnGpu(uint64_t id, const CoverageRequest& request, int cellsX, int cellsY,
                      std::function<void(const CoverageResult&)>& onDone);

    int width_ = 0, height_ = 0;
    PaintFormat format_;
    int bpp_ = 4;
    std::shared_ptr<Texture2D> texture_;
    std::vector<uint8_t> start_;  // the start state; empty means every texel is startColor_
    Color32 startColor_{};
    uint64_t clearCount_ = 0;
    uint64_t version_ = 1;
    double lastApply_ = -1e30;
    const void* trackedIn_ = nullptr;  // the world whose paint system uploads this texture
    std::vector<uint16_t> marks_;
    uint16_t serial_ = 0;
    std::shared_ptr<RenderTexture> cellsTarget_;  // the GPU downsample target, reused while its size holds
};

}  // namespace engine
