/*
 * Turns tagged UTF-8 into plain code points plus style spans, and converts between UTF-8 and code
 * points. ParseRichText decodes the input, splits it into literal and tag tokens, pairs the tags
 * in a first walk and builds text and spans in a second. Pairing has to finish first, because an
 * opening tag leaves the text only if its partner turns up later. Input that does not parse as a
 * tag stays literal text, so there is no error result.
 */
#include "engine/text/rich_text.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

namespace engine {

// Each pass consumes at least one byte and writes one code point, so reserving the byte count is
// enough. A bad sequence costs just its first byte and decoding resumes at the next one: E0 80 80
// gives three U+FFFD.
std::u32string DecodeUtf8(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        auto c = static_cast<unsigned char>(s[i]);
        int extra = 0;
        char32_t cp = 0;
        char32_t minimum = 0;
        if (c < 0x80) {
            out.push_back(c);
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            // minimum is the smallest value that needs this many bytes; a lower result is an
            // overlong form and is refused. C3 A9 gives 3 << 6 | 0x29 = 0xE9.
            extra = 1, cp = c & 0x1F, minimum = 0x80;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2, cp = c & 0x0F, minimum = 0x800;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3, cp = c & 0x07, minimum = 0x10000;
        } else {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // A sequence cut off by the end of the input fails here, before its continuation bytes are
        // read.
        bool ok = i + static_cast<size_t>(extra) < s.size();
        for (int k = 1; ok && k <= extra; ++k) {
            auto cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80)
                ok = false;
            else
                cp = (cp << 6) | (cc & 0x3F);
        }
        if (!ok || cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

// Surrogates and values above U+10FFFF have no valid UTF-8 form and come out as U+FFFD. U+4E2D
// takes the three-byte branch and gives E4 B8 AD.
std::string EncodeUtf8(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t cp : text) {
        if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

namespace {

enum class TagKind { Bold, Italic, Size, Color };

// One piece of the input. matched is set later, when ParseRichText finds the partner tag; size and
// color matter just for opening tags of those kinds.
struct Token {
    std::u32string text;  // literal text, or the tag as written
    bool isTag = false;
    TagKind kind = TagKind::Bold;
    bool close = false;
    bool matched = false;
    int size = 0;
    Color color;
};

std::string Lower(std::u32string_view s) {
    std::string out;
    for (char32_t c : s) {
        if (c >= 0x80) return {};  // tags are ASCII; anything else is not a tag
        out.push_back(static_cast<char>(std::tolower(static_cast<int>(c))));
    }
    return out;
}

// Strips one pair of equal quotes; a lone or mismatched quote is left in place. The result is a
// view, so the string behind the argument must outlive it.
std::string_view Unquote(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

// Parses the inside of <...>; false when it is not a tag we know (or its value is bad).
bool ParseTag(std::u32string_view inner, std::u32string_view original, Token& t) {
    std::string lower = Lower(inner);
    if (lower.empty()) return false;
    // t is already partly filled when a later check returns false, so the caller must discard it
    // then.
    t.isTag = true;
    t.text = std::u32string(original);
    if (lower[0] == '/') {
        t.close = true;
        std::string name = lower.substr(1);
        if (name == "b")
            t.kind = TagKind::Bold;
        else if (name == "i")
            t.kind = TagKind::Italic;
        else if (name == "size")
            t.kind = TagKind::Size;
        else if (name == "color")
            t.kind = TagKind::Color;
        else
            return false;
        return true;
    }
    if (lower == "b") return t.kind = TagKind::Bold, true;
    if (lower == "i") return t.kind = TagKind::Italic, true;
    auto eq = lower.find('=');
    if (eq == std::string::npos) return false;
    std::string name = lower.substr(0, eq);
    // Values keep their case for colour names only through ColorUtility, which ignores case anyway.
    std::string_view value = Unquote(std::string_view(lower).substr(eq + 1));
    if (name == "size") {
        if (value.empty()) return false;
        char* end = nullptr;
        // strtod needs a terminated string, hence the copy. The end check refuses leftovers such
        // as 12px, and !(d > 0.0) refuses NaN as well. A value of 0.4 passes the range test but
        // rounds to 0 and is refused by the return below.
        std::string v(value);
        double d = std::strtod(v.c_str(), &end);
        if (end != v.c_str() + v.size() || !(d > 0.0) || d > 1000.0) return false;
        t.kind = TagKind::Size;
        t.size = static_cast<int>(std::lround(d));
        return t.size > 0;
    }
    if (name == "color") {
        Color c;
        if (value.empty() || !ColorUtility::TryParseHtmlString(value, c)) return false;
        t.kind = TagKind::Color;
        t.color = c;
        return true;
    }
    return false;
}

std::vector<Token> Tokenize(const std::u32string& s) {
    std::vector<Token> tokens;
    // Literal pieces that touch are joined into one token, so a stray < does not cut the text
    // around it.
    auto literal = [&](std::u32string_view text) {
        if (tokens.empty() || tokens.back().isTag) tokens.push_back(Token{});
        tokens.back().text.append(text);
    };
    size_t i = 0;
    while (i < s.size()) {
        if (s[i] == U'<') {
            size_t close = s.find(U'>', i + 1);
            size_t nextOpen = s.find(U'<', i + 1);
            // A tag has to close before another < begins. In "a < <b>" the first < is therefore
            // literal and the b tag is still recognised.
            if (close != std::u32string::npos && (nextOpen == std::u32string::npos || nextOpen > close)) {
                Token t;
                std::u32string_view whole(s.data() + i, close - i + 1);
                std::u32string_view inner(s.data() + i + 1, close - i - 1);
                if (ParseTag(inner, whole, t)) {
                    tokens.push_back(std::move(t));
                    i = close + 1;
                    continue;
                }
            }
            literal(std::u32string_view(s.data() + i, 1));
            ++i;
            continue;
        }
        size_t next = s.find(U'<', i);
        if (next == std::u32string::npos) next = s.size();
        literal(std::u32string_view(s.data() + i, next - i));
        i = next;
    }
    return tokens;
}

}  // namespace

RichText ParseRichText(std::string_view utf8, bool richText) {
    RichText out;
    std::u32string all = DecodeUtf8(utf8);
    if (!richText) {
        out.plain = std::move(all);
        if (!out.plain.empty()) {
            // With tags switched off the whole text is one default span; empty text gets no span.
            RichSpan all;
            all.end = static_cast<int>(out.plain.size());
            out.spans.push_back(all);
        }
        return out;
    }
    std::vector<Token> tokens = Tokenize(all);

    // Pair each closing tag with the innermost open tag of its kind; mismatched nesting stays literal.
    std::vector<size_t> open;
    for (size_t k = 0; k < tokens.size(); ++k) {
        Token& t = tokens[k];
        if (!t.isTag) continue;
        if (!t.close) {
            open.push_back(k);
        } else if (!open.empty() && tokens[open.back()].kind == t.kind) {
            tokens[open.back()].matched = true;
            t.matched = true;
            open.pop_back();
        }
    }

    struct Style {
        bool bold = false, italic = false, hasColor = false;
        int size = 0;
        Color color;
    };
    // The bottom entry is the untagged style and is never popped, so back() is valid throughout.
    std::vector<Style> stack{Style{}};
    auto push = [&](const std::u32string& text) {
        if (text.empty()) return;
        const Style& st = stack.back();
        int start = static_cast<int>(out.plain.size());
        out.plain += text;
        int end = static_cast<int>(out.plain.size());
        // Extending the last span when the style is unchanged keeps adjacent spans different: two
        // bold tags back to back give one span.
        if (!out.spans.empty()) {
            RichSpan& last = out.spans.back();
            if (last.bold == st.bold && last.italic == st.italic && last.size == st.size &&
                last.hasColor == st.hasColor && (!st.hasColor || Color32(last.color) == Color32(st.color))) {
                last.end = end;
                return;
            }
        }
        out.spans.push_back({start, end, st.bold, st.italic, st.size, st.hasColor, st.color});
    };
    for (const Token& t : tokens) {
        if (!t.isTag || !t.matched) {
            push(t.text);
            continue;
        }
        if (t.close) {
            if (stack.size() > 1) stack.pop_back();
            continue;
        }
        // Starting from the enclosing style makes an i inside a b both bold and italic; an inner
        // size or colour replaces the outer one until its closing tag pops it.
        Style st = stack.back();
        switch (t.kind) {
            case TagKind::Bold:
                st.bold = true;
                break;
            case TagKind::Italic:
                st.italic = true;
                break;
            case TagKind::Size:
                st.size = t.size;
                break;
            case TagKind::Color:
                st.hasColor = true, st.color = t.color;
                break;
        }
        stack.push_back(st);
    }
    return out;
}

}  // namespace engine
