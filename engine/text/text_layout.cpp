/*
 * Turns text and settings into glyph quads, line boxes and per-character positions. Rebuild parses
 * the tags, settles the font size, and hands the plain text with per-character attributes to
 * LayLines, which finds directions, scripts and faces, shapes runs, breaks lines and puts them in
 * visual order. Rebuild then aligns and cuts the block and fetches bitmaps from the shared atlas.
 * LayLines works in pixels, and results are divided by the scale on the way out. Update skips the
 * work while text, settings and atlas generation are unchanged, and the preferred-size calls run
 * the same steps without making quads.
 */
#include "engine/text/text_layout.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fribidi.h>
#include <limits>
#include <set>
#include <string_view>

#include "engine/core/log.h"
#include "engine/text/rich_text.h"
#include "engine/text/text_internal.h"

namespace engine {
namespace {

using text_detail::FaceSet;
using text_detail::ShapedGlyph;
using text_detail::StyledFace;

// Three arrays with one entry per code point of the plain text. Indices count from the start of
// the whole text, so LayLines adds the paragraph start before reading them.
struct Attrs {
    std::vector<int> size;  // layout units
    std::vector<uint8_t> style;
    std::vector<Color> color;
};

// Fills in the layout's defaults and then lays the spans over them. Tags can add bold or italic to
// the layout's style but not remove it. A size tag replaces baseSize, so text inside one keeps its
// size while best fit tries others.
Attrs MakeAttrs(const RichText& rt, const TextSettings& s, int baseSize) {
    size_t n = rt.plain.size();
    Attrs a;
    a.size.assign(n, baseSize);
    a.style.assign(n, static_cast<uint8_t>(s.fontStyle));
    a.color.assign(n, s.color);
    for (const RichSpan& sp : rt.spans) {
        FontStyle st = s.fontStyle;
        if (sp.bold) st = st | FontStyle::Bold;
        if (sp.italic) st = st | FontStyle::Italic;
        // The layout's alpha also fades tagged colours: a tag alpha of 0.5 under a layout alpha of
        // 0.5 gives 0.25.
        Color c = sp.hasColor ? Color(sp.color.r, sp.color.g, sp.color.b, sp.color.a * s.color.a) : s.color;
        for (int i = sp.start; i < sp.end && i < static_cast<int>(n); ++i) {
            if (sp.size > 0) a.size[static_cast<size_t>(i)] = sp.size;
            a.style[static_cast<size_t>(i)] = static_cast<uint8_t>(st);
            a.color[static_cast<size_t>(i)] = c;
        }
    }
    return a;
}

// The no-break space U+00A0 is left out on purpose of the break rules: a line does not break after
// it and it counts as visible width. U+200B is handled separately in canBreakBefore.
bool IsSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == 0x3000 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A);
}

// Kana and ideographic punctuation fall inside these ranges. Hangul syllables (U+AC00 to U+D7A3)
// do not, so a line is not broken between two of them and Korean words stay whole where they can.
bool IsCJK(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) ||
           (c >= 0x20000 && c <= 0x3FFFF);
}

// Japanese and Chinese line breaking: no line begins with a small kana, a prolonged-sound or
// iteration mark, or closing punctuation, and none ends with opening punctuation.
bool NoBreakBefore(char32_t c) {
    static constexpr std::u32string_view kNeverFirst =
        U"ぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶㇰㇱㇲㇳㇴㇵㇶㇷㇸㇹㇺㇻㇼㇽㇾㇿｧｨｩｪｫｬｭｮｯ"
        U"ーｰ々〻ゝゞヽヾ〃・･"
        U"、。，．,.：；:;？！?!‼⁇⁈⁉…‥"
        U"）)］]｝}」』】〉》〕〗〙〛〟”’»›"
        U"％%‰℃°′″¢";
    return kNeverFirst.find(c) != std::u32string_view::npos;
}

bool NoBreakAfter(char32_t c) {
    static constexpr std::u32string_view kNeverLast = U"（(［[｛{「『【〈《〔〖〘〚〝“‘«‹";
    return kNeverLast.find(c) != std::u32string_view::npos;
}

// Thai leading vowels are written before the consonant they follow in speech; never end a line on one.
bool IsThaiLeadingVowel(char32_t c) { return c >= 0x0E40 && c <= 0x0E44; }

// One of these code points anywhere in a paragraph makes LayLines shape its Arabic-script runs as
// fa instead of ar, which lets a font choose different letter forms.
bool IsPersianLetter(char32_t c) {
    return c == 0x067E || c == 0x0686 || c == 0x0698 || c == 0x06AF || c == 0x06A9 || c == 0x06CC;
}

// True for characters that belong to the one before them: combining marks, variation selectors and
// format characters such as the zero-width joiner. LayLines uses it to keep them in the same face,
// since a mark shaped in another run could not be placed on its base.
bool FollowsPrevious(hb_unicode_general_category_t gc, char32_t c) {
    return gc == HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK || gc == HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK ||
           gc == HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK || gc == HB_UNICODE_GENERAL_CATEGORY_FORMAT ||
           (c >= 0xFE00 && c <= 0xFE0F);
}

// A stretch of text that can be shaped in one call. face is an index into the font's chain, or -1
// when no face has the characters.
struct Run {
    int start = 0, end = 0;  // paragraph offsets
    int level = 0;
    hb_script_t script = HB_SCRIPT_LATIN;
    int face = -1;
    FontStyle style = FontStyle::Normal;
    int sizePx = 0;
    hb_language_t lang = HB_LANGUAGE_INVALID;
};

// A glyph placed on its line but not yet on the screen: Rebuild adds the line's position and
// rounds to whole pixels. cluster leads back to the character, and through it to the colour.
struct PlacedGlyph {
    text_detail::Face* face = nullptr;
    uint32_t glyph = 0;
    int sizePx = 0;
    bool synthBold = false, synthItalic = false;
    float x = 0.f;    // pen + x offset, pixels from the line start
    float y = 0.f;    // y offset
    int cluster = 0;  // plain-text index
};

// end is exclusive and takes in trailing spaces, while width leaves them out so that they do not
// shift centred or right-aligned text. rtl is the paragraph's direction, not that of the separate
// runs.
struct LaidLine {
    int start = 0, end = 0;  // plain-text indices
    float width = 0.f;       // pixels
    float ascent = 0.f, descent = 0.f;
    bool rtl = false;
    std::vector<PlacedGlyph> glyphs;
};

struct Result {
    std::vector<LaidLine> lines;
    std::vector<CharacterInfo> chars;  // x in pixels from the line start until placed
    float naturalWidth = 0.f;          // pixels, widest paragraph
    int splitWords = 0;                // lines that end inside a word too wide for a line of its own
};

// Rounds to whole pixels with a floor of 1: size 13 at scale 1.5 is 19.5 and becomes 20.
int ToPx(int size, float scale) { return std::max(1, static_cast<int>(std::lround(static_cast<float>(size) * scale))); }

// Lays every paragraph into lines of glyphs; positions are relative to each line's start.
void LayLines(const std::u32string& plain, const Attrs& attrs, const Font& font, float scale, float maxWidthPx,
              Result& out) {
    const FaceSet& faces = font.faces();
    hb_unicode_funcs_t* uf = hb_unicode_funcs_get_default();
    out.chars.assign(plain.size(), CharacterInfo{});
    const size_t total = plain.size();
    size_t p0 = 0;
    // The bound is inclusive so that empty text still yields one line, and text ending in a
    // newline yields an empty last line: "a\n" gives two.
    while (p0 <= total) {
        size_t p1 = plain.find(U'\n', p0);
        if (p1 == std::u32string::npos) p1 = total;
        const int n = static_cast<int>(p1 - p0);
        std::u32string t = plain.substr(p0, p1 - p0);
        // One code point is swapped for one, so offsets into t still match the plain text. A
        // carriage return becomes a zero-width space and takes no room before a newline.
        for (char32_t& c : t) {
            if (c == U'\t')
                c = U' ';
            else if (c == U'\r')
                c = 0x200B;
        }
        auto at = [&](int i) { return static_cast<size_t>(i); };

        // Bidi levels.
        std::vector<FriBidiLevel> levels(at(n), 0);
        // FRIBIDI_PAR_ON leaves the paragraph direction to the text itself, and fribidi writes the
        // direction it found back into dir. A return of 0 means failure, in which case the
        // paragraph is treated as left to right.
        FriBidiParType dir = FRIBIDI_PAR_ON;
        if (n > 0) {
            std::vector<FriBidiCharType> types(at(n));
            std::vector<FriBidiBracketType> brackets(at(n));
            const auto* chars = reinterpret_cast<const FriBidiChar*>(t.data());
            fribidi_get_bidi_types(chars, n, types.data());
            fribidi_get_bracket_types(chars, n, types.data(), brackets.data());
            if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), n, &dir, levels.data()) == 0) {
                std::fill(levels.begin(), levels.end(), FriBidiLevel{0});
                dir = FRIBIDI_PAR_LTR;
            }
        }
        const bool rtlPar = FRIBIDI_IS_RTL(dir);

        // Scripts, with common and inherited characters taking their neighbours' script.
        std::vector<hb_script_t> scripts(at(n), HB_SCRIPT_COMMON);
        std::vector<bool> weak(at(n), false);
        bool kana = false, hangul = false, persian = false;
        for (int i = 0; i < n; ++i) {
            hb_script_t sc = hb_unicode_script(uf, t[at(i)]);
            weak[at(i)] = sc == HB_SCRIPT_COMMON || sc == HB_SCRIPT_INHERITED || sc == HB_SCRIPT_UNKNOWN;
            scripts[at(i)] = sc;
            kana |= sc == HB_SCRIPT_HIRAGANA || sc == HB_SCRIPT_KATAKANA;
            hangul |= sc == HB_SCRIPT_HANGUL;
            persian |= IsPersianLetter(t[at(i)]);
        }
        // The forward pass gives spaces, digits and punctuation the script before them. The
        // backward pass serves those at the start, which have none before them: in "(abc" the
        // bracket becomes Latin. A paragraph without any letters ends up Latin as well.
        hb_script_t last = HB_SCRIPT_INVALID;
        for (int i = 0; i < n; ++i) {
            if (!weak[at(i)])
                last = scripts[at(i)];
            else if (last != HB_SCRIPT_INVALID)
                scripts[at(i)] = last;
        }
        hb_script_t next = HB_SCRIPT_LATIN;
        for (int i = n - 1; i >= 0; --i) {
            hb_script_t& sc = scripts[at(i)];
            if (!weak[at(i)])
                next = sc;
            else if (sc == HB_SCRIPT_COMMON || sc == HB_SCRIPT_INHERITED || sc == HB_SCRIPT_UNKNOWN)
                sc = next;
        }

        // Faces: each character takes the first face of the chain that has it; marks and neutral
        // characters stay with the face before them so runs do not break mid-word.
        std::vector<int> faceOf(at(n), -1);
        for (int i = 0; i < n; ++i) {
            char32_t c = t[at(i)];
            hb_unicode_general_category_t gc = hb_unicode_general_category(uf, c);
            int f = -1;
            // A follower leaves the previous face only when that face lacks it and another face in
            // the chain has it. If none has it, staying put avoids a pointless split of the run.
            if (i > 0 && FollowsPrevious(gc, c) &&
                (faceOf[at(i - 1)] < 0 || faces.Regular(faceOf[at(i - 1)])->Has(c) ||
                 gc == HB_UNICODE_GENERAL_CATEGORY_FORMAT || faces.Find(c) < 0)) {
                f = faceOf[at(i - 1)];
            } else if (i > 0 && weak[at(i)] && faceOf[at(i - 1)] >= 0 && faces.Regular(faceOf[at(i - 1)])->Has(c)) {
                f = faceOf[at(i - 1)];
            } else {
                f = faces.Find(c);
                // A space that no face covers takes the face before it, so it does not start a run
                // of its own.
                if (f < 0 && (IsSpace(c) || c == 0x200B) && i > 0) f = faceOf[at(i - 1)];
            }
            faceOf[at(i)] = f;
        }

        // Chinese, Japanese and Korean share the Han code points, so the language tag is what lets
        // a font pick regional shapes. The rest of the paragraph decides: kana means Japanese,
        // otherwise Hangul means Korean, otherwise Simplified Chinese.
        auto language = [&](hb_script_t sc) -> hb_language_t {
            switch (sc) {
                case HB_SCRIPT_HAN:
                    return hb_language_from_string(kana ? "ja" : (hangul ? "ko" : "zh-Hans"), -1);
                case HB_SCRIPT_HIRAGANA:
                case HB_SCRIPT_KATAKANA:
                    return hb_language_from_string("ja", -1);
                case HB_SCRIPT_HANGUL:
                    return hb_language_from_string("ko", -1);
                case HB_SCRIPT_ARABIC:
                    return hb_language_from_string(persian ? "fa" : "ar", -1);
                case HB_SCRIPT_THAI:
                    return hb_language_from_string("th", -1);
                case HB_SCRIPT_DEVANAGARI:
                    return hb_language_from_string("hi", -1);
                default:
                    return HB_LANGUAGE_INVALID;
            }
        };

        // Runs of one level, script, face, style and size.
        std::vector<Run> runs;
        // Neighbours merge while their shaping inputs agree. Colour is not among them, so a colour
        // tag in the middle of an Arabic word does not break its joins; the colour is looked up
        // per glyph later. The language needs no comparison because within a paragraph it follows
        // from the script.
        for (int i = 0; i < n; ++i) {
            size_t g = p0 + at(i);
            Run r;
            r.start = i;
            r.end = i + 1;
            r.level = levels[at(i)];
            r.script = scripts[at(i)];
            r.face = faceOf[at(i)];
            r.style = static_cast<FontStyle>(attrs.style[g]);
            r.sizePx = ToPx(attrs.size[g], scale);
            if (!runs.empty()) {
                Run& b = runs.back();
                if (b.level == r.level && b.script == r.script && b.face == r.face && b.style == r.style &&
                    b.sizePx == r.sizePx) {
                    b.end = r.end;
                    continue;
                }
            }
            r.lang = language(r.script);
            runs.push_back(r);
        }

        // Shapes characters a to b of a run; the clusters that come back count from a. An odd bidi
        // level means right to left. The reference is to a cached result, and both callers finish
        // reading it before they shape again.
        auto shapeRun = [&](const Run& r, int a, int b) -> const std::vector<ShapedGlyph>& {
            StyledFace sf = faces.Styled(r.face, r.style);
            return text_detail::Shape(sf, r.sizePx, std::u32string_view(t).substr(at(a), at(b - a)), (r.level & 1) != 0,
                                      r.script, r.lang);
        };

        // Advance of each cluster in logical order, on its first code point.
        std::vector<float> adv(at(n), 0.f);
        std::vector<bool> clusterStart(at(n), false);
        for (const Run& r : runs) {
            for (const ShapedGlyph& g : shapeRun(r, r.start, r.end)) {
                // Several glyphs can share a cluster, such as a base and its mark, so their
                // advances are summed. Code points without a cluster of their own keep 0.
                adv[at(r.start + g.cluster)] += g.advance;
                clusterStart[at(r.start + g.cluster)] = true;
            }
        }
        {
            // Measured before line breaking and without trailing spaces, so the wrap width has no
            // effect on it.
            int visibleEnd = n;
            while (visibleEnd > 0 && IsSpace(t[at(visibleEnd - 1)])) --visibleEnd;
            float w = 0.f;
            for (int i = 0; i < visibleEnd; ++i) w += adv[at(i)];
            out.naturalWidth = std::max(out.naturalWidth, w);
        }

        // Says whether a line may start at i. Requiring a cluster start keeps ligatures and marked
        // letters whole. A break is allowed after a space, after U+200B, after a hyphen inside a
        // word, and around ideographs unless the punctuation rules forbid it. "well-known" can
        // break before the k, but " -5" cannot break before the 5.
        auto canBreakBefore = [&](int i) {
            if (i <= 0 || !clusterStart[at(i)]) return false;
            char32_t c = t[at(i)], p = t[at(i - 1)];
            if (IsSpace(p) && !IsSpace(c)) return true;
            if (p == 0x200B) return true;
            if (p == U'-' && !IsSpace(c) && i >= 2 && !IsSpace(t[at(i - 2)])) return true;
            if ((IsCJK(c) || IsCJK(p)) && !NoBreakBefore(c) && !NoBreakAfter(p)) return true;
            return false;
        };

        // Greedy line breaking in logical order.
        std::vector<std::pair<int, int>> ranges;
        // The loop body runs once even for an empty paragraph, which gives it the range (0, 0) and
        // so a line of its own.
        int a = 0;
        do {
            int end = n;
            float w = 0.f;
            int lastBreak = -1, lastSpaceBreak = -1;
            bool content = false;
            for (int i = a; i < n; ++i) {
                if (i > a && canBreakBefore(i)) {
                    lastBreak = i;
                    if (IsSpace(t[at(i - 1)])) lastSpaceBreak = i;
                }
                // Spaces do not trigger a break, so they may hang past the edge. content makes
                // sure something with width is already on the line, so a very narrow box still
                // takes at least one cluster per line. With 10-pixel characters and a limit of 50,
                // "aaa bbb" overflows at the second b and breaks at 4, before the first b.
                if (!IsSpace(t[at(i)]) && adv[at(i)] > 0.f && content && w + adv[at(i)] > maxWidthPx + 0.01f) {
                    if (lastSpaceBreak > a && lastBreak > lastSpaceBreak && IsCJK(t[at(lastBreak)])) {
                        // A Japanese or Chinese word that began after a space moves whole to the next
                        // line rather than breaking inside it.
                        end = lastSpaceBreak;
                    } else if (lastBreak > a) {
                        end = lastBreak;
                    } else {
                        // The word has no break inside the line and is cut where it overflows. The
                        // count lets BestFit reject such a size. The cut then moves back past Thai
                        // leading vowels, but not so far that the line would be empty.
                        ++out.splitWords;
                        int j = i;
                        while (j > a + 1 && IsThaiLeadingVowel(t[at(j - 1)])) {
                            --j;
                            while (j > a && !clusterStart[at(j)]) --j;
                        }
                        end = j > a ? j : i;
                    }
                    break;
                }
                if (adv[at(i)] > 0.f) content = true;
                w += adv[at(i)];
            }
            ranges.emplace_back(a, end);
            a = end;
        } while (a < n);
        // No Japanese or Chinese character left alone on the last line: the one before it joins it.
        if (ranges.size() >= 2) {
            // These are references into ranges, so the assignments below move the border between
            // the last two lines.
            auto& [la, lb] = ranges.back();
            auto& prev = ranges[ranges.size() - 2];
            int visibleEnd = lb;
            while (visibleEnd > la && IsSpace(t[at(visibleEnd - 1)])) --visibleEnd;
            int clusters = 0;
            for (int i = la; i < visibleEnd; ++i) clusters += clusterStart[at(i)] ? 1 : 0;
            if (clusters == 1 && IsCJK(t[at(la)])) {
                // The nearest earlier place a line may start (not before a small kana, a long-vowel mark ...).
                int j = la - 1;
                while (j > prev.first && !canBreakBefore(j)) --j;
                int before = 0;
                for (int i = prev.first; i < j; ++i) before += clusterStart[at(i)] ? 1 : 0;
                // The previous line must keep at least two clusters, or the lone character would
                // just move up a line. With ranges (0, 5) and (5, 6) of single ideographs, j
                // becomes 4 and the lines end up (0, 4) and (4, 6).
                if (j > prev.first && before >= 2) {
                    prev.second = j;
                    la = j;
                }
            }
        }

        for (auto [la, lb] : ranges) {
            LaidLine line;
            line.start = static_cast<int>(p0) + la;
            line.end = static_cast<int>(p0) + lb;
            line.rtl = rtlPar;
            int le = lb;
            while (le > la && IsSpace(t[at(le - 1)])) --le;

            struct Piece {
                const Run* run;
                int a, b;
            };
            // The runs cut to the visible part of this line, in logical order. They are shaped
            // again as cut, because letters at a line's edge can take other forms than in the
            // middle of a run.
            std::vector<Piece> pieces;
            for (const Run& r : runs) {
                int s = std::max(r.start, la), e = std::min(r.end, le);
                if (s < e) pieces.push_back({&r, s, e});
            }
            // Reverse runs from the highest level down to the lowest odd one.
            int maxLevel = 0, minOdd = 255;
            for (const Piece& pc : pieces) {
                maxLevel = std::max(maxLevel, pc.run->level);
                if (pc.run->level & 1) minOdd = std::min(minOdd, pc.run->level);
            }
            // With levels 0, 1, 2, 1 for A, B, C, D, level 2 turns C alone and level 1 turns B C
            // D, which gives A D C B. Glyphs inside a right-to-left run already come out of the
            // shaper in visual order, so whole pieces are moved. Without an odd level minOdd stays
            // 255 and nothing moves.
            for (int lvl = maxLevel; lvl >= minOdd && lvl > 0; --lvl) {
                for (size_t i = 0; i < pieces.size();) {
                    if (pieces[i].run->level < lvl) {
                        ++i;
                        continue;
                    }
                    size_t j = i;
                    while (j < pieces.size() && pieces[j].run->level >= lvl) ++j;
                    std::reverse(pieces.begin() + static_cast<ptrdiff_t>(i),
                                 pieces.begin() + static_cast<ptrdiff_t>(j));
                    i = j;
                }
            }

            float pen = 0.f;
            // Gives a line without visible text its height. After a final newline the index would
            // be one past the end, so it is clamped to the last character's size.
            int baseSize = attrs.size.empty() ? 0 : attrs.size[std::min(p0 + at(la), attrs.size.size() - 1)];
            if (pieces.empty()) {
                int px = baseSize > 0 ? ToPx(baseSize, scale) : 1;
                line.ascent = font.Ascent(px);
                line.descent = font.Descent(px);
            }
            for (const Piece& pc : pieces) {
                const Run& r = *pc.run;
                // The metrics come from the layout's font at the run's size, not from the fallback
                // face, so a character from another face does not change the line height.
                line.ascent = std::max(line.ascent, font.Ascent(r.sizePx));
                line.descent = std::max(line.descent, font.Descent(r.sizePx));
                StyledFace sf = faces.Styled(r.face, r.style);
                for (const ShapedGlyph& g : shapeRun(r, pc.a, pc.b)) {
                    // Paragraph start, piece start and cluster add up to the index in the plain
                    // text.
                    int c = static_cast<int>(p0) + pc.a + g.cluster;
                    line.glyphs.push_back(
                        {sf.face, g.glyph, r.sizePx, sf.synthBold, sf.synthItalic, pen + g.xOffset, g.yOffset, c});
                    CharacterInfo& ci = out.chars[static_cast<size_t>(c)];
                    // A negative line marks a character not yet visited. When several glyphs share
                    // the cluster, x ends as the leftmost pen position and advance as their sum.
                    // The 0 is a placeholder until the real line index is written below.
                    if (ci.line < 0) {
                        ci.line = 0;
                        ci.x = pen;
                        ci.advance = 0.f;
                    }
                    ci.x = std::min(ci.x, pen);
                    ci.advance += g.advance;
                    ci.rightToLeft = (r.level & 1) != 0;
                    pen += g.advance;
                }
            }
            line.width = pen;
            // Trailing spaces sit past the visible end; code points inside clusters share their cluster.
            for (int i = le; i < lb; ++i) {
                CharacterInfo& ci = out.chars[p0 + at(i)];
                ci.line = 0;
                ci.x = pen;
                ci.advance = adv[at(i)];
                pen += adv[at(i)];
            }
            // Walking forward lets a run of such code points pass the position along: in a
            // three-letter ligature the second and third letters both get the x of the first.
            for (int i = la + 1; i < le; ++i) {
                CharacterInfo& ci = out.chars[p0 + at(i)];
                if (ci.line < 0) {
                    ci = out.chars[p0 + at(i - 1)];
                    ci.advance = 0.f;
                }
            }
            int lineIndex = static_cast<int>(out.lines.size());
            for (int i = la; i < lb; ++i) out.chars[p0 + at(i)].line = lineIndex;
            out.lines.push_back(std::move(line));
        }
        // Steps over the newline, which lies in no line's range, so its CharacterInfo keeps the
        // default values.
        p0 = p1 + 1;
        if (p1 == total) break;
    }
}

// Spacing stretches every line but the last of those counted: two lines of 20 at spacing 1.5 give
// 30 + 20 = 50. Rebuild passes a smaller count to measure just the lines it keeps.
float BlockHeight(const std::vector<LaidLine>& lines, size_t count, float spacing) {
    float h = 0.f;
    for (size_t k = 0; k < count; ++k) {
        float lh = lines[k].ascent + lines[k].descent;
        h += (k + 1 < count) ? lh * spacing : lh;
    }
    return h;
}

// Update relies on this to skip work, so a setting that affects the layout must be compared here
// or changing it will leave old quads in place. Floats are compared exactly, and a NaN counts as a
// change.
bool SameSettings(const TextSettings& a, const TextSettings& b) {
    return a.font == b.font && a.fontSize == b.fontSize && a.fontStyle == b.fontStyle &&
           a.lineSpacing == b.lineSpacing && a.alignment == b.alignment &&
           a.horizontalOverflow == b.horizontalOverflow && a.verticalOverflow == b.verticalOverflow &&
           a.richText == b.richText && a.resizeTextForBestFit == b.resizeTextForBestFit &&
           a.resizeTextMinSize == b.resizeTextMinSize && a.resizeTextMaxSize == b.resizeTextMaxSize &&
           a.color.r == b.color.r && a.color.g == b.color.g && a.color.b == b.color.b && a.color.a == b.color.a &&
           a.rect.x == b.rect.x && a.rect.y == b.rect.y && a.rect.width == b.rect.width &&
           a.rect.height == b.rect.height && a.scaleFactor == b.scaleFactor;
}

struct Prepared {
    std::shared_ptr<Font> font;
    float scale = 1.f;
    RichText rich;
};

// Fills in what the caller may leave out. A zero, negative or non-finite scale becomes 1, which
// matters because results are later divided by it.
Prepared Prepare(std::string_view text, const TextSettings& s) {
    Prepared p;
    p.font = s.font ? s.font : Font::Default();
    p.scale = s.scaleFactor > 0.f && std::isfinite(s.scaleFactor) ? s.scaleFactor : 1.f;
    p.rich = ParseRichText(text, s.richText);
    return p;
}

// An infinite limit means the overflow test in LayLines cannot succeed. Writing the check as
// !(width > 0) also turns wrapping off for an empty box or a NaN width.
float MaxWidthPx(const TextSettings& s, float scale) {
    if (s.horizontalOverflow != HorizontalWrapMode::Wrap || !(s.rect.width > 0.f))
        return std::numeric_limits<float>::infinity();
    return s.rect.width * scale;
}

int BaseSize(const TextSettings& s) { return std::max(1, s.fontSize); }

// The largest size in [min, max] whose wrapped block fits the box.
int BestFit(const Prepared& p, const TextSettings& s) {
    // Reversed limits do not fail: a minimum of 40 with a maximum of 20 gives 20 for both ends.
    int lo = std::max(1, std::min(s.resizeTextMinSize, s.resizeTextMaxSize));
    int hi = std::max(lo, s.resizeTextMaxSize);
    // Half a pixel of slack keeps rounding from rejecting a block that just fits.
    float wPx = s.rect.width * p.scale + 0.5f, hPx = s.rect.height * p.scale + 0.5f;
    // A size fits when its block fits the box; a word is split across lines only when even the
    // smallest size cannot keep every word whole.
    auto fits = [&](int size, bool wholeWords) {
        Result r;
        LayLines(p.rich.plain, MakeAttrs(p.rich, s, size), *p.font, p.scale, MaxWidthPx(s, p.scale), r);
        if (wholeWords && r.splitWords > 0) return false;
        // Needed because lines can exceed the box when wrapping is off, or when a single cluster
        // is wider than the box.
        for (const LaidLine& l : r.lines)
            if (l.width > wPx) return false;
        return BlockHeight(r.lines, r.lines.size(), s.lineSpacing) <= hPx;
    };
    // If the smallest size does not fit even with split words, it is returned anyway, and the
    // overflow settings decide what shows.
    const bool wholeWords = fits(lo, true);
    if (!wholeWords && !fits(lo, false)) return lo;
    // Binary search that treats sizes above a failing one as failing too. lo is known to fit, and
    // mid rounds up so that lo moves on success. From 10 to 13 with 12 as the largest that fits:
    // 12 fits, 13 does not, and 12 is returned.
    while (lo < hi) {
        int mid = lo + (hi - lo + 1) / 2;
        if (fits(mid, wholeWords))
            lo = mid;
        else
            hi = mid - 1;
    }
    return lo;
}

// Warns once per code point for the life of the process, so text that is rebuilt often does not
// flood the log. Repeats still count in missing_.
void ReportMissing(char32_t cp) {
    static std::set<char32_t> reported;
    if (!reported.insert(cp).second) return;
    char hex[16];
    std::snprintf(hex, sizeof hex, "U+%04X", static_cast<unsigned>(cp));
    Log::Warning(std::string("[Text] no font has a glyph for ") + hex + "; drawn as a box");
}

}  // namespace

// Returns true when the text was laid out again. A changed atlas generation forces that even for
// equal input, because the stored quads point at places in pages that have since been emptied.
bool TextLayout::Update(std::string_view text, const TextSettings& settings) {
    if (laidOut_ && lastGeneration_ == GlyphAtlas::Shared().generation() && text == lastText_ &&
        SameSettings(settings, last_))
        return false;
    Rebuild(text, settings);
    return true;
}

void TextLayout::Rebuild(std::string_view text, const TextSettings& s) {
    lastText_.assign(text);
    last_ = s;
    laidOut_ = true;
    Prepared p = Prepare(text, s);
    const float scale = p.scale;
    // With best fit on, fontSize is ignored and the size comes from the search.
    appliedSize_ = s.resizeTextForBestFit ? BestFit(p, s) : BaseSize(s);
    Attrs attrs = MakeAttrs(p.rich, s, appliedSize_);
    Result r;
    LayLines(p.rich.plain, attrs, *p.font, scale, MaxWidthPx(s, scale), r);
    plain_ = std::move(p.rich.plain);

    const float spacing = s.lineSpacing;
    preferredWidth_ = r.naturalWidth / scale;
    preferredHeight_ = BlockHeight(r.lines, r.lines.size(), spacing) / scale;

    // Lines whose baseline falls below the box are cut; the first line always shows.
    size_t kept = r.lines.size();
    if (s.verticalOverflow == VerticalWrapMode::Truncate) {
        // With a box of 50 and three lines of ascent 16 and descent 4 at spacing 1, the baselines
        // lie 16, 36 and 56 below the top. The third is past 50.5, so two lines are kept.
        float boxPx = s.rect.height * scale + 0.5f;
        float y = 0.f;
        for (size_t k = 0; k < r.lines.size(); ++k) {
            float baseline = y + r.lines[k].ascent;
            if (k > 0 && baseline > boxPx) {
                kept = k;
                break;
            }
            y += (r.lines[k].ascent + r.lines[k].descent) * spacing;
        }
    }
    truncated_ = kept < r.lines.size();
    float blockPx = BlockHeight(r.lines, kept, spacing);

    // The alignment value counts three columns per row from the upper left, so 4 is column 1, row
    // 1: the centre. y points up, so the top row starts at yMax. blockPx covers the kept lines, so
    // a cut block is aligned by what shows.
    int anchor = static_cast<int>(s.alignment);
    int column = anchor % 3, row = anchor / 3;
    float topPx;
    if (row == 0)
        topPx = s.rect.yMax() * scale;
    else if (row == 1)
        topPx = s.rect.center().y * scale + blockPx / 2.f;
    else
        topPx = s.rect.yMin() * scale + blockPx;
    topPx = std::round(topPx);

    GlyphAtlas& atlas = GlyphAtlas::Shared();
    // Fetching a glyph can empty a full atlas and start a new generation, which leaves the quads
    // already made pointing at lost bitmaps. The second attempt then places everything again.
    for (int attempt = 0; attempt < 2; ++attempt) {
        uint64_t generation = atlas.generation();
        quads_.clear();
        lines_.clear();
        missing_ = 0;
        // A fresh copy per attempt, because the loop below converts these positions to layout
        // units in place and must not do it twice.
        chars_ = r.chars;
        float y = topPx;
        for (size_t k = 0; k < kept; ++k) {
            const LaidLine& l = r.lines[k];
            float xPx;
            if (column == 0)
                xPx = s.rect.xMin() * scale;
            else if (column == 1)
                xPx = s.rect.xMin() * scale + (s.rect.width * scale - l.width) / 2.f;
            else
                xPx = s.rect.xMax() * scale - l.width;
            xPx = std::round(xPx);
            // Whole-pixel baselines and pen positions keep each bitmap aligned with the screen's
            // pixels.
            float baseline = std::round(y - l.ascent);
            float step = (l.ascent + l.descent) * spacing;
            lines_.push_back(
                {l.start, l.end, l.width / scale, step / scale, y / scale, baseline / scale, xPx / scale, l.rtl});
            for (const PlacedGlyph& g : l.glyphs) {
                // Glyph 0 is the font's missing-glyph entry. The character is counted and reported
                // here, and GetGlyph still supplies a box to draw.
                if (g.glyph == 0 || !g.face) {
                    ++missing_;
                    ReportMissing(plain_[static_cast<size_t>(g.cluster)]);
                }
                const text_detail::GlyphEntry& e =
                    text_detail::GetGlyph(g.face, g.glyph, g.sizePx, g.synthBold, g.synthItalic);
                // Blank glyphs such as the space get no quad, so quads and characters do not pair
                // up by position; charIndex is the link.
                if (e.page < 0) continue;
                float x0 = xPx + std::round(g.x) + static_cast<float>(e.left);
                float yTop = baseline + std::round(g.y) + static_cast<float>(e.top);
                const float inv = 1.f / static_cast<float>(GlyphAtlas::kPageSize);
                GlyphQuad q;
                // Rect takes the lower edge while top is measured up from the baseline. With the
                // baseline at 100, top 12 and height 15, the quad spans 97 to 112 and reaches 3
                // pixels below the line.
                q.rect = Rect(x0 / scale, (yTop - static_cast<float>(e.h)) / scale, static_cast<float>(e.w) / scale,
                              static_cast<float>(e.h) / scale);
                q.uv = Rect(e.x * inv, e.y * inv, e.w * inv, e.h * inv);
                q.page = e.page;
                q.color = attrs.color[static_cast<size_t>(g.cluster)];
                q.charIndex = g.cluster;
                q.line = static_cast<int>(k);
                quads_.push_back(q);
            }
            // Turns line-relative pixels into layout units at the line's final position, trailing
            // spaces included.
            for (int i = l.start; i < l.end; ++i) {
                CharacterInfo& ci = chars_[static_cast<size_t>(i)];
                ci.x = (xPx + ci.x) / scale;
                ci.advance /= scale;
            }
            y -= step;
        }
        // Characters on cut lines go back to defaults, so their unconverted pixel positions are
        // not exposed.
        for (size_t k = kept; k < r.lines.size(); ++k)
            for (int i = r.lines[k].start; i < r.lines[k].end; ++i) chars_[static_cast<size_t>(i)] = CharacterInfo{};
        if (atlas.generation() == generation) break;  // else the atlas was emptied mid-way: place again
    }
    lastGeneration_ = atlas.generation();
}

// The infinite limit keeps the text unwrapped, though best fit still chooses its size against the
// box.
float TextLayout::PreferredWidth(std::string_view text, const TextSettings& s) {
    Prepared p = Prepare(text, s);
    int size = s.resizeTextForBestFit ? BestFit(p, s) : BaseSize(s);
    Result r;
    LayLines(p.rich.plain, MakeAttrs(p.rich, s, size), *p.font, p.scale, std::numeric_limits<float>::infinity(), r);
    return r.naturalWidth / p.scale;
}

// Wraps at the box width and counts the lines that truncation would cut, which matches the
// preferred height Rebuild stores for the same input.
float TextLayout::PreferredHeight(std::string_view text, const TextSettings& s) {
    Prepared p = Prepare(text, s);
    int size = s.resizeTextForBestFit ? BestFit(p, s) : BaseSize(s);
    Result r;
    LayLines(p.rich.plain, MakeAttrs(p.rich, s, size), *p.font, p.scale, MaxWidthPx(s, p.scale), r);
    return BlockHeight(r.lines, r.lines.size(), s.lineSpacing) / p.scale;
}

}  // namespace engine
