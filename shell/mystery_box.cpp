/*
 * Takes the mystery box from request to opened game, drives the fortune-cookie pop-up, and builds
 * the box's panel from plain UI parts. Static hooks lead into the box: a tile's request or a panel
 * title ends in SetText, which settles the offered tile, and the ad asked for by the unlock button
 * comes back as a reward that runs MysteryAnim. That unlocks the tile, takes it off the shared
 * locked list and starts a timed sequence, while CloseMysteryBox restores the closed look. The
 * cookie runs on timers: the tap draws the fortune, then the cookie breaks, then the cross
 * appears.
 */
#include "shell/mystery_box.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/assets/shapes.h"
#include "engine/core/random.h"
#include "engine/tween/tween.h"
#include "engine/ui/builders.h"
#include "engine/ui/rect_transform.h"
#include "shell/favourites.h"
#include "shell/game_api.h"
#include "shell/game_item_ui.h"
#include "shell/localization_manager.h"
#include "shell/reward_hooks.h"
#include "shell/ui_manager.h"

namespace shell {

using engine::GameObject;
using engine::Log;
using engine::Ref;
using engine::Vector3;

namespace {
// Accepts an unset or destroyed ref, so callers can switch optional parts without checking each
// one.
void Show(const Ref<GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}
// Returns the list itself and not a copy, so erasing through it changes the shared list. The
// manager's list is used while a manager exists, the static one otherwise; fetch it anew instead
// of keeping the reference.
std::vector<Ref<GameItemUI>>& LockedGames() {
    return UIManager::ins ? UIManager::ins->MysteryGames : GameItemUI::MysteryGames;
}
}  // namespace

// ---------------------------------------------------------------- mystery box

Ref<MystryBoxGameLoading> MystryBoxGameLoading::instance;

// The lambdas capture nothing and look the box up through Find at each call, so they also serve a
// box that is not awake yet. The listener ids live in statics because RemoveHooks needs them.
void MystryBoxGameLoading::InstallHooks() {
    mysteryRequestListener_ = GameItemUI::mysteryBoxRequested.Add([](GameItemUI* tile) {
        UIManager* ui = UIManager::ins.get();
        if (!ui) return;
        // The panel is shown before the tile is stored, so if a title event on the way picks the
        // first locked tile, the lines below still replace it with the requested one.
        ui->ShowMysteryBox(true);
        MystryBoxGameLoading* box = Find();
        if (!box) return;
        const std::string shown = tile ? tile->shownName() : std::string(kMysteryTitle);
        // A favourites copy stands for its original: the box unlocks the tile listed as locked, so
        // the unlock takes that tile off the list.
        box->game = tile;
        // Compares shown names and does not stop at a hit: if several locked tiles share the name,
        // the last one becomes the game. With no match the requesting tile stays.
        for (const Ref<GameItemUI>& locked : LockedGames())
            if (locked && tile && locked->shownName() == shown) {
                box->game = locked;
                if (auto* press = locked->GetComponentInChildren<ButtonLongPress>(true)) press->isReady = true;
            }
        // Titled once the game is known, so the box offers its ad only for a game still locked.
        box->SetText(shown);
    });
    mysteryTitleListener_ = UIManager::mysteryPanelTitled.Add([](GameObject*, const std::string& title) {
        if (MystryBoxGameLoading* box = Find()) box->SetText(title);
    });
    // The key is the one ShowrewardedAd asks with, which is how a finished ad finds its way back
    // to the box.
    RewardHooks::Register(kAdType, [](const std::string&) {
        if (MystryBoxGameLoading* box = Find())
            box->MysteryAnim();
        else
            Log::Warning("[MysteryBox] a reward arrived with no mystery box in the scene");
    });
}

void MystryBoxGameLoading::RemoveHooks() {
    GameItemUI::mysteryBoxRequested.Remove(mysteryRequestListener_);
    UIManager::mysteryPanelTitled.Remove(mysteryTitleListener_);
    RewardHooks::Unregister(kAdType);
}

// Only Awake sets the instance, so a panel hidden since it was built is reached through the
// manager; the true argument includes inactive children. The result is null when neither way finds
// a box, and callers must check it.
MystryBoxGameLoading* MystryBoxGameLoading::Find() {
    if (instance) return instance.get();
    if (UIManager* ui = UIManager::ins.get(); ui && ui->MysteryBoxPanel)
        return ui->MysteryBoxPanel->GetComponentInChildren<MystryBoxGameLoading>(true);
    return nullptr;
}

void MystryBoxGameLoading::Awake() {
    // A later box destroys its whole game object and returns before InstallHooks, so the instance
    // stays with the first box.
    if (instance && instance.get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    instance = this;
    InstallHooks();
}

void MystryBoxGameLoading::OnDestroy() {
    // A duplicate passes through here too when it is destroyed, and it must not clear the first
    // box's instance.
    if (instance.get() == this) instance = nullptr;
}

// A case-sensitive substring search in array order: "Hammer Nail Art" contains both "Hammer Nail"
// and "Nail Art" and yields "Hammer Nail", which stands earlier. The returned view points at a
// literal and not into gameName, so it outlives the argument.
std::string_view MystryBoxGameLoading::AnimationKey(std::string_view gameName) {
    static constexpr std::string_view kKeys[] = {"Popit",       "Go Farming",   "Sand Cutting", "Pencil Sharpener",
                                                 "Slime",       "Soap Cutting", "Squid",        "Squish Toys",
                                                 "Hammer Nail", "Nail Art",     "Destructor"};
    for (std::string_view key : kKeys)
        if (gameName.find(key) != std::string_view::npos) return key;
    return {};
}

GameObject* MystryBoxGameLoading::AnimationFor(std::string_view gameName) const {
    const std::string_view key = AnimationKey(gameName);
    // These texts must be spelled exactly as in AnimationKey, because they are compared for
    // equality; a key added there without a row here gets no animation. The rows point at the
    // fields, so nothing is copied.
    const std::pair<std::string_view, const Ref<GameObject>*> table[] = {{"Popit", &PopitdeluxeAnim},
                                                                         {"Go Farming", &FarmingAnim},
                                                                         {"Sand Cutting", &SandcuttingAnim},
                                                                         {"Pencil Sharpener", &SharpenerAnim},
                                                                         {"Slime", &SlimeAnim},
                                                                         {"Soap Cutting", &soapcuttingAnim},
                                                                         {"Squid", &SquidAnim},
                                                                         {"Squish Toys", &squishAnim},
                                                                         {"Hammer Nail", &hammeranim},
                                                                         {"Nail Art", &nailaim},
                                                                         {"Destructor", &destructoranim}};
    for (const auto& [text, anim] : table)
        if (!key.empty() && text == key) return anim->get();
    return nullptr;
}

// Only a title containing kMysteryTitle picks a tile. Any other title leaves the game as it is, so
// a caller that names one particular tile has to set the game first.
void MystryBoxGameLoading::SetText(const std::string& name) {
    if (nameText) nameText->text = name;
    auto& locked = LockedGames();
    // Destroyed tiles go before front() is read, so the offer falls on a tile that still exists.
    std::erase_if(locked, [](const Ref<GameItemUI>& t) { return !t; });
    if (name.find(kMysteryTitle) != std::string::npos) {
        // The box offers the first locked tile; with none left it holds nothing, not the last one it opened.
        game = locked.empty() ? Ref<GameItemUI>() : locked.front();
        if (game)
            if (auto* press = game->GetComponentInChildren<ButtonLongPress>(true)) press->isReady = true;
    }
    // With nothing left to unlock there is no ad to offer: the box says so instead.
    const bool nothingLeft = !HasGameToUnlock();
    // Switched both ways, because an earlier call may have hidden the button and CloseMysteryBox
    // shows it whether or not a game is left.
    Show(unlockbutton, !nothingLeft);
    if (nameText) nameText->text = Localizationmanager::LocalizeText(nothingLeft ? kAllUnlocked : name);
}

bool MystryBoxGameLoading::HasGameToUnlock() const { return game && game->isGameLocked(); }

// Checks again at the click, since the button's visibility alone does not prove that a locked game
// is held. Nothing is unlocked here; that waits for the reward.
void MystryBoxGameLoading::ShowrewardedAd() {
    if (!HasGameToUnlock()) {
        Log::Info("[MysteryBox] no locked game left: no ad is offered");
        Show(unlockbutton, false);
        if (nameText) nameText->text = Localizationmanager::LocalizeText(kAllUnlocked);
        return;
    }
    if (!RequestRewarded(kAdType)) Log::Warning("[MysteryBox] no ad layer to ask for the rewarded ad");
}

// The unlock and the list change happen at once and the sequence is only display, so the game is
// unlocked even if the panel is hidden when the reward arrives.
void MystryBoxGameLoading::MysteryAnim() {
    if (!game) {
        Log::Warning("[MysteryBox] no locked game left to unlock");
        return;
    }
    game->Unlock();
    auto& locked = LockedGames();
    // This moves the offer on: with Hammer Nail and Destructor listed, unlocking the first leaves
    // Destructor at the front for the next general title.
    std::erase_if(locked, [this](const Ref<GameItemUI>& t) { return !t || t == game; });
    const std::string name = game->gameObject()->name;
    if (UIManager* ui = UIManager::ins.get()) {
        ui->MysterybuttonStatus();
        // Searches by the game object's name, not the shown name. The static map further down is
        // searched as well and needs no manager.
        for (auto& go : ui->FindGameObjectsWithName(name)) Show(go, false);
    }
    if (auto it = GameItemUI::gameObjectsByName.find(name); it != GameItemUI::gameObjectsByName.end())
        for (auto& go : it->second) Show(go, false);
    if (gameObject()->activeInHierarchy()) StartCoroutine(OpeningSequence());
}

// The lid opens at 0 s, the game's own animation starts at 0.4 s, and the opened box with name and
// icon follows at 0.8 s.
engine::Routine MystryBoxGameLoading::OpeningSequence() {
    Show(frontupper, true);
    Show(capanim, true);
    Show(cap, false);
    co_await engine::WaitForSeconds(kStepSeconds);
    // The game is read after the wait, when the ref may be empty. The name is then empty too, no
    // animation is found, and the sequence still runs to its end.
    const std::string name = game ? game->gameObject()->name : std::string();
    if (GameObject* anim = AnimationFor(name)) anim->SetActive(true);
    co_await engine::WaitForSeconds(kStepSeconds);
    Show(frontupper, false);
    Show(fromlower, true);
    Show(unlockbutton, true);
    Show(Squid, true);
    if (gamebuttonsText) gamebuttonsText->text = Localizationmanager::LocalizeText(name);
    if (openedIcon && game && game->icon) openedIcon->sprite = game->icon->sprite;
}

// The box is reset before the game starts, so it is not left open behind it. The event name comes
// from the shown name, for example "Hammer Nail_Clicked".
void MystryBoxGameLoading::EnterGame() {
    if (!game) return;
    UIManager::LogEvent(game->shownName() + "_Clicked");
    CloseMysteryBox();
    game->ActivatePrefab();
}

// Restores the visibility BuildMysteryBoxPanel starts with. The game is kept, which EnterGame
// relies on right after this call, and the panel itself stays on: the close button hides it
// through the manager.
void MystryBoxGameLoading::CloseMysteryBox() {
    Show(capanim, false);
    Show(fromlower, false);
    Show(frontupper, true);
    Show(cap, true);
    Show(unlockbutton, true);
    for (auto& icon : gameIcons) Show(icon, false);
    Show(gamebuttons, false);
}

// ---------------------------------------------------------------- guarded button

void ButtonClickController_Mystry::OnEnable() {
    if (buttonToClick) buttonToClick->SetInteractable(false);
    Show(DownloadingAnim, true);
    Invoke("EnableButton", kWaitSeconds, [this] { EnableButton(); });
}

void ButtonClickController_Mystry::EnableButton() {
    Show(DownloadingAnim, false);
    if (buttonToClick) buttonToClick->SetInteractable(true);
}

void ButtonClickController_Mystry::TriggerButtonClick() {
    if (buttonToClick) buttonToClick->onClick.Invoke();
}

// ---------------------------------------------------------------- fortune cookie

void FortuneCookieManager::OnEnable() {
    // Only the whole cookie until it is tapped; the slip waits inside it.
    Show(wholeCookie, true);
    Show(leftHalf, false);
    Show(rightHalf, false);
    if (wholeCookie) Show(slip, false);
    if (auto* rt = engine::RectTransform::Of(gameObject())) {
        // With anchors at opposite corners and zero offsets the pop-up fills its parent, whatever
        // position and scale it came with.
        rt->SetAnchors({0, 0}, {1, 1});
        rt->SetOffsetMin({0, 0});
        rt->SetOffsetMax({0, 0});
        rt->SetAnchoredPosition({0, 0});
        rt->SetLocalPosition(Vector3::zero);
        rt->SetLocalScale(Vector3::one);
    }
    if (tapToOpenText)
        engine::DO::LocalRotate(tapToOpenText->transform(), Vector3(0, 0, 2), 0.5f)
            .SetEase(engine::Ease::Linear)
            .SetLoops(-1, engine::LoopType::Yoyo);
    // Grows to 1.225 in 0.5 s and shrinks back in the next 0.5 s. The loop count of -1 never ends
    // by itself, so openCookieBtn has to kill this tween.
    if (Cookie)
        engine::DO::Scale(Cookie->transform(), Vector3(1.225f, 1.225f, Cookie->transform()->localScale().z), 0.5f)
            .SetEase(engine::Ease::Linear)
            .SetLoops(-1, engine::LoopType::Yoyo);
    if (TapButton) {
        // OnEnable runs at each showing; dropping the previous listener first keeps one tap from
        // opening the cookie twice.
        TapButton->onClick.RemoveListener(tapListener_);
        Ref<FortuneCookieManager> self = this;
        tapListener_ = TapButton->onClick.AddListener([self] {
            if (self) self->openCookieBtn();
        });
    }
}

// The piece after the last newline counts even when empty, so "a\nb" has two lines and "a\nb\n"
// has three. Index 5 with two lines wraps to 1 and gives "b". A negative index gives the first
// line, and a missing file an empty string.
std::string FortuneCookieManager::Fortune(int index) const {
    std::vector<std::string> lines;
    if (fortuneTextFile) {
        const std::string& text = fortuneTextFile->text;
        size_t start = 0;
        for (size_t nl; (nl = text.find('\n', start)) != std::string::npos; start = nl + 1)
            lines.push_back(text.substr(start, nl - start));
        lines.push_back(text.substr(start));
    }
    if (lines.empty()) return {};
    if (index >= static_cast<int>(lines.size())) {
        Log::Warning("[FortuneCookie] the fortune list has fewer than " + std::to_string(kFortunesDrawn) + " lines");
        index %= static_cast<int>(lines.size());
    }
    return lines[static_cast<size_t>(std::max(index, 0))];
}

void FortuneCookieManager::openCookieBtn() {
    // Hidden first, so a second tap cannot draw another fortune or schedule another break.
    if (TapButton) TapButton->gameObject()->SetActive(false);
    Show(tapToOpenText, false);
    if (Cookie) {
        // The endless pulse must stop before the new scale starts, or both would write the
        // cookie's scale.
        engine::TweenManager::Kill(Cookie->transform());
        engine::DO::Scale(Cookie->transform(), Vector3(1.175f, 1.175f, Cookie->transform()->localScale().z), 0.5f)
            .SetEase(engine::Ease::Linear);
    }
    if (cookieOpenedText) cookieOpenedText->text = Fortune(engine::Random::Range(0, kFortunesDrawn));
    Invoke("Break", kBreakDelaySeconds, [this] { Break(); });
}

// Each piece is optional: without all three drawn cookie parts, the animator, sound, particles and
// slip still play their part.
void FortuneCookieManager::Break() {
    if (Cookie)
        if (auto* animator = Cookie->GetComponent<engine::Animator>()) animator->SetTrigger("openCookie");
    if (breakSound) breakSound->Play();
    Show(particles, true);
    // The cookie cracks: the halves part and tip away, and the slip grows out of the gap.
    if (wholeCookie && leftHalf && rightHalf) {
        Show(wholeCookie, false);
        for (GameObject* half : {leftHalf.get(), rightHalf.get()}) {
            // The sign mirrors the halves: the left one goes to x -150 turned by 28 degrees, the
            // right one to x 150 turned by -28.
            const float side = half == leftHalf.get() ? -1.f : 1.f;
            Show(half, true);
            engine::DO::LocalMove(half->transform(), Vector3(side * 150.f, -40.f, 0), kOpenSeconds)
                .SetEase(engine::Ease::OutBack);
            engine::DO::LocalRotate(half->transform(), Vector3(0, 0, -side * 28.f), kOpenSeconds)
                .SetEase(engine::Ease::OutBack);
        }
    }
    if (slip) {
        Show(slip, true);
        // Set before the tween is created, so the slip grows from 0.15 to full size.
        slip->transform()->SetLocalScale(Vector3(0.15f, 0.15f, 1));
        engine::DO::Scale(slip->transform(), Vector3::one, kOpenSeconds).SetEase(engine::Ease::OutBack);
    }
    // The callback holds its own ref to the cross instead of this object. The cross appears 1.5 s
    // after the break, 2 s after the tap.
    Ref<GameObject> cross = CookieCross;
    Invoke("ShowCross", kCrossDelaySeconds, [cross] { Show(cross, true); });
}

}  // namespace shell

// ---------------------------------------------------------------- scene building

namespace shell {

namespace {
// Both anchors sit at the parent's centre, so size is the part's real size and pos its offset from
// that centre, whatever the parent measures.
GameObject* Part(GameObject* parent, const std::string& name, engine::Vector2 pos, engine::Vector2 size,
                 engine::Color color, bool active) {
    GameObject* go = GameObject::Create(name, parent->transform());
    auto* rt = go->AddComponent<engine::RectTransform>();
    rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(pos);
    go->AddComponent<engine::Image>()->color = color;
    go->SetActive(active);
    return go;
}
// The object needs its Image before this call, as Part provides, because the button takes it as
// its target graphic.
engine::Button* ButtonOn(GameObject* go) {
    auto* button = go->AddComponent<engine::Button>();
    button->targetGraphic = go->GetComponent<engine::Image>();
    return button;
}
}  // namespace

// A null parent gives a root panel, and a null manager only skips the registration and the hiding
// on close.
GameObject* BuildMysteryBoxPanel(engine::RectTransform* parent, UIManager* ui) {
    GameObject* panel = GameObject::Create("MysteryBoxPanel", parent ? parent->transform() : nullptr);
    auto* rt = panel->AddComponent<engine::RectTransform>();
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetSizeDelta({0, 0});
    panel->AddComponent<engine::Image>()->color = engine::Color(0, 0, 0, 0.6f);
    auto* box = panel->AddComponent<MystryBoxGameLoading>();

    // One card holds the title, the box, its buttons, the opened game and the close button.
    GameObject* card = Part(panel, "Card", {0, 0}, {940, 1320}, engine::Color(0.16f, 0.14f, 0.26f, 0.97f), true);
    card->GetComponent<engine::Image>()->sprite = engine::Shapes::RoundedRect(128, 128, 36);
    card->GetComponent<engine::Image>()->type = engine::Image::Type::Sliced;

    GameObject* title = Part(card, "Title", {0, 520}, {900, 140}, engine::Color(0, 0, 0, 0), true);
    box->nameText = engine::ui::MakeLabel(title, "Label", engine::ui::Fill(), MystryBoxGameLoading::kMysteryTitle, 72);
    const engine::Color wood(0.62f, 0.38f, 0.78f), lid(0.95f, 0.72f, 0.25f);
    // The lower and upper fronts share one place and size, so the sequence can swap them without a
    // jump. The closed pair starts visible, the opened pair hidden.
    box->fromlower = Part(card, "FromLower", {0, -60}, {420, 300}, wood, false);
    box->frontupper = Part(card, "FrontUpper", {0, -60}, {420, 300}, wood, true);
    box->cap = Part(card, "Cap", {0, 120}, {460, 90}, lid, true);
    box->capanim = Part(card, "CapOpen", {180, 210}, {460, 90}, lid, false);
    box->capanim->transform()->SetLocalRotation(engine::Quaternion::Euler(0, 0, 30));
    // A gift box: a ribbon down the box and over the lid, a question mark on the closed front.
    const engine::Color ribbon(0.98f, 0.86f, 0.4f);
    // Ribbons are children of their part, so they appear and vanish with it.
    for (GameObject* part : {box->fromlower.get(), box->frontupper.get()})
        Part(part, "Ribbon", {0, 0}, {70, 300}, ribbon, true);
    for (GameObject* part : {box->cap.get(), box->capanim.get()})
        Part(part, "Ribbon", {0, 0}, {80, 90}, engine::Color(0.9f, 0.55f, 0.2f), true);
    engine::ui::MakeLabel(box->frontupper.get(), "Question", engine::ui::Centre({200, 200}, {0, 0}), "?", 150,
                          {.color = engine::Color(0.45f, 0.2f, 0.55f, 1.f)});

    GameObject* unlock = Part(card, "Unlock", {0, -340}, {520, 130}, engine::Color(0.3f, 0.7f, 0.45f), true);
    engine::ui::MakeLabel(unlock, "Label", engine::ui::Fill(), "Unlock", 52);
    box->unlockbutton = unlock;
    // The listeners hold a ref and test it, so a click after the box is destroyed does nothing.
    Ref<MystryBoxGameLoading> self = box;
    ButtonOn(unlock)->onClick.AddPersistentListener([self] {
        if (self) self->ShowrewardedAd();
    });

    // The opened box's reward: the play button rides on the object the sequence shows last.
    box->Squid = Part(card, "Opened", {0, 0}, {0, 0}, engine::Color(0, 0, 0, 0), false);
    // The group's own image is transparent and only carries the reward, so it must not catch
    // clicks.
    box->Squid->GetComponent<engine::Image>()->raycastTarget = false;
    box->openedIcon = engine::ui::MakeImage(box->Squid.get(), "GameIcon", engine::ui::Centre({240, 240}, {0, 300}),
                                            nullptr, engine::Color::white, false);
    box->openedIcon->preserveAspect = true;
    // Play spans y -565 to -435 and Unlock -405 to -275, so the two do not overlap when both are
    // visible after the opening.
    GameObject* play = Part(box->Squid.get(), "Play", {0, -500}, {620, 130}, engine::Color(0.95f, 0.42f, 0.52f), true);
    // One object serves both fields: the sequence shows it as Squid, and CloseMysteryBox hides it
    // as gamebuttons.
    box->gamebuttons = box->Squid;
    box->gamebuttonsText = engine::ui::MakeLabel(play, "Label", engine::ui::Fill(), "", 48);
    ButtonOn(play)->onClick.AddPersistentListener([self] {
        if (self) self->EnterGame();
    });

    GameObject* close = Part(card, "Close", {390, 570}, {110, 110}, engine::Color(0.3f, 0.3f, 0.35f), true);
    close->GetComponent<engine::Image>()->sprite = engine::Shapes::Circle(128);
    engine::ui::MakeLabel(close, "Label", engine::ui::Fill(), "x", 60);
    Ref<UIManager> uiRef = ui;
    ButtonOn(close)->onClick.AddPersistentListener([self, uiRef] {
        if (self) self->CloseMysteryBox();
        if (uiRef) uiRef->hideMystery();
    });

    panel->SetActive(false);
    // Find falls back to this field, which is how the hooks reach the box while its panel is
    // hidden.
    if (ui) ui->MysteryBoxPanel = panel;
    MystryBoxGameLoading::InstallHooks();
    return panel;
}

}  // namespace shell
