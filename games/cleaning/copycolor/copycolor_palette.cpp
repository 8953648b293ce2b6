/*
 * Runs the row of colour buttons and the pool of sound players for the colouring game. A click
 * goes from the button to the palette manager, which passes the index to the colour manager and
 * then moves the highlight; a button's place in colorButtons is its palette index throughout.
 * Buttons are reused between pictures: SetupPalette shows as many as the palette needs and parks
 * the rest, and DisableColorButton shrinks one away and reports back when it is gone. Sound
 * players move between an idle queue and an active list, and a coroutine returns each one after
 * its sound ends.
 */
#include "games/cleaning/copycolor/copycolor_palette.h"

#include <algorithm>

#include "engine/core/format.h"
#include "engine/tween/tween.h"
#include "games/cleaning/copycolor/copycolor.h"

namespace games::copycolor {

using engine::GameObject;
using engine::Log;
using engine::fmt::Format;

// ---------------------------------------------------------------- buttons

void CopyColorUIButton::Initialize(int index, engine::Color color, CopyColorUIManager* manager) {
    colorIndex = index;
    uiManager = manager;
    // Parts that are already set are kept; the search only fills empty references. For the colour
    // image it looks at direct children, not deeper ones.
    if (!outlineImage) outlineImage = GetComponent<engine::Image>();
    if (!colorImage) {
        engine::Transform* t = transform();
        for (int i = 0; i < t->childCount(); ++i)
            if (t->GetChild(i)->gameObject()->name == "Actual Color Image")
                colorImage = t->GetChild(i)->gameObject()->GetComponent<engine::Image>();
    }
    if (!button) button = GetComponent<engine::Button>();
    if (auto* image = colorImage.get()) image->color = color;
    if (auto* b = button.get()) {
        // Initialize runs again for each new picture, so the old listener has to go first;
        // otherwise one click would select the colour several times.
        b->onClick.RemoveAllListeners();
        // Holds a reference that is checked at the click instead of a bare pointer, as the
        // listener may outlive the button.
        b->onClick.AddListener([self = Self<CopyColorUIButton>()] {
            if (auto* s = self.get()) s->OnClick();
        });
    }
}

void CopyColorUIButton::OnClick() {
    if (auto* manager = uiManager.get()) manager->OnColorSelected(colorIndex);
}

void CopyColorUIButton::SetSelected(bool selected) {
    // The duration falls back to 0.2 seconds for a button that has no manager.
    engine::DO::Scale(transform(), selected ? 1.2f : 1.f, uiManager ? uiManager->selectSeconds : 0.2f)
        .SetEase(engine::Ease::OutQuad);
}

// ---------------------------------------------------------------- the palette

CopyColorUIButton* CopyColorUIManager::MakeButton(engine::Transform* parent) {
    auto* prefab = colorButtonPrefab.get();
    if (!prefab) return nullptr;
    auto* button = engine::Instantiate(prefab, parent);
    if (!button) return nullptr;
    button->transform()->SetLocalScale(engine::Vector3::one);
    return button;
}

void CopyColorUIManager::Awake() {
    if (!unusedButtonsParent) {
        auto* parked =
            GameObject::Create("UnusedColorButtons", paletteContainer ? paletteContainer.get() : transform());
        parked->AddComponent<engine::RectTransform>();
        // Parked buttons take no part in the palette's row.
        parked->AddComponent<engine::LayoutElement>()->SetIgnoreLayout(true);
        unusedButtonsParent = parked->transform();
    }
    // Made ahead and parked inactive, so that a palette of up to this many colours needs no new
    // buttons when it is shown.
    for (int i = 0; i < kPrecreatedButtons; ++i)
        if (auto* button = MakeButton(unusedButtonsParent.get())) {
            button->gameObject()->SetActive(false);
            colorButtons.push_back(button);
        }
}

// Only ever grows the list; surplus buttons are parked by SetupPalette.
void CopyColorUIManager::EnsureButtonCount(int needed) {
    while (static_cast<int>(colorButtons.size()) < needed) {
        auto* button = MakeButton(paletteContainer ? paletteContainer.get() : transform());
        // Without a prefab the count would never rise, so the loop has to end here.
        if (!button) return;
        colorButtons.push_back(button);
    }
}

void CopyColorUIManager::SetupPalette() {
    auto* manager = colorManager.get();
    if (!manager) {
        Log::Error("[CopyColorUIManager] \xE2\x9D\x8C Color Manager reference is missing!");
        return;
    }
    auto* container = paletteContainer.get();
    auto* layout = container ? container->gameObject()->GetComponent<engine::HorizontalLayoutGroup>() : nullptr;
    // The layout was switched off a second after the previous palette appeared and must be on
    // again to place the new buttons.
    if (layout) layout->SetEnabled(true);
    const std::vector<Color32>& colours = manager->GetPalette();
    if (colours.empty()) {
        Log::Error("[CopyColorUIManager] \xE2\x9D\x8C No palette found!");
        return;
    }
    EnsureButtonCount(static_cast<int>(colours.size()));
    for (size_t i = 0; i < colorButtons.size(); ++i) {
        auto* button = colorButtons[i].get();
        if (!button) continue;
        // A shrink still under way from the last picture must not hide the button it shows now.
        engine::TweenManager::Kill(button->transform());
        button->transform()->SetLocalScale(engine::Vector3::one);
        if (i < colours.size()) {
            button->Initialize(static_cast<int>(i), static_cast<engine::Color>(colours[i]), this);
            button->gameObject()->SetActive(true);
            if (container) {
                button->transform()->SetParent(container, false);
                // Buttons are visited by index and each is moved to the end, so the row finishes
                // in palette order even when some come back from the parking place and others
                // never left.
                button->transform()->SetAsLastSibling();
            }
        } else {
            button->gameObject()->SetActive(false);
            if (auto* parked = unusedButtonsParent.get()) button->transform()->SetParent(parked, false);
        }
    }
    UpdateSelectionOutline(-1);
    if (layout) {
        // A timer left from the previous palette would switch the layout off too early for this
        // one.
        if (layoutOff_.running()) StopCoroutine(layoutOff_);
        layoutOff_ = StartCoroutine(LayoutOffAfter(1.f));
    }
}

engine::Routine CopyColorUIManager::LayoutOffAfter(float realSeconds) {
    // The container is looked up again after the wait, since it may have gone in the meantime.
    co_await engine::WaitForSecondsRealtime(realSeconds);
    // Buttons removed later leave the others where they are.
    if (auto* container = paletteContainer.get())
        if (auto* layout = container->gameObject()->GetComponent<engine::HorizontalLayoutGroup>())
            layout->SetEnabled(false);
}

void CopyColorUIManager::OnColorSelected(int index) {
    if (auto* manager = colorManager.get()) manager->OnColorSelected(index);
    UpdateSelectionOutline(index);
}

// With -1 no position matches, so every button goes back to its normal size.
void CopyColorUIManager::UpdateSelectionOutline(int index) {
    currentSelectedIndex = index;
    for (size_t j = 0; j < colorButtons.size(); ++j)
        if (auto* button = colorButtons[j].get()) button->SetSelected(static_cast<int>(j) == index);
}

void CopyColorUIManager::DisableColorButton(int index) {
    if (index < 0 || index >= static_cast<int>(colorButtons.size())) return;
    auto* button = colorButtons[index].get();
    if (!button) return;
    // A selection tween may still be running on the same scale and would work against the shrink.
    engine::TweenManager::Kill(button->transform());
    // The tween can finish after either object is destroyed, so the callback holds references and
    // checks both before touching them.
    engine::Ref<CopyColorUIManager> self = this;
    engine::Ref<CopyColorUIButton> shrinking = button;
    engine::DO::Scale(button->transform(), 0.f, shrinkSeconds)
        .SetEase(engine::Ease::OutQuad)
        .OnComplete([self, shrinking, index] {
            auto* ui = self.get();
            auto* b = shrinking.get();
            if (!ui || !b) return;
            b->gameObject()->SetActive(false);
            if (auto* parked = ui->unusedButtonsParent.get()) b->transform()->SetParent(parked, false);
            // Back to full size while hidden, so that the button is not still at scale zero when
            // it is next used.
            b->transform()->SetLocalScale(engine::Vector3::one);
            Log::Info(Format("Color button at index {0} disabled after animation.", index));
            // The colour manager hears of it only after the shrink has ended and the button is
            // parked. The entry stays in colorButtons, so the other indices do not shift.
            if (auto* manager = ui->colorManager.get()) manager->OnColorButtonGone(index);
        });
}

void CopyColorUIManager::ResetPalette() {
    for (auto& b : colorButtons) {
        auto* button = b.get();
        // Inactive buttons are already parked, so only the visible ones are moved.
        if (!button || !button->gameObject()->activeSelf()) continue;
        if (auto* parked = unusedButtonsParent.get()) button->transform()->SetParent(parked, false);
        button->transform()->SetLocalScale(engine::Vector3::one);
        button->gameObject()->SetActive(false);
    }
    UpdateSelectionOutline(-1);
}

// ---------------------------------------------------------------- the sound pool

engine::Ref<CopyTheColorAudioPoolManager> CopyTheColorAudioPoolManager::instance;

// Creates the pool on first use as a child of the game's object, so it is destroyed together with
// the game. Null, with a warning, when no such object is found.
CopyTheColorAudioPoolManager* CopyTheColorAudioPoolManager::Instance() {
    if (auto* live = instance.get()) return live;
    GameObject* host = nullptr;
    if (auto* manager = engine::FindObjectOfType<CopyColorManager>()) host = manager->gameObject();
    if (!host) host = GameObject::Find("CopyColorManager");
    if (!host) host = GameObject::Find("Copy The Colors(Clone)");
    if (!host) {
        Log::Warning("[CopyTheColorAudioPoolManager] CopyColorManager not found in scene.");
        return nullptr;
    }
    auto* go = GameObject::Create("CopyTheColorAudioPoolManager", host->transform());
    go->AddComponent<CopyTheColorAudioPoolManager>();
    // Returns what Awake registered rather than the component just added, so callers get the one
    // shared pool.
    return instance.get();
}

void CopyTheColorAudioPoolManager::Awake() {
    // A second pool removes itself and returns before filling its queue, leaving the registered
    // one as it was.
    if (instance && instance.get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    instance = this;
    // Called for its effect: it makes the template if none was set, and the loop below clones it.
    AudioSourcePrefab();
    for (int i = 0; i < poolSize; ++i) {
        auto* copy = engine::Instantiate(audioSourcePrefab.get(), transform());
        if (!copy) break;
        copy->gameObject()->SetActive(false);
        pool.push_back(copy);
    }
}

void CopyTheColorAudioPoolManager::OnEnable() { StopAllActive(); }

void CopyTheColorAudioPoolManager::OnDestroy() {
    StopAllActive();
    // Only the registered pool clears the reference; a duplicate being destroyed must not
    // unregister the live one.
    if (instance.get() == this) instance = nullptr;
}

engine::AudioSource* CopyTheColorAudioPoolManager::AudioSourcePrefab() {
    if (!audioSourcePrefab) {
        auto* go = GameObject::Create("PooledAudioSource", transform());
        auto* source = go->AddComponent<engine::AudioSource>();
        source->playOnAwake = false;
        go->SetActive(false);
        audioSourcePrefab = source;
    }
    return audioSourcePrefab.get();
}

engine::AudioSource* CopyTheColorAudioPoolManager::GetAudioSource() {
    while (!pool.empty() && !pool.front()) pool.pop_front();
    // The pool size is a starting number and not a limit: when every player is busy, one more is
    // made, and it joins the queue for good once its sound is over.
    if (pool.empty()) {
        auto* copy = engine::Instantiate(AudioSourcePrefab(), transform());
        if (!copy) return nullptr;
        copy->gameObject()->SetActive(false);
        pool.push_back(copy);
    }
    engine::AudioSource* player = pool.front().get();
    pool.pop_front();
    return player;
}

engine::AudioSource* CopyTheColorAudioPoolManager::Play(const std::shared_ptr<engine::AudioClip>& clip, float volume) {
    engine::AudioSource* player = GetAudioSource();
    if (!player) return nullptr;
    player->clip = clip;
    player->volume = volume;
    player->gameObject()->SetActive(true);
    player->Play();
    // Listed as active before the coroutine starts, because ReleaseWhenDone releases only players
    // it finds in that list.
    activeSources.push_back(player);
    StartCoroutine(ReleaseWhenDone(player));
    return player;
}

engine::AudioSource* CopyTheColorAudioPoolManager::PlayExclusive(const std::shared_ptr<engine::AudioClip>& clip,
                                                                 float volume) {
    // Checked before stopping the others, so a missing clip does not silence what is playing.
    if (!clip) return nullptr;
    StopAllActive();
    return Play(clip, volume);
}

engine::AudioSource* CopyTheColorAudioPoolManager::PlayParallel(const std::shared_ptr<engine::AudioClip>& clip,
                                                                float volume) {
    if (!clip) return nullptr;
    return Play(clip, volume);
}

void CopyTheColorAudioPoolManager::Return(engine::AudioSource* player) {
    player->Stop();
    player->clip = nullptr;
    player->gameObject()->SetActive(false);
    // A player must be queued at most once, so one that is already idle is not added again.
    for (const auto& idle : pool)
        if (idle.get() == player) return;
    pool.push_back(player);
}

void CopyTheColorAudioPoolManager::StopAllActive() {
    std::vector<engine::Ref<engine::AudioSource>> stopping;
    // The active list is emptied before any player is returned, so coroutines still waiting on
    // these players find no entry and leave them alone.
    stopping.swap(activeSources);
    for (auto& s : stopping)
        if (auto* player = s.get()) Return(player);
}

engine::Routine CopyTheColorAudioPoolManager::ReleaseWhenDone(engine::Ref<engine::AudioSource> player) {
    // The wait also ends when the player is destroyed, which is why the reference is read again
    // afterwards.
    co_await engine::WaitWhile([player] { return player && player->isPlaying(); });
    auto* p = player.get();
    if (!p) co_return;
    // A player that an exclusive play already stopped and queued is not ours to release any more:
    // queuing it again would hand it to two later sounds.
    auto it = std::find_if(activeSources.begin(), activeSources.end(), [p](const auto& s) { return s.get() == p; });
    if (it == activeSources.end()) co_return;
    activeSources.erase(it);
    Return(p);
}

}  // namespace games::copycolor
