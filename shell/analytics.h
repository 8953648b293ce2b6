#pragma once
// The analytics funnel every shell feature sends through: event names are sanitised the same way
// for both analytics services.
#include <functional>
#include <string>
#include <string_view>

namespace shell {

// "  Pop It! " -> "Ref_Pop_It": trimmed, letters, digits and '_' kept (any script), other white
// space turned into '_', everything else dropped, "Ref_" in front, cut to 40 UTF-16 units
// without splitting a surrogate pair. Empty for an empty text.
std::string AnalyticsEventName(std::string_view text);

struct Analytics {
    // Sends one event: always to the design-event service; to the backend only once it reports
    // ready. A failing backend call is logged and never reaches the caller.
    static void LogEvent(std::string_view text);
    // Whether the backend start-up (the launch controller) has reported the backend ready.
    static bool BackendReady();
};

}  // namespace shell
