#include "engine/paint/paint_raster.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>
#include <set>
#include <string>
#include <type_traits>

#include "engine/core/log.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {

void PaintWarnOnce(std::string_view message) {
    static std::mutex mutex;
    static std::set<std::string, std::less<>> seen;
    {
        std::lock_guard lock(mutex);
        if (seen.count(message)) return;
        seen.emplace(message);
    }
    Log::Warning(message);
}

namespace {

// Four texels at a time through the compiler's vector types (SSE on x86, NEON on ARM).
typedef float F4 __attribute__((vector_size(16)));
typedef int32_t I4 __attribute__((vector_size(16)));
typedef uint32_t U4 __attribute__((vector_size(16)));
typedef uint8_t B4 __attribute__((vector_size(4)));

inline F4 Splat(float v) { return F4{v, v, v, v}; }
inline bool Any(I4 m) {
#if defined(__SSE2__)
    return _mm_movemask_ps(reinterpret_cast<__m128>(m)) != 0;
#else
    return (m[0] | m[1] | m[2] | m[3]) != 0;
#endif
}
inline bool All(I4 m) {
#if defined(__SSE2__)
    return _mm_movemask_ps(reinterpret_cast<__m128>(m)) == 15;
#else
    return (m[0] & m[1] & m[2] & m[3]) != 0;
#endif
}
inline F4 Clamp255(F4 v) {
    v = v < Splat(0.f) ? Splat(0.f) : v;
    return v > Splat(255.f) ? Splat(255.f) : v;
}
inline F4 Sqrt4(F4 v) {
#if defined(__SSE2__)
    return reinterpret_cast<F4>(_mm_sqrt_ps(reinterpret_cast<__m128>(v)));
#else
    return F4{std::sqrt(v[0]), std::sqrt(v[1]), std::sqrt(v[2]), std::sqrt(v[3])};
#endif
}
// Nearest integer of values in 0..255.
inline I4 Round4(F4 v) { return __builtin_convertvector(v + Splat(0.5f), I4); }

struct Ink {
    F4 r, g, b, a;  // brush colour, 0..255, in every lane
    float ca;       // brush alpha, 0..1
    // The colour as the texels hold it, and whether painting it over itself keeps it to the bit: every
    // blend of the colour with its own rounding rounds back to it unless a channel sits near a half.
    uint32_t rgb = 0;
    bool keepsItself = false;
};

// What a stamp of strength w does to four texels, each channel a vector of 0..255. Lanes whose
// texel must stay as it is are switched off in `live`.
template <PaintBlend B>
struct Blend {
    static void Rgba(const Ink& k, F4& r, F4& g, F4& b, F4& a, F4 w, I4& live) {
        if constexpr (B == PaintBlend::Normal) {
            F4 as = w * k.ca;
            // Over clear texels the colour is the brush's; over opaque ones a plain mix: no division.
            if (All(a == Splat(0.f))) {
                live &= as > Splat(0.f);
                r = k.r, g = k.g, b = k.b, a = as * 255.f;
                return;
            }
            if (All(a == Splat(255.f))) {
                r += (k.r - r) * as, g += (k.g - g) * as, b += (k.b - b) * as;
                return;
            }
            F4 keep = a * (1.f - as);
            F4 oa = as * 255.f + keep;
            live &= oa > Splat(0.f);
            F4 inv = Splat(1.f) / (oa > Splat(0.f) ? oa : Splat(1.f));
            F4 s = as * 255.f;
            r = (k.r * s + r * keep) * inv;
            g = (k.g * s + g * keep) * inv;
            b = (k.b * s + b * keep) * inv;
            a = oa;
        } else if constexpr (B == PaintBlend::Replace) {
            r += (k.r - r) * w, g += (k.g - g) * w, b += (k.b - b) * w, a += (k.a - a) * w;
        } else if constexpr (B == PaintBlend::Add) {
            r += k.r * w, g += k.g * w, b += k.b * w, a += k.a * w;
        } else if constexpr (B == PaintBlend::Subtract) {
            r -= k.r * w, g -= k.g * w, b -= k.b * w, a -= k.a * w;
        } else if constexpr (B == PaintBlend::Multiply) {
            r *= 1.f + (k.r * (1.f / 255.f) - 1.f) * w;
            g *= 1.f + (k.g * (1.f / 255.f) - 1.f) * w;
            b *= 1.f + (k.b * (1.f / 255.f) - 1.f) * w;
            a *= 1.f + (k.a * (1.f / 255.f) - 1.f) * w;
        } else {
            a *= 1.f - w;
        }
    }
    static void Mask(const Ink& k, F4& v, F4 w) {
        if constexpr (B == PaintBlend::Normal)
            v += (k.r - v) * (w * k.ca);
        else if constexpr (B == PaintBlend::Replace)
            v += (k.r - v) * w;
        else if constexpr (B == PaintBlend::Add)
            v += k.r * w;
        else if constexpr (B == PaintBlend::Subtract)
            v -= k.r * w;
        else if constexpr (B == PaintBlend::Multiply)
            v *= 1.f + (k.r * (1.f / 255.f) - 1.f) * w;
        else
            v *= 1.f - w;
    }
};

// Four texels of a format: read them, blend the live lanes, write them back; true when one changed.
// With one strength for every texel (a hard brush) a texel's result depends on its old value only:
// runs of equal texels (a fresh layer, a finished coat) reuse the last result.
struct Memo {
    bool on = false;
    bool valid = false;
    uint32_t before = 0, after = 0;
};

struct Rgba {
    static constexpr int kBytes = 4;
    template <PaintBlend B>
    static bool Apply(uint8_t* p, F4 w, I4 live, const Ink& k, Memo& memo) {
        U4 old;
        std::memcpy(&old, p, 16);
        bool uniform = memo.on && All(live) && old[0] == old[1] && old[0] == old[2] && old[0] == old[3];
        if (uniform && memo.valid && memo.before == old[0]) {
            if (memo.after == old[0]) return false;
            U4 out = U4{memo.after, memo.after, memo.after, memo.after};
            std::memcpy(p, &out, 16);
            return true;
        }
        U4 byte = U4{255, 255, 255, 255};
        if constexpr (B == PaintBlend::Normal) {
            // A coat over texels of the brush's own colour changes only their cover.
            const U4 colour = U4{0xFFFFFFu, 0xFFFFFFu, 0xFFFFFFu, 0xFFFFFFu};
            if (k.keepsItself && All(I4((old & colour) == k.rgb))) {
                F4 a = __builtin_convertvector(I4(old >> 24), F4);
                F4 as = w * k.ca;
                F4 oa = as * 255.f + a * (1.f - as);
                live &= oa > Splat(0.f);
                U4 word = (old & colour) | (U4(Round4(oa)) << 24);
                U4 out = live != 0 ? word : old;
                if (!Any(I4(out != old))) return false;
                std::memcpy(p, &out, 16);
                return true;
            }
        }
        F4 r = __builtin_convertvector(I4(old & byte), F4);
        F4 g = __builtin_convertvector(I4((old >> 8) & byte), F4);
        F4 b = __builtin_convertvector(I4((old >> 16) & byte), F4);
        F4 a = __builtin_convertvector(I4(old >> 24), F4);
        Blend<B>::Rgba(k, r, g, b, a, w, live);
        if constexpr (B == PaintBlend::Add || B == PaintBlend::Subtract) {
            r = Clamp255(r), g = Clamp255(g), b = Clamp255(b), a = Clamp255(a);
        }
        // The other blends mix values of 0..255 and stay inside it.
        U4 word = U4(Round4(r)) | (U4(Round4(g)) << 8) | (U4(Round4(b)) << 16) | (U4(Round4(a)) << 24);
        U4 out = live != 0 ? word : old;
        if (uniform && All(live)) memo.valid = true, memo.before = old[0], memo.after = out[0];
        if (!Any(I4(out != old))) return false;
        std::memcpy(p, &out, 16);
        return true;
    }
};

struct Mask {
    static constexpr int kBytes = 1;
    template <PaintBlend B>
    static bool Apply(uint8_t* p, F4 w, I4 live, const Ink& k, Memo&) {
        B4 old;
        std::memcpy(&old, p, 4);
        F4 v = __builtin_convertvector(old, F4);
        Blend<B>::Mask(k, v, w);
        if constexpr (B == PaintBlend::Add || B == PaintBlend::Subtract) v = Clamp255(v);
        B4 now = __builtin_convertvector(Round4(v), B4);
        B4 on = __builtin_convertvector(live, B4);
        B4 out = on != 0 ? now : old;
        uint32_t a, b;
        std::memcpy(&a, &out, 4);
        std::memcpy(&b, &old, 4);
        if (a == b) return false;
        std::memcpy(p, &out, 4);
        return true;
    }
};

Ink MakeInk(const PaintBrush& brush) {
    Ink k;
    auto c = [](float v) { return std::clamp(v, 0.f, 1.f) * 255.f; };
    k.r = Splat(c(brush.color.r));
    k.g = Splat(c(brush.color.g));
    k.b = Splat(c(brush.color.b));
    k.a = Splat(c(brush.color.a));
    k.ca = std::clamp(brush.color.a, 0.f, 1.f);
    k.keepsItself = true;
    for (int i = 0; i < 3; ++i) {
        const float v = c(i == 0 ? brush.color.r : i == 1 ? brush.color.g : brush.color.b);
        const auto rounded = static_cast<uint32_t>(v + 0.5f);
        k.rgb |= rounded << (8 * i);
        k.keepsItself &= std::fabs(v - std::floor(v) - 0.5f) > 0.01f;
    }
    return k;
}

// Calls fn(format, blend) with both as types, so each pair gets its own loop.
template <class Fn>
void WithOp(PaintFormat format, PaintBlend blend, Fn&& fn) {
    auto go = [&](auto fmt) {
        switch (blend) {
            case PaintBlend::Normal:
                return fn(fmt, std::integral_constant<PaintBlend, PaintBlend::Normal>{});
            case PaintBlend::Replace:
                return fn(fmt, std::integral_constant<PaintBlend, PaintBlend::Replace>{});
            case PaintBlend::Add:
                return fn(fmt, std::integral_constant<PaintBlend, PaintBlend::Add>{});
            case PaintBlend::Subtract:
                return fn(fmt, std::integral_constant<PaintBlend, PaintBlend::Subtract>{});
            case PaintBlend::Multiply:
                return fn(fmt, std::integral_constant<PaintBlend, PaintBlend::Multiply>{});
            case PaintBlend::Erase:
                return fn(fmt, std::integral_constant<PaintBlend, PaintBlend::Erase>{});
        }
    };
    if (format == PaintFormat::RGBA32)
        go(Rgba{});
    else
        go(Mask{});
}

enum class Kind { Hard, Soft, Shaped };

// The footprint's strength (times opacity) at local positions lx, ly with squared depth lz2.
struct Footprint {
    float opacity = 1.f;
    float hardness = 1.f;
    float softScale = 1.f;  // 1 / (1 - hardness)
    const uint8_t* shape = nullptr;
    int sw = 0, sh = 0, sbpp = 4, schan = 3;

    float ShapeAt(float lx, float ly, float lz2) const {
        if (lx < -1.f || lx > 1.f || ly < -1.f || ly > 1.f || lz2 > 1.f) return 0.f;
        // Bilinear over the shape's texel centres, held at its edges.
        float fx = std::clamp((lx + 1.f) * 0.5f * sw - 0.5f, 0.f, static_cast<float>(sw - 1));
        float fy = std::clamp((ly + 1.f) * 0.5f * sh - 0.5f, 0.f, static_cast<float>(sh - 1));
        int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);
        int x1 = std::min(x0 + 1, sw - 1), y1 = std::min(y0 + 1, sh - 1);
        float tx = fx - x0, ty = fy - y0;
        auto at = [&](int x, int y) {
            return static_cast<float>(shape[(static_cast<size_t>(y) * sw + x) * sbpp + schan]);
        };
        float a = at(x0, y0) + (at(x1, y0) - at(x0, y0)) * tx;
        float b = at(x0, y1) + (at(x1, y1) - at(x0, y1)) * tx;
        return opacity * (a + (b - a) * ty) * (1.f / 255.f);
    }

    template <Kind K>
    F4 Weights(F4 lx, F4 ly, F4 lz2) const {
        if constexpr (K == Kind::Shaped) {
            return F4{ShapeAt(lx[0], ly[0], lz2[0]), ShapeAt(lx[1], ly[1], lz2[1]), ShapeAt(lx[2], ly[2], lz2[2]),
                      ShapeAt(lx[3], ly[3], lz2[3])};
        } else {
            F4 r2 = lx * lx + ly * ly + lz2;
            I4 inside = r2 <= Splat(1.f);
            F4 w;
            if constexpr (K == Kind::Hard) {
                w = Splat(opacity);
            } else {
                F4 r = Sqrt4(r2);
                w = r <= Splat(hardness) ? Splat(opacity) : (Splat(1.f) - r) * (opacity * softScale);
            }
            return inside != 0 ? w : Splat(0.f);
        }
    }
};

bool MakeFootprint(const PaintBrush& brush, Footprint& fp, Kind& kind) {
    fp.opacity = std::clamp(brush.opacity, 0.f, 1.f);
    if (fp.opacity <= 0.f) return false;
    if (brush.shape) {
        const Texture2D& s = *brush.shape;
        if (s.width() <= 0 || s.height() <= 0) return false;
        fp.shape = s.rawData().data();
        fp.sw = s.width();
        fp.sh = s.height();
        fp.sbpp = BytesPerPixel(s.format());
        // RGBA shapes mask by alpha; RGB by red; R8 and Alpha8 by their one byte.
        fp.schan = s.format() == TextureFormat::RGBA32 ? 3 : 0;
        kind = Kind::Shaped;
        return true;
    }
    fp.hardness = std::clamp(brush.hardness, 0.f, 1.f);
    if (fp.hardness >= 1.f) {
        kind = Kind::Hard;
    } else {
        kind = Kind::Soft;
        fp.softScale = 1.f / (1.f - fp.hardness);
    }
    return true;
}

template <class Fn>
void WithKind(Kind kind, Fn&& fn) {
    switch (kind) {
        case Kind::Hard:
            return fn(std::integral_constant<Kind, Kind::Hard>{});
        case Kind::Soft:
            return fn(std::integral_constant<Kind, Kind::Soft>{});
        case Kind::Shaped:
            return fn(std::integral_constant<Kind, Kind::Shaped>{});
    }
}

struct Box {
    int x0, y0, x1, y1;  // inclusive
    bool empty() const { return x0 > x1 || y0 > y1; }
};

Box Clip(float cx, float cy, float ex, float ey, int w, int h) {
    Box b;
    b.x0 = std::max(0, static_cast<int>(std::ceil(cx - ex)));
    b.x1 = std::min(w - 1, static_cast<int>(std::floor(cx + ex)));
    b.y0 = std::max(0, static_cast<int>(std::ceil(cy - ey)));
    b.y1 = std::min(h - 1, static_cast<int>(std::floor(cy + ey)));
    return b;
}

// Rows of a large layer lie a page or more apart, where the hardware looks no further ahead: the box's
// span two rows on is asked for while this row is painted, so that it is near when its turn comes.
inline void PrefetchAhead(const uint8_t* px, int width, int bytesPerTexel, const Box& b, int y) {
    if (y + 2 > b.y1) return;
    const uint8_t* row = px + static_cast<size_t>(y + 2) * width * bytesPerTexel;
    for (int x = b.x0 * bytesPerTexel; x <= b.x1 * bytesPerTexel; x += 64) __builtin_prefetch(row + x, 1);
}

// Where the quadratic |base + step * x|^2 stays at or below limit: [x0, x1] narrowed, with a texel
// of slack each side (the per-texel weight test has the last word at the rim). False when nowhere.
bool RoundSpan(const F4& base, const F4& step, float limit, int& x0, int& x1) {
    float qa = step[0] * step[0] + step[1] * step[1] + step[2] * step[2];
    float qb = 2.f * (step[0] * base[0] + step[1] * base[1] + step[2] * base[2]);
    float qc = base[0] * base[0] + base[1] * base[1] + base[2] * base[2] - limit;
    if (qa <= 1e-20f) return qc <= 0.f;
    float disc = qb * qb - 4.f * qa * qc;
    if (disc < 0.f) return false;
    float root = std::sqrt(disc), inv = 0.5f / qa;
    x0 = std::max(x0, static_cast<int>(std::floor((-qb - root) * inv)) - 1);
    x1 = std::min(x1, static_cast<int>(std::ceil((-qb + root) * inv)) + 1);
    return x0 <= x1;
}

// One row of texels x0..x1 (all inside the texture), four at a time. Local footprint coordinates
// are affine in x: l = base + step * x (components x, y, depth). With marks, a texel already painted
// under `serial` is skipped and every texel painted is marked.
template <class Fmt, PaintBlend B, Kind K>
bool PaintRow(uint8_t* row, int x0, int x1, int width, F4 base, F4 step, const Footprint& fp, const Ink& k,
              uint16_t* marks, uint16_t serial) {
    bool changed = false;
    const F4 lane = {0.f, 1.f, 2.f, 3.f};
    const Footprint f = fp;
    const Ink ink = k;
    Memo memo;
    memo.on = K == Kind::Hard;
    for (int x = x0; x <= x1; x += 4) {
        F4 fx = Splat(static_cast<float>(x)) + lane;
        F4 lx = base[0] + step[0] * fx, ly = base[1] + step[1] * fx, lz = base[2] + step[2] * fx;
        F4 w = f.template Weights<K>(lx, ly, lz * lz);
        w = fx <= Splat(static_cast<float>(x1)) ? w : Splat(0.f);
        I4 live = w > Splat(0.f);
        if (!Any(live)) continue;
        if (marks) {
            for (int i = 0; i < 4; ++i) {
                if (!live[i]) continue;
                if (marks[x + i] == serial)
                    live[i] = 0;
                else
                    marks[x + i] = serial;
            }
            if (!Any(live)) continue;
        }
        uint8_t* p = row + static_cast<size_t>(x) * Fmt::kBytes;
        if (x + 3 < width) {
            changed |= Fmt::template Apply<B>(p, w, live, ink, memo);
        } else {
            // The last texels of a row: work on a copy so nothing past the texture is touched.
            uint8_t tmp[16] = {};
            size_t n = static_cast<size_t>(width - x) * Fmt::kBytes;
            std::memcpy(tmp, p, n);
            if (Fmt::template Apply<B>(tmp, w, live, ink, memo)) {
                std::memcpy(p, tmp, n);
                changed = true;
            }
        }
    }
    return changed;
}

}  // namespace

bool PaintRaster::Stamp(PaintTexture& target, const PaintBrush& brush, Vector2 center) {
    if (const char* why = brush.Problem()) {
        PaintWarnOnce(std::string("[PaintTexture] ") + why + "; nothing is painted");
        return false;
    }
    if (!std::isfinite(center.x) || !std::isfinite(center.y)) {
        PaintWarnOnce("[PaintTexture] a stamp position is not a number; nothing is painted");
        return false;
    }
    if (brush.space == BrushSpace::World)
        PaintWarnOnce("[PaintTexture] a world-space brush was stamped in texel space; its size is taken as texels");
    Footprint fp;
    Kind kind;
    if (!MakeFootprint(brush, fp, kind)) return false;
    float rx = brush.size.x * 0.5f, ry = brush.size.y * 0.5f;
    float rad = brush.angle * Mathf::Deg2Rad;
    float cs = std::cos(rad), sn = std::sin(rad);
    float ex, ey;
    if (kind == Kind::Shaped) {
        ex = std::fabs(rx * cs) + std::fabs(ry * sn);
        ey = std::fabs(rx * sn) + std::fabs(ry * cs);
    } else {
        ex = std::sqrt(rx * cs * rx * cs + ry * sn * ry * sn);
        ey = std::sqrt(rx * sn * rx * sn + ry * cs * ry * cs);
    }
    Box b = Clip(center.x, center.y, ex, ey, target.width(), target.height());
    if (b.empty()) return false;
    // Local footprint coordinates per texel step in x and in y.
    float lxdx = cs / rx, lxdy = sn / rx, lydx = -sn / ry, lydy = cs / ry;
    uint8_t* px = target.pixels().data();
    int W = target.width();
    Ink ink = MakeInk(brush);
    bool changed = false;
    WithOp(target.format(), brush.blend, [&](auto fmt, auto blend) {
        using Fmt = decltype(fmt);
        constexpr PaintBlend B = decltype(blend)::value;
        WithKind(kind, [&](auto k) {
            constexpr Kind K = decltype(k)::value;
            F4 step = {lxdx, lydx, 0.f, 0.f};
            for (int y = b.y0; y <= b.y1; ++y) {
                PrefetchAhead(px, W, Fmt::kBytes, b, y);
                float dy = y - center.y;
                F4 base = {dy * lxdy - center.x * lxdx, dy * lydy - center.x * lydx, 0.f, 0.f};
                int x0 = b.x0, x1 = b.x1;
                if (K != Kind::Shaped && !RoundSpan(base, step, 1.f, x0, x1)) continue;
                uint8_t* row = px + static_cast<size_t>(y) * W * Fmt::kBytes;
                changed |= PaintRow<Fmt, B, K>(row, x0, x1, W, base, step, fp, ink, nullptr, 0);
            }
        });
    });
    if (changed) target.Changed(b.x0, b.y0, b.x1, b.y1);
    return changed;
}

BrushVolume PaintRaster::VolumeOf(const PaintBrush& brush, const Vector3& center, const Vector3& normal) {
    BrushVolume v;
    v.center = center;
    Vector3 n = normal.sqrMagnitude() > 1e-12f ? normal.normalized() : Vector3::forward;
    // Any frame across the normal; the angle turns it about the normal.
    Vector3 helper = std::fabs(n.y) < 0.99f ? Vector3::up : Vector3::right;
    Vector3 right = Vector3::Cross(helper, n).normalized();
    Vector3 up = Vector3::Cross(n, right);
    float rad = brush.angle * Mathf::Deg2Rad;
    float cs = std::cos(rad), sn = std::sin(rad);
    Vector3 ax = right * cs + up * sn, ay = up * cs - right * sn;
    float a = std::max(brush.size.x * 0.5f, 1e-6f), b = std::max(brush.size.y * 0.5f, 1e-6f);
    float depth = std::max(a, b);
    v.axisX = ax / a;
    v.axisY = ay / b;
    v.axisZ = n / depth;
    v.boundingRadius = brush.shape ? std::sqrt(a * a + b * b + depth * depth) : depth;
    return v;
}

namespace {

int64_t FloorDiv(int64_t a, int64_t b) {  // b > 0
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}
int64_t CeilDiv(int64_t a, int64_t b) {  // b > 0
    return a >= 0 ? (a + b - 1) / b : -((-a) / b);
}

}  // namespace

bool PaintRaster::Triangle(PaintTexture& target, const PaintBrush& brush, const BrushVolume& vol, const Vector2 t[3],
                           const Vector3 p[3], uint16_t serial) {
    Footprint fp;
    Kind kind;
    if (!MakeFootprint(brush, fp, kind)) return false;
    // Affine map from texel position to world position over the triangle's plane.
    double m00 = t[1].x - t[0].x, m10 = t[1].y - t[0].y, m01 = t[2].x - t[0].x, m11 = t[2].y - t[0].y;
    double det = m00 * m11 - m10 * m01;
    if (std::fabs(det) < 1e-9) return false;  // no texture area: nothing of this triangle is shown
    Vector3 e1 = p[1] - p[0], e2 = p[2] - p[0];
    Vector3 ex = (e1 * static_cast<float>(m11) - e2 * static_cast<float>(m10)) / static_cast<float>(det);
    Vector3 ey = (e2 * static_cast<float>(m00) - e1 * static_cast<float>(m01)) / static_cast<float>(det);
    // Local brush coordinates are affine in the texel position: l = l0 + gx * x + gy * y.
    Vector3 d0 = p[0] - vol.center;
    Vector3 gx(Vector3::Dot(ex, vol.axisX), Vector3::Dot(ex, vol.axisY), Vector3::Dot(ex, vol.axisZ));
    Vector3 gy(Vector3::Dot(ey, vol.axisX), Vector3::Dot(ey, vol.axisY), Vector3::Dot(ey, vol.axisZ));
    Vector3 l0(Vector3::Dot(d0, vol.axisX), Vector3::Dot(d0, vol.axisY), Vector3::Dot(d0, vol.axisZ));
    l0 = l0 - gx * t[0].x - gy * t[0].y;
    // Where the volume meets the plane: the ellipse |l|^2 <= limit around its nearest point.
    double g00 = Vector3::Dot(gx, gx), g01 = Vector3::Dot(gx, gy), g11 = Vector3::Dot(gy, gy);
    double gdet = g00 * g11 - g01 * g01;
    if (gdet <= 1e-18) return false;
    double bx = Vector3::Dot(gx, l0), by = Vector3::Dot(gy, l0);
    double cx = -(g11 * bx - g01 * by) / gdet, cy = -(g00 * by - g01 * bx) / gdet;
    Vector3 lc = l0 + gx * static_cast<float>(cx) + gy * static_cast<float>(cy);
    float limit = kind == Kind::Shaped ? 3.f : 1.f;  // a shaped volume is the cube the unit ball sits in
    double rest = limit - Vector3::Dot(lc, lc);
    if (rest <= 0) return false;
    double hx = std::sqrt(rest * g11 / gdet), hy = std::sqrt(rest * g00 / gdet);
    Box b = Clip(static_cast<float>(cx), static_cast<float>(cy), static_cast<float>(hx), static_cast<float>(hy),
                 target.width(), target.height());
    float tminx = std::min({t[0].x, t[1].x, t[2].x}), tmaxx = std::max({t[0].x, t[1].x, t[2].x});
    float tminy = std::min({t[0].y, t[1].y, t[2].y}), tmaxy = std::max({t[0].y, t[1].y, t[2].y});
    b.x0 = std::max(b.x0, static_cast<int>(std::ceil(tminx)));
    b.x1 = std::min(b.x1, static_cast<int>(std::floor(tmaxx)));
    b.y0 = std::max(b.y0, static_cast<int>(std::ceil(tminy)));
    b.y1 = std::min(b.y1, static_cast<int>(std::floor(tmaxy)));
    if (b.empty()) return false;

    // Edge functions in 1/256 texel fixed point, counter-clockwise, with the top-left rule so a texel on
    // an edge two triangles share is painted by exactly one of them.
    int64_t X[3], Y[3];
    for (int i = 0; i < 3; ++i) X[i] = std::llround(t[i].x * 256.0), Y[i] = std::llround(t[i].y * 256.0);
    int64_t area = (X[1] - X[0]) * (Y[2] - Y[0]) - (Y[1] - Y[0]) * (X[2] - X[0]);
    if (area == 0) return false;
    int order[3] = {0, 1, 2};
    if (area < 0) std::swap(order[1], order[2]);
    int64_t ax[3], ay[3], bias[3];
    for (int e = 0; e < 3; ++e) {
        int a = order[e], c = order[(e + 1) % 3];
        ax[e] = X[c] - X[a];
        ay[e] = Y[c] - Y[a];
        bool topLeft = ay[e] < 0 || (ay[e] == 0 && ax[e] < 0);
        bias[e] = topLeft ? 0 : -1;  // E >= 0 on top-left edges, E > 0 elsewhere
    }

    uint16_t* marks = target.StampMarks();
    uint8_t* px = target.pixels().data();
    int W = target.width();
    Ink ink = MakeInk(brush);
    bool changed = false;
    int cx0 = b.x1 + 1, cy0 = b.y1 + 1, cx1 = -1, cy1 = -1;
    WithOp(target.format(), brush.blend, [&](auto fmt, auto blend) {
        using Fmt = decltype(fmt);
        constexpr PaintBlend B = decltype(blend)::value;
        WithKind(kind, [&](auto k) {
            constexpr Kind K = decltype(k)::value;
            F4 step = {gx.x, gx.y, gx.z, 0.f};
            for (int y = b.y0; y <= b.y1; ++y) {
                PrefetchAhead(px, W, Fmt::kBytes, b, y);
                // The triangle's texels on this row, exactly: E(x) = e0 + slope * x >= 0 for every edge.
                int64_t lo = b.x0, hi = b.x1;
                int64_t py = int64_t(y) * 256;
                for (int e = 0; e < 3 && lo <= hi; ++e) {
                    int a = order[e];
                    int64_t e0 = ax[e] * (py - Y[a]) + ay[e] * X[a] + bias[e];
                    int64_t slope = -ay[e] * 256;
                    if (slope == 0) {
                        if (e0 < 0) lo = hi + 1;
                    } else if (slope > 0) {
                        lo = std::max(lo, CeilDiv(-e0, slope));
                    } else {
                        hi = std::min(hi, FloorDiv(e0, -slope));
                    }
                }
                if (lo > hi) continue;
                int x0 = static_cast<int>(lo), x1 = static_cast<int>(hi);
                Vector3 rowBase = l0 + gy * static_cast<float>(y);
                F4 base = {rowBase.x, rowBase.y, rowBase.z, 0.f};
                if (!RoundSpan(base, step, limit, x0, x1)) continue;
                x0 = std::max(x0, static_cast<int>(lo));
                x1 = std::min(x1, static_cast<int>(hi));
                if (x0 > x1) continue;
                size_t rowStart = static_cast<size_t>(y) * W;
                if (PaintRow<Fmt, B, K>(px + rowStart * Fmt::kBytes, x0, x1, W, base, step, fp, ink, marks + rowStart,
                                        serial)) {
                    changed = true;
                    cx0 = std::min(cx0, x0), cx1 = std::max(cx1, x1);
                    cy0 = std::min(cy0, y), cy1 = std::max(cy1, y);
                }
            }
        });
    });
    if (changed) target.Changed(cx0, cy0, cx1, cy1);
    return changed;
}

}  // namespace engine
