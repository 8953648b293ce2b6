/*
 * Lays out a string as glyph quads and keeps the mesh, its texture ranges and the preferred sizes
 * up to date. DetectChanges compares the current text, settings and glyph atlas generation with a
 * snapshot of the last build and marks the graphic dirty when they differ. OnPopulateMesh then
 * takes a new snapshot, emits quads grouped by atlas page and records each quad's page.
 * BuildSubMeshes reads that record, so it must run after OnPopulateMesh.
 */
#include "engine/ui/text.h"

#include <algorithm>

#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace engine {

namespace {
bool SameSettings(const TextSettings& a, const TextSettings& b) {
    // Colour, box and scale count here because they affect the finished quads. A setting left out
    // of this list would not trigger a rebuild when it changes.
    return a.font == b.font && a.fontSize == b.fontSize && a.fontStyle == b.fontStyle &&
           a.lineSpacing == b.lineSpacing && a.alignment == b.alignment &&
           a.horizontalOverflow == b.horizontalOverflow && a.verticalOverflow == b.verticalOverflow &&
           a.richText == b.richText && a.resizeTextForBestFit == b.resizeTextForBestFit &&
           a.resizeTextMinSize == b.resizeTextMinSize && a.resizeTextMaxSize == b.resizeTextMaxSize &&
           a.color == b.color && a.rect == b.rect && a.scaleFactor == b.scaleFactor;
}
// What changes the preferred size (not the colour, nor the box's height).
bool SameMetrics(const TextSettings& a, const TextSettings& b) {
    // The scale factor and the box's width are left out as well; the preferred size methods
    // compare what they need of these themselves.
    return a.font == b.font && a.fontSize == b.fontSize && a.fontStyle == b.fontStyle &&
           a.lineSpacing == b.lineSpacing && a.horizontalOverflow == b.horizontalOverflow && a.richText == b.richText &&
           a.resizeTextForBestFit == b.resizeTextForBestFit && a.resizeTextMinSize == b.resizeTextMinSize &&
           a.resizeTextMaxSize == b.resizeTextMaxSize;
}
}  // namespace

// The cached layout, measurements and build snapshot are not copied, so the copy works out its
// own.
Text::Text(const Text& other)
    : Graphic(other),
      ILayoutElement(other),
      text(other.text),
      font(other.font),
      fontSize(other.fontSize),
      fontStyle(other.fontStyle),
      lineSpacing(other.lineSpacing),
      alignment(other.alignment),
      alignByGeometry(other.alignByGeometry),
      horizontalOverflow(other.horizontalOverflow),
      verticalOverflow(other.verticalOverflow),
      supportRichText(other.supportRichText),
      resizeTextForBestFit(other.resizeTextForBestFit),
      resizeTextMinSize(other.resizeTextMinSize),
      resizeTextMaxSize(other.resizeTextMaxSize) {}

float Text::pixelsPerUnit() const {
    Canvas* c = canvas();
    if (!c) return 1.f;
    float s = c->rootCanvas()->scaleFactor();
    // A scale of zero or less falls back to 1, as does having no canvas.
    return s > 0.f ? s : 1.f;
}

TextSettings Text::Settings(const Rect& rect) const {
    TextSettings s;
    s.font = font ? font : Font::Default();
    s.fontSize = fontSize;
    s.fontStyle = fontStyle;
    s.lineSpacing = lineSpacing;
    s.alignment = alignment;
    s.horizontalOverflow = horizontalOverflow;
    s.verticalOverflow = verticalOverflow;
    s.richText = supportRichText;
    s.resizeTextForBestFit = resizeTextForBestFit;
    s.resizeTextMinSize = resizeTextMinSize;
    s.resizeTextMaxSize = resizeTextMaxSize;
    s.color = color;
    s.rect = rect;
    s.scaleFactor = pixelsPerUnit();
    return s;
}

TextSettings Text::settings() const { return Settings(GetPixelAdjustedRect()); }

const TextLayout& Text::layout() {
    // The reference returned is to a shared member, which a later call or a mesh rebuild updates
    // in place.
    layout_.Update(text, settings());
    return layout_;
}

// Only the first atlas page; BuildSubMeshes supplies the texture for each page in use.
std::shared_ptr<Texture> Text::mainTexture() const { return UISystemOf(this).GlyphTexture(0); }

float Text::preferredWidth() const {
    TextSettings s = Settings(GetPixelAdjustedRect());
    // Measured as if lines never wrap and the font never shrinks to fit, so the result doesn't
    // depend on the current box. The cache stores these altered settings, so later comparisons are
    // like with like.
    s.horizontalOverflow = HorizontalWrapMode::Overflow;
    s.resizeTextForBestFit = false;
    Measure& m = preferredWidth_;
    if (!m.valid || m.text != text || !SameMetrics(m.settings, s) || m.settings.scaleFactor != s.scaleFactor) {
        m = {true, text, s, TextLayout::PreferredWidth(text, s)};
    }
    return m.value;
}

float Text::preferredHeight() const {
    TextSettings s = Settings(GetPixelAdjustedRect());
    // Wrapping stays as set here, unlike in preferredWidth, so the box's width joins the cache
    // test. A change of colour or box height reuses the cached value.
    s.resizeTextForBestFit = false;
    Measure& m = preferredHeight_;
    // Wrapping makes the height depend on the box's width too.
    if (!m.valid || m.text != text || !SameMetrics(m.settings, s) || m.settings.scaleFactor != s.scaleFactor ||
        m.settings.rect.width != s.rect.width) {
        m = {true, text, s, TextLayout::PreferredHeight(text, s)};
    }
    return m.value;
}

void Text::DetectChanges() {
    Graphic::DetectChanges();
    TextSettings now = settings();
    bool textChanged = text != builtText_;
    // Quads hold atlas coordinates, so a new atlas generation calls for a rebuild even when text
    // and settings are the same.
    if (!textChanged && SameSettings(now, builtSettings_) && builtGeneration_ == GlyphAtlas::Shared().generation())
        return;
    // Must be worked out before the snapshot is overwritten below. A change of colour alone then
    // dirties only the vertices, while new text or a new font size dirties everything.
    bool metrics = textChanged || !SameMetrics(now, builtSettings_);
    builtText_ = text;
    builtSettings_ = now;
    builtGeneration_ = GlyphAtlas::Shared().generation();
    if (metrics)
        SetAllDirty();
    else
        SetVerticesDirty();
}

void Text::OnPopulateMesh(VertexHelper& vh) {
    vh.Clear();
    quadPages_.clear();
    TextSettings s = settings();
    // Recorded before the empty text exit, so an empty string also counts as built. The generation
    // is read before the layout runs; if the layout advances it, the next DetectChanges asks for
    // another build.
    builtText_ = text;
    builtSettings_ = s;
    builtGeneration_ = GlyphAtlas::Shared().generation();
    if (text.empty()) return;
    layout_.Update(text, s);
    // Sorted by atlas page so each page is one texture range.
    std::vector<const GlyphQuad*> quads;
    quads.reserve(layout_.quads().size());
    // These pointers refer into layout_, which must not be updated until the loop below is done.
    for (const GlyphQuad& q : layout_.quads()) quads.push_back(&q);
    // Stable, so quads on the same page keep their layout order.
    std::stable_sort(quads.begin(), quads.end(),
                     [](const GlyphQuad* a, const GlyphQuad* b) { return a->page < b->page; });
    for (const GlyphQuad* q : quads) {
        vh.AddQuad(q->rect, q->uv, Color32(q->color));
        // One entry per quad, in mesh order, which is what BuildSubMeshes counts on.
        quadPages_.push_back(q->page);
    }
}

void Text::BuildSubMeshes(std::vector<SubMesh>& out) {
    out.clear();
    UISystem& sys = UISystemOf(this);
    uint32_t index = 0;
    for (size_t i = 0; i < quadPages_.size();) {
        int page = quadPages_[i];
        size_t j = i;
        while (j < quadPages_.size() && quadPages_[j] == page) ++j;
        // Each quad takes six indices, for two triangles. Pages 0, 0, 0, 1, 1 give one range of 18
        // indices from 0 and one of 12 from 18. With no quads, the list stays empty.
        uint32_t count = static_cast<uint32_t>((j - i) * 6);
        out.push_back({sys.GlyphTexture(page), index, count});
        index += count;
        i = j;
    }
}

}  // namespace engine
