#pragma once
// Brush painting: a brush follows the finger over a line picture and colours each part it passes
// in the chosen colour, every part keeping its own small paint map; a rain cloud dots the sky with
// blue where its drops land.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/core.h"
#include "engine/math/math.h"
#include "engine/paint/paint.h"
#include "engine/particles/particle_system.h"
#include "engine/physics3d/physics3d.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"

namespace games::brushpainting {

// The picture lies face up to the camera: straight down is into it.
inline const engine::Vector3 kDown(0, 0, 1);

// Paints into a small paint map of each part under it, at the part's second texture coordinates.
class PaintBasic : public engine::Behaviour {
public:
    PaintBasic() = default;
    PaintBasic(const PaintBasic& o);

    static constexpr int kPaletteSize = 25;
    static const std::vector<engine::Color>& Palette();

    int resolution = 32;
    std::shared_ptr<engine::Texture2D> whiteMap;
    float brushSize = 8.f;
    std::shared_ptr<engine::Texture2D> brushTexture;
    engine::Vector2 stored{-1.f, -1.f};
    engine::PaintBrush brush;
    engine::Ref<engine::Image> sliderHandle;
    engine::Ref<engine::Slider> slider;
    std::shared_ptr<engine::Material> brushMaterial;
    std::vector<engine::Color> colors;
    int selectedColorValue = 0;

    void ChangeColor(int index);
    // Draws the brush centred at (x, y) of a part's paint map, in texels with y up.
    void Draw(engine::PaintTexture& map, float x, float y);

    // Each part's paint map, by the part's collider; held while the painter that made it lives.
    static engine::PaintTexture* PaintTextureOf(const engine::Collider* collider);
    static size_t PaintTextureCount() { return paintTextures.size(); }

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    // Slot and generation together: a collider made after another one was destroyed never gets its map.
    static uint64_t KeyOf(const engine::Collider* collider);
    static std::unordered_map<uint64_t, std::shared_ptr<engine::PaintTexture>> paintTextures;
    std::vector<uint64_t> made_;
};

// Dots its own copy of its picture blue wherever a particle from another object's system lands.
class ParticlePaintScript : public engine::Behaviour {
public:
    ParticlePaintScript() = default;
    ParticlePaintScript(const ParticlePaintScript&) = default;

    std::shared_ptr<engine::Texture2D> workingTexture;
    engine::Ref<engine::Renderer> mioRenderer;
    std::shared_ptr<engine::Texture2D> texture;

    // The pixel a texture coordinate falls in; 1 is the last column or row, never past it.
    static engine::Vector2Int PixelOf(engine::Vector2 uv, int width, int height);

    void Start() override;
    void OnParticleCollision(engine::GameObject* other) override;

private:
    std::vector<engine::ParticleCollisionEvent> events_;
};

// The hairs on the paper: a loop that swells while the finger moves the brush.
class StrokeSound : public engine::Behaviour {
public:
    StrokeSound() = default;
    StrokeSound(const StrokeSound&) = default;

    engine::Ref<engine::AudioSource> loop;
    float volume = 0.35f;

    void Update() override;

private:
    engine::Vector3 last_;
};

// Rains on the picture: drops fly in over the sky and land on it.
class RainCloud : public engine::Behaviour {
public:
    RainCloud() = default;
    RainCloud(const RainCloud&) = default;

    static constexpr int kDrops = 40;

    engine::Ref<engine::ParticleSystem> drops;
    engine::Ref<engine::AudioSource> patter;
    engine::Rect over{-4.4f, -1.f, 8.8f, 7.2f};  // where the drops land (world x, y)

    void Rain();
};

// A quad that follows the finger over the picture; it stays where the finger left it.
class DrawMesh : public engine::Behaviour {
public:
    DrawMesh() = default;
    DrawMesh(const DrawMesh&) = default;

    void Awake() override;
    void Update() override;
};

}  // namespace games::brushpainting
