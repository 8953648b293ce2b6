#pragma once
// Wood Turning's screen furniture: the HUD with each stage's tool row and the money text, the sliding
// settings panel with its sound and vibration switches and two link rows, the game's sound service
// (a per-sound overlap limit and the looping carving channel) and the backgrounds.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/core.h"
#include "engine/core/event.h"
#include "engine/tween/ease.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"

namespace games::woodturning {

class UIManager_WoodTunning : public engine::Behaviour {
public:
    static engine::Ref<UIManager_WoodTunning> instance;

    engine::Ref<engine::GameObject> turningToolsGroup, colorPaintingToolsGroup, nextStateButton, resetStateButton,
        resultText, evaluatingPanel, tryAgain;
    engine::Ref<engine::Text> moneyText;
    engine::Ref<engine::GameObject> settingBackGround;
    engine::Ref<engine::RectTransform> settingHeader, sound, vibration, twitter, policy, Back;

    void Awake() override;
    void OnDestroy() override;

    void OnStartLevel();
    void EnterTurning();
    void ExitTurning();
    void EnterColorPainting();
    void ExitColorPainting();
    void EnableStateButtons(bool on);
    void UpdateMoney(int amount);
    static void SetActiveTarget(engine::GameObject* target, bool on);
    static void SetText(engine::Text* text, const std::string& value);
    void StartEvaluating();
    void CanRestartOrGoNext();
    void ShowSetting();
    void HideSetting();
    void ButtonClickSound();
};

enum class StartOrEnd { start = 0, end = 1 };

struct MoveUI {
    std::string name;
    float start = 0.f;  // where the row is when shown
    float end = 0.f;    // where it is when hidden
    float duration = 0.3f;
    engine::Ease easeType = engine::Ease::OutQuad;
};

class MoveUIManager : public engine::Behaviour {
public:
    static engine::Ref<MoveUIManager> instance;
    std::vector<MoveUI> moveUI;

    void Awake() override;
    void OnDestroy() override;
    void MoveX(const std::string& name, engine::RectTransform* rect, StartOrEnd direction);
    void MoveY(const std::string& name, engine::RectTransform* rect, StartOrEnd direction);

private:
    void Move(const std::string& name, engine::RectTransform* rect, StartOrEnd direction, bool alongX);
};

class SwitchToggle : public engine::Behaviour {
public:
    enum class Type { Sound = 0, Vibration = 1 };

    engine::Ref<engine::RectTransform> uiHandleRectTransform;
    engine::Color backgroundActiveColor{0.36f, 0.78f, 0.4f, 1.f}, handleActiveColor = engine::Color::white;
    engine::Ref<engine::Image> backgroundImage, handleImage;
    engine::Color backgroundDefaultColor, handleDefaultColor;
    engine::Ref<engine::Toggle> toggle;
    engine::Vector2 handlePosition{0.f, 0.f};
    Type type = Type::Sound;

    void Awake() override;
    void OnSwitch(bool on);
    void ToggleMute();
    void ToggleVibration();
};

class SoundManager_WoodTunning : public engine::Behaviour {
public:
    enum class PlayingState { Playing = 0, Paused = 1, Stopped = 2 };
    struct Sound {
        std::shared_ptr<engine::AudioClip> clip;
        int simultaneousPlayCount = 0;
    };
    static constexpr const char* kMuteKey = "MutePreference";
    static constexpr int MUTED = 0, UN_MUTED = 1;
    static constexpr const char* kMusicKey = "MusicPreference";
    static constexpr int MUSIC_OFF = 0, MUSIC_ON = 1;

    static engine::Ref<SoundManager_WoodTunning> Instance;
    static engine::Event<bool> MuteStatusChanged;
    static engine::Event<bool> MusicStatusChanged;

    int maxSimultaneousSounds = 7;
    Sound button;
    Sound craving;
    engine::Ref<engine::AudioSource> audioSource;
    PlayingState musicState = PlayingState::Stopped;
    // Volumes of the last plays, newest last (what a listener would hear, for the tests).
    std::vector<float> lastVolumes;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    static bool IsMuted();
    void SetMute(bool muted);
    void ToggleMute();
    void PlaySound(Sound& sound, bool autoVolume, float volumeScale);
    void PlayMusic(const Sound& sound, bool loop);
    static bool IsMusicOff();
    void PauseMusic();
    void ResumeMusic();
    void StopMusic();
    void ToggleMusic();

private:
    engine::Routine CountDown(Sound* sound, float seconds);
};

// Tints the backdrop by level.
class BackgroundColor : public engine::Behaviour {
public:
    std::vector<engine::Color> colorCache;
    void Start() override;
};

// Sizes a unit quad to fill the main camera's view at a distance.
class BackgroundFitCamera : public engine::Behaviour {
public:
    float distanceToCamera = 40.f;
    void Start() override;
};

}  // namespace games::woodturning
