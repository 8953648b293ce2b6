#pragma once
// The game's main menu: the coin balance (counted up when it changes), the rate prompt on its cadence,
// the back key's exit panel and the exit through the shell.
#include "engine/core/core.h"
#include "games/common/families/level_menus.h"
#include "games/levels/hiddenobjects/hiddenobjects_store.h"

namespace games::hiddenobjects {

class MainMenuManager : public kit::LevelMainMenu<Database> {
public:
    static inline engine::Ref<MainMenuManager> Instance;
    static inline bool isRateusEnabled = false;

    void Awake() override { Instance = Self<MainMenuManager>(); }
    void OnDestroy() override {
        if (Instance.get() == this) Instance = nullptr;
    }
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnlyAnimateCoins();

private:
    int coinListener_ = 0;
};

}  // namespace games::hiddenobjects
