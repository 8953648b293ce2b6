/*
 * Builds the carpet game's art and sound in code: rug patterns, grime, foam, sprites, the flat
 * sheet mesh, materials and audio clips. Each rug is a function from a position on the carpet to a
 * colour, layered from signed distances, and RugPattern runs the chosen one for every texel.
 * Randomness comes from a hash with explicit seeds, so a given seed draws the same picture each
 * time. Textures, the hand sprite and clips go through kit::Cached under a name, so whatever
 * changes the result must also change that name. Meshes and materials are built anew on each call,
 * and the two carpet shaders are registered before a material asks for them.
 */
#include "games/cleaning/carpet/carpet_art.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/assets.h"
#include "engine/assets/painter.h"
#include "engine/audio/synth.h"
#include "games/common/procedural.h"

namespace games::carpet::art {

using engine::Color;
using engine::Color32;
using engine::Texture2D;
using engine::Vector2;
using engine::Vector3;

namespace {

// ---- noise ----

uint32_t Hash(int x, int y, uint32_t seed) {
    // Negative coordinates wrap to large unsigned values, which is well defined, so cells left of
    // or below zero hash as well as the others. The shifts fold high bits into low ones, which
    // matters because Hash01 reads just the low 24 bits.
    uint32_t h = static_cast<uint32_t>(x) * 0x8da6b343u ^ static_cast<uint32_t>(y) * 0xd8163841u ^ seed * 0xcb1ab31fu;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return h;
}
// Keeps 24 bits because a float holds every integer up to 16777215 exactly; the result runs from 0
// to 1 with both ends possible.
float Hash01(int x, int y, uint32_t seed) { return (Hash(x, y, seed) & 0xffffff) / 16777215.f; }

// Eases 0..1 with a flat slope at both ends, so neighbouring noise cells join without a visible
// crease.
float Smooth(float t) { return t * t * (3.f - 2.f * t); }

// Value noise with a period (in cells) so tiled textures wrap; period 0 does not wrap.
float ValueNoise(float x, float y, uint32_t seed, int period = 0) {
    // Uses floor rather than a plain cast, since a cast rounds toward zero: -0.3 must fall in cell
    // -1 with fraction 0.7, not in cell 0 with fraction -0.3.
    int xi = static_cast<int>(std::floor(x)), yi = static_cast<int>(std::floor(y));
    float fx = Smooth(x - xi), fy = Smooth(y - yi);
    auto at = [&](int i, int j) {
        // The second modulo brings negative cells into range: with period 8, cell -1 gives -1,
        // then 7, so the left edge reads the same corner values as the right one.
        if (period > 0) i = ((i % period) + period) % period, j = ((j % period) + period) % period;
        return Hash01(i, j, seed);
    };
    // The four corner values of the cell are blended along x on the lower and upper edge, then
    // between those two along y.
    float a = at(xi, yi), b = at(xi + 1, yi), c = at(xi, yi + 1), d = at(xi + 1, yi + 1);
    return (a + (b - a) * fx) + ((c + (d - c) * fx) - (a + (b - a) * fx)) * fy;
}

// Sums octaves of noise, each at twice the frequency and half the strength of the one before, and
// divides by the total strength so the result stays within 0..1 for any octave count of one or
// more. Four octaves weigh 0.5 + 0.25 + 0.125 + 0.0625 = 0.9375.
float Fbm(float x, float y, uint32_t seed, int octaves = 4, int period = 0) {
    float sum = 0.f, amp = 0.5f, norm = 0.f;
    for (int o = 0; o < octaves; ++o) {
        sum += amp * ValueNoise(x, y, seed + o * 101u, period);
        norm += amp;
        x *= 2.f, y *= 2.f, amp *= 0.5f;
        // The coordinates have just doubled, so the period in cells must double too; otherwise the
        // finer octaves would repeat at a different distance from the first and wrap out of step
        // with the tile.
        if (period > 0) period *= 2;
    }
    return sum / norm;
}

// ---- drawing on carpet coordinates ----

Color Mix(Color a, Color b, float t) { return Color::Lerp(a, b, std::clamp(t, 0.f, 1.f)); }
// Coverage of a signed distance (negative inside) over one texel of size px.
float Cover(float d, float px) { return std::clamp(0.5f - d / px, 0.f, 1.f); }
// Signed distance to a rectangle of half-sizes hx and hz. Outside, it is the straight distance to
// the nearest edge or corner, which rounds the corners of bands drawn at a positive offset;
// inside, it is minus the distance to the nearest edge.
float BoxD(float x, float z, float hx, float hz) {
    float dx = std::abs(x) - hx, dz = std::abs(z) - hz;
    float outside = std::sqrt(std::max(dx, 0.f) * std::max(dx, 0.f) + std::max(dz, 0.f) * std::max(dz, 0.f));
    return outside + std::min(std::max(dx, dz), 0.f);
}
// Zero on the diamond's outline and negative inside, but only roughly a distance. With hx == hz
// the factor 0.7 stands in for 1/sqrt(2) and makes it nearly exact along the sides; for uneven
// diamonds, offsets and line widths come out somewhat approximate. Both half-sizes must be
// non-zero.
float DiamondD(float x, float z, float hx, float hz) {
    return (std::abs(x) / hx + std::abs(z) / hz - 1.f) * std::min(hx, hz) * 0.7f;
}
float CircleD(float x, float z, float r) { return std::sqrt(x * x + z * z) - r; }
// Folds the point into one quadrant and takes the larger of the distance along an axis and along
// the diagonal, so r is the distance from the centre to each flat side, not to a corner.
float OctagonD(float x, float z, float r) {
    x = std::abs(x), z = std::abs(z);
    return std::max(std::max(x, z), (x + z) * 0.70710678f) - r;
}
// A band of given half-thickness around a distance's zero line.
float Band(float d, float half) { return std::abs(d) - half; }

Color Rgb(float r, float g, float b) { return Color(r, g, b, 1.f); }

const Color kIvory = Rgb(0.93f, 0.88f, 0.76f);
const Color kGold = Rgb(0.86f, 0.63f, 0.22f);
const Color kNavy = Rgb(0.11f, 0.15f, 0.33f);
const Color kCharcoal = Rgb(0.15f, 0.13f, 0.12f);

// Designs work with the carpet's centre at zero, x across its width and z along its length. That
// is why a single std::abs is enough to mirror a border or corner onto the opposite side.
constexpr float kHalfW = kCarpetWidth * 0.5f;
constexpr float kHalfL = kCarpetLength * 0.5f;
constexpr float kFringe = 0.12f;

// Tassels at the short ends: ivory threads with darker gaps.
bool Fringe(float x, float z, Color& out) {
    // Returns false and leaves the output untouched away from the short ends. Rugs with tassels
    // call this first and return at once on true, and they take kFringe off their length so the
    // border starts where the tassels stop.
    float from = kHalfL - kFringe;
    if (std::abs(z) < from) return false;
    float thread = 0.5f + 0.5f * std::sin(x * 120.f);
    // The first 0.025 of the tassels next to the weave is darkened to 0.8, which reads as a row of
    // knots.
    float knot = std::abs(z) < from + 0.025f ? 0.8f : 1.f;
    out = Mix(Rgb(0.55f, 0.5f, 0.42f), kIvory, (0.55f + 0.45f * thread) * knot);
    return true;
}

// ---- the five rugs ----

Color Medallion(float x, float z, float px) {
    Color c;
    if (Fringe(x, z, c)) return c;
    const Color red = Rgb(0.63f, 0.1f, 0.12f), deep = Rgb(0.45f, 0.06f, 0.08f);
    float innerX = kHalfW - 0.45f, innerZ = kHalfL - kFringe - 0.45f;
    // Positive in the border, negative in the central field. The same value later places the gold
    // guard line that follows the field's edge.
    float field = BoxD(x, z, innerX, innerZ);
    // Border band with rosettes, between gold guard lines.
    if (field > 0.f) {
        c = kNavy;
        // The border is 0.45 wide, so its centre line lies 0.225 in from the woven edge; across is
        // measured from that line and is zero on it.
        float bx = kHalfW - 0.225f, bz = kHalfL - kFringe - 0.225f;
        // Position along the band and across it.
        float along = std::abs(x) > bx - 0.2f && std::abs(z) < bz ? z : x;
        float across = std::abs(x) > bx - 0.2f && std::abs(z) < bz ? std::abs(x) - bx : std::abs(z) - bz;
        // Cuts the band into cells 0.34 long, with the coordinate running from -0.17 up to 0.17.
        // The added 10 keeps the argument of fmod positive, since fmod keeps the sign of its input
        // and the cells would otherwise change at zero. For along = 0, fmod gives 0.14 and the
        // cell coordinate is -0.03.
        float cell = std::fmod(along + 10.f, 0.34f) - 0.17f;
        float r = std::sqrt(cell * cell + across * across);
        // The cosine of eight times the angle gives eight petals with a radius between 0.055 and
        // 0.115. Points from 0.125 outward can't touch a petal, so they skip the atan2 and take
        // the mean radius.
        float petal = r < 0.125f ? 0.085f + 0.03f * std::cos(8.f * std::atan2(across, cell)) : 0.085f;
        c = Mix(c, kIvory, Cover(r - petal, px));
        c = Mix(c, kGold, Cover(r - 0.035f, px));
        c = Mix(c, red, Cover(r - 0.015f, px));
        // A vine between the rosettes.
        float vine = std::abs(across - 0.06f * std::sin(along / 0.34f * 6.2831853f)) - 0.012f;
        // The vine starts 0.01 outside the petals, so it seems to pass behind the rosettes and
        // never crosses them.
        if (r > petal + 0.01f) c = Mix(c, kGold, Cover(vine, px) * 0.8f);
        c = Mix(c, kGold, Cover(Band(field - 0.02f, 0.018f), px));
        c = Mix(c, kIvory, Cover(Band(BoxD(x, z, kHalfW - 0.04f, kHalfL - kFringe - 0.04f), 0.022f), px));
        c = Mix(c, deep, Cover(-BoxD(x, z, kHalfW - 0.015f, kHalfL - kFringe - 0.015f), px) * 0.0f);
        return c;
    }
    // Field with an abrash and a small repeating motif.
    float abrash = 0.92f + 0.08f * ValueNoise(z * 1.3f, 0.5f, 7);
    // The noise varies along z alone, so the red shifts in bands across the whole width, like yarn
    // from different dye lots. Alpha is set back to 1 because scaling a colour can scale its alpha
    // too.
    c = red * abrash;
    c.a = 1.f;
    float gx = std::fmod(x + 10.17f, 0.34f) - 0.17f, gz = std::fmod(z + 10.17f, 0.34f) - 0.17f;
    c = Mix(c, kGold, Cover(DiamondD(gx, gz, 0.045f, 0.06f), px) * 0.9f);
    c = Mix(c, deep, Cover(CircleD(gx, gz, 0.015f), px));
    // Corner spandrels.
    float sx = std::abs(x) - innerX, sz = std::abs(z) - innerZ;
    // sx and sz are measured from the field's inner corner, zero there and negative toward the
    // middle, so one diamond centred on that point fills all four corners with a triangle.
    float spandrel = DiamondD(sx, sz, 0.9f, 1.1f);
    c = Mix(c, kNavy, Cover(spandrel, px));
    c = Mix(c, kIvory, Cover(Band(spandrel, 0.02f), px));
    c = Mix(c, kGold, Cover(Band(spandrel + 0.12f, 0.012f), px));
    // The medallion with pendants.
    float med = DiamondD(x, z, 1.05f, 1.55f);
    float pendant = std::min(DiamondD(x, z - 1.75f, 0.22f, 0.28f), DiamondD(x, z + 1.75f, 0.22f, 0.28f));
    // The smaller of two signed distances is the union of the shapes. The pendants reach in to z =
    // 1.47 while the medallion's tip is at 1.55, so they overlap, and taking the union before
    // drawing the outlines keeps lines from crossing the join.
    float shape = std::min(med, pendant);
    c = Mix(c, kNavy, Cover(shape, px));
    c = Mix(c, kIvory, Cover(Band(shape, 0.025f), px));
    c = Mix(c, kGold, Cover(Band(shape + 0.09f, 0.014f), px));
    float inner = DiamondD(x, z, 0.6f, 0.9f);
    c = Mix(c, kIvory, Cover(inner, px));
    c = Mix(c, red, Cover(inner + 0.05f, px));
    float rr = std::sqrt(x * x + z * z);
    // The star reaches at most 0.26 + 0.09 = 0.35 from the centre and the circles are smaller, so
    // beyond 0.37 nothing more is drawn and the atan2 is skipped.
    if (rr > 0.37f) return c;
    float star = rr - (0.26f + 0.09f * std::cos(8.f * std::atan2(z, x)));
    c = Mix(c, kGold, Cover(star, px));
    c = Mix(c, kNavy, Cover(CircleD(x, z, 0.09f), px));
    c = Mix(c, kIvory, Cover(CircleD(x, z, 0.04f), px));
    return c;
}

Color Kilim(float x, float z, float px) {
    Color c;
    if (Fringe(x, z, c)) return c;
    const Color terracotta = Rgb(0.72f, 0.3f, 0.18f), mustard = Rgb(0.86f, 0.62f, 0.18f),
                teal = Rgb(0.1f, 0.44f, 0.45f), rose = Rgb(0.8f, 0.47f, 0.45f);
    // One woven stripe. Width is measured along z, a is the ground colour and b the motif colour;
    // plain stripes draw a alone.
    struct Stripe {
        float width;
        int kind;  // 0 plain, 1 zigzag, 2 diamonds, 3 dots
        Color a, b;
    };
    static const Stripe stripes[] = {
        {0.34f, 0, terracotta, terracotta}, {0.12f, 0, kIvory, kIvory},
        {0.42f, 1, teal, mustard},          {0.1f, 0, kCharcoal, kCharcoal},
        {0.5f, 2, terracotta, kIvory},      {0.1f, 0, kCharcoal, kCharcoal},
        {0.3f, 3, mustard, kCharcoal},      {0.16f, 0, rose, rose},
        {0.46f, 1, kIvory, terracotta},     {0.12f, 0, teal, teal},
    };
    float period = 0.f;
    // The period is summed from the table, so stripes can be added or resized without touching
    // another number. The widths here add up to 2.62.
    for (const Stripe& s : stripes) period += s.width;
    // Mirror about the middle so both ends match, as woven kilims do.
    float t = std::fmod(std::abs(z) + 0.17f, period);
    // Walks the stripes until the one holding t is found, leaving start at its lower edge. At z =
    // 0.5, t is 0.67; the first two stripes end at 0.34 and 0.46 and the third at 0.88, so the
    // teal zigzag is chosen with start 0.46. The 0.17 added to t is half the first stripe, which
    // therefore lies centred on z = 0 at its full width.
    float start = 0.f;
    // Starts on the first stripe so the pointer is valid even if rounding puts t at the very end
    // of the last stripe and the loop finds no match.
    const Stripe* s = &stripes[0];
    for (const Stripe& st : stripes) {
        if (t < start + st.width) {
            s = &st;
            break;
        }
        start += st.width;
    }
    // mid is the offset from the stripe's centre line, negative on the side nearer the rug's
    // middle; the motifs below are all placed around it. For z = 0.5 it is 0.67 - 0.46 - 0.21 = 0.
    float local = t - start, mid = local - s->width * 0.5f;
    switch (s->kind) {
        case 0:
            c = s->a;
            break;
        case 1: {
            float tri = std::abs(std::fmod(x + 10.f, 0.36f) - 0.18f) / 0.18f;  // 0..1
            // Turns the 0..1 triangle wave into a line swinging 0.35 of the stripe's width to
            // either side of its centre. With a width of 0.42 that is 0.147, which stays inside
            // the half-width of 0.21, so the points don't get cut off.
            float edge = (tri - 0.5f) * s->width * 0.7f;
            c = Mix(s->a, s->b, Cover(mid - edge, px));
            c = Mix(c, kCharcoal, Cover(Band(mid - edge, 0.012f), px));
            break;
        }
        case 2: {
            // Diamonds repeat every 0.44 and are 0.4 wide, which leaves a gap of 0.04 between
            // their tips. Their heights are fractions of the stripe's width, so they follow it if
            // the table changes.
            float gx = std::fmod(x + 10.f, 0.44f) - 0.22f;
            float d = DiamondD(gx, mid, 0.2f, s->width * 0.42f);
            c = Mix(s->a, s->b, Cover(d, px));
            c = Mix(c, kCharcoal, Cover(DiamondD(gx, mid, 0.08f, s->width * 0.16f), px));
            c = Mix(c, mustard, Cover(DiamondD(gx, mid, 0.035f, s->width * 0.07f), px));
            break;
        }
        default: {
            float gx = std::fmod(x + 10.f, 0.2f) - 0.1f;
            c = Mix(s->a, s->b, Cover(CircleD(gx, mid, 0.04f), px));
            break;
        }
    }
    // Woven selvage along the long edges.
    float edge = kHalfW - std::abs(x);
    // Here edge is the distance in from the long side, so the outermost 0.07 turns charcoal. It is
    // drawn after the stripes to cover their ends.
    c = Mix(c, kCharcoal, Cover(edge - 0.07f, px));
    c = Mix(c, terracotta, Cover(Band(edge - 0.035f, 0.008f), px));
    return c;
}

Color Lattice(float x, float z, float px) {
    Color c;
    if (Fringe(x, z, c)) return c;
    const Color red = Rgb(0.66f, 0.14f, 0.14f);
    float innerX = kHalfW - 0.38f, innerZ = kHalfL - kFringe - 0.38f;
    float field = BoxD(x, z, innerX, innerZ);
    if (field > 0.f) {
        c = red;
        // Sawtooth of ivory triangles on the inner edge of the band.
        float across = std::max(std::abs(x) - innerX, std::abs(z) - innerZ);
        // A point belongs to the side it lies further beyond, so the pattern changes direction
        // along the corner's diagonal. The coordinate along the band must switch with it.
        bool side = std::abs(x) - innerX > std::abs(z) - innerZ;
        float along = side ? z : x;
        float tri = std::abs(std::fmod(along + 10.f, 0.2f) - 0.1f) / 0.1f;
        // The teeth stand on the field's edge and point outward: their height is 0.12 where the
        // triangle wave is 0 and falls to nothing where it is 1.
        c = Mix(c, kIvory, Cover(across - 0.12f * (1.f - tri), px));
        c = Mix(c, kNavy, Cover(Band(across - 0.24f, 0.03f), px));
        c = Mix(c, kGold, Cover(Band(field - 0.005f, 0.012f), px));
        c = Mix(c, kGold, Cover(Band(BoxD(x, z, kHalfW - 0.04f, kHalfL - kFringe - 0.04f), 0.015f), px));
        return c;
    }
    c = kNavy;
    // A lattice of diamonds: lines along both diagonals.
    const float cell = 0.48f;
    // u and v are skewed axes whose whole numbers fall on the two sets of diagonal lines. Each
    // pair of whole parts therefore names one diamond of the lattice.
    float u = (x / 0.75f + z) / cell, v = (-x / 0.75f + z) / cell;
    float fu = u - std::floor(u), fv = v - std::floor(v);
    // The smallest fraction to a whole u or v is how far the nearest line is, in cells.
    // Multiplying by the cell size and 0.6 turns it into a real distance, because the slope of u
    // is sqrt(1/0.75^2 + 1) / cell and 1 / 1.6667 = 0.6. Subtracting 0.018 gives the line its
    // half-thickness.
    float line = std::min(std::min(fu, 1.f - fu), std::min(fv, 1.f - fv)) * cell * 0.6f - 0.018f;
    int iu = static_cast<int>(std::floor(u)), iv = static_cast<int>(std::floor(v));
    // The cell's centre, back in carpet coordinates.
    float cu = iu + 0.5f, cv = iv + 0.5f;
    // Solves the two equations for u and v backwards: their sum gives z and their difference gives
    // x. For cell 0,0 the centre is u = v = 0.5, which comes back as z = 0.24 and x = 0.
    float cz = (cu + cv) * 0.5f * cell, cx = (cu - cv) * 0.5f * cell * 0.75f;
    float dx = x - cx, dz = z - cz;
    // Stepping over one lattice line changes iu or iv by one and flips the parity, so diamonds
    // sharing a side differ in colour. The bit test also works for negative cells.
    Color motif = ((iu + iv) & 1) ? red : kGold;
    float cross = std::min(BoxD(dx, dz, 0.07f, 0.022f), BoxD(dx, dz, 0.022f, 0.07f));
    c = Mix(c, motif, Cover(DiamondD(dx, dz, 0.1f, 0.13f), px));
    c = Mix(c, kIvory, Cover(cross, px));
    // Drawn last so the lattice stays unbroken where a motif comes close to it.
    c = Mix(c, kIvory, Cover(line, px));
    return c;
}

Color Modern(float x, float z, float px) {
    Color c = Rgb(0.64f, 0.67f, 0.63f);
    const Color mustard = Rgb(0.87f, 0.64f, 0.2f), coral = Rgb(0.86f, 0.45f, 0.36f), teal = Rgb(0.13f, 0.45f, 0.47f),
                sand = Rgb(0.88f, 0.82f, 0.7f);
    // A subtle heathered field.
    c = c * (0.94f + 0.06f * ValueNoise(x * 9.f, z * 9.f, 19));
    c.a = 1.f;
    // A disc when filled, otherwise a ring around radius r with half-thickness half; discs ignore
    // half.
    struct Ring {
        float x, z, r, half;
        Color colour;
        bool filled;
    };
    // Order matters: each shape is painted over the earlier ones, so the teal ring shows on the
    // sand disc and the charcoal ring on the mustard one.
    static const Ring rings[] = {
        {-0.6f, 1.3f, 1.05f, 0.0f, sand, true},        {0.8f, -1.2f, 0.9f, 0.f, mustard, true},
        {-0.6f, 1.3f, 0.75f, 0.09f, teal, false},      {0.9f, 1.9f, 0.45f, 0.f, coral, true},
        {0.8f, -1.2f, 0.55f, 0.07f, kCharcoal, false}, {-1.0f, -1.6f, 0.5f, 0.06f, coral, false},
        {1.1f, 0.4f, 0.3f, 0.f, teal, true},           {-0.2f, -0.1f, 0.22f, 0.f, kCharcoal, true},
    };
    for (const Ring& r : rings) {
        float d = CircleD(x - r.x, z - r.z, r.r);
        c = Mix(c, r.colour, Cover(r.filled ? d : Band(d, r.half), px));
    }
    // Thin double border.
    c = Mix(c, kCharcoal, Cover(Band(BoxD(x, z, kHalfW - 0.16f, kHalfL - 0.16f), 0.02f), px));
    // This rug has no tassels, so its borders are measured from the full length without
    // subtracting kFringe.
    c = Mix(c, kCharcoal, Cover(Band(BoxD(x, z, kHalfW - 0.06f, kHalfL - 0.06f), 0.035f), px));
    return c;
}

Color Runner(float x, float z, float px) {
    Color c;
    if (Fringe(x, z, c)) return c;
    const Color green = Rgb(0.13f, 0.37f, 0.27f), red = Rgb(0.66f, 0.14f, 0.13f);
    float innerX = kHalfW - 0.42f, innerZ = kHalfL - kFringe - 0.42f;
    float field = BoxD(x, z, innerX, innerZ);
    if (field > 0.f) {
        c = kIvory;
        // A running key: a square wave along the band.
        float across = std::max(std::abs(x) - innerX, std::abs(z) - innerZ) - 0.21f;
        bool side = std::abs(x) - innerX > std::abs(z) - innerZ;
        float along = side ? z : x;
        float phase = std::fmod(along + 10.f, 0.36f);
        // Half of each 0.36 period runs at +0.07 and the other half at -0.07, which gives the flat
        // parts of the square wave.
        float level = phase < 0.18f ? 0.07f : -0.07f;
        float wave = std::abs(across - level) - 0.022f;
        float riser = std::min(std::abs(phase - 0.18f), std::abs(phase - 0.36f));
        // The wave also steps at the start of each period. Taking the distance to phase 0 as well
        // as to 0.36 draws both halves of that upright; without it the line would be half as thick
        // there.
        riser = std::min(riser, phase);
        // The uprights are limited to 0.092 either side of the centre, which is the level 0.07
        // plus the half-thickness 0.022, so they end flush with the outer edge of the flat parts.
        float step = std::max(riser - 0.022f, std::abs(across) - 0.092f);
        c = Mix(c, red, Cover(std::min(wave, step), px));
        c = Mix(c, red, Cover(Band(field - 0.01f, 0.02f), px));
        c = Mix(c, green, Cover(Band(BoxD(x, z, kHalfW - 0.045f, kHalfL - kFringe - 0.045f), 0.022f), px));
        return c;
    }
    c = green * (0.93f + 0.07f * ValueNoise(z * 1.1f, 3.f, 23));
    c.a = 1.f;
    // A small field lattice of ivory dots.
    float gx = std::fmod(x + 10.13f, 0.26f) - 0.13f, gz = std::fmod(z + 10.13f, 0.26f) - 0.13f;
    c = Mix(c, Rgb(0.75f, 0.7f, 0.55f), Cover(CircleD(gx, gz, 0.022f), px));
    for (float mz : {-1.55f, 0.f, 1.55f}) {
        float dz = z - mz;
        // The octagon with its outline reaches 0.65, so the test at 0.7 cuts nothing. The centres
        // are 1.55 apart, so a point can be near one medallion at most.
        if (std::abs(dz) > 0.7f || std::abs(x) > 0.7f) continue;
        float oct = OctagonD(x, dz, 0.62f);
        c = Mix(c, red, Cover(oct, px));
        c = Mix(c, kIvory, Cover(Band(oct, 0.03f), px));
        c = Mix(c, kNavy, Cover(Band(oct + 0.1f, 0.015f), px));
        float a = std::atan2(dz, x), r = std::sqrt(x * x + dz * dz);
        float star = r - (0.3f + 0.1f * std::cos(8.f * a));
        c = Mix(c, kGold, Cover(star, px));
        c = Mix(c, kNavy, Cover(DiamondD(x, dz, 0.13f, 0.13f), px));
        c = Mix(c, kIvory, Cover(DiamondD(x, dz, 0.05f, 0.05f), px));
    }
    return c;
}

using RugFn = Color (*)(float, float, float);
// Indexed by rug style, so the order here decides which rug a style number shows. If kRugStyles is
// raised, a function must be added too, since the extra entries would be null and RugPattern calls
// them without a test.
constexpr RugFn kRugs[kRugStyles] = {Medallion, Kilim, Lattice, Modern, Runner};

std::shared_ptr<Texture2D> Finish(int w, int h, std::vector<Color32>& px, bool repeat, bool mips,
                                  const std::string& name) {
    // Repeat is for pictures drawn to tile. Rugs and grime span the carpet once and are clamped,
    // so filtering at one edge doesn't pull in colour from the opposite edge.
    auto t = Texture2D::Create(w, h, engine::TextureFormat::RGBA32, mips);
    t->name = name;
    t->SetPixels32(px);
    t->SetWrapMode(repeat ? engine::TextureWrapMode::Repeat : engine::TextureWrapMode::Clamp);
    t->Apply();
    return t;
}

// Bubbles packed over a tiling square: each a shaded sphere with a rim and a highlight.
std::shared_ptr<Texture2D> Bubbles(int size, uint32_t seed, Color body, Color shade, Color gap, float gapAlpha,
                                   float minR, float maxR, int count, const std::string& name) {
    // Blending happens in float colours and is converted once at the end, so hundreds of
    // overlapping bubbles don't pile up 8-bit rounding.
    std::vector<Color> acc(static_cast<size_t>(size) * size, Color(gap.r, gap.g, gap.b, gapAlpha));
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // The noise period has to equal the tile's width in noise cells: 256 / 32 = 8. The
            // size should be a multiple of 32, or the background would show a seam.
            float n = Fbm(x / 32.f, y / 32.f, seed + 3, 3, size / 32);
            Color g = gap * (0.85f + 0.3f * n);
            acc[static_cast<size_t>(y) * size + x] = Color(g.r, g.g, g.b, gapAlpha * (0.7f + 0.6f * n));
        }
    for (int i = 0; i < count; ++i) {
        float cx = Hash01(i, 1, seed) * size, cy = Hash01(i, 2, seed) * size;
        float t = Hash01(i, 3, seed);
        // Squaring t favours small bubbles: t = 0.5 adds only a quarter of the range, so foam with
        // radii 2 to 13 gets 2 + 11 * 0.25 = 4.75 there.
        float r = minR + (maxR - minR) * t * t;
        // The box reaches one texel beyond the radius so the soft edge isn't clipped. It may run
        // outside the texture; the indices are wrapped when writing.
        int x0 = static_cast<int>(std::floor(cx - r - 1)), x1 = static_cast<int>(std::ceil(cx + r + 1));
        int y0 = static_cast<int>(std::floor(cy - r - 1)), y1 = static_cast<int>(std::ceil(cy + r + 1));
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
                float d = std::sqrt(dx * dx + dy * dy);
                float cover = std::clamp(r - d + 0.5f, 0.f, 1.f);
                if (cover <= 0.f) continue;
                // Is 1 at the bubble's edge and fades to 0 inward over 22% of the radius, but over
                // at least 1.5 texels, so that tiny bubbles still get a visible rim.
                float rim = std::clamp(1.f - (r - d) / std::max(1.5f, r * 0.22f), 0.f, 1.f);
                // Lit from the top left: lighter there, shaded toward the bottom right.
                float lit = std::clamp(0.5f - (dx - dy) / (2.8f * r), 0.f, 1.f);
                Color c = Mix(shade, body, 0.35f + 0.65f * lit);
                c = Mix(c, shade * 0.8f, rim * 0.7f);
                float hx = dx + r * 0.38f, hy = dy - r * 0.38f;
                float spot = std::clamp(1.f - std::sqrt(hx * hx + hy * hy) / (r * 0.28f + 0.6f), 0.f, 1.f);
                c = Mix(c, Color::white, spot * 0.9f);
                // A bubble crossing a border continues on the opposite side, which keeps the tile
                // seamless: with size 256, column -4 is written to column 252. The shading above
                // must use the unwrapped x and y.
                int wx = ((x % size) + size) % size, wy = ((y % size) + size) % size;
                Color& dst = acc[static_cast<size_t>(wy) * size + wx];
                Color over(c.r, c.g, c.b, 0.97f * cover);
                // Later bubbles cover earlier ones, so the order of the loop decides which lie on
                // top.
                dst = engine::Over(dst, over);
            }
    }
    std::vector<Color32> px(acc.size());
    for (size_t i = 0; i < acc.size(); ++i) px[i] = Color32(acc[i]);
    return Finish(size, size, px, true, true, name);
}

// ---- shaders ----

const char* kCarpetVertex = R"(
#pragma include engine
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 4) in vec2 a_uv0;
out vec2 v_uv;
out vec3 v_normal;
out vec3 v_world;
void main() {
    vec3 world = ObjectToWorldPos(a_position);
    gl_Position = _MatrixVP * vec4(world, 1.0);
    v_world = world;
    v_normal = ObjectToWorldNormal(a_normal);
    v_uv = a_uv0;
}
)";

// The rug under its grime: faded colours, dust, stains, lit softly like pile.
const char* kDirtyFragment = R"(
#pragma include engine
in vec2 v_uv;
in vec3 v_normal;
in vec3 v_world;
uniform sampler2D _MainTex;
uniform sampler2D _DirtTex;
uniform sampler2D _PileTex;
uniform vec4 _PileTex_ST;
uniform vec4 _Color;
uniform float _Dirt;
out vec4 o_color;
void main() {
    vec3 pattern = texture(_MainTex, v_uv).rgb * _Color.rgb;
    vec4 dirt = texture(_DirtTex, v_uv);
    float grey = dot(pattern, vec3(0.3, 0.59, 0.11));
    vec3 faded = mix(pattern, vec3(grey) * vec3(1.0, 0.93, 0.8), 0.5) * 0.72;
    vec3 albedo = mix(faded, dirt.rgb, clamp(dirt.a * _Dirt, 0.0, 1.0));
    albedo *= 0.86 + 0.22 * texture(_PileTex, v_uv * _PileTex_ST.xy).r;
    vec3 n = normalize(v_normal);
    if (!gl_FrontFacing) n = -n;
    float ndl = max(dot(n, normalize(_LightDir.xyz)), 0.0);
    o_color = vec4(albedo * (AmbientTrilight(n) + _LightColor.rgb * ndl), 1.0);
}
)";

// A paint layer: its look where it is painted (or everywhere as _Reveal rises), with a wet sheen by _Gloss.
const char* kLayerFragment = R"(
#pragma include engine
in vec2 v_uv;
in vec3 v_normal;
in vec3 v_world;
uniform sampler2D _MainTex;
uniform vec4 _MainTex_ST;
uniform sampler2D _PaintTex;
uniform sampler2D _PileTex;
uniform vec4 _PileTex_ST;
uniform vec4 _Color;
uniform float _Reveal;
uniform float _Gloss;
uniform float _Pile;
out vec4 o_color;
void main() {
    vec4 look = texture(_MainTex, v_uv * _MainTex_ST.xy + _MainTex_ST.zw) * _Color;
    float paint = max(texture(_PaintTex, v_uv).a, _Reveal);
    look.rgb *= mix(1.0, 0.86 + 0.22 * texture(_PileTex, v_uv * _PileTex_ST.xy).r, _Pile);
    vec3 n = normalize(v_normal);
    if (!gl_FrontFacing) n = -n;
    vec3 l = normalize(_LightDir.xyz);
    float ndl = max(dot(n, l), 0.0);
    vec3 v = normalize(_WorldSpaceCameraPos - v_world);
    vec3 h = normalize(l + v);
    // Wet pile: a broad sheen and glints where the fibres hold drops.
    float glint = smoothstep(0.74, 0.92, texture(_PileTex, v_uv * _PileTex_ST.xy * 1.7 + vec2(0.31, 0.17)).r);
    float sheen = _Gloss * (0.16 * pow(max(dot(n, h), 0.0), 4.0) + 0.55 * glint);
    vec3 lit = look.rgb * (AmbientTrilight(n) + _LightColor.rgb * ndl) + _LightColor.rgb * sheen;
    o_color = vec4(lit, look.a * smoothstep(0.0, 1.0, paint));
}
)";

void RegisterShaders() {
    static bool done = false;
    // Registers once, but does so again if the shader is no longer known to the engine. Testing
    // one name is enough because both shaders are registered together below.
    if (done && engine::Shader::Exists("Carpet/Dirty")) return;
    done = true;
    using K = engine::ShaderPropertyDefault::Kind;
    {
        engine::ShaderDesc d;
        d.name = "Carpet/Dirty";
        engine::ShaderPassDesc p;
        p.vertex = kCarpetVertex;
        p.fragment = kDirtyFragment;
        p.cull = engine::CullMode::Back;
        d.passes.push_back(p);
        d.properties = {{"_MainTex", K::Texture, {}, "white"},
                        {"_DirtTex", K::Texture, {}, "black"},
                        {"_PileTex", K::Texture, {}, "gray"},
                        {"_Color", K::Color, engine::Vector4(1, 1, 1, 1), ""},
                        {"_Dirt", K::Float, engine::Vector4(1, 0, 0, 0), ""}};
        engine::Shader::Register(d);
    }
    {
        engine::ShaderDesc d;
        d.name = "Carpet/Layer";
        // Puts the layers in the transparent queue, since they blend over the opaque rug beneath
        // them.
        d.renderQueue = engine::RenderQueue::Transparent;
        engine::ShaderPassDesc p;
        p.vertex = kCarpetVertex;
        p.fragment = kLayerFragment;
        p.blend = engine::BlendMode::Alpha;
        p.zWrite = true;  // on a rolled carpet the turns hide each other
        p.cull = engine::CullMode::Back;
        d.passes.push_back(p);
        d.properties = {{"_MainTex", K::Texture, {}, "white"},
                        {"_PaintTex", K::Texture, {}, "black"},
                        {"_PileTex", K::Texture, {}, "gray"},
                        {"_Color", K::Color, engine::Vector4(1, 1, 1, 1), ""},
                        {"_Reveal", K::Float, {}, ""},
                        {"_Gloss", K::Float, {}, ""},
                        {"_Pile", K::Float, engine::Vector4(1, 0, 0, 0), ""}};
        engine::Shader::Register(d);
    }
}

// Copies the samples so the caller can change them without altering the clip; a null clip gives an
// empty list.
std::vector<float> Samples(const std::shared_ptr<engine::AudioClip>& clip) {
    return clip ? clip->data() : std::vector<float>{};
}

std::shared_ptr<engine::AudioClip> Loop(std::string name, std::vector<float> s) {
    float peak = 0.f;
    for (float v : s) peak = std::max(peak, std::abs(v));
    // Only clips that peak above 0.95 are scaled down: a peak of 1.9 halves every sample. Quieter
    // ones keep their level. Nothing here smooths the ends, so a clip meant to repeat must already
    // meet itself at the seam.
    if (peak > 0.95f)
        for (float& v : s) v *= 0.95f / peak;
    return engine::AudioClip::FromSamples(std::move(name), std::move(s), 1, engine::synth::kSampleRate);
}

// Where this game's drawn art is kept for the run.
constexpr std::string_view kArt = "carpet";

}  // namespace

// ---- textures ----

std::shared_ptr<Texture2D> RugPattern(int style) {
    // Clamped before the cache name is made, so an out-of-range style shares the entry of the
    // nearest valid rug instead of storing a duplicate.
    style = std::clamp(style, 0, kRugStyles - 1);
    return kit::Cached<Texture2D>(kArt, "rug" + std::to_string(style), [style] {
        const int w = 512, h = 768;
        // The size of one texel across the width, in carpet units. The rug functions use it for
        // edge softness in both directions.
        const float px = kCarpetWidth / w;
        std::vector<Color32> out(static_cast<size_t>(w) * h);
        RugFn fn = kRugs[style];
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // Samples at texel centres, so column 0 lies half a texel inside the left edge and
                // the pattern isn't shifted. Sheet gives its vertices matching texture
                // coordinates, with u = 0 at the same side.
                float cx = (x + 0.5f) / w * kCarpetWidth - kHalfW, cz = (y + 0.5f) / h * kCarpetLength - kHalfL;
                Color c = fn(cx, cz, px);
                // Knots: each texel a little lighter or darker, in rows like a weave.
                float knot = 0.94f + 0.09f * Hash01(x, y, 5u + style) + 0.03f * ((y & 1) ? 1.f : -1.f);
                out[static_cast<size_t>(y) * w + x] = Color32(Color(c.r * knot, c.g * knot, c.b * knot, 1.f));
            }
        return Finish(w, h, out, false, false, "RugPattern" + std::to_string(style));
    });
}

std::shared_ptr<Texture2D> Grime(int seed) {
    return kit::Cached<Texture2D>(kArt, "grime" + std::to_string(seed), [seed] {
        const int w = 256, h = 384;
        // Spreads neighbouring seeds apart, so the small offsets added to s further down don't
        // make one carpet reuse another's noise.
        const uint32_t s = 1000u + static_cast<uint32_t>(seed) * 77u;
        std::vector<Color32> out(static_cast<size_t>(w) * h);
        // One spill. Radius and position are in carpet units, and strength is the most it can add
        // to the grime's opacity.
        struct Stain {
            float x, z, r;
            Color colour;
            float strength;
            bool ring;
        };
        std::vector<Stain> stains;
        for (int i = 0; i < 7; ++i) {
            Stain st;
            // The second hash argument, 10 to 15, separates the properties, so a stain's place,
            // size and colour don't depend on each other. Centres stay at least 0.4 from the long
            // edges and 0.5 from the short ones.
            st.x = (Hash01(i, 10, s) - 0.5f) * (kCarpetWidth - 0.8f);
            st.z = (Hash01(i, 11, s) - 0.5f) * (kCarpetLength - 1.f);
            st.r = 0.14f + 0.3f * Hash01(i, 12, s);
            float k = Hash01(i, 13, s);
            // Half the stains take the first brown, the next 30% the grey and the remaining 20%
            // the yellowish brown.
            st.colour =
                k < 0.5f ? Rgb(0.26f, 0.18f, 0.1f) : (k < 0.8f ? Rgb(0.32f, 0.3f, 0.26f) : Rgb(0.4f, 0.26f, 0.08f));
            st.strength = 0.55f + 0.3f * Hash01(i, 14, s);
            st.ring = Hash01(i, 15, s) < 0.35f;
            stains.push_back(st);
        }
        // A trail of muddy shoe prints across the rug.
        float angle = (Hash01(1, 20, s) - 0.5f) * 0.9f;
        // The trail starts 0.4 in from one short end and heads for the other, turned by up to 0.45
        // radians. dir has length 1 and side is perpendicular to it, so both can serve as axes for
        // each print.
        Vector2 start((Hash01(2, 20, s) - 0.5f) * 1.6f, -kHalfL + 0.4f);
        Vector2 dir(std::sin(angle), std::cos(angle));
        Vector2 side(dir.y, -dir.x);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                float cx = (x + 0.5f) / w * kCarpetWidth - kHalfW, cz = (y + 0.5f) / h * kCarpetLength - kHalfL;
                float n = Fbm(cx * 1.6f + seed, cz * 1.6f, s, 5);
                float grain = Fbm(cx * 14.f, cz * 14.f, s + 9, 2);
                float edge = std::min(kHalfW - std::abs(cx), kHalfL - std::abs(cz));
                // Alpha is the amount of dirt, and the shader mixes toward the grime colour by it.
                // The base lies between 0.46 and 0.88, and the outer 0.35 of the carpet gets up to
                // 0.18 more.
                float a = 0.46f + 0.3f * n + 0.12f * grain;
                a += 0.18f * std::clamp(1.f - edge / 0.35f, 0.f, 1.f);
                // A walked path down the middle.
                a += 0.14f * std::clamp(1.f - std::abs(cx - 0.25f * std::sin(cz * 0.8f)) / 0.7f, 0.f, 1.f) * n;
                Color c = Mix(Rgb(0.4f, 0.33f, 0.25f), Rgb(0.27f, 0.22f, 0.16f), n);
                for (const Stain& st : stains) {
                    float dx = cx - st.x, dz = cz - st.z;
                    // A cheap box test before the atan2 and noise. The wobble widens a stain to
                    // 1.22 times its radius at most, so the limit of 1.3 plus a margin cuts
                    // nothing off.
                    if (std::abs(dx) > st.r * 1.3f + 0.06f || std::abs(dz) > st.r * 1.3f + 0.06f) continue;
                    float ang = std::atan2(dz, dx);
                    float r = st.r * (1.f + 0.22f * (ValueNoise(ang * 1.6f + 10.f, st.x * 3.f, s) - 0.5f) * 2.f);
                    float d = std::sqrt(dx * dx + dz * dz) - r;
                    float inside = std::clamp(-d / 0.04f, 0.f, 1.f);
                    float rim = st.ring ? std::clamp(1.f - std::abs(d + 0.02f) / 0.025f, 0.f, 1.f) : 0.f;
                    // A filled stain uses its full inside. A dried ring keeps 35% of it and is
                    // strongest in a narrow line just inside its outline.
                    float k = std::max(inside * (st.ring ? 0.35f : 1.f), rim) * st.strength;
                    if (k <= 0.f) continue;
                    // Weighs the stain against the dirt already there, so it tints less where the
                    // grime is thick. With a = 0.6 and k = 0.6 the share is 0.5 * 1.4 = 0.7; Mix
                    // clamps anything above 1.
                    c = Mix(c, st.colour, k / std::max(a + k, 1e-3f) * 1.4f);
                    a = std::max(a, std::min(1.f, a + k));
                }
                for (int p = 0; p < 6; ++p) {
                    // Prints are 0.72 apart along the trail and 0.17 to alternate sides, left and
                    // right foot in turn: the first lies 0.75 from the start and the second 1.47.
                    Vector2 at = start + dir * (0.75f + 0.72f * p) + side * ((p & 1) ? 0.17f : -0.17f);
                    Vector2 q(cx - at.x, cz - at.y);
                    if (q.sqrMagnitude() > 0.3f * 0.3f) continue;
                    // Rotates the offset into the print's own axes, lx across the foot and lz
                    // along it, so the sole and heel can be plain ellipses whatever the trail's
                    // angle.
                    float lx = Vector2::Dot(q, side), lz = Vector2::Dot(q, dir);
                    float sole =
                        std::sqrt((lx / 0.085f) * (lx / 0.085f) + ((lz - 0.04f) / 0.15f) * ((lz - 0.04f) / 0.15f)) -
                        1.f;
                    float heel =
                        std::sqrt((lx / 0.07f) * (lx / 0.07f) + ((lz + 0.17f) / 0.065f) * ((lz + 0.17f) / 0.065f)) -
                        1.f;
                    // The smaller value joins sole and heel into one shape; both are negative
                    // inside.
                    float print = std::clamp(-std::min(sole, heel) / 0.12f, 0.f, 1.f);
                    float tread = 0.55f + 0.45f * (std::sin(lz * 160.f) > 0.f ? 1.f : 0.f);
                    // Each step leaves less mud: the first print has strength 0.75 and the sixth
                    // 0.40.
                    float k = print * tread * (0.75f - 0.07f * p);
                    if (k <= 0.f) continue;
                    c = Mix(c, Rgb(0.24f, 0.17f, 0.1f), k);
                    // Only raises the opacity. With a = 0.8, a weak print of 0.3 would give 0.7
                    // and is ignored, while one of 0.75 reaches the cap of 1.
                    a = std::max(a, std::min(1.f, a * 0.5f + k));
                }
                // Specks of grit.
                if (Hash01(x, y, s + 31) > 0.985f) {
                    c = Rgb(0.16f, 0.13f, 0.1f);
                    a = std::max(a, 0.85f);
                }
                // The cap at 0.95 lets a trace of the rug's pattern through even the thickest dirt
                // when _Dirt is 1.
                out[static_cast<size_t>(y) * w + x] = Color32(Color(c.r, c.g, c.b, std::clamp(a, 0.f, 0.95f)));
            }
        return Finish(w, h, out, false, false, "CarpetGrime" + std::to_string(seed));
    });
}

std::shared_ptr<Texture2D> Pile() {
    return kit::Cached<Texture2D>(kArt, "pile", [] {
        const int n = 128;
        std::vector<Color32> out(static_cast<size_t>(n) * n);
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                // Mixes per-texel speckle with softer clumps. The noise period of 16 cells matches
                // 128 / 8, so the tile wraps. The shaders read the red channel alone, to darken or
                // lighten the pile and to place wet glints.
                float f = 0.55f * Hash01(x, y, 71) + 0.45f * Fbm(x / 8.f, y / 8.f, 72, 3, n / 8);
                auto v = static_cast<uint8_t>(std::clamp(f, 0.f, 1.f) * 255.f);
                out[static_cast<size_t>(y) * n + x] = Color32(v, v, v, 255);
            }
        return Finish(n, n, out, true, true, "CarpetPile");
    });
}

std::shared_ptr<Texture2D> Foam() {
    return kit::Cached<Texture2D>(kArt, "foam", [] {
        return Bubbles(256, 41, Rgb(0.99f, 0.99f, 1.f), Rgb(0.74f, 0.8f, 0.9f), Rgb(0.9f, 0.93f, 0.98f), 0.78f, 2.f,
                       13.f, 900, "CarpetFoam");
    });
}

std::shared_ptr<Texture2D> Lather() {
    return kit::Cached<Texture2D>(kArt, "lather", [] {
        // Smaller, denser and browner bubbles than the foam, with less see-through gaps, which
        // suggests soap that has picked up dirt.
        return Bubbles(256, 43, Rgb(0.86f, 0.82f, 0.74f), Rgb(0.5f, 0.44f, 0.36f), Rgb(0.62f, 0.55f, 0.45f), 0.9f, 1.5f,
                       8.f, 1700, "CarpetLather");
    });
}

std::shared_ptr<Texture2D> FloorTiles() {
    return kit::Cached<Texture2D>(kArt, "floor", [] {
        const int n = 256;
        std::vector<Color32> out(static_cast<size_t>(n) * n);
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                // The picture holds two by two tiles of 128 texels, so the repeat is less obvious
                // than with one. tx and ty pick a tile and lx and ly a texel in it; the tone is
                // hashed from the tile, so it is constant across each one.
                int tx = x / 128, ty = y / 128;
                int lx = x % 128, ly = y % 128;
                // Distance in texels to the tile's nearest edge. Up to 1.5 is pure joint and from
                // 3.5 on pure tile, with a blend between.
                float grout = std::min(std::min(lx, 127 - lx), std::min(ly, 127 - ly));
                float g = std::clamp((grout - 1.5f) / 2.f, 0.f, 1.f);
                float tone = 0.9f + 0.08f * Hash01(tx, ty, 91);
                float speck = Fbm(x / 10.f, y / 10.f, 92, 3, n / 10 > 0 ? 0 : 0) * 0.08f + 0.04f * Hash01(x, y, 93);
                Color tile = Rgb(0.66f, 0.7f, 0.72f) * (tone + speck - 0.06f);
                Color c = Mix(Rgb(0.42f, 0.44f, 0.45f), tile, g);
                // A soft bevel: the tile's top-left edges catch the light.
                float bevel = std::clamp(1.f - std::min(lx, 127 - ly) / 6.f, 0.f, 1.f) * g;
                c = Mix(c, c * 1.12f, bevel * 0.6f);
                out[static_cast<size_t>(y) * n + x] = Color32(Color(c.r, c.g, c.b, 1.f));
            }
        return Finish(n, n, out, true, true, "WashYardFloor");
    });
}

std::shared_ptr<Texture2D> Puddle() {
    return kit::Cached<Texture2D>(kArt, "puddle", [] {
        engine::Painter p(256, 256);
        p.UseUnits();
        const engine::Paint water = engine::Paint::Radial({0.45f, 0.55f}, 0.5f, Color(0.55f, 0.52f, 0.45f, 0.82f),
                                                          Color(0.38f, 0.34f, 0.28f, 0.78f));
        const Vector2 blobs[] = {{0.5f, 0.5f},   {0.32f, 0.56f}, {0.68f, 0.47f},
                                 {0.45f, 0.34f}, {0.6f, 0.66f},  {0.22f, 0.42f}};
        const float radii[] = {0.27f, 0.2f, 0.2f, 0.16f, 0.15f, 0.1f};
        // Overlapping circles form the irregular outline. They share one gradient fixed to the
        // picture, not to each circle, so the colours agree where they overlap.
        for (int i = 0; i < 6; ++i) p.Circle(blobs[i], radii[i], water, 0.01f);
        p.Ellipse({0.42f, 0.6f}, {0.16f, 0.03f}, engine::Paint::Solid(Color(1, 1, 1, 0.35f)), 12.f, 0.02f);
        p.Ellipse({0.6f, 0.4f}, {0.08f, 0.02f}, engine::Paint::Solid(Color(1, 1, 1, 0.25f)), 8.f, 0.02f);
        auto t = p.ToTexture();
        t->SetWrapMode(engine::TextureWrapMode::Clamp);
        return t;
    });
}

std::shared_ptr<Texture2D> SoftDot(Color inner) {
    char key[64];
    // The colour is part of the cache name, at 8 bits a channel: opaque white gives dotffffffff.
    // Colours that round to the same bytes share one texture. Channels are expected within 0..1.
    std::snprintf(key, sizeof key, "dot%02x%02x%02x%02x", static_cast<int>(inner.r * 255),
                  static_cast<int>(inner.g * 255), static_cast<int>(inner.b * 255), static_cast<int>(inner.a * 255));
    return kit::Cached<Texture2D>(kArt, key, [inner] {
        engine::Painter p(64, 64);
        p.UseUnits();
        // The outer colour keeps the same red, green and blue and drops only alpha, so the dot
        // fades out without a dark fringe.
        p.Circle({0.5f, 0.5f}, 0.34f,
                 engine::Paint::Radial({0.5f, 0.5f}, 0.46f, inner, Color(inner.r, inner.g, inner.b, 0.f)), 0.14f);
        auto t = p.ToTexture();
        t->SetWrapMode(engine::TextureWrapMode::Clamp);
        return t;
    });
}

std::shared_ptr<Texture2D> BubbleRing() {
    return kit::Cached<Texture2D>(kArt, "bubble", [] {
        engine::Painter p(64, 64);
        p.UseUnits();
        p.Circle(
            {0.5f, 0.5f}, 0.44f,
            engine::Paint::Radial({0.5f, 0.5f}, 0.44f, Color(0.85f, 0.92f, 1.f, 0.08f), Color(0.8f, 0.9f, 1.f, 0.4f)));
        p.Ring({0.5f, 0.5f}, 0.42f, 0.04f, engine::Paint::Solid(Color(1, 1, 1, 0.75f)), 0.01f);
        p.Ellipse({0.36f, 0.64f}, {0.1f, 0.06f}, engine::Paint::Solid(Color(1, 1, 1, 0.95f)), 40.f, 0.015f);
        auto t = p.ToTexture();
        t->SetWrapMode(engine::TextureWrapMode::Clamp);
        return t;
    });
}

std::shared_ptr<Texture2D> Sparkle() {
    return kit::Cached<Texture2D>(kArt, "sparkle", [] {
        engine::Painter p(64, 64);
        p.UseUnits();
        p.Circle({0.5f, 0.5f}, 0.18f,
                 engine::Paint::Radial({0.5f, 0.5f}, 0.3f, Color(1, 1, 1, 0.9f), Color(1, 1, 1, 0.f)), 0.1f);
        p.Star({0.5f, 0.5f}, 0.48f, 0.07f, 4, engine::Paint::Solid(Color(1, 1, 1, 1)), 0.f, 0.01f);
        auto t = p.ToTexture();
        t->SetWrapMode(engine::TextureWrapMode::Clamp);
        return t;
    });
}

std::shared_ptr<Texture2D> Droplet() {
    return kit::Cached<Texture2D>(kArt, "droplet", [] {
        engine::Painter p(32, 32);
        p.UseUnits();
        p.Circle({0.5f, 0.5f}, 0.3f,
                 engine::Paint::Radial({0.42f, 0.58f}, 0.4f, Color(0.92f, 0.97f, 1.f, 0.95f),
                                       Color(0.45f, 0.68f, 0.92f, 0.55f)),
                 0.08f);
        auto t = p.ToTexture();
        t->SetWrapMode(engine::TextureWrapMode::Clamp);
        return t;
    });
}

std::shared_ptr<Texture2D> FanBlades() {
    return kit::Cached<Texture2D>(kArt, "fan", [] {
        engine::Painter p(128, 128);
        p.UseUnits();
        p.Circle({0.5f, 0.5f}, 0.48f, engine::Paint::Solid(Rgb(0.18f, 0.19f, 0.21f)));
        for (int i = 0; i < 5; ++i) {
            float a = i * 72.f;
            // The painter takes its tilt in degrees while the cosine and sine need radians, so
            // both forms of the angle are kept.
            float r = a * engine::Mathf::Deg2Rad;
            Vector2 c(0.5f + 0.24f * std::cos(r), 0.5f + 0.24f * std::sin(r));
            p.Ellipse(c, {0.2f, 0.085f},
                      engine::Paint::Linear(c - Vector2(0.1f, 0.f), Rgb(0.85f, 0.87f, 0.9f), c + Vector2(0.1f, 0.f),
                                            Rgb(0.55f, 0.58f, 0.62f)),
                      a + 18.f);
        }
        // Drawn after the blades to hide their inner ends, which start 0.04 from the centre, well
        // inside the hub's radius of 0.1.
        p.Circle({0.5f, 0.5f}, 0.1f,
                 engine::Paint::Radial({0.46f, 0.54f}, 0.12f, Rgb(0.95f, 0.55f, 0.2f), Rgb(0.7f, 0.3f, 0.08f)));
        p.Ring({0.5f, 0.5f}, 0.47f, 0.03f, engine::Paint::Solid(Rgb(0.1f, 0.1f, 0.11f)));
        return p.ToTexture();
    });
}

std::shared_ptr<engine::Sprite> Hand() {
    return kit::Cached<engine::Sprite>(kArt, "hand", [] {
        engine::Painter p(256, 256);
        p.UseUnits();
        const Color outline(0.18f, 0.14f, 0.12f, 1.f), skin(1.f, 0.86f, 0.74f, 1.f), shade(0.93f, 0.74f, 0.62f, 1.f);
        // Draws all parts of the hand, enlarged by grow. Calling it once with 0.022 in the outline
        // colour and then at true size leaves a line around the whole hand, with none where
        // fingers and palm overlap.
        auto shape = [&](float grow, const engine::Paint& paint) {
            p.RoundedRect({0.5f, 0.83f}, {0.07f + grow, 0.17f + grow}, 0.07f + grow, paint);   // index finger
            p.RoundedRect({0.62f, 0.55f}, {0.06f + grow, 0.09f + grow}, 0.06f + grow, paint);  // curled fingers
            p.RoundedRect({0.73f, 0.5f}, {0.055f + grow, 0.08f + grow}, 0.055f + grow, paint);
            p.RoundedRect({0.55f, 0.4f}, {0.2f + grow, 0.2f + grow}, 0.1f + grow, paint);              // palm
            p.RoundedRect({0.33f, 0.5f}, {0.055f + grow, 0.13f + grow}, 0.055f + grow, paint, -35.f);  // thumb
        };
        p.Circle({0.52f, 0.22f}, 0.25f, engine::Paint::Solid(Color(0, 0, 0, 0.18f)), 0.06f, {0.02f, -0.03f});
        shape(0.022f, engine::Paint::Solid(outline));
        shape(0.f, engine::Paint::Linear({0.3f, 0.7f}, skin, {0.7f, 0.2f}, shade));
        p.RoundedRect({0.5f, 0.95f}, {0.045f, 0.03f}, 0.03f, engine::Paint::Solid(Color(1, 0.95f, 0.92f, 1)));  // nail
        // The pivot is at the top centre, where the index finger ends (0.83 + 0.17 = 1), so
        // positioning the sprite positions the fingertip.
        return p.ToSprite(100.f, {0.5f, 1.f});
    });
}

// ---- meshes ----

std::shared_ptr<engine::Mesh> Sheet(float width, float length, int cellsX, int cellsZ, const char* name) {
    // At least one cell each way, since the counts are divisors below and zero would also leave no
    // triangles.
    cellsX = std::max(1, cellsX);
    cellsZ = std::max(1, cellsZ);
    std::vector<Vector3> v;
    std::vector<Vector3> n;
    std::vector<Vector2> uv;
    std::vector<int> tris;
    for (int j = 0; j <= cellsZ; ++j)
        for (int i = 0; i <= cellsX; ++i) {
            float u = static_cast<float>(i) / cellsX, w = static_cast<float>(j) / cellsZ;
            // Vertices are stored row by row along x, cellsX + 1 to a row, centred on the origin
            // and flat at y = 0. The triangle indices below depend on this order.
            v.emplace_back((u - 0.5f) * width, 0.f, (w - 0.5f) * length);
            n.push_back(Vector3::up);
            uv.emplace_back(u, w);
        }
    for (int j = 0; j < cellsZ; ++j)
        for (int i = 0; i < cellsX; ++i) {
            // The cell's corners in order around it, a and b on the near row, d and c on the next.
            // With cellsX = 2, the first cell is a = 0, b = 1, c = 4, d = 3.
            int a = j * (cellsX + 1) + i, b = a + 1, c = a + cellsX + 2, d = a + cellsX + 1;
            // Wound so the face's cross product points up, as the engine's meshes are.
            tris.insert(tris.end(), {a, d, c, a, c, b});
        }
    auto m = std::make_shared<engine::Mesh>();
    m->name = name;
    m->SetVertices(std::move(v));
    m->SetNormals(std::move(n));
    m->SetUV(std::move(uv));
    m->SetTriangles(std::move(tris));
    return m;
}

// ---- materials ----

std::shared_ptr<engine::Material> DirtyRug(int style, int seed) {
    RegisterShaders();
    auto m = engine::Material::Create("Carpet/Dirty");
    m->SetTexture("_MainTex", RugPattern(style));
    m->SetTexture("_DirtTex", Grime(seed));
    m->SetTexture("_PileTex", Pile());
    // Same scale as in Layer, so the fibres of the rug and of the layers over it line up; change
    // both together.
    m->SetTextureScale("_PileTex", Vector2(6.f, 8.8f));
    m->SetFloat("_Dirt", 1.f);
    return m;
}

std::shared_ptr<engine::Material> Layer(std::shared_ptr<Texture2D> look, Color tint, float gloss, Vector2 tiling) {
    RegisterShaders();
    auto m = engine::Material::Create("Carpet/Layer");
    m->SetTexture("_MainTex", std::move(look));
    m->SetTextureScale("_MainTex", tiling);
    m->SetTexture("_PileTex", Pile());
    m->SetTextureScale("_PileTex", Vector2(6.f, 8.8f));
    m->SetColor("_Color", tint);
    m->SetFloat("_Gloss", gloss);
    // At 0 the layer shows only where it has been painted; raising it toward 1 reveals the rest.
    // The paint texture isn't set here, so it has to be assigned to the material separately.
    m->SetFloat("_Reveal", 0.f);
    // Tiled looks such as foam hide the fibres, so their pile shading is off. A look stretched
    // once over the carpet keeps it. The limit of 1.01 allows for rounding around a tiling of 1.
    m->SetFloat("_Pile", tiling.x > 1.01f ? 0.f : 1.f);
    return m;
}

std::shared_ptr<engine::Material> Plastic(Color colour, float gloss) {
    auto m = engine::Material::Create("Standard");
    m->SetColor("_Color", colour);
    m->SetFloat("_Glossiness", gloss);
    return m;
}

std::shared_ptr<engine::Material> Transparent(std::shared_ptr<Texture2D> texture, Color tint) {
    auto m = engine::Material::Create("Unlit/Transparent");
    m->SetMainTexture(std::move(texture));
    m->SetColor("_Color", tint);
    return m;
}

// Additive particles brighten what is behind them, which suits glints; the other shader blends by
// alpha.
std::shared_ptr<engine::Material> Particles(std::shared_ptr<Texture2D> texture, bool additive) {
    auto m = engine::Material::Create(additive ? "Particles/Additive" : "Particles/Alpha");
    m->SetMainTexture(std::move(texture));
    return m;
}

// ---- sounds ----

std::shared_ptr<engine::AudioClip> SprayLoop() {
    return kit::Cached<engine::AudioClip>(kArt, "spray", [] {
        auto hiss = Samples(engine::synth::NoiseBed(
            {.color = engine::synth::Noise::White, .seconds = 2.f, .volume = 0.35f, .lowpassHz = 6500.f, .seed = 51}));
        auto body = Samples(engine::synth::NoiseBed(
            {.color = engine::synth::Noise::Pink, .seconds = 2.f, .volume = 0.3f, .lowpassHz = 1400.f, .seed = 52}));
        // Mixes into hiss and stops at the shorter of the two, so clips of different lengths, or a
        // missing one, don't read past the end.
        for (size_t i = 0; i < hiss.size() && i < body.size(); ++i) hiss[i] = hiss[i] * 0.7f + body[i] * 0.5f;
        return Loop("SoapSpray", std::move(hiss));
    });
}

std::shared_ptr<engine::AudioClip> ScrubLoop() {
    return kit::Cached<engine::AudioClip>(kArt, "scrub", [] {
        const int n = engine::synth::kSampleRate * 2;
        auto rub = Samples(engine::synth::NoiseBed(
            {.color = engine::synth::Noise::Pink, .seconds = 2.f, .volume = 0.5f, .lowpassHz = 2600.f, .seed = 53}));
        // Forces exactly n samples, padded with silence if the noise came back shorter or empty,
        // so the loop can index it freely.
        rub.resize(static_cast<size_t>(n), 0.f);
        std::vector<float> s(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) {
            float t = static_cast<float>(i) / engine::synth::kSampleRate;
            // A motor at 95 Hz (whole cycles over the loop) and brushing that swells 6 times a second.
            float phase = std::fmod(t * 95.f, 1.f);
            float motor = (2.f * phase - 1.f) * 0.16f + std::sin(t * 190.f * 6.2831853f) * 0.08f;
            // Six swells a second make 12 whole cycles in two seconds, so the volume matches where
            // the clip repeats. It moves between 0.1 and 1.
            float swell = 0.55f + 0.45f * std::sin(t * 6.f * 6.2831853f);
            s[static_cast<size_t>(i)] = motor + rub[static_cast<size_t>(i)] * swell * 0.7f;
        }
        return Loop("RubberScrub", std::move(s));
    });
}

std::shared_ptr<engine::AudioClip> PourLoop() {
    return kit::Cached<engine::AudioClip>(kArt, "pour", [] {
        const int n = engine::synth::kSampleRate * 2;
        auto rush = Samples(engine::synth::NoiseBed(
            {.color = engine::synth::Noise::Brown, .seconds = 2.f, .volume = 0.6f, .lowpassHz = 2200.f, .seed = 54}));
        auto splash = Samples(engine::synth::NoiseBed(
            {.color = engine::synth::Noise::White, .seconds = 2.f, .volume = 0.25f, .lowpassHz = 5000.f, .seed = 55}));
        rush.resize(static_cast<size_t>(n), 0.f);
        splash.resize(static_cast<size_t>(n), 0.f);
        std::vector<float> s(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) {
            float t = static_cast<float>(i) / engine::synth::kSampleRate;
            // Two slow waves multiplied give an uneven flutter between 0.4 and 1. They complete 18
            // and 5 cycles in the two seconds, so this too joins at the loop point; new rates
            // should be multiples of 0.5 Hz.
            float flutter = 0.7f + 0.3f * std::sin(t * 9.f * 6.2831853f) * std::sin(t * 2.5f * 6.2831853f);
            s[static_cast<size_t>(i)] =
                rush[static_cast<size_t>(i)] * 0.8f + splash[static_cast<size_t>(i)] * flutter * 0.6f;
        }
        // Drops: short rising blips scattered over the loop.
        for (int k = 0; k < 26; ++k) {
            // Starts at least 4000 samples before the end while a drop lasts 1800, so no write
            // passes the buffer and no drop is cut at the loop point.
            int at = static_cast<int>(Hash01(k, 1, 56) * (n - 4000));
            float f0 = 900.f + 900.f * Hash01(k, 2, 56);
            for (int j = 0; j < 1800; ++j) {
                float tt = static_cast<float>(j) / engine::synth::kSampleRate;
                float env = std::exp(-tt * 90.f);
                // The extra factor makes the pitch climb: the phase f0 * (tt + 30 * tt^2) has
                // frequency f0 * (1 + 60 * tt), so it has doubled after a sixtieth of a second.
                // Drops are added to the water and may overlap.
                s[static_cast<size_t>(at + j)] += std::sin(6.2831853f * f0 * tt * (1.f + tt * 30.f)) * env * 0.18f;
            }
        }
        return Loop("WaterPour", std::move(s));
    });
}

std::shared_ptr<engine::AudioClip> WipeLoop() {
    return kit::Cached<engine::AudioClip>(kArt, "wipe", [] {
        // One second long, so the whole-number rates below, 620, 7 and 3 Hz, all finish complete
        // cycles at the loop point.
        const int n = engine::synth::kSampleRate;
        auto swish = Samples(engine::synth::NoiseBed(
            {.color = engine::synth::Noise::Pink, .seconds = 1.f, .volume = 0.45f, .lowpassHz = 3000.f, .seed = 57}));
        swish.resize(static_cast<size_t>(n), 0.f);
        std::vector<float> s(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) {
            float t = static_cast<float>(i) / engine::synth::kSampleRate;
            // A wet rubber squeak, wavering, under the water being pushed.
            float squeak = std::sin(6.2831853f * (620.f * t + 3.f * std::sin(6.2831853f * 7.f * t))) * 0.07f;
            float wet = 0.6f + 0.4f * std::sin(6.2831853f * 3.f * t);
            s[static_cast<size_t>(i)] = swish[static_cast<size_t>(i)] * wet + squeak;
        }
        return Loop("SqueegeeWipe", std::move(s));
    });
}

std::shared_ptr<engine::AudioClip> RollOut() {
    return kit::Cached<engine::AudioClip>(kArt, "rollout", [] {
        auto whoosh = Samples(
            engine::synth::Whoosh({.seconds = 1.2f, .lowHz = 140.f, .highHz = 900.f, .volume = 0.6f, .seed = 58}));
        auto thump = Samples(
            engine::synth::Thump({.seconds = 0.35f, .frequency = 70.f, .noise = 0.5f, .volume = 0.8f, .seed = 59}));
        // The thump begins at 1.1 s, just before the 1.2 s whoosh ends, so the carpet seems to
        // land as it finishes unrolling.
        size_t at = static_cast<size_t>(engine::synth::kSampleRate * 1.1f);
        // Long enough for whichever ends last, so both loops can add without checking bounds.
        std::vector<float> s(std::max(whoosh.size(), at + thump.size()), 0.f);
        for (size_t i = 0; i < whoosh.size(); ++i) s[i] += whoosh[i];
        for (size_t i = 0; i < thump.size(); ++i) s[at + i] += thump[i];
        // Used here for its peak limit, since the two sounds add up where they overlap.
        return Loop("CarpetRollOut", std::move(s));
    });
}

std::shared_ptr<engine::AudioClip> CarpetComplete() {
    return kit::Cached<engine::AudioClip>(kArt, "complete", [] {
        // Returned straight from the synth, without the peak limit the other clips get from Loop.
        return engine::synth::Melody(engine::synth::Instrument::Bell,
                                     {{72, 0.f, 0}, {76, 0.1f, 0}, {79, 0.2f, 0}, {84, 0.32f, 0}, {88, 0.46f, 0.8f}},
                                     0.75f, "CarpetClean");
    });
}

}  // namespace games::carpet::art
