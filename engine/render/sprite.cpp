/*
 * Builds sprites: from a texture rectangle, a pivot and a scale, it works out once the texture
 * coordinates and local corner positions that drawing later reads. The short Create() fills in the
 * whole texture and a centred pivot and passes on to the full one.
 */
#include "engine/render/sprite.h"

#include "engine/core/log.h"

namespace engine {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, const Rect& rect, Vector2 pivot,
                                       float pixelsPerUnit, const Vector4& border) {
    auto s = std::make_shared<Sprite>();
    if (pixelsPerUnit <= 0.f) {
        Log::Warning("[Sprite] pixels per unit must be positive; using 100");
        pixelsPerUnit = 100.f;
    }
    Rect r = rect;
    if (texture) {
        float tw = static_cast<float>(texture->width()), th = static_cast<float>(texture->height());
        // The small tolerance lets through edges that exceed the texture by rounding alone.
        if (r.x < 0.f || r.y < 0.f || r.xMax() > tw + 1e-3f || r.yMax() > th + 1e-3f) {
            Log::Error("[Sprite] rectangle lies outside the texture; clamped");
            r = Rect::MinMaxRect(std::max(0.f, r.x), std::max(0.f, r.y), std::min(tw, r.xMax()),
                                 std::min(th, r.yMax()));
        }
        s->name = texture->name;
    }
    s->texture_ = std::move(texture);
    s->rect_ = r;
    s->pivotNormalized_ = pivot;
    // Uses the clamped rectangle, so a pivot of 0.5 is the middle of what is left, not of what was
    // asked for.
    s->pivotPixels_ = {pivot.x * r.width, pivot.y * r.height};
    s->pixelsPerUnit_ = pixelsPerUnit;
    s->border_ = border;
    // The parameter has been moved from, so sizes are read through the sprite. A null or
    // zero-sized texture counts as 1 to keep the divisions below defined.
    float tw = s->texture_ ? static_cast<float>(s->texture_->width()) : 1.f;
    float th = s->texture_ ? static_cast<float>(s->texture_->height()) : 1.f;
    if (tw <= 0.f) tw = 1.f;
    if (th <= 0.f) th = 1.f;
    float u0 = r.x / tw, v0 = r.y / th, u1 = r.xMax() / tw, v1 = r.yMax() / th;
    s->uv_ = {Vector2(u0, v0), Vector2(u1, v0), Vector2(u1, v1), Vector2(u0, v1)};
    // The pivot lands on the local origin. A 4x4 texture at 4 pixels per unit with a centred pivot
    // has pivot pixels (2, 2), so the corners run from -0.5 to 0.5.
    float x0 = -s->pivotPixels_.x / pixelsPerUnit, y0 = -s->pivotPixels_.y / pixelsPerUnit;
    float x1 = x0 + r.width / pixelsPerUnit, y1 = y0 + r.height / pixelsPerUnit;
    s->corners_ = {Vector2(x0, y0), Vector2(x1, y0), Vector2(x1, y1), Vector2(x0, y1)};
    return s;
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, float pixelsPerUnit) {
    // Measured before the texture is moved into the call below. A null texture gives an empty
    // rectangle, hence a quad of no size.
    Rect r(0.f, 0.f, texture ? static_cast<float>(texture->width()) : 0.f,
           texture ? static_cast<float>(texture->height()) : 0.f);
    return Create(std::move(texture), r, Vector2(0.5f, 0.5f), pixelsPerUnit);
}

Bounds Sprite::bounds() const {
    Bounds b;
    // Corners 0 and 2 are bottom-left and top-right, opposite ends of the box.
    b.SetMinMax(Vector3(corners_[0].x, corners_[0].y, 0.f), Vector3(corners_[2].x, corners_[2].y, 0.f));
    return b;
}

}  // namespace engine
