#pragma once
// Image (a sprite: simple, nine-sliced, tiled or filled) and RawImage (any texture with a UV rect).
#include <memory>

#include "engine/render/sprite.h"
#include "engine/ui/graphic.h"

namespace engine {

class Image : public Graphic, public ILayoutElement, public ICanvasRaycastFilter {
public:
    enum class Type { Simple, Sliced, Tiled, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
    enum class OriginHorizontal { Left, Right };
    enum class OriginVertical { Bottom, Top };
    enum class Origin90 { BottomLeft, TopLeft, TopRight, BottomRight };
    enum class Origin180 { Bottom, Left, Top, Right };
    enum class Origin360 { Bottom, Right, Top, Left };

    Image() = default;
    Image(const Image& other) = default;

    std::shared_ptr<Sprite> sprite;
    // Drawn instead of sprite while set (sprite-swap transitions use it).
    std::shared_ptr<Sprite> overrideSprite;
    Type type = Type::Simple;
    bool preserveAspect = false;
    bool fillCenter = true;
    FillMethod fillMethod = FillMethod::Radial360;
    float fillAmount = 1.f;  // 0..1
    bool fillClockwise = true;
    int fillOrigin = 0;  // an Origin* value for the fill method
    float pixelsPerUnitMultiplier = 1.f;
    // Hits where the sprite's alpha is below this are ignored (needs a readable texture); 0 is off.
    float alphaHitTestMinimumThreshold = 0.f;

    const std::shared_ptr<Sprite>& activeSprite() const { return overrideSprite ? overrideSprite : sprite; }
    bool hasBorder() const;
    // Sprite pixels per canvas unit.
    float pixelsPerUnit() const;
    float multipliedPixelsPerUnit() const { return pixelsPerUnit() * pixelsPerUnitMultiplier; }

    std::shared_ptr<Texture> mainTexture() const override;
    // The rect takes the sprite's size in canvas units (anchors collapse onto anchorMin).
    void SetNativeSize() override;

    void CalculateLayoutInputHorizontal() override {}
    void CalculateLayoutInputVertical() override {}
    float minWidth() const override;
    float preferredWidth() const override;
    float flexibleWidth() const override { return -1.f; }
    float minHeight() const override;
    float preferredHeight() const override;
    float flexibleHeight() const override { return -1.f; }
    int layoutPriority() const override { return 0; }

    bool IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) const override;

    void DetectChanges() override;

protected:
    void OnPopulateMesh(VertexHelper& vh) override;

private:
    struct Built {
        std::shared_ptr<Sprite> sprite;
        Type type = Type::Simple;
        bool preserveAspect = false, fillCenter = true, fillClockwise = true;
        FillMethod fillMethod = FillMethod::Radial360;
        float fillAmount = 1.f, pixelsPerUnitMultiplier = 1.f;
        int fillOrigin = 0;
        bool operator==(const Built&) const = default;
    };
    Built Snapshot() const;
    Rect DrawingRect(bool keepAspect) const;
    void GenerateSimple(VertexHelper& vh, bool keepAspect) const;
    void GenerateSliced(VertexHelper& vh) const;
    void GenerateTiled(VertexHelper& vh) const;
    void GenerateFilled(VertexHelper& vh) const;
    Built built_;
};

class RawImage : public Graphic {
public:
    RawImage() = default;
    RawImage(const RawImage& other) = default;

    std::shared_ptr<Texture> texture;
    Rect uvRect{0.f, 0.f, 1.f, 1.f};

    std::shared_ptr<Texture> mainTexture() const override;
    void SetNativeSize() override;
    void DetectChanges() override;

protected:
    void OnPopulateMesh(VertexHelper& vh) override;

private:
    Texture* builtTexture_ = nullptr;
    Rect builtUv_;
};

}  // namespace engine
