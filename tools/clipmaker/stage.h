#pragma once
// The stage a relaxing clip is filmed on: a world with a camera drawing into a square render
// texture, helpers that place lit meshes, and the clip's animation and sound events. Every clip is
// a loop: its animation is a function of the time within the loop, so the last frame flows into
// the first.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/core.h"
#include "engine/render/camera.h"
#include "engine/render/lighting.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"

namespace clipmaker {

using engine::Color;
using engine::Quaternion;
using engine::Vector3;

struct Stage {
    float seconds = 10;  // the loop's length
    engine::GameObject* root = nullptr;
    engine::Camera* camera = nullptr;
    engine::Light* sun = nullptr;
    // Poses the scene for a time within the loop (0 <= t < seconds).
    std::vector<std::function<void(float t)>> animate;
    // Sounds at times within the loop; a sound running past the end wraps to the start.
    struct Cue {
        float at;
        std::shared_ptr<engine::AudioClip> clip;
        float gain = 1;
    };
    std::vector<Cue> cues;

    // A lit, glossy material of ours: wrap lighting, a fill from the left, a sky reflection.
    static std::shared_ptr<engine::Material> Glossy(Color albedo, float gloss = 0.5f, float metallic = 0.f,
                                                    float rim = 0.25f);
    // An unlit material, alpha blended.
    static std::shared_ptr<engine::Material> Flat(Color colour, std::shared_ptr<engine::Texture> texture = nullptr);

    engine::GameObject* Object(const std::string& name, engine::GameObject* parent = nullptr);
    engine::MeshRenderer* Mesh(const std::string& name, std::shared_ptr<engine::Mesh> mesh,
                               std::shared_ptr<engine::Material> material, Vector3 position,
                               Vector3 scale = Vector3::one, Quaternion rotation = Quaternion::identity,
                               engine::GameObject* parent = nullptr);
    // A soft dark patch lying on the floor under something (the engine draws no shadows).
    engine::MeshRenderer* ContactShadow(Vector3 at, float width, float depth, float strength = 0.45f,
                                        engine::GameObject* parent = nullptr);
    // The table the scene stands on and the backdrop behind it.
    void Table(Color top, Color backdrop0, Color backdrop1, float y = 0);
    // The camera at a place looking at a point.
    void Look(Vector3 from, Vector3 at, float fieldOfView = 35);
    void Cue(float at, std::shared_ptr<engine::AudioClip> clip, float gain = 1) {
        cues.push_back({at, std::move(clip), gain});
    }
};

// Registers the clip shaders once.
void RegisterClipShaders();

// The recipes, by name: each builds its scene on the stage.
struct Recipe {
    const char* name;
    void (*build)(Stage&);
};
const std::vector<Recipe>& Recipes();

// Smooth 0..1 over [a, b] of x.
float Smooth(float a, float b, float x);

}  // namespace clipmaker
