#pragma once
// The home list: one tile for every registered game, ordered by the manifest's home order.
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/core.h"
#include "engine/render/sprite.h"
#include "shell/mini_game_data.h"

namespace shell {

class GameItemUI;

class ScrollListController : public engine::Behaviour {
public:
    static engine::Ref<ScrollListController> ins;
    // Home position (from 1) of each game name; lives for the whole run, first position wins.
    static std::unordered_map<std::string, int> Gameposition;

    std::vector<MiniGameData> gameItems;  // the designers' order; filled from the registry when empty
    engine::Ref<engine::GameObject> itemUIPrefab;
    engine::Ref<engine::GameObject> contentPanel;
    engine::Ref<engine::GameObject> FavouriteListContent;
    std::vector<std::string> MainScreenlist;
    std::vector<engine::Ref<engine::GameObject>> MainScreenGamesList;
    float gamePositionOffsetValue = 0.f;
    int startPointofPositioning = 0;
    engine::Event<> OnPopulateListCompleted;
    // Draws the icon of a game that brings none; tiles get theirs a few per frame after the build, in
    // home order, so neither the build nor one frame carries the whole drawing.
    std::function<std::shared_ptr<engine::Sprite>(const std::string& gameName)> makeIcon;
    int iconsPerFrame = 2;
    // Tiles the build makes a frame (0: all in the frame of the build), so that a long catalogue does
    // not make one long frame; built() turns true with the last.
    int tilesPerFrame = 0;

    bool built() const { return built_; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Reads the home order from the manifest holder and builds the tiles.
    void BuildFromManifest();
    void PopulateList();
    engine::GameObject* GameCreation(const MiniGameData& record, engine::GameObject* container);
    GameItemUI* FindTile(std::string_view gameName) const;
    // Gives a tile without a picture its drawn icon now (the same sprite the home shows).
    void EnsureIcon(GameItemUI* tile) const;

private:
    engine::Routine GamesPositionIssue();
    engine::Routine FillMissingIcons();
    engine::Routine PopulateGradually();
    void FinishPopulate();
    bool built_ = false;
    bool populating_ = false;
};

}  // namespace shell
