#pragma once
// Dot Connect's menus: the main menu (coins, story board, rate prompt, exit panel), the level
// selection on four reusable panels of five buttons, and the background chosen per block of levels.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/core.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "games/levels/dotconnect/dotconnect_store.h"

namespace games::Pipweave {

class MainMenuManager : public kit::LevelMainMenu<Database> {
public:
    static inline engine::Ref<MainMenuManager> Instance;
    static inline bool isRateusEnabled = false;  // once per run of the app

    engine::Ref<engine::GameObject> storyBoard;

    void Awake() override { Instance = this; }
    void OnDestroy() override {
        if (Instance.get() == this) Instance.reset();
    }
    void Start() override;
    void EnableRateUs() { LevelMainMenu::EnableRateUs(isRateusEnabled); }
    void EnableStoryBoard();
    void StoryCompleted();
};

struct LevelButtonUI {
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Text> levelText;
    engine::Ref<engine::Image> statusIcon;
};

struct PanelConfig {
    engine::Ref<engine::GameObject> panelObject;
    std::vector<LevelButtonUI> levelButtons;
    engine::Ref<engine::Button> backButton, nextButton;
    std::shared_ptr<engine::Sprite> completedSprite, currentSprite, lockedSprite;
};

class LevelSelectionManager : public engine::Behaviour {
public:
    int totalLevels = 100;
    int levelsPerPanel = 5;
    int numberOfPanels = 4;
    int currentUnlockedLevel = 1;
    std::vector<PanelConfig> panelConfigs;
    int currentPageIndex = 0;
    int totalPages = 0;

    void Awake() override;
    void OnEnable() override;
    void ShowPanel(int pageIndex);
    void AssignPageToPanel(int pageIndex);
    void OnBackClicked();
    void OnNextClicked();
    void OnLevelButtonClicked(int level);
};

class BackgroundManager : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::Image>> backgrounds;
    engine::Ref<engine::SpriteRenderer> backgroundRenderers;
    engine::Ref<engine::Camera> sky;  // the camera's clear colour follows the picture's sky
    std::vector<std::shared_ptr<engine::Sprite>> bgs;
    std::vector<engine::Color> skies;

    void Start() override { SetBackgroundForLevel(Database::levelNumber()); }
    void SetBackgroundForLevel(int level);
    int shownIndex = -1;
};

// The menus the host builds, and how the host shows them again after a level.
struct MenuParts {
    std::function<void()> ShowMenu;
};
MenuParts BuildMenus(engine::GameObject* root, engine::RectTransform* screen, engine::Camera* camera,
                     engine::SpriteRenderer* backdrop, engine::GameObject* hud);
// The background chooser of a level tree, over the host's backdrop.
BackgroundManager* AddLevelBackground(engine::GameObject* level, engine::SpriteRenderer* backdrop,
                                      engine::Camera* camera);

}  // namespace games::Pipweave
