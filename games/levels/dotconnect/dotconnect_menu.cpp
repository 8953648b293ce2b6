/*
 * Runs the menu screens: the main menu's opening sequence, paging and picking of levels, and the
 * background for a level. Progress comes from Database, and each opening of the selection turns it
 * into an unlocked level, a page and a page count. ShowPanel then picks one of the reused panels,
 * AssignPageToPanel fills its buttons, and their clicks come back to the manager. A chosen level
 * is written to Database before the scene switcher is asked to load gameplay.
 */
#include "games/levels/dotconnect/dotconnect_menu.h"

#include <algorithm>

#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "games/levels/dotconnect/dotconnect_flow.h"

namespace games::Pipweave {

// ---------------------------------------------------------------- MainMenuManager

void MainMenuManager::Start() {
    // The delayed calls hold a Ref and test it instead of using a raw this, so a callback whose
    // menu is gone does nothing.
    engine::Ref<MainMenuManager> self = this;
    SetFPS();
    Invoke("SetFPS", 1.f, [self] {
        if (auto* m = self.get()) m->SetFPS();
    });
    Invoke("SetFPS", 2.f, [self] {
        if (auto* m = self.get()) m->SetFPS();
    });
    UpdateCoins();
    // The story board waits behind a delay until its flag is set; StoryCompleted sets that flag,
    // so later starts go straight to hiding it.
    if (Database::storyCmpleted()) {
        if (storyBoard) storyBoard->SetActive(false);
    } else {
        Invoke("EnableStoryBoard", 2.3f, [self] {
            if (auto* m = self.get()) m->EnableStoryBoard();
        });
    }
    Invoke("EnableRateUs", 3.f, [self] {
        if (auto* m = self.get()) m->EnableRateUs();
    });
}

void MainMenuManager::EnableStoryBoard() {
    if (storyBoard) storyBoard->SetActive(true);
}

void MainMenuManager::StoryCompleted() {
    Database::SetStoryCmpleted(true);
    if (storyBoard) storyBoard->SetActive(false);
}

// ---------------------------------------------------------------- LevelSelectionManager

void LevelSelectionManager::Awake() {
    Database::totalLevel = totalLevels;
    // The next level after the last one won, capped at the total: 0 won gives 1, 7 won gives 8,
    // and 100 won gives 100 rather than 101.
    currentUnlockedLevel = std::min(Database::levelComplete() + 1, totalLevels);
}

void LevelSelectionManager::OnEnable() {
    // Worked out each time the screen opens, so a level just won shows as won.
    currentUnlockedLevel = std::min(Database::levelComplete() + 1, totalLevels);
    // Pages count from 0 and levels from 1, hence the minus one: with five per page, level 5 is on
    // page 0 and level 6 on page 1.
    currentPageIndex = (currentUnlockedLevel - 1) / levelsPerPanel;
    // Rounds up so a part-filled last page still counts: 100 levels give 20 pages, 101 give 21.
    totalPages = (totalLevels + levelsPerPanel - 1) / levelsPerPanel;
    ShowPanel(currentPageIndex);
}

void LevelSelectionManager::ShowPanel(int pageIndex) {
    for (auto& p : panelConfigs)
        if (p.panelObject) p.panelObject->SetActive(false);
    if (panelConfigs.empty() || numberOfPanels <= 0) return;
    // Pages take the panels in turn, so with four panels page 6 uses panel 2. The second modulo
    // keeps the index inside the list if it holds fewer panels than numberOfPanels.
    PanelConfig& panel = panelConfigs[static_cast<size_t>(pageIndex % numberOfPanels) % panelConfigs.size()];
    if (panel.panelObject) panel.panelObject->SetActive(true);
    AssignPageToPanel(pageIndex);
    engine::Ref<LevelSelectionManager> self = this;
    if (panel.backButton) {
        // A panel serves many pages, so the old listener must go first; otherwise one click would
        // turn several pages.
        panel.backButton->onClick.RemoveAllListeners();
        panel.backButton->onClick.AddListener([self] {
            if (auto* m = self.get()) m->OnBackClicked();
        });
        panel.backButton->SetInteractable(pageIndex > 0);
    }
    if (panel.nextButton) {
        panel.nextButton->onClick.RemoveAllListeners();
        panel.nextButton->onClick.AddListener([self] {
            if (auto* m = self.get()) m->OnNextClicked();
        });
        panel.nextButton->SetInteractable(pageIndex < totalPages - 1);
    }
}

void LevelSelectionManager::AssignPageToPanel(int pageIndex) {
    if (panelConfigs.empty() || numberOfPanels <= 0) return;
    PanelConfig& panel = panelConfigs[static_cast<size_t>(pageIndex % numberOfPanels) % panelConfigs.size()];
    engine::Ref<LevelSelectionManager> self = this;
    for (size_t i = 0; i < panel.levelButtons.size(); ++i) {
        LevelButtonUI& slot = panel.levelButtons[i];
        if (!slot.button) continue;
        // Level number of this button: page 6, third button (i = 2) gives 6 * 5 + 2 + 1 = 33.
        const int n = pageIndex * levelsPerPanel + static_cast<int>(i) + 1;
        engine::GameObject* button = slot.button->gameObject();
        if (n > totalLevels) {
            button->SetActive(false);
            continue;
        }
        button->SetActive(true);
        if (slot.levelText) slot.levelText->text = std::to_string(n);
        if (slot.statusIcon) {
            engine::Transform* slotObject = button->transform()->parent();
            // The panel may still show another page's state, so the stars and both markers are
            // switched off before this level's own are switched on. The child numbers depend on
            // the build order in BuildLevelPage.
            for (int d = 3; d <= 5; ++d)
                if (slotObject && d < slotObject->childCount()) slotObject->GetChild(d)->gameObject()->SetActive(false);
            for (int m = 0; m <= 1; ++m)
                if (m < button->transform()->childCount())
                    button->transform()->GetChild(m)->gameObject()->SetActive(false);
            if (n < currentUnlockedLevel) {
                for (int d = 3; d <= 5; ++d)
                    if (slotObject && d < slotObject->childCount())
                        slotObject->GetChild(d)->gameObject()->SetActive(true);
                if (button->transform()->childCount() > 0)
                    button->transform()->GetChild(0)->gameObject()->SetActive(true);
                slot.statusIcon->sprite = panel.completedSprite;
                slot.button->SetInteractable(true);
            } else if (n == currentUnlockedLevel) {
                slot.statusIcon->sprite = panel.currentSprite;
                slot.button->SetInteractable(true);
                if (button->transform()->childCount() > 1)
                    button->transform()->GetChild(1)->gameObject()->SetActive(true);
            } else {
                slot.statusIcon->sprite = panel.lockedSprite;
                slot.button->SetInteractable(false);
            }
        }
        slot.button->onClick.RemoveAllListeners();
        slot.button->onClick.AddListener([self, n] {
            if (auto* m = self.get()) m->OnLevelButtonClicked(n);
        });
    }
}

void LevelSelectionManager::OnBackClicked() {
    if (currentPageIndex <= 0) return;
    // The index moves before the call, because ShowPanel works from the page it is given.
    ShowPanel(--currentPageIndex);
    PlayClick();
}

void LevelSelectionManager::OnNextClicked() {
    if (currentPageIndex >= totalPages - 1) return;
    ShowPanel(++currentPageIndex);
    PlayClick();
}

void LevelSelectionManager::OnLevelButtonClicked(int level) {
    PlayClick();
    engine::Log::Info("Level " + std::to_string(level) + " selected.");
    Database::SetLevelNumber(level);
    if (SceneSwitcher* s = SceneSwitcher::Instance.get()) s->LoadGameplay();
}

// ---------------------------------------------------------------- BackgroundManager

void BackgroundManager::SetBackgroundForLevel(int level) {
    const int k = static_cast<int>(bgs.size());
    if (k == 0) return;
    // Five levels share a picture and the list wraps: with four pictures, levels 1 to 5 use 0,
    // level 6 uses 1 and level 21 uses 0 again. Division truncates towards zero, so a negative
    // index can first appear at level -4.
    const int index = ((level - 1) / 5) % k;
    if (index < 0 || !bgs[static_cast<size_t>(index)]) return;
    engine::Log::Info("Background index: " + std::to_string(index));
    shownIndex = index;
    for (const auto& image : backgrounds)
        if (image) image->sprite = bgs[static_cast<size_t>(index)];
    if (backgroundRenderers) backgroundRenderers->SetSprite(bgs[static_cast<size_t>(index)]);
    // The colour list may be shorter than the picture list; the camera then keeps its colour.
    if (sky && index < static_cast<int>(skies.size())) sky->backgroundColor = skies[static_cast<size_t>(index)];
}

}  // namespace games::Pipweave
