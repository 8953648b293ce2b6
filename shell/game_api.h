#pragma once
// What a game may use of the shell, in one narrow header: the registry it adds itself to, the
// shell's behaviours it places in its tree (home button, pause panel, restart helpers, lighting), the
// sound fade-out, haptics, localised texts, the portrait canvas, rewarded ads and banners through the ad gateway,
// the reward hooks and the running game. Games include this and the game kit, never the larger
// shell headers or the ad layer.
#include <functional>
#include <string>
#include <string_view>

#include "shell/audio_fade_out.h"
#include "shell/game_behaviours.h"
#include "shell/game_canvas.h"
#include "shell/haptics.h"
#include "shell/mini_game_data.h"
#include "shell/reward_hooks.h"

namespace engine {
class GameObject;
}

namespace shell {

// The current language's text for a key (the key itself, and a log line, when it has none). Texts of
// right-to-left languages start with kRightToLeftMark.
std::string LocalizeText(std::string_view key);
inline constexpr std::string_view kRightToLeftMark = "\xE2\x80\x8F";

// Asks the ad layer for a rewarded ad of a type (also the unlock key a reward writes). False when no
// ad layer runs; then failed has been called. Every callback may be empty.
bool RequestRewarded(const std::string& adType, std::function<void()> rewarded = {}, std::function<void()> closed = {},
                     std::function<void()> failed = {});
bool IsRewardedLoaded();
void ShowBanner();
void HideBanner();

// The remote shape-lock flag ("false" while no manifest was read); games lock items when it equals "false".
std::string ShapeLockFlag();

// The shell's tablet rule, for games that lay themselves out for tablets: the screen's diagonal, from
// its size in pixels and its density, is at least UIManager::kTabletInches.
bool IsTabletScreen();

// The running game's tree and the template it was made from (null at home). A game restarts by
// destroying the one and making the other again.
engine::GameObject* CurrentGame();
engine::GameObject* CurrentGameTemplate();
// Whether the shell is entering or leaving a game: a game must not replace its own tree then.
bool GameSwitchUnderWay();
// Makes the tree a game replaced itself with the running game, so that leaving destroys it.
void ReplaceCurrentGame(engine::GameObject* tree);
// Asks the ad layer for the interstitial shown when a game is left; nothing when no ad layer runs.
void ShowInterstitialOnGameBack();
// A toy that restarts itself: destroys the running tree, makes a new one from the running game's
// template and records it as the running game. False (and a log line) with no game running or while
// a switch is under way.
bool RestartCurrentGame();

}  // namespace shell
