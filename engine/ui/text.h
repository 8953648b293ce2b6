#pragma once
// Text: a label laid out by the text module (shaping, bidi, wrapping, rich text) inside its rect.
// Its preferred width is the unwrapped text's width and its preferred height the height when
// wrapped at the rect's width, so layout groups and size fitters can size it.
#include <memory>
#include <string>

#include "engine/text/font.h"
#include "engine/text/text_layout.h"
#include "engine/ui/graphic.h"

namespace engine {

class Text : public Graphic, public ILayoutElement {
public:
    Text() = default;
    Text(const Text& other);

    std::string text;
    // Null: the default font.
    std::shared_ptr<Font> font;
    int fontSize = 14;
    FontStyle fontStyle = FontStyle::Normal;
    float lineSpacing = 1.f;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool alignByGeometry = false;  // accepted; alignment always uses the font's metrics
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    bool supportRichText = true;
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;

    // The settings the layout runs with (rect and scale included).
    TextSettings settings() const;
    // The current layout (laid out now if anything changed).
    const TextLayout& layout();
    // Pixels per layout unit: the canvas's scale factor.
    float pixelsPerUnit() const;

    std::shared_ptr<Texture> mainTexture() const override;

    void CalculateLayoutInputHorizontal() override {}
    void CalculateLayoutInputVertical() override {}
    float minWidth() const override { return 0.f; }
    float preferredWidth() const override;
    float flexibleWidth() const override { return -1.f; }
    float minHeight() const override { return 0.f; }
    float preferredHeight() const override;
    float flexibleHeight() const override { return -1.f; }
    int layoutPriority() const override { return 0; }

    void DetectChanges() override;

protected:
    void OnPopulateMesh(VertexHelper& vh) override;
    void BuildSubMeshes(std::vector<SubMesh>& out) override;

private:
    TextSettings Settings(const Rect& rect) const;
    // Measuring shapes the whole text; layout asks many times per rebuild.
    struct Measure {
        bool valid = false;
        std::string text;
        TextSettings settings;
        float value = 0.f;
    };
    mutable Measure preferredWidth_, preferredHeight_;
    TextLayout layout_;
    std::vector<int> quadPages_;
    // What the geometry was last built from.
    std::string builtText_;
    TextSettings builtSettings_;
    uint64_t builtGeneration_ = ~uint64_t{0};
};

}  // namespace engine
