// Settings, endpoints and the smaller stand-ins: consent, share sheet, notifications, haptics,
// device information.
#include <fstream>

#include "engine/core/log.h"
#include "engine/net/reachability.h"
#include "platform/endpoints.h"
#include "platform/test_support.h"

namespace platform {
namespace {

using testing_support::PlatformTest;

// Checks that lookups see the shipped defaults, that a scope can cover them, and that leaving the
// scope brings them back.
TEST(SettingsTest, DefaultsComeFromTheSettingsFileAndOverridesRestore) {
    nlohmann::json file = nlohmann::json::parse(Settings::DefaultsText());
    EXPECT_EQ(file["net"]["reachability"], "auto");
    EXPECT_EQ(Settings::GetString("/net/contentHost", "x"), "");
    {
        ScopedSettings s(nlohmann::json{{"net", {{"contentHost", "http://127.0.0.1:9"}}}});
        // Set directly and not through the scope's JSON, to show that the scope undoes later
        // changes too: the value reads 2 in here and 5 after the brace.
        Settings::Set("/ads/overlay/adSeconds", 2);
        EXPECT_EQ(Settings::GetString("/net/contentHost"), "http://127.0.0.1:9");
        EXPECT_EQ(Settings::GetInt("/ads/overlay/adSeconds", 0), 2);
    }
    EXPECT_EQ(Settings::GetString("/net/contentHost", "x"), "");
    // The 5 has to come from the defaults, as the fallback given here is 0.
    EXPECT_EQ(Settings::GetInt("/ads/overlay/adSeconds", 0), 5);
}

// Bad input must not stop the program: a wrong type gives the caller's fallback, and a bad path or
// file is refused with a line in the log.
TEST(SettingsTest, BadValuesAndFilesFallBackWithALogLine) {
    engine::LogCapture log;
    // A string where a number is expected: "five" is not converted, so GetFloat returns the 5
    // passed as its fallback.
    ScopedSettings s(nlohmann::json{{"ads", {{"overlay", {{"adSeconds", "five"}}}}}});
    EXPECT_EQ(Settings::GetFloat("/ads/overlay/adSeconds", 5), 5);
    EXPECT_EQ(Settings::GetBool("/missing/flag", true), true);
    // Settings paths are JSON pointers and begin with a slash, so this one is rejected and logged.
    Settings::Set("no-leading-slash", 1);
    EXPECT_TRUE(log.Contains("[Settings] /ads/overlay/adSeconds is not a number"));
    EXPECT_TRUE(log.Contains("[Settings] Malformed settings path"));

    // The process id keeps test runs in parallel from writing to the same file.
    auto path = std::filesystem::temp_directory_path() / ("plenivo-settings-" + std::to_string(::getpid()) + ".json");
    // The temporary stream closes at the end of the statement, so the text is on disk before
    // LoadFile opens it.
    std::ofstream(path) << "{ not json";
    EXPECT_FALSE(Settings::LoadFile(path));
    // The brackets balance, so this file is refused for its depth and not its syntax: 100000
    // nested arrays against a limit of 64. Without such a limit a recursive parser could run out
    // of stack.
    std::ofstream(path) << R"({"net":)" << std::string(100000, '[') << std::string(100000, ']') << "}";
    EXPECT_FALSE(Settings::LoadFile(path));
    EXPECT_TRUE(log.Contains("nested deeper than 64 levels"));
    std::ofstream(path) << R"({"net": {"geoPath": "/where"}})";
    EXPECT_TRUE(Settings::LoadFile(path));
    EXPECT_EQ(Settings::GetString("/net/geoPath"), "/where");
    // The file named only geoPath, so its neighbour under "net" must keep the default: loading
    // merges and does not replace the section.
    EXPECT_EQ(Settings::GetString("/net/bundlesPath"), "/Games/PV_Refactoring/AssetBundles/");
    std::filesystem::remove(path);
}

// Compares the endpoints before and after a content host is set; with a host, the manifest,
// bundles, geo lookup, remote config and probes all move to it.
TEST(EndpointsTest, TheContentHostServesEverythingWhenSet) {
    Endpoints offline = CurrentEndpoints();
    EXPECT_FALSE(offline.hasContentHost());
    EXPECT_TRUE(offline.manifestUrl.empty());
    // The reachability probes exist even without a content host, unlike the manifest and bundle
    // addresses.
    EXPECT_EQ(offline.probeUrls.size(), 4u);
    EXPECT_EQ(offline.BundleUrl("x"), "");

    // The trailing slash is deliberate: the joined addresses below must not contain a double slash
    // after the port.
    ScopedSettings s(nlohmann::json{{"net", {{"contentHost", "http://127.0.0.1:8080/"}}}});
    Endpoints e = CurrentEndpoints();
    // The manifest name keeps its spaces and brackets as they are, whereas the bundle name is
    // escaped, "my pack" becoming "my%20pack".
    EXPECT_EQ(e.manifestUrl, "http://127.0.0.1:8080/Games/PV_Refactoring/PV_refactoringData+copy4 (3).txt");
    EXPECT_EQ(e.BundleUrl("my pack.bundle"),
              "http://127.0.0.1:8080/Games/PV_Refactoring/AssetBundles/my%20pack.bundle");
    EXPECT_EQ(e.geoUrl, "http://127.0.0.1:8080/json");
    EXPECT_EQ(e.remoteConfigUrl, "http://127.0.0.1:8080/remote-config.json");
    // Still four probes, now each with its own path on the content host.
    EXPECT_EQ(e.probeUrls, (std::vector<std::string>{
                               "http://127.0.0.1:8080/probe/generate_204", "http://127.0.0.1:8080/probe/search",
                               "http://127.0.0.1:8080/probe/cdn", "http://127.0.0.1:8080/probe/encyclopedia"}));
}

// Forces two network states through the settings, whatever the test machine is really connected
// to.
TEST(EndpointsTest, ReachabilitySettingOverridesTheInterfaces) {
    for (auto [mode, expected] : {std::pair{"none", engine::NetworkReachability::NotReachable},
                                  std::pair{"carrier", engine::NetworkReachability::ReachableViaCarrierDataNetwork}}) {
        ScopedSettings s(nlohmann::json{{"net", {{"reachability", mode}}}});
        // Changing the setting alone does not reach the engine; this call carries it over.
        ApplyEngineSettings();
        EXPECT_EQ(engine::Reachability::internetReachability(), expected);
    }
    // The scope has restored the setting by now, but the engine still holds "carrier". Applying
    // once more clears the override, which would otherwise leak into later tests.
    ApplyEngineSettings();
    EXPECT_FALSE(engine::Reachability::override().has_value());
}

class ConsentTest : public PlatformTest {
protected:
    SimConsentService& consent() { return *Services::Get().simConsent(); }
};

// Walks the whole consent path: update the information, load the form, show it, and let the
// simulated player answer. The steps vector proves that each callback ran once and in that order.
TEST_F(ConsentTest, FormShowsWhileRequiredAndThePlayersAnswerEndsIt) {
    std::vector<std::string> steps;
    consent().RequestConsentInfoUpdate(
        {false}, [&](std::optional<FormError> e) { steps.push_back(e ? "update error" : "updated"); });
    world.RunFor(0.25f);
    EXPECT_TRUE(consent().IsConsentFormAvailable());
    EXPECT_EQ(consent().consentStatus(), ConsentStatus::Required);
    // Kept outside the callback, so the form stays alive after loading and can be shown.
    std::shared_ptr<ConsentForm> form;
    consent().LoadConsentForm([&](std::shared_ptr<ConsentForm> f, std::optional<FormError>) { form = f; });
    world.RunFor(0.25f);
    ASSERT_TRUE(form);
    form->Show([&](std::optional<FormError> e) { steps.push_back(e ? "show error" : "answered"); });
    // The form is looked for on the overlay only after a frame has run.
    world.Frame();
    ASSERT_TRUE(overlay().showing());
    EXPECT_EQ(overlay().fullScreen()->kind, OverlayKind::ConsentForm);
    world.RunFor(1.6f);  // the simulated player answers after 1.5 s
    EXPECT_FALSE(overlay().showing());
    EXPECT_EQ(consent().consentStatus(), ConsentStatus::Obtained);
    // Asking again after the answer must not return the status to Required. The empty callback is
    // accepted, and steps keeps its two entries.
    consent().RequestConsentInfoUpdate({false}, {});
    world.RunFor(0.25f);
    EXPECT_EQ(consent().consentStatus(), ConsentStatus::Obtained);
    EXPECT_EQ(steps, (std::vector<std::string>{"updated", "answered"}));
}

// An error placed in the config must come out of the matching callback with its code and message
// intact.
TEST_F(ConsentTest, ScriptedErrorsReachTheCallbacks) {
    consent().config.updateError = FormError{3, "offline"};
    std::optional<FormError> error;
    consent().RequestConsentInfoUpdate({}, [&](std::optional<FormError> e) { error = e; });
    world.RunFor(0.25f);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code, 3);
    // A failed update must not leave a form on offer.
    EXPECT_FALSE(consent().IsConsentFormAvailable());

    consent().config.loadError = FormError{2, "form failed"};
    std::optional<FormError> loadError;
    // On failure the callback gets a null form together with the error, so callers must check
    // before using the pointer.
    consent().LoadConsentForm([&](std::shared_ptr<ConsentForm> f, std::optional<FormError> e) {
        EXPECT_FALSE(f);
        loadError = e;
    });
    world.RunFor(0.25f);
    EXPECT_EQ(loadError->message, "form failed");
}

// The files and the log line are produced during the Share call, while the result arrives later
// through the callback; the checks on either side of RunFor pin down that split.
TEST_F(PlatformTest, ShareSheetWritesTheImageAndTextThenReportsDone) {
    auto& share = *Services::Get().simShareSheet();
    std::optional<ShareResult> result;
    ShareRequest request;
    request.text = "Look at my tree!";
    request.subject = "Plenivo";
    // Just the first bytes of a PNG signature: the sheet is expected to write them as given, which
    // the file size of 4 confirms.
    request.imagePng = {0x89, 'P', 'N', 'G'};
    engine::LogCapture log;
    share.Share(request, [&](ShareResult r, const std::string&) { result = r; });
    EXPECT_TRUE(log.Contains("[ShareSheet] Shared \"Plenivo\" into " + (dataDir / "shared" / "share-1").string()));
    // Still unset, so the caller cannot count on a result when Share returns.
    EXPECT_FALSE(result);
    world.RunFor(0.35f);
    EXPECT_EQ(result, ShareResult::Shared);
    ASSERT_EQ(share.written.size(), 2u);
    // The image comes first in written and the text second; the checks below rely on that order.
    EXPECT_EQ(share.written[0], dataDir / "shared" / "share-1.png");
    EXPECT_EQ(std::filesystem::file_size(share.written[0]), 4u);
    std::ifstream text(share.written[1]);
    std::string all((std::istreambuf_iterator<char>(text)), std::istreambuf_iterator<char>());
    // Searches instead of comparing the whole file, so the text file may hold more than the
    // message.
    EXPECT_NE(all.find("Look at my tree!"), std::string::npos);
    // Said on screen too: a toast naming the folder.
    std::optional<Toast> toast = Services::Get().notifications().PopToast();
    ASSERT_TRUE(toast);
    EXPECT_EQ(toast->body, "Saved in " + (dataDir / "shared").string());
}

TEST_F(PlatformTest, NotificationPermissionAndToasts) {
    auto& n = *Services::Get().simNotifications();
    EXPECT_FALSE(n.HasPermission(Notifications::kPostNotifications));
    // Being optional, it separates "not answered yet" from "refused".
    std::optional<bool> answer;
    n.RequestPermission(Notifications::kPostNotifications, [&](bool granted) { answer = granted; });
    // The two waits bracket the reply: nothing after 0.9 s, granted by 1.05 s.
    world.RunFor(0.9f);
    EXPECT_FALSE(answer);
    world.RunFor(0.15f);
    EXPECT_EQ(answer, true);
    EXPECT_TRUE(n.HasPermission(Notifications::kPostNotifications));

    engine::LogCapture log;
    n.ShowNotification("Notification", "You have a new message.");
    EXPECT_TRUE(log.Contains("[Notifications] Notification: You have a new message."));
    auto toast = n.PopToast();
    ASSERT_TRUE(toast);
    EXPECT_EQ(toast->body, "You have a new message.");
    // Popping removes the toast, so a second call finds nothing.
    EXPECT_FALSE(n.PopToast());
}

// Counts requests and real rumble separately, so haptics can be tested on a machine without a
// controller.
TEST_F(PlatformTest, HapticsAreRecordedAndRumbleWithoutAControllerIsHarmless) {
    auto& h = *Services::Get().simHaptics();
    h.Play(HapticPreset::LightImpact);
    // Advances the frame counter between the first two pulses, which the frame comparison below
    // depends on.
    world.Frame();
    h.Vibrate(200);
    h.Play(HapticPreset::Success);
    ASSERT_EQ(h.pulses.size(), 3u);
    EXPECT_EQ(h.pulses[0].preset, HapticPreset::LightImpact);
    EXPECT_EQ(h.pulses[1].milliseconds, 200);
    EXPECT_TRUE(h.pulses[1].timed);
    EXPECT_GT(h.pulses[1].frame, h.pulses[0].frame);

    h.controllerRumble = true;  // no controller on a test machine: recorded, nothing played
    h.Play(HapticPreset::HeavyImpact);
    EXPECT_EQ(h.pulses.size(), 4u);
    // The fourth pulse is on record, yet nothing was played.
    EXPECT_EQ(h.rumblesPlayed, 0);
}

TEST_F(PlatformTest, DeviceInfoComesFromTheMachineWithSettingsForTheRest) {
    DeviceInfoData d = Services::Get().deviceInfo().Get();
    // rfind with position 0 tests only for a prefix: it gives 0 when the text starts with "Linux"
    // and npos otherwise. The test therefore passes only on Linux.
    EXPECT_EQ(d.operatingSystem.rfind("Linux", 0), 0u);
    EXPECT_GT(d.processorCount, 0);
    EXPECT_GT(d.systemMemorySizeMB, 0);
    EXPECT_EQ(d.apiLevel, 34);
    EXPECT_FALSE(d.deviceModel.empty());
    // The name before any SetGraphicsDevice call; the later check shows the reported device taking
    // its place.
    EXPECT_EQ(d.graphicsDeviceName, "Simulated GPU");

    ScopedSettings s(nlohmann::json{{"device", {{"model", "Pixel Desk"}, {"apiLevel", 32}}}});
    Services::Reset();
    Services::Get().deviceInfo().SetGraphicsDevice("llvmpipe", "Mesa");
    d = Services::Get().deviceInfo().Get();
    EXPECT_EQ(d.deviceModel, "Pixel Desk");
    EXPECT_EQ(d.apiLevel, 32);
    EXPECT_EQ(d.graphicsDeviceName, "llvmpipe");
}

TEST_F(PlatformTest, ServicesCanBeReplaced) {
    class NoHaptics : public Haptics {
    public:
        // The counter lives in the test, because Services owns this object and destroys it. Reset
        // below runs while plays still exists.
        int* plays;
        explicit NoHaptics(int* p) : plays(p) {}
        void Play(HapticPreset) override { ++*plays; }
        void Vibrate(int) override {}
        void Cancel() override {}
        bool supported() const override { return false; }
    };
    int plays = 0;
    // Wrapped as the interface type, which picks the haptics overload of Replace.
    Services::Get().Replace(std::unique_ptr<Haptics>(new NoHaptics(&plays)));
    Services::Get().haptics().Play(HapticPreset::Selection);
    EXPECT_EQ(plays, 1);
    EXPECT_EQ(Services::Get().simHaptics(), nullptr);
    Services::Reset();
    EXPECT_NE(Services::Get().simHaptics(), nullptr);
}

}  // namespace
}  // namespace platform
