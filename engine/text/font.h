#pragma once
// Fonts by family name over FreeType faces, with a fallback chain of Noto faces so that Latin, Cyrillic,
// Greek, Arabic, Persian, Thai, Devanagari and CJK text all find glyphs; and the shared glyph atlas the
// UI uploads as textures. Sizes are in pixels. Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

enum class FontStyle : uint8_t { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };

inline constexpr FontStyle operator|(FontStyle a, FontStyle b) {
    return static_cast<FontStyle>(static_cast<uint8_t>(a) | static_cast<uint8_t>(b));
}
inline constexpr bool HasStyle(FontStyle s, FontStyle flag) {
    return (static_cast<uint8_t>(s) & static_cast<uint8_t>(flag)) != 0;
}

namespace text_detail {
class FaceSet;
}

class Font : public std::enable_shared_from_this<Font> {
public:
    // A family by name ("NotoSans", "NotoSansArabic", "NotoSansThai", "NotoSansCJK", ...) or a font file
    // path. Never null: an unknown name logs "[Text] font not found: <name>" once and gives the default
    // family's faces under the requested name. Fonts are shared: the same name gives the same object.
    static std::shared_ptr<Font> Get(std::string_view nameOrPath = "NotoSans");
    static std::shared_ptr<Font> Default() { return Get("NotoSans"); }
    // A specific file (and face index within a collection); same fallback rule as Get.
    static std::shared_ptr<Font> FromFile(const std::string& path, int faceIndex = 0);
    // Extra folders searched (first) for family names; for tests and bundled fonts.
    static void AddSearchDirectory(const std::string& dir);

    const std::string& name() const { return name_; }
    // The file of the font's own regular face; empty when nothing was found at all.
    const std::string& path() const;
    // False when the requested family or file was missing and the default stands in.
    bool found() const { return found_; }

    // Vertical metrics of the font's own face at a pixel size (positive ascent and descent).
    float Ascent(int sizePx) const;
    float Descent(int sizePx) const;
    float LineHeight(int sizePx) const { return Ascent(sizePx) + Descent(sizePx); }

    // True when this font or one of its fallbacks has a glyph for the code point.
    bool HasCharacter(char32_t codePoint) const;
    // Advance width of plain (tag-free) UTF-8 text on one line, shaped, in pixels.
    float MeasureWidth(std::string_view utf8, int sizePx, FontStyle style = FontStyle::Normal) const;

    text_detail::FaceSet& faces() const { return *faces_; }

    Font(std::string name, std::shared_ptr<text_detail::FaceSet> faces, bool found);

private:
    std::string name_;
    std::shared_ptr<text_detail::FaceSet> faces_;
    bool found_ = true;
};

// Glyph coverage pages (one byte per pixel, R8 or Alpha8 when uploaded), rows bottom-up as textures
// store them, shared by every font and size. Layouts refer to a page by index and to a glyph by its
// UV rect on that page. A consumer uploads a page whenever its version differs from the one it holds.
class GlyphAtlas {
public:
    static constexpr int kPageSize = 1024;
    static constexpr int kMaxPages = 8;

    struct Page {
        int width = kPageSize;
        int height = kPageSize;
        std::vector<uint8_t> pixels;  // width * height bytes, row 0 is the bottom row
        uint64_t version = 0;         // changes whenever pixels change; never repeats, even across Clear
        int dirtyMin = 0;             // rows changed since ClearDirty; dirtyMax < dirtyMin when none
        int dirtyMax = -1;
    };

    static GlyphAtlas& Shared();

    int pageCount() const { return static_cast<int>(pages_.size()); }
    const Page& page(int index) const { return pages_[static_cast<size_t>(index)]; }
    // Sum of all changes; equal values mean nothing new to upload.
    uint64_t version() const { return version_; }
    bool dirty() const;
    // Marks a page as uploaded.
    void ClearDirty(int index);
    void ClearDirtyAll();
    // Bumps when the atlas was emptied (it was full, or Clear): every layout must be rebuilt.
    uint64_t generation() const { return generation_; }
    void Clear();

    // Internal: reserves a w x h block (plus padding) and returns its corner, or page -1 when full.
    struct Slot {
        int page = -1;
        int x = 0;
        int y = 0;
    };
    Slot Allocate(int w, int h);
    // Internal: copies a top-down coverage bitmap into a slot (flipping it into bottom-up rows).
    void Write(const Slot& slot, int w, int h, const uint8_t* topDownRows, int pitch);

private:
    struct Shelf {
        int y = 0;
        int height = 0;
        int x = 0;
    };
    std::vector<Page> pages_;
    std::vector<std::vector<Shelf>> shelves_;
    uint64_t version_ = 0;
    uint64_t generation_ = 0;
};

}  // namespace engine
