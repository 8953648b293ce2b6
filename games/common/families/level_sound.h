#pragma once
// The level games' sound component and sound settings panel (one twin each in `Spyglen` and
// `Pipweave`). `SoundManager` plays effects, overlapping, on one source and music with fades on a
// second; it is the game's one sound component and it belongs to the game: placed anywhere in the
// game's tree, it is kept across the game's own scene switches (the scene group's keep area) and
// goes with the tree when the player leaves, so no game music ever plays over the home.
// `SettingsManager` drives the two mixers' "volume" from the stored switches (0 dB on, -80 dB off)
// and opens the rate, privacy and terms links through the level games' link opener.
//
// How a level game uses it (template):
//   auto mixers = kit::MakeLevelMixers("HiddenObjects");
//   auto* sound = keep->AddComponent<kit::Spyglen::SoundManager>();
//   sound->sfxSource = kit::AddSound(keep, nullptr);  sound->sfxSource->outputAudioMixerGroup = mixers.sfxGroup;
//   sound->buttonClick = art::Click();  ...
//   auto* settings = panel->AddComponent<kit::Spyglen::SettingsManager>();
//   settings->musicAudioMixer = mixers.music;  settings->sfxAudioMixer = mixers.sfx;  (icons: Refs)
// and in play: `if (auto* s = kit::Spyglen::SoundManager::instance.get()) s->PlayButtonClickSFX();`
#include <memory>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/core/core.h"
#include "games/common/families/level_store.h"

namespace games::kit {

class LevelSoundManager : public engine::Behaviour {
public:
    // The live sound component of the running level game; empty once its tree is gone.
    static inline engine::Ref<LevelSoundManager> instance;

    engine::Ref<engine::AudioSource> sfxSource;
    engine::Ref<engine::AudioSource> musicSource;
    float fadeDuration = 1.f;
    std::shared_ptr<engine::AudioClip> buttonClick, winSound, loseSound, purchaseSound, errorSound;
    std::shared_ptr<engine::AudioClip> shuffleSound, colorPowerupSound, rowColumnPowerupSound, resetGridSound;

    // A second sound component in the same game removes its object; one of another tree takes over.
    void Awake() override;
    void OnDestroy() override;

    void PlaySFX(const std::shared_ptr<engine::AudioClip>& clip);
    void PlayButtonClickSFX() { PlaySFX(buttonClick); }
    void PlayWinSound() { PlaySFX(winSound); }
    void PlayLoseSound() { PlaySFX(loseSound); }
    void PlayPurchaseSound() { PlaySFX(purchaseSound); }
    void PlayErrorSound() { PlaySFX(errorSound); }
    void PlayShuffleSound() { PlaySFX(shuffleSound); }
    void PlayColorPowerupSound() { PlaySFX(colorPowerupSound); }
    void PlayRowColumnPowerupSound() { PlaySFX(rowColumnPowerupSound); }
    void PlayResetGridSound() { PlaySFX(resetGridSound); }

    // Both return at once; the first volume step happens in the calling frame.
    void PlayMusicWithFade(std::shared_ptr<engine::AudioClip> newMusic);
    void StopMusicWithFade();

private:
    engine::Routine FadeIn(std::shared_ptr<engine::AudioClip> clip);
    engine::Routine FadeOut();
};

// Plays the button click of the running level game, when one has a sound component.
void PlayLevelClick();

// The two mixers a level game's sources feed, each exposing "volume" in decibels.
struct LevelMixers {
    std::shared_ptr<engine::AudioMixer> music, sfx;
    std::shared_ptr<engine::AudioMixerGroup> musicGroup, sfxGroup;
};
LevelMixers MakeLevelMixers(const std::string& gameName);

class LevelSettingsManager : public engine::Behaviour {
public:
    std::shared_ptr<engine::AudioMixer> sfxAudioMixer;
    std::shared_ptr<engine::AudioMixer> musicAudioMixer;
    engine::Ref<engine::GameObject> soundOn, soundOff, musicOn, musicOff;

    void Start() override;
    void SetMusicVolume(bool isOn);
    void SetSFXVolume(bool isOn);
    void UpdateSoundSettings();
    // Marks the rate link clicked, opens the store page, and never prompts again.
    void RateusClick();
    void OpenPrivacyPolicy();
    void OpenTermsOfUse();
};

namespace Spyglen {
using SoundManager = LevelSoundManager;
using SettingsManager = LevelSettingsManager;
}  // namespace Spyglen
namespace Pipweave {
using SoundManager = LevelSoundManager;
using SettingsManager = LevelSettingsManager;
}  // namespace Pipweave

}  // namespace games::kit
