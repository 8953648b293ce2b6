/*
 * Turns the manifest text into the state that orders the home catalogue and drives the ad and
 * update switches. Start waits briefly and runs StartLoading, which fetches the text or falls back
 * to the built-in copy; both routes end in ReadGameData, where Manifest::Parse can refuse a text
 * before the holder changes. An accepted text fills the members and writes preferences that
 * outlive the run, so a later offline read can prefer what an online read saved. StartScene then
 * runs once, even if neither text was accepted, and ends with the version gate, which compares
 * against values the read has set.
 */
#include "shell/dynamic_games.h"

#include <algorithm>

#include "engine/assets/assets.h"
#include "engine/core/application.h"
#include "engine/core/format.h"
#include "engine/input/input.h"
#include "engine/net/reachability.h"
#include "engine/net/web_request.h"
#include "engine/prefs/prefs.h"
#include "platform/endpoints.h"
#include "shell/game_loop.h"
#include "shell/mini_game_data.h"

namespace DynamicControl {

using engine::PlayerPrefs;
namespace fmt = engine::fmt;

engine::Ref<DynamicGames> DynamicGames::ins;
bool DynamicGames::isFileReadingDone = false;

namespace {

bool Has(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

// A record that ReadGameData converts to bool or float belongs in one of these two predicates. The
// converters there ignore a failed parse and would quietly yield false or 0.
bool IsBooleanRecord(int r) { return r == 14 || r == 15 || r == 18 || r == 20 || r == 21; }
bool IsNumberRecord(int r) { return r == 16 || r == 17 || r == 19; }

std::string Join(const std::vector<std::string>& parts, char sep) {
    std::string out;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i) out += sep;
        out += parts[i];
    }
    return out;
}

}  // namespace

// Splits twice: "a,b|c" becomes {{a, b}, {c}}. Empty fields are kept, so a trailing comma adds an
// empty name to its record.
std::vector<std::vector<std::string>> Manifest::Split(std::string_view text) {
    std::vector<std::vector<std::string>> records;
    for (const std::string& record : fmt::Split(text, '|')) records.push_back(fmt::Split(record, ','));
    return records;
}

std::optional<Manifest> Manifest::Parse(std::string_view text, std::string* error) {
    auto fail = [error](std::string why) -> std::optional<Manifest> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    // Both size checks come before Split, so an oversized text is refused without allocating its
    // fields.
    if (text.size() > kMaxBytes) return fail("larger than " + std::to_string(kMaxBytes) + " bytes");
    // The number of fields is one more than the number of separators: "a,b|c" has two separators
    // and three fields.
    size_t entries =
        1 + static_cast<size_t>(std::count_if(text.begin(), text.end(), [](char c) { return c == '|' || c == ','; }));
    if (entries > kMaxEntries)
        return fail(std::to_string(entries) + " entries, at most " + std::to_string(kMaxEntries) + " allowed");
    Manifest m;
    m.records = Split(text);
    // Records beyond the 36th are accepted and stay in the result.
    if (static_cast<int>(m.records.size()) < kRecords)
        return fail("only " + std::to_string(m.records.size()) + " records, 36 needed");
    // Records 0 to 12 are lists and may hold just a label. From 13 on, field 1 is the value, and
    // ReadGameData indexes it without a check of its own.
    for (int r = 13; r < kRecords; ++r) {
        const auto& rec = m.records[r];
        if (rec.size() < 2) return fail("record " + std::to_string(r) + " has no value");
        bool b;
        float f;
        if (IsBooleanRecord(r) && !fmt::TryParseBool(rec[1], b))
            return fail("record " + std::to_string(r) + " is not a boolean: '" + rec[1] + "'");
        if (IsNumberRecord(r) && !fmt::TryParseFloat(rec[1], f))
            return fail("record " + std::to_string(r) + " is not a number: '" + rec[1] + "'");
    }
    return m;
}

std::vector<std::string> DynamicGames::AllUnlockKeys() {
    // Each game names its own all-unlock keys when it registers.
    std::vector<std::string> keys;
    // The linear search keeps the order of first appearance while dropping repeats: {Slime}
    // followed by {Squid, Slime} gives Slime, Squid.
    for (const auto& registration : shell::GameRegistry::All())
        for (const auto& key : registration.unlockAllKeys)
            if (std::find(keys.begin(), keys.end(), key) == keys.end()) keys.push_back(key);
    return keys;
}

void DynamicGames::Awake() { ins = this; }

void DynamicGames::OnDestroy() {
    // A newer holder may already have taken over ins, and destroying the older one must not clear
    // it.
    if (ins.get() == this) ins = nullptr;
}

void DynamicGames::OnEnable() {
    // Multi-touch stays off while this component is enabled; OnDisable turns it back on.
    engine::Input::SetMultiTouchEnabled(false);
    engine::Application::SetTargetFrameRate(60);
}

void DynamicGames::OnDisable() { engine::Input::SetMultiTouchEnabled(true); }

void DynamicGames::Start() {
    // A url assigned before Start wins over the endpoint's default.
    if (url.empty()) url = platform::CurrentEndpoints().manifestUrl;
    Invoke("StartLoading", 0.3f, [this] { StartCoroutine(StartLoading()); });
}

void DynamicGames::LoadDataLocally() {
    auto builtIn = engine::Resources::Load<engine::TextAsset>(kBuiltInResource);
    if (!builtIn) {
        engine::Log::Error("[DynamicGames] the built-in manifest is missing; the catalogue keeps its defaults");
        return;
    }
    // Passing false lets a saved home order and a stored shape-lock flag take precedence over the
    // built-in ones.
    if (!ReadGameData(builtIn->text, false))
        engine::Log::Error("[DynamicGames] the built-in manifest does not parse; the catalogue keeps its defaults");
}

engine::Routine DynamicGames::StartLoading() {
    // Stays false with no network, an empty url, a failed request or a refused text, and each of
    // these leads to the built-in copy.
    bool fetched = false;
    if (engine::Reachability::reachable() && !url.empty()) {
        engine::Log::Info("ReadFromFile >>> " + url);
        auto request = engine::WebRequest::Get(url);
        request->SetTimeout(fetchTimeoutSeconds);
        request->SetMaxBytes(Manifest::kMaxBytes);
        co_await request->Send();
        if (request->result() == engine::WebRequestResult::Success) {
            // Must be set before the read, because ReadGameData consumes this mark to decide
            // whether to copy the recommendation flag. A refused text returns before consuming it,
            // so it is cleared below; otherwise the built-in read that follows would pass for a
            // download.
            PlayerPrefs::SetInt("IsDataDownloadFromServer", 1);
            fetched = ReadGameData(request->text(), true);
            if (!fetched) PlayerPrefs::SetInt("IsDataDownloadFromServer", 0);
        } else {
            PlayerPrefs::SetInt("IsDataDownloadFromServer", 0);
            engine::Log::Error(request->error());
        }
    }
    if (!fetched) LoadDataLocally();
    // A repeated StartLoading reads the manifest again but does not start a second sequence.
    if (!sequenceStarted_) {
        sequenceStarted_ = true;
        StartCoroutine(StartScene());
    }
}

engine::Routine DynamicGames::StartScene() {
    // Each wait counts from the previous step, so changing one moves every later step as well.
    co_await engine::WaitForSeconds(1.f);
    if (shell::GameLoopManager* loop = shell::GameLoopManager::ins.get()) loop->StartGamesCreation();
    co_await engine::WaitForSeconds(1.5f);
    if (firebase) firebase->SetActive(true);
    co_await engine::WaitForSeconds(1.f);
    if (Gameanalytics) Gameanalytics->SetActive(true);
    co_await engine::WaitForSeconds(1.f);
    if (Ads) Ads->SetActive(true);
    ApplyVersionGate(engine::Application::version());
    startupDone_ = true;
}

const std::vector<std::string>* DynamicGames::GetList(std::string_view request) const {
    // The first name found inside the request wins, so the order of rows matters when a request
    // contains two names. Matching is case-sensitive. The result points at a member of this
    // holder, whose contents the next accepted read replaces.
    const std::pair<const char*, const std::vector<std::string>*> order[] = {
        {"mainlist", &mainList},
        {"bannerlist", &mainbanner1List},
        {"mysterylist", &ourPickList},
        {"nomysteryboxlist", &ourPickListnon},
        {"editorlist", &editorList},
        {"editorourpicklist", &editorOurPickList},
        {"categorylist", &catagoryList},
        {"casualgamelist", &casualList},
        {"boardgamelist", &boardList},
        {"meditationgamelist", &meditationList},
        {"taptapgamelist", &taptapList},
        {"puzzlegamelist", &puzzleList},
        {"satisfyinggamelist", &satisfyingList},
    };
    for (auto& [name, list] : order)
        if (Has(request, name)) return list;
    return nullptr;
}

int DynamicGames::GetSiblingIndex(std::string_view type, std::string_view gameName) const {
    // Searches the records as read, not mainList, so a saved order restored offline does not
    // affect the result. With "main,PopIt,Slime", Slime is at 2 because the label occupies 0. If a
    // record with the label lacks the game, the search goes on to later records with the same
    // label.
    for (const auto& record : fileData) {
        if (record.empty() || record[0] != type) continue;
        engine::Log::Error("games length...." + std::to_string(record.size()));
        for (size_t i = 1; i < record.size(); ++i)
            if (record[i] == gameName) return static_cast<int>(i);
    }
    return -1;
}

bool DynamicGames::ReadGameData(std::string_view text, bool fromServer) {
    std::string error;
    auto manifest = Manifest::Parse(text, &error);
    if (!manifest) {
        engine::Log::Error("[DynamicGames] manifest refused: " + error);
        return false;
    }
    fileData = manifest->records;
    const auto& rec = fileData;

    // Home order: the fresh list is saved while online; offline, the saved copy wins.
    mainList = rec[0];
    // The label in field 0 is saved along with the names, so mainList has the same shape whether
    // it comes from the text or from the preference. Since ';' joins the names, a name must not
    // contain one.
    if (fromServer) {
        PlayerPrefs::SetString("ManifestServerUpdated", Join(mainList, ';'));
        PlayerPrefs::SetInt("ManifestSaved", 1);
        PlayerPrefs::Save();
    } else if (PlayerPrefs::GetInt("ManifestSaved") == 1) {
        std::string saved = PlayerPrefs::GetString("ManifestServerUpdated");
        mainList = saved.empty() ? std::vector<std::string>{} : fmt::Split(saved, ';');
    }

    // This order is the manifest's record order, not that of GetList: record 1 goes to
    // mainbanner1List, record 7 to boardList and record 12 to taptapList.
    std::vector<std::string>* lists[] = {&mainbanner1List,   &ourPickListnon, &ourPickList,    &editorList,
                                         &editorOurPickList, &catagoryList,   &boardList,      &casualList,
                                         &meditationList,    &puzzleList,     &satisfyingList, &taptapList};
    for (int r = 1; r <= 12; ++r) *lists[r - 1] = rec[r];

    auto value = [&rec](int r) -> const std::string& { return rec[r][1]; };
    auto boolean = [&](int r) {
        bool b = false;
        fmt::TryParseBool(value(r), b);
        return b;
    };
    auto number = [&](int r) {
        float f = 0;
        fmt::TryParseFloat(value(r), f);
        return f;
    };
    openappadvalue = value(13);
    openadResumeScenerio = boolean(14);
    shouldUpdateTolatestAppVersion = boolean(15);
    LatestAppVersion = number(16);
    cpIconTime = number(17);
    forceUpdateTolatestAppVersion = boolean(18);
    usaPercentage_ = number(19);
    bool recommendOnLaunch = boolean(21);
    // These flags stay as raw strings, untrimmed. The tests below use Has, so "true" followed by a
    // line break still counts as on, while an exact comparison would fail.
    isIndiaCheckTrue = value(22);
    isRussiaCheckTrue = value(23);
    isBannerToShow = value(24);
    isInterstitialToShow = value(25);
    isRewardAdToShow = value(26);
    isopenAppAdToShow = value(27);
    isAdsFrequencyFast = value(28);
    AlladmobAdsON = value(29);
    AllUnityAdsON = value(30);
    isNativeAdtoshow = value(31);
    isStartGameAdToShow = value(33);
    isBackGameAdToShow = value(34);

    std::string shapeLock = value(35);
    // Offline the stored flag wins. If none is stored yet, the text's own value is used and saved,
    // and later offline reads then keep it until an online read replaces it.
    if (!fromServer && PlayerPrefs::HasKey("shapeslock")) shapeLock = PlayerPrefs::GetString("shapeslock");
    PlayerPrefs::SetString("shapeslock", shapeLock);
    isGamerewardtoshow = shapeLock;

    if (Has(isNativeAdtoshow, "true") && NativeAd) NativeAd->SetActive(true);
    // The keys are only ever set here; a later flag without "true" leaves earlier unlocks in
    // place.
    if (Has(isGamerewardtoshow, "true"))
        for (const auto& key : AllUnlockKeys()) PlayerPrefs::SetInt(key, 1);

    // Fires on the change from "true" to "false", comparing the new flag with the one stored by
    // the previous read. The new flag is stored after this test; storing it earlier would hide the
    // change, and without it the pacing would be reset on each read.
    if (Has(isAdsFrequencyFast, "false") && Has(PlayerPrefs::GetString("AdsFlowCheck"), "true")) {
        PlayerPrefs::SetString("AdDisplayMode", "Mode5");
        PlayerPrefs::SetInt("AdCountValue", 1);
        PlayerPrefs::SetInt("Mode3", 0);
        PlayerPrefs::SetInt("Mode4", 0);
        PlayerPrefs::SetInt("Mode5", 0);
    }
    PlayerPrefs::SetString("AdsFlowCheck", isAdsFrequencyFast);

    // Clearing the mark makes one download update the pop-up preference once. Reads without the
    // mark leave that preference alone.
    if (PlayerPrefs::GetInt("IsDataDownloadFromServer") == 1) {
        PlayerPrefs::SetInt("IsDataDownloadFromServer", 0);
        PlayerPrefs::SetInt("isShowRecomendedPopUpOnLaunch", recommendOnLaunch ? 1 : 0);
    }
    isInitialized = true;
    isFileReadingDone = true;
    return true;
}

// Versions are compared as decimal numbers. If appVersion does not parse, CurrentAppVersion and
// both panels stay as they are.
void DynamicGames::ApplyVersionGate(std::string_view appVersion) {
    float current = 0;
    bool parsed = fmt::TryParseFloat(appVersion, current);
    if (parsed) CurrentAppVersion = current;
    if (!parsed) return;
    if (shouldUpdateTolatestAppVersion && LatestAppVersion > current && UpdateVersionPopUpPanel)
        UpdateVersionPopUpPanel->SetActive(true);
    // The forced panel replaces the optional one. With both flags on, latest 3 and current 2.5,
    // the update panel is shown above, then hidden here, and the forced panel remains.
    if (forceUpdateTolatestAppVersion && LatestAppVersion > current) {
        if (UpdateVersionPopUpPanel) UpdateVersionPopUpPanel->SetActive(false);
        if (forceUpdateVersionPanel) forceUpdateVersionPanel->SetActive(true);
    }
}

}  // namespace DynamicControl
