/*
 * Turns family names or paths into font faces, characters into shaped glyphs, and glyphs into
 * coverage bitmaps packed in shared atlas pages. Names resolve through an index of font files to a
 * Family, and a FaceSet puts that family ahead of the shared fallbacks. FaceSet::Find and Styled
 * pick a face, Shape gives glyph ids and positions for it, and GetGlyph renders an id and places
 * it in the atlas. File index, faces, runs, glyph entries and Font objects are cached in statics
 * without locks. A full atlas is emptied and its generation raised, which voids earlier glyph
 * positions.
 */
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <hb-ot.h>
#include <map>
#include <mutex>
#include <set>
#include <system_error>

#include "engine/core/log.h"
#include "engine/text/font.h"
#include "engine/text/text_internal.h"
#include "engine/text/text_layout.h"

namespace engine {
namespace text_detail {
namespace {

// Starts FreeType on first use. A failed start is remembered as null, and Face::Load then rejects
// each face it is asked for.
FT_Library Library() {
    static FT_Library lib = [] {
        FT_Library l = nullptr;
        if (FT_Init_FreeType(&l) != 0) {
            Log::Error("[Text] FreeType failed to start; text draws as boxes");
            return static_cast<FT_Library>(nullptr);
        }
        return l;
    }();
    return lib;
}

// The whole message is the key, so the same fault with another path or size in its text is logged
// again.
void WarnOnce(const std::string& message) {
    static std::set<std::string> said;
    if (said.insert(message).second) Log::Warning(message);
}

// ---- Font files by name ----

std::vector<std::string>& ExtraDirs() {
    static std::vector<std::string> dirs;
    return dirs;
}

struct FileIndex {
    bool built = false;
    std::map<std::string, std::string> byKey;  // normalised file stem -> path
    std::vector<std::string> all;              // every font file, sorted
};

FileIndex& Index() {
    static FileIndex index;
    return index;
}

// Makes names comparable: "Noto Sans_CJK" becomes "notosanscjk". Hyphens and dots stay, so
// "NotoSans-Bold" keeps its style suffix as "notosans-bold".
std::string Key(std::string_view s) {
    std::string out;
    for (char c : s) {
        if (c == ' ' || c == '_') continue;
        out.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    }
    return out;
}

bool IsFontFile(const std::filesystem::path& p) {
    std::string ext = Key(p.extension().string());
    return ext == ".ttf" || ext == ".otf" || ext == ".ttc";
}

const FileIndex& BuildIndex() {
    FileIndex& index = Index();
    if (index.built) return index;
    // Set before the scan, so folders that are missing or empty are not walked again on each
    // lookup; AddSearchDirectory resets the index to force a new scan.
    index.built = true;
    std::vector<std::string> roots = ExtraDirs();
    roots.push_back("/usr/share/fonts/truetype/noto");
    roots.push_back("/usr/share/fonts/opentype/noto");
    roots.push_back("/usr/share/fonts");
    for (const std::string& root : roots) {
        std::error_code ec;
        std::filesystem::recursive_directory_iterator it(
            root, std::filesystem::directory_options::skip_permission_denied, ec);
        if (ec) continue;
        std::vector<std::string> found;
        for (; it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
            if (ec) break;
            const auto& p = it->path();
            if (it->is_regular_file(ec) && IsFontFile(p)) found.push_back(p.string());
        }
        // Directory iteration has no fixed order. Sorting makes the same file win each time when
        // two files in one root share a key.
        std::sort(found.begin(), found.end());
        for (const std::string& f : found) {
            std::string key = Key(std::filesystem::path(f).stem().string());
            index.byKey.emplace(key, f);  // earlier roots win
            index.all.push_back(f);
        }
    }
    return index;
}

std::string Lookup(const std::string& stem) {
    const FileIndex& index = BuildIndex();
    auto it = index.byKey.find(Key(stem));
    return it == index.byKey.end() ? std::string() : it->second;
}

// A bare file name such as "Custom.ttf" counts as a path too and is then looked for relative to
// the working directory, not in the index.
bool LooksLikePath(std::string_view s) {
    return s.find('/') != std::string_view::npos || IsFontFile(std::filesystem::path(std::string(s)));
}

// Maps the empty name and the usual default-font aliases to NotoSans. The comparison ignores case,
// spaces and underscores, but any other name is returned exactly as given.
std::string Canonical(std::string_view name) {
    std::string key = Key(name);
    if (key.empty() || key == "arial" || key == "legacyruntime" || key == "arial.ttf" || key == "legacyruntime.ttf" ||
        key == "default")
        return "NotoSans";
    return std::string(name);
}

// Ids start at 1 because the glyph and run cache keys use 0 for "no face".
int g_nextFaceId = 1;

}  // namespace

// ---- Face ----

std::shared_ptr<Face> Face::Load(const std::string& path, int index) {
    // Holds a reference to each loaded face until exit, so raw Face pointers handed out elsewhere
    // stay valid. Failures are stored as null, so a bad file is opened once, not on each request.
    static std::map<std::pair<std::string, int>, std::shared_ptr<Face>> loaded;
    auto key = std::make_pair(path, index);
    if (auto it = loaded.find(key); it != loaded.end()) return it->second;

    std::shared_ptr<Face> face(new Face());
    face->path_ = path;
    face->index_ = index;
    // The blob owns the file's bytes. HarfBuzz and FreeType both read from it in place, so it must
    // outlive hbFace_ and ft_.
    face->blob_ = hb_blob_create_from_file_or_fail(path.c_str());
    if (!face->blob_) {
        WarnOnce("[Text] font not found: " + path);
        loaded[key] = nullptr;
        return nullptr;
    }
    face->hbFace_ = hb_face_create(face->blob_, static_cast<unsigned>(index));
    unsigned int length = 0;
    const char* data = hb_blob_get_data(face->blob_, &length);
    FT_Library lib = Library();
    if (hb_face_get_glyph_count(face->hbFace_) == 0 || !lib ||
        FT_New_Memory_Face(lib, reinterpret_cast<const FT_Byte*>(data), static_cast<FT_Long>(length), index,
                           &face->ft_) != 0) {
        WarnOnce("[Text] font file unreadable: " + path + " (face " + std::to_string(index) + ")");
        // The face is destroyed on return, and its destructor must not pass a failed FT_Face to
        // FT_Done_Face.
        face->ft_ = nullptr;
        loaded[key] = nullptr;
        return nullptr;
    }
    face->id_ = g_nextFaceId++;
    face->probe_ = hb_font_create(face->hbFace_);
    unsigned upem = hb_face_get_upem(face->hbFace_);
    // With the scale equal to the units per em, extents come back in font units, and dividing by
    // upem gives fractions of an em. For upem 1000, an ascender of 1069 gives 1.069, and a
    // descender of -293 gives a positive descent of 0.293.
    hb_font_set_scale(face->probe_, static_cast<int>(upem), static_cast<int>(upem));
    hb_font_extents_t ext{};
    if (hb_font_get_h_extents(face->probe_, &ext) && upem > 0 && ext.ascender > 0) {
        face->ascent_ = static_cast<float>(ext.ascender) / static_cast<float>(upem);
        face->descent_ = static_cast<float>(-ext.descender) / static_cast<float>(upem);
    }
    face->bold_ = (face->ft_->style_flags & FT_STYLE_FLAG_BOLD) != 0;
    face->italic_ = (face->ft_->style_flags & FT_STYLE_FLAG_ITALIC) != 0;
    loaded[key] = face;
    return face;
}

// FT_Done_Face must come before the blob is released, since the FreeType face still refers to the
// blob's memory.
Face::~Face() {
    for (auto& [size, font] : sized_) hb_font_destroy(font);
    if (probe_) hb_font_destroy(probe_);
    if (ft_) FT_Done_Face(ft_);
    if (hbFace_) hb_face_destroy(hbFace_);
    if (blob_) hb_blob_destroy(blob_);
}

// Glyph 0 is the font's missing-glyph shape, so it counts as not having the character.
bool Face::Has(char32_t cp) const {
    hb_codepoint_t g = 0;
    return hb_font_get_nominal_glyph(probe_, cp, &g) && g != 0;
}

// One HarfBuzz font per pixel size, owned by the face. The scale is in 1/64 pixel, so size 16
// gives 1024; Shape divides by 64 to get back to pixels.
hb_font_t* Face::HbFont(int sizePx) {
    auto it = sized_.find(sizePx);
    if (it != sized_.end()) return it->second;
    hb_font_t* font = hb_font_create(hbFace_);
    hb_font_set_scale(font, sizePx * 64, sizePx * 64);
    sized_[sizePx] = font;
    return font;
}

// ---- Families and chains ----

Face* Family::Get(int style) {
    // Slots are 0 regular, 1 bold, 2 italic and 3 bold italic, matching the sum built in
    // FaceSet::Styled. Null means the slot has no file or its file failed to load; tried keeps a
    // failed load from being repeated.
    if (style < 0 || style > 3 || paths[style].empty()) return nullptr;
    if (!tried[style]) {
        tried[style] = true;
        faces[style] = Face::Load(paths[style], index);
    }
    return faces[style].get();
}

// Returns null when there is no regular file. The other style slots may stay empty, and Styled
// then falls back to another slot and asks for synthetic bold or slant. A path fills the regular
// slot alone.
std::shared_ptr<Family> FindFamily(const std::string& requested) {
    std::string name = Canonical(requested);
    auto family = std::make_shared<Family>();
    if (LooksLikePath(name)) {
        std::error_code ec;
        if (!std::filesystem::is_regular_file(name, ec)) return nullptr;
        family->paths[0] = name;
        return family;
    }
    std::string key = Key(name);
    if (key == "notosanscjk" || key == "notosanscjkjp" || key == "cjk") {
        family->paths[0] = Lookup("NotoSansCJK-Regular");
        family->paths[1] = Lookup("NotoSansCJK-Bold");
        family->index = 0;
    } else {
        family->paths[0] = Lookup(name + "-Regular");
        // Some families ship one file without a style suffix: if "Foo-Regular" is not indexed,
        // "Foo" is tried.
        if (family->paths[0].empty()) family->paths[0] = Lookup(name);
        family->paths[1] = Lookup(name + "-Bold");
        family->paths[2] = Lookup(name + "-Italic");
        family->paths[3] = Lookup(name + "-BoldItalic");
    }
    if (family->paths[0].empty()) return nullptr;
    return family;
}

namespace {

// The shared fallbacks, in the order characters look for a glyph.
const std::vector<std::shared_ptr<Family>>& Fallbacks() {
    // The chain is built on first use and then fixed, so a search directory added later does not
    // change the fallbacks. Add directories before the first font is requested.
    static std::vector<std::shared_ptr<Family>> chain = [] {
        std::vector<std::shared_ptr<Family>> c;
        for (const char* name :
             {"NotoSans", "NotoSansArabic", "NotoSansThai", "NotoSansDevanagari", "NotoSansHebrew", "NotoSansCJK"}) {
            if (auto f = FindFamily(name))
                c.push_back(f);
            else
                WarnOnce(std::string("[Text] font not found: ") + name);
        }
        // With none of the named families present, the first indexed file that loads becomes the
        // sole fallback, so text still has some face to draw with.
        if (c.empty()) {
            const FileIndex& index = BuildIndex();
            for (const std::string& path : index.all) {
                if (Face::Load(path, 0)) {
                    Log::Warning("[Text] using " + path + " as the default font");
                    auto f = std::make_shared<Family>();
                    f->paths[0] = path;
                    c.push_back(f);
                    break;
                }
            }
            if (c.empty()) Log::Error("[Text] no font files found; text draws as boxes");
        }
        return c;
    }();
    return chain;
}

}  // namespace

// Puts the font's own family first so it is asked before the fallbacks. A fallback with the same
// regular file and index is left out, since searching it again could not find more glyphs. A null
// family leaves just the fallbacks.
FaceSet::FaceSet(std::shared_ptr<Family> own) {
    if (own) chain_.push_back(own);
    for (const auto& f : Fallbacks()) {
        bool same = own && f->paths[0] == own->paths[0] && f->index == own->index;
        if (!same) chain_.push_back(f);
    }
}

Face* FaceSet::Regular(int i) const {
    if (i < 0 || i >= count()) return nullptr;
    return chain_[static_cast<size_t>(i)]->Get(0);
}

StyledFace FaceSet::Styled(int i, FontStyle style) const {
    StyledFace out;
    if (i < 0 || i >= count()) {
        // No entry has the character: the primary face draws its missing-glyph box.
        for (int k = 0; k < count() && !out.face; ++k) out.face = Regular(k);
        return out;
    }
    // For bold italic, the order is the bold italic file, then bold, then italic, then regular.
    // What the chosen face lacks is synthesised: if just a bold file exists, synthItalic is set
    // and synthBold is not. The test uses the face's own flags rather than its slot, so a bold
    // file opened by path is not emboldened again.
    Family& fam = *chain_[static_cast<size_t>(i)];
    bool bold = HasStyle(style, FontStyle::Bold);
    bool italic = HasStyle(style, FontStyle::Italic);
    int want = (bold ? 1 : 0) + (italic ? 2 : 0);
    Face* f = fam.Get(want);
    if (!f && want == 3) f = fam.Get(1);
    if (!f && want == 3) f = fam.Get(2);
    if (!f) f = fam.Get(0);
    out.face = f;
    if (f) {
        out.synthBold = bold && !f->bold();
        out.synthItalic = italic && !f->italic();
    }
    return out;
}

// Coverage is judged by each entry's regular face, even if Styled later picks its bold or italic
// file. The result is a chain index for Styled, which also accepts -1 and then gives the primary
// face.
int FaceSet::Find(char32_t cp) const {
    for (int i = 0; i < count(); ++i) {
        Face* f = Regular(i);
        if (f && f->Has(cp)) return i;
    }
    return -1;
}

Face* FaceSet::Primary() const {
    for (int i = 0; i < count(); ++i)
        if (Face* f = Regular(i)) return f;
    return nullptr;
}

// ---- Glyphs ----

float SynthBoldExtra(int sizePx) { return std::max(1.f, sizePx / 24.f); }

namespace {

struct GlyphKey {
    int face;
    uint32_t glyph;
    int size;
    int flags;
    bool operator==(const GlyphKey&) const = default;
};
struct GlyphKeyHash {
    size_t operator()(const GlyphKey& k) const {
        // Face and glyph fill the two halves of one 64-bit value. Size times 4 leaves the low two
        // bits for the bold and italic flags: size 16 with both gives 67.
        size_t h = std::hash<uint64_t>()((uint64_t(uint32_t(k.face)) << 32) | k.glyph);
        return h ^ (std::hash<int>()(k.size * 4 + k.flags) * 0x9E3779B97F4A7C15ull);
    }
};

struct GlyphCache {
    uint64_t generation = 0;
    std::unordered_map<GlyphKey, GlyphEntry, GlyphKeyHash> entries;
};

GlyphCache& Glyphs() {
    static GlyphCache cache;
    return cache;
}

// The missing-glyph box: a hollow rectangle half an em wide.
std::vector<uint8_t> BoxBitmap(int sizePx, int& w, int& h, int& left, int& top) {
    // At 28 px the box is 14 wide and 20 high with a 2 px border, 1 px from the pen. The minimums
    // keep it hollow at tiny sizes: at 4 px it is 3 by 4 with a 1 px border, leaving a 1 by 2
    // hole.
    w = std::max(3, static_cast<int>(std::lround(sizePx * 0.5f)));
    h = std::max(4, static_cast<int>(std::lround(sizePx * 0.7f)));
    int t = std::max(1, static_cast<int>(std::lround(sizePx / 14.f)));
    left = std::max(0, static_cast<int>(std::lround(sizePx * 0.05f)));
    top = h;
    std::vector<uint8_t> px(static_cast<size_t>(w * h), 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (x < t || y < t || x >= w - t || y >= h - t) px[static_cast<size_t>(y * w + x)] = 255;
    return px;
}

// Copies the bitmap into the atlas and records where it went. On false the entry is untouched, so
// GetGlyph can clear the atlas and try again with the same one.
bool Place(GlyphEntry& e, int w, int h, const uint8_t* rows, int pitch) {
    GlyphAtlas& atlas = GlyphAtlas::Shared();
    GlyphAtlas::Slot slot = atlas.Allocate(w, h);
    if (slot.page < 0) return false;
    atlas.Write(slot, w, h, rows, pitch);
    e.page = slot.page;
    e.x = slot.x;
    e.y = slot.y;
    e.w = w;
    e.h = h;
    return true;
}

}  // namespace

// Returns the cached entry, rendering it on a miss. The reference holds until the cache is
// cleared, which a later call may do when the atlas fills up, so use or copy it before asking for
// another glyph. Positions kept longer must be checked against the atlas generation.
const GlyphEntry& GetGlyph(Face* face, uint32_t glyph, int sizePx, bool synthBold, bool synthItalic) {
    GlyphCache& cache = Glyphs();
    GlyphAtlas& atlas = GlyphAtlas::Shared();
    if (cache.generation != atlas.generation()) {
        cache.entries.clear();
        cache.generation = atlas.generation();
    }
    bool box = face == nullptr || glyph == 0;
    // The box looks the same for any face and style, so its key drops them and one bitmap per size
    // serves all missing glyphs.
    GlyphKey key{box ? 0 : face->id(), box ? 0u : glyph, sizePx, box ? 0 : (synthBold ? 1 : 0) | (synthItalic ? 2 : 0)};
    if (auto it = cache.entries.find(key); it != cache.entries.end()) return it->second;

    GlyphEntry e;
    int w = 0, h = 0, pitch = 0;
    const uint8_t* rows = nullptr;
    std::vector<uint8_t> boxPixels;
    if (box) {
        boxPixels = BoxBitmap(sizePx, w, h, e.left, e.top);
        rows = boxPixels.data();
        pitch = w;
    } else {
        FT_Face ft = face->ft();
        // The FT_Face is shared by all sizes, so the size is set before each load; otherwise the
        // glyph would come out at whichever size was used last.
        bool ok = FT_Set_Pixel_Sizes(ft, 0, static_cast<FT_UInt>(sizePx)) == 0 &&
                  FT_Load_Glyph(ft, glyph, FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_LIGHT) == 0;
        if (ok && ft->glyph->format == FT_GLYPH_FORMAT_OUTLINE) {
            // Outline units are 1/64 pixel: at 48 px the extra is 2 px, passed as 128. Shape
            // widens advances by the same amount, so emboldened glyphs do not crowd each other.
            if (synthBold) FT_Outline_Embolden(&ft->glyph->outline, static_cast<FT_Pos>(SynthBoldExtra(sizePx) * 64.f));
            if (synthItalic) {
                // The matrix is 16.16 fixed point. 0x366A over 0x10000 is about 0.21, so a point
                // 100 units above the baseline moves right by about 21 while its height stays the
                // same.
                FT_Matrix shear{0x10000, 0x0366A, 0, 0x10000};
                FT_Outline_Transform(&ft->glyph->outline, &shear);
            }
        }
        ok = ok && FT_Render_Glyph(ft->glyph, FT_RENDER_MODE_NORMAL) == 0;
        if (ok) {
            const FT_Bitmap& bm = ft->glyph->bitmap;
            w = static_cast<int>(bm.width);
            h = static_cast<int>(bm.rows);
            pitch = bm.pitch;
            rows = bm.buffer;
            e.left = ft->glyph->bitmap_left;
            e.top = ft->glyph->bitmap_top;
            // Place and Write expect one byte per pixel with rows running top-down. Any other
            // bitmap is treated as blank and cached with no size.
            if (bm.pixel_mode != FT_PIXEL_MODE_GRAY || pitch < 0) w = h = 0;
        } else {
            WarnOnce("[Text] glyph failed to render in " + face->path());
        }
    }
    // The 2 is the padding on both sides, the same limit Allocate applies. With oversized glyphs
    // stopped here, a failed Place means the atlas is full, and clearing it can help.
    if (w + 2 > GlyphAtlas::kPageSize || h + 2 > GlyphAtlas::kPageSize) {
        WarnOnce("[Text] glyph too large for the atlas at " + std::to_string(sizePx) + " px; not drawn");
    } else if (w > 0 && h > 0) {
        if (!Place(e, w, h, rows, pitch)) {
            // Atlas full: start over; layouts notice the new generation and lay out again.
            atlas.Clear();
            // Older entries point into pages that Clear has just dropped. Copying the generation
            // as well keeps the next call from discarding the entry added below.
            cache.entries.clear();
            cache.generation = atlas.generation();
            if (!Place(e, w, h, rows, pitch)) e.page = -1;
        }
    }
    // Blank glyphs such as spaces and failed renders are stored too, so they are not rendered
    // again on each use.
    return cache.entries.emplace(key, e).first->second;
}

// ---- Shaping ----

namespace {

// Holds what can change the shaping result. Synthetic italic is absent because the slant leaves
// advances alone, while synthetic bold widens them. The language is compared by pointer, which
// works because HarfBuzz keeps one object per language.
struct RunKey {
    std::u32string text;
    int face;
    int size;
    bool synthBold;
    bool rtl;
    uint32_t script;
    const void* language;
    bool operator==(const RunKey&) const = default;
};
struct RunKeyHash {
    size_t operator()(const RunKey& k) const {
        size_t h = std::hash<std::u32string>()(k.text);
        auto mix = [&](size_t v) { h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2); };
        mix(static_cast<size_t>(k.face));
        mix(static_cast<size_t>(k.size) * 2 + (k.synthBold ? 1 : 0));
        mix(k.rtl);
        mix(k.script);
        mix(std::hash<const void*>()(k.language));
        return h;
    }
};

constexpr size_t kMaxCachedRuns = 16384;

}  // namespace

// Returns the glyphs of one run in visual order, left to right, with positions in pixels and
// cluster as an index into text. The reference lasts until a later miss finds the cache full and
// empties it, so do not hold it across further calls.
const std::vector<ShapedGlyph>& Shape(const StyledFace& sf, int sizePx, std::u32string_view text, bool rtl,
                                      hb_script_t script, hb_language_t language) {
    static std::unordered_map<RunKey, std::vector<ShapedGlyph>, RunKeyHash> cache;
    RunKey key{std::u32string(text),          sf.face ? sf.face->id() : 0,       sizePx, sf.synthBold, rtl,
               static_cast<uint32_t>(script), static_cast<const void*>(language)};
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    if (cache.size() >= kMaxCachedRuns) cache.clear();

    std::vector<ShapedGlyph> out;
    if (!sf.face) {
        // Without a face, each character becomes a box glyph 0.6 em wide, 12 px at size 20.
        // Right-to-left runs are reversed to match the visual order HarfBuzz produces.
        for (size_t i = 0; i < text.size(); ++i) out.push_back({0, static_cast<int>(i), sizePx * 0.6f, 0.f, 0.f});
        if (rtl) std::reverse(out.begin(), out.end());
    } else {
        static hb_buffer_t* buf = hb_buffer_create();
        hb_buffer_reset(buf);
        hb_buffer_add_utf32(buf, reinterpret_cast<const uint32_t*>(text.data()), static_cast<int>(text.size()), 0,
                            static_cast<int>(text.size()));
        hb_buffer_set_direction(buf, rtl ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
        hb_buffer_set_script(buf, script);
        hb_buffer_set_language(buf, language);
        // Keeps a base character and its marks in one cluster and makes cluster values run in one
        // direction: rising for left-to-right runs, falling for right-to-left ones.
        hb_buffer_set_cluster_level(buf, HB_BUFFER_CLUSTER_LEVEL_MONOTONE_GRAPHEMES);
        hb_shape(sf.face->HbFont(sizePx), buf, nullptr, 0);
        unsigned n = 0;
        hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buf, &n);
        hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buf, &n);
        // Added to glyphs that advance and skipped for those that do not: at 24 px an advance of
        // 640 becomes 10 + 1 = 11 px, but a combining mark stays at 0 so it does not push the
        // following text along.
        float extra = sf.synthBold ? SynthBoldExtra(sizePx) : 0.f;
        out.reserve(n);
        for (unsigned i = 0; i < n; ++i) {
            out.push_back({info[i].codepoint, static_cast<int>(info[i].cluster),
                           pos[i].x_advance / 64.f + (pos[i].x_advance != 0 ? extra : 0.f), pos[i].x_offset / 64.f,
                           pos[i].y_offset / 64.f});
        }
    }
    return cache.emplace(std::move(key), std::move(out)).first->second;
}

}  // namespace text_detail

// ---- Font ----

namespace {

std::shared_ptr<text_detail::FaceSet> DefaultFaces() {
    static std::shared_ptr<text_detail::FaceSet> faces =
        std::make_shared<text_detail::FaceSet>(text_detail::FindFamily("NotoSans"));
    return faces;
}

std::map<std::string, std::shared_ptr<Font>>& Fonts() {
    static std::map<std::string, std::shared_ptr<Font>> fonts;
    return fonts;
}

}  // namespace

Font::Font(std::string name, std::shared_ptr<text_detail::FaceSet> faces, bool found)
    : name_(std::move(name)), faces_(std::move(faces)), found_(found) {}

// Results are cached under the name exactly as given, misses included, so a missing font is warned
// about once per name. Aliases such as "Arial" get their own Font object but share the default
// FaceSet. Calling Get(0) on the family loads the file, so one that exists but cannot be read also
// falls back.
std::shared_ptr<Font> Font::Get(std::string_view nameOrPath) {
    std::string name(nameOrPath);
    auto& fonts = Fonts();
    if (auto it = fonts.find(name); it != fonts.end()) return it->second;
    std::shared_ptr<Font> font;
    if (text_detail::Canonical(name) == "NotoSans") {
        font = std::make_shared<Font>(name, DefaultFaces(), DefaultFaces()->Primary() != nullptr);
    } else if (auto family = text_detail::FindFamily(name); family && family->Get(0)) {
        font = std::make_shared<Font>(name, std::make_shared<text_detail::FaceSet>(family), true);
    } else {
        Log::Warning("[Text] font not found: " + name + "; using NotoSans");
        font = std::make_shared<Font>(name, DefaultFaces(), false);
    }
    fonts[name] = font;
    return font;
}

std::shared_ptr<Font> Font::FromFile(const std::string& path, int faceIndex) {
    // The index is part of the key, so two faces of one collection file get separate Font objects
    // in the map shared with Get.
    std::string key = path + "#" + std::to_string(faceIndex);
    auto& fonts = Fonts();
    if (auto it = fonts.find(key); it != fonts.end()) return it->second;
    auto family = std::make_shared<text_detail::Family>();
    family->paths[0] = path;
    family->index = faceIndex;
    std::shared_ptr<Font> font;
    std::error_code ec;
    if (std::filesystem::is_regular_file(path, ec) && family->Get(0)) {
        font = std::make_shared<Font>(path, std::make_shared<text_detail::FaceSet>(family), true);
    } else {
        Log::Warning("[Text] font not found: " + path + "; using NotoSans");
        font = std::make_shared<Font>(path, DefaultFaces(), false);
    }
    fonts[key] = font;
    return font;
}

void Font::AddSearchDirectory(const std::string& dir) {
    auto& dirs = text_detail::ExtraDirs();
    if (std::find(dirs.begin(), dirs.end(), dir) != dirs.end()) return;
    dirs.push_back(dir);
    // Dropping the index makes the next lookup scan again, with the new directory ahead of the
    // system ones. Font objects already in the cache keep the faces they have.
    text_detail::Index() = {};
}

const std::string& Font::path() const {
    static const std::string none;
    text_detail::Face* f = faces_->Primary();
    return f ? f->path() : none;
}

float Font::Ascent(int sizePx) const {
    text_detail::Face* f = faces_->Primary();
    // With no face at all, 0.8 and Descent's 0.2 add up to a line height equal to the pixel size.
    return (f ? f->ascent() : 0.8f) * static_cast<float>(sizePx);
}

float Font::Descent(int sizePx) const {
    text_detail::Face* f = faces_->Primary();
    return (f ? f->descent() : 0.2f) * static_cast<float>(sizePx);
}

bool Font::HasCharacter(char32_t codePoint) const { return faces_->Find(codePoint) >= 0; }

float Font::MeasureWidth(std::string_view utf8, int sizePx, FontStyle style) const {
    TextSettings s;
    // shared_from_this needs this Font to be owned by a shared_ptr, as those from Get and FromFile
    // are; on a plain local object it throws.
    s.font = std::const_pointer_cast<Font>(shared_from_this());
    s.fontSize = sizePx;
    s.fontStyle = style;
    s.richText = false;
    s.horizontalOverflow = HorizontalWrapMode::Overflow;
    return TextLayout::PreferredWidth(utf8, s);
}

// ---- Atlas ----

GlyphAtlas& GlyphAtlas::Shared() {
    static GlyphAtlas atlas;
    return atlas;
}

bool GlyphAtlas::dirty() const {
    for (const Page& p : pages_)
        if (p.dirtyMax >= p.dirtyMin) return true;
    return false;
}

void GlyphAtlas::ClearDirty(int index) {
    if (index < 0 || index >= pageCount()) return;
    Page& p = pages_[static_cast<size_t>(index)];
    p.dirtyMin = 0;
    p.dirtyMax = -1;
}

void GlyphAtlas::ClearDirtyAll() {
    for (int i = 0; i < pageCount(); ++i) ClearDirty(i);
}

// Version goes up rather than back to zero, so a page created afterwards cannot carry a number
// that a consumer already holds for an old page.
void GlyphAtlas::Clear() {
    pages_.clear();
    shelves_.clear();
    ++generation_;
    ++version_;
}

// Packs blocks left to right on horizontal shelves, trying existing pages before adding one. Each
// block carries one pixel of padding on its right and top, and shelves start one pixel in, so
// neighbouring glyphs do not bleed into each other when sampled.
GlyphAtlas::Slot GlyphAtlas::Allocate(int w, int h) {
    constexpr int kPad = 1;
    int bw = w + kPad, bh = h + kPad;
    if (bw + kPad > kPageSize || bh + kPad > kPageSize) return {};
    for (int attempt = 0; attempt < 2; ++attempt) {
        for (size_t p = 0; p < pages_.size(); ++p) {
            auto& shelves = shelves_[p];
            for (Shelf& s : shelves) {
                // A shelf is reused when it is tall enough but not much too tall: a block 20 high
                // fits shelves of 20 to 32. This keeps small glyphs from wasting the space of tall
                // shelves.
                if (s.height >= bh && s.height <= bh + bh / 2 + 2 && s.x + bw <= kPageSize) {
                    Slot slot{static_cast<int>(p), s.x, s.y};
                    s.x += bw;
                    return slot;
                }
            }
            int top = shelves.empty() ? kPad : shelves.back().y + shelves.back().height;
            if (top + bh <= kPageSize) {
                shelves.push_back({top, bh, kPad + bw});
                return {static_cast<int>(p), kPad, top};
            }
        }
        // A block that passed the size check fits on an empty page, so the second attempt succeeds
        // once a page is added. An empty Slot here means the page limit is reached.
        if (static_cast<int>(pages_.size()) >= kMaxPages) return {};
        Page page;
        page.pixels.assign(static_cast<size_t>(kPageSize) * kPageSize, 0);
        pages_.push_back(std::move(page));
        // shelves_ runs parallel to pages_ and is indexed by the same page number, so both must
        // grow together.
        shelves_.emplace_back();
    }
    return {};
}

void GlyphAtlas::Write(const Slot& slot, int w, int h, const uint8_t* rows, int pitch) {
    if (slot.page < 0 || slot.page >= pageCount()) return;
    Page& p = pages_[static_cast<size_t>(slot.page)];
    for (int r = 0; r < h; ++r) {
        // The top bitmap row goes to the highest atlas row: with slot.y 10 and h 5, row 0 lands on
        // 14 and row 4 on 10.
        int y = slot.y + h - 1 - r;
        std::memcpy(&p.pixels[static_cast<size_t>(y) * p.width + slot.x], rows + static_cast<ptrdiff_t>(r) * pitch,
                    static_cast<size_t>(w));
    }
    // An empty range is replaced, not widened; merging with its resting values 0 and -1 would mark
    // rows from 0 up as changed.
    if (p.dirtyMax < p.dirtyMin) {
        p.dirtyMin = slot.y;
        p.dirtyMax = slot.y + h - 1;
    } else {
        p.dirtyMin = std::min(p.dirtyMin, slot.y);
        p.dirtyMax = std::max(p.dirtyMax, slot.y + h - 1);
    }
    p.version = ++version_;
}

}  // namespace engine
