#pragma once
// Copy the colours: the palette (a row of colour buttons that report taps to the game, grow when
// selected and shrink away once their colour is used) and the sound pool through which the game
// plays its sounds one at a time, a new phrase cutting the previous one.
#include <deque>
#include <memory>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/core.h"
#include "engine/ui/ui.h"

namespace games::copycolor {

class CopyColorManager;
class CopyColorUIManager;

class CopyColorUIButton : public engine::Behaviour {
public:
    int colorIndex = -1;
    engine::Ref<engine::Image> outlineImage;  // the button's own image
    engine::Ref<engine::Image> colorImage;    // the child "Actual Color Image"
    engine::Ref<engine::Button> button;
    engine::Ref<CopyColorUIManager> uiManager;

    void Initialize(int index, engine::Color color, CopyColorUIManager* manager);
    void OnClick();
    void SetSelected(bool selected);
};

class CopyColorUIManager : public engine::Behaviour {
public:
    static constexpr int kPrecreatedButtons = 10;

    engine::Ref<CopyColorManager> colorManager;
    engine::Ref<engine::RectTransform> paletteContainer;
    engine::Ref<engine::Transform> unusedButtonsParent;
    engine::Ref<CopyColorUIButton> colorButtonPrefab;
    float shrinkSeconds = 0.25f;
    float selectSeconds = 0.2f;

    std::vector<engine::Ref<CopyColorUIButton>> colorButtons;
    int currentSelectedIndex = -1;

    void Awake() override;
    void SetupPalette();
    void EnsureButtonCount(int needed);
    void OnColorSelected(int index);
    void UpdateSelectionOutline(int index);
    void DisableColorButton(int index);
    void ResetPalette();

private:
    CopyColorUIButton* MakeButton(engine::Transform* parent);
    engine::Routine LayoutOffAfter(float realSeconds);
    engine::Coroutine layoutOff_;
};

class CopyTheColorAudioPoolManager : public engine::Behaviour {
public:
    static engine::Ref<CopyTheColorAudioPoolManager> instance;

    int poolSize = 10;
    engine::Ref<engine::AudioSource> audioSourcePrefab;
    std::deque<engine::Ref<engine::AudioSource>> pool;  // idle players, first in first out
    std::vector<engine::Ref<engine::AudioSource>> activeSources;

    // The live pool, made under the game on first use; null when the game is not running.
    static CopyTheColorAudioPoolManager* Instance();

    engine::AudioSource* AudioSourcePrefab();
    engine::AudioSource* GetAudioSource();
    engine::AudioSource* PlayExclusive(const std::shared_ptr<engine::AudioClip>& clip, float volume);
    engine::AudioSource* PlayParallel(const std::shared_ptr<engine::AudioClip>& clip, float volume);
    void StopAllActive();
    engine::Routine ReleaseWhenDone(engine::Ref<engine::AudioSource> player);

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    engine::AudioSource* Play(const std::shared_ptr<engine::AudioClip>& clip, float volume);
    // Back to the idle queue, once: a player already idle is not queued again.
    void Return(engine::AudioSource* player);
};

}  // namespace games::copycolor
