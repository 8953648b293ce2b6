/*
 * Lets a player decorate a case picture by spraying paint into texture pixels and by placing
 * stickers over it. DIYPhoneCaseUI holds the current mode, enables SprayPainterUI or
 * StickerManager to match, and turns list taps into a colour or a sticker, asking for a rewarded
 * ad first when the item is locked. The painter turns the held pointer into a nozzle position,
 * then a UV, then dots that SprayInto blends into a private copy of the image. Stickers come from
 * per-prefab queues, handle their own gestures while selected, and go back to their queue when
 * deleted. SetUp has to run before painting, since it makes those copies and the snapshots a reset
 * restores.
 */
#include "games/crafting/diyphonecase/diyphonecase.h"

#include <algorithm>
#include <cmath>

#include "engine/core/instantiate.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/prefs/prefs.h"
#include "engine/tween/tween.h"
#include "games/common/haptics.h"
#include "games/common/settings.h"
#include "shell/game_api.h"

namespace games::diyphonecase {

using engine::Color;
using engine::GameObject;
using engine::Log;
using engine::RectTransform;
using engine::Ref;
using engine::Vector2;
using engine::Vector3;
namespace DO = engine::DO;

namespace {

// A uniform value in [0, 1] from a small fast generator.
float Uniform(uint32_t& s) {
    // The xorshift steps map 0 to 0, so the seed must start non-zero or every value drawn is 0.
    // The low 24 bits are used because a float holds that many exactly, and both 0 and 1 can come
    // out.
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    return static_cast<float>(s & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
}

int Round(float v) { return static_cast<int>(v >= 0 ? v + 0.5f : v - 0.5f); }

// Tables for the per-dot maths: thousands of dots a frame go through them.
constexpr int kTable = 4096;
// Entry i stands for t = i / 4095, so both ends of [0, 1] have an entry. The first and last cosine
// and sine entries describe the same direction, a whole turn apart.
struct SprayTables {
    float cosine[kTable], sine[kTable], pow06[kTable];
    SprayTables() {
        for (int i = 0; i < kTable; ++i) {
            const float t = static_cast<float>(i) / (kTable - 1);
            cosine[i] = std::cos(t * 6.2831853f);
            sine[i] = std::sin(t * 6.2831853f);
            pow06[i] = std::pow(t, 0.6f);
        }
    }
};
// The tables are built on the first call and shared by all later ones, so the cost of filling them
// falls on the first spray.
const SprayTables& Tables() {
    static const SprayTables t;
    return t;
}
// Needs u in [0, 1]: 0 gives entry 0, 0.5 gives 2048 and 1 gives 4095, the last one. A larger u
// would index past the tables.
int TableIndex(float u) { return static_cast<int>(u * (kTable - 1) + 0.5f); }

// Used when no colours were configured. The length of the colour list decides which indices are
// valid, while the paint itself is taken from the painter's sprayColorPalette.
const Color kDefaultColours[8] = {Color(1, 0, 0, 1),     Color(0, 0, 0.5f, 1),     Color(0.5f, 1, 0.5f, 1),
                                  Color(0, 0.5f, 0, 1),  Color(0, 1, 1, 1),        Color(1, 235.f / 255, 4.f / 255, 1),
                                  Color(1, 0.65f, 0, 1), Color(1, 0.41f, 0.71f, 1)};

void Show(const Ref<GameObject>& o, bool on) {
    if (o) o->SetActive(on);
}
void Show(engine::Component* c, bool on) {
    if (c) c->gameObject()->SetActive(on);
}

}  // namespace

// ---- spraying

int NearestEven(float v) { return static_cast<int>(std::nearbyint(v)); }

// Pressure sets both the number of dots and their strength. Off the phone, 0.5 gives 0.5 * 200 +
// 50 = 150 dots at 0.1 + 0.5 * 0.5 = 0.35. On the phone the input is multiplied by 40, so 0.025 is
// already full pressure: 18 * 250 = 4500 dots at strength 10. Zero pressure still sprays 50 or 900
// dots. A strength above 1 is fine, because SprayInto clamps after applying the falloff.
SprayDose DoseFor(float pressure, bool phone) {
    const float p = std::clamp(phone ? pressure * 40.f : pressure, 0.f, 1.f);
    const float countFactor = phone ? 18.f : 1.f;
    const float base = phone ? 0.5f : 0.1f, slope = phone ? 9.5f : 0.5f;
    return {NearestEven(countFactor * (p * 200.f + 50.f)), base + slope * p};
}

// Scatters dose.dots random dots around (cx, cy), blends the paint into the raw RGBA bytes and
// returns how many dots landed. The centre may lie outside the texture, since the bounds are
// tested for each dot. The seed is advanced in place, so successive calls continue one random
// sequence.
int SprayInto(engine::Texture2D& texture, int cx, int cy, int brushSize, Color paint, const SprayDose& dose,
              uint32_t& seed) {
    const int w = texture.width(), h = texture.height();
    std::span<uint8_t> px = texture.rawData();
    // The loop writes through raw pointers at four bytes a pixel, so the buffer must really hold w
    // * h * 4 bytes. A brush of 0 would also divide by zero in the falloff.
    if (w <= 0 || h <= 0 || px.size() < static_cast<size_t>(w) * h * 4 || brushSize <= 0) return 0;
    const float brush = static_cast<float>(brushSize);
    const float pr = paint.r * 255.f, pg = paint.g * 255.f, pb = paint.b * 255.f, pa = paint.a * 255.f;
    int written = 0, yMin = h, yMax = -1;
    const SprayTables& table = Tables();
    for (int n = 0; n < dose.dots; ++n) {
        const int angle = TableIndex(Uniform(seed));
        // A plain uniform factor already crowds dots toward the centre, and the second factor, a
        // random value to the power 0.6, pulls them in further. The result never exceeds the brush
        // size.
        const float radius = Uniform(seed) * brush * table.pow06[TableIndex(Uniform(seed))];
        const float c = table.cosine[angle], s = table.sine[angle];
        // The jitter of up to 3 pixels each way roughens the edge, so a dot can land slightly
        // beyond the brush radius. The falloff below uses the radius without the jitter.
        int x = cx + Round(c * radius + (Uniform(seed) * 6.f - 3.f));
        int y = cy + Round(s * radius + (Uniform(seed) * 6.f - 3.f));
        if (x < 0 || y < 0 || x >= w || y >= h) continue;
        uint8_t* src = &px[(static_cast<size_t>(y) * w + x) * 4];
        if (src[3] <= 2) continue;  // alpha 0.01: outside the case's shape
        // Copied by value before the dot may be moved, because the blend starts from the colour at
        // the original position even when it is written elsewhere.
        const uint8_t r0 = src[0], g0 = src[1], b0 = src[2], a0 = src[3];
        const float k = 0.7f + 0.3f * Uniform(seed);
        // About one dot in twenty is pushed 1 to 3 pixels further out along its own direction, as
        // a stray speck. The new position is clamped because it has not been through the bounds
        // test above.
        if (Uniform(seed) < 0.05f) {
            const float d = 1.f + 2.f * Uniform(seed);
            x = std::clamp(x + Round(c * d), 0, w - 1);
            y = std::clamp(y + Round(s * d), 0, h - 1);
        }
        // Opacity falls linearly from the centre to nothing at the brush radius. With strength 10
        // and k = 1, a dot at 90% of the radius gets 10 * 0.1 = 1, so full phone pressure paints
        // solid nearly to the rim; with strength 0.35 the same dot gets 0.035.
        const float a = std::clamp(k * dose.strength * (1.f - radius / brush), 0.f, 1.f);
        uint8_t* dst = &px[(static_cast<size_t>(y) * w + x) * 4];
        // Moves the channel toward the paint by the fraction a, with 0.5 added so the cast rounds.
        // From 200 toward 0 at a = 0.35 this is 200 - 70 + 0.5, stored as 130. The alpha channel
        // is blended in the same way, so translucent paint also changes the picture's opacity.
        dst[0] = static_cast<uint8_t>(r0 + (pr - r0) * a + 0.5f);
        dst[1] = static_cast<uint8_t>(g0 + (pg - g0) * a + 0.5f);
        dst[2] = static_cast<uint8_t>(b0 + (pb - b0) * a + 0.5f);
        dst[3] = static_cast<uint8_t>(a0 + (pa - a0) * a + 0.5f);
        yMin = std::min(yMin, y);
        yMax = std::max(yMax, y);
        ++written;
    }
    // The rows start inverted (yMin = h, yMax = -1), so this test fails when no dot landed.
    // Otherwise just the touched band of rows is marked.
    if (yMax >= yMin) texture.MarkDirty(yMin, yMax);
    texture.Apply(false);
    return written;
}

void SprayPainterUI::Start() { SetUp(); }

// Runs its body once, whether Start or the first Update gets here first. Running it again would
// replace painted textures and take new snapshots.
void SprayPainterUI::SetUp() {
    if (setUp_) return;
    setUp_ = true;
    UpdateSprayCanVisual();
    if (spraySound) {
        spraySound->loop = true;
        spraySound->volume = 0;
    }
    canAlpha_ = 0;
    if (sprayCanImage) sprayCanImage->color.a = 0;
    if (paintableImages.empty()) return;
    // Both lists stay index-aligned with paintableImages. A null image leaves a null texture and
    // an empty snapshot in its slot, which the painting and reset code skip.
    paintTextures.assign(paintableImages.size(), nullptr);
    defaultPaintablePixels.assign(paintableImages.size(), {});
    for (size_t i = 0; i < paintableImages.size(); ++i) {
        engine::RawImage* image = paintableImages[i].get();
        if (!image) continue;
        auto* start = dynamic_cast<engine::Texture2D*>(image->texture.get());
        std::shared_ptr<engine::Texture2D> tex;
        // Pixels can be copied just from a readable 2D texture. Anything else, including no
        // texture at all, gets a white square of textureSize instead.
        if (start && start->isReadable()) {
            tex = engine::Texture2D::Create(start->width(), start->height(), engine::TextureFormat::RGBA32, false);
            tex->SetPixels32(start->GetPixels32());
        } else {
            tex = engine::Texture2D::Create(textureSize, textureSize, engine::TextureFormat::RGBA32, false);
            tex->Fill(Color::white);
        }
        tex->Apply(false);
        // The snapshot has to be taken before any paint lands, because ResetPaintableTextures
        // copies these bytes back as the starting picture.
        defaultPaintablePixels[i] = tex->GetRawTextureData();
        image->texture = tex;
        paintTextures[i] = tex;
    }
}

// Maps a point in the image's local space to 0..1 on each axis. With a rect from -100 to 100, x =
// 50 gives 150 / 200 = 0.75. Points outside are clamped to the edge, and a rect of zero size gives
// 0 instead of dividing by zero.
Vector2 SprayPainterUI::LocalPointToUV(Vector2 p, const engine::RawImage* image) {
    if (!image) return {0, 0};
    const engine::Rect r = image->rectTransform()->rect();
    auto inv = [](float a, float b, float v) { return a == b ? 0.f : std::clamp((v - a) / (b - a), 0.f, 1.f); };
    return {inv(r.xMin(), r.xMax(), p.x), inv(r.yMin(), r.yMax(), p.y)};
}

// Turns the UV into a pixel: 0.75 on a texture 512 wide is column 384. The dot count is added
// rather than assigned, so it sums over the images painted in one frame.
void SprayPainterUI::PaintAt(Vector2 uv, engine::Texture2D* texture) {
    if (!texture) return;
    const int cx = static_cast<int>(uv.x * static_cast<float>(texture->width()));
    const int cy = static_cast<int>(uv.y * static_cast<float>(texture->height()));
    dotsLastFrame += SprayInto(*texture, cx, cy, brushSize, paintColor, DoseFor(sprayPressure, phoneSpray), seed_);
}

// canAlpha_ records the target of the fade at once, not the opacity currently shown. Update
// compares against it, so a fade is started when the target changes and not again on each frame of
// the hold.
void SprayPainterUI::FadeCan(float alpha) {
    if (!sprayCanImage) {
        canAlpha_ = alpha;
        return;
    }
    // The previous fade is dropped first, or two tweens would write the same alpha. The new one
    // starts from the alpha shown now, so reversing midway does not jump.
    engine::TweenManager::Kill(sprayCanImage.get());
    Ref<engine::Image> can = sprayCanImage;
    DO::Float(sprayCanImage->color.a, alpha, 0.2f, [can](float a) {
        if (auto* c = can.get()) c->color.a = a;
    }).SetTarget(sprayCanImage.get());
    canAlpha_ = alpha;
}

// Fades from the current volume, starting playback first if the sound is idle. With stopAfter the
// source is stopped on completion, not at the call, so the tail is still heard. The callbacks hold
// a Ref and check it, since the source may be gone by the time they run.
void SprayPainterUI::FadeSound(float volume, bool stopAfter) {
    if (!spraySound) return;
    engine::TweenManager::Kill(spraySound.get());
    if (volume > 0 && !spraySound->isPlaying()) spraySound->Play();
    Ref<engine::AudioSource> sound = spraySound;
    DO::Float(spraySound->volume, volume, 0.2f,
              [sound](float v) {
                  if (auto* s = sound.get()) s->volume = v;
              })
        .SetTarget(spraySound.get())
        .OnComplete([sound, stopAfter] {
            if (auto* s = sound.get(); s && stopAfter) s->Stop();
        });
}

// One frame of spraying: place the can, test the nozzle against the boundary, raise the pressure,
// then paint each image under the nozzle. When the button is up or the nozzle is out of bounds,
// the idle branch fades everything and lowers the pressure.
void SprayPainterUI::Update() {
    SetUp();
    dotsLastFrame = 0;
    const float dt = engine::Time::deltaTime();
    const bool held = engine::Input::GetMouseButton(0);
    const Vector2 pointer(engine::Input::mousePosition().x, engine::Input::mousePosition().y);
    bool spraying = false;
    if (held) {
        if (sprayCanTransform) sprayCanTransform->SetPosition(Vector3(pointer.x, pointer.y, 0));
        // Paint comes out at the nozzle, and the boundary is tested there too, not at the pointer.
        // The can is moved first so that a nozzle attached to it is read at this frame's position.
        // Without a nozzle the pointer itself is used.
        const Vector2 point = sprayNozzleTransform
                                  ? Vector2(sprayNozzleTransform->position().x, sprayNozzleTransform->position().y)
                                  : pointer;
        if (!sprayBoundary || engine::RectTransformUtility::RectangleContainsScreenPoint(sprayBoundary.get(), point)) {
            spraying = true;
            // The boost is added on the frame of the press, so even a short tap has some pressure.
            // A press that starts outside the boundary and slides in gets just the gradual
            // build-up.
            if (engine::Input::GetMouseButtonDown(0))
                sprayPressure = std::clamp(sprayPressure + initialSprayPressureBoost, 0.f, 1.f);
            if (canAlpha_ < 1) FadeCan(1);
            sprayPressure = std::clamp(sprayPressure + dt * sprayPressureBuildRate, 0.f, 1.f);
            for (size_t i = 0; i < paintableImages.size() && i < paintTextures.size(); ++i) {
                engine::RawImage* image = paintableImages[i].get();
                if (!image) continue;
                Vector2 local;
                if (!engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(image->rectTransform(), point,
                                                                                      nullptr, local))
                    continue;
                const engine::Rect r = image->rectTransform()->rect();
                // LocalPointToUV clamps, so without this test a nozzle beside the image would
                // paint along its edge. The upper edges are excluded.
                if (local.x < r.xMin() || local.y < r.yMin() || local.x >= r.xMax() || local.y >= r.yMax()) continue;
                PaintAt(LocalPointToUV(local, image), paintTextures[i].get());
                const float now = engine::Time::time();
                // The cooldown is shared by all images, so a nozzle over two overlapping ones does
                // not buzz twice in a frame.
                if (now - lastVibrationTime >= vibrationCooldown) {
                    TriggerVibration();
                    lastVibrationTime = now;
                }
                if (sprayUIParticles) {
                    sprayUIParticles->transform()->SetPosition(Vector3(point.x, point.y, 0));
                    sprayUIParticles->SetActive(true);
                }
            }
            FadeSound(1, false);
        }
    }
    if (!spraying) {
        if (canAlpha_ > 0) FadeCan(0);
        // Pressure drains gradually, so a quick second press resumes with what is left.
        // StopPainting is the path that drops it to zero.
        sprayPressure = std::clamp(sprayPressure - dt * sprayPressureDecayRate, 0.f, 1.f);
        if (sprayUIParticles && sprayUIParticles->activeSelf()) sprayUIParticles->SetActive(false);
        if (spraySound && (spraySound->isPlaying() && spraySound->volume > 0)) FadeSound(0, true);
    }
}

// An index outside the palette leaves the paint colour unchanged but still retints the mist with
// the current one.
void SprayPainterUI::SetColorByIndex(int index) {
    if (index >= 0 && index < static_cast<int>(sprayColorPalette.size())) {
        paintColor = sprayColorPalette[static_cast<size_t>(index)].paintColor;
        UpdateSprayCanVisual();
        // Set after UpdateSprayCanVisual, which takes the first palette entry of a matching
        // colour. If two entries share a colour, the sprite of the chosen index wins.
        const auto& sprite = sprayColorPalette[static_cast<size_t>(index)].sprayCanColorSprite;
        if (sprite && sprayCanImage) sprayCanImage->sprite = sprite;
    }
    // The mist takes the colour whatever the index.
    if (sprayUIParticles)
        for (int k = 0; k < sprayUIParticles->transform()->childCount(); ++k)
            if (auto* g = sprayUIParticles->transform()->GetChild(k)->gameObject()->GetComponent<engine::Image>())
                g->color = Color(paintColor.r, paintColor.g, paintColor.b, g->color.a);
}

// Finds the can sprite from the colour, for when no index is known. Colours match within a
// distance of 0.01 over all four channels, which absorbs float noise, and the search ends at the
// first match even if that entry has no sprite.
void SprayPainterUI::UpdateSprayCanVisual() {
    if (!sprayCanImage || sprayColorPalette.empty()) return;
    for (const auto& v : sprayColorPalette) {
        const float dr = v.paintColor.r - paintColor.r, dg = v.paintColor.g - paintColor.g,
                    db = v.paintColor.b - paintColor.b, da = v.paintColor.a - paintColor.a;
        if (std::sqrt(dr * dr + dg * dg + db * db + da * da) <= 0.01f) {
            if (v.sprayCanColorSprite) sprayCanImage->sprite = v.sprayCanColorSprite;
            return;
        }
    }
}

// Paints every pixel white, including areas that started transparent. To bring back the starting
// picture with its shape, use ResetPaintableTextures.
void SprayPainterUI::ClearAllPaintableTextures() {
    for (auto& t : paintTextures)
        if (t) {
            t->Fill(Color::white);
            t->Apply(false);
        }
}

void SprayPainterUI::ResetPaintableTextures() {
    for (size_t i = 0; i < paintTextures.size() && i < defaultPaintablePixels.size(); ++i) {
        auto& t = paintTextures[i];
        // The copy below trusts the sizes, so a snapshot whose length differs from the texture's
        // bytes is skipped rather than written past the end.
        if (!t || defaultPaintablePixels[i].size() != t->rawData().size()) continue;
        std::copy(defaultPaintablePixels[i].begin(), defaultPaintablePixels[i].end(), t->rawData().begin());
        // Writing through rawData bypasses the texture's own setters, so the change has to be
        // marked before Apply.
        t->MarkAllDirty();
        t->Apply(false);
    }
}

// Ends a spray at once, whatever the button is doing. SetMode calls it before disabling the
// painter, so the fade-out does not depend on the idle branch of Update.
void SprayPainterUI::StopPainting() {
    if (canAlpha_ > 0) FadeCan(0);
    if (sprayUIParticles && sprayUIParticles->activeSelf()) sprayUIParticles->SetActive(false);
    FadeSound(0, true);
    sprayPressure = 0;
}

void SprayPainterUI::TriggerVibration() {
    kit::Buzz(kit::Haptic::MediumImpact);
    Log::Info("Vibration triggered");
}

// ---- stickers

void StickerController::Awake() {
    if (!rect) rect = GetComponent<RectTransform>();
    // The listeners capture a Ref instead of this and check it on each call, so a click that
    // arrives after the sticker is destroyed does nothing.
    Ref<StickerController> self = Self<StickerController>();
    auto wire = [&](engine::Button* b, std::function<void(StickerController*)> f) {
        if (!b) return;
        b->onClick.AddListener([self, f] {
            if (auto* s = self.get()) f(s);
        });
    };
    wire(deleteButton.get(), [](StickerController* s) { s->DeleteSticker(); });
    wire(rotateButton.get(), [](StickerController* s) { s->Rotate(s->rotateStep); });
    wire(tickButton.get(), [](StickerController* s) { s->TickSticker(); });
    wire(moveUpButton.get(), [](StickerController* s) { s->Move({0, s->moveStep}); });
    wire(moveDownButton.get(), [](StickerController* s) { s->Move({0, -s->moveStep}); });
    wire(moveLeftButton.get(), [](StickerController* s) { s->Move({-s->moveStep, 0}); });
    wire(moveRightButton.get(), [](StickerController* s) { s->Move({s->moveStep, 0}); });
    wire(rotateLeftButton.get(), [](StickerController* s) { s->Rotate(-s->rotateStep); });
    wire(rotateRightButton.get(), [](StickerController* s) { s->Rotate(s->rotateStep); });
    if (scaleSlider) {
        // The slider gets the same limits SetScale clamps to. They are set before the listener is
        // added, so a value change caused by the new range does not rescale the sticker.
        scaleSlider->SetMinValue(minScale);
        scaleSlider->SetMaxValue(maxScale);
        scaleSlider->onValueChanged.AddListener([self](float v) {
            if (auto* s = self.get()) s->SetScale(v);
        });
    }
    if (!isSelected) ShowControls(false);
}

void StickerController::ShowControls(bool show) {
    Show(selectionOutline, show);
    for (engine::Button* b :
         {deleteButton.get(), rotateButton.get(), tickButton.get(), moveUpButton.get(), moveDownButton.get(),
          moveLeftButton.get(), moveRightButton.get(), rotateLeftButton.get(), rotateRightButton.get()})
        Show(b, show);
    Show(scaleSlider.get(), show);
}

void StickerController::OnPointerClick(engine::PointerEventData&) {
    if (isLocked || !isInteractable) return;
    const float t = engine::Time::time();
    if (isSelected) {
        if (t - lastTapTime <= doubleTapThreshold) {
            DeleteSticker();
            return;
        }
        Deselect();
    } else {
        Select();
    }
    lastTapTime = t;
}

void StickerController::OnDrag(engine::PointerEventData& e) {
    if (!isSelected || Blocked()) return;
    rect->SetAnchoredPosition(rect->anchoredPosition() + e.delta);
    ClampActualStickerToParent();
}

// StickerManager::SelectSticker deselects the previous sticker and then calls this. Locked or
// non-interactive stickers refuse, so both flags must be set correctly beforehand.
void StickerController::Select() {
    if (isLocked || !isInteractable) return;
    isSelected = true;
    if (auto* m = stickerManager.get(); m && m->currentlySelectedSticker.get() != this)
        m->currentlySelectedSticker = Self<StickerController>();
    // The last sibling is drawn on top, so the selected sticker is not hidden by others.
    transform()->SetAsLastSibling();
    ShowControls(true);
    // The slider is synced without notifying, or its listener would call SetScale in response.
    if (scaleSlider) scaleSlider->SetValueWithoutNotify(rect ? rect->localScale().x : 1.f);
}

void StickerController::Deselect() {
    isSelected = false;
    // The manager's reference is cleared just when it points here, so deselecting an old sticker
    // does not drop a newer selection.
    if (auto* m = stickerManager.get(); m && m->currentlySelectedSticker.get() == this)
        m->currentlySelectedSticker = nullptr;
    ShowControls(false);
    isPinching = false;
}

// With an owner the object goes back to its queue, where it may be destroyed if the queue is full.
// Callers should not use the sticker afterwards, which is why the double tap returns at once.
void StickerController::DeleteSticker() {
    if (auto* owner = uiOwner.get())
        owner->ReturnStickerToPool(prefabIndex, gameObject());
    else
        engine::Destroy(gameObject());
}

// Locking makes later taps and gestures have no effect. ApplySticker clears the lock when the
// object is reused from the pool.
void StickerController::TickSticker() {
    isLocked = true;
    Deselect();
    Log::Info("Sticker " + gameObject()->name + " ticked/confirmed.");
}

void StickerController::Move(Vector2 delta) {
    if (Blocked()) return;
    rect->SetAnchoredPosition(rect->anchoredPosition() + delta);
    ClampActualStickerToParent();
}

void StickerController::Rotate(float angle) {
    if (Blocked()) return;
    rect->SetLocalRotation(rect->localRotation() * engine::Quaternion::Euler(0, 0, angle));
    ClampActualStickerToParent();
}

// The scale is absolute and uniform, unlike Move and Rotate, which add to the current state. Each
// of the three clamps to the parent afterwards, because any of them can push the sticker over an
// edge.
void StickerController::SetScale(float value) {
    if (Blocked()) return;
    const float v = std::clamp(value, minScale, maxScale);
    rect->SetLocalScale(Vector3(v, v, v));
    ClampActualStickerToParent();
}

// Shifts the sticker back when the corners of acutalSticker leave the parent. Corners are
// converted to the parent's space first so they compare with its rect. For an upright sticker with
// its left edge at -230 and the parent starting at -200, dx is 30. If it sticks out on both sides,
// the left and bottom edges take precedence.
void StickerController::ClampActualStickerToParent() {
    StickerManager* m = stickerManager.get();
    if (!rect || !acutalSticker || !m || !m->stickerParent) return;
    RectTransform* parent = m->stickerParent.get();
    Vector3 c[4];
    acutalSticker->GetWorldCorners(c);
    const Vector3 bl = parent->InverseTransformPoint(c[0]), tr = parent->InverseTransformPoint(c[2]);
    const engine::Rect r = parent->rect();
    float dx = 0, dy = 0;
    if (bl.x < r.xMin())
        dx = r.xMin() - bl.x;
    else if (tr.x > r.xMax())
        dx = r.xMax() - tr.x;
    if (bl.y < r.yMin())
        dy = r.yMin() - bl.y;
    else if (tr.y > r.yMax())
        dy = r.yMax() - tr.y;
    if (dx != 0 || dy != 0) rect->SetAnchoredPosition(rect->anchoredPosition() + Vector2(dx, dy));
}

void StickerController::Update() {
    if (isLocked || !isInteractable || !isSelected || !rect) return;
    // isPinching is part of the test so that lifting a finger still enters this branch once and
    // ends the pinch. A third finger ends it as well.
    if (engine::Input::touchCount() >= 2 || isPinching) {
        if (engine::Input::touchCount() != 2) {
            isPinching = false;
            return;
        }
        const auto& t0 = engine::Input::GetTouch(0);
        const auto& t1 = engine::Input::GetTouch(1);
        const Vector2 d = t1.position - t0.position;
        const float dist = d.magnitude();
        const float angle = std::atan2(d.y, d.x) * 57.29578f;
        // A finger that has just landed changes the distance and angle abruptly, so the baseline
        // is taken afresh instead of applying that jump.
        const bool began = t0.phase == engine::TouchPhase::Began || t1.phase == engine::TouchPhase::Began;
        if (isPinching && !began) {
            if (std::fabs(initialPinchDistance) > 0.0001f) {
                // Scale and rotation are computed from the values at the start of the pinch, so
                // rounding does not build up from frame to frame. Fingers going from 100 to 150
                // apart turn a scale of 1 into 1.5, before clamping. The distance check above
                // avoids a division by almost zero.
                const float s = std::clamp(dist / initialPinchDistance * initialScale.x, minScale, maxScale);
                rect->SetLocalScale(Vector3(s, s, s));
                if (scaleSlider) scaleSlider->SetValueWithoutNotify(s);
            }
            rect->SetLocalRotation(initialRotation * engine::Quaternion::Euler(0, 0, angle - initialPinchAngle));
        } else {
            isPinching = true;
            initialPinchDistance = dist;
            initialScale = rect->localScale();
            initialPinchAngle = angle;
            initialRotation = rect->localRotation();
        }
    } else {
        const float wheel = engine::Input::mouseScrollDelta().y;
        if (std::fabs(wheel) > 0.0001f) {
            // The wheel value is added to the scale, not multiplied, so one notch has the same
            // effect on small and large stickers.
            const float s = std::clamp(rect->localScale().x + wheel, minScale, maxScale);
            rect->SetLocalScale(Vector3(s, s, s));
            if (scaleSlider) scaleSlider->SetValueWithoutNotify(s);
        }
        const float dt = engine::Time::deltaTime();
        // Scaling by the frame time makes this 90 degrees a second at any frame rate.
        if (engine::Input::GetMouseButton(1)) Rotate(90.f * dt);
        Vector2 move;
        if (engine::Input::GetKey(engine::KeyCode::UpArrow)) move.y += 1;
        if (engine::Input::GetKey(engine::KeyCode::DownArrow)) move.y -= 1;
        if (engine::Input::GetKey(engine::KeyCode::LeftArrow)) move.x -= 1;
        if (engine::Input::GetKey(engine::KeyCode::RightArrow)) move.x += 1;
        // The speed is 50 * moveStep per second; at a frame time of 0.02 that is one moveStep per
        // frame. Opposite keys cancel out.
        if (move.x != 0 || move.y != 0)
            rect->SetAnchoredPosition(rect->anchoredPosition() + move * (moveStep * dt * 50.f));
    }
    ClampActualStickerToParent();
}

// Registers the sticker in activeStickers and, when a ui is given, centres it under stickerParent.
// A sticker already listed is not added twice.
void StickerManager::SpawnSticker(StickerController* sticker, int, DIYPhoneCaseUI* ui) {
    if (!sticker || !stickerParent) return;
    if (ui) {
        sticker->transform()->SetParent(stickerParent.get(), false);
        sticker->transform()->SetLocalPosition(Vector3::zero);
    }
    for (const auto& s : activeStickers)
        if (s.get() == sticker) return;
    activeStickers.emplace_back(sticker);
}

void StickerManager::SelectSticker(StickerController* sticker) {
    if (!sticker || sticker->isLocked) return;
    // The old sticker is deselected before the reference changes, because its Deselect clears
    // currentlySelectedSticker while it still points there.
    if (auto* current = currentlySelectedSticker.get(); current && current != sticker) current->Deselect();
    currentlySelectedSticker = sticker;
    sticker->Select();
}

// Walks the children of stickerParent rather than activeStickers, so stickers that were never
// registered are deselected too.
void StickerManager::DeselectAllStickers() {
    if (stickerParent)
        for (int i = 0; i < stickerParent->childCount(); ++i)
            if (auto* s = stickerParent->GetChild(i)->gameObject()->GetComponent<StickerController>()) s->Deselect();
    currentlySelectedSticker = nullptr;
}

// Switching off also deselects, which hides the handles. Switching back on selects nothing.
void StickerManager::SetStickersInteractable(bool on) {
    for (auto& s : activeStickers)
        if (auto* c = s.get()) {
            c->isInteractable = on;
            if (!on) c->Deselect();
        }
}

void StickerManager::RemoveActiveSticker(StickerController* sticker) {
    std::erase_if(activeStickers, [sticker](const Ref<StickerController>& s) { return s.get() == sticker; });
}

void StickerManager::ReturnAllStickersToPool(DIYPhoneCaseUI* ui) {
    if (!stickerParent) return;
    // Goes backwards because returning a sticker may destroy it, and a removed child must not
    // shift those still to be visited. Inactive children are skipped: those waiting in the pool
    // would otherwise be queued twice.
    for (int i = stickerParent->childCount() - 1; i >= 0; --i) {
        GameObject* child = stickerParent->GetChild(i)->gameObject();
        if (!child->activeSelf()) continue;
        if (auto* s = child->GetComponent<StickerController>(); s && ui)
            ui->ReturnStickerToPool(s->prefabIndex, child);
        else
            child->SetActive(false);
    }
}

// Queues every active sticker directly, without the stickerPoolSize limit, so none is destroyed
// during a reset. The stickers stay in activeStickers, and the duplicate check in SpawnSticker
// keeps a reused one from being listed again.
void StickerManager::ReturnAllStickersToPoolForReset(DIYPhoneCaseUI* ui) {
    if (!stickerParent || !ui) return;
    for (int i = stickerParent->childCount() - 1; i >= 0; --i) {
        GameObject* child = stickerParent->GetChild(i)->gameObject();
        auto* s = child->GetComponent<StickerController>();
        if (!child->activeSelf() || !s) continue;
        ui->stickerPool[s->prefabIndex].emplace_back(child);
        child->SetActive(false);
    }
}

// ---- the designer

Ref<DIYPhoneCaseUI> DIYPhoneCaseUI::instance;

void DIYPhoneCaseUI::Awake() {
    instance = Self<DIYPhoneCaseUI>();
    // The frame rate goes back to the app's own when the game is left.
    kit::Settings(this).FrameRate(frameRate);
    BuildPool();
}

void DIYPhoneCaseUI::OnDestroy() {
    // Cleared just if it still points here, so a replacement that has already registered itself is
    // kept.
    if (instance.get() == this) instance = nullptr;
}

// Fills one queue per prefab index with inactive copies: 3 prefabs and a pool size of 5 give 15
// objects. A null prefab leaves its queue empty. prefabIndex is stamped on each copy so that
// deleting it later finds the right queue.
void DIYPhoneCaseUI::BuildPool() {
    for (int k = 0; k < static_cast<int>(stickerPrefabs.size()); ++k) {
        auto& queue = stickerPool[k];
        queue.clear();
        if (!stickerPrefabs[static_cast<size_t>(k)]) continue;
        for (int n = 0; n < stickerPoolSize; ++n) {
            engine::Transform* parent =
                stickerManager && stickerManager->stickerParent ? stickerManager->stickerParent.get() : transform();
            GameObject* copy = engine::Instantiate(stickerPrefabs[static_cast<size_t>(k)].get(), parent, false);
            copy->SetActive(false);
            if (auto* s = copy->GetComponent<StickerController>()) s->prefabIndex = k;
            queue.emplace_back(copy);
        }
    }
}

void DIYPhoneCaseUI::Start() {
    // The defaults go in first, because the ad icons and the index checks below depend on the
    // number of colours.
    if (sprayColors.empty()) sprayColors.assign(std::begin(kDefaultColours), std::end(kDefaultColours));
    SetMode(Mode::Spray);
    UpdateAllRewardAdIcons();
    UpdateSprayOutline(0);
    if (sprayPainter) sprayPainter->SetColorByIndex(0);
    started_ = true;
}

void DIYPhoneCaseUI::PlayButtonClick() {
    if (uiAudioSource && uiAudioSource->clip) uiAudioSource->PlayOneShot(uiAudioSource->clip);
}

void DIYPhoneCaseUI::OnSprayButton() {
    PlayButtonClick();
    SetMode(Mode::Spray);
}

void DIYPhoneCaseUI::OnStickerButton() {
    PlayButtonClick();
    SetMode(Mode::Sticker);
}

// Applies a free or unlocked colour directly and otherwise asks for an ad. The click sounds even
// when the index is then rejected.
void DIYPhoneCaseUI::OnSelectSprayColor(int index) {
    PlayButtonClick();
    if (!IsValidSprayIndex(index)) return;
    if (!useRewardedLocks || IsSprayColorUnlocked(index))
        ApplySprayColor(index);
    else
        RequestUnlock(index, false);
}

void DIYPhoneCaseUI::OnSelectSticker(int index) {
    PlayButtonClick();
    if (!IsValidStickerIndex(index)) return;
    if (!useRewardedLocks || IsStickerUnlocked(index))
        ApplySticker(index);
    else
        RequestUnlock(index, true);
}

// The timer has to be cancelled with the flag; left running, it could release the lock of a later
// request.
void DIYPhoneCaseUI::EndRewardRequest() {
    rewardUnlockInProgress = false;
    CancelInvoke("RewardTimedOut");
}

// Allows one request at a time. The reward callback saves the unlock and then applies the item, so
// the player gets it without tapping again. Closing the ad without a reward just releases the
// lock, and closing it after a reward repeats that harmlessly.
void DIYPhoneCaseUI::RequestUnlock(int index, bool sticker) {
    if (rewardUnlockInProgress) return;
    rewardUnlockInProgress = true;
    Ref<DIYPhoneCaseUI> self = Self<DIYPhoneCaseUI>();
    auto rewarded = [self, index, sticker] {
        auto* s = self.get();
        if (!s) return;
        if (sticker) {
            s->UnlockSticker(index);
            s->ApplySticker(index);
        } else {
            s->UnlockSprayColor(index);
            s->ApplySprayColor(index);
        }
        s->EndRewardRequest();
    };
    auto closed = [self] {
        if (auto* s = self.get()) s->EndRewardRequest();
    };
    auto failure = [self, sticker] {
        auto* s = self.get();
        if (!s) return;
        s->EndRewardRequest();
        if (sticker && s->adNotAvailableText) {
            s->adNotAvailableText->text = "Rewarded video is not available.";
            s->Invoke("ResetAdText", 3.f, [self] {
                if (auto* d = self.get()) d->ResetAdText();
            });
        }
    };
    // A failure during the request itself is told apart from a missing ad layer after it returns.
    auto asking = std::make_shared<bool>(true), failedAtOnce = std::make_shared<bool>(false);
    auto failed = [asking, failedAtOnce, failure] {
        if (*asking)
            *failedAtOnce = true;
        else
            failure();
    };
    // The ad layer may drop a request without any answer: the lock is given up after a while.
    Invoke("RewardTimedOut", rewardTimeoutSeconds, [self] {
        auto* s = self.get();
        if (!s || !s->rewardUnlockInProgress) return;
        Log::Warning("[DIYPhoneCaseUI] The rewarded ad never answered; unlocks are open again.");
        s->rewardUnlockInProgress = false;
    });
    const bool asked = shell::RequestRewarded(rewardedUnlockAdType, rewarded, closed, failed);
    *asking = false;
    // A refused request is checked first, so it logs a warning and does not show the message, even
    // if the failure callback also ran.
    if (!asked) {
        Log::Warning(sticker ? "[DIYPhoneCaseUI] AdmobAds missing. Cannot unlock sticker."
                             : "[DIYPhoneCaseUI] AdmobAds missing. Cannot unlock spray color.");
        EndRewardRequest();
    } else if (*failedAtOnce) {
        failure();
    }
}

// A light reset: the paint becomes white and the selection is dropped, but placed stickers stay.
// ResetGame restores the starting picture and takes the stickers away as well. Neither touches
// saved unlocks.
void DIYPhoneCaseUI::ResetUI() {
    PlayButtonClick();
    SetMode(Mode::Spray);
    if (sprayPainter) sprayPainter->ClearAllPaintableTextures();
    if (stickerManager) stickerManager->DeselectAllStickers();
}

void DIYPhoneCaseUI::ResetGame() {
    SetMode(Mode::Spray);
    if (auto* p = sprayPainter.get()) {
        p->StopPainting();
        p->ResetPaintableTextures();
        p->sprayPressure = 0;
    }
    if (auto* m = stickerManager.get()) {
        m->DeselectAllStickers();
        m->ReturnAllStickersToPoolForReset(this);
    }
    for (auto& o : stickerOutlines) Show(o, false);
    UpdateSprayOutline(0);
    if (sprayPainter) sprayPainter->SetColorByIndex(0);
    if (sprayContent) sprayContent->SetAnchoredPosition({0, 0});
    if (stickerContent) stickerContent->SetAnchoredPosition({0, 0});
    UpdateAllRewardAdIcons();
    Log::Info("Game reset: Paint and stickers restored to default state.");
}

// Switches panels, component states, button faces and outlines together, so they cannot disagree
// about the mode. Calling it with the current mode is allowed and replays the list animation.
void DIYPhoneCaseUI::SetMode(Mode mode) {
    currentMode = mode;
    const bool spray = mode == Mode::Spray, sticker = mode == Mode::Sticker;
    if (sticker && sprayPainter) sprayPainter->StopPainting();
    Show(sprayPanel, spray);
    Show(stickerPanel, sticker);
    if (auto* m = stickerManager.get()) {
        if (sticker) {
            for (auto& o : stickerOutlines) Show(o, false);
            m->SetStickersInteractable(true);
        } else {
            m->DeselectAllStickers();
            m->SetStickersInteractable(false);
        }
        m->SetEnabled(sticker);
    } else if (sticker) {
        for (auto& o : stickerOutlines) Show(o, false);
    }
    if (sprayPainter) sprayPainter->SetEnabled(spray);
    auto face = [](engine::Button* b, const std::shared_ptr<engine::Sprite>& s) {
        if (!b || !s) return;
        if (auto* image = b->GetComponent<engine::Image>()) image->sprite = s;
    };
    face(sprayButton.get(), spray ? spraySelectedSprite : sprayUnselectedSprite);
    face(stickerButton.get(), sticker ? stickerSelectedSprite : stickerUnselectedSprite);
    RectTransform* list = spray ? sprayContent.get() : stickerContent.get();
    if (list) {
        // A slide still running is dropped before the list is put at -panelAnimOffset, or quick
        // switching would leave two tweens moving it.
        engine::TweenManager::Kill(list);
        list->SetAnchoredPosition({-panelAnimOffset, 0});
        Ref<RectTransform> ref = list;
        DO::Float(-panelAnimOffset, 0, panelAnimDuration,
                  [ref](float x) {
                      if (auto* r = ref.get()) r->SetAnchoredPosition({x, 0});
                  })
            .SetEase(engine::Ease::Linear)
            .SetTarget(list);
    }
}

// The index is checked again because this also runs from the reward callback, some time after the
// tap. The check covers a missing painter too, so the call below needs no test of its own.
void DIYPhoneCaseUI::ApplySprayColor(int index) {
    if (!IsValidSprayIndex(index)) return;
    sprayPainter->SetColorByIndex(index);
    UpdateSprayOutline(index);
}

bool DIYPhoneCaseUI::IsValidSprayIndex(int index) const {
    return sprayPainter && index >= 0 && index < static_cast<int>(sprayColors.size());
}
bool DIYPhoneCaseUI::IsValidStickerIndex(int index) const {
    return stickerManager && index >= 0 && index < static_cast<int>(stickerPrefabs.size());
}

// A lock list shorter than the colours is allowed: an index past its end counts as not locked.
bool DIYPhoneCaseUI::IsSprayColorLockedByDefault(int index) const {
    return index >= 0 && index < static_cast<int>(sprayColorStartsLocked.size()) &&
           sprayColorStartsLocked[static_cast<size_t>(index)];
}
bool DIYPhoneCaseUI::IsStickerLockedByDefault(int index) const {
    return index >= 0 && index < static_cast<int>(stickerStartsLocked.size()) &&
           stickerStartsLocked[static_cast<size_t>(index)];
}
// Items that do not start locked never consult the saved value. For the rest, a missing entry
// reads as 0, meaning locked.
bool DIYPhoneCaseUI::IsSprayColorUnlocked(int index) const {
    if (index < 0 || !IsSprayColorLockedByDefault(index)) return true;
    return engine::PlayerPrefs::GetInt(GetSprayUnlockKey(index), 0) == 1;
}
bool DIYPhoneCaseUI::IsStickerUnlocked(int index) const {
    if (index < 0 || !IsStickerLockedByDefault(index)) return true;
    return engine::PlayerPrefs::GetInt(GetStickerUnlockKey(index), 0) == 1;
}

// Unlocks are saved by list position, so reordering the colours would hand an existing unlock to a
// different one. The sticker keys follow the same rule.
std::string DIYPhoneCaseUI::GetSprayUnlockKey(int index) { return SprayUnlockKeyPrefix + std::to_string(index); }
std::string DIYPhoneCaseUI::GetStickerUnlockKey(int index) { return StickerUnlockKeyPrefix + std::to_string(index); }

void DIYPhoneCaseUI::UnlockSprayColor(int index) {
    engine::PlayerPrefs::SetInt(GetSprayUnlockKey(index), 1);
    engine::PlayerPrefs::Save();
    // The icon is refreshed after the value is stored, because it reads the saved state back to
    // decide whether to show.
    UpdateSprayAdIcon(index);
    Log::Info("[DIYPhoneCaseUI] Spray color unlocked by rewarded ad. Index: " + std::to_string(index));
}

void DIYPhoneCaseUI::UnlockSticker(int index) {
    engine::PlayerPrefs::SetInt(GetStickerUnlockKey(index), 1);
    engine::PlayerPrefs::Save();
    UpdateStickerAdIcon(index);
    Log::Info("[DIYPhoneCaseUI] Sticker unlocked by rewarded ad. Index: " + std::to_string(index));
}

void DIYPhoneCaseUI::UpdateSprayAdIcon(int index) {
    if (index >= 0 && index < static_cast<int>(sprayAdIcons.size()))
        Show(sprayAdIcons[static_cast<size_t>(index)], useRewardedLocks && !IsSprayColorUnlocked(index));
}
void DIYPhoneCaseUI::UpdateStickerAdIcon(int index) {
    if (index >= 0 && index < static_cast<int>(stickerAdIcons.size()))
        Show(stickerAdIcons[static_cast<size_t>(index)], useRewardedLocks && !IsStickerUnlocked(index));
}
// Loops over the items, not the icons; an item without an icon is skipped by the bounds check in
// the two helpers.
void DIYPhoneCaseUI::UpdateAllRewardAdIcons() {
    for (int i = 0; i < static_cast<int>(sprayColors.size()); ++i) UpdateSprayAdIcon(i);
    for (int i = 0; i < static_cast<int>(stickerPrefabs.size()); ++i) UpdateStickerAdIcon(i);
}

// Hides all outlines before showing one, so at most one list entry is outlined. An index out of
// range leaves none.
void DIYPhoneCaseUI::UpdateSprayOutline(int index) {
    for (auto& o : sprayOutlines) Show(o, false);
    if (index >= 0 && index < static_cast<int>(sprayOutlines.size()))
        Show(sprayOutlines[static_cast<size_t>(index)], true);
}
void DIYPhoneCaseUI::UpdateStickerOutline(int index) {
    for (auto& o : stickerOutlines) Show(o, false);
    if (index >= 0 && index < static_cast<int>(stickerOutlines.size()))
        Show(stickerOutlines[static_cast<size_t>(index)], true);
}

void DIYPhoneCaseUI::ResetAdText() {
    if (adNotAvailableText) adNotAvailableText->text.clear();
}

// Takes the oldest waiting copy and discards queue entries whose object has been destroyed. When
// the queue runs dry a new copy is made, so more stickers than the pool size can be out at once.
// Returns null for an invalid index or a null prefab, and otherwise an active object.
GameObject* DIYPhoneCaseUI::GetStickerFromPool(int index) {
    auto& queue = stickerPool[index];
    GameObject* result = nullptr;
    while (!queue.empty() && !result) {
        result = queue.front().get();
        queue.pop_front();
    }
    if (!result) {
        if (index < 0 || index >= static_cast<int>(stickerPrefabs.size()) ||
            !stickerPrefabs[static_cast<size_t>(index)])
            return nullptr;
        result = engine::Instantiate(stickerPrefabs[static_cast<size_t>(index)].get());
    }
    result->SetActive(true);
    return result;
}

// The sticker leaves activeStickers before it is stored or destroyed, so the manager keeps no
// entry for it. With a pool size of 5, a copy returned to a queue already holding 5 is destroyed.
void DIYPhoneCaseUI::ReturnStickerToPool(int index, GameObject* sticker) {
    if (!sticker) return;
    auto* s = sticker->GetComponent<StickerController>();
    if (stickerManager && s) stickerManager->RemoveActiveSticker(s);
    sticker->SetActive(false);
    auto& queue = stickerPool[index];
    if (static_cast<int>(queue.size()) < stickerPoolSize)
        queue.emplace_back(sticker);
    else
        engine::Destroy(sticker);
}

void DIYPhoneCaseUI::ApplySticker(int index) {
    if (!IsValidStickerIndex(index)) return;
    GameObject* object = GetStickerFromPool(index);
    if (!object) return;
    // The parent is set before selection, because Select moves the sticker to the end among its
    // current siblings.
    if (stickerManager && stickerManager->stickerParent)
        object->transform()->SetParent(stickerManager->stickerParent.get(), false);
    if (auto* s = object->GetComponent<StickerController>()) {
        s->uiOwner = Self<DIYPhoneCaseUI>();
        s->prefabIndex = index;
        s->stickerManager = stickerManager;
        // The lock left by an earlier use must be cleared, and the manager assigned, before
        // SelectSticker, which ignores locked stickers.
        s->isLocked = false;
        if (auto* m = stickerManager.get()) {
            m->SelectSticker(s);
            m->SpawnSticker(s, index, this);
        }
    }
    UpdateStickerOutline(index);
}

}  // namespace games::diyphonecase
