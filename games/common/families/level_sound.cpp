/*
 * Plays a level game's effects and fading music, and turns its stored sound switches into mixer
 * levels. The sound component that holds `instance` sits in the scene group's keep area, where
 * `PlayLevelClick` reaches it from any scene. Music changes run as coroutines, and a fade-in first
 * waits for the fade-out of whatever is playing. The settings panel writes a switch to the mixer
 * and the store, then reads the store back to choose its icons.
 */
#include "games/common/families/level_sound.h"

#include <algorithm>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "games/common/families/level_menus.h"
#include "games/common/families/level_scenes.h"

namespace games::kit {

// ---------------------------------------------------------------- sound component

void LevelSoundManager::Awake() {
    LevelSoundManager* live = instance.get();
    // A component under another root, or one already being destroyed, does not count as live, so a
    // newly entered game takes over even while the old tree is still going.
    if (live && live != this && !live->destroyPending() && live->transform()->root() == transform()->root()) {
        // A reloaded scene of the same game brings its own copy: the first one stays.
        engine::Destroy(gameObject());
        return;
    }
    instance = this;
    // Kept across the game's own scene loads, and gone with the game's tree.
    LevelSceneGroup::KeepAcrossLoads(gameObject());
}

void LevelSoundManager::OnDestroy() {
    // A rejected duplicate ends up here too, and clearing without the check would drop the
    // component that stayed.
    if (instance.get() == this) instance.reset();
}

void LevelSoundManager::PlaySFX(const std::shared_ptr<engine::AudioClip>& clip) {
    if (clip && sfxSource) sfxSource->PlayOneShot(clip);
}

void LevelSoundManager::PlayMusicWithFade(std::shared_ptr<engine::AudioClip> newMusic) {
    StartCoroutine(FadeIn(std::move(newMusic)));
}

void LevelSoundManager::StopMusicWithFade() { StartCoroutine(FadeOut()); }

engine::Routine LevelSoundManager::FadeIn(std::shared_ptr<engine::AudioClip> clip) {
    if (!musicSource) co_return;
    // The new clip waits here for the whole fade-out, so a change of music takes twice
    // `fadeDuration`.
    if (musicSource->isPlaying()) co_await FadeOut();
    engine::Ref<engine::AudioSource> source = musicSource;
    if (!source) co_return;
    source->clip = std::move(clip);
    source->Play();
    source->volume = 0;
    float e = 0;
    while (e < fadeDuration) {
        e += engine::Time::deltaTime();
        // The source can be destroyed while the coroutine waits for a frame, so it is checked
        // again before each use.
        if (!source) co_return;
        source->volume = std::clamp(e / fadeDuration, 0.f, 1.f);
        co_await engine::NextFrame();
    }
    if (source) source->volume = 1;
}

engine::Routine LevelSoundManager::FadeOut() {
    engine::Ref<engine::AudioSource> source = musicSource;
    if (!source) co_return;
    // Fading from the current volume avoids a jump: from 0.5, the halfway point is 0.25.
    const float start = source->volume;
    float e = 0;
    while (e < fadeDuration) {
        e += engine::Time::deltaTime();
        if (!source) co_return;
        source->volume = start * (1.f - std::clamp(e / fadeDuration, 0.f, 1.f));
        co_await engine::NextFrame();
    }
    if (!source) co_return;
    source->Stop();
    source->volume = 1;
}

void PlayLevelClick() {
    if (LevelSoundManager* sound = LevelSoundManager::instance.get()) sound->PlayButtonClickSFX();
}

LevelMixers MakeLevelMixers(const std::string& gameName) {
    LevelMixers m;
    m.music = engine::AudioMixer::Create(gameName + "Music");
    m.musicGroup = m.music->AddGroup("Music");
    // Both mixers expose the same parameter name, so music and effects stay apart only because
    // each has its own mixer.
    m.music->ExposeVolume("volume", m.musicGroup);
    m.sfx = engine::AudioMixer::Create(gameName + "Sfx");
    m.sfxGroup = m.sfx->AddGroup("Sfx");
    m.sfx->ExposeVolume("volume", m.sfxGroup);
    return m;
}

// ---------------------------------------------------------------- settings panel

void LevelSettingsManager::Start() {
    if (musicAudioMixer) musicAudioMixer->SetFloat("volume", level_store::ReadFloat(level_keys::kMusic, kSoundOnDb));
    if (sfxAudioMixer) sfxAudioMixer->SetFloat("volume", level_store::ReadFloat(level_keys::kSfx, kSoundOnDb));
    UpdateSoundSettings();
}

void LevelSettingsManager::SetMusicVolume(bool isOn) {
    const float level = isOn ? kSoundOnDb : kSoundOffDb;
    if (musicAudioMixer) musicAudioMixer->SetFloat("volume", level);
    // Stored before the icons are updated, because `UpdateSoundSettings` reads the store and not
    // the mixer.
    level_store::WriteFloat(level_keys::kMusic, level);
    UpdateSoundSettings();
}

void LevelSettingsManager::SetSFXVolume(bool isOn) {
    const float level = isOn ? kSoundOnDb : kSoundOffDb;
    if (sfxAudioMixer) sfxAudioMixer->SetFloat("volume", level);
    level_store::WriteFloat(level_keys::kSfx, level);
    UpdateSoundSettings();
}

void LevelSettingsManager::UpdateSoundSettings() {
    // The exact float comparison works because the setters store one of two constants; any other
    // stored level shows as off.
    const bool musicOnNow = level_store::ReadFloat(level_keys::kMusic, kSoundOnDb) == kSoundOnDb;
    const bool sfxOnNow = level_store::ReadFloat(level_keys::kSfx, kSoundOnDb) == kSoundOnDb;
    if (musicOn) musicOn->SetActive(musicOnNow);
    if (musicOff) musicOff->SetActive(!musicOnNow);
    if (soundOn) soundOn->SetActive(sfxOnNow);
    if (soundOff) soundOff->SetActive(!sfxOnNow);
}

void LevelSettingsManager::RateusClick() { RatePromptOpenStore(); }
void LevelSettingsManager::OpenPrivacyPolicy() { OpenLevelLink(LevelPrivacyPage()); }
void LevelSettingsManager::OpenTermsOfUse() { OpenLevelLink(LevelTermsPage()); }

}  // namespace games::kit
