/*
 * Builds the home screen's settings, language and rating panels and its no-internet toast, and
 * keeps their texts localised. BuildHomePanels calls the builders in turn on one HomePanels
 * record, which collects the controls, and then links the settings' language button to the
 * language panel. Callbacks check their Refs before use, because the manager or a panel can be
 * destroyed while a button remains. Texts go to the localisation manager when there is one;
 * otherwise PendingLocalisation keeps them and hands them over once it appears.
 */
#include "shell/home_panels.h"

#include "engine/anim/animation.h"
#include "engine/assets/shapes.h"
#include "engine/ui/builders.h"

namespace shell {

namespace ui = engine::ui;

using engine::Button;
using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::RectTransform;
using engine::Text;
using engine::TextAnchor;
using engine::Vector2;

namespace {

const Color kBackdrop(0.f, 0.f, 0.f, 0.6f);
const Color kCard(0.13f, 0.15f, 0.27f, 1.f);
const Color kRow(0.22f, 0.25f, 0.42f, 1.f);
const Color kAccent(0.f, 0.62f, 1.f, 1.f);
const Color kMark(0.3f, 0.85f, 0.4f, 1.f);
const Color kDarkText(0.1f, 0.1f, 0.16f, 1.f);

void Localise(Text* text, const std::string& key) { LocaliseText(text, key); }

// One holder shared by the texts that were built before a manager existed. The Ref reads as null
// once that object is destroyed, and Get then makes a new one.
engine::Ref<PendingLocalisation> pendingLocalisation;

// A control's text, inset from its edges; long words of some languages shrink rather than spill out.
Text* StretchedLabel(engine::Transform* parent, int fontSize, Color color) {
    return ui::MakeLabel(parent, "Text", ui::Span({0, 0}, {1, 1}, {12, 6}, {-12, -6}), "", fontSize,
                         {.color = color, .minSize = 22});
}

Button* KeyButton(const std::string& name, engine::Transform* parent, Vector2 position, Vector2 size, Color color,
                  const std::string& key, std::function<void()> onClick, int fontSize = 44) {
    Button* button = ui::MakeButton(parent, name, ui::Centre(size, position), nullptr, color, std::move(onClick));
    Localise(StretchedLabel(button->transform(), fontSize, Color::white), key);
    return button;
}

std::function<void()> Hide(GameObject* go) {
    // Holds a Ref and not the raw pointer, since the button can outlive the panel and a click then
    // has to do nothing.
    return [ref = engine::Ref<GameObject>(go)] {
        if (ref) ref->SetActive(false);
    };
}

// A hidden full-screen panel with a dimmed backdrop and a centred card; returns the card.
RectTransform* PanelWithCard(const std::string& name, RectTransform* parent, Vector2 cardSize, GameObject*& panel) {
    Image* backdrop = ui::MakeImage(parent, name, ui::Centre({0, 0}, {0, 0}), nullptr, kBackdrop);
    ui::PlaceRect((backdrop->rectTransform())->gameObject(), ui::Fill());
    panel = backdrop->gameObject();
    panel->SetActive(false);
    return ui::MakeImage(backdrop->transform(), "Card", ui::Centre(cardSize, {0, 0}), nullptr, kCard)->rectTransform();
}

Button* CloseButton(RectTransform* card, GameObject* panel) {
    // Placed from the card's top right corner: a 900 by 1420 card has half sizes 450 and 710, so
    // the 90-unit button is centred at (380, 640) and ends 25 units inside both edges.
    const Vector2 half = card->sizeDelta() * 0.5f;
    Button* close =
        ui::MakeButton(card, "Close", ui::Centre({90, 90}, {half.x - 70, half.y - 70}), nullptr, kRow, Hide(panel));
    StretchedLabel(close->transform(), 52, Color::white)->text = "X";
    return close;
}

}  // namespace

// Makes the grid fill from the right in right-to-left languages. It looks at the language each
// frame, so a change of language needs no notice to the grid.
void RightToLeftGrid::LateUpdate() {
    auto* grid = GetComponent<engine::GridLayoutGroup>();
    if (!grid) return;
    const auto corner = Localizationmanager::IsRightToLeft(Localizationmanager::languageid)
                            ? engine::GridLayoutGroup::Corner::UpperRight
                            : engine::GridLayoutGroup::Corner::UpperLeft;
    // Without this return the layout would be marked dirty each frame.
    if (grid->startCorner == corner) return;
    grid->startCorner = corner;
    grid->SetDirty();
}

// Sets the text for the key and makes sure the manager gets to know it, whichever of the two
// exists first. A null text is ignored.
void LocaliseText(Text* text, const std::string& key) {
    if (!text) return;
    if (Localizationmanager* manager = Localizationmanager::ins.get()) {
        manager->SetAndRegister(text, key);
    } else {
        text->text = Localizationmanager::LocalizeText(key);
        PendingLocalisation::Get().texts.push_back({text, key});
    }
}

PendingLocalisation& PendingLocalisation::Get() {
    if (!pendingLocalisation)
        pendingLocalisation = GameObject::Create("PendingLocalisation")->AddComponent<PendingLocalisation>();
    return *pendingLocalisation;
}

// Moves the waiting texts to the manager. Returns false and keeps them when there is no manager
// yet, so Update tries again in the next frame.
bool PendingLocalisation::HandOver() {
    Localizationmanager* manager = Localizationmanager::ins.get();
    if (!manager) return false;
    for (Entry& e : texts) {
        // A text may have been destroyed while it waited. The key can be moved out because the
        // list is cleared right after.
        if (e.text) manager->SetAndRegister(e.text.get(), std::move(e.key));
    }
    texts.clear();
    if (bottomText) {
        manager->Bottomtext = bottomText;
        manager->ChangeSettingBottomtext();
        bottomText = nullptr;
    }
    return true;
}

void PendingLocalisation::Update() {
    if (HandOver()) engine::Object::Destroy(gameObject());
}

void LanguageListScroll::LateUpdate() {
    if (!pending_ || !scroll) return;
    // Lowered before the range checks, so an id outside the list is dropped and not tried again
    // each frame.
    pending_ = false;
    const int id = LanguageSelection::languageselectedNumber;
    // A list of one entry has nothing to scroll, and count - 1 would mean a division by zero
    // below.
    if (id < 0 || id >= count || count < 2) return;
    // A list shown for the first time has not been laid out yet.
    if (scroll->content) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(scroll->content.get());
    // 1 is the top and 0 the bottom: with 5 languages id 0 gives 1, id 2 gives 0.5 and id 4 gives
    // 0.
    scroll->SetVerticalNormalizedPosition(1.f - static_cast<float>(id) / static_cast<float>(count - 1));
}

// Builds the settings card from the top down and records its controls in out. A null manager is
// accepted: the rows that call it are still built and do nothing when clicked.
GameObject* BuildSettingsPanel(RectTransform* parent, UIManager* manager, HomePanels& out) {
    const engine::Ref<UIManager> ui = manager;
    GameObject* panel = nullptr;
    RectTransform* card = PanelWithCard("SettingsPanel", parent, {900, 1420}, panel);
    out.settingsPanel = panel;
    Localise(ui::MakeLabel(card, "Title", ui::Centre({700, 110}, {0, 620}), "", 68, {.color = Color::white}),
             "Settings");
    out.settingsCloseButton = CloseButton(card, panel);

    // Toggles: the icons are tinted by the sound manager, so their labels are dark on them.
    auto* sound = panel->AddComponent<Soundmanager>();
    out.soundmanager = sound;
    const engine::Ref<Soundmanager> soundRef = sound;
    Button* soundButton =
        ui::MakeButton(card, "SoundToggle", ui::Centre({360, 180}, {-200, 420}), nullptr, Color::white, [soundRef] {
            if (soundRef) soundRef->OnSoundClick();
        });
    Button* vibrationButton =
        ui::MakeButton(card, "VibrationToggle", ui::Centre({360, 180}, {200, 420}), nullptr, Color::white, [soundRef] {
            if (soundRef) soundRef->OnvibrationClick();
        });
    // Each toggle: its name above, a switch below that shows whether it is on.
    auto toggle = [](Button* button, const char* key, Soundmanager::Switch& sw) {
        Text* label = StretchedLabel(button->transform(), 40, kDarkText);
        label->rectTransform()->SetAnchors({0, 0.45f}, {1, 1});
        Localise(label, key);
        Image* track = ui::MakeImage(button->transform(), "Switch", ui::Centre({130, 62}, {0, -42}),
                                     engine::Shapes::RoundedRect(130, 62, 31), Soundmanager::kOnTrack, false);
        Image* knob = ui::MakeImage(track->transform(), "Knob", ui::Centre({50, 50}, {Soundmanager::kKnobTravel, 0}),
                                    engine::Shapes::Circle(64), Color::white, false);
        // sw refers to a member of the sound manager, so this is how it gets the parts of its
        // switch, built here in the on position.
        sw.track = track;
        sw.knob = knob->rectTransform();
    };
    toggle(soundButton, "Sound", sound->soundSwitch);
    toggle(vibrationButton, "Vibration", sound->vibrationSwitch);
    // Tinted states must not be overwritten by the buttons' own transition tints.
    for (Button* b : {soundButton, vibrationButton}) b->transition = engine::Selectable::Transition::None;
    sound->soundIcon = soundButton->gameObject()->GetComponent<Image>();
    sound->vibrationIcon = vibrationButton->gameObject()->GetComponent<Image>();
    out.soundButton = soundButton;
    out.vibrationButton = vibrationButton;

    const Vector2 rowSize{760, 130};
    float y = 220;
    // Each call places a row and moves y down by 160, which leaves 30 between rows 130 high: 220,
    // 60, -100, -260 and -420. The lambda captures by reference, so it must not outlive this
    // function.
    auto row = [&](const char* name, const char* key, std::function<void()> onClick) {
        Button* b = KeyButton(name, card, {0, y}, rowSize, kRow, key, std::move(onClick));
        y -= 160;
        return b;
    };
    // The handler is empty here because the language panel does not exist yet; BuildHomePanels
    // adds the one that opens it.
    out.languageButton = row("LanguageButton", "Language", [] {});
    out.rateButton = row("RateButton", "Rate Us", [ui] {
        if (ui) ui->RateGame();
    });
    out.privacyButton = row("PrivacyButton", "Privacy Policy", [ui] {
        if (ui) ui->PrivacyPolicy();
    });
    out.termsButton = row("TermsButton", "Terms of Use", [ui] {
        if (ui) ui->TermOfUse();
    });
    out.feedbackButton = row("FeedbackButton", "Feedback", [ui] {
        if (ui) ui->SendFeedBack();
    });

    Text* bottom =
        ui::MakeLabel(card, "Bottomtext", ui::Centre({820, 110}, {0, -620}), "", 38, {.color = Color::white});
    bottom->supportRichText = true;
    out.bottomText = bottom;
    if (Localizationmanager* localisation = Localizationmanager::ins.get()) {
        localisation->Bottomtext = bottom;
        localisation->ChangeSettingBottomtext();
    } else {
        bottom->text = Localizationmanager::BuildSettingBottomtext();
        PendingLocalisation::Get().bottomText = bottom;
    }
    return panel;
}

// Builds the language list with one row per language, and the Apply button. A row's click goes to
// LanguageUISetting, while Apply asks the manager to change the language and closes the panel.
GameObject* BuildLanguagePanel(RectTransform* parent, HomePanels& out) {
    GameObject* panel = nullptr;
    RectTransform* card = PanelWithCard("LanguagePanel", parent, {900, 1500}, panel);
    out.languagePanel = panel;
    Localise(ui::MakeLabel(card, "Title", ui::Centre({700, 110}, {0, 660}), "", 68, {.color = Color::white}),
             "Language");
    out.languageCloseButton = CloseButton(card, panel);

    Image* view =
        ui::MakeImage(card, "Viewport", ui::Centre({800, 1100}, {0, 20}), nullptr, Color(0.f, 0.f, 0.f, 0.25f));
    view->gameObject()->AddComponent<engine::RectMask2D>();
    RectTransform* content = ui::MakeRect(view->transform(), "Content", ui::Centre({0, 0}, {0, 0}));
    // Anchored along the viewport's top edge with its pivot at the top, so the content grows
    // downwards as its height is fitted to the rows.
    content->SetAnchors({0, 1}, {1, 1});
    content->SetPivot({0.5f, 1});
    content->SetSizeDelta({0, 0});
    content->SetAnchoredPosition({0, 0});
    auto* layout = content->gameObject()->AddComponent<engine::VerticalLayoutGroup>();
    layout->childForceExpandHeight = false;
    layout->spacing = 10;
    layout->padding = engine::RectOffset(10, 10, 10, 10);
    content->gameObject()->AddComponent<engine::ContentSizeFitter>()->verticalFit =
        engine::ContentSizeFitter::FitMode::PreferredSize;
    auto* scroll = view->gameObject()->AddComponent<engine::ScrollRect>();
    scroll->content = content;
    scroll->horizontal = false;
    out.languageScroll = scroll;
    auto* follow = panel->AddComponent<LanguageListScroll>();
    follow->scroll = scroll;
    follow->count = static_cast<int>(Languages().size());

    auto* list = panel->AddComponent<LanguageUISetting>();
    out.languageList = list;
    const engine::Ref<LanguageUISetting> listRef = list;
    out.languageButtons.clear();
    for (const LanguageInfo& language : Languages()) {
        const int id = language.id;
        Button* entry = ui::MakeButton(content, std::string("Language_") + language.tableName,
                                       ui::Centre({10, 10}, {0, 0}), nullptr, kRow, [listRef, id] {
                                           if (listRef) listRef->OnLanguageClick(id);
                                       });
        entry->gameObject()->AddComponent<engine::LayoutElement>()->SetPreferredHeight(110);
        Text* name =
            ui::MakeLabel(entry->transform(), "Name", ui::Centre({0, 0}, {0, 0}), "", 46, {.color = Color::white});
        ui::PlaceRect((name->rectTransform())->gameObject(), ui::Fill());
        // The mark is 60 wide and centred 60 from the right edge, so it starts 90 from it; ending
        // the name at 120 leaves 30 between them.
        name->rectTransform()->SetOffsetMin({40, 0});
        name->rectTransform()->SetOffsetMax({-120, 0});
        // Every language is listed in its own script, from the side that script starts on.
        name->alignment = language.rightToLeft ? TextAnchor::MiddleRight : TextAnchor::MiddleLeft;
        name->text = language.nativeName;
        Image* mark = ui::MakeImage(entry->transform(), "Mark", ui::Centre({60, 60}, {0, 0}), nullptr, kMark);
        mark->rectTransform()->SetAnchors({1, 0.5f}, {1, 0.5f});
        mark->rectTransform()->SetAnchoredPosition({-60, 0});
        // Otherwise the mark would catch a tap meant for the row beneath it.
        mark->raycastTarget = false;
        mark->gameObject()->SetActive(false);
        // Marks and buttons are added once per language in the order of Languages(), so an index
        // means the same entry in both lists.
        list->selectionImage.emplace_back(mark->gameObject());
        out.languageButtons.emplace_back(entry);
    }

    out.applyButton = KeyButton(
        "ApplyButton", card, {0, -640}, {500, 130}, kAccent, "Apply", [panelRef = engine::Ref<GameObject>(panel)] {
            if (Localizationmanager* manager = Localizationmanager::ins.get()) {
                manager->ChangeLanguage();
            } else {
                engine::Log::Warning("[HomePanels] no localisation manager to apply the language");
            }
            if (panelRef) panelRef->SetActive(false);
        });
    return panel;
}

GameObject* BuildRatePanel(RectTransform* parent, UIManager* manager, HomePanels& out) {
    const engine::Ref<UIManager> ui = manager;
    GameObject* panel = nullptr;
    RectTransform* card = PanelWithCard("RatePanel", parent, {860, 620}, panel);
    out.ratePanel = panel;
    Localise(ui::MakeLabel(card, "Question", ui::Centre({780, 200}, {0, 140}), "", 60, {.color = Color::white}),
             "Enjoying the games?");
    const engine::Ref<GameObject> panelRef = panel;
    out.rateNowButton = KeyButton("RateNow", card, {180, -170}, {340, 130}, kAccent, "Rate Us", [ui, panelRef] {
        if (ui) ui->RateGame();
        if (panelRef) panelRef->SetActive(false);
    });
    out.rateLaterButton = KeyButton("Later", card, {-180, -170}, {340, 130}, kRow, "Later", Hide(panel));
    if (manager) manager->RatePanel = panel;
    return panel;
}

GameObject* BuildNoInternetToast(RectTransform* parent, UIManager* manager, HomePanels& out) {
    Image* toast = ui::MakeImage(parent, "NoInternetToast", ui::Centre({860, 140}, {0, 260}), nullptr,
                                 Color(0.08f, 0.08f, 0.1f, 0.9f));
    RectTransform* rt = toast->rectTransform();
    // Anchored to the middle of the parent's bottom edge, so the 260 set next is measured from
    // there and not from the centre.
    rt->SetAnchors({0.5f, 0}, {0.5f, 0});
    rt->SetAnchoredPosition({0, 260});
    toast->raycastTarget = false;
    GameObject* go = toast->gameObject();
    go->SetActive(false);
    Localise(StretchedLabel(go->transform(), 46, Color::white), "No Internet Connection");
    go->AddComponent<engine::CanvasGroup>();
    go->AddComponent<ToastDeactivate>();

    // The fade lasts 2 seconds: in by 0.25, full until 1.75, then out. The event fires at 2, when
    // alpha is back at 0.
    auto clip = engine::AnimationClip::Create(ShowToast::kClip);
    // The untyped form: the typed one registers the group's properties re-entrantly on first use.
    clip->SetCurve("", typeid(engine::CanvasGroup), "alpha",
                   engine::AnimationCurve({{0.f, 0.f}, {0.25f, 1.f}, {1.75f, 1.f}, {2.f, 0.f}}));
    clip->AddEvent(engine::AnimationEvent(2.f, "deactivate"));
    auto* animation = go->AddComponent<engine::Animation>();
    animation->playAutomatically = false;
    animation->AddClip(clip, ShowToast::kClip);
    animation->clip = clip;

    // The controller has its own object because the toast starts inactive, and components on an
    // inactive object get no updates.
    auto* show = GameObject::Create("ToastController", parent)->AddComponent<ShowToast>();
    show->NoiternetToast = go;
    out.toast = go;
    out.showToast = show;
    if (manager) manager->NoiternetToast = go;
    return go;
}

HomePanels BuildHomePanels(RectTransform* parent, UIManager* manager) {
    HomePanels out;
    if (!parent) {
        engine::Log::Error("[HomePanels] no parent to build the home panels under");
        return out;
    }
    // Later siblings are drawn over earlier ones, so this order puts the language panel above the
    // settings and the toast above the panels.
    BuildSettingsPanel(parent, manager, out);
    BuildLanguagePanel(parent, out);
    BuildRatePanel(parent, manager, out);
    BuildNoInternetToast(parent, manager, out);
    // The language screen opens over the settings.
    if (Button* language = out.languageButton.get()) {
        // Captures a copy of the panel's handle, since out need not exist any more when the button
        // is clicked.
        language->onClick.AddPersistentListener([p = out.languagePanel] {
            if (p) p->SetActive(true);
        });
    }
    return out;
}

}  // namespace shell
