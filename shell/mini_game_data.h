#pragma once
// The catalogue record of one mini-game and the registry every game adds itself to.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class GameObject;
class Painter;
class Sprite;
}  // namespace engine

namespace shell {

struct MiniGameData {
    enum class Category { None, Casual, Board, Meditation, Puzzle, Satisfy, TapTap };

    std::string gameName{};  // catalogue key: home order, tile name, localisation key
    std::shared_ptr<engine::Sprite> icon{};
    std::shared_ptr<engine::Sprite> bg{};
    bool isNewGame = false;
    bool IamInEditorList = false;
    bool IamInEditorsBanner = false;
    std::string assetbundleName{};  // file name of the downloadable package
    bool IamAssetbundlegame = false;
    bool IamInFavourite = false;
    std::string prefab{};  // name of the game's template in engine::Assets
    Category IamInCategory = Category::None;
    std::string folder{};  // games/<folder>/: toys, cleaning, food, ...
};

// What a game hands the shell when it registers: its record and the hooks through which the
// shell reaches into it without including it.
struct GameRegistration {
    MiniGameData data{};
    // Called by the home button while this game runs, before it is left.
    std::function<void(engine::GameObject* currentGame)> onHomeButton{};
    // Draws the home tile's picture of the game on a square canvas, once per build (the picture is
    // kept in the data folder). The realtime app calls it on a thread of its own: it must touch only
    // the canvas. Without it the tile gets a generic motif.
    std::function<void(engine::Painter& canvas)> drawIcon{};
    // The game's all-unlock keys, which a manifest that switches the shape locks off sets to 1.
    std::vector<std::string> unlockAllKeys{};
};

class GameRegistry {
public:
    // Registers (or replaces, by gameName) a game; the order of first registration is the
    // designers' order in which tiles are created.
    static void Register(GameRegistration registration);
    static const std::vector<GameRegistration>& All();
    static const GameRegistration* Find(std::string_view gameName);
    // The registration whose template built the given tree (its root is "<prefab>(Clone)").
    static const GameRegistration* FindByTree(const engine::GameObject* tree);
    static void Clear();  // tests
};

}  // namespace shell
