#pragma once
// The home screen's pop-up panels built in code: settings, language list, rating prompt and the
// "no internet" toast. All texts follow the language through the localisation manager. The panels
// start hidden; the home screen's controls show them.
//
//   shell::HomePanels panels = shell::BuildHomePanels(canvasRoot, uiManager);
//   settingsButton->onClick.AddPersistentListener([p = panels.settingsPanel] { if (p) p->SetActive(true); });
#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/ui/ui.h"
#include "shell/localization_manager.h"
#include "shell/ui_manager.h"

namespace shell {

// On the language screen: each time it is shown, scrolls the list so the applied language's entry
// is in view (after the layout has placed the entries).
class LanguageListScroll : public engine::Behaviour {
public:
    engine::Ref<engine::ScrollRect> scroll;
    int count = 19;

    void OnEnable() override { pending_ = true; }
    void LateUpdate() override;

private:
    bool pending_ = false;
};

// Texts of panels built before the localisation manager exists (it wakes a little after the home
// screen): they are handed to it, and follow the language from then on, once it is there.
class PendingLocalisation : public engine::Behaviour {
public:
    struct Entry {
        engine::Ref<engine::Text> text;
        std::string key;
    };
    std::vector<Entry> texts;
    engine::Ref<engine::Text> bottomText;

    // The one waiting for the manager, created on first use.
    static PendingLocalisation& Get();
    void Update() override;
    // True once everything was handed over.
    bool HandOver();
};

// A grid of tiles that reads from the right in a right-to-left language: its first tile at the upper
// right. Follows the language as it changes.
class RightToLeftGrid : public engine::Behaviour {
public:
    void LateUpdate() override;
};

// Shows the key's text now and keeps it following the language, whether or not the localisation
// manager is awake yet.
void LocaliseText(engine::Text* text, const std::string& key);

struct HomePanels {
    engine::Ref<engine::GameObject> settingsPanel, languagePanel, ratePanel, toast;

    engine::Ref<Soundmanager> soundmanager;
    engine::Ref<engine::Button> soundButton, vibrationButton, languageButton, rateButton, privacyButton, termsButton,
        feedbackButton, settingsCloseButton;
    engine::Ref<engine::Text> bottomText;

    engine::Ref<LanguageUISetting> languageList;
    engine::Ref<engine::ScrollRect> languageScroll;
    std::vector<engine::Ref<engine::Button>> languageButtons;  // by language id
    engine::Ref<engine::Button> applyButton, languageCloseButton;

    engine::Ref<engine::Button> rateNowButton, rateLaterButton;

    engine::Ref<ShowToast> showToast;
};

// The settings panel: sound and vibration toggles, language, rate, privacy, terms, feedback, and
// the legal line (which becomes the localisation manager's Bottomtext).
engine::GameObject* BuildSettingsPanel(engine::RectTransform* parent, UIManager* manager, HomePanels& out);
// The nineteen languages in a scrolling list with their marks, and the apply control.
engine::GameObject* BuildLanguagePanel(engine::RectTransform* parent, HomePanels& out);
// The rating prompt; becomes the manager's RatePanel.
engine::GameObject* BuildRatePanel(engine::RectTransform* parent, UIManager* manager, HomePanels& out);
// The toast with its "Internetfade" clip; becomes the manager's NoiternetToast.
engine::GameObject* BuildNoInternetToast(engine::RectTransform* parent, UIManager* manager, HomePanels& out);

// All four under parent, wired to each other and to the manager (which may be null).
HomePanels BuildHomePanels(engine::RectTransform* parent, UIManager* manager);

}  // namespace shell
