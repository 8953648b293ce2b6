#include "shell/analytics.h"

#include "shell/launch_controller.h"

#include <hb.h>

#include <exception>

#include "engine/core/format.h"
#include "engine/core/log.h"
#include "platform/services.h"

namespace shell {


namespace {

// Decodes one UTF-8 code point; invalid bytes come back as themselves with length 1.
char32_t Decode(std::string_view s, size_t i, size_t& len) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    auto cont = [&](size_t k) { return i + k < s.size() && (static_cast<unsigned char>(s[i + k]) & 0xC0) == 0x80; };
    if (c < 0x80) { len = 1; return c; }
    if ((c & 0xE0) == 0xC0 && cont(1)) { len = 2; return ((c & 0x1F) << 6) | (s[i + 1] & 0x3F); }
    if ((c & 0xF0) == 0xE0 && cont(1) && cont(2)) {
        len = 3;
        return ((c & 0x0F) << 12) | ((s[i + 1] & 0x3F) << 6) | (s[i + 2] & 0x3F);
    }
    if ((c & 0xF8) == 0xF0 && cont(1) && cont(2) && cont(3)) {
        len = 4;
        return ((c & 0x07) << 18) | ((s[i + 1] & 0x3F) << 12) | ((s[i + 2] & 0x3F) << 6) | (s[i + 3] & 0x3F);
    }
    len = 1;
    return 0xFFFD;
}

bool IsWhiteSpace(char32_t c, hb_unicode_general_category_t cat) {
    if ((c >= 0x09 && c <= 0x0D) || c == 0x85) return true;
    return cat == HB_UNICODE_GENERAL_CATEGORY_SPACE_SEPARATOR || cat == HB_UNICODE_GENERAL_CATEGORY_LINE_SEPARATOR ||
           cat == HB_UNICODE_GENERAL_CATEGORY_PARAGRAPH_SEPARATOR;
}

bool IsLetterOrDigit(hb_unicode_general_category_t cat) {
    switch (cat) {
        case HB_UNICODE_GENERAL_CATEGORY_UPPERCASE_LETTER:
        case HB_UNICODE_GENERAL_CATEGORY_LOWERCASE_LETTER:
        case HB_UNICODE_GENERAL_CATEGORY_TITLECASE_LETTER:
        case HB_UNICODE_GENERAL_CATEGORY_MODIFIER_LETTER:
        case HB_UNICODE_GENERAL_CATEGORY_OTHER_LETTER:
        case HB_UNICODE_GENERAL_CATEGORY_DECIMAL_NUMBER: return true;
        default: return false;
    }
}

}  // namespace

std::string AnalyticsEventName(std::string_view text) {
    std::string trimmed = engine::fmt::Trim(text);
    if (trimmed.empty()) return {};
    hb_unicode_funcs_t* ufuncs = hb_unicode_funcs_get_default();
    std::string name = "Ref_";
    for (size_t i = 0; i < trimmed.size();) {
        size_t len = 1;
        char32_t c = Decode(trimmed, i, len);
        auto cat = hb_unicode_general_category(ufuncs, c);
        if (c == '_' || IsLetterOrDigit(cat))
            name.append(trimmed, i, len);
        else if (IsWhiteSpace(c, cat))
            name += '_';
        i += len;
    }
    return engine::fmt::CutUtf16(name, 40);
}

bool Analytics::BackendReady() {
    LaunchController* launch = LaunchController::instance.get();
    return launch && launch->isFirebaseReady;
}

void Analytics::LogEvent(std::string_view text) {
    std::string name = AnalyticsEventName(text);
    if (name.empty()) return;
    engine::Log::Info("<color=green><b>[Analytics]</b> Logging Event → " + name + "</color>");
    auto& services = platform::Services::Get();
    services.designAnalytics().NewDesignEvent(name);
    if (BackendReady()) {
        try {
            services.backend().LogEvent(name, {{"type", std::string("playtimevents")}});
        } catch (const std::exception& e) {
            engine::Log::Warning("[Analytics] backend event '" + name + "' failed: " + e.what());
        }
    }
}

}  // namespace shell
