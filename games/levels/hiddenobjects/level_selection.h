/*
 * Splits the screen into a plain level record, a cell that displays one record, and a selector
 * that creates the cells and owns the selection. Cells know nothing of the selector; they report
 * clicks through a callback handed to them in Setup.
 */
#pragma once
// The menu's level grid: regular and premium rooms behind two tabs, a room locked until the one it
// names is finished, and Play, which stores the chosen room and opens the gameplay screen.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/render/sprite.h"
#include "engine/ui/ui.h"

namespace games::hiddenobjects {

// Copied by value into cells and into the selection; the copies share one sprite through the
// shared_ptr.
struct LevelData {
    std::string levelId;
    std::string levelName;
    std::shared_ptr<engine::Sprite> levelImage;
    bool isPremium = false;
    // Display text for the unlock hint; the lock check uses requiredLevelId instead.
    std::string requiredLevelName;
    std::string requiredLevelId;
};

class LevelItemUI : public engine::Behaviour {
public:
    engine::Ref<engine::Image> levelImage;
    engine::Ref<engine::Text> levelName;
    engine::Ref<engine::Text> unlockHintText;
    engine::Ref<engine::GameObject> lockIcon;
    engine::Ref<engine::GameObject> selectorHighlight;
    engine::Ref<engine::Button> button;
    LevelData levelData;
    // Called only for unlocked cells, with the cell's own levelData and itself.
    std::function<void(const LevelData&, LevelItemUI*)> onClick;
    bool isUnlocked = false;

    void Awake() override;
    void Setup(const LevelData& data, bool unlocked, std::function<void(const LevelData&, LevelItemUI*)> clickCallback);
    void OnClicked();
    void SetSelected(bool selected);
};

class LevelSelector : public engine::Behaviour {
public:
    engine::Ref<engine::RectTransform> levelGrid;
    engine::Ref<engine::GameObject> levelItemPrefab;
    std::shared_ptr<engine::Sprite> normalState, SelectedState;
    engine::Ref<engine::Button> regularButton, premiumButton, playButton;
    std::vector<LevelData> regularLevels, premiumLevels;
    // Guards selectedLevel and selectedItem, and is false when the current list has no playable
    // level.
    bool hasSelection = false;
    LevelData selectedLevel;
    engine::Ref<LevelItemUI> selectedItem;
    bool isPremiumModeSelected = false;

    void Start() override;
    void PopulateLevels(const std::vector<LevelData>& levels);
    void OnLevelSelected(const LevelData& data, LevelItemUI* item);
    void OnPlayButtonPressed();
};

}  // namespace games::hiddenobjects
