/*
 * Generates the art and sounds of a car wash from formulas: cars with their paint and mud, a
 * washer, bay surfaces and spray noise. A Style row holds a car's outline, and BodyAt turns it
 * into a surface point for a position along and around the body. Mesh, paint, mud and check points
 * are read off that one function, so they stay aligned as long as they use the same mapping. Car
 * assembles the result for an index, and the body materials ask it for their atlas. Apart from the
 * washer, the pieces are kept through kit::Cached under one group name.
 */
#include "games/food/cake/car_art.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <string_view>

#include "engine/assets/assets.h"
#include "engine/assets/meshes.h"
#include "engine/assets/painter.h"
#include "engine/audio/synth.h"
#include "engine/core/random.h"
#include "games/common/procedural.h"
#include "games/food/cake/mesh_tools.h"

namespace games::cake::art {

using engine::Color;
using engine::Mesh;
using engine::Paint;
using engine::Painter;
using engine::Vector2;
using engine::Vector3;

namespace {

constexpr float kPi = 3.14159265f;
constexpr int kStations = 72, kAround = 56;
constexpr int kAtlas = 512;
constexpr float kBodyV = 0.25f;  // the body's uv starts here; the wheels have the quarter below

// Where this game's drawn art is kept for the run.
constexpr std::string_view kArt = "carwash";

// x is 0 at mid-length, with the nose at -length/2 and the tail at +length/2, so the first car of
// 4.4 m runs from -2.2 to 2.2. The points of top have to be in rising x and not empty, since TopAt
// walks them in that order.
struct Style {
    Color paint;
    float length, width, bottom, belt;
    std::vector<Vector2> top;  // (x from the front, height), metres
    float cabin0, cabin1;      // where the glass runs
    float roof0, roof1;        // the flat of the roof
    float wheelRadius;
};

const Style& StyleOf(int i) {
    static const Style styles[kCarCount] = {
        {Color(0.86f, 0.12f, 0.14f),
         4.4f,
         1.82f,
         0.25f,
         0.98f,
         {{-2.2f, 0.62f},
          {-2.1f, 0.8f},
          {-1.7f, 0.9f},
          {-0.9f, 0.98f},
          {-0.3f, 1.4f},
          {0.7f, 1.43f},
          {1.3f, 1.22f},
          {1.6f, 1.04f},
          {2.1f, 1.f},
          {2.2f, 0.84f}},
         -0.92f,
         1.4f,
         -0.3f,
         0.7f,
         0.34f},
        {Color(1.f, 0.78f, 0.12f),
         3.9f,
         1.75f,
         0.24f,
         0.98f,
         {{-1.95f, 0.6f},
          {-1.85f, 0.8f},
          {-1.4f, 0.92f},
          {-0.85f, 0.98f},
          {-0.25f, 1.46f},
          {1.1f, 1.48f},
          {1.7f, 1.36f},
          {1.9f, 1.02f},
          {1.95f, 0.8f}},
         -0.88f,
         1.78f,
         -0.25f,
         1.1f,
         0.33f},
        {Color(0.16f, 0.45f, 0.85f),
         4.6f,
         1.95f,
         0.36f,
         1.2f,
         {{-2.3f, 0.82f},
          {-2.2f, 1.05f},
          {-1.8f, 1.13f},
          {-1.2f, 1.2f},
          {-0.6f, 1.76f},
          {1.9f, 1.8f},
          {2.25f, 1.62f},
          {2.3f, 1.1f}},
         -1.18f,
         2.2f,
         -0.6f,
         1.9f,
         0.41f},
        {Color(0.94f, 0.95f, 0.97f),
         4.3f,
         1.9f,
         0.2f,
         0.86f,
         {{-2.15f, 0.5f},
          {-2.f, 0.66f},
          {-1.2f, 0.8f},
          {-0.6f, 0.88f},
          {0.f, 1.2f},
          {0.6f, 1.22f},
          {1.5f, 0.98f},
          {2.1f, 0.92f},
          {2.15f, 0.74f}},
         -0.62f,
         1.5f,
         0.f,
         0.6f,
         0.34f},
    };
    return styles[std::clamp(i, 0, kCarCount - 1)];
}

// Finds the segment that holds x and blends its two heights; beyond either end the end height
// holds. For the first car at x = -0.6, halfway between the points at 0.98 and 1.4, the result is
// 1.19.
float TopAt(const Style& s, float x) {
    const auto& t = s.top;
    if (x <= t.front().x) return t.front().y;
    for (size_t i = 1; i < t.size(); ++i)
        if (x <= t[i].x) {
            float k = (x - t[i - 1].x) / (t[i].x - t[i - 1].x);
            // Easing makes the slope zero at each listed point, so the outline has no sharp corner
            // there.
            k = k * k * (3 - 2 * k);
            return t[i - 1].y + (t[i].y - t[i - 1].y) * k;
        }
    return t.back().y;
}

// The rounding of the nose and tail in plan and elevation.
float EndFactor(float u) {
    // Stays near 1 over most of the length and drops to 0.35 at both ends: 1 at u = 0.5, about
    // 0.98 at 0.1. The max keeps a rounding error from handing pow a negative base, which would
    // give NaN.
    return 0.35f + 0.65f * std::pow(std::max(0.f, 1.f - std::pow(std::fabs(2.f * u - 1.f), 10.f)), 0.35f);
}

// One coordinate of a superellipse: n = 2 is a circle, and a larger n is boxier. With n = 5, a
// cosine of 0.71 becomes 0.87. The sign is put back by hand because pow of a negative base with a
// fractional exponent is NaN.
float Super(float c, float n) { return (c < 0 ? -1.f : 1.f) * std::pow(std::fabs(c), 2.f / n); }

// hw and yt belong to the cross-section and not to the point: the half width before the ends and
// the cabin narrow it, and the height of the outline there.
struct BodyPoint {
    Vector3 p;
    float x, y, z, hw, yt;
};

// u runs from nose to tail. theta goes round the section: 0 is the +z side, a quarter turn the
// top, a half turn the -z side, three quarters the underside. The result is in metres, and callers
// scale it by kCarMetre.
BodyPoint BodyAt(const Style& s, float u, float theta) {
    BodyPoint b;
    b.x = -s.length * 0.5f + u * s.length;
    const float f = EndFactor(u);
    const float yb = s.bottom, yt = TopAt(s, std::clamp(b.x, -s.length * 0.5f, s.length * 0.5f));
    const float yc = (yb + yt) * 0.5f, hh = (yt - yb) * 0.5f;
    b.hw = s.width * 0.5f * (1.f - 0.1f * std::pow(std::fabs(2.f * u - 1.f), 4.f));
    float z = b.hw * Super(std::cos(theta), 5.f);
    float y = yc + hh * Super(std::sin(theta), 5.f);
    // Above the belt the sides lean in, by up to a fifth at the roof. The minimum of 0.05 lets the
    // lean grow gradually where the top is barely above the belt: with 1 cm of height it reaches 4
    // percent.
    if (y > s.belt) z *= 1.f - 0.2f * std::clamp((y - s.belt) / std::max(yt - s.belt, 0.05f), 0.f, 1.f);
    // The ends close toward the body's middle line.
    y = yc + (y - yc) * f;
    // hw is not scaled along, so the ratio of z to hw, which BodyTexel uses to tell side from
    // middle, shrinks toward the ends and is at most 0.35 at the tip.
    z *= f;
    b.y = y;
    b.z = z;
    b.yt = yt;
    b.p = Vector3(b.x, y, z);
    return b;
}

std::shared_ptr<Mesh> BodyMesh(const Style& s) {
    MeshBuilder b;
    b.Surface(kStations, kAround, [&](float u, float v, Vector3& p, Vector3& n, Vector2& uv) {
        BodyPoint q = BodyAt(s, u, v * 2 * kPi);
        p = q.p * kCarMetre;
        // An approximate normal: it points from the middle of the section to the point, and within
        // 1.5 percent of either end it also leans outward along the length.
        n = Vector3(std::fabs(2 * u - 1) > 0.97f ? (2 * u - 1) : 0.f, q.y - (s.bottom + q.yt) * 0.5f, q.z).normalized();
        // BodyTexel and DirtTexel undo this mapping to find the point under a texel, so the three
        // have to change together. For example, v = 0.5 here lands at 0.625 in the atlas.
        uv = Vector2(u, kBodyV + (1 - kBodyV) * v);
    });
    auto body = b.Build("CarBody", true);
    // Flat nose and tail caps close the loft.
    MeshBuilder all;
    all.Append(*body, engine::Matrix4x4::identity);
    for (float u : {0.f, 1.f}) {
        const float sign = u < 0.5f ? -1.f : 1.f;
        BodyPoint mid = BodyAt(s, u, 0.f);
        const Vector3 centre(mid.x, (s.bottom + mid.yt) * 0.5f, 0.f);
        // The whole cap reads one texel of the lower trim.
        const Vector2 trim(u < 0.5f ? 0.004f : 0.996f, kBodyV + (1 - kBodyV) * 0.75f);
        const int c = all.Add(centre * kCarMetre, Vector3(sign, 0, 0), trim);
        std::vector<int> ring;
        // One point more than there are steps: the last repeats the first and closes the fan
        // without wrapping an index.
        for (int i = 0; i <= kAround; ++i) {
            const float v = static_cast<float>(i) / kAround;
            ring.push_back(all.Add(BodyAt(s, u, v * 2 * kPi).p * kCarMetre, Vector3(sign, 0, 0), trim));
        }
        for (int i = 0; i < kAround; ++i) all.Tri(c, ring[i], ring[i + 1]);
    }
    return all.Build("CarBody");
}

// The height equals the radius, so the tyres stand on y = 0. For the first car x is 1.42 and z
// 0.75 either way. The order decides which atlas cell a wheel gets, and BodyTexel paints the
// arches round these same centres.
std::vector<Vector3> WheelCentres(const Style& s) {
    const float wx = s.length * 0.5f - 0.78f, wz = s.width * 0.5f - 0.16f;
    return {{-wx, s.wheelRadius, wz}, {wx, s.wheelRadius, wz}, {-wx, s.wheelRadius, -wz}, {wx, s.wheelRadius, -wz}};
}

std::shared_ptr<Mesh> WheelsMesh(const Style& s) {
    const float r = s.wheelRadius;
    // Pairs of radius and offset along the axle, from the middle of one face over the tyre to the
    // middle of the other. The hub is at 0.1 and the tyre wall at 0.12, so the rim is slightly
    // sunk.
    std::vector<Vector2> profile{{0.f, -0.1f},      {r * 0.62f, -0.1f}, {r * 0.7f, -0.12f}, {r * 0.93f, -0.12f},
                                 {r, -0.07f},       {r, 0.07f},         {r * 0.93f, 0.12f}, {r * 0.7f, 0.12f},
                                 {r * 0.62f, 0.1f}, {0.f, 0.1f}};
    auto wheel = engine::Meshes::Revolve(profile, 32, false);
    MeshBuilder b;
    int i = 0;
    for (const Vector3& c : WheelCentres(s)) {
        // The wheel's axis across the car; each wheel has its own cell of the atlas's lowest quarter.
        b.Append(*wheel,
                 engine::Matrix4x4::TRS(c * kCarMetre, engine::Quaternion::Euler(90, 0, 0), Vector3::one * kCarMetre),
                 {i * 0.25f, 0.f, 0.25f, kBodyV});
        ++i;
    }
    return b.Build("CarWheels");
}

// Repeatable pseudo-random value from 0 to 1 for a lattice point. Unsigned arithmetic wraps by
// definition, and so does the conversion of negative coordinates. The low 24 bits are divided by
// their largest value.
float Hash(int x, int y, int seed) {
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
                 static_cast<uint32_t>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xffffff) / 16777215.f;
}

float Noise(float x, float y, int seed) {
    const int xi = static_cast<int>(std::floor(x)), yi = static_cast<int>(std::floor(y));
    float fx = x - xi, fy = y - yi;
    fx = fx * fx * (3 - 2 * fx), fy = fy * fy * (3 - 2 * fy);
    const float a = Hash(xi, yi, seed), b = Hash(xi + 1, yi, seed), c = Hash(xi, yi + 1, seed),
                d = Hash(xi + 1, yi + 1, seed);
    // Bilinear blend of the four corners: at fx = fy = 1 the sum collapses to d, so neighbouring
    // cells meet without a step.
    return a + (b - a) * fx + (c - a) * fy + (a - b - c + d) * fx * fy;
}

// The tests run in order of precedence and the first match returns: arches cover trim, trim covers
// lamps, glass covers seams, and plain paint is what remains. Moving a test changes what lies on
// top.
Color BodyTexel(const Style& s, float u, float v) {
    if (v < kBodyV) {
        // A wheel cell: silver spokes in the middle, black rubber with tread around.
        const float angle = std::fmod(u * 4.f, 1.f) * 2 * kPi, along = v / kBodyV;
        // Folds the profile in half, so the two faces of a wheel are painted alike: 0 is the hub
        // and 0.5 the middle of the tread.
        const float face = std::min(along, 1.f - along);
        if (face < 0.13f) {
            const bool spoke = std::cos(5 * angle) > 0.1f || face < 0.04f;
            return spoke ? Color(0.82f, 0.84f, 0.88f) : Color(0.12f, 0.12f, 0.14f);
        }
        if (face < 0.19f) return Color(0.7f, 0.72f, 0.76f);
        const bool tread = std::fmod(angle * 12.f, 1.f) < 0.25f && face > 0.35f;
        return tread ? Color(0.05f, 0.05f, 0.06f) : Color(0.13f, 0.13f, 0.15f);
    }
    const float bu = u, theta = (v - kBodyV) / (1 - kBodyV) * 2 * kPi;
    BodyPoint q = BodyAt(s, bu, theta);
    const float side = q.hw > 0 ? std::fabs(q.z) / q.hw : 0.f;
    Color paint = Color::Lerp(s.paint * 0.78f, s.paint, std::clamp((q.y - s.bottom) / (s.belt - s.bottom), 0.f, 1.f));
    const Color trim(0.16f, 0.16f, 0.18f), glassDark(0.12f, 0.18f, 0.26f), glassLight(0.45f, 0.6f, 0.72f);

    // Wheel arches on the sides.
    for (const Vector3& c : WheelCentres(s))
        if (side > 0.75f && std::hypot(q.x - c.x, q.y - c.y) < s.wheelRadius * 1.28f) return Color(0.07f, 0.07f, 0.08f);
    if (q.y < s.bottom + 0.1f) return trim;
    const float nose = bu, tail = 1.f - bu;
    // Bumpers, grille and lights at the ends.
    if ((nose < 0.05f || tail < 0.05f) && q.y < s.bottom + 0.22f) return Color(0.22f, 0.22f, 0.25f);
    if (nose < 0.025f && side < 0.38f && q.y < s.bottom + 0.42f) return Color(0.1f, 0.1f, 0.12f);
    if (nose < 0.03f && side > 0.45f && side < 0.9f && q.y > s.bottom + 0.3f && q.y < s.bottom + 0.48f)
        return Color(1.f, 0.98f, 0.85f);
    if (tail < 0.03f && side > 0.4f && side < 0.92f && q.y > s.belt - 0.3f && q.y < s.belt - 0.08f)
        return Color(0.85f, 0.08f, 0.1f);

    // Glass above the belt in the cabin, with pillars and the roof in paint.
    const bool inCabin = q.x > s.cabin0 && q.x < s.cabin1;
    // The top 7 cm between the roof marks stay painted; without this the glass test below would
    // take them.
    const bool roof = q.x > s.roof0 && q.x < s.roof1 && q.y > q.yt - 0.07f;
    const float bPillar = (s.roof0 + s.roof1) * 0.5f;
    const bool pillar = std::fabs(q.x - s.cabin0) < 0.07f || std::fabs(q.x - s.cabin1) < 0.08f ||
                        (side > 0.6f && std::fabs(q.x - bPillar) < 0.06f) ||
                        (side > 0.6f && std::fabs(q.x - s.roof1) < 0.05f && s.roof1 < s.cabin1 - 0.2f);
    if (inCabin && q.y > s.belt + 0.05f && !roof) {
        if (pillar) return trim;
        const float shine = 0.5f + 0.5f * std::sin((q.x + q.y) * 7.f);
        return Color::Lerp(glassDark, glassLight, 0.15f + 0.35f * shine * (q.y - s.belt));
    }
    // Door seams, handles and a mirror line along the sides.
    if (side > 0.8f && q.y < s.belt && q.y > s.bottom + 0.15f) {
        // A seam is 24 mm wide. One texel of the first car, 4.4 m over 512, is about 8.6 mm, so a
        // much thinner line could fall between texels.
        for (float seam : {s.cabin0 + 0.15f, bPillar, s.cabin1 - 0.3f})
            if (std::fabs(q.x - seam) < 0.012f) return paint * 0.55f;
        if (std::fabs(q.y - (s.belt - 0.12f)) < 0.02f &&
            (std::fabs(q.x - (s.cabin0 + 0.5f)) < 0.08f || std::fabs(q.x - (bPillar + 0.35f)) < 0.08f))
            return Color(0.75f, 0.76f, 0.8f);
    }
    if (std::fabs(q.y - s.belt) < 0.015f && side > 0.5f) return Color(0.85f, 0.86f, 0.9f);
    return paint;
}

// Sums four octaves, each half as strong as the one before, and divides by the total weight to
// keep the result in 0 to 1. The factors slightly off 2 and the offsets keep the grid lines of the
// octaves from piling up.
float Fractal(float x, float y, int seed) {
    float sum = 0, amp = 0.55f, total = 0;
    for (int o = 0; o < 4; ++o) {
        sum += amp * Noise(x, y, seed + o * 17);
        total += amp;
        x = x * 2.03f + 3.1f, y = y * 2.07f + 1.7f;
        amp *= 0.5f;
    }
    return sum / total;
}

Color DirtTexel(const Style& s, float u, float v) {
    // Domain-warped fractal noise gives the mud soft, splashy edges.
    const float wx = Fractal(u * 5.f, v * 6.f, 21), wy = Fractal(u * 5.f + 7.f, v * 6.f + 3.f, 23);
    const float n = Fractal(u * 14.f + wx * 2.5f, v * 16.f + wy * 2.5f, 3);
    const float speck = Fractal(u * 70.f, v * 80.f, 7);
    // Wheels have no body height, so they keep this fixed value, nearly as muddy as the lowest
    // edge.
    float low = 0.9f;
    if (v >= kBodyV) {
        BodyPoint q = BodyAt(s, u, (v - kBodyV) / (1 - kBodyV) * 2 * kPi);
        low = 1.f - std::clamp((q.y - s.bottom) / (q.yt - s.bottom), 0.f, 1.f);
    }
    // Height shifts the noise before the threshold: the lowest edge gains 0.35 and the top loses
    // 0.1, so mud gathers low.
    const float grime = n + 0.45f * low * low - 0.1f;
    auto smooth = [](float a, float b, float x) {
        float t = std::clamp((x - a) / (b - a), 0.f, 1.f);
        return t * t * (3 - 2 * t);
    };
    // A film of 0.18 covers even the least dirty texel; the terms can add up to 1, and the next
    // line stops them at 0.93.
    float a = 0.18f + 0.7f * smooth(0.38f, 0.62f, grime) + 0.12f * smooth(0.55f, 0.7f, speck);
    a = std::min(a, 0.93f);
    const Color mud = Color::Lerp(Color(0.34f, 0.24f, 0.14f), Color(0.56f, 0.46f, 0.33f), speck);
    return Color(mud.r, mud.g, mud.b, a);
}

}  // namespace

const CarArt& Car(int index) {
    static CarArt cars[kCarCount];
    static bool made[kCarCount] = {};
    index = std::clamp(index, 0, kCarCount - 1);
    CarArt& c = cars[index];
    // A car counts as ready if its flag is set and the body and atlas exist; otherwise it is
    // filled again in the same static slot, so references handed out earlier stay valid.
    if (made[index] && c.body && c.atlas) return c;
    made[index] = true;
    const Style& s = StyleOf(index);
    const std::string key = "car" + std::to_string(index);
    c.body = kit::Cached<Mesh>(kArt, key + "/body", [&] { return BodyMesh(s); });
    c.wheels = kit::Cached<Mesh>(kArt, key + "/wheels", [&] { return WheelsMesh(s); });
    c.atlas = kit::Cached<engine::Texture2D>(kArt, key + "/atlas", [&] {
        return kit::PaintTexture(kAtlas, kAtlas,
                                 [&](float x, float y) { return BodyTexel(s, x / kAtlas, y / kAtlas); });
    });
    // The wash layer at half the atlas's size: mud and foam are soft, and each spray stamp paints a quarter of the
    // texels.
    c.dirt = kit::Cached<engine::Texture2D>(kArt, key + "/dirt", [&] {
        // The coordinates are divided by the layer's own 256, so atlas and dirt share one uv
        // layout despite their different sizes.
        constexpr int kLayer = kAtlas / 2;
        return kit::PaintTexture(kLayer, kLayer,
                                 [&](float x, float y) { return DirtTexel(s, x / kLayer, y / kLayer); });
    });
    // Two rings of check points just outside the body: one along the doors, one at the windows.
    c.checkPoints.clear();
    for (int ring = 0; ring < 2; ++ring)
        for (int k = 0; k < 8; ++k) {
            const float u = 0.16f + 0.68f * (k % 4) / 3.f;
            // k below 4 is the +z side, the rest the -z side, with the signs mirrored so both get
            // the same heights. 0.25 under the horizontal gives the door ring, 0.55 above it the
            // window ring.
            const float theta = (k < 4 ? 0.f : kPi) + (ring == 0 ? (k < 4 ? -0.25f : 0.25f) : (k < 4 ? 0.55f : -0.55f));
            BodyPoint q = BodyAt(s, u, theta);
            Vector3 out = Vector3(0, q.y - (s.bottom + q.yt) * 0.5f, q.z).normalized();
            c.checkPoints.push_back((q.p + out * 0.08f) * kCarMetre);
        }
    // Larger than the 0.08 m the points stand off, so a sphere of this radius round one still
    // reaches the body.
    c.checkRadius = 0.3f * kCarMetre;
    c.soapBrush = {5.5f, 5.5f};
    return c;
}

// The car is built on demand inside the maker. The key holds the index as given while Car clamps
// it, so an index beyond the last makes another material on the last car's atlas.
std::shared_ptr<engine::Material> DirtyBodyMaterial(int car) {
    return kit::Cached<engine::Material>(kArt, "dirty" + std::to_string(car), [car] {
        auto m = engine::Material::Create("Standard");
        m->SetMainTexture(Car(car).atlas);
        m->SetColor(Color(0.74f, 0.71f, 0.66f));
        m->SetFloat("_Glossiness", 0.12f);
        return m;
    });
}

// Differs from the dirty one in tint and gloss over the same atlas: white leaves the painted
// colours as they are.
std::shared_ptr<engine::Material> ShinyBodyMaterial(int car) {
    return kit::Cached<engine::Material>(kArt, "shiny" + std::to_string(car), [car] {
        auto m = engine::Material::Create("Standard");
        m->SetMainTexture(Car(car).atlas);
        m->SetColor(Color::white);
        m->SetFloat("_Glossiness", 0.88f);
        return m;
    });
}

// One material for the cars together, as its key holds no index; no texture is set here.
std::shared_ptr<engine::Material> WashLayerMaterial() {
    return kit::Cached<engine::Material>(kArt, "washLayer", [] {
        auto m = engine::Material::Create("Standard/Transparent");
        m->SetFloat("_Glossiness", 0.25f);
        return m;
    });
}

std::shared_ptr<engine::Texture2D> FoamShape() {
    return kit::Cached<engine::Texture2D>(kArt, "foam", [] {
        Painter p(128, 128);
        p.UsePixels();
        engine::Rng rng(5);
        for (int i = 0; i < 70; ++i) {
            // The range leaves 14 pixels to the edge, the largest radius, so the bubbles fit
            // inside the texture. The next line drops the corners, which leaves a round blob.
            Vector2 at(rng.Range(14.f, 114.f), rng.Range(14.f, 114.f));
            if ((at - Vector2(64, 64)).magnitude() > 52) continue;
            const float r = rng.Range(5.f, 14.f);
            p.Circle(at, r, Paint::Solid(Color(1, 1, 1, 0.85f)), 1.5f);
        }
        p.Circle({64, 64}, 40, Paint::Solid(Color(1, 1, 1, 0.6f)), 18);
        return p.ToTexture();
    });
}

const WasherArt& Washer() {
    static WasherArt w;
    // The housing stands for the whole set, since the six parts are assigned in the same call.
    if (w.housing) return w;
    // Along +z from the trigger body to the nozzle; the nozzle tip at the origin.
    auto box = [](Vector3 size, float r) { return engine::Meshes::RoundedBox(size, r, 4); };
    MeshBuilder housing, grip, lance, tip, trigger, hose;
    housing.Append(*box({1.6f, 2.2f, 5.2f}, 0.5f), engine::Matrix4x4::Translate({0, 0, -14.f}));
    housing.Append(*engine::Meshes::Cylinder(0.8f, 1.2f, 14),
                   engine::Matrix4x4::TRS({0, 0, -11.f}, engine::Quaternion::Euler(90, 0, 0), Vector3::one));
    grip.Append(*box({1.3f, 4.f, 1.6f}, 0.5f),
                engine::Matrix4x4::TRS({0, -2.6f, -15.5f}, engine::Quaternion::Euler(-18, 0, 0), Vector3::one));
    // The quarter turn about x lays the upright cylinder along z. Ten long and centred at -5.4,
    // the lance runs from -10.4, where the housing's collar ends, to -0.4 at the nozzle.
    lance.Append(*engine::Meshes::Cylinder(0.28f, 10.f, 10),
                 engine::Matrix4x4::TRS({0, 0, -5.4f}, engine::Quaternion::Euler(90, 0, 0), Vector3::one));
    tip.Append(*engine::Meshes::Cone(0.5f, 1.1f, 12),
               engine::Matrix4x4::TRS({0, 0, -0.9f}, engine::Quaternion::Euler(90, 0, 0), Vector3::one));
    tip.Append(*engine::Meshes::Cylinder(0.55f, 0.8f, 12),
               engine::Matrix4x4::TRS({0, 0, -1.3f}, engine::Quaternion::Euler(90, 0, 0), Vector3::one));
    trigger.Append(*box({0.5f, 1.6f, 0.7f}, 0.2f),
                   engine::Matrix4x4::TRS({0, -1.6f, -13.6f}, engine::Quaternion::Euler(-15, 0, 0), Vector3::one));
    hose.Append(*engine::Meshes::Cylinder(0.45f, 6.f, 10),
                engine::Matrix4x4::TRS({0, -6.f, -17.f}, engine::Quaternion::Euler(-25, 0, 0), Vector3::one));
    w.housing = housing.Build("WasherHousing");
    w.grip = grip.Build("WasherGrip");
    w.lance = lance.Build("WasherLance");
    w.tip = tip.Build("WasherTip");
    w.trigger = trigger.Build("WasherTrigger");
    w.hose = hose.Build("WasherHose");
    return w;
}

std::shared_ptr<engine::Texture2D> BayWallTexture() {
    return kit::Cached<engine::Texture2D>(kArt, "wall", [] {
        Painter p(512, 256);
        p.UsePixels();
        p.RoundedRect({256, 128}, {256, 128}, 0,
                      Paint::Linear({0, 256}, Color(0.36f, 0.62f, 0.86f), {0, 0}, Color(0.2f, 0.42f, 0.7f)));
        // Even rows start at -12 and odd rows at 0, half a tile apart, which gives a brick
        // pattern. Tiles of 22 pixels in steps of 24 leave joints of 2.
        for (int y = 0; y < 256; y += 24)
            for (int x = (y / 24) % 2 * 12 - 12; x < 512; x += 24)
                p.RoundedRect({x + 12.f, y + 12.f}, {11, 11}, 2, Paint::Solid(Color(1, 1, 1, 0.08f)));
        p.RoundedRect({256, 14}, {256, 5}, 0, Paint::Solid(Color(1.f, 0.85f, 0.2f)));
        for (int x = 0; x < 512; x += 16)
            p.Polygon({{x + 0.f, 9}, {x + 7.f, 9}, {x + 12.f, 19}, {x + 5.f, 19}},
                      Paint::Solid(Color(0.12f, 0.12f, 0.14f)));
        // A sign over the bay and two bubble marks.
        p.RoundedRect({256, 200}, {120, 34}, 14, Paint::Solid(Color(1, 1, 1, 0.95f)));
        for (int i = 0; i < 4; ++i) p.Circle({176 + i * 54.f, 200}, 18, Paint::Solid(Color(0.25f, 0.6f, 0.95f)));
        for (int i = 0; i < 4; ++i) p.Circle({170 + i * 54.f, 206}, 6, Paint::Solid(Color(1, 1, 1, 0.9f)));
        return p.ToTexture();
    });
}

std::shared_ptr<engine::Texture2D> BayFloorTexture() {
    return kit::Cached<engine::Texture2D>(kArt, "floor", [] {
        return kit::PaintTexture(256, 256, [](float x, float y) {
            // 256 is four times 64, so the joints keep their spacing where the texture repeats.
            const bool seam = std::fmod(x, 64.f) < 2.f || std::fmod(y, 64.f) < 2.f;
            const float n = Noise(x * 0.08f, y * 0.08f, 2) * 0.08f;
            const float wet = 0.5f + 0.5f * Noise(x * 0.02f, y * 0.02f, 9);
            const float g = (seam ? 0.36f : 0.56f) + n - 0.06f * wet;
            return Color(g * 0.96f, g, g * 1.05f);
        });
    });
}

std::shared_ptr<engine::Texture2D> RampTexture() {
    return kit::Cached<engine::Texture2D>(kArt, "ramp", [] {
        return kit::PaintTexture(256, 256, [](float x, float y) {
            const float dx = x / 128.f - 1, dy = y / 128.f - 1, r = std::sqrt(dx * dx + dy * dy);
            if (r > 0.86f) {
                const float a = std::atan2(dy, dx);
                // atan2 gives -pi to pi, so the product runs from -8 to 8; adding 8 keeps fmod
                // from a negative argument. The ring gets 16 yellow and 16 dark stripes.
                return std::fmod(a * 16.f / (2 * kPi) + 8.f, 1.f) < 0.5f ? Color(1.f, 0.82f, 0.15f)
                                                                         : Color(0.12f, 0.12f, 0.14f);
            }
            // x - y can be negative, and 600, a multiple of 6, lifts the argument above zero
            // without moving the pattern.
            const bool plate = std::fmod((x + y) * 0.35f, 6.f) < 1.f || std::fmod((x - y) * 0.35f + 600.f, 6.f) < 1.f;
            const float g = plate ? 0.62f : 0.5f;
            return Color(g, g, g * 1.04f);
        });
    });
}

// Pink noise under a low cutoff sounds duller than the water's white noise with its higher one.
std::shared_ptr<engine::AudioClip> SoapSpraySound() {
    return kit::Cached<engine::AudioClip>(kArt, "soapSpray", [] {
        return engine::synth::NoiseBed(
            {.color = engine::synth::Noise::Pink, .seconds = 2.f, .volume = 0.5f, .lowpassHz = 2600, .seed = 61},
            "SoapSpray");
    });
}

std::shared_ptr<engine::AudioClip> WaterSpraySound() {
    return kit::Cached<engine::AudioClip>(kArt, "waterSpray", [] {
        return engine::synth::NoiseBed(
            {.color = engine::synth::Noise::White, .seconds = 2.f, .volume = 0.45f, .lowpassHz = 7000, .seed = 62},
            "WaterSpray");
    });
}

}  // namespace games::cake::art
