#include "engine/paint/paint_raster.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>
#include <set>
#include <string>

#include "engine/core/log.h"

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

inline uint8_t ToByte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.f, 255.f) + 0.5f); }

struct Ink {
    float c[4];  // brush colour, 0..255
    float ca;    // brush alpha, 0..1
};

// Each blend writes one texel for strength w (0..1] and says whether a byte changed.
template <PaintBlend B>
struct RgbaOp {
    Ink k;
    bool operator()(uint8_t* p, float w) const {
        uint8_t o[4];
        if constexpr (B == PaintBlend::Normal) {
            float as = w * k.ca;
            float keep = p[3] * (1.f - as);
            float oa = as * 255.f + keep;
            if (oa <= 0.f) return false;
            float inv = 1.f / oa, src = as * 255.f;
            for (int i = 0; i < 3; ++i) o[i] = ToByte((k.c[i] * src + p[i] * keep) * inv);
            o[3] = ToByte(oa);
        } else if constexpr (B == PaintBlend::Replace) {
            for (int i = 0; i < 4; ++i) o[i] = ToByte(p[i] + (k.c[i] - p[i]) * w);
        } else if constexpr (B == PaintBlend::Add) {
            for (int i = 0; i < 4; ++i) o[i] = ToByte(p[i] + k.c[i] * w);
        } else if constexpr (B == PaintBlend::Subtract) {
            for (int i = 0; i < 4; ++i) o[i] = ToByte(p[i] - k.c[i] * w);
        } else if constexpr (B == PaintBlend::Multiply) {
            for (int i = 0; i < 4; ++i) o[i] = ToByte(p[i] * (1.f + (k.c[i] * (1.f / 255.f) - 1.f) * w));
        } else {
            o[0] = p[0], o[1] = p[1], o[2] = p[2];
            o[3] = ToByte(p[3] * (1.f - w));
        }
        if (std::memcmp(o, p, 4) == 0) return false;
        std::memcpy(p, o, 4);
        return true;
    }
};

template <PaintBlend B>
struct MaskOp {
    Ink k;
    bool operator()(uint8_t* p, float w) const {
        float v = *p, c = k.c[0];
        float r;
        if constexpr (B == PaintBlend::Normal) r = v + (c - v) * w * k.ca;
        else if constexpr (B == PaintBlend::Replace) r = v + (c - v) * w;
        else if constexpr (B == PaintBlend::Add) r = v + c * w;
        else if constexpr (B == PaintBlend::Subtract) r = v - c * w;
        else if constexpr (B == PaintBlend::Multiply) r = v * (1.f + (c * (1.f / 255.f) - 1.f) * w);
        else r = v * (1.f - w);
        uint8_t o = ToByte(r);
        if (o == *p) return false;
        *p = o;
        return true;
    }
};

template <class Fn>
void WithOp(PaintFormat format, const PaintBrush& brush, Fn&& fn) {
    Ink k;
    k.c[0] = std::clamp(brush.color.r, 0.f, 1.f) * 255.f;
    k.c[1] = std::clamp(brush.color.g, 0.f, 1.f) * 255.f;
    k.c[2] = std::clamp(brush.color.b, 0.f, 1.f) * 255.f;
    k.c[3] = std::clamp(brush.color.a, 0.f, 1.f) * 255.f;
    k.ca = k.c[3] / 255.f;
    auto pick = [&](auto op) { fn(op); };
    if (format == PaintFormat::RGBA32) {
        switch (brush.blend) {
            case PaintBlend::Normal: return pick(RgbaOp<PaintBlend::Normal>{k});
            case PaintBlend::Replace: return pick(RgbaOp<PaintBlend::Replace>{k});
            case PaintBlend::Add: return pick(RgbaOp<PaintBlend::Add>{k});
            case PaintBlend::Subtract: return pick(RgbaOp<PaintBlend::Subtract>{k});
            case PaintBlend::Multiply: return pick(RgbaOp<PaintBlend::Multiply>{k});
            case PaintBlend::Erase: return pick(RgbaOp<PaintBlend::Erase>{k});
        }
    } else {
        switch (brush.blend) {
            case PaintBlend::Normal: return pick(MaskOp<PaintBlend::Normal>{k});
            case PaintBlend::Replace: return pick(MaskOp<PaintBlend::Replace>{k});
            case PaintBlend::Add: return pick(MaskOp<PaintBlend::Add>{k});
            case PaintBlend::Subtract: return pick(MaskOp<PaintBlend::Subtract>{k});
            case PaintBlend::Multiply: return pick(MaskOp<PaintBlend::Multiply>{k});
            case PaintBlend::Erase: return pick(MaskOp<PaintBlend::Erase>{k});
        }
    }
}

// The footprint's strength at local position (lx, ly) with the squared depth lz2, times opacity.
enum class Kind { Hard, Soft, Shaped };

struct Footprint {
    float opacity = 1.f;
    float hardness = 1.f;
    float softScale = 1.f;  // 1 / (1 - hardness)
    const uint8_t* shape = nullptr;
    int sw = 0, sh = 0, sbpp = 4, schan = 3;

    template <Kind K>
    float Weight(float lx, float ly, float lz2) const {
        if constexpr (K == Kind::Shaped) {
            if (lx < -1.f || lx > 1.f || ly < -1.f || ly > 1.f || lz2 > 1.f) return 0.f;
            // Bilinear over the shape's texel centres, held at its edges.
            float fx = (lx + 1.f) * 0.5f * sw - 0.5f, fy = (ly + 1.f) * 0.5f * sh - 0.5f;
            fx = std::clamp(fx, 0.f, static_cast<float>(sw - 1));
            fy = std::clamp(fy, 0.f, static_cast<float>(sh - 1));
            int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);
            int x1 = std::min(x0 + 1, sw - 1), y1 = std::min(y0 + 1, sh - 1);
            float tx = fx - x0, ty = fy - y0;
            auto at = [&](int x, int y) { return static_cast<float>(shape[(static_cast<size_t>(y) * sw + x) * sbpp + schan]); };
            float a = at(x0, y0) + (at(x1, y0) - at(x0, y0)) * tx;
            float b = at(x0, y1) + (at(x1, y1) - at(x0, y1)) * tx;
            return opacity * (a + (b - a) * ty) * (1.f / 255.f);
        } else {
            float r2 = lx * lx + ly * ly + lz2;
            if (r2 > 1.f) return 0.f;
            if constexpr (K == Kind::Hard) {
                return opacity;
            } else {
                float r = std::sqrt(r2);
                return r <= hardness ? opacity : opacity * (1.f - r) * softScale;
            }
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
        switch (s.format()) {
            case TextureFormat::RGBA32: fp.schan = 3; break;
            case TextureFormat::RGB24: fp.schan = 0; break;  // no alpha: its red stands in
            default: fp.schan = 0; break;                    // R8 and Alpha8 keep their one byte
        }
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
        case Kind::Hard: return fn(std::integral_constant<Kind, Kind::Hard>{});
        case Kind::Soft: return fn(std::integral_constant<Kind, Kind::Soft>{});
        case Kind::Shaped: return fn(std::integral_constant<Kind, Kind::Shaped>{});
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
    // Local footprint coordinates step by these per texel.
    float lxdx = cs / rx, lxdy = sn / rx, lydx = -sn / ry, lydy = cs / ry;
    uint8_t* px = target.pixels().data();
    int W = target.width(), bpp = target.bytesPerTexel();
    bool changed = false;
    WithOp(target.format(), brush, [&](auto op) {
        WithKind(kind, [&](auto k) {
            constexpr Kind K = decltype(k)::value;
            for (int y = b.y0; y <= b.y1; ++y) {
                float dx = b.x0 - center.x, dy = y - center.y;
                float lx = dx * lxdx + dy * lxdy, ly = dx * lydx + dy * lydy;
                uint8_t* p = px + (static_cast<size_t>(y) * W + b.x0) * bpp;
                for (int x = b.x0; x <= b.x1; ++x, p += bpp, lx += lxdx, ly += lydx) {
                    float w = fp.Weight<K>(lx, ly, 0.f);
                    if (w > 0.f && op(p, w)) changed = true;
                }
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
    float corner = brush.shape ? std::sqrt(a * a + b * b + depth * depth) : depth;
    v.boundingRadius = corner;
    return v;
}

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
    // Where the volume meets the plane: the ellipse |l| <= limit around its nearest point.
    double g00 = Vector3::Dot(gx, gx), g01 = Vector3::Dot(gx, gy), g11 = Vector3::Dot(gy, gy);
    double gdet = g00 * g11 - g01 * g01;
    if (gdet <= 1e-18) return false;
    double bx = Vector3::Dot(gx, l0), by = Vector3::Dot(gy, l0);
    double cx = -(g11 * bx - g01 * by) / gdet, cy = -(g00 * by - g01 * bx) / gdet;
    Vector3 lc = l0 + gx * static_cast<float>(cx) + gy * static_cast<float>(cy);
    double limit = kind == Kind::Shaped ? 3.0 : 1.0;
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
    auto edgeAt = [&](int e, int64_t px, int64_t py) {
        int a = order[e];
        return ax[e] * (py - Y[a]) - ay[e] * (px - X[a]) + bias[e];
    };

    uint16_t* marks = target.StampMarks();
    uint8_t* px = target.pixels().data();
    int W = target.width(), bpp = target.bytesPerTexel();
    bool changed = false;
    int cx0 = b.x1 + 1, cy0 = b.y1 + 1, cx1 = -1, cy1 = -1;
    WithOp(target.format(), brush, [&](auto op) {
        WithKind(kind, [&](auto k) {
            constexpr Kind K = decltype(k)::value;
            for (int y = b.y0; y <= b.y1; ++y) {
                int64_t e[3];
                for (int i = 0; i < 3; ++i) e[i] = edgeAt(i, int64_t(b.x0) * 256, int64_t(y) * 256);
                Vector3 l = l0 + gx * static_cast<float>(b.x0) + gy * static_cast<float>(y);
                size_t index = static_cast<size_t>(y) * W + b.x0;
                uint8_t* pp = px + index * bpp;
                bool rowChanged = false;
                for (int x = b.x0; x <= b.x1; ++x, ++index, pp += bpp) {
                    if ((e[0] | e[1] | e[2]) >= 0 && marks[index] != serial) {
                        float w = fp.Weight<K>(l.x, l.y, l.z * l.z);
                        if (w > 0.f) {
                            marks[index] = serial;
                            if (op(pp, w)) {
                                rowChanged = true;
                                cx0 = std::min(cx0, x), cx1 = std::max(cx1, x);
                            }
                        }
                    }
                    for (int i = 0; i < 3; ++i) e[i] -= ay[i] * 256;
                    l += gx;
                }
                if (rowChanged) cy0 = std::min(cy0, y), cy1 = std::max(cy1, y), changed = true;
            }
        });
    });
    if (changed) target.Changed(cx0, cy0, cx1, cy1);
    return changed;
}

}  // namespace engine
