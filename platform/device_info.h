#pragma once
// Device information: model, OS, graphics device, processor, memory, battery and OS API level,
// read from the machine where it has them (/proc, /sys, uname) and from the settings where not.
#include <string>

namespace platform {

enum class BatteryStatus { Unknown, Charging, Discharging, NotCharging, Full };
const char* BatteryStatusName(BatteryStatus s);

struct DeviceInfoData {
    std::string deviceModel;
    std::string operatingSystem;
    std::string graphicsDeviceName;
    std::string graphicsDeviceVendor;
    std::string processorType;
    int processorCount = 0;
    int systemMemorySizeMB = 0;
    int graphicsMemorySizeMB = 0;
    float batteryLevel = -1;  // 0..1, -1 unknown
    BatteryStatus batteryStatus = BatteryStatus::Unknown;
    int apiLevel = 0;
};

class DeviceInfo {
public:
    virtual ~DeviceInfo() = default;
    virtual DeviceInfoData Get() const = 0;
    // The renderer reports its device once a context exists.
    virtual void SetGraphicsDevice(std::string name, std::string vendor) = 0;
};

class SimDeviceInfo : public DeviceInfo {
public:
    SimDeviceInfo();
    DeviceInfoData data;  // read once at creation; tests may change it
    DeviceInfoData Get() const override { return data; }
    void SetGraphicsDevice(std::string name, std::string vendor) override;

    // The machine's own answers; empty or negative where it has none.
    static DeviceInfoData FromMachine();
};

}  // namespace platform
