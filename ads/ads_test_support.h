#pragma once
// Shared by the ad layer's scenario tests: a fixed-step world, fresh network stand-ins scripted per
// test, a manifest holder with the ad switches, the facade with its loading overlay, and a prefs
// store that tells which keys were made durable.
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "ads/ad_network_experiment_manager.h"
#include "ads/admob_ads.h"
#include "ads/max_ads.h"
#include "engine/core/log.h"
#include "engine/net/reachability.h"
#include "engine/testing/world.h"
#include "engine/ui/text.h"
#include "platform/ad_overlay.h"
#include "platform/services.h"
#include "platform/settings.h"
#include "shell/dynamic_games.h"
#include "shell/geo_country.h"
#include "shell/loading.h"
#include "shell/reward_hooks.h"

namespace ads::testing_support {

// A memory store that remembers which keys were written before the last Save.
class DurablePrefs : public engine::MemoryPrefsStore {
public:
    void SetInt(std::string_view key, int value) override {
        MemoryPrefsStore::SetInt(key, value);
        unsaved.insert(std::string(key));
    }
    void Save() override {
        for (const auto& k : unsaved) saved.insert(k);
        unsaved.clear();
    }
    bool Durable(const std::string& key) const { return saved.count(key) > 0; }
    std::set<std::string> unsaved, saved;
};

class AdsTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Services::Reset();
        shell::RewardHooks::Clear();
        engine::Reachability::SetOverride(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        prefs = std::make_shared<DurablePrefs>();
        engine::PlayerPrefs::SetStore(prefs);
    }
    void TearDown() override {
        // ADS_TEST_LOG=1 prints what the ad layer logged during the test.
        if (std::getenv("ADS_TEST_LOG"))
            for (const auto& l : log.lines()) std::fprintf(stderr, "%s\n", l.text.c_str());
        engine::Reachability::SetOverride(std::nullopt);
        shell::RewardHooks::Clear();
    }

    platform::SimPrimaryAdNetwork& primary() { return *platform::Services::Get().simPrimaryAds(); }
    platform::SimSecondaryAdNetwork& secondary() { return *platform::Services::Get().simSecondaryAds(); }
    platform::SimMediationNetwork& mediation() { return *platform::Services::Get().simMediationAds(); }
    platform::SimBackend& backend() { return *platform::Services::Get().simBackend(); }
    platform::AdOverlayModel& overlay() { return platform::AdOverlayModel::Get(); }

    // The manifest holder with every ad format on; tests switch flags off as they need.
    DynamicControl::DynamicGames* MakeManifest() {
        auto* go = engine::GameObject::Create("DynamicGames");
        manifest = go->AddComponent<DynamicControl::DynamicGames>();
        manifest->SetEnabled(false);  // a holder of flags only: it reads no manifest
        manifest->isBannerToShow = "true";
        manifest->isInterstitialToShow = "true";
        manifest->isRewardAdToShow = "true";
        manifest->isopenAppAdToShow = "false";
        manifest->AlladmobAdsON = "true";
        manifest->AllUnityAdsON = "true";
        manifest->isNativeAdtoshow = "false";
        manifest->isRussiaCheckTrue = "true";
        return manifest;
    }

    // The loading overlay of the home scene, shown as at launch.
    shell::Loading* MakeLoading() {
        auto* go = engine::GameObject::Create("Loading");
        loading = go->AddComponent<shell::Loading>();
        return loading;
    }

    // The facade with its rewarded overlay; its launch sequence starts with the next frame.
    AdmobAds* MakeFacade() {
        auto* panel = engine::GameObject::Create("AdLoadingpanel");
        auto* label = engine::GameObject::Create("AdLoadingpanelText", panel->transform());
        adText = label->AddComponent<engine::Text>();
        panel->SetActive(false);
        adPanel = panel;
        auto* go = engine::GameObject::Create("Ads");
        go->SetActive(false);
        facade = go->AddComponent<AdmobAds>();
        facade->AdLoadingpanel = panel;
        facade->AdLoadingpanelText = adText;
        go->SetActive(true);
        return facade;
    }

    // A country for the Russia rule, without a lookup.
    void SetCountry(const std::string& country) {
        auto* go = engine::GameObject::Create("GeoCountry");
        auto* geo = go->AddComponent<shell::GeoCountry>();
        geo->SetEnabled(false);
        geo->countryName = country;
    }

    // Manifest, overlay and facade, run until the facade has started the first network (and the
    // second network, which loads its placements).
    void StartFirstNetwork() {
        if (!manifest) MakeManifest();
        if (!loading) MakeLoading();
        MakeFacade();
        ASSERT_TRUE(world.RunUntil([&] { return facade->launchDone() && primary().initialized(); }, 60 * 30));
        if (manifest->AllUnityAdsON.find("true") != std::string::npos) {
            ASSERT_TRUE(world.RunUntil(
                [&] { return secondary().isLoaded(platform::SecondaryAdNetwork::kRewardedPlacement); }, 600));
        }
    }

    // The network choice, already ready on the mediation network.
    void ChooseMediation() {
        engine::PlayerPrefs::SetString(AdNetworkExperimentManager::CachedNetworkPrefsKey, "max");
        backend().config.remoteValues["ads_network"] = "max";
    }

    bool fullScreenShowing() const { return platform::AdOverlayModel::Get().showing(); }

    // Ads stay up until the test closes them.
    platform::ScopedSettings settings{{{"ads", {{"overlay", {{"autoCloseSeconds", -1}, {"adSeconds", 5}}}}}}};
    engine::testing::World world;
    engine::LogCapture log;
    std::shared_ptr<DurablePrefs> prefs;
    DynamicControl::DynamicGames* manifest = nullptr;
    shell::Loading* loading = nullptr;
    AdmobAds* facade = nullptr;
    engine::GameObject* adPanel = nullptr;
    engine::Text* adText = nullptr;
};

}  // namespace ads::testing_support

#include <chrono>
#include <filesystem>
#include <thread>

#include "engine/net/transfer.h"
#include "shell/internet_checker.h"
#include "tools/content-server/content_server.h"

namespace ads::testing_support {

// With a content host: the connectivity probe answers over a real loopback socket, so frames run
// with a short real wait while a probe is on the wire.
class HostedAdsTest : public AdsTest {
protected:
    void SetUp() override {
        ASSERT_GT(server.Start(), 0);
        host.emplace();
        platform::Settings::SetContentHost(server.baseUrl());
        shell::InternetChecker::ResetTestUrls();
        shell::InternetChecker::minimumRequestSeconds = 30;
        AdsTest::SetUp();
    }
    void TearDown() override {
        AdsTest::TearDown();
        shell::InternetChecker::ResetTestUrls();
        shell::InternetChecker::minimumRequestSeconds = 0;
    }
    // Frames until the condition holds, at most `frames` of them.
    bool Settle(const std::function<bool()>& condition, int frames = 60 * 30) {
        for (int i = 0; i < frames; ++i) {
            if (condition()) return true;
            world.Frame();
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
        return condition();
    }
    // One frame on the test clock alone: whatever the network has under way ends first, so a probe
    // takes the same frames on a busy machine as on an idle one.
    void FrameAfterTheNetwork() {
        world.System<engine::NetSystem>().AwaitTransfers(10);
        world.Frame();
    }
    // Runs this much world time, with the same short real waits.
    void Pass(float seconds) {
        double end = world.time().unscaledTime + seconds - 1e-6;
        while (world.time().unscaledTime < end) {
            world.Frame();
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
    }

    tools::ContentServer server{std::filesystem::path(PLENIVO_SOURCE_DIR) / "tools/content-server/testdata"};
    std::optional<platform::ScopedSettings> host;
};

}  // namespace ads::testing_support
