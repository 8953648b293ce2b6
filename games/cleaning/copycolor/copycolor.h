#pragma once
// Copy the colours: a coloured reference picture above its line drawing; the player picks a colour
// from the palette and taps an area of the drawing, and where the reference has that colour the
// area fills with it. A finished picture makes way for the next one.
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/core.h"
#include "engine/paint/paint_texture.h"
#include "engine/render/camera.h"
#include "engine/ui/ui.h"
#include "games/cleaning/copycolor/copycolor_level.h"

namespace games::copycolor {

class CopyTheColorTutorialManager;
class CopyColorUIManager;

// Confetti drawn inside the UI: a bounded set of paper bits under its rect, started by Play.
class ConfettiBurst : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::Image>> scraps;  // designer-made, hidden at rest
    std::vector<Color> colours;
    float seconds = 2.4f;
    float gravity = -2600.f;  // canvas units per second squared

    void Play();
    bool isPlaying() const { return playing_; }
    void Update() override;
    void OnDisable() override;

private:
    struct Bit {
        engine::Vector2 position, velocity;
        float spin = 0, angle = 0, flutter = 0;
    };
    std::vector<Bit> bits_;
    float age_ = 0;
    bool playing_ = false;
};

class CopyColorManager : public engine::Behaviour {
public:
    // ---- designer settings
    engine::Ref<engine::RawImage> outlineImage;  // shows the working texture; its rect takes the taps
    engine::Ref<engine::RawImage> colorImage;    // shows the reference picture
    LevelList levels;
    float fillTweenDuration = 0.25f;
    engine::Ref<CopyTheColorTutorialManager> tutorialManager;
    engine::Ref<engine::AudioSource> audioSource;
    std::shared_ptr<engine::AudioClip> correctClip, wrongClip, completeClip, colorButtonClickClip;
    std::vector<std::shared_ptr<engine::AudioClip>> completeClips, announcementClips, wrongAnnouncementClips;
    engine::Ref<ConfettiBurst> confettiParticle;
    bool enableMultiRegionFill = true;
    engine::Ref<engine::Camera> uiCamera;
    int minPixelsForAccurateCenter = 30;

    // ---- state
    int currentLevelIndex = 0;
    std::shared_ptr<CopyColorLevelData> currentLevel;
    std::shared_ptr<engine::PaintTexture> workingTexture;
    std::vector<Color32> palette;
    int selectedColorIndex = -1;
    int wrongAttemptCount = 0;
    int WrongAttemptCount() const { return wrongAttemptCount; }
    PixelMap representativePixelCache;
    bool representativeCacheReady = false;
    // A colour was selected: its palette index and colour.
    engine::Event<int, Color32> OnColorSelectedEvent;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void LoadLevel();
    void NextLevel();
    void OnColorSelected(int index);
    void OnTap(engine::Vector2 screenPosition);
    const std::vector<Color32>& GetPalette();
    Color32 GetColorByIndex(int index);
    int GetCurrentColorIndex(Color32 color, int tolerance);
    bool IsSelectedColorAllowed(Color32 color) const;
    bool IsColorCompleted(int index, float threshold) const;
    // The share (0..1) of a palette colour's listed pixels that show it in the working texture.
    float ColorProgress(int index) const;

    engine::Routine FillRegion(Color32 regionId, Color32 fill);
    engine::Routine FillAllRegionsWithTargetColor(Color32 target, Color32 fill);
    // pixels: the working texture's bytes as the fill starts (read before the first frame passes).
    engine::Routine AnimateFill(std::span<const uint8_t> pixels, std::vector<int> indices, Color32 fill);
    engine::Routine AnimateFillCoroutine(std::span<const uint8_t> pixels, std::vector<int> indices, Color32 fill);
    void CheckLevelComplete();
    // The palette told that a used colour's button finished shrinking away.
    void OnColorButtonGone(int index);
    // The picture passed its completion check; the next one is on its way.
    bool levelComplete() const { return levelComplete_; }
    int runningFills() const { return runningFills_; }

    // ---- representative pixels (where the tutorial hand points)
    engine::Routine BuildRepresentativeCacheCoroutine(std::shared_ptr<CopyColorLevelData> level);
    static void TryAddNeighbor(int nx, int ny, int width, int height, const std::vector<uint8_t>& pixelSet,
                               std::vector<uint8_t>& visited, std::vector<int>& queue);
    Vector2Int GetRepresentativePixelForColorIndex(int index) const;
    engine::Vector2 GetRepresentativeUVForColorIndex(int index) const;
    bool HasRepresentativeRegionCacheReady() const { return !representativePixelCache.empty(); }
    engine::Routine WaitAndStartTutorial(float initialDelay);

private:
    void BuildPalette();
    bool PrepareWorkingTexture(int levelIndex);
    void PlayExclusive(const std::shared_ptr<engine::AudioClip>& clip);
    void PlayWrongFeedback();
    void PlayCompletionAudio();
    void PlayCompletionPhrase();
    // Calls fn after that many seconds of real time, while this manager lives.
    void AfterRealtime(float seconds, std::function<void()> fn);
    engine::Routine RealtimeDelay(float seconds, std::function<void()> fn);
    CopyColorUIManager* UIManager() const;
    Color32 PixelAt(const engine::Texture2D& texture, int x, int y) const;

    // A colour's listed pixels showing it, for one palette entry and one state of the working texture.
    float ListProgress(int index, const std::vector<Vector2Int>& list, Color32 colour) const;

    engine::Coroutine cacheBuild_;
    mutable engine::Ref<CopyColorUIManager> ui_;  // found in the scene on first need
    mutable std::vector<float> progress_;         // per palette entry, -1 when not measured
    mutable uint64_t progressVersion_ = 0;
    mutable const engine::PaintTexture* progressTexture_ = nullptr;
    std::shared_ptr<CopyColorLevelData> shownLevel_;  // whose pictures are decoded for play
    bool levelComplete_ = false;
    int runningFills_ = 0;
};

}  // namespace games::copycolor
