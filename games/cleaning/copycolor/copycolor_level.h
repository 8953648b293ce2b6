#pragma once
// Copy the colours: one colouring picture (a level) and the colour arithmetic the whole game shares.
// A level has its reference picture, its line drawing and a mask with one colour per closed area;
// its region data, built once per run, lists for every allowed colour the reference pixels nearest
// to it, in palette order.
//
//   auto level = levels[0];
//   level->LoadPictures();               // the pack's pictures, decoded on demand
//   level->InitializeRegionData();       // once; later calls reuse the lists
//   for (auto& [key, pixels] : level->regionData) ...
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/math/math.h"
#include "engine/render/texture.h"

namespace games::copycolor {

namespace pack {
struct PackedLevel;
}

using engine::Color;
using engine::Color32;
using engine::Vector2Int;

// A designer colour as bytes: r, g, b times 255 truncated toward zero (their low 8 bits); alpha 255.
Color32 ColorToColor32(const Color& c);
// sqrt((0.3 dr)^2 + (0.59 dg)^2 + (0.11 db)^2); alpha ignored.
float PerceptualColorDistance(Color32 a, Color32 b);
// The plain distance sqrt(dr^2 + dg^2 + db^2) (in float, from the integer sum) is at most tolerance.
// Compared squared: the same answer, as every sum of squared byte differences is exact in a float and
// a square root is rounded correctly, without a root per pixel.
inline bool ColorsWithin(Color32 a, Color32 b, int tolerance) {
    if (tolerance < 0) return false;
    const int dr = int(a.r) - int(b.r), dg = int(a.g) - int(b.g), db = int(a.b) - int(b.b);
    return static_cast<long long>(dr * dr + dg * dg + db * db) <= static_cast<long long>(tolerance) * tolerance;
}

// A map keyed by 4-byte colours that keeps its keys in the order they were first inserted.
template <class V>
class ColorMap {
public:
    using Entry = std::pair<Color32, V>;

    V* Find(Color32 key) {
        for (auto& e : entries_)
            if (e.first == key) return &e.second;
        return nullptr;
    }
    const V* Find(Color32 key) const { return const_cast<ColorMap*>(this)->Find(key); }
    bool Contains(Color32 key) const { return Find(key) != nullptr; }
    // A key already present keeps its place and gets the new value.
    V& Set(Color32 key, V value) {
        if (V* v = Find(key)) return *v = std::move(value);
        entries_.emplace_back(key, std::move(value));
        return entries_.back().second;
    }
    V& operator[](Color32 key) {
        if (V* v = Find(key)) return *v;
        return Set(key, V{});
    }
    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    void clear() { entries_.clear(); }
    auto begin() { return entries_.begin(); }
    auto end() { return entries_.end(); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

private:
    std::vector<Entry> entries_;
};

using RegionData = ColorMap<std::vector<Vector2Int>>;
using PixelMap = ColorMap<Vector2Int>;

struct SerializableColor32 {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    Color32 ToColor32() const { return {r, g, b, a}; }
};

struct SerializableVector2Int {
    int32_t x = 0, y = 0;
    Vector2Int ToVector2Int() const { return {x, y}; }
};

class CopyColorLevelData {
public:
    std::string name;  // for logs and tests
    std::shared_ptr<engine::Texture2D> outlineTexture;
    std::shared_ptr<engine::Texture2D> colorTexture;
    std::shared_ptr<engine::Texture2D> regionMaskTexture;
    std::shared_ptr<engine::AudioClip> shapeNameClip;
    std::vector<Color> allowedColors;
    RegionData regionData;  // built at run time, never stored
    std::vector<SerializableColor32> precomputedRegionColors;
    std::vector<SerializableVector2Int> precomputedRepresentativePixels;

    // Builds regionData from colorTexture unless it already has an entry.
    void InitializeRegionData();
    // Precomputed colour -> pixel (a colour listed twice keeps its later pixel); nothing, with a
    // warning, when the two lists are empty or of different lengths.
    std::optional<PixelMap> GetPrecomputedRepresentativePixels() const;
    bool HasPrecomputedRepresentativePixels() const;
    // The pixel of the first precomputed colour within plain distance 5; (0, 0) when none.
    Vector2Int GetRepresentativePixelForColor(Color32 color) const;
    std::vector<std::pair<Color32, Vector2Int>> GetAllPrecomputedRepresentativePixels() const;
    static bool ColorsEqual(Color32 a, Color32 b, int tolerance) { return ColorsWithin(a, b, tolerance); }

    // Pictures of the level pack: decoded when a level is played, let go when the game is left (the
    // region data stay). Levels made by hand keep their textures.
    const pack::PackedLevel* packed = nullptr;
    bool LoadPictures();
    void UnloadPictures();
};

using LevelList = std::vector<std::shared_ptr<CopyColorLevelData>>;

// A record for every picture of the level pack, pictures not yet decoded.
LevelList PackLevels();

}  // namespace games::copycolor
