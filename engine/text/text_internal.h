#pragma once
// Inside the text module: loaded faces, the fallback chain, glyph rasterisation and shaped-run caching.
#include <ft2build.h>
#include FT_FREETYPE_H
#include <array>
#include <cstdint>
#include <hb.h>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/text/font.h"

namespace engine::text_detail {

// One face of one file, loaded once for the process: HarfBuzz shapes from the mapped file and
// FreeType rasterises from the same bytes.
class Face {
public:
    static std::shared_ptr<Face> Load(const std::string& path, int index);
    ~Face();
    Face(const Face&) = delete;
    Face& operator=(const Face&) = delete;

    int id() const { return id_; }
    const std::string& path() const { return path_; }
    int index() const { return index_; }
    bool Has(char32_t cp) const;
    hb_font_t* HbFont(int sizePx);
    FT_Face ft() const { return ft_; }
    float ascent() const { return ascent_; }    // fraction of the em
    float descent() const { return descent_; }  // positive, fraction of the em
    bool bold() const { return bold_; }
    bool italic() const { return italic_; }

private:
    Face() = default;
    int id_ = 0;
    std::string path_;
    int index_ = 0;
    hb_blob_t* blob_ = nullptr;
    hb_face_t* hbFace_ = nullptr;
    hb_font_t* probe_ = nullptr;
    FT_Face ft_ = nullptr;
    float ascent_ = 0.8f;
    float descent_ = 0.2f;
    bool bold_ = false;
    bool italic_ = false;
    std::unordered_map<int, hb_font_t*> sized_;
};

// A face ready to shape and draw a style: the real variant when the family has one, else the regular
// face with synthetic emboldening and slant.
struct StyledFace {
    Face* face = nullptr;
    bool synthBold = false;
    bool synthItalic = false;
};

// The regular/bold/italic/bold-italic files of one family (paths empty where the family lacks them).
struct Family {
    std::array<std::string, 4> paths;
    int index = 0;
    std::array<std::shared_ptr<Face>, 4> faces;
    std::array<bool, 4> tried{};
    Face* Get(int style);
};

// A font's chain: its own family first, then the shared fallbacks in order.
class FaceSet {
public:
    explicit FaceSet(std::shared_ptr<Family> own);
    int count() const { return static_cast<int>(chain_.size()); }
    // The regular face of entry i, loaded on first use; null when its file would not load.
    Face* Regular(int i) const;
    StyledFace Styled(int i, FontStyle style) const;
    // The first entry with a glyph for cp, or -1.
    int Find(char32_t cp) const;
    // The face whose metrics size the lines.
    Face* Primary() const;

private:
    std::vector<std::shared_ptr<Family>> chain_;
};

// Finds a family's files by name ("NotoSans" -> NotoSans-Regular.ttf, -Bold, -Italic, -BoldItalic).
std::shared_ptr<Family> FindFamily(const std::string& name);

struct GlyphEntry {
    int page = -1;  // -1: nothing to draw (blank glyph)
    int x = 0, y = 0, w = 0, h = 0;
    int left = 0, top = 0;  // bitmap offset from the pen, y up
};

// Rasterises into the shared atlas on first use. face null (no font at all) or glyph 0 draws a box.
const GlyphEntry& GetGlyph(Face* face, uint32_t glyph, int sizePx, bool synthBold, bool synthItalic);

struct ShapedGlyph {
    uint32_t glyph = 0;
    int cluster = 0;      // code point offset within the shaped text
    float advance = 0.f;  // pixels
    float xOffset = 0.f;
    float yOffset = 0.f;
};

// Shapes one run (one face, script, direction, size, style); results are cached.
const std::vector<ShapedGlyph>& Shape(const StyledFace& face, int sizePx, std::u32string_view text, bool rtl,
                                      hb_script_t script, hb_language_t language);

// Pixels the synthetic bold adds to each advance.
float SynthBoldExtra(int sizePx);

}  // namespace engine::text_detail
