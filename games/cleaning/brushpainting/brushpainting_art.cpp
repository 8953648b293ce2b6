/*
 * Draws the pictures, builds the part meshes and synthesises the sounds. Most builders share one
 * pattern: the work sits in a lambda handed to kit::Cached under kArt and a key of its own.
 * Regions() is the table behind the page: RegionMesh turns an entry into a mesh and InkLines
 * traces the same outlines, so moving a point there moves the paintable shape and its ink
 * together. Materials are not cached; each call makes a new one, after Register has made sure that
 * its shader exists.
 */
#include "games/cleaning/brushpainting/brushpainting_art.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/assets/assets.h"
#include "engine/assets/painter.h"
#include "engine/audio/synth.h"
#include "games/common/procedural.h"

namespace games::brushpainting::art {

namespace {

using kit::Hash01;

using engine::Color;
using engine::Paint;
using engine::Painter;
using engine::Texture2D;
using engine::Vector2;

// Where this game's drawn art is kept for the run.
constexpr std::string_view kArt = "brushpainting";

// With x0 < x1 and y0 < y1 the corners run counter-clockwise from the lower left.
std::vector<Vector2> Box(float x0, float y0, float x1, float y1) { return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}; }

// Points run counter-clockwise from the rightmost one. The first is not repeated at the end,
// because the code that walks an outline wraps round with a modulo. With n = 28 the step is about
// 12.9 degrees.
std::vector<Vector2> Round(Vector2 c, float rx, float ry, int n = 28) {
    std::vector<Vector2> out;
    for (int k = 0; k < n; ++k) {
        float a = 2.f * engine::Mathf::PI * static_cast<float>(k) / static_cast<float>(n);
        out.push_back({c.x + rx * std::cos(a), c.y + ry * std::sin(a)});
    }
    return out;
}

// Both coordinate sets pass through unchanged. The fragment stage scales only the first, so tiling
// the paper does not move the paint.
const char* kRegionVertex = R"(
#pragma include engine
layout(location = 0) in vec3 a_position;
layout(location = 4) in vec2 a_uv0;
layout(location = 5) in vec2 a_uv1;
out vec2 v_uv0;
out vec2 v_uv1;
void main() {
    gl_Position = ObjectToClipPos(a_position);
    v_uv0 = a_uv0;
    v_uv1 = a_uv1;
}
)";

// Paint soaks into the paper: its colour times the paper's, the paper's grain showing through.
const char* kRegionFragment = R"(
in vec2 v_uv0;
in vec2 v_uv1;
uniform sampler2D _MainTex;
uniform vec4 _MainTex_ST;
uniform sampler2D _PaintMap;
out vec4 o_color;
void main() {
    vec3 paper = texture(_MainTex, v_uv0 * _MainTex_ST.xy + _MainTex_ST.zw).rgb;
    vec3 paint = texture(_PaintMap, v_uv1).rgb;
    o_color = vec4(paint * paper, 1.0);
}
)";

// Hands on the corner positions in the quad's own space, before the object's scale, so the disc
// keeps its proportions at whatever size the quad is drawn. The fragment stage fades out at
// distance 1 from the origin, so the quad has to reach that far. On the ring, at 0.78, the alpha
// is about 0.16 from the disc plus 0.5 from the ring.
const char* kGlowVertex = R"(
#pragma include engine
layout(location = 0) in vec3 a_position;
out vec2 v_local;
void main() {
    gl_Position = ObjectToClipPos(a_position);
    v_local = a_position.xy;
}
)";

// A soft disc in the brush's colour under its tip, drawn from the quad's own corners.
const char* kGlowFragment = R"(
in vec2 v_local;
uniform vec4 _Color;
out vec4 o_color;
void main() {
    float d = length(v_local);
    float ring = exp(-pow((d - 0.78) / 0.09, 2.0));
    float a = (1.0 - smoothstep(0.6, 1.0, d)) * 0.28 + ring * 0.5;
    o_color = vec4(mix(_Color.rgb, vec3(1.0), 0.25 * ring), a * _Color.a);
}
)";

void Register(const char* name, const char* vertex, const char* fragment, bool transparent) {
    // Materials are made once per part, so this runs many times with the same name; only the first
    // call registers.
    if (engine::Shader::Exists(name)) return;
    engine::ShaderDesc d;
    d.name = name;
    d.renderQueue = transparent ? engine::RenderQueue::Transparent : engine::RenderQueue::Geometry;
    engine::ShaderPassDesc p;
    p.vertex = vertex;
    p.fragment = fragment;
    // Both sides are drawn, so the winding of a mesh matters to its normals and to rays but not to
    // whether it is seen.
    p.cull = engine::CullMode::Off;
    // The glow must not write depth, or the clear corners of its quad would hide things drawn
    // later behind it.
    if (transparent) {
        p.blend = engine::BlendMode::Alpha;
        p.zWrite = false;
    }
    d.passes.push_back(p);
    // White is the neutral value for _PaintMap: the region shader multiplies paint by paper, so a
    // part with no map set shows plain paper.
    d.properties = {{"_Color", engine::ShaderPropertyDefault::Kind::Color, engine::Vector4(1, 1, 1, 1), ""},
                    {"_MainTex", engine::ShaderPropertyDefault::Kind::Texture, engine::Vector4(), "white"},
                    {"_PaintMap", engine::ShaderPropertyDefault::Kind::Texture, engine::Vector4(), "white"}};
    engine::Shader::Register(d);
}

// Clamp suits pictures shown once, as it keeps one edge from bleeding into the opposite one. Ask
// for repeat only when the coordinates run past 1.
std::shared_ptr<Texture2D> Finish(Painter& p, const std::string& name, bool repeat = false) {
    auto t = p.ToTexture();
    t->name = name;
    t->SetWrapMode(repeat ? engine::TextureWrapMode::Repeat : engine::TextureWrapMode::Clamp);
    return t;
}

}  // namespace

// Built on the first call and kept, so references into it stay valid. Depth decides what hides
// what: the hill (1) is centred on the horizon and its lower half lies behind the ground (2), and
// the chimney (2) has its foot behind the roof (4). Names serve as mesh cache keys and must
// differ.
const std::vector<Region>& Regions() {
    static const std::vector<Region> regions = {
        {"Sky", Box(kLeft, -1.2f, kRight, kTop), 0},
        {"Ground", Box(kLeft, kBottom, kRight, -1.2f), 2},
        {"Sun", Round({-3.f, 5.f}, 0.95f, 0.95f), 1},
        {"Hill", Round({-3.1f, -1.2f}, 1.45f, 1.15f, 32), 1},
        {"Path", {{-0.65f, -2.4f}, {0.45f, -2.4f}, {1.2f, kBottom}, {-1.5f, kBottom}}, 3},
        {"Chimney", Box(0.85f, 1.8f, 1.45f, 3.5f), 2},
        {"Wall", Box(-2.3f, -2.4f, 1.9f, 1.3f), 3},
        {"Roof", {{-2.85f, 1.2f}, {2.45f, 1.2f}, {-0.2f, 3.75f}}, 4},
        {"Door", Box(-0.65f, -2.4f, 0.45f, -0.2f), 4},
        {"WindowLeft", Box(-1.95f, -0.6f, -1.05f, 0.55f), 4},
        {"WindowRight", Box(0.85f, -0.6f, 1.6f, 0.55f), 4},
        {"Trunk", Box(3.05f, -2.9f, 3.6f, -0.6f), 3},
        {"Crown", Round({3.32f, 0.35f}, 1.15f, 1.3f), 4},
        {"Cloud", Round({0.9f, 5.3f}, 1.5f, 0.6f), 1},
    };
    return regions;
}

// Builds a triangle fan: vertex 0 is the hub and vertices 1 to n are the outline in its own order.
// The outline must have at least one point, since the first one seeds the bounds.
std::shared_ptr<engine::Mesh> RegionMesh(const Region& region) {
    return kit::Cached<engine::Mesh>(kArt, std::string("region") + region.name, [&region] {
        Vector2 lo = region.outline[0], hi = region.outline[0];
        for (Vector2 p : region.outline) lo = Vector2::Min(lo, p), hi = Vector2::Max(hi, p);
        std::vector<engine::Vector3> v;
        std::vector<Vector2> uv;
        std::vector<int> tris;
        Vector2 c(0, 0);
        for (Vector2 p : region.outline) c += p;
        // The mean of a convex outline's points lies inside it, so the fan's triangles fill the
        // shape exactly. A dented outline could get triangles that spill outside.
        c = c / static_cast<float>(region.outline.size());
        auto add = [&](Vector2 p) {
            v.push_back({p.x, p.y, 0.f});
            // Coordinates run 0 to 1 over the part's bounding box. The door spans x -0.65 to 0.45
            // and y -2.4 to -0.2, so its middle (-0.1, -1.3) gets (0.5, 0.5). The floor of 1e-4
            // avoids a division by zero for an outline with no width or height.
            uv.push_back({(p.x - lo.x) / std::max(1e-4f, hi.x - lo.x), (p.y - lo.y) / std::max(1e-4f, hi.y - lo.y)});
        };
        add(c);
        for (Vector2 p : region.outline) add(p);
        const int n = static_cast<int>(region.outline.size());
        // Faces toward the camera (-z) whichever way the outline runs, so rays from the front meet them.
        float area = 0.f;
        // Shoelace sum, twice the signed area: positive when the outline runs counter-clockwise.
        for (int k = 0; k < n; ++k)
            area += region.outline[k].x * region.outline[(k + 1) % n].y -
                    region.outline[(k + 1) % n].x * region.outline[k].y;
        for (int k = 0; k < n; ++k) {
            // The modulo closes the fan. For a box the last triangle joins points 4 and 1, and as
            // boxes run counter-clockwise the swap turns (0, 4, 1) into (0, 1, 4).
            int a = 1 + k, b = 1 + (k + 1) % n;
            if (area > 0.f) std::swap(a, b);
            tris.insert(tris.end(), {0, a, b});
        }
        auto mesh = std::make_shared<engine::Mesh>();
        mesh->name = region.name;
        mesh->SetVertices(std::move(v));
        // The first set must be given as a copy before the second call moves the vector away; in
        // the other order uv would already have been given up.
        mesh->SetUV(uv);
        mesh->SetUV2(std::move(uv));
        mesh->SetTriangles(std::move(tris));
        // Normals are worked out from the triangles, so this has to follow SetTriangles.
        mesh->RecalculateNormals();
        mesh->RecalculateBounds();
        return mesh;
    });
}

// Each caller gets a material of its own, which lets the template set a different paper scale on
// each part without changing the others.
std::shared_ptr<engine::Material> RegionMaterial(std::shared_ptr<Texture2D> paper) {
    Register("BrushPainting/Region", kRegionVertex, kRegionFragment, false);
    auto m = engine::Material::Create("BrushPainting/Region");
    m->name = "PicturePart";
    m->SetMainTexture(std::move(paper));
    return m;
}

std::shared_ptr<engine::Material> Glow() {
    Register("BrushPainting/Glow", kGlowVertex, kGlowFragment, true);
    auto m = engine::Material::Create("BrushPainting/Glow");
    m->name = "BrushGlow";
    return m;
}

std::shared_ptr<Texture2D> Paper() {
    return kit::Cached<Texture2D>(kArt, "paper", [] {
        Painter p(128, 128, Color(0.99f, 0.98f, 0.95f));
        // Short pale fibres at hashed places and angles. The third argument, 7, is the same
        // throughout, while the second differs so that x, y, angle and length do not follow one
        // another.
        for (int k = 0; k < 260; ++k) {
            Vector2 a(128.f * Hash01(k, 1, 7), 128.f * Hash01(k, 2, 7));
            float ang = Hash01(k, 3, 7) * 6.28f, len = 3.f + 8.f * Hash01(k, 4, 7);
            p.Line(a, a + Vector2(std::cos(ang), std::sin(ang)) * len, 0.7f,
                   Paint::Solid(Color(0.86f, 0.84f, 0.8f, 0.35f)));
        }
        // Has to repeat: parts wider or taller than one tile of paper use coordinates beyond 1.
        return Finish(p, "Paper", true);
    });
}

// Unlike Paper this one is clamped and meant to cover the sky once, so each spot of the sky has
// its own texels. If it were tiled, one dot of rain would show up in several places.
std::shared_ptr<Texture2D> SkyPaper() {
    return kit::Cached<Texture2D>(kArt, "skypaper", [] {
        Painter p(64, 64, Color(0.99f, 0.98f, 0.95f));
        for (int k = 0; k < 40; ++k)
            p.Circle({64.f * Hash01(k, 1, 8), 64.f * Hash01(k, 2, 8)}, 0.6f,
                     Paint::Solid(Color(0.88f, 0.86f, 0.82f, 0.5f)));
        return Finish(p, "SkyPaper");
    });
}

std::shared_ptr<engine::Sprite> InkLines() {
    return kit::Cached<engine::Sprite>(kArt, "ink", [] {
        // The pad is a margin in world units that keeps lines on the frame's edge from being cut
        // in half. The template adds 0.2, twice the pad, to the sprite's size; change the two
        // together or the ink slides off the parts.
        const float ppu = 100.f, pad = 0.1f;
        const int w = static_cast<int>((kRight - kLeft + 2 * pad) * ppu),
                  h = static_cast<int>((kTop - kBottom + 2 * pad) * ppu);
        Painter p(w, h);
        // World to texels, y up. The frame's lower left corner (-4.6, -5.6) lands at about (10,
        // 10), one pad in from the picture's corner.
        auto px = [&](Vector2 q) { return Vector2((q.x - kLeft + pad) * ppu, (q.y - kBottom + pad) * ppu); };
        const Paint ink = Paint::Solid(Color(0.16f, 0.14f, 0.16f));
        // Each outline only where no nearer part covers it, as a colouring page draws it.
        auto covered = [](Vector2 q, int depth) {
            for (const Region& other : Regions()) {
                // Only strictly deeper parts can hide a line, so parts of equal depth do not erase
                // each other's outlines, and a part does not hide its own.
                if (other.depth <= depth) continue;
                const size_t m = other.outline.size();
                bool inside = true;
                float area = 0.f;
                for (size_t k = 0; k < m; ++k)
                    area += other.outline[k].x * other.outline[(k + 1) % m].y -
                            other.outline[(k + 1) % m].x * other.outline[k].y;
                // A point is inside a convex outline when it is on the inner side of each edge.
                // The sign of the area says which side that is. The 0.02 margin leaves points on
                // an edge uncovered: the line shared by sky and ground at y = -1.2 gives a side of
                // 0 there and is still drawn.
                for (size_t k = 0; k < m && inside; ++k) {
                    Vector2 a = other.outline[k], b = other.outline[(k + 1) % m];
                    float side = (b.x - a.x) * (q.y - a.y) - (b.y - a.y) * (q.x - a.x);
                    inside = (area > 0.f ? side : -side) > 0.02f;
                }
                if (inside) return true;
            }
            return false;
        };
        for (const Region& r : Regions()) {
            const size_t n = r.outline.size();
            for (size_t k = 0; k < n; ++k) {
                Vector2 a = r.outline[k], b = r.outline[(k + 1) % n];
                // Edges are cut into pieces of about 0.05 units so that a line can stop part way,
                // where another part begins to cover it. A very short edge still gets one piece.
                const int pieces = std::max(1, static_cast<int>((b - a).magnitude() / 0.05f));
                for (int i = 0; i < pieces; ++i) {
                    Vector2 p0 = Vector2::Lerp(a, b, static_cast<float>(i) / pieces),
                            p1 = Vector2::Lerp(a, b, static_cast<float>(i + 1) / pieces);
                    // The midpoint decides for the whole piece, so a hidden line may end up to
                    // about half a piece early or late.
                    if (!covered((p0 + p1) * 0.5f, r.depth)) p.Line(px(p0), px(p1), 5.f, ink);
                }
            }
        }
        // The cloud's puffs along its top.
        for (int k = 0; k < 3; ++k) p.Arc(px({0.1f + 0.8f * k, 5.55f}), 0.45f * ppu, 5.f, 20.f, 160.f, ink);
        // Details a colouring page draws: window bars, the door's knob, the roof's tiles, sun rays.
        for (float x : {-1.5f, 1.225f}) p.Line(px({x, -0.6f}), px({x, 0.55f}), 4.f, ink);
        // The crossbar's length follows the window it is in: 0.9 for the left one, whose x is
        // negative, and 0.75 for the right one. These numbers repeat the boxes in Regions() and
        // must be changed with them.
        for (float x0 : {-1.95f, 0.85f}) p.Line(px({x0, -0.02f}), px({x0 + (x0 < 0 ? 0.9f : 0.75f), -0.02f}), 4.f, ink);
        p.Circle(px({0.25f, -1.3f}), 7.f, ink);
        for (int k = 1; k < 4; ++k)
            p.Line(px({-2.85f + 0.64f * k, 1.2f + 0.82f * k}), px({2.45f - 0.64f * k, 1.2f + 0.82f * k}), 3.f, ink);
        // Ten rays, 36 degrees apart, around the sun's centre from Regions(). They start at 1.15,
        // which leaves a gap of 0.2 outside its radius of 0.95.
        for (int k = 0; k < 10; ++k) {
            float a = 2.f * engine::Mathf::PI * k / 10.f;
            Vector2 d(std::cos(a), std::sin(a));
            Vector2 from = Vector2(-3.f, 5.f) + d * 1.15f, to = Vector2(-3.f, 5.f) + d * 1.5f;
            // Rays that would leave the frame at the left or top are dropped. Ray 3, at 108
            // degrees, would end at y = 6.43, beyond the limit of 6.3.
            if (to.x > kLeft + 0.1f && to.y < kTop - 0.1f) p.Line(px(from), px(to), 4.f, ink);
        }
        for (int k = 0; k < 14; ++k) {
            Vector2 at(kLeft + 0.4f + 8.4f * Hash01(k, 1, 4), kBottom + 0.3f + 2.f * Hash01(k, 2, 4));
            // Keeps grass off the path, which is widest at the bottom, from x = -1.5 to 1.2. Tufts
            // that fall there are skipped and not moved, so fewer than 14 may be drawn.
            if (at.x > -1.7f && at.x < 1.3f) continue;
            p.Line(px(at), px(at + Vector2(-0.08f, 0.25f)), 3.f, ink);
            p.Line(px(at), px(at + Vector2(0.1f, 0.22f)), 3.f, ink);
        }
        return p.ToSprite(ppu, {0.5f, 0.5f});
    });
}

std::shared_ptr<engine::Sprite> Easel() {
    return kit::Cached<engine::Sprite>(kArt, "easel", [] {
        Painter p(270, 480);
        p.UseUnits();
        // Here x runs 0 to 1 across the picture and y runs 0 to H, about 1.78, so lengths mean the
        // same in both directions.
        const float H = 480.f / 270.f;
        p.RoundedRect({0.5f, H * 0.5f}, {0.5f, H * 0.5f}, 0.f,
                      Paint::Linear({0, H}, Color(0.55f, 0.75f, 0.85f), {0, 0}, Color(0.35f, 0.52f, 0.66f)));
        for (int k = 0; k < 9; ++k)
            p.Line({0.f, H * (0.08f + 0.11f * k)}, {1.f, H * (0.08f + 0.11f * k) + 0.03f}, 0.004f,
                   Paint::Solid(Color(1, 1, 1, 0.06f)));
        // The board behind the paper, with its wooden rim, and the tray below.
        p.RoundedRect({0.5f, H * 0.53f}, {0.47f, H * 0.35f}, 0.02f, Paint::Solid(Color(0, 0, 0, 0.25f)), 0.f, 0.03f,
                      {0.01f, -0.015f});
        p.RoundedRect({0.5f, H * 0.53f}, {0.465f, H * 0.345f}, 0.02f,
                      Paint::Linear({0, H}, Color(0.8f, 0.6f, 0.38f), {0, 0}, Color(0.6f, 0.42f, 0.25f)));
        p.RoundedRect({0.5f, H * 0.16f}, {0.48f, 0.025f}, 0.01f, Paint::Solid(Color(0.55f, 0.38f, 0.22f)));
        const Color pots[] = {Color(0.95f, 0.3f, 0.3f), Color(0.98f, 0.85f, 0.2f), Color(0.3f, 0.7f, 0.4f),
                              Color(0.3f, 0.5f, 0.95f)};
        // The pale dish goes first, then a smaller disc of paint raised by 0.004, so that the dish
        // shows as a rim.
        for (int k = 0; k < 4; ++k) {
            Vector2 at(0.2f + 0.2f * k, H * 0.13f);
            p.Ellipse(at, {0.06f, 0.025f}, Paint::Solid(Color(0.9f, 0.9f, 0.92f)));
            p.Ellipse(at + Vector2(0, 0.004f), {0.045f, 0.016f}, Paint::Solid(pots[k]));
        }
        return p.ToSprite(25.f);
    });
}

std::shared_ptr<engine::Sprite> BrushHandle() {
    return kit::Cached<engine::Sprite>(kArt, "handle", [] {
        // 0.9 x 5 world units; the pivot at the hairs' end.
        Painter p(90, 500);
        p.UseUnits();
        const float H = 500.f / 90.f;
        p.RoundedRect({0.55f, H * 0.62f}, {0.2f, H * 0.34f}, 0.12f, Paint::Solid(Color(0, 0, 0, 0.18f)), 0.f, 0.06f);
        // The order matters: the metal sleeve is drawn after the wood and its shine, and overlaps
        // the wood from 0.3 to 0.31 of the height so that no gap shows. Nothing is drawn below
        // 0.12 of the height, where the separate hairs go.
        p.Polygon({{0.38f, H * 0.3f}, {0.62f, H * 0.3f}, {0.58f, H * 0.97f}, {0.42f, H * 0.97f}},
                  Paint::Linear({0.38f, 0}, Color(0.85f, 0.25f, 0.2f), {0.62f, 0}, Color(1.f, 0.5f, 0.38f)), 0.05f);
        p.RoundedRect({0.46f, H * 0.62f}, {0.025f, H * 0.3f}, 0.02f, Paint::Solid(Color(1, 1, 1, 0.3f)));
        p.Polygon({{0.34f, H * 0.12f}, {0.66f, H * 0.12f}, {0.64f, H * 0.31f}, {0.36f, H * 0.31f}},
                  Paint::Linear({0.34f, 0}, Color(0.62f, 0.64f, 0.68f), {0.66f, 0}, Color(0.95f, 0.96f, 0.98f)), 0.02f);
        for (int k = 0; k < 2; ++k)
            p.Line({0.35f, H * (0.2f + 0.05f * k)}, {0.65f, H * (0.2f + 0.05f * k)}, 0.012f,
                   Paint::Solid(Color(0.5f, 0.5f, 0.55f, 0.7f)));
        return p.ToSprite(100.f, {0.5f, 0.f});
    });
}

std::shared_ptr<Texture2D> BrushHairs() {
    return kit::Cached<Texture2D>(kArt, "hairs", [] {
        // White so the chosen colour tints it: a round brush's hairs coming to a point.
        Painter p(64, 96);
        p.UseUnits();
        const float H = 1.5f;
        // The point sits at 0.02, almost on the lower edge, so the bottom of the quad that carries
        // this picture is where the brush touches the page.
        p.Polygon({{0.2f, H}, {0.8f, H}, {0.74f, 0.45f}, {0.5f, 0.02f}, {0.26f, 0.45f}},
                  Paint::Linear({0, H}, Color(0.8f, 0.8f, 0.8f), {0, 0}, Color::white), 0.06f);
        for (int k = 0; k < 6; ++k)
            p.Line({0.28f + 0.09f * k, H * 0.95f}, {0.42f + 0.03f * k, 0.25f}, 0.012f,
                   Paint::Solid(Color(0.65f, 0.65f, 0.65f, 0.5f)));
        p.Ellipse({0.4f, 0.7f}, {0.05f, 0.3f}, Paint::Solid(Color(1, 1, 1, 0.8f)));
        return Finish(p, "BrushHairs");
    });
}

std::shared_ptr<Texture2D> BrushStamp() {
    return kit::Cached<Texture2D>(kArt, "stamp", [] {
        // A wet dab: dense in the middle, ragged at the rim where the hairs splay.
        Painter p(64, 64);
        p.UseUnits();
        p.Circle({0.5f, 0.5f}, 0.36f, Paint::Radial({0.5f, 0.5f}, 0.38f, Color(1, 1, 1, 1), Color(1, 1, 1, 0.7f)),
                 0.05f);
        // Sixteen dabs of uneven size round the rim. The farthest reach is 0.36 + 0.1 = 0.46,
        // short of the picture's edge at 0.5, so the stamp is not cut off square.
        for (int k = 0; k < 16; ++k) {
            float a = 6.2832f * k / 16.f + 0.2f * Hash01(k, 1, 5);
            p.Circle({0.5f + 0.36f * std::cos(a), 0.5f + 0.36f * std::sin(a)}, 0.05f + 0.05f * Hash01(k, 2, 5),
                     Paint::Solid(Color(1, 1, 1, 0.8f)), 0.02f);
        }
        return Finish(p, "BrushStamp");
    });
}

std::shared_ptr<Texture2D> Drop() {
    return kit::Cached<Texture2D>(kArt, "drop", [] {
        Painter p(32, 32);
        p.UseUnits();
        p.Circle({0.5f, 0.42f}, 0.3f,
                 Paint::Radial({0.42f, 0.35f}, 0.35f, Color(0.75f, 0.88f, 1.f), Color(0.2f, 0.45f, 0.95f)));
        // The triangle's base at y = 0.5 is narrower than the circle there, 0.26 against 0.29
        // either side, so its corners stay hidden inside the drop.
        p.Polygon({{0.24f, 0.5f}, {0.76f, 0.5f}, {0.5f, 0.95f}}, Paint::Solid(Color(0.3f, 0.55f, 0.97f)));
        p.Circle({0.4f, 0.45f}, 0.07f, Paint::Solid(Color(1, 1, 1, 0.9f)));
        return Finish(p, "RainDrop");
    });
}

std::shared_ptr<engine::Sprite> RainIcon() {
    return kit::Cached<engine::Sprite>(kArt, "rainicon", [] {
        Painter p(200, 200);
        p.UseUnits();
        p.Circle({0.5f, 0.47f}, 0.46f, Paint::Solid(Color(0, 0, 0, 0.25f)), 0.04f);
        p.Circle({0.5f, 0.5f}, 0.45f,
                 Paint::Radial({0.4f, 0.62f}, 0.6f, Color(0.75f, 0.88f, 1.f), Color(0.35f, 0.6f, 0.95f)));
        // The first entry spells out std::pair to give the list a type to deduce; the others can
        // then be plain braces.
        for (auto [c, r] :
             {std::pair{Vector2(0.38f, 0.58f), 0.13f}, {Vector2(0.55f, 0.63f), 0.16f}, {Vector2(0.68f, 0.56f), 0.11f}})
            p.Circle(c, r, Paint::Solid(Color::white));
        p.RoundedRect({0.53f, 0.5f}, {0.2f, 0.06f}, 0.06f, Paint::Solid(Color::white));
        for (int k = 0; k < 3; ++k)
            p.Line({0.4f + 0.12f * k, 0.38f}, {0.36f + 0.12f * k, 0.26f}, 0.035f,
                   Paint::Solid(Color(0.15f, 0.35f, 0.85f)));
        return p.ToSprite(100.f);
    });
}

std::shared_ptr<engine::AudioClip> StrokeLoop() {
    return kit::Cached<engine::AudioClip>(kArt, "stroke", [] {
        const int rate = engine::synth::kSampleRate;
        // Soft hairs dragged over rough paper: pink noise with a grainy flutter.
        auto rub =
            engine::synth::NoiseBed(
                {.color = engine::synth::Noise::Pink, .seconds = 2.f, .volume = 0.5f, .lowpassHz = 3000.f, .seed = 291})
                ->data();
        std::vector<float> out(rub.size());
        for (size_t n = 0; n < out.size(); ++n) {
            float t = static_cast<float>(n) / rate;
            // The flutter holds one value for 1/90 second and then jumps to another, which is what
            // makes it sound grainy.
            float grain = 0.75f + 0.25f * Hash01(static_cast<int>(t * 90.f), 1, 292);
            // The slow swell must fit the loop a whole number of times: 1.5 Hz over 2 seconds is 3
            // full waves, so the end meets the start without a step. Change the length and the
            // rate together.
            out[n] = rub[n] * grain * (0.7f + 0.3f * std::sin(2.f * engine::Mathf::PI * 1.5f * t));
        }
        return engine::synth::Normalised("BrushStroke", std::move(out), 0.4f);
    });
}

std::shared_ptr<engine::AudioClip> Rain() {
    return kit::Cached<engine::AudioClip>(kArt, "rain", [] {
        const int rate = engine::synth::kSampleRate;
        const float seconds = 1.6f;
        // The samples are copied by auto, so they do not depend on the clip that NoiseBed returns
        // living past this statement.
        auto hiss = engine::synth::NoiseBed({.color = engine::synth::Noise::White,
                                             .seconds = seconds,
                                             .volume = 0.3f,
                                             .lowpassHz = 6000.f,
                                             .loopable = false,
                                             .seed = 293})
                        ->data();
        std::vector<float> out(static_cast<size_t>(rate * seconds));
        for (size_t n = 0; n < out.size(); ++n) {
            float t = static_cast<float>(n) / rate;
            // Rises over the first 0.15 seconds and falls over the last 0.5: half volume at 0.075
            // seconds and again at 1.35.
            float env = std::min(1.f, t / 0.15f) * std::min(1.f, (seconds - t) / 0.5f);
            // The noise may be a few samples shorter than the output, so silence stands in past
            // its end.
            out[n] = (n < hiss.size() ? hiss[n] * 0.4f : 0.f) * env;
        }
        // Drops patter on the paper.
        for (int k = 0; k < 60; ++k) {
            // Starts stay 0.2 seconds away from the end, which leaves each drop room to ring out.
            size_t at = static_cast<size_t>(Hash01(k, 1, 294) * (seconds - 0.2f) * rate);
            float f = 1800.f + 2500.f * Hash01(k, 2, 294), amp = 0.3f + 0.5f * Hash01(k, 3, 294);
            // Each drop is a short sine of its own pitch that dies quickly, to about 17 percent
            // after 10 milliseconds. It is added after the envelope, so the fade above shapes only
            // the hiss. The second test keeps writes inside the buffer.
            for (size_t j = 0; j < 600 && at + j < out.size(); ++j) {
                float tt = static_cast<float>(j) / rate;
                out[at + j] += amp * std::sin(2.f * engine::Mathf::PI * f * tt) * std::exp(-tt * 180.f);
            }
        }
        return engine::synth::Normalised("RainPatter", std::move(out), 0.6f);
    });
}

}  // namespace games::brushpainting::art
