/*
 * Sorts a colouring picture's pixels into one list per allowed colour and looks up the stored
 * pixel that stands for each colour. PackLevels makes records whose pictures are still undecoded,
 * so for those LoadPictures must run before InitializeRegionData, which reads the colour texture
 * and files each visible pixel that is not outline under its nearest allowed colour. Both steps
 * skip work already done and can be repeated on one level. The representative pixel lookups use
 * just the two precomputed lists, which are paired by index.
 */
#include "games/cleaning/copycolor/copycolor_level.h"

#include <cmath>
#include <limits>

#include "engine/core/format.h"
#include "engine/core/log.h"
#include "games/cleaning/copycolor/level_pack.h"

namespace games::copycolor {

namespace {
uint8_t LowByte(float designer) {
    float v = designer * 255.f;
    // Truncated toward zero; values no integer holds give 0 rather than undefined behaviour.
    if (!std::isfinite(v) || std::fabs(v) > 2.1e9f) return 0;
    // The 2.1e9 bound lies below 2147483647, so the signed conversion fits. Going on through
    // unsigned lets the mask wrap negatives: -25 becomes 4294967271, whose low byte is 231.
    return static_cast<uint8_t>(static_cast<uint32_t>(static_cast<int32_t>(v)) & 0xFFu);
}
}  // namespace

Color32 ColorToColor32(const Color& c) { return {LowByte(c.r), LowByte(c.g), LowByte(c.b), 255}; }

float PerceptualColorDistance(Color32 a, Color32 b) {
    float dr = 0.3f * static_cast<float>(int(a.r) - int(b.r));
    float dg = 0.59f * static_cast<float>(int(a.g) - int(b.g));
    float db = 0.11f * static_cast<float>(int(a.b) - int(b.b));
    return std::sqrt(dr * dr + dg * dg + db * db);
}

void CopyColorLevelData::InitializeRegionData() {
    if (!regionData.empty()) return;
    if (allowedColors.empty()) {
        engine::Log::Warning("Allowed colors list is empty! Cannot generate region data at runtime.");
        return;
    }
    if (!colorTexture) {
        engine::Log::Warning("[CopyColorLevelData] " + name + " has no colour texture; no region data.");
        return;
    }
    RegionData built;
    std::vector<Color32> keys;
    // Each key gets an empty list up front, so a colour that no pixel is nearest to still has its
    // entry, and entry positions follow the palette rather than the picture.
    for (const Color& c : allowedColors) built.Set(ColorToColor32(c), {});
    for (const Color& c : allowedColors) keys.push_back(ColorToColor32(c));
    const int w = colorTexture->width(), h = colorTexture->height();
    const auto raw = colorTexture->rawData();
    const int bpp = engine::BytesPerPixel(colorTexture->format());
    // The key each allowed colour files its pixels under (a repeated key shares one list).
    std::vector<std::vector<Vector2Int>*> lists;
    // These pointers reach into the map's vector, so the keys must all be in by now: a later
    // insertion could move the entries and leave the pointers dangling.
    for (Color32 k : keys) lists.push_back(built.Find(k));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Color32 p;
            if (bpp == 4) {
                const uint8_t* q = raw.data() + (static_cast<size_t>(y) * w + x) * 4;
                p = {q[0], q[1], q[2], q[3]};
            } else {
                p = colorTexture->GetPixel(x, y);
            }
            if (p.a < 10) continue;
            if (p.r <= 24 && p.g <= 24 && p.b <= 24) continue;  // the outlines
            size_t best = 0;
            float bestDistance = PerceptualColorDistance(keys[0], p);
            for (size_t i = 1; i < keys.size(); ++i) {
                float d = PerceptualColorDistance(keys[i], p);
                // Strictly nearer, so a tie stays with the colour earlier in the palette.
                if (d < bestDistance) bestDistance = d, best = i;
            }
            lists[best]->push_back({x, y});
        }
    // Stored only once complete, because a non-empty map is what makes the next call return at
    // once.
    regionData = std::move(built);
    engine::Log::Info(engine::fmt::Format("Runtime region data generated: {0} colors with pixel lists.",
                                          static_cast<int>(regionData.size())));
}

bool CopyColorLevelData::HasPrecomputedRepresentativePixels() const {
    return !precomputedRegionColors.empty() && !precomputedRepresentativePixels.empty() &&
           precomputedRegionColors.size() == precomputedRepresentativePixels.size();
}

std::optional<PixelMap> CopyColorLevelData::GetPrecomputedRepresentativePixels() const {
    if (!HasPrecomputedRepresentativePixels()) {
        engine::Log::Warning("No valid precomputed representative pixel data available.");
        return std::nullopt;
    }
    PixelMap map;
    for (size_t i = 0; i < precomputedRegionColors.size(); ++i)
        map.Set(precomputedRegionColors[i].ToColor32(), precomputedRepresentativePixels[i].ToVector2Int());
    return map;
}

// Takes the first match where the map above keeps the last: with (10,10,10) listed for (1,2) and
// again for (5,6), this gives (1,2). The (0, 0) of a miss is also a valid pixel position, so the
// result alone does not tell the two apart.
Vector2Int CopyColorLevelData::GetRepresentativePixelForColor(Color32 color) const {
    if (!HasPrecomputedRepresentativePixels()) return {0, 0};
    for (size_t i = 0; i < precomputedRegionColors.size(); ++i)
        if (ColorsWithin(precomputedRegionColors[i].ToColor32(), color, 5))
            return precomputedRepresentativePixels[i].ToVector2Int();
    return {0, 0};
}

// Keeps repeated colours and, when the lists differ in length, stops at the shorter one without a
// warning.
std::vector<std::pair<Color32, Vector2Int>> CopyColorLevelData::GetAllPrecomputedRepresentativePixels() const {
    std::vector<std::pair<Color32, Vector2Int>> out;
    if (precomputedRegionColors.empty() || precomputedRepresentativePixels.empty()) return out;
    for (size_t i = 0; i < precomputedRegionColors.size() && i < precomputedRepresentativePixels.size(); ++i)
        out.emplace_back(precomputedRegionColors[i].ToColor32(), precomputedRepresentativePixels[i].ToVector2Int());
    return out;
}

namespace {
// Null without a message when there is no image data; an error is logged only when data is there
// but does not decode.
std::shared_ptr<engine::Texture2D> Decode(const pack::PackedImage& image, const std::string& what) {
    if (!image.png || image.size == 0) return nullptr;
    auto texture = engine::Texture2D::LoadFromPNG({image.png, image.size});
    if (!texture) {
        engine::Log::Error("[CopyColorLevelData] the " + what + " picture could not be read.");
        return nullptr;
    }
    texture->name = what;
    texture->SetWrapMode(engine::TextureWrapMode::Clamp);
    return texture;
}
}  // namespace

// Decodes just the textures that are still missing, so a repeated call is cheap and a failed
// picture is tried again. A level without a pack record is only checked for having all three.
bool CopyColorLevelData::LoadPictures() {
    if (packed) {
        if (!colorTexture) colorTexture = Decode(packed->color, name + " colour");
        if (!outlineTexture) outlineTexture = Decode(packed->outline, name + " outline");
        if (!regionMaskTexture) {
            regionMaskTexture = Decode(packed->regionMask, name + " regions");
            // Region ids are matched exactly: never blended.
            if (regionMaskTexture) regionMaskTexture->SetFilterMode(engine::FilterMode::Point);
        }
    }
    return colorTexture && outlineTexture && regionMaskTexture;
}

void CopyColorLevelData::UnloadPictures() {
    if (!packed) return;
    colorTexture.reset();
    outlineTexture.reset();
    regionMaskTexture.reset();
}

LevelList PackLevels() {
    LevelList out;
    for (const pack::PackedLevel& p : pack::Levels()) {
        auto level = std::make_shared<CopyColorLevelData>();
        level->name = p.name;
        // The level points at the pack's own record for later decoding, so that record must
        // outlive the level.
        level->packed = &p;
        for (int i = 0; i < p.colorCount; ++i) {
            // Colours take four values each and pixels two: colour 2 reads values 8 to 11 of both
            // colour arrays and values 4 and 5 of the pixels.
            const float* c = p.allowedColors + 4 * i;
            level->allowedColors.push_back({c[0], c[1], c[2], c[3]});
            const uint8_t* k = p.regionColors + 4 * i;
            level->precomputedRegionColors.push_back({k[0], k[1], k[2], k[3]});
            level->precomputedRepresentativePixels.push_back(
                {p.representativePixels[2 * i], p.representativePixels[2 * i + 1]});
        }
        out.push_back(std::move(level));
    }
    return out;
}

}  // namespace games::copycolor
