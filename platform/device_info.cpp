/*
 * Collects a description of the machine once, when SimDeviceInfo is created, and then completes it
 * from the settings. Text files under /sys and /proc supply the model, processor, memory and
 * battery, and a source that cannot be read leaves its field at the default instead of failing.
 * The constructor relies on those defaults, empty text and a negative battery level, to see what
 * is still missing.
 */
#include "platform/device_info.h"

#include <filesystem>
#include <fstream>
#include <sys/utsname.h>
#include <thread>

#include "platform/settings.h"

namespace platform {
namespace {

// A missing or unreadable file gives an empty string, because getline then leaves the line empty.
std::string FirstLine(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r' || line.back() == ' ')) line.pop_back();
    return line;
}

// "key<sep>value" lines of /proc files.
std::string ProcValue(const char* file, std::string_view key) {
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        // The key only has to start the line, and the value begins after the first colon, so
        // further colons stay part of it. "MemTotal:   16384000 kB" gives "16384000 kB".
        if (line.rfind(key, 0) != 0) continue;
        size_t colon = line.find(':');
        if (colon == std::string::npos) continue;
        std::string v = line.substr(colon + 1);
        size_t first = v.find_first_not_of(" \t");
        return first == std::string::npos ? std::string() : v.substr(first);
    }
    return {};
}

}  // namespace

const char* BatteryStatusName(BatteryStatus s) {
    switch (s) {
        case BatteryStatus::Unknown:
            return "Unknown";
        case BatteryStatus::Charging:
            return "Charging";
        case BatteryStatus::Discharging:
            return "Discharging";
        case BatteryStatus::NotCharging:
            return "NotCharging";
        case BatteryStatus::Full:
            return "Full";
    }
    return "?";
}

DeviceInfoData SimDeviceInfo::FromMachine() {
    DeviceInfoData d;
    std::string vendor = FirstLine("/sys/devices/virtual/dmi/id/sys_vendor");
    std::string product = FirstLine("/sys/devices/virtual/dmi/id/product_name");
    // Joins the two with a space only when both exist, so a single name gets no stray blank.
    d.deviceModel = vendor.empty() ? product : (product.empty() ? vendor : vendor + " " + product);
    utsname u{};
    if (uname(&u) == 0) d.operatingSystem = std::string(u.sysname) + " " + u.release + " " + u.machine;
    d.processorType = ProcValue("/proc/cpuinfo", "model name");
    // The standard library may answer 0 here when the count is not known.
    d.processorCount = static_cast<int>(std::thread::hardware_concurrency());
    std::string mem = ProcValue("/proc/meminfo", "MemTotal");
    if (!mem.empty()) {
        try {
            // stoll stops at the unit, and the kB figure becomes MB: "16384000 kB" gives 16000.
            // Text without a number throws and leaves 0.
            d.systemMemorySizeMB = static_cast<int>(std::stoll(mem) / 1024);
        } catch (...) {}
    }
    // With the error code, a machine without this directory yields an empty loop instead of an
    // exception.
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/sys/class/power_supply", ec)) {
        if (FirstLine(entry.path() / "type") != "Battery") continue;
        std::string capacity = FirstLine(entry.path() / "capacity");
        // A capacity of "87" becomes 0.87. Empty or unreadable text makes stof throw, and the
        // search moves on to the next supply, so the first battery with a readable capacity wins.
        try {
            d.batteryLevel = std::stof(capacity) / 100.f;
        } catch (...) {
            continue;
        }
        std::string status = FirstLine(entry.path() / "status");
        d.batteryStatus = status == "Charging"       ? BatteryStatus::Charging
                          : status == "Discharging"  ? BatteryStatus::Discharging
                          : status == "Full"         ? BatteryStatus::Full
                          : status == "Not charging" ? BatteryStatus::NotCharging
                                                     : BatteryStatus::Unknown;
        break;
    }
    return d;
}

SimDeviceInfo::SimDeviceInfo() : data(FromMachine()) {
    // A non-empty setting wins; the machine fills the rest, the settings what the machine lacks.
    auto pick = [](std::string& field, const char* pointer, const char* fallback) {
        std::string v = Settings::GetString(pointer, "");
        if (!v.empty()) field = v;
        if (field.empty()) field = fallback;
    };
    pick(data.deviceModel, "/device/model", "Desktop");
    pick(data.operatingSystem, "/device/operatingSystem", "Linux");
    // FromMachine never fills this field, so the setting or the fallback stands until
    // SetGraphicsDevice replaces it.
    pick(data.graphicsDeviceName, "/device/graphicsDevice", "Simulated GPU");
    pick(data.processorType, "/device/processor", "Unknown processor");
    data.graphicsMemorySizeMB = Settings::GetInt("/device/graphicsMemoryMB", 2048);
    // Here the order is reversed: a level read from the machine beats the setting.
    if (data.batteryLevel < 0) data.batteryLevel = Settings::GetFloat("/device/batteryLevel", -1);
    data.apiLevel = Settings::GetInt("/device/apiLevel", 34);
}

void SimDeviceInfo::SetGraphicsDevice(std::string name, std::string vendor) {
    // An empty name keeps the earlier one, while the vendor is replaced even by an empty string.
    if (!name.empty()) data.graphicsDeviceName = std::move(name);
    data.graphicsDeviceVendor = std::move(vendor);
}

}  // namespace platform
