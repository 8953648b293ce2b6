/*
 * Declares the behaviours behind the game and the plain data they share. A painter keeps one
 * colour, one pressure and a list of textures, and works beside free functions that turn pressure
 * into a dose and a dose into dots. Sticker controllers take clicks and drags, while a manager
 * holds the active stickers and the selected one. A UI behaviour refers to both the painter and
 * the manager, and keeps the mode, the unlock settings and a pool of sticker objects by index.
 * Each controller also refers back to the manager and the UI, so changes to a sticker's state can
 * concern all three.
 */
#pragma once
// DIY Phone Case: spray paint onto the parts of a phone case like an aerosol can, or place stickers
// on it and move, turn, scale and confirm them; some colours and stickers open with a rewarded ad.
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/core.h"
#include "engine/render/texture.h"
#include "engine/ui/event_interfaces.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

namespace games::diyphonecase {

// How many dots one frame of spraying throws, and how strong each is, for a pressure in [0, 1].
struct SprayDose {
    int dots = 0;
    float strength = 0;
};
SprayDose DoseFor(float pressure, bool phone);
// Round half to even, as the dot count rounds.
int NearestEven(float v);

// Sprays dots into an RGBA32 texture around (cx, cy); transparent pixels are the mask. Returns the
// dots written.
int SprayInto(engine::Texture2D& texture, int cx, int cy, int brushSize, engine::Color paint, const SprayDose& dose,
              uint32_t& seed);

class SprayPainterUI : public engine::Behaviour {
public:
    // Pairs a paint colour with the can picture for it; the sprite is shared, so copying an entry
    // copies a pointer and not the image.
    struct SprayCanVisual {
        engine::Color paintColor;
        std::shared_ptr<engine::Sprite> sprayCanColorSprite;
    };

    // Designer-set.
    std::vector<engine::Ref<engine::RawImage>> paintableImages;
    int textureSize = 1024;
    int brushSize = 40;
    engine::Color paintColor{1, 0, 0, 1};
    float sprayPressureBuildRate = 1;
    float sprayPressureDecayRate = 2;
    float initialSprayPressureBoost = 0.3f;
    std::vector<SprayCanVisual> sprayColorPalette;
    engine::Ref<engine::AudioSource> spraySound;
    engine::Ref<engine::GameObject> sprayUIParticles;  // the mist at the nozzle
    engine::Ref<engine::RectTransform> sprayCanTransform;
    engine::Ref<engine::RectTransform> sprayBoundary;
    engine::Ref<engine::Image> sprayCanImage;
    engine::Ref<engine::RectTransform> sprayNozzleTransform;
    float vibrationCooldown = 0.1f;
    // Phone factors (thousands of dots a frame) rather than the desktop's; the phone's own default.
    bool phoneSpray = false;

    std::vector<std::shared_ptr<engine::Texture2D>> paintTextures;
    std::vector<std::vector<uint8_t>> defaultPaintablePixels;
    float sprayPressure = 0;
    // Starting below zero makes the gap to time 0 already 1 second, longer than the 0.1 cooldown,
    // so the first buzz need not wait.
    float lastVibrationTime = -1;
    int dotsLastFrame = 0;

    engine::Color CurrentColor() const { return paintColor; }
    // The colour is stored before the refresh because UpdateSprayCanVisual takes no argument and
    // has to find it in the field. Writing paintColor directly skips that refresh and can leave
    // the can showing the previous colour.
    void SetCurrentColor(engine::Color c) {
        paintColor = c;
        UpdateSprayCanVisual();
    }
    void SetColorByIndex(int index);
    void UpdateSprayCanVisual();
    void PaintAt(engine::Vector2 uv, engine::Texture2D* texture);
    static engine::Vector2 LocalPointToUV(engine::Vector2 localPoint, const engine::RawImage* image);
    void ClearAllPaintableTextures();
    void ResetPaintableTextures();
    void StopPainting();
    void TriggerVibration();

    void Start() override;
    void Update() override;

private:
    void SetUp();
    void FadeCan(float alpha);
    void FadeSound(float volume, bool stopAfter);
    bool setUp_ = false;
    float canAlpha_ = 0;
    // SprayInto takes its seed by non-const reference, so the random state can carry on from one
    // call to the next. The fixed start makes that sequence repeatable from run to run.
    uint32_t seed_ = 12345;
};

// Declared ahead because StickerController holds references to both classes, and both of them
// mention StickerController in turn.
class DIYPhoneCaseUI;
class StickerManager;

class StickerController : public engine::Behaviour, public engine::IPointerClickHandler, public engine::IDragHandler {
public:
    engine::Ref<engine::RectTransform> rect;
    engine::Ref<engine::RectTransform> acutalSticker;
    engine::Ref<engine::GameObject> selectionOutline;
    engine::Ref<engine::Button> deleteButton, rotateButton, tickButton;
    engine::Ref<engine::Slider> scaleSlider;
    engine::Ref<engine::Button> moveUpButton, moveDownButton, moveLeftButton, moveRightButton;
    engine::Ref<engine::Button> rotateLeftButton, rotateRightButton;
    float moveStep = 10;
    float rotateStep = 15;
    // Bounds for the scale as a factor, where 1 is the size the sticker was made at; minScale has
    // to stay below maxScale for a clamp between them to mean anything.
    float minScale = 0.2f, maxScale = 3;
    float doubleTapThreshold = 0.35f;
    int prefabIndex = 0;
    engine::Ref<DIYPhoneCaseUI> uiOwner;
    engine::Ref<StickerManager> stickerManager;
    bool isSelected = false;
    bool isPinching = false;
    float initialPinchDistance = 0;
    // Scale 1 and the identity rotation below are neutral values, so a gesture that starts from
    // them changes nothing until the fingers move.
    engine::Vector3 initialScale{1, 1, 1};
    float initialPinchAngle = 0;
    engine::Quaternion initialRotation = engine::Quaternion::identity;
    // Far enough in the past that a first tap at time 0 is 10 seconds later, well over the 0.35
    // threshold, and cannot count as the second half of a double tap.
    float lastTapTime = -10;
    // Separate from isInteractable: either flag alone blocks the sticker, so calling
    // SetInteractable(true) on a locked sticker does not free it.
    bool isLocked = false;
    bool isInteractable = true;

    void Awake() override;
    void Update() override;
    void OnPointerClick(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;

    void Select();
    void Deselect();
    void DeleteSticker();
    void TickSticker();
    void Move(engine::Vector2 delta);
    void Rotate(float angle);
    void SetScale(float value);
    void ClampActualStickerToParent();
    void SetInteractable(bool on) { isInteractable = on; }

private:
    void ShowControls(bool show);
    // True when the sticker is locked, when interaction is switched off, or when rect is unset.
    // The last test lets a caller that returns early on true use rect afterwards without its own
    // check.
    bool Blocked() const { return isLocked || !isInteractable || !rect; }
};

class StickerManager : public engine::Behaviour {
public:
    engine::Ref<engine::RectTransform> stickerParent;
    std::vector<engine::Ref<StickerController>> activeStickers;
    engine::Ref<StickerController> currentlySelectedSticker;

    void SpawnSticker(StickerController* sticker, int index, DIYPhoneCaseUI* ui);
    void SelectSticker(StickerController* sticker);
    void DeselectAllStickers();
    void SetStickersInteractable(bool on);
    void RemoveActiveSticker(StickerController* sticker);
    // Hands out the live list and not a copy. Removing or adding stickers while looping over it
    // can invalidate the loop's iterators, so copy the list first when the loop body may do so.
    const std::vector<engine::Ref<StickerController>>& GetActiveStickers() const { return activeStickers; }
    void ReturnAllStickersToPool(DIYPhoneCaseUI* ui);
    void ReturnAllStickersToPoolForReset(DIYPhoneCaseUI* ui);
};

class DIYPhoneCaseUI : public engine::Behaviour {
public:
    enum class Mode : int32_t { Spray = 0, Sticker = 1 };
    // One reference shared by the whole program. As a static member that is not inline it needs a
    // single definition in a source file.
    static engine::Ref<DIYPhoneCaseUI> instance;
    // The two prefixes differ so that a spray colour and a sticker with the same index do not end
    // up with the same key.
    static constexpr const char* SprayUnlockKeyPrefix = "DIYPhoneCase_SprayColor_Unlocked_";
    static constexpr const char* StickerUnlockKeyPrefix = "DIYPhoneCase_Sticker_Unlocked_";

    // Designer-set.
    engine::Ref<engine::GameObject> sprayPanel, stickerPanel;
    engine::Ref<engine::RectTransform> sprayContent, stickerContent;
    engine::Ref<SprayPainterUI> sprayPainter;
    engine::Ref<StickerManager> stickerManager;
    std::vector<engine::Ref<engine::GameObject>> stickerPrefabs;
    std::vector<engine::Color> sprayColors;
    std::vector<engine::Ref<engine::GameObject>> stickerOutlines, sprayOutlines;
    engine::Ref<engine::Button> sprayButton, stickerButton;
    std::shared_ptr<engine::Sprite> spraySelectedSprite, sprayUnselectedSprite;
    std::shared_ptr<engine::Sprite> stickerSelectedSprite, stickerUnselectedSprite;
    bool useRewardedLocks = true;
    std::string rewardedUnlockAdType = "DIYUnlock";
    std::vector<bool> sprayColorStartsLocked, stickerStartsLocked;
    std::vector<engine::Ref<engine::GameObject>> sprayAdIcons, stickerAdIcons;
    float panelAnimDuration = 0.3f;
    float panelAnimOffset = 200;
    int stickerPoolSize = 10;
    // One queue for each index. Reading with operator[] inserts an empty queue for an index not
    // seen before, so use find when a lookup must leave the map unchanged.
    std::map<int, std::deque<engine::Ref<engine::GameObject>>> stickerPool;
    engine::Ref<engine::AudioSource> uiAudioSource;
    bool rewardUnlockInProgress = false;
    engine::Ref<engine::Text> adNotAvailableText;
    Mode currentMode = Mode::Spray;
    int frameRate = 120;
    // A request the ad layer drops without any answer must not block later unlocks for good.
    float rewardTimeoutSeconds = 30;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void OnSprayButton();
    void OnStickerButton();
    void OnSelectSprayColor(int index);
    void OnSelectSticker(int index);
    void ResetUI();
    void ResetGame();
    void SetMode(Mode mode);
    void ApplySprayColor(int index);
    void ApplySticker(int index);
    bool IsValidSprayIndex(int index) const;
    bool IsValidStickerIndex(int index) const;
    bool IsSprayColorUnlocked(int index) const;
    bool IsStickerUnlocked(int index) const;
    bool IsSprayColorLockedByDefault(int index) const;
    bool IsStickerLockedByDefault(int index) const;
    static std::string GetSprayUnlockKey(int index);
    static std::string GetStickerUnlockKey(int index);
    void UnlockSprayColor(int index);
    void UnlockSticker(int index);
    void UpdateSprayAdIcon(int index);
    void UpdateStickerAdIcon(int index);
    void UpdateAllRewardAdIcons();
    void UpdateSprayOutline(int index);
    void UpdateStickerOutline(int index);
    void ResetAdText();
    void PlayButtonClick();
    engine::GameObject* GetStickerFromPool(int index);
    void ReturnStickerToPool(int index, engine::GameObject* sticker);

private:
    void BuildPool();
    void RequestUnlock(int index, bool sticker);
    void EndRewardRequest();
    bool started_ = false;
};

}  // namespace games::diyphonecase
