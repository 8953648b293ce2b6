#pragma once
// Shared by the platform tests: a fixed-step world, a private data folder, settings restored
// afterwards and a fresh set of stand-ins.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/application.h"
#include "engine/testing/world.h"
#include "platform/ad_overlay.h"
#include "platform/services.h"
#include "platform/settings.h"

namespace platform::testing_support {

class PlatformTest : public ::testing::Test {
protected:
    void SetUp() override {
        dataDir =
            std::filesystem::temp_directory_path() / ("plenivo-platform-" + std::to_string(::getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        engine::Application::SetPersistentDataPath(dataDir.string());
        Services::Reset();
    }
    void TearDown() override {
        Services::Reset();
        engine::Application::SetPersistentDataPath("");
        std::filesystem::remove_all(dataDir);
    }

    std::vector<nlohmann::json> JsonLines(const std::string& file) {
        std::vector<nlohmann::json> out;
        std::ifstream in(dataDir / file);
        for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
        return out;
    }

    AdOverlayModel& overlay() { return AdOverlayModel::Get(); }

    // Test values: no simulated player closing ads on their own, short latencies.
    ScopedSettings settings{{{"ads", {{"overlay", {{"autoCloseSeconds", -1}, {"adSeconds", 5}}}}},
                             {"haptics", {{"controllerRumble", false}}}}};
    engine::testing::World world;
    std::filesystem::path dataDir;
};

}  // namespace platform::testing_support
