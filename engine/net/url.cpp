/*
 * Escapes, decodes and takes apart URLs, and turns names from outside into paths below a given
 * folder. The functions keep no state and work byte by byte, so each byte of a UTF-8 character is
 * escaped on its own. Malformed escapes are never an error: decoding copies them as they stand,
 * and NormalizeUrl escapes their percent sign. A name from FileNameFromUrl is decoded but
 * unchecked; SafeJoin does the checking.
 */
#include "engine/net/url.h"

#include "engine/core/log.h"

namespace engine {
namespace {

constexpr char kHex[] = "0123456789ABCDEF";

bool Unreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
           c == '.' || c == '~';
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

void AppendEscaped(std::string& out, unsigned char c) {
    out += '%';
    out += kHex[c >> 4];
    out += kHex[c & 15];
}

// Printable ASCII that RFC 3986 never allows unescaped in a URL.
bool Forbidden(unsigned char c) {
    return c <= 0x20 || c >= 0x7F || c == '"' || c == '<' || c == '>' || c == '\\' || c == '^' || c == '`' ||
           c == '{' || c == '|' || c == '}';
}

}  // namespace

// Meant for one component, not a whole URL, because separators are escaped too: "a b/c" becomes
// "a%20b%2Fc", or "a+b%2Fc" with spaceAsPlus.
std::string EscapeURL(std::string_view text, bool spaceAsPlus) {
    std::string out;
    out.reserve(text.size() * 3 / 2);
    for (unsigned char c : text) {
        if (Unreserved(c)) {
            out += static_cast<char>(c);
        } else if (c == ' ' && spaceAsPlus) {
            out += '+';
        } else {
            AppendEscaped(out, c);
        }
    }
    return out;
}

std::string UnEscapeURL(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        // Form decoding: a plus sign survives only if it was sent as "%2B".
        if (c == '+') {
            out += ' ';
        } else if (c == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 && HexValue(text[i + 2]) >= 0) {
            // "%41" gives 4 * 16 + 1 = 65, the letter A. A cut-off "%4" at the end fails the
            // length test and is copied unchanged.
            out += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

std::string NormalizeUrl(std::string_view url) {
    std::string out;
    out.reserve(url.size());
    for (size_t i = 0; i < url.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(url[i]);
        if (c == '%') {
            // Valid escapes are kept, so normalizing twice changes nothing more: "a b%20%zz"
            // becomes "a%20b%20%25zz", and stays so. The two digits are copied by the next rounds
            // of the loop.
            bool valid = i + 2 < url.size() && HexValue(url[i + 1]) >= 0 && HexValue(url[i + 2]) >= 0;
            if (valid) {
                out += '%';
            } else {
                AppendEscaped(out, c);
            }
        } else if (Forbidden(c)) {
            AppendEscaped(out, c);
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

std::string UrlScheme(std::string_view url) {
    size_t colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0) return {};
    std::string scheme;
    for (size_t i = 0; i < colon; ++i) {
        char c = url[i];
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                  (i > 0 && ((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.'));
        if (!ok) return {};
        scheme += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    }
    return scheme;
}

std::string FileNameFromUrl(std::string_view url) {
    size_t end = url.find_first_of("?#");
    if (end != std::string_view::npos) url = url.substr(0, end);
    size_t slash = url.rfind('/');
    std::string_view segment = slash == std::string_view::npos ? url : url.substr(slash + 1);
    // Path segments are percent-encoded, never form-encoded: '+' is a plus sign here.
    std::string out;
    for (size_t i = 0; i < segment.size(); ++i) {
        if (segment[i] == '%' && i + 2 < segment.size() && HexValue(segment[i + 1]) >= 0 &&
            HexValue(segment[i + 2]) >= 0) {
            out += static_cast<char>(HexValue(segment[i + 1]) * 16 + HexValue(segment[i + 2]));
            i += 2;
        } else {
            out += segment[i];
        }
    }
    return out;
}

bool IsSafeFileName(std::string_view name) {
    if (name.empty() || name.size() > 255 || name.front() == '.') return false;
    if (name.find("..") != std::string_view::npos) return false;
    // The bytes are read as unsigned; as signed values, UTF-8 bytes would be below 0x20 and be
    // refused.
    for (unsigned char c : name) {
        if (c == '/' || c == '\\' || c < 0x20 || c == 0x7F) return false;
    }
    return true;
}

std::optional<std::filesystem::path> SafeJoin(const std::filesystem::path& folder, std::string_view name,
                                              std::string_view component) {
    if (!IsSafeFileName(name)) {
        std::string shown;
        // Shortened and stripped of control characters so that the name cannot break up the log
        // line.
        for (unsigned char c : name.substr(0, 80)) shown += (c < 0x20 || c == 0x7F) ? '?' : static_cast<char>(c);
        Log::Warning("[" + std::string(component) + "] Rejected file name from outside: \"" + shown + "\"");
        return std::nullopt;
    }
    // The name holds no slash here, which matters because joining an absolute path would discard
    // folder.
    return folder / std::filesystem::path(std::string(name));
}

}  // namespace engine
