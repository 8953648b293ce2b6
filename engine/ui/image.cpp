/*
 * Turns a sprite or texture and its drawing settings into quads and triangles for the canvas. On
 * each check, DetectChanges compares the public fields with those the last mesh was built from and
 * marks the graphic dirty on a difference. OnPopulateMesh then records the current fields and
 * picks a generator by type. The generators start from a rect in canvas units and a UV rect, and
 * cut both in the same proportions so the picture stays in place. RawImage follows the same cycle
 * with a texture and a free UV rect instead of a sprite.
 */
#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace engine {

namespace {

// The sprite packs its UVs as corners, x and y the minimum, z and w the maximum, while Rect stores
// position and size, hence the conversion. Without a sprite the whole texture is used.
Rect UvRectOf(const Sprite* s) {
    if (!s) return {0.f, 0.f, 1.f, 1.f};
    Vector4 uv = s->uvRect();
    return Rect::MinMaxRect(uv.x, uv.y, uv.z, uv.w);
}

// Takes n as fractions of the rect. Passing the same n for positions and for UVs is what keeps a
// radial fill's picture undistorted. Values outside 0..1 are not clamped.
Vector2 Map(const Rect& r, Vector2 n) { return {r.x + r.width * n.x, r.y + r.height * n.y}; }

// The part of a box around the origin swept between two angles (degrees, a0 < a1, a1 - a0 <= 360),
// as a fan of points starting at the origin.
void SweptPolygon(float bx0, float by0, float bx1, float by1, float a0, float a1, std::vector<Vector2>& out) {
    // The origin must lie in the box or on its edge. The fan is the origin, the edge point at a0,
    // the corners strictly between, then the edge point at a1. For the unit square and 0 to 90
    // degrees that is (0,0), (1,0), (1,1), (0,1).
    out.clear();
    out.push_back({0.f, 0.f});
    auto boundary = [&](float deg) {
        float rad = deg * Mathf::Deg2Rad;
        float dx = std::cos(rad), dy = std::sin(rad);
        // The cosine of 90 degrees comes out as a tiny negative float. With the pivot on the left
        // edge (bx0 = 0) that would make t = 0 and collapse the edge point onto the origin.
        if (std::fabs(dx) < 1e-6f) dx = 0.f;
        if (std::fabs(dy) < 1e-6f) dy = 0.f;
        float t = 1e30f;
        // The ray leaves the box at the nearest of the sides it heads towards, so the smallest t
        // wins.
        if (dx > 0.f) t = std::min(t, bx1 / dx);
        if (dx < 0.f) t = std::min(t, bx0 / dx);
        if (dy > 0.f) t = std::min(t, by1 / dy);
        if (dy < 0.f) t = std::min(t, by0 / dy);
        if (t > 1e29f) t = 0.f;
        return Vector2(dx * t, dy * t);
    };
    out.push_back(boundary(a0));
    std::vector<std::pair<float, Vector2>> corners;
    Vector2 cs[4] = {{bx0, by0}, {bx1, by0}, {bx1, by1}, {bx0, by1}};
    for (Vector2 c : cs) {
        // A corner on the origin has no direction, and the origin already starts the fan. Radial90
        // meets this case, as its pivot is a corner of the rect.
        if (c.sqrMagnitude() < 1e-12f) continue;
        // atan2 answers within -180..180, but a sweep may run past 360. The loops move the angle
        // into the turn just after a0: with a0 = 270 a corner at 45 becomes 405.
        float ang = std::atan2(c.y, c.x) * Mathf::Rad2Deg;
        while (ang <= a0) ang += 360.f;
        while (ang - 360.f > a0) ang -= 360.f;
        // A corner exactly at a0 has become a0 + 360 and one at a1 fails the strict test, so both
        // are left to the edge points instead of being added twice.
        if (ang < a1) corners.emplace_back(ang, c);
    }
    // The fan's triangles join neighbouring points, so corners out of angular order would make
    // them overlap.
    std::sort(corners.begin(), corners.end(), [](auto& a, auto& b) { return a.first < b.first; });
    for (auto& [a, c] : corners) out.push_back(c);
    out.push_back(boundary(a1));
}

}  // namespace

bool Image::hasBorder() const {
    const Sprite* s = activeSprite().get();
    return s && s->border().sqrMagnitude() > 0.f;
}

// A sprite at 100 pixels per unit on a canvas with a reference of 200 gives 0.5, so 80 sprite
// pixels span 160 canvas units. Without a canvas, or with a reference of zero or less, 100 stands
// in as the reference.
float Image::pixelsPerUnit() const {
    float spritePpu = activeSprite() ? activeSprite()->pixelsPerUnit() : 100.f;
    float reference = 100.f;
    if (Canvas* c = canvas()) reference = c->referencePixelsPerUnit;
    return reference > 0.f ? spritePpu / reference : spritePpu / 100.f;
}

std::shared_ptr<Texture> Image::mainTexture() const {
    if (const Sprite* s = activeSprite().get(); s && s->texture()) return s->texture();
    if (material)
        if (auto t = material->mainTexture()) return t;
    return nullptr;
}

void Image::SetNativeSize() {
    const Sprite* s = activeSprite().get();
    auto* rt = rectTransform();
    if (!s || !rt) return;
    float ppu = pixelsPerUnit();
    // The size delta equals the rect's size once both anchors coincide, so the anchors have to be
    // collapsed as well.
    rt->SetAnchorMax(rt->anchorMin());
    rt->SetSizeDelta({s->rect().width / ppu, s->rect().height / ppu});
    SetAllDirty();
}

float Image::minWidth() const {
    if (type == Type::Sliced || type == Type::Tiled) {
        if (const Sprite* s = activeSprite().get()) return (s->border().x + s->border().z) / pixelsPerUnit();
    }
    return 0.f;
}

float Image::minHeight() const {
    if (type == Type::Sliced || type == Type::Tiled) {
        if (const Sprite* s = activeSprite().get()) return (s->border().y + s->border().w) / pixelsPerUnit();
    }
    return 0.f;
}

// Sliced and tiled images ask for no more than their borders, since the middle can stretch or
// repeat; the other types ask for the whole sprite. The 0 returned without a sprite still counts
// as an opinion in layout, where just negative values are skipped.
float Image::preferredWidth() const {
    const Sprite* s = activeSprite().get();
    if (!s) return 0.f;
    if (type == Type::Sliced || type == Type::Tiled) return (s->border().x + s->border().z) / pixelsPerUnit();
    return s->rect().width / pixelsPerUnit();
}

float Image::preferredHeight() const {
    const Sprite* s = activeSprite().get();
    if (!s) return 0.f;
    if (type == Type::Sliced || type == Type::Tiled) return (s->border().y + s->border().w) / pixelsPerUnit();
    return s->rect().height / pixelsPerUnit();
}

bool Image::IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) const {
    if (alphaHitTestMinimumThreshold <= 0.f) return true;
    // Alpha does not exceed 1, so no texel could pass such a threshold.
    if (alphaHitTestMinimumThreshold > 1.f) return false;
    const Sprite* s = activeSprite().get();
    if (!s || !s->texture()) return true;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(rectTransform(), screenPoint, eventCamera, local))
        return false;
    // The point goes from the screen to local units, to fractions of the drawn rect, then to UVs.
    // A quarter of the way across a sprite with u from 0.5 to 1 samples u = 0.625.
    Rect r = DrawingRect(preserveAspect);
    if (r.width <= 0.f || r.height <= 0.f) return false;
    Vector2 n{(local.x - r.x) / r.width, (local.y - r.y) / r.height};
    Rect uv = UvRectOf(s);
    Vector2 p = Map(uv, n);
    return s->texture()->GetPixelBilinear(p.x, p.y).a >= alphaHitTestMinimumThreshold;
}

// Gathers the fields that shape the mesh, apart from colour. A new field of that kind has to be
// added here and to Built, or changing it would not trigger a rebuild.
Image::Built Image::Snapshot() const {
    Built b;
    b.sprite = activeSprite();
    b.type = type;
    b.preserveAspect = preserveAspect;
    b.fillCenter = fillCenter;
    b.fillClockwise = fillClockwise;
    b.fillMethod = fillMethod;
    b.fillAmount = fillAmount;
    b.pixelsPerUnitMultiplier = pixelsPerUnitMultiplier;
    b.fillOrigin = fillOrigin;
    return b;
}

void Image::DetectChanges() {
    Graphic::DetectChanges();
    Built now = Snapshot();
    if (now == built_) return;
    // These three fields dirty everything. The rest just reshape the mesh, so animating fillAmount
    // costs a vertex rebuild and no layout.
    bool layout = now.sprite != built_.sprite || now.type != built_.type || now.preserveAspect != built_.preserveAspect;
    built_ = now;
    if (layout)
        SetAllDirty();
    else
        SetVerticesDirty();
}

// Shrinks the rect to the sprite's ratio, leaving the slack on either side of the pivot. An 80x40
// sprite in a 400x100 rect draws 200 wide: pivot x = 0 keeps it at the left, 0.5 moves it right by
// 100. A rect of zero height returns early, ahead of the division.
Rect Image::DrawingRect(bool keepAspect) const {
    Rect r = GetPixelAdjustedRect();
    const Sprite* s = activeSprite().get();
    if (!keepAspect || !s || s->rect().width <= 0.f || s->rect().height <= 0.f || r.height == 0.f) return r;
    Vector2 pivot = rectTransform() ? rectTransform()->pivot() : Vector2(0.5f, 0.5f);
    float spriteRatio = s->rect().width / s->rect().height;
    float rectRatio = r.width / r.height;
    if (spriteRatio > rectRatio) {
        float old = r.height;
        r.height = r.width / spriteRatio;
        r.y += (old - r.height) * pivot.y;
    } else {
        float old = r.width;
        r.width = r.height * spriteRatio;
        r.x += (old - r.width) * pivot.x;
    }
    return r;
}

void Image::OnPopulateMesh(VertexHelper& vh) {
    vh.Clear();
    // A mesh can be built before DetectChanges has seen the edit; recording the fields here keeps
    // the next check from rebuilding the same mesh.
    built_ = Snapshot();
    if (!activeSprite()) {
        Graphic::OnPopulateMesh(vh);
        return;
    }
    switch (type) {
        case Type::Simple:
            GenerateSimple(vh, preserveAspect);
            break;
        case Type::Sliced:
            // Without a border there is nothing to slice, so the sprite is stretched over the
            // rect, whatever preserveAspect says.
            hasBorder() ? GenerateSliced(vh) : GenerateSimple(vh, false);
            break;
        case Type::Tiled:
            GenerateTiled(vh);
            break;
        case Type::Filled:
            GenerateFilled(vh);
            break;
    }
}

void Image::GenerateSimple(VertexHelper& vh, bool keepAspect) const {
    vh.AddQuad(DrawingRect(keepAspect), UvRectOf(activeSprite().get()), Color32(color));
}

void Image::GenerateSliced(VertexHelper& vh) const {
    const Sprite* s = activeSprite().get();
    Rect r = GetPixelAdjustedRect();
    Rect outer = UvRectOf(s);
    Vector4 border = s->border();  // left, bottom, right, top in pixels
    // UVs are fractions of the whole texture, of which the sprite may cover a part, so border
    // pixels are divided by the texture's size: 10 pixels of 64 are 10/64.
    float texW = s->texture() ? static_cast<float>(s->texture()->width()) : s->rect().width;
    float texH = s->texture() ? static_cast<float>(s->texture()->height()) : s->rect().height;
    float inner[4] = {outer.xMin() + border.x / texW, outer.yMin() + border.y / texH, outer.xMax() - border.z / texW,
                      outer.yMax() - border.w / texH};
    float ppu = multipliedPixelsPerUnit();
    Vector4 b = border / (ppu > 0.f ? ppu : 1.f);
    // Borders larger than the rect shrink in proportion.
    for (int axis = 0; axis < 2; ++axis) {
        // Borders of 10 and 10 in a rect 10 wide are halved to 5 each, leaving an empty middle.
        // The UV cuts stay as they were, so the border art is squeezed and not cropped.
        float combined = b[axis] + b[axis + 2];
        float size = axis == 0 ? r.width : r.height;
        if (size < combined && combined != 0.f) {
            float ratio = size / combined;
            b[axis] *= ratio;
            b[axis + 2] *= ratio;
        }
    }
    float xs[4] = {r.xMin(), r.xMin() + b.x, r.xMax() - b.z, r.xMax()};
    float ys[4] = {r.yMin(), r.yMin() + b.y, r.yMax() - b.w, r.yMax()};
    float us[4] = {outer.xMin(), inner[0], inner[2], outer.xMax()};
    float vs[4] = {outer.yMin(), inner[1], inner[3], outer.yMax()};
    Color32 c(color);
    for (int x = 0; x < 3; ++x)
        for (int y = 0; y < 3; ++y) {
            if (!fillCenter && x == 1 && y == 1) continue;
            vh.AddQuad(Rect::MinMaxRect(xs[x], ys[y], xs[x + 1], ys[y + 1]),
                       Rect::MinMaxRect(us[x], vs[y], us[x + 1], vs[y + 1]), c);
        }
}

void Image::GenerateTiled(VertexHelper& vh) const {
    const Sprite* s = activeSprite().get();
    if (hasBorder()) {
        GenerateSliced(vh);
        return;
    }
    Rect r = GetPixelAdjustedRect();
    float ppu = multipliedPixelsPerUnit();
    float tw = s->rect().width / (ppu > 0.f ? ppu : 1.f), th = s->rect().height / (ppu > 0.f ? ppu : 1.f);
    if (tw <= 0.f || th <= 0.f || r.width <= 0.f || r.height <= 0.f) return;
    // Counts round up so a partial tile covers the remainder: a width of 250 with tiles of 100
    // takes 3 columns.
    long nx = static_cast<long>(std::ceil(r.width / tw)), ny = static_cast<long>(std::ceil(r.height / th));
    // Each tile is a quad of its own, so a tiny sprite on a large rect could flood the mesh. A
    // grid of 128 by 128 is still tiled; one more row is not.
    if (nx * ny > 16384) {
        Log::Warning("[Image] too many tiles on '" + name() + "'; drawing it stretched");
        GenerateSimple(vh, false);
        return;
    }
    Rect uv = UvRectOf(s);
    Color32 c(color);
    for (long j = 0; j < ny; ++j)
        for (long i = 0; i < nx; ++i) {
            float x0 = r.x + tw * i, y0 = r.y + th * j;
            float x1 = std::min(x0 + tw, r.xMax()), y1 = std::min(y0 + th, r.yMax());
            // A cropped tile shows the matching share of the sprite: 50 units of a 100-unit tile
            // end halfway through its UV range.
            Rect tuv = Rect::MinMaxRect(uv.xMin(), uv.yMin(), uv.xMin() + uv.width * (x1 - x0) / tw,
                                        uv.yMin() + uv.height * (y1 - y0) / th);
            vh.AddQuad(Rect::MinMaxRect(x0, y0, x1, y1), tuv, c);
        }
}

void Image::GenerateFilled(VertexHelper& vh) const {
    float amount = Mathf::Clamp01(fillAmount);
    if (amount < 0.001f) return;
    Rect r = DrawingRect(preserveAspect);
    Rect uv = UvRectOf(activeSprite().get());
    Color32 c(color);
    if (fillMethod == FillMethod::Horizontal || fillMethod == FillMethod::Vertical) {
        int axis = fillMethod == FillMethod::Horizontal ? 0 : 1;
        float lo = 0.f, hi = amount;
        // Origin 1 fills from the right or the top, so an amount of 0.3 covers 0.7 to 1. The UVs
        // are cut alike, which reveals the picture rather than squeezing it.
        if (fillOrigin == 1) lo = 1.f - amount, hi = 1.f;
        Rect p = r, u = uv;
        if (axis == 0) {
            p = Rect::MinMaxRect(r.x + r.width * lo, r.yMin(), r.x + r.width * hi, r.yMax());
            u = Rect::MinMaxRect(uv.x + uv.width * lo, uv.yMin(), uv.x + uv.width * hi, uv.yMax());
        } else {
            p = Rect::MinMaxRect(r.xMin(), r.y + r.height * lo, r.xMax(), r.y + r.height * hi);
            u = Rect::MinMaxRect(uv.xMin(), uv.y + uv.height * lo, uv.xMax(), uv.y + uv.height * hi);
        }
        vh.AddQuad(p, u, c);
        return;
    }
    if (amount >= 1.f) {
        vh.AddQuad(r, uv, c);
        return;
    }
    // Fill space: the pivot of the sweep at the origin, each quadrant of the rect a unit square, so the
    // sweep's angles are those of a square image whatever the rect's aspect.
    Vector2 pivot;  // normalized position of the sweep's pivot
    Vector2 scale;  // normalized units per fill-space unit
    float lo = 0.f, span = 90.f;
    // Keeps an out-of-range origin from indexing past the four-entry tables below.
    int origin = std::clamp(fillOrigin, 0, 3);
    switch (fillMethod) {
        // The pivot is a corner, and lo is where the quarter turn facing into the rect begins,
        // counted counter-clockwise. From the top-left corner that is 270 to 360, between down and
        // right.
        case FillMethod::Radial90: {
            static const Vector2 corners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
            static const float los[4] = {0.f, 270.f, 180.f, 90.f};
            pivot = corners[origin];
            scale = {1.f, 1.f};
            lo = los[origin];
            span = 90.f;
            break;
        }
        case FillMethod::Radial180: {
            static const Vector2 mids[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
            static const float los[4] = {0.f, 270.f, 180.f, 90.f};
            pivot = mids[origin];
            // Halving the scale along the pivot's edge makes both quadrants unit squares: from the
            // bottom, x runs -1..1 and y 0..1.
            scale = (origin == 0 || origin == 2) ? Vector2(0.5f, 1.f) : Vector2(1.f, 0.5f);
            lo = los[origin];
            span = 180.f;
            break;
        }
        default: {
            static const float starts[4] = {270.f, 0.f, 90.f, 180.f};
            pivot = {0.5f, 0.5f};
            scale = {0.5f, 0.5f};
            lo = starts[origin];
            span = 360.f;
            break;
        }
    }
    // Angles grow counter-clockwise and a0 must stay below a1, so a clockwise fill moves the lower
    // end. Half of a clockwise Radial90 from the bottom left covers 45 to 90. A clockwise quarter
    // of Radial360 from the top covers 0 to 90.
    float sweep = span * amount;
    float a0, a1;
    if (span >= 360.f) {
        a0 = fillClockwise ? lo - sweep : lo;
        a1 = fillClockwise ? lo : lo + sweep;
    } else {
        a0 = fillClockwise ? lo + span - sweep : lo;
        a1 = fillClockwise ? lo + span : lo + sweep;
    }
    float bx0 = (0.f - pivot.x) / scale.x, bx1 = (1.f - pivot.x) / scale.x;
    float by0 = (0.f - pivot.y) / scale.y, by1 = (1.f - pivot.y) / scale.y;
    std::vector<Vector2> fan;
    SweptPolygon(bx0, by0, bx1, by1, a0, a1, fan);
    int start = vh.currentVertCount();
    for (Vector2 f : fan) {
        // Undoes the fill-space scaling, which stretches the square sweep back over the actual
        // rect.
        Vector2 n{pivot.x + f.x * scale.x, pivot.y + f.y * scale.y};
        Vector2 p = Map(r, n), t = Map(uv, n);
        vh.AddVert({p.x, p.y, 0.f}, c, t);
    }
    for (int i = 1; i + 1 < static_cast<int>(fan.size()); ++i) vh.AddTriangle(start, start + i, start + i + 1);
}

// ---------------------------------------------------------------- RawImage

std::shared_ptr<Texture> RawImage::mainTexture() const {
    if (texture) return texture;
    if (material)
        if (auto t = material->mainTexture()) return t;
    return nullptr;
}

void RawImage::SetNativeSize() {
    auto* rt = rectTransform();
    auto tex = mainTexture();
    if (!rt || !tex) return;
    rt->SetAnchorMax(rt->anchorMin());
    // Sizes in texture pixels, with no pixels-per-unit step: a 256-pixel texture with a uvRect
    // half as wide becomes 128 wide.
    rt->SetSizeDelta({std::round(tex->width() * uvRect.width), std::round(tex->height() * uvRect.height)});
    SetAllDirty();
}

void RawImage::DetectChanges() {
    Graphic::DetectChanges();
    // The stored texture pointer serves as an identity to compare and is not dereferenced here.
    if (texture.get() != builtTexture_ || uvRect != builtUv_) {
        builtTexture_ = texture.get();
        builtUv_ = uvRect;
        SetVerticesDirty();
    }
}

void RawImage::OnPopulateMesh(VertexHelper& vh) {
    vh.Clear();
    builtTexture_ = texture.get();
    builtUv_ = uvRect;
    vh.AddQuad(GetPixelAdjustedRect(), uvRect, Color32(color));
}

}  // namespace engine
