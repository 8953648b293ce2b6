#pragma once
// What every simulated service stands on: work scheduled on the world clock (latency counts
// unscaled world seconds and frames, never sleeps), a thread for SDK callbacks that real SDKs
// deliver off the main thread, the data folder, and the JSON-lines record of analytics.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/world.h"

namespace platform {

// Due work of the current world, run at frame start on the main thread. It also advances the ad
// overlay's countdowns.
class SimScheduler : public engine::WorldSystem {
public:
    void OnFrameStart() override;
    int order() const override { return -50; }

    // Runs fn once at least `seconds` of unscaled world time have passed, never before the next frame.
    void After(double seconds, std::function<void()> fn);
    size_t pending() const { return items_.size(); }

private:
    struct Item {
        double due;
        int64_t dueFrame;
        uint64_t seq;
        std::function<void()> fn;
    };
    std::vector<Item> items_;
    uint64_t nextSeq_ = 1;
};

// Gives a service a lifetime token so that work scheduled for it is dropped once it is gone.
class SimService {
public:
    SimService() : alive_(std::make_shared<char>(0)) {}
    SimService(const SimService&) = delete;
    SimService& operator=(const SimService&) = delete;
    virtual ~SimService() = default;

protected:
    // On the current world's scheduler; without a world the work is dropped with a warning.
    void Later(double seconds, std::function<void()> fn) const;
    std::weak_ptr<char> token() const { return alive_; }

private:
    std::shared_ptr<char> alive_;
};

// Schedules on the current world for objects without a SimService token (their callbacks capture
// weak handles); without a world the work is dropped with a warning.
void Schedule(double seconds, std::function<void()> fn);

// Runs fn on the SDK callback thread and returns when it has run: delivery really happens off the
// main thread, yet in a fixed order relative to the frame.
void RunOnSdkThread(const std::function<void()>& fn);
bool OnSdkThread();
// The thread the program started on, where the frame loop runs.
bool OnMainThread();

// The app's data folder (the persistent data path, else the user's default one).
std::filesystem::path DataDir();

// Appends one JSON object as a line to a file in the data folder. A file past capBytes is moved to
// "<name>.1" (replacing the one before) and started afresh, so a record never outgrows two caps.
constexpr uintmax_t kJsonLinesCapBytes = 4u << 20;
void AppendJsonLine(std::string_view fileName, const nlohmann::json& line, uintmax_t capBytes = kJsonLinesCapBytes);

// Load outcome for one ad format: scripted outcomes first (true fills), then `fill`.
struct SimFill {
    bool fill = true;
    double latencySeconds = 0.5;
    std::vector<bool> script;
    bool Next();
    void Configure(const nlohmann::json& node);
};

}  // namespace platform
