/*
 * Checks design event ids and appends each accepted event as one JSON line to the analytics file,
 * stamped with the UTC time and the current frame, or frame 0 when no world exists.
 */
#include "platform/design_analytics.h"

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "platform/settings.h"
#include "platform/sim.h"

namespace platform {

bool IsValidDesignEventId(std::string_view id) {
    // For "a:b" the colon raises parts to 2 and resets partLength, and 'b' leaves it at 1, so the
    // id passes; "a:" ends at 0 and fails, as does an empty id. Lengths count bytes, so a
    // multi-byte UTF-8 character uses up several of the 64.
    int parts = 1;
    size_t partLength = 0;
    for (unsigned char c : id) {
        if (c < 0x20 || c == 0x7F) return false;
        if (c == ':') {
            if (partLength == 0 || ++parts > 5) return false;
            partLength = 0;
        } else if (++partLength > 64) {
            return false;
        }
    }
    return partLength > 0;
}

SimDesignAnalytics::SimDesignAnalytics() : analyticsFile(Settings::GetString("/analytics/file", "analytics.jsonl")) {}

void SimDesignAnalytics::NewDesignEvent(std::string_view eventId, std::optional<float> value) {
    if (!IsValidDesignEventId(eventId)) {
        engine::Log::Warning("[DesignAnalytics] Dropped a design event with an invalid id");
        return;
    }
    engine::World* w = engine::World::Current();
    nlohmann::json line{{"time", engine::Clock::UtcNow().ToString("o")},
                        {"frame", w ? w->time().frameCount : 0},
                        {"service", "design"},
                        {"event", std::string(eventId)}};
    if (value) line["value"] = *value;
    ++eventsLogged;
    AppendJsonLine(analyticsFile, line);
}

}  // namespace platform
