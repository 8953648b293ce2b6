#include "games/cleaning/copycolor/copycolor.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "engine/core/format.h"
#include "engine/core/random.h"
#include "engine/input/input.h"
#include "engine/tween/tween.h"
#include "games/cleaning/copycolor/copycolor_palette.h"
#include "games/cleaning/copycolor/copycolor_tutorial.h"

namespace games::copycolor {

using engine::Log;
using engine::Vector2;
using engine::fmt::Format;

namespace {

// The game's own judgement of a dark (outline) pixel.
bool Dark(const uint8_t* p) { return p[0] < 30 && p[1] < 30 && p[2] < 30; }

bool Within(const uint8_t* p, Color32 c, int tolerance) { return ColorsWithin({p[0], p[1], p[2], p[3]}, c, tolerance); }

}  // namespace

// ---------------------------------------------------------------- confetti

void ConfettiBurst::Play() {
    auto* rect = engine::RectTransform::Of(this);
    const float width = rect ? rect->rect().width : 1000.f;
    const float height = rect ? rect->rect().height : 1000.f;
    bits_.assign(scraps.size(), {});
    for (size_t i = 0; i < scraps.size(); ++i) {
        auto* scrap = scraps[i].get();
        if (!scrap) continue;
        Bit& b = bits_[i];
        // Two cannons at the lower corners, shooting up and inward.
        float side = i % 2 == 0 ? -1.f : 1.f;
        b.position = {side * width * 0.45f, -height * 0.35f};
        float speed = engine::Random::Range(1500.f, 2500.f);
        float angle = (90.f - side * engine::Random::Range(8.f, 38.f)) * engine::Mathf::Deg2Rad;
        b.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
        b.spin = engine::Random::Range(-540.f, 540.f);
        b.angle = engine::Random::Range(0.f, 360.f);
        b.flutter = engine::Random::Range(0.f, 6.28f);
        if (!colours.empty()) scrap->color = colours[i % colours.size()];
        scrap->gameObject()->SetActive(true);
    }
    age_ = 0;
    playing_ = true;
    Update();
}

void ConfettiBurst::Update() {
    if (!playing_) return;
    const float dt = engine::Time::deltaTime();
    age_ += dt;
    const bool done = age_ >= seconds;
    for (size_t i = 0; i < scraps.size() && i < bits_.size(); ++i) {
        auto* scrap = scraps[i].get();
        if (!scrap) continue;
        if (done) {
            scrap->gameObject()->SetActive(false);
            continue;
        }
        Bit& b = bits_[i];
        b.velocity.y += gravity * dt;
        b.velocity *= 1.f - std::min(1.f, 2.2f * dt);  // paper drifts
        b.position += b.velocity * dt;
        b.angle += b.spin * dt;
        b.flutter += 9.f * dt;
        auto* t = scrap->rectTransform();
        t->SetAnchoredPosition(b.position);
        t->SetLocalRotation(engine::Quaternion::Euler(0, 0, b.angle));
        t->SetLocalScale({std::fabs(std::cos(b.flutter)) * 0.8f + 0.2f, 1, 1});
        Color c = scrap->color;
        c.a = std::clamp((seconds - age_) / 0.5f, 0.f, 1.f);
        scrap->color = c;
    }
    if (done) playing_ = false;
}

void ConfettiBurst::OnDisable() {
    playing_ = false;
    for (auto& p : scraps)
        if (auto* scrap = p.get()) scrap->gameObject()->SetActive(false);
}

// ---------------------------------------------------------------- the game

void CopyColorManager::Start() {
    if (!uiCamera) {
        Log::Warning("[CopyColorManager] uiCamera is not assigned.");
        return;
    }
    LoadLevel();
}

void CopyColorManager::Update() {
    if (engine::Input::touchCount() == 0) return;
    const engine::Touch& touch = engine::Input::GetTouch(0);
    if (touch.phase == engine::TouchPhase::Began) OnTap(touch.position);
}

void CopyColorManager::OnDestroy() {
    if (auto* pool = CopyTheColorAudioPoolManager::instance.get()) {
        pool->StopAllActive();
        engine::Destroy(pool->gameObject());
    }
    workingTexture.reset();
    if (shownLevel_) shownLevel_->UnloadPictures();
    shownLevel_.reset();
    currentLevel.reset();
}

CopyColorUIManager* CopyColorManager::UIManager() const {
    if (!ui_) ui_ = engine::FindObjectOfType<CopyColorUIManager>();
    return ui_.get();
}

void CopyColorManager::AfterRealtime(float seconds, std::function<void()> fn) {
    StartCoroutine(RealtimeDelay(seconds, std::move(fn)));
}

engine::Routine CopyColorManager::RealtimeDelay(float seconds, std::function<void()> fn) {
    co_await engine::WaitForSecondsRealtime(seconds);
    fn();
}

void CopyColorManager::LoadLevel() {
    if (levels.empty()) {
        Log::Error("[CopyColorManager] No levels assigned in the levels list.");
        return;
    }
    currentLevelIndex = std::clamp(currentLevelIndex, 0, static_cast<int>(levels.size()) - 1);
    const int index = currentLevelIndex;
    currentLevel = levels[index];
    auto level = currentLevel;
    if (!level) {
        Log::Error(Format("[CopyColorManager] Level at index {0} is null.", index));
        return;
    }
    // The pack's pictures of the new level are decoded now; the last level's are let go (what the
    // screen still shows stays alive until it is replaced).
    if (shownLevel_ && shownLevel_ != level) shownLevel_->UnloadPictures();
    level->LoadPictures();
    shownLevel_ = level;
    if (!level->colorTexture) {
        Log::Error(Format("[CopyColorManager] colorTexture is missing on level index {0}.", index));
        return;
    }
    if (!level->outlineTexture) {
        Log::Error(Format("[CopyColorManager] outlineTexture is missing on level index {0}.", index));
        return;
    }
    if (!level->regionMaskTexture) {
        Log::Error(Format("[CopyColorManager] regionMaskTexture is missing on level index {0}.", index));
        return;
    }
    if (level->regionData.empty()) level->InitializeRegionData();
    BuildPalette();
    if (palette.empty()) {
        Log::Error("[CopyColorManager] Failed to build palette. Level cannot start.");
        return;
    }
    PrepareWorkingTexture(index);
    if (auto* image = outlineImage.get()) image->texture = workingTexture ? workingTexture->texture() : nullptr;
    if (auto* image = colorImage.get()) image->texture = level->colorTexture;
    wrongAttemptCount = 0;
    selectedColorIndex = -1;
    levelComplete_ = false;
    if (auto* ui = UIManager()) ui->SetupPalette();

    if (auto precomputed = level->GetPrecomputedRepresentativePixels(); precomputed && !precomputed->empty()) {
        representativePixelCache = std::move(*precomputed);
        representativeCacheReady = true;
        Log::Info(Format("[CopyColorManager] Loaded {0} precomputed representative pixels.",
                         static_cast<int>(representativePixelCache.size())));
    } else {
        representativePixelCache.clear();
        representativeCacheReady = false;
        Log::Warning("[CopyColorManager] No precomputed representative pixels found. Building cache at runtime.");
        if (cacheBuild_.running()) StopCoroutine(cacheBuild_);
        cacheBuild_ = StartCoroutine(BuildRepresentativeCacheCoroutine(level));
    }

    if (auto* tutorial = tutorialManager.get()) tutorial->OnLevelStart();
    if (!announcementClips.empty()) {
        AfterRealtime(0.25f, [this] {
            if (!CopyTheColorAudioPoolManager::Instance()) return;
            const auto& clip = announcementClips[engine::Random::Range(0, static_cast<int>(announcementClips.size()))];
            if (clip) PlayExclusive(clip);
        });
    }
    AfterRealtime(0.3f, [this] {
        if (auto* tutorial = tutorialManager.get()) tutorial->StartTutorial();
    });
}

void CopyColorManager::NextLevel() {
    ++currentLevelIndex;
    if (currentLevelIndex >= static_cast<int>(levels.size())) currentLevelIndex = 0;
    LoadLevel();
}

void CopyColorManager::BuildPalette() {
    palette.clear();
    if (!currentLevel || currentLevel->regionData.empty()) {
        Log::Warning("[CopyColorManager] Cannot build palette. regionData is empty.");
        return;
    }
    for (const auto& entry : currentLevel->regionData) palette.push_back(entry.first);
    Log::Info(Format("[CopyColorManager] Palette created with {0} colors from regionData.",
                     static_cast<int>(palette.size())));
}

bool CopyColorManager::PrepareWorkingTexture(int levelIndex) {
    workingTexture.reset();
    const auto& reference = currentLevel->colorTexture;
    const auto& outline = currentLevel->outlineTexture;
    if (!reference || !outline) return false;
    const int w = reference->width(), h = reference->height();
    if (w <= 0 || h <= 0 || outline->width() <= 0 || outline->height() <= 0) {
        Log::Error("[CopyColorManager] Failed to copy outline texture into working texture: the pictures are empty");
        return false;
    }
    auto texture = engine::PaintTexture::Create(w, h, engine::PaintFormat::RGBA32, Color::white);
    texture->texture()->name = Format("WorkingTexture_Level_{0}", levelIndex);
    texture->texture()->SetFilterMode(outline->filterMode());
    texture->texture()->SetWrapMode(engine::TextureWrapMode::Clamp);
    auto out = texture->pixels();
    if (outline->width() == w && outline->height() == h && outline->format() == engine::TextureFormat::RGBA32) {
        auto in = outline->rawData();
        std::memcpy(out.data(), in.data(), std::min(in.size(), out.size()));
    } else {
        // A drawing of another size is scaled onto the picture's.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                Color32 c = outline->GetPixelBilinear((x + 0.5f) / w, (y + 0.5f) / h);
                uint8_t* p = out.data() + (static_cast<size_t>(y) * w + x) * 4;
                p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
            }
    }
    texture->MarkDirty(0, 0, w - 1, h - 1);
    texture->Apply();
    workingTexture = std::move(texture);
    return true;
}

const std::vector<Color32>& CopyColorManager::GetPalette() {
    if (palette.empty()) BuildPalette();
    if (palette.empty()) Log::Warning("[CopyColorManager] GetPalette() called but no valid regionData found.");
    return palette;
}

Color32 CopyColorManager::GetColorByIndex(int index) {
    if (palette.empty()) {
        Log::Warning("[CopyColorManager] GetColorByIndex() called but palette is empty.");
        return {0, 0, 0, 255};
    }
    if (index < 0 || index >= static_cast<int>(palette.size())) {
        Log::Warning(Format("[CopyColorManager] Invalid color index: {0}. Returning black.", index));
        return {0, 0, 0, 255};
    }
    Color32 c = palette[index];
    Log::Info(Format("[CopyColorManager] Retrieved color at index {0}: RGB({1},{2},{3})", index, c.r, c.g, c.b));
    return c;
}

int CopyColorManager::GetCurrentColorIndex(Color32 color, int tolerance) {
    if (palette.empty()) {
        Log::Warning("[CopyColorManager] GetCurrentColorIndex() called but palette is empty.");
        return -1;
    }
    for (size_t i = 0; i < palette.size(); ++i)
        if (ColorsWithin(palette[i], color, tolerance)) {
            Log::Info(Format("[CopyColorManager] Matched color RGB({0},{1},{2}) to palette index {3}.", color.r,
                             color.g, color.b, static_cast<int>(i)));
            return static_cast<int>(i);
        }
    Log::Warning(Format("[CopyColorManager] Color RGB({0},{1},{2}) not found in palette.", color.r, color.g, color.b));
    return -1;
}

bool CopyColorManager::IsSelectedColorAllowed(Color32 color) const {
    if (!currentLevel) return false;
    if (currentLevel->allowedColors.empty()) return true;
    for (const Color& allowed : currentLevel->allowedColors)
        if (ColorsWithin(ColorToColor32(allowed), color, 10)) return true;
    return false;
}

float CopyColorManager::ListProgress(int index, const std::vector<Vector2Int>& list, Color32 colour) const {
    if (list.empty()) return 0.f;
    // Several asks about one state of the drawing (the completion check, the hand) measure once.
    if (progressTexture_ != workingTexture.get() || progressVersion_ != workingTexture->version()) {
        progress_.assign(palette.size(), -1.f);
        progressTexture_ = workingTexture.get();
        progressVersion_ = workingTexture->version();
    }
    const bool cacheable = index >= 0 && index < static_cast<int>(progress_.size()) && palette[index] == colour;
    if (cacheable && progress_[index] >= 0.f) return progress_[index];
    const int w = workingTexture->width();
    const auto pixels = workingTexture->pixels();
    const long long count = static_cast<long long>(pixels.size() / 4);
    int matching = 0;
    for (const Vector2Int& p : list) {
        const long long i = static_cast<long long>(p.x) + static_cast<long long>(w) * p.y;
        if (p.x < 0 || p.y < 0 || i >= count) continue;  // still counts in the size
        if (Within(pixels.data() + i * 4, colour, 10)) ++matching;
    }
    const float progress = static_cast<float>(matching) / static_cast<float>(list.size());
    if (cacheable) progress_[index] = progress;
    return progress;
}

float CopyColorManager::ColorProgress(int index) const {
    if (index < 0 || index >= static_cast<int>(palette.size()) || !currentLevel || currentLevel->regionData.empty() ||
        !workingTexture)
        return -1.f;
    const auto* list = currentLevel->regionData.Find(palette[index]);
    if (!list || list->empty()) return -1.f;
    return ListProgress(index, *list, palette[index]);
}

bool CopyColorManager::IsColorCompleted(int index, float threshold) const {
    float progress = ColorProgress(index);
    return progress >= 0.f && progress >= threshold;
}

void CopyColorManager::OnColorSelected(int index) {
    if (palette.empty()) {
        Log::Warning(Format("[CopyColorManager] Palette is empty when selecting color index {0}.", index));
        return;
    }
    if (index < 0 || index >= static_cast<int>(palette.size())) {
        Log::Warning(Format("[CopyColorManager] Invalid color index: {0}. Palette length: {1}", index,
                            static_cast<int>(palette.size())));
        return;
    }
    selectedColorIndex = index;
    const Color32 c = palette[index];
    Log::Info(Format("[CopyColorManager] Selected color index: {0}, RGB({1}, {2}, {3})", index, c.r, c.g, c.b));
    if (auto* source = audioSource.get(); source && colorButtonClickClip) source->PlayOneShot(colorButtonClickClip);
    OnColorSelectedEvent.Invoke(index, c);
    Log::Info(Format("[CopyColorManager] Event raised for color index {0} ({1},{2},{3})", index, c.r, c.g, c.b));
    if (auto* tutorial = tutorialManager.get()) tutorial->OnColorSelected(index);
}

Color32 CopyColorManager::PixelAt(const engine::Texture2D& texture, int x, int y) const {
    Color c = texture.GetPixel(x, y);
    auto byte = [](float v) {
        return static_cast<uint8_t>(engine::Mathf::RoundToInt(engine::Mathf::Clamp01(v) * 255.f));
    };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

void CopyColorManager::OnTap(Vector2 screenPosition) {
    if (selectedColorIndex < 0 || !currentLevel) {
        Log::Info("[CopyColorManager] No color selected or current level is null.");
        return;
    }
    if (!workingTexture) {
        Log::Error("[CopyColorManager] workingTexture is null.");
        return;
    }
    if (palette.empty() || selectedColorIndex >= static_cast<int>(palette.size())) {
        Log::Error("[CopyColorManager] Palette not initialized or invalid selected color index.");
        return;
    }
    auto* image = outlineImage.get();
    if (!image) {
        Log::Error("[CopyColorManager] outlineImage is missing.");
        return;
    }
    auto* rect = image->rectTransform();
    Vector2 local;
    // Through the canvas's camera: uiCamera, unless the canvas overlays the screen and needs none.
    const engine::Canvas* canvas = image->canvas() ? image->canvas()->rootCanvas() : nullptr;
    const engine::Camera* camera =
        canvas && canvas->renderMode() == engine::RenderMode::ScreenSpaceOverlay ? nullptr : uiCamera.get();
    if (!engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, screenPosition, camera, local)) {
        Log::Info("[CopyColorManager] Failed to convert screen point to local rectangle.");
        return;
    }
    const engine::Rect r = rect->rect();
    if (!(local.x >= r.xMin() && local.x < r.xMin() + r.width && local.y >= r.yMin() &&
          local.y < r.yMin() + r.height)) {
        Log::Info("[CopyColorManager] Tap is outside the outline image rect.");
        return;
    }
    const int w = workingTexture->width(), h = workingTexture->height();
    const int px = std::clamp(static_cast<int>((local.x - r.xMin()) / r.width * w), 0, w - 1);
    const int py = std::clamp(static_cast<int>((local.y - r.yMin()) / r.height * h), 0, h - 1);
    const Color32 regionId = PixelAt(*currentLevel->regionMaskTexture, px, py);
    const Color32 reference = PixelAt(*currentLevel->colorTexture, px, py);
    const Color32 fill = palette[selectedColorIndex];
    Log::Info(Format("[CopyColorManager] Tapped Pixel Ref RGB({0},{1},{2}) | ", reference.r, reference.g, reference.b) +
              Format("Selected RGB({0},{1},{2})", fill.r, fill.g, fill.b));

    const bool sameColour = ColorsWithin(reference, fill, 5);
    const bool allowed = IsSelectedColorAllowed(fill);
    if (sameColour && allowed) {
        wrongAttemptCount = 0;
        if (correctClip) PlayExclusive(correctClip);
        if (enableMultiRegionFill)
            StartCoroutine(FillAllRegionsWithTargetColor(fill, fill));
        else
            StartCoroutine(FillRegion(regionId, fill));
        // A punch still running is finished first, so quick taps never leave the drawing resized.
        engine::TweenManager::Kill(rect, true);
        engine::DO::PunchScale(rect, {0.02f, 0.02f, 0.02f}, 0.2f, 8, 0.5f);
        if (auto* ui = UIManager()) ui->DisableColorButton(selectedColorIndex);
        return;
    }
    Log::Info(!sameColour ? "[CopyColorManager] Wrong color selected for this region."
                          : "[CopyColorManager] Selected color is not in allowed colors.");
    PlayWrongFeedback();
    ++wrongAttemptCount;
    if (auto* tutorial = tutorialManager.get()) tutorial->OnWrongAttempt(wrongAttemptCount);
}

void CopyColorManager::PlayExclusive(const std::shared_ptr<engine::AudioClip>& clip) {
    if (auto* pool = CopyTheColorAudioPoolManager::Instance()) pool->PlayExclusive(clip, 1.f);
}

void CopyColorManager::PlayWrongFeedback() {
    auto* pool = CopyTheColorAudioPoolManager::Instance();
    if (wrongClip && pool)
        pool->PlayExclusive(wrongClip, 1.f);
    else if (auto* source = audioSource.get(); source && wrongClip)
        source->PlayOneShot(wrongClip);
    if (wrongAnnouncementClips.empty()) return;
    const auto& clip =
        wrongAnnouncementClips[engine::Random::Range(0, static_cast<int>(wrongAnnouncementClips.size()))];
    if (!clip) return;
    if (pool)
        pool->PlayExclusive(clip, 1.f);
    else if (auto* source = audioSource.get())
        source->PlayOneShot(clip);
}

// ---------------------------------------------------------------- filling

engine::Routine CopyColorManager::FillRegion(Color32 regionId, Color32 fill) {
    if (!currentLevel || !workingTexture || !currentLevel->regionMaskTexture || !currentLevel->colorTexture) co_return;
    const auto& maskTexture = *currentLevel->regionMaskTexture;
    const auto& referenceTexture = *currentLevel->colorTexture;
    const auto mask = maskTexture.rawData();
    const auto reference = referenceTexture.rawData();
    const auto work = workingTexture->pixels();
    const bool rgba = maskTexture.format() == engine::TextureFormat::RGBA32 &&
                      referenceTexture.format() == engine::TextureFormat::RGBA32;
    std::vector<int> indices;
    if (rgba) {
        const size_t n = std::min({mask.size(), reference.size(), work.size()}) / 4;
        for (size_t i = 0; i < n; ++i) {
            const uint8_t* m = mask.data() + i * 4;
            if (m[0] != regionId.r || m[1] != regionId.g || m[2] != regionId.b || m[3] != regionId.a) continue;
            if (!Within(reference.data() + i * 4, fill, 10) || Dark(work.data() + i * 4)) continue;
            indices.push_back(static_cast<int>(i));
        }
    }
    co_await AnimateFillCoroutine(work, std::move(indices), fill);
}

engine::Routine CopyColorManager::FillAllRegionsWithTargetColor(Color32 target, Color32 fill) {
    if (!currentLevel || !workingTexture || !currentLevel->colorTexture) co_return;
    const auto& referenceTexture = *currentLevel->colorTexture;
    const auto reference = referenceTexture.rawData();
    const auto work = workingTexture->pixels();
    std::vector<int> indices;
    if (referenceTexture.format() == engine::TextureFormat::RGBA32) {
        const size_t n = std::min(reference.size(), work.size()) / 4;
        for (size_t i = 0; i < n; ++i) {
            const uint8_t* r = reference.data() + i * 4;
            const int dr = r[0] - target.r, dg = r[1] - target.g, db = r[2] - target.b;
            if (dr * dr + dg * dg + db * db > 100) continue;  // plain distance 10
            if (Dark(work.data() + i * 4)) continue;
            indices.push_back(static_cast<int>(i));
        }
    }
    co_await AnimateFillCoroutine(work, std::move(indices), fill);
}

engine::Routine CopyColorManager::AnimateFillCoroutine(std::span<const uint8_t> pixels, std::vector<int> indices,
                                                       Color32 fill) {
    engine::Coroutine fill_ = StartCoroutine(AnimateFill(pixels, std::move(indices), fill));
    co_await fill_;
}

engine::Routine CopyColorManager::AnimateFill(std::span<const uint8_t> pixels, std::vector<int> indices, Color32 fill) {
    if (pixels.empty() || indices.empty()) {
        Log::Warning("[CopyColorManager] AnimateFill called with no pixels to fill.");
        co_return;
    }
    // The texture this fill started on: a new level meanwhile leaves this one behind.
    std::shared_ptr<engine::PaintTexture> texture = workingTexture;
    if (!texture) co_return;
    const int w = texture->width();
    // The target pixels as runs of neighbours in memory, with their start colours in the same order,
    // so each step is a straight pass over bytes.
    struct Run {
        int first, length;
    };
    std::vector<Run> runs;
    std::vector<uint8_t> from(indices.size() * 4);
    size_t kept = 0;
    int xMin = std::numeric_limits<int>::max(), yMin = xMin, xMax = -1, yMax = -1;
    const int count = static_cast<int>(std::min(pixels.size(), texture->pixels().size()) / 4);
    for (int i : indices) {
        if (i < 0 || i >= count) continue;
        if (!runs.empty() && runs.back().first + runs.back().length == i)
            ++runs.back().length;
        else
            runs.push_back({i, 1});
        std::memcpy(from.data() + kept++ * 4, pixels.data() + static_cast<size_t>(i) * 4, 4);
    }
    if (runs.empty()) co_return;
    for (const Run& run : runs) {
        const int last = run.first + run.length - 1;
        const int y0 = run.first / w, y1 = last / w;
        yMin = std::min(yMin, y0), yMax = std::max(yMax, y1);
        if (y0 != y1) {
            xMin = 0, xMax = w - 1;  // a run across a row's end
        } else {
            xMin = std::min(xMin, run.first % w), xMax = std::max(xMax, last % w);
        }
    }
    pixels = {};  // the caller's bytes change from the next frame on; the start colours are kept
    ++runningFills_;
    const uint8_t target[4] = {fill.r, fill.g, fill.b, fill.a};
    auto write = [&](float t) {
        uint8_t* bytes = texture->pixels().data();
        // start + (fill - start) * t, truncated, in 16.16 fixed point.
        const int step = static_cast<int>(t * 65536.f);
        const uint8_t* src = from.data();
        for (const Run& run : runs) {
            uint8_t* dst = bytes + static_cast<size_t>(run.first) * 4;
            for (int k = 0; k < run.length; ++k, dst += 4, src += 4) {
                dst[0] = static_cast<uint8_t>(src[0] + (((target[0] - src[0]) * step) >> 16));
                dst[1] = static_cast<uint8_t>(src[1] + (((target[1] - src[1]) * step) >> 16));
                dst[2] = static_cast<uint8_t>(src[2] + (((target[2] - src[2]) * step) >> 16));
                dst[3] = static_cast<uint8_t>(src[3] + (((target[3] - src[3]) * step) >> 16));
            }
        }
        texture->MarkDirty(xMin, yMin, xMax, yMax);
        texture->Apply();
    };
    float elapsed = 0.f;
    while (elapsed < fillTweenDuration) {
        elapsed += engine::Time::deltaTime();
        write(std::clamp(elapsed / fillTweenDuration, 0.f, 1.f));
        co_await engine::NextFrame();
    }
    write(1.f);
    --runningFills_;
    if (texture != workingTexture) co_return;
    if (auto* tutorial = tutorialManager.get()) tutorial->OnRegionColorFilledCorrectly(selectedColorIndex);
    Log::Info("[CopyColorManager] Checking level completion...");
    CheckLevelComplete();
}

// ---------------------------------------------------------------- completion

void CopyColorManager::CheckLevelComplete() {
    if (!currentLevel) return;
    // A picture completes once: a later check (another fill, a button done shrinking) changes nothing.
    if (levelComplete_) return;
    if (currentLevel->regionData.empty()) {
        Log::Warning("[CopyColorManager] Region data missing, initializing now...");
        currentLevel->InitializeRegionData();
        if (currentLevel->regionData.empty()) {
            Log::Error("[CopyColorManager] Region data still not available after initialization.");
            return;
        }
    }
    if (!workingTexture) {
        Log::Error("[CopyColorManager] Cannot check completion because workingTexture is null.");
        return;
    }
    Log::Info(Format("[CopyColorManager] Starting completion check. Total regions: {0}",
                     static_cast<int>(currentLevel->regionData.size())));
    bool complete = true;
    int index = 0;
    for (const auto& [colour, list] : currentLevel->regionData) {
        const float progress = ListProgress(index++, list, colour);
        if (progress >= 0.25f) {
            Log::Info(Format("[CopyColorManager] \xE2\x9C\x85 Region RGB({0},{1},{2}) complete: {3:F1}%", colour.r,
                             colour.g, colour.b, progress * 100.f));
        } else {
            Log::Info(Format("[CopyColorManager] \xE2\x9D\x8C Region RGB({0},{1},{2}) incomplete: {3:F1}%", colour.r,
                             colour.g, colour.b, progress * 100.f));
            complete = false;
        }
    }
    if (auto* ui = UIManager()) {
        for (const auto& b : ui->colorButtons)
            if (auto* button = b.get(); button && button->gameObject()->activeInHierarchy()) {
                Log::Info("[CopyColorManager] Some color buttons are still active.");
                complete = false;
                break;
            }
    }
    if (!complete) {
        Log::Info("[CopyColorManager] Level not complete yet.");
        return;
    }
    levelComplete_ = true;
    Log::Info("[CopyColorManager] LEVEL COMPLETE!");
    PlayCompletionAudio();
    if (auto* tutorial = tutorialManager.get()) tutorial->OnLevelComplete();
    if (auto* confetti = confettiParticle.get()) confetti->Play();
    float wait = 4.f;
    if (currentLevel->shapeNameClip) wait += currentLevel->shapeNameClip->length();
    AfterRealtime(wait, [this] { NextLevel(); });
}

void CopyColorManager::OnColorButtonGone(int) {
    // The last fill may have ended while this button was still shrinking, which kept the picture
    // from completing; look again now it is gone. A fill still running looks for itself when done.
    if (!currentLevel || levelComplete_ || runningFills_ > 0) return;
    CheckLevelComplete();
}

void CopyColorManager::PlayCompletionAudio() {
    auto* source = audioSource.get();
    if (!source) return;
    const auto& name = currentLevel ? currentLevel->shapeNameClip : nullptr;
    if (!name) {
        PlayCompletionPhrase();
        return;
    }
    if (auto* pool = CopyTheColorAudioPoolManager::Instance())
        pool->PlayExclusive(name, 1.f);
    else
        source->PlayOneShot(name);
    float after = name->length() > 0.f ? name->length() : 0.5f;
    AfterRealtime(after, [this] { PlayCompletionPhrase(); });
}

void CopyColorManager::PlayCompletionPhrase() {
    std::shared_ptr<engine::AudioClip> phrase =
        !completeClips.empty() ? completeClips[engine::Random::Range(0, static_cast<int>(completeClips.size()))]
                               : completeClip;
    if (!phrase) return;
    if (auto* pool = CopyTheColorAudioPoolManager::Instance())
        pool->PlayExclusive(phrase, 1.f);
    else if (auto* source = audioSource.get())
        source->PlayOneShot(phrase);
}

// ---------------------------------------------------------------- representative pixels

void CopyColorManager::TryAddNeighbor(int nx, int ny, int width, int height, const std::vector<uint8_t>& pixelSet,
                                      std::vector<uint8_t>& visited, std::vector<int>& queue) {
    if (nx < 0 || nx >= width || ny < 0 || ny >= height) return;
    const int key = ny * width + nx;
    if (!pixelSet[key] || visited[key]) return;
    visited[key] = 1;
    queue.push_back(key);
}

engine::Routine CopyColorManager::BuildRepresentativeCacheCoroutine(std::shared_ptr<CopyColorLevelData> level) {
    representativeCacheReady = false;
    if (!level || level->regionData.empty()) co_return;
    Log::Info("[CopyColorManager] Building representative region cache...");
    const int M = level->regionMaskTexture ? level->regionMaskTexture->width()
                                           : (level->colorTexture ? level->colorTexture->width() : 0);
    const int H = level->regionMaskTexture ? level->regionMaskTexture->height()
                                           : (level->colorTexture ? level->colorTexture->height() : 0);
    for (size_t c = 0; c < level->regionData.size(); ++c) {
        auto it = level->regionData.begin() + static_cast<std::ptrdiff_t>(c);
        const Color32 colour = it->first;
        // A copy: the lists of this level stay as they are, whatever happens while this build waits.
        const std::vector<Vector2Int> list = it->second;
        if (list.empty()) continue;
        if (static_cast<int>(list.size()) <= minPixelsForAccurateCenter || M <= 0 || H <= 0) {
            representativePixelCache.Set(colour, list[list.size() / 2]);
            co_await engine::NextFrame();
            continue;
        }
        // Membership and visits as flags per pixel key (y * M + x).
        std::vector<uint8_t> inSet(static_cast<size_t>(M) * H, 0), visited(static_cast<size_t>(M) * H, 0);
        for (const Vector2Int& p : list)
            if (p.x >= 0 && p.x < M && p.y >= 0 && p.y < H) inSet[static_cast<size_t>(p.y) * M + p.x] = 1;
        std::vector<std::vector<Vector2Int>> areas;
        std::vector<int> queue;
        for (const Vector2Int& p : list) {
            if (p.x < 0 || p.x >= M || p.y < 0 || p.y >= H) continue;
            const int key = p.y * M + p.x;
            if (visited[key]) continue;
            visited[key] = 1;
            queue.assign(1, key);
            std::vector<Vector2Int> area;
            for (size_t head = 0; head < queue.size(); ++head) {
                const int k = queue[head];
                const int x = k % M, y = k / M;
                area.push_back({x, y});
                TryAddNeighbor(x + 1, y, M, H, inSet, visited, queue);
                TryAddNeighbor(x - 1, y, M, H, inSet, visited, queue);
                TryAddNeighbor(x, y + 1, M, H, inSet, visited, queue);
                TryAddNeighbor(x, y - 1, M, H, inSet, visited, queue);
            }
            areas.push_back(std::move(area));
            if (areas.size() % 3 == 0) co_await engine::NextFrame();
        }
        const std::vector<Vector2Int>* largest = nullptr;
        for (const auto& area : areas)
            if (!largest || area.size() > largest->size()) largest = &area;
        Vector2Int chosen = list[list.size() / 2];
        if (largest && !largest->empty()) {
            float sx = 0.f, sy = 0.f;
            for (const Vector2Int& p : *largest) sx += static_cast<float>(p.x), sy += static_cast<float>(p.y);
            const float cx = sx / static_cast<float>(largest->size()), cy = sy / static_cast<float>(largest->size());
            chosen = largest->front();
            float best = std::numeric_limits<float>::max();
            for (const Vector2Int& p : *largest) {
                const float dx = p.x - cx, dy = p.y - cy;
                const float d = dx * dx + dy * dy;
                if (d < best) best = d, chosen = p;
            }
        }
        representativePixelCache.Set(colour, chosen);
        co_await engine::NextFrame();
    }
    representativeCacheReady = true;
    Log::Info("[CopyColorManager] Representative region cache built.");
}

Vector2Int CopyColorManager::GetRepresentativePixelForColorIndex(int index) const {
    if (index < 0 || index >= static_cast<int>(palette.size())) return {0, 0};
    const Color32 colour = palette[index];
    if (const Vector2Int* cached = representativePixelCache.Find(colour)) return *cached;
    if (currentLevel)
        if (const auto* list = currentLevel->regionData.Find(colour); list && !list->empty())
            return (*list)[list->size() / 2];
    return {0, 0};
}

Vector2 CopyColorManager::GetRepresentativeUVForColorIndex(int index) const {
    if (!workingTexture || workingTexture->width() == 0 || workingTexture->height() == 0) return {0, 0};
    const Vector2Int p = GetRepresentativePixelForColorIndex(index);
    return {static_cast<float>(p.x) / workingTexture->width(), static_cast<float>(p.y) / workingTexture->height()};
}

engine::Routine CopyColorManager::WaitAndStartTutorial(float initialDelay) {
    co_await engine::WaitForSeconds(initialDelay);
    const float began = engine::Time::time();
    co_await engine::WaitWhile(
        [this, began] { return !representativeCacheReady && engine::Time::time() - began < 10.f; });
    if (auto* tutorial = tutorialManager.get()) tutorial->StartTutorial();
}

}  // namespace games::copycolor
