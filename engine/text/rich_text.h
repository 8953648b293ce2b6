#pragma once
// Rich-text tags: <b>, <i>, <size=N>, <color=#RRGGBB[AA]> or <color=name> (quotes allowed), each closed by
// its </tag>. A tag without a matching partner, or with a bad value, stays in the text as written.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/color.h"

namespace engine {

struct RichSpan {
    int start = 0;  // code points [start, end) of the plain text
    int end = 0;
    bool bold = false;
    bool italic = false;
    int size = 0;  // 0: the layout's size
    bool hasColor = false;
    Color color;
};

struct RichText {
    std::u32string plain;
    std::vector<RichSpan> spans;  // covers plain in order, adjacent spans differ
};

RichText ParseRichText(std::string_view utf8, bool richText = true);

// UTF-8 to code points; invalid bytes become U+FFFD.
std::u32string DecodeUtf8(std::string_view utf8);
std::string EncodeUtf8(std::u32string_view text);

}  // namespace engine
