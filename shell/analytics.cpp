/*
 * Turns free text into an event name and sends it to the design analytics and, when the launch
 * controller reports it ready, to the backend as well. Text that yields no name is dropped before
 * anything is logged or sent.
 */
#include "shell/analytics.h"

#include <exception>
#include <hb.h>
#include <vector>

#include "engine/core/format.h"
#include "engine/core/log.h"
#include "platform/services.h"
#include "shell/launch_controller.h"

namespace shell {

namespace {

// Unicode classes tab to carriage return and 0x85 as control characters, not separators, so they
// are tested by value.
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
        case HB_UNICODE_GENERAL_CATEGORY_DECIMAL_NUMBER:
            return true;
        default:
            return false;
    }
}

}  // namespace

std::string AnalyticsEventName(std::string_view text) {
    struct Char {
        size_t at, len;
        char32_t c;
        hb_unicode_general_category_t cat;
    };
    // Strict decoding: a byte that starts no character (an overlong form, a stray continuation) is
    // dropped like any other character that is neither letter, digit nor white space.
    hb_unicode_funcs_t* ufuncs = hb_unicode_funcs_get_default();
    std::vector<Char> chars;
    for (size_t i = 0; i < text.size();) {
        char32_t c = 0;
        size_t len = engine::fmt::DecodeUtf8(text, i, c);
        // Nothing decoded at this byte: stepping one byte on finds the next character and keeps
        // the loop from standing still.
        if (len == 0) {
            ++i;
            continue;
        }
        // Offset and length are kept so that the original bytes can be copied into the name
        // without encoding them again.
        chars.push_back({i, len, c, hb_unicode_general_category(ufuncs, c)});
        i += len;
    }
    // One set of white space, for trimming and for replacing.
    size_t first = 0, last = chars.size();
    while (first < last && IsWhiteSpace(chars[first].c, chars[first].cat)) ++first;
    while (last > first && IsWhiteSpace(chars[last - 1].c, chars[last - 1].cat)) --last;
    // Empty or blank text gives an empty name, which LogEvent takes as no event. Text of symbols
    // alone, such as "!!", is not blank and gives just "Ref_".
    if (first == last) return {};
    std::string name = "Ref_";
    for (size_t k = first; k < last; ++k) {
        // For example, " Level 3-A! " becomes "Ref_Level_3A": the outer spaces are trimmed, the
        // inner one turns into an underscore, and the hyphen and exclamation mark vanish. Two
        // spaces in a row give two underscores.
        const Char& ch = chars[k];
        if (ch.c == '_' || IsLetterOrDigit(ch.cat))
            name.append(text, ch.at, ch.len);
        else if (IsWhiteSpace(ch.c, ch.cat))
            name += '_';
    }
    // The prefix counts towards the 40 units, leaving 36 for the text itself.
    return engine::fmt::CutUtf16(name, 40);
}

bool Analytics::BackendReady() {
    // The controller may not exist, which counts as not ready.
    LaunchController* launch = LaunchController::instance.get();
    return launch && launch->isFirebaseReady;
}

void Analytics::LogEvent(std::string_view text) {
    std::string name = AnalyticsEventName(text);
    if (name.empty()) return;
    engine::Log::Info("<color=green><b>[Analytics]</b> Logging Event → " + name + "</color>");
    auto& services = platform::Services::Get();
    // Sent before the readiness check, so this event does not depend on the backend being ready or
    // on its call succeeding.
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
