#pragma once
// One declarative call registers a game: its catalogue name, template builder, icon, locks and
// reward hooks, in one struct literal beside its template. The category and the library id come
// from the game's folder (games/<category>/<game>/), so nothing outside the folder names the game.
//
//   PLENIVO_GAME({
//       .name = "Balloon Burst",
//       .prefab = "BalloonBurst",
//       .build = BuildBalloonBurst,
//       .icon = DrawIcon,
//       .homeCategory = shell::MiniGameData::Category::Satisfy,
//       .locks = {.table = GameManager_Baloon::kLocks, .rewards = {0, 4},
//                 .liveButtons = [] { return GameManager_Baloon::LiveButtons(); }},   // a reward re-reads them
//   });
#include <functional>
#include <string>
#include <vector>

#include "engine/assets/assets.h"
#include "engine/assets/painter.h"
#include "games/common/locks.h"
#include "shell/game_api.h"

namespace games::kit {

// A game's rewarded item locks: its lock table, the indices whose ad types (prefix + index) unlock
// items, and the running game's item buttons (null when it does not run).
struct Locks {
    LockTable table{};
    struct Range {
        int first = 0, last = -1;
    } rewards;
    std::function<const Buttons*()> liveButtons{};

    bool any() const { return table.keyPrefix && table.keyPrefix[0] != '\0'; }
};

// A reward type outside the lock family, with the hook the reward dispatch runs after writing its key.
struct RewardHook {
    std::string adType{};
    std::function<void()> run{};
};

struct GameSpec {
    std::string name{};    // catalogue name: the home order, tile and localisation key
    std::string prefab{};  // template name; empty: the name without spaces and dashes
    engine::TemplateBuildFn build{};
    // The home tile's picture, on a square canvas; drawn off the main thread, so it touches only the canvas.
    std::function<void(engine::Painter&)> icon{};
    shell::MiniGameData::Category homeCategory = shell::MiniGameData::Category::None;
    bool isNewGame = false;
    std::string package{};  // the downloadable package's file name, for games that arrive as packages
    Locks locks{};
    // Runs after a reward of one of the lock family's types wrote its key (re-read the unlocks); by
    // default the lock table's keys are read again onto the running game's item buttons.
    std::function<void()> onReward{};
    std::vector<RewardHook> rewards{};
    std::vector<std::string> unlockAllKeys{};  // besides the lock table's own all-unlock key
    std::function<void(engine::GameObject* currentGame)> onHomeButton{};
};

// Registers the template, the catalogue record, the icon, the reward hooks and the locks.
void RegisterGame(GameSpec spec, const char* folder);

// The template name a game registers under.
std::string PrefabName(const GameSpec& spec);

}  // namespace games::kit

#define PLENIVO_GAME_CONCAT_(a, b) a##b
#define PLENIVO_GAME_CONCAT(a, b) PLENIVO_GAME_CONCAT_(a, b)
// Defines the game's registration function, which the app (and the category's test binary) calls.
// C linkage gives it the same name wherever the call stands, inside the game's namespace too.
#define PLENIVO_GAME(...)                                                                    \
    extern "C" void PLENIVO_GAME_CONCAT(PlenivoRegisterGame_, PLENIVO_GAME_ID)() {           \
        ::games::kit::RegisterGame(::games::kit::GameSpec __VA_ARGS__, PLENIVO_GAME_FOLDER); \
    }

// A folder whose games share one controller serves several catalogue tiles; it writes the
// registration's body itself, one RegisterGame call per tile:
//   PLENIVO_REGISTER_GAMES() {
//       kit::RegisterGame({.name = "Cake Maker", .build = BuildCakeMaker, ...}, PLENIVO_GAME_FOLDER);
//       kit::RegisterGame({.name = "Car Wash", .build = BuildCarWash, ...}, PLENIVO_GAME_FOLDER);
//   }
#define PLENIVO_REGISTER_GAMES() extern "C" void PLENIVO_GAME_CONCAT(PlenivoRegisterGame_, PLENIVO_GAME_ID)()

// A folder whose toy serves several catalogue tiles (variants of one game) registers them in one call:
//   PLENIVO_GAMES({.name = "Destructor", ...}, {.name = "Fruit Crusher", ...});
#define PLENIVO_GAMES(...)                                                                          \
    extern "C" void PLENIVO_GAME_CONCAT(PlenivoRegisterGame_, PLENIVO_GAME_ID)() {                  \
        for (const ::games::kit::GameSpec& spec : std::vector<::games::kit::GameSpec>{__VA_ARGS__}) \
            ::games::kit::RegisterGame(spec, PLENIVO_GAME_FOLDER);                                  \
    }
