#pragma once
// Sprites: a rectangle of a texture with a pivot and a pixels-per-unit scale; a shared asset.
#include <array>
#include <memory>
#include <string>

#include "engine/math/math.h"
#include "engine/render/texture.h"

namespace engine {

class Sprite {
public:
    // rect is in texture pixels (bottom-left origin); pivot is normalized within the rect (0.5, 0.5 is
    // the centre). border (left, bottom, right, top, in pixels) is used by sliced drawing.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, const Rect& rect, Vector2 pivot,
                                          float pixelsPerUnit = 100.f, const Vector4& border = Vector4::zero);
    // The whole texture, centred.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, float pixelsPerUnit = 100.f);

    std::string name;

    const std::shared_ptr<Texture2D>& texture() const { return texture_; }
    Rect rect() const { return rect_; }
    Rect textureRect() const { return rect_; }
    // In pixels from the rect's bottom-left corner, as the designer tools show it.
    Vector2 pivot() const { return pivotPixels_; }
    Vector2 normalizedPivot() const { return pivotNormalized_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    Vector4 border() const { return border_; }
    // Local-space box of the quad (z extent 0).
    Bounds bounds() const;
    // Corner texture coordinates: bottom-left, bottom-right, top-right, top-left.
    const std::array<Vector2, 4>& uv() const { return uv_; }
    // Corner positions in local units, same order as uv().
    const std::array<Vector2, 4>& vertices() const { return corners_; }
    Vector4 uvRect() const { return {uv_[0].x, uv_[0].y, uv_[2].x, uv_[2].y}; }  // uMin, vMin, uMax, vMax

private:
    std::shared_ptr<Texture2D> texture_;
    Rect rect_;
    Vector2 pivotNormalized_;
    Vector2 pivotPixels_;
    float pixelsPerUnit_ = 100.f;
    Vector4 border_;
    std::array<Vector2, 4> uv_{};
    std::array<Vector2, 4> corners_{};
};

}  // namespace engine
