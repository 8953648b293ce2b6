/*
 * Builds a grid of level cells for one tab at a time and tracks which cell is selected. A tab
 * press swaps the tab sprites and calls PopulateLevels, which destroys the old cells, creates new
 * ones and preselects the first playable level. A click goes through LevelItemUI::OnClicked, which
 * stops locked levels, then through the stored callback to OnLevelSelected. OnPlayButtonPressed
 * writes the selected id to Database before it loads gameplay.
 */
#include "games/levels/hiddenobjects/level_selection.h"

#include "engine/core/log.h"
#include "games/levels/hiddenobjects/hiddenobjects_rules.h"
#include "games/levels/hiddenobjects/hiddenobjects_scenes.h"
#include "games/levels/hiddenobjects/hiddenobjects_sound.h"
#include "games/levels/hiddenobjects/hiddenobjects_store.h"

namespace games::hiddenobjects {

using engine::Log;

// Setup attaches its click listener only when button is set, so this lookup needs to come first.
void LevelItemUI::Awake() { button = gameObject()->GetComponent<engine::Button>(); }

void LevelItemUI::Setup(const LevelData& data, bool unlocked,
                        std::function<void(const LevelData&, LevelItemUI*)> clickCallback) {
    levelData = data;
    isUnlocked = unlocked;
    onClick = std::move(clickCallback);
    if (levelImage) levelImage->sprite = data.levelImage;
    if (levelName) levelName->text = data.levelName;
    if (lockIcon) lockIcon->SetActive(!unlocked);
    if (selectorHighlight) selectorHighlight->SetActive(false);
    if (unlockHintText) {
        // The lock decision arrives from the caller; the id only decides whether there is a level
        // to name. With requiredLevelName "Attic" a locked cell reads "Complete Level Attic to
        // unlock", while a locked cell with no required id shows no hint.
        bool hint = !unlocked && !data.requiredLevelId.empty();
        unlockHintText->gameObject()->SetActive(hint);
        if (hint) unlockHintText->text = "Complete Level " + data.requiredLevelName + " to unlock";
    }
    if (button) {
        // Locked cells stay clickable too: OnClicked plays the sound first and then turns them
        // away.
        button->SetInteractable(true);
        // Clearing first keeps a second Setup on the same cell from stacking listeners, which
        // would run OnClicked twice per click.
        button->onClick.RemoveAllListeners();
        engine::Ref<LevelItemUI> self = Self<LevelItemUI>();
        button->onClick.AddListener([self] {
            if (self) self->OnClicked();
        });
    }
}

void LevelItemUI::OnClicked() {
    PlayClick();
    if (!isUnlocked) {
        Log::Info("This level is locked.");
        return;
    }
    if (onClick) onClick(levelData, this);
}

void LevelItemUI::SetSelected(bool selected) {
    if (selectorHighlight) selectorHighlight->SetActive(selected);
}

void LevelSelector::Start() {
    engine::Ref<LevelSelector> self = Self<LevelSelector>();
    if (regularButton)
        regularButton->onClick.AddListener([self] {
            if (!self) return;
            if (auto* img = self->regularButton->GetComponent<engine::Image>()) img->sprite = self->SelectedState;
            if (self->premiumButton)
                if (auto* img = self->premiumButton->GetComponent<engine::Image>()) img->sprite = self->normalState;
            self->isPremiumModeSelected = false;
            self->PopulateLevels(self->regularLevels);
        });
    if (premiumButton)
        premiumButton->onClick.AddListener([self] {
            if (!self) return;
            if (auto* img = self->premiumButton->GetComponent<engine::Image>()) img->sprite = self->SelectedState;
            if (self->regularButton)
                if (auto* img = self->regularButton->GetComponent<engine::Image>()) img->sprite = self->normalState;
            self->isPremiumModeSelected = true;
            self->PopulateLevels(self->premiumLevels);
        });
    if (playButton) playButton->SetInteractable(false);
    PopulateLevels(regularLevels);
}

void LevelSelector::PopulateLevels(const std::vector<LevelData>& levelsIn) {
    std::vector<LevelData> levels = levelsIn;  // the list may be one of this screen's own
    PlayClick();
    // Runs from the last child down, so the remaining indices stay valid even if a child leaves
    // the grid during the loop.
    if (levelGrid)
        for (int i = levelGrid->childCount() - 1; i >= 0; --i) engine::Destroy(levelGrid->GetChild(i)->gameObject());
    // The old selection pointed at a destroyed cell. Play stays disabled unless a playable level
    // turns up below.
    hasSelection = false;
    selectedItem = nullptr;
    if (playButton) playButton->SetInteractable(false);
    if (!levelGrid || !levelItemPrefab) return;
    engine::Ref<LevelSelector> self = Self<LevelSelector>();
    for (auto& r : levels) {
        bool playable = LevelPlayable(r.isPremium, r.requiredLevelId, LevelStateManager::IsLevelCompleted);
        auto* go = engine::Instantiate(levelItemPrefab.get(), levelGrid.get());
        go->SetActive(true);
        go->name = "Level_" + r.levelId;
        auto* item = go->GetComponent<LevelItemUI>();
        if (!item) continue;
        item->Setup(r, playable, [self](const LevelData& d, LevelItemUI* it) {
            if (self) self->OnLevelSelected(d, it);
        });
        // Only the first playable level in list order is taken: for locked, playable, playable,
        // the second cell is preselected.
        if (playable && !hasSelection) {
            hasSelection = true;
            selectedLevel = r;
            selectedItem = item;
        }
    }
    if (hasSelection) {
        // Has to follow Setup, which switches the highlight off.
        if (selectedItem) selectedItem->SetSelected(true);
        if (playButton) playButton->SetInteractable(true);
    }
}

void LevelSelector::OnLevelSelected(const LevelData& data, LevelItemUI* item) {
    // Old highlight off before new one on: clicking the already selected cell in the reverse order
    // would leave it dark.
    if (selectedItem) selectedItem->SetSelected(false);
    hasSelection = true;
    selectedLevel = data;
    selectedItem = item;
    if (item) item->SetSelected(true);
    if (playButton) playButton->SetInteractable(true);
    PlayClick();
}

void LevelSelector::OnPlayButtonPressed() {
    // selectedLevel keeps its previous data after a repopulate, so hasSelection is what tells
    // whether it is valid.
    if (!hasSelection) return;
    Log::Info("Loading level: " + selectedLevel.levelId);
    Database::SetLevelName(selectedLevel.levelId);
    if (auto* s = SceneSwitcher::Instance.get()) s->LoadGameplay();
}

}  // namespace games::hiddenobjects
