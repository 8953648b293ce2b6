#pragma once
// The games manifest: a remote text of '|'-separated records of ','-separated fields that orders
// the home catalogue and switches ad formats, the interstitial gates and the shape locks.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/core.h"

namespace DynamicControl {

// The split text, checked against the format's limits before anything reads it.
struct Manifest {
    static constexpr int kRecords = 36;
    // Far above any real manifest (a few KB, a few hundred names), low enough that a hostile one
    // cannot fill memory or the saved home order.
    static constexpr size_t kMaxBytes = 256 * 1024;
    static constexpr size_t kMaxEntries = 4096;
    std::vector<std::vector<std::string>> records;

    static std::vector<std::vector<std::string>> Split(std::string_view text);
    // Nothing when the text breaks the limits (larger than kMaxBytes, more than kMaxEntries fields,
    // fewer than 36 records, a flag record without a value, a boolean or a number that does not
    // parse); error says which.
    static std::optional<Manifest> Parse(std::string_view text, std::string* error);
};

class DynamicGames : public engine::Behaviour {
public:
    static engine::Ref<DynamicGames> ins;
    static bool isFileReadingDone;

    // The relative address of the manifest on the content host.
    static constexpr const char* kManifestPath = "/Games/PV_Refactoring/PV_refactoringData+copy4 (3).txt";
    static constexpr const char* kBuiltInResource = "PV_Data";

    bool isInitialized = false;
    std::vector<std::vector<std::string>> fileData;
    std::string url;
    float CurrentAppVersion = 0;

    std::vector<std::string> mainList, mainbanner1List, ourPickListnon, ourPickList, editorList, editorOurPickList,
        catagoryList, boardList, casualList, meditationList, puzzleList, satisfyingList, taptapList;

    std::string openappadvalue = "false";
    bool openadResumeScenerio = false;
    bool shouldUpdateTolatestAppVersion = false;
    float LatestAppVersion = 0;
    float cpIconTime = 0;
    bool forceUpdateTolatestAppVersion = false;
    std::string isIndiaCheckTrue = "true";
    std::string isRussiaCheckTrue = "true";
    std::string isBannerToShow = "false";
    std::string isInterstitialToShow = "false";
    std::string isRewardAdToShow = "false";
    std::string isopenAppAdToShow = "false";
    std::string isAdsFrequencyFast = "true";
    std::string AlladmobAdsON = "true";
    std::string AllUnityAdsON = "true";
    std::string isNativeAdtoshow = "false";
    std::string isStartGameAdToShow = "false";
    std::string isBackGameAdToShow = "false";
    std::string isGamerewardtoshow = "false";

    // Designer-set objects.
    engine::Ref<engine::GameObject> NativeAd, Ads, firebase, Gameanalytics, UpdateVersionPopUpPanel,
        forceUpdateVersionPanel;

    float UsaPercenatge() const { return usaPercentage_; }
    void SetUsaPercenatge(float v) { usaPercentage_ = v; }

    // The list record whose request name the argument contains; null when none does.
    const std::vector<std::string>* GetList(std::string_view request) const;
    // Position (from 1) of gameName in the first record labelled type; -1 when absent.
    int GetSiblingIndex(std::string_view type, std::string_view gameName) const;

    // Reads a manifest text into the holder and writes its preferences. fromServer says the text
    // was just fetched while the device reported a network: only such a text replaces the saved
    // home order and the stored shape-lock flag. A text that breaks the format is refused (false)
    // and leaves the holder untouched.
    bool ReadGameData(std::string_view text, bool fromServer);
    // Shows the update panels when the manifest names a newer app version.
    void ApplyVersionGate(std::string_view appVersion);

    // Seconds after which a manifest fetch gives up and the built-in copy is read.
    int fetchTimeoutSeconds = 10;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnDestroy() override;

    // Fetches the manifest when the platform reports a network, else reads the built-in copy;
    // then reads it and runs the start-up sequence once.
    engine::Routine StartLoading();
    // The start-up sequence: catalogue at 1 s, backend at 2.5 s, second analytics at 3.5 s, ads
    // and the version gate at 4.5 s after the read.
    engine::Routine StartScene();
    // True once the start-up sequence has run to its end (the ad system switched on).
    bool startupDone() const { return startupDone_; }
    void HideLoading() {}

    // The all-unlock keys of the registered games, set by a shape-lock flag that contains "true".
    static std::vector<std::string> AllUnlockKeys();

private:
    void LoadDataLocally();
    float usaPercentage_ = 0;
    bool sequenceStarted_ = false;
    bool startupDone_ = false;
};

}  // namespace DynamicControl
