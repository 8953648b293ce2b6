/*
 * Converts colours between linear and gamma space, RGB and HSV, and text and numbers. Parsing
 * builds a Color32 from a name or hex digits and assigns it to the Color; formatting goes the
 * other way through Color32, so text carries 8 bits per channel and finer float detail is lost.
 * The helpers in the unnamed namespace serve ColorUtility and share no mutable state.
 */
#include "engine/math/color.h"

#include <array>
#include <cmath>
#include <ostream>

namespace engine {

// Alpha passes through unchanged, as it is not a light intensity; gamma() treats it the same way.
Color Color::linear() const {
    return {Mathf::GammaToLinearSpace(r), Mathf::GammaToLinearSpace(g), Mathf::GammaToLinearSpace(b), a};
}

Color Color::gamma() const {
    return {Mathf::LinearToGammaSpace(r), Mathf::LinearToGammaSpace(g), Mathf::LinearToGammaSpace(b), a};
}

Color Color::HSVToRGB(float h, float s, float v, bool hdr) {
    Color out{v, v, v, 1.f};
    if (s != 0.f) {
        // Keeps only the fraction of the hue, so -0.25 and 0.75 give the same colour, then scales
        // it to six sectors.
        float h6 = (h - std::floor(h)) * 6.f;
        int sector = static_cast<int>(std::floor(h6));
        float f = h6 - static_cast<float>(sector);
        // In each sector one channel stays at v, one at the low value p, and the third falls along
        // q or rises along t. For h 0.5, s 1, v 1 the sector is 3 with f 0, giving {0, 1, 1},
        // cyan.
        float p = v * (1.f - s);
        float q = v * (1.f - s * f);
        float t = v * (1.f - s * (1.f - f));
        switch (sector) {
            case 1:
                out = {q, v, p, 1.f};
                break;
            case 2:
                out = {p, v, t, 1.f};
                break;
            case 3:
                out = {p, q, v, 1.f};
                break;
            case 4:
                out = {t, p, v, 1.f};
                break;
            case 5:
                out = {v, p, q, 1.f};
                break;
            // In the case of 6, f is 0 and t equals p, so the result matches hue 0.
            default:
                out = {v, t, p, 1.f};
                break;  // 0, or 6 when h rounds up to a whole turn
        }
    }
    if (!hdr) {
        out.r = Mathf::Clamp01(out.r);
        out.g = Mathf::Clamp01(out.g);
        out.b = Mathf::Clamp01(out.b);
    }
    return out;
}

void Color::RGBToHSV(const Color& rgb, float& h, float& s, float& v) {
    float maxC = rgb.maxColorComponent();
    float minC = Mathf::Min({rgb.r, rgb.g, rgb.b});
    float delta = maxC - minC;
    v = maxC;
    s = maxC > 0.f ? delta / maxC : 0.f;
    // Greys have no hue; returning 0 here also avoids dividing by a zero delta.
    if (delta <= 0.f) {
        h = 0.f;
        return;
    }
    // Hue in sixths of a turn: red sits at 0, green at 2, blue at 4, and the other two channels
    // shift it by up to one. On a tie either branch agrees: yellow gives 1 from red and 2 - 1 from
    // green.
    float sixths;
    if (maxC == rgb.r)
        sixths = (rgb.g - rgb.b) / delta;
    else if (maxC == rgb.g)
        sixths = 2.f + (rgb.b - rgb.r) / delta;
    else
        sixths = 4.f + (rgb.r - rgb.g) / delta;
    h = sixths / 6.f;
    // Hues between magenta and red come out negative: {1, 0, 0.5} gives -0.5 sixths, which wraps
    // to about 0.917.
    if (h < 0.f) h += 1.f;
}

Color32 Color32::LerpUnclamped(const Color32& x, const Color32& y, float t) {
    auto mix = [t](uint8_t from, uint8_t to) {
        float v = from + (static_cast<float>(to) - from) * t;
        // The clamp must precede the cast, because t may lie outside 0..1 and converting an
        // out-of-range float to uint8_t is undefined. The cast truncates: halfway from 0 to 255 is
        // 127.
        return static_cast<uint8_t>(Mathf::Clamp(v, 0.f, 255.f));
    };
    return {mix(x.r, y.r), mix(x.g, y.g), mix(x.b, y.b), mix(x.a, y.a)};
}

namespace {

struct NamedColor {
    // Must be lower case, since EqualsIgnoreCase folds only its first argument.
    std::string_view name;
    uint32_t rgb;
};

// The classic web colour values.
constexpr std::array<NamedColor, 22> kNamedColors{{
    {"red", 0xFF0000},    {"cyan", 0x00FFFF},    {"blue", 0x0000FF},  {"darkblue", 0x00008B}, {"lightblue", 0xADD8E6},
    {"purple", 0x800080}, {"yellow", 0xFFFF00},  {"lime", 0x00FF00},  {"fuchsia", 0xFF00FF},  {"white", 0xFFFFFF},
    {"silver", 0xC0C0C0}, {"grey", 0x808080},    {"black", 0x000000}, {"orange", 0xFFA500},   {"brown", 0xA52A2A},
    {"maroon", 0x800000}, {"green", 0x008000},   {"olive", 0x808000}, {"navy", 0x000080},     {"teal", 0x008080},
    {"aqua", 0x00FFFF},   {"magenta", 0xFF00FF},
}};

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Folds ASCII letters of a only; b has to be lower case already.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char c = a[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != b[i]) return false;
    }
    return true;
}

std::string Hex(const Color32& c, bool withAlpha) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(8);
    for (int i = 0; i < (withAlpha ? 4 : 3); ++i) {
        // Relies on Color32 indexing its channels in the order r, g, b, a.
        uint8_t v = c[i];
        out.push_back(kDigits[v >> 4]);
        out.push_back(kDigits[v & 15]);
    }
    return out;
}

}  // namespace

bool ColorUtility::TryParseHtmlString(std::string_view html, Color& color) {
    // Written before any check, so a failed parse leaves the colour clear, not at its former
    // value.
    color = Color::clear;
    if (html.empty()) return false;
    if (html[0] != '#') {
        for (const NamedColor& named : kNamedColors) {
            if (EqualsIgnoreCase(html, named.name)) {
                // Each cast keeps the low byte: for 0xFFA500, the shift by 8 gives 0xFFA5 and the
                // cast 0xA5.
                color = Color32(static_cast<uint8_t>(named.rgb >> 16), static_cast<uint8_t>(named.rgb >> 8),
                                static_cast<uint8_t>(named.rgb), 255);
                return true;
            }
        }
        return false;
    }
    std::string_view digits = html.substr(1);
    size_t n = digits.size();
    if (n != 3 && n != 4 && n != 6 && n != 8) return false;
    std::array<int, 8> d{};
    for (size_t i = 0; i < n; ++i) {
        d[i] = HexDigit(digits[i]);
        if (d[i] < 0) return false;
    }
    // Alpha starts opaque and stays so for the 3 and 6 digit forms, which never write channel 3.
    Color32 c{0, 0, 0, 255};
    bool shortForm = n <= 4;
    int channels = (n == 3 || n == 6) ? 3 : 4;
    for (int ch = 0; ch < channels; ++ch) {
        // Times 17 repeats a digit, as 16d + d: #F80 reads as FF, 88, 00.
        int v = shortForm ? d[static_cast<size_t>(ch)] * 17
                          : d[static_cast<size_t>(ch) * 2] * 16 + d[static_cast<size_t>(ch) * 2 + 1];
        c[ch] = static_cast<uint8_t>(v);
    }
    color = c;
    return true;
}

std::string ColorUtility::ToHtmlStringRGB(const Color& color) { return Hex(Color32(color), false); }

std::string ColorUtility::ToHtmlStringRGBA(const Color& color) { return Hex(Color32(color), true); }

std::ostream& operator<<(std::ostream& os, const Color& c) {
    return os << "RGBA(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ')';
}

std::ostream& operator<<(std::ostream& os, const Color32& c) {
    // The int casts make the channels print as numbers; a uint8_t would be streamed as a
    // character.
    return os << "RGBA(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a) << ')';
}

}  // namespace engine
