/*
 * Two behaviours that leave their results in PlayerPrefs. The first takes a link at creation or
 * from the service's event, passes it through one check that accepts, shortens or refuses it, and
 * saves the part after the scheme. The second watches the game loop each frame, notes the tile of
 * the game entered, and on the return home stores its name and may ask for a recommendation. Its
 * Awake and Start zero the call count and list position, so the series begins again with each new
 * pop-up object.
 */
#include "shell/deep_links.h"

#include <algorithm>
#include <cctype>

#include "engine/core/format.h"
#include "engine/core/random.h"
#include "engine/prefs/prefs.h"
#include "platform/services.h"
#include "shell/catalogue.h"
#include "shell/game_item_ui.h"
#include "shell/game_loop.h"
#include "shell/localization_manager.h"
#include "shell/next_game.h"

namespace shell {

using engine::GameObject;
using engine::Log;
using engine::PlayerPrefs;

// ---------------------------------------------------------------- deep links

engine::Ref<DeepLinkManager> DeepLinkManager::Instance;

// A refusal is nullopt with a reason in why; a shortened link is a value with why set to "cut"; a
// whole link is a value with why empty. The pointer may be null when the caller needs no reason.
std::optional<std::string> DeepLinkManager::Sanitise(std::string_view url, std::string* why) {
    auto refuse = [why](const char* reason) -> std::optional<std::string> {
        if (why) *why = reason;
        return std::nullopt;
    };
    // Schemes are case-insensitive: "PLENIVODL://mainmenu" is the app's link as much as "plenivodl://mainmenu".
    const std::string_view scheme(kScheme);
    const std::string_view given = url.substr(0, scheme.size());
    // Without the length test, an empty url or one such as "pleni" would match as a prefix. Only
    // the url's side is lowered, so kScheme must itself be lower case.
    const bool ours = given.size() == scheme.size() &&
                      std::equal(given.begin(), given.end(), scheme.begin(),
                                 [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
    if (!ours) return refuse("it is not of the app's scheme");
    std::string kept;
    kept.reserve(std::min(url.size(), kMaxLinkBytes));
    for (size_t i = 0; i < url.size();) {
        // The engine's one strict check: no overlong forms, surrogates or values above U+10FFFF.
        char32_t codePoint = 0;
        const size_t n = engine::fmt::DecodeUtf8(url, i, codePoint);
        if (n == 0) return refuse("it is not valid UTF-8");
        const auto c = static_cast<unsigned char>(url[i]);
        if (n == 1 && (c < 0x20 || c == 0x7F)) return refuse("it holds control characters");
        // The cut comes before a character that does not fit whole: with 511 bytes kept, a
        // two-byte letter ends the link at 511.
        if (kept.size() + n > kMaxLinkBytes) {
            if (why) *why = "cut";
            return kept;
        }
        kept.append(url.substr(i, n));
        i += n;
    }
    if (why) why->clear();
    return kept;
}

std::string DeepLinkManager::RemoveSubstring(std::string_view text, std::string_view part) {
    std::string out(text);
    if (part.empty()) return out;
    // Each search restarts at the front, so a match formed by an erasure goes too: "aabb" without
    // "ab" becomes "ab", then empty. An empty part would match forever, hence the early return.
    for (size_t at; (at = out.find(part)) != std::string::npos;) out.erase(at, part.size());
    return out;
}

void DeepLinkManager::Awake() {
    // A duplicate leaves before subscribing, so links are not handled twice, and its listener_ of
    // 0 gives OnDestroy nothing to remove.
    if (Instance && Instance.get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    Instance = this;
    platform::DeepLinks& links = platform::Services::Get().deepLinks();
    service_ = &links;
    listener_ = links.deepLinkActivated.Add([this](const std::string& url) { onDeepLinkActivated(url); });
    const std::string start = links.absoluteURL();
    if (start.empty())
        deeplinkURL = kNoLink;
    else
        onDeepLinkActivated(start);
    engine::DontDestroyOnLoad(gameObject());
}

void DeepLinkManager::OnDestroy() {
    platform::DeepLinks& links = platform::Services::Get().deepLinks();
    // The listener number belongs to the service that issued it, so it is removed only if the
    // current service is still that one.
    if (listener_ && service_ == &links) links.deepLinkActivated.Remove(listener_);
    listener_ = 0;
    if (Instance.get() == this) Instance = nullptr;
}

void DeepLinkManager::onDeepLinkActivated(const std::string& url) {
    // The link comes from outside: it is only ever kept as text, never opened, run or used as a path.
    std::string why;
    std::optional<std::string> link = Sanitise(url, &why);
    // A refused link leaves deeplinkURL, both flags and the saved path at their earlier values.
    if (!link) {
        Log::Warning("[DeepLinkManager] a link of " + std::to_string(url.size()) + " bytes was refused: " + why);
        return;
    }
    if (why == "cut")
        Log::Warning("[DeepLinkManager] a link of " + std::to_string(url.size()) + " bytes was cut to " +
                     std::to_string(link->size()));
    deeplinkURL = *link;
    // Only the leading scheme goes: "plenivodl://plenivodl://mainmenu" has the path "plenivodl://mainmenu".
    const std::string path = link->substr(std::string_view(kScheme).size());
    // Unlike the scheme, the path is compared with its case. "KeyboardGame" sets both flags, and a
    // later link does not clear them.
    if (path == "mainmenu" || path == "KeyboardGame") IsDeepLinkFromMainMenu = true;
    if (path == "KeyboardGame") IsDeepLinkFromkeyBoardGame = true;
    PlayerPrefs::SetString(kSavedKey, path);
    PlayerPrefs::Save();
}

// ---------------------------------------------------------------- recommendation pop-up

engine::Ref<RecommendPopUp> RecommendPopUp::instance;

void RecommendPopUp::Awake() {
    instance = this;
    PlayerPrefs::SetInt(kCounterKey, 0);
}

void RecommendPopUp::Start() {
    PlayerPrefs::SetInt(kNextGameKey, 0);
    if (isShowPanelAtStart) ShowPanel_Launch();
}

void RecommendPopUp::OnDestroy() {
    if (instance.get() == this) instance = nullptr;
}

// Returns the first position from g on that does not hold the last-played game. If that game is
// the final entry the result equals the list size, so the caller must check the range again. With
// no last game stored, the result is 0 whatever g is.
int RecommendPopUp::CheckAndUpdateBasedOnLastGamePlayed(int g) const {
    if (!PlayerPrefs::HasKey(kLastGameKey)) return 0;
    const std::string last = PlayerPrefs::GetString(kLastGameKey, "");
    // The last-played game is skipped in place: the list keeps its length, so no later call
    // can land on a copy of it.
    const int count = static_cast<int>(RecomendedGames.size());
    while (g >= 0 && g < count && RecomendedGames[static_cast<size_t>(g)].GameName == last) ++g;
    return g;
}

std::string RecommendPopUp::TitleFor(const std::string& game) {
    std::string title = Localizationmanager::LocalizeTextPlain(kTitleKey);
    const std::string name = Localizationmanager::LocalizeTextPlain(game);
    if (size_t at = title.find("{0}"); at != std::string::npos)
        title.replace(at, 3, name);
    else
        title += " " + name;
    // Shaping comes last so that it covers the template and the inserted name together.
    return Localizationmanager::IsRightToLeft(Localizationmanager::languageid)
               ? Localizationmanager::ShapeRightToLeft(title)
               : title;
}

void RecommendPopUp::Show(const GameLists& entry) {
    if (GameTitle) GameTitle->text = entry.GameTitle.empty() ? TitleFor(entry.GameName) : entry.GameTitle;
    // The button's object name carries the choice to PlayRecommended, which finds the home tile by
    // it.
    if (PlayButton) PlayButton->name = entry.GameName;
    if (GameIcon) GameIcon->sprite = entry.GameIcon;
    if (PanelToShow) PanelToShow->SetActive(true);
}

void RecommendPopUp::ShowPanel() {
    IsNotToShowOnNextCall = false;
    const int count = static_cast<int>(RecomendedGames.size());
    const int g = PlayerPrefs::GetInt(kNextGameKey, 0);
    if (g < 0 || g >= count) return;
    const int i = CheckAndUpdateBasedOnLastGamePlayed(g);
    if (i < 0 || i >= count) return;
    const int c = PlayerPrefs::GetInt(kCounterKey, 0);
    // The count is tested before it is raised, so counts 0 and 1 show nothing and the third call,
    // at 2, shows the panel. The early returns above leave the count unchanged.
    if (IsInSeriesForRecomendedPanelPopup(c)) {
        Show(RecomendedGames[static_cast<size_t>(i)]);
        // Storing i + 1 rather than g + 1 steps past a skipped game as well: g = 1 skipped to i =
        // 2 stores 3.
        PlayerPrefs::SetInt(kNextGameKey, i + 1);
    }
    PlayerPrefs::SetInt(kCounterKey, c + 1);
}

void RecommendPopUp::ShowPanel_Launch() {
    if (PlayerPrefs::GetInt(kLaunchKey, 0) == 0) return;
    // The size becomes signed before the subtraction, so a short list gives a negative number
    // instead of wrapping. Five entries give 2, and Range(1, 3), which excludes its upper bound,
    // picks 1 or 2.
    const int last = static_cast<int>(RecomendedGames.size()) - 3;
    if (last < 1) {
        Log::Warning("[RecommendPopUp] the launch recommendation needs at least four games in the list");
        return;
    }
    Show(RecomendedGames[static_cast<size_t>(engine::Random::Range(1, last + 1))]);
}

void RecommendPopUp::PlayRecommended() {
    ClosePanel();
    if (!PlayButton) return;
    ScrollListController* list = ScrollListController::ins.get();
    GameItemUI* tile = list ? list->FindTile(PlayButton->name) : nullptr;
    if (!tile) {
        Log::Warning("[RecommendPopUp] no home tile for '" + PlayButton->name + "'");
        return;
    }
    tile->ActivatePrefab();
}

void RecommendPopUp::ClosePanel() {
    if (PanelToShow) PanelToShow->SetActive(false);
}

void RecommendPopUp::Update() {
    GameLoopManager* loop = GameLoopManager::ins.get();
    if (!loop) return;
    // Comparing with the remembered tree limits the tile search to once per game. The name is
    // cleared first, so a game without a matching tile does not overwrite the stored last game.
    if (GameObject* tree = loop->currentGame.get(); tree && tree != playingTree_.get()) {
        playingTree_ = tree;
        wasPlaying_ = true;
        playing_.clear();
        if (ScrollListController* list = ScrollListController::ins.get())
            for (const auto& entry : list->MainScreenGamesList)
                if (auto* tile = entry ? entry->GetComponent<GameItemUI>() : nullptr;
                    tile && tile->itemPrefab && tile->itemPrefab == loop->currentGamePrefab) {
                    playing_ = entry->name;
                    break;
                }
    }
    // Back at home for good: not in the middle of a switch to the next game.
    const bool atHome =
        !loop->currentGame && !loop->switching() && !(NextGameBridge::ins && NextGameBridge::ins->isSwitching);
    // Without wasPlaying_, every frame spent at home would count as another return.
    if (!wasPlaying_ || !atHome) return;
    wasPlaying_ = false;
    playingTree_ = nullptr;
    // The name is stored before ShowPanel reads it, so the game just left is the one skipped.
    if (!playing_.empty()) PlayerPrefs::SetString(kLastGameKey, playing_);
    if (showOnReturnHome) ShowPanel();
}

}  // namespace shell
