#pragma once
// The second analytics service: named design events with an optional value, written as JSON lines
// to the same analytics file as the backend's events.
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class DesignAnalytics {
public:
    virtual ~DesignAnalytics() = default;
    virtual void Initialize() = 0;
    virtual bool initialized() const = 0;
    virtual void NewDesignEvent(std::string_view eventId, std::optional<float> value = std::nullopt) = 0;
};

class SimDesignAnalytics : public DesignAnalytics {
public:
    SimDesignAnalytics();
    std::string analyticsFile;
    int eventsLogged = 0;

    void Initialize() override { initialized_ = true; }
    bool initialized() const override { return initialized_; }
    // Events before Initialize are kept by the real service until it starts; here they are written at once.
    void NewDesignEvent(std::string_view eventId, std::optional<float> value = std::nullopt) override;

private:
    bool initialized_ = false;
};

// Up to five ':'-separated parts of 1..64 printable characters.
bool IsValidDesignEventId(std::string_view id);

}  // namespace platform
