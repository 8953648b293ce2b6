/*
 * Writes the launch values into the player prefs, moves from the splash to the home scene, and
 * keeps a single prefs handler. The splash overwrites its keys at each start, except the favourite
 * flag, while the handler only fills in keys that are absent.
 */
#include "shell/startup.h"

#include "engine/prefs/prefs.h"
#include "platform/design_analytics.h"
#include "platform/services.h"

namespace shell {

using engine::PlayerPrefs;

void SplashScreen::Start() {
    platform::Services::Get().designAnalytics().Initialize();
    PlayerPrefs::SetInt("DownLoadNewGames", 10);
    if (!PlayerPrefs::HasKey("HasFavoriteGame")) PlayerPrefs::SetString("HasFavoriteGame", "No");
    PlayerPrefs::SetInt("ShowUpdatePanel", 0);
    PlayerPrefs::SetInt("ConsoliAdsInitialized", 0);
    PlayerPrefs::SetInt("BackFromNewGames", 0);
    StartCoroutine(LoadHome());
}

engine::Routine SplashScreen::LoadHome() {
    co_await engine::WaitForSeconds(2.f);
    if (adcontroller) adcontroller->SetActive(true);
    engine::SceneManager::LoadSceneAsync(homeSceneIndex);
}

engine::Ref<PlayerPrefsHandler> PlayerPrefsHandler::instance;

void PlayerPrefsHandler::Awake() {
    // A later copy removes itself and returns before it can replace the first one.
    if (instance && instance.get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    instance = this;
    // Only a handler without a parent is marked to outlive scene loads.
    if (!transform()->parent()) engine::DontDestroyOnLoad(gameObject());
    const std::pair<const char*, int> defaults[] = {
        {"ShouldToggleAd", 0},   {"ToggleRewardedAd", 0}, {"CurrentSession", 0},   {"AdDisplaycounter", 0},
        {"BackFromNewGames", 0}, {"BackFromCorona", 0},   {"AdServerFileValue", 1}};
    for (auto& [key, value] : defaults)
        if (!PlayerPrefs::HasKey(key)) PlayerPrefs::SetInt(key, value);
}

void PlayerPrefsHandler::OnDestroy() {
    // A discarded copy is destroyed too and must not clear the reference to the surviving one.
    if (instance.get() == this) instance = nullptr;
}

void PlayerPrefsHandler::SetToastValue(const std::string& gameName) {
    std::string key = "AnimateToast" + gameName;
    // The first call for a game stores 0; later calls find the key and store 1.
    PlayerPrefs::SetInt(key, PlayerPrefs::HasKey(key) ? 1 : 0);
}

int PlayerPrefsHandler::GetToastValue(const std::string& gameName) const {
    return PlayerPrefs::GetInt("AnimateToast" + gameName);
}

}  // namespace shell
