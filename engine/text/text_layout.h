#pragma once
// Text layout: rich-text UTF-8 in, positioned glyph quads out. Paragraphs are split at '\n', reordered
// for right-to-left runs (FriBiDi), shaped per script and face (HarfBuzz), wrapped at spaces (or at
// cluster boundaries where a script has none, as Thai), aligned in a box, and truncated or allowed to
// overflow vertically. Shaped runs are cached globally, and a TextLayout skips all work when neither
// its text nor its settings changed, so calling Update every frame is cheap.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/geometry.h"
#include "engine/math/vector.h"
#include "engine/text/font.h"

namespace engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

struct TextSettings {
    std::shared_ptr<Font> font;  // null: Font::Default()
    int fontSize = 14;           // pixels
    FontStyle fontStyle = FontStyle::Normal;
    float lineSpacing = 1.f;  // multiple of the font's line height
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    // Truncate drops the lines whose baseline falls below the box; the first line always shows.
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    bool richText = true;
    bool resizeTextForBestFit = false;  // largest size in [min, max] that fits the box
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;
    Color color = Color::white;
    // The box, y up (x, y is the bottom-left corner), in layout units (a RectTransform's rect).
    Rect rect;
    // Layout units to pixels (a canvas scale factor): glyphs are rasterised at fontSize * scaleFactor
    // pixels and placed back in layout units, so scaled canvases stay crisp.
    float scaleFactor = 1.f;
};

struct GlyphQuad {
    Rect rect;     // layout units, y up
    Rect uv;       // 0..1 on the atlas page, v up
    int page = 0;  // GlyphAtlas page
    Color color;
    int charIndex = 0;  // first code point of the glyph's cluster in plainText()
    int line = 0;
};

struct TextLine {
    int startChar = 0;  // code points [startChar, endChar) of plainText(), trailing spaces included
    int endChar = 0;
    float width = 0.f;         // visible width, trailing spaces excluded
    float height = 0.f;        // line step: (ascent + descent) * lineSpacing
    float top = 0.f;           // y of the line's top
    float baseline = 0.f;      // y of the baseline
    float x = 0.f;             // left edge after alignment
    bool rightToLeft = false;  // paragraph direction
};

// Where a code point sits: its cluster's left edge and advance (a caret goes at x or x + advance,
// depending on the run's direction).
struct CharacterInfo {
    float x = 0.f;
    float advance = 0.f;
    int line = -1;  // -1: not laid out (truncated, or a consumed line break)
    bool rightToLeft = false;
};

class TextLayout {
public:
    TextLayout() = default;

    // Lays out when text, settings or the atlas generation changed since the last call; true if it did.
    bool Update(std::string_view text, const TextSettings& settings);
    // Always lays out.
    void Rebuild(std::string_view text, const TextSettings& settings);

    const std::vector<GlyphQuad>& quads() const { return quads_; }
    const std::vector<TextLine>& lines() const { return lines_; }
    int lineCount() const { return static_cast<int>(lines_.size()); }
    // Width with no wrapping (widest paragraph) and height when wrapped at the box width, both in
    // layout units: what a content size fitter asks.
    float preferredWidth() const { return preferredWidth_; }
    float preferredHeight() const { return preferredHeight_; }
    // The size used after best fit (fontSize otherwise).
    int appliedFontSize() const { return appliedSize_; }
    // True when vertical truncation dropped lines.
    bool truncated() const { return truncated_; }
    // Glyphs drawn as the missing-glyph box because no face had them.
    int missingGlyphs() const { return missing_; }
    // The text without rich-text tags, as code points; quads and lines index into it.
    const std::u32string& plainText() const { return plain_; }
    const std::vector<CharacterInfo>& characters() const { return chars_; }

    // One-shot metrics without keeping a layout.
    static float PreferredWidth(std::string_view text, const TextSettings& settings);
    static float PreferredHeight(std::string_view text, const TextSettings& settings);

private:
    std::string lastText_;
    TextSettings last_;
    uint64_t lastGeneration_ = ~uint64_t{0};
    bool laidOut_ = false;

    std::vector<GlyphQuad> quads_;
    std::vector<TextLine> lines_;
    std::vector<CharacterInfo> chars_;
    std::u32string plain_;
    float preferredWidth_ = 0.f;
    float preferredHeight_ = 0.f;
    int appliedSize_ = 0;
    bool truncated_ = false;
    int missing_ = 0;
};

}  // namespace engine
