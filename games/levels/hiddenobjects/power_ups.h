#pragma once
// The three stored power-ups: the magnifying glass flies the camera to an object still hidden and makes
// it pulse, the compass points from the screen's centre to the nearest one for a while, the extra time
// adds five minutes to the countdown. With no charge left a button asks for a rewarded video.
#include <memory>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/core.h"
#include "engine/render/camera.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui.h"
#include "games/levels/hiddenobjects/hiddenobjects.h"

namespace games::hiddenobjects {

enum class PowerUpType : int32_t { MagnifyingGlass = 0, Compass = 1, Timmer = 2 };

class CompassController : public engine::Behaviour {
public:
    engine::Ref<engine::RectTransform> arrowTransform;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::CanvasGroup> popupGroup;
    float fadeDuration = 0.5f, pulseScale = 1.1f, pulseDuration = 0.6f, activeTime = 10;
    engine::Ref<HiddenObject> target;
    engine::Ref<engine::Camera> mainCam;
    engine::Ref<engine::AudioSource> audioSource;
    std::shared_ptr<engine::AudioClip> activateClip;
    // The compass button, given back a second after the arrow goes.
    engine::Ref<engine::Button> compassButton;

    void Start() override;
    void Update() override;
    void ActivateCompass(HiddenObject* t);
    void StopCompass();
    void EnableButton();
    bool showing() const;

private:
    engine::Routine AutoStop();
    engine::TweenHandle pulseTween_;
    engine::Coroutine autoStop_;
};

class PowerUpManager : public engine::Behaviour {
public:
    static engine::Ref<PowerUpManager> Instance;

    engine::Ref<CompassController> compassController;
    float hintDuration = 3;
    engine::Color highlightColor{1, 0.92156863f, 0.015686275f, 1};
    float cameraMoveDuration = 1.2f, cameraZoomInSize = 4;
    engine::Ref<engine::CanvasGroup> magnifierCanvasGroup;
    engine::Ref<engine::RectTransform> magnifierTransform;
    engine::Ref<engine::Text> hintText;
    engine::Ref<engine::GameObject> powerupPanel;
    engine::Ref<engine::GameObject> compassDisplayInfo, timmerDisplayInfo, magnifyingDisplayInfo;
    engine::Ref<engine::AudioSource> audioSource;
    std::shared_ptr<engine::AudioClip> hintSound;
    engine::Ref<engine::Camera> mainCamera;
    float originalZoom = 0;
    PowerUpType selectedPowerUp = PowerUpType::MagnifyingGlass;

    void Awake() override;
    void OnDisable() override { CleanupPowerUpInputState(true); }
    void OnDestroy() override;

    static int Count(PowerUpType type);
    static void SetCount(PowerUpType type, int count);
    // Takes a charge when there is one.
    bool CanUsePowerup(PowerUpType type);
    void UsePowerUp(PowerUpType type);
    void WatchAdToGetPowerup(PowerUpType type);
    // The panel offering one charge for a video or for 10 coins.
    void OpenPowerupPanel(PowerUpType type);
    void ClosePowerupPanel();
    void BuyWithCoins();
    void UseMagnifyingGlass();
    void UseCompass();
    void UseTimmer();
    void CleanupPowerUpInputState(bool stopFocus);
    bool focusing() const { return focus_.running(); }

private:
    engine::Routine FocusAndHighlight(engine::Ref<HiddenObject> o);
    engine::Routine HighlightHintObject(engine::Ref<HiddenObject> o);
    engine::TweenHandle pulseTween_, magnifierFade_;
    engine::Coroutine focus_;
};

class PowerUpButton : public engine::Behaviour {
public:
    PowerUpType selectedPowerUp = PowerUpType::MagnifyingGlass;
    engine::Ref<engine::Button> button;
    int enableAfter = 3;
    engine::Ref<engine::Text> powerupCount;

    void Start() override;
    void OnDestroy() override;
    void OnButtonClick();
    void EnableInteraction();
    void UpdatePowerupCount();

private:
    int listener_ = 0;
};

}  // namespace games::hiddenobjects
