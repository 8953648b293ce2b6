/*
 * Builds the recurring pieces of a game's template: camera with light, mesh objects, particle
 * systems, interface widgets and short animation clips. The object builders hang their result
 * under the parent they are given and return a raw pointer to the part a caller goes on to wire or
 * drive. The clip builders attach nothing; they return a shared clip for the caller to place in an
 * animator. No state is kept between calls, so the pieces can be made in any order once their
 * parent exists.
 */
#include "games/food/cake/template_parts.h"

#include "engine/anim/animation_clip.h"
#include "engine/assets/shapes.h"
#include "engine/particles/particle_system_renderer.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "games/common/lighting.h"
#include "games/food/cake/cake_art.h"
#include "shell/game_api.h"

namespace games::cake::parts {

using engine::Color;
using engine::GameObject;
using engine::Vector3;
namespace ui = engine::ui;

Stage MakeStage(engine::TemplateBuilder& b, GameObject* root, const StageOptions& o) {
    Stage s;
    GameObject* camGo = b.Child(root, "Main Camera");
    camGo->SetTag("MainCamera");
    camGo->transform()->SetLocalPosition(o.cameraPosition);
    // The aim is worked out from where the camera stands, so the position has to be set first.
    camGo->transform()->LookAt(o.lookAt);
    s.camera = camGo->AddComponent<engine::Camera>();
    s.camera->fieldOfView = o.fieldOfView;
    s.camera->nearClipPlane = 0.5f;
    s.camera->farClipPlane = 600.f;
    s.camera->clearFlags = engine::CameraClearFlags::SolidColor;
    s.camera->backgroundColor = o.background;

    GameObject* sunGo = b.Child(root, "Sun");
    sunGo->transform()->SetLocalRotation(engine::Quaternion::Euler(o.sunEuler.x, o.sunEuler.y, o.sunEuler.z));
    s.sun = sunGo->AddComponent<engine::Light>();
    s.sun->type = engine::LightType::Directional;
    s.sun->intensity = o.sunIntensity;
    s.sun->color = Color(1.f, 0.97f, 0.92f);

    // The tree's own light while it runs; the home's comes back when it is switched off.
    auto* lighting = kit::SceneLighting(root, o.sky, o.equator, o.ground, s.sun);
    lighting->ambientIntensity = o.ambientIntensity;
    return s;
}

// Mesh and material are set as shared ones, so objects given the same material all change when it
// is edited.
GameObject* MeshObject(engine::TemplateBuilder& b, GameObject* parent, const std::string& name,
                       std::shared_ptr<engine::Mesh> mesh, std::shared_ptr<engine::Material> material, Vector3 position,
                       engine::Quaternion rotation, Vector3 scale) {
    GameObject* go = b.Child(parent, name);
    go->transform()->SetLocalPositionAndRotation(position, rotation);
    go->transform()->SetLocalScale(scale);
    go->AddComponent<engine::MeshFilter>()->SetSharedMesh(std::move(mesh));
    go->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(std::move(material));
    return go;
}

// Turns a Burst description into a configured system with its own renderer. A looping system emits
// by rate alone and ignores the count; a one-shot releases the count at time 0.
engine::ParticleSystem* MakeParticles(engine::TemplateBuilder& b, GameObject* parent, const std::string& name,
                                      const Burst& o) {
    GameObject* go = b.Child(parent, name);
    auto* ps = go->AddComponent<engine::ParticleSystem>();
    ps->main.duration = o.loop ? 1.f : 0.8f;
    ps->main.loop = o.loop;
    ps->main.playOnAwake = o.playOnAwake;
    ps->main.startLifetime = engine::MinMaxCurve(o.lifeMin, o.lifeMax);
    ps->main.startSpeed = engine::MinMaxCurve(o.speedMin, o.speedMax);
    ps->main.startSize = engine::MinMaxCurve(o.sizeMin, o.sizeMax);
    ps->main.startRotation = engine::MinMaxCurve(0.f, 360.f);
    ps->main.startColor = engine::MinMaxGradient(o.a, o.b);
    ps->main.gravityModifier = o.gravity;
    // In world space, particles already emitted stay behind when the emitter moves, instead of
    // being dragged along with it.
    ps->main.simulationSpace = engine::ParticleSystemSimulationSpace::World;
    ps->main.maxParticles = o.maxParticles;
    // The rate also applies to a one-shot: over its 0.8 seconds a rate of 10 adds about 8
    // particles to the burst, so a pure burst needs a rate of 0.
    ps->emission.rateOverTime = o.rate;
    if (!o.loop) ps->emission.SetBursts({engine::ParticleSystem::Burst(0.f, static_cast<float>(o.count))});
    ps->shape.shapeType = o.shape;
    ps->shape.radius = o.radius;
    ps->shape.angle = o.angle;
    ps->colorOverLifetime.enabled = true;
    engine::Gradient fade;
    // The white colour keys leave the start colour unchanged. Alpha holds at 1 until 70% of the
    // lifetime, then falls to 0: a particle living 2 seconds starts to fade at 1.4 and is half
    // transparent at 1.7.
    fade.SetKeys({{Color::white, 0.f}, {Color::white, 1.f}}, {{1.f, 0.f}, {1.f, 0.7f}, {0.f, 1.f}});
    ps->colorOverLifetime.color = fade;
    auto* r = go->AddComponent<engine::ParticleSystemRenderer>();
    // Each call creates its own material, so setting the texture here does not alter another
    // system's look.
    auto mat = engine::Material::Create(o.additive ? "Particles/Additive" : "Particles/Alpha");
    mat->SetMainTexture((o.sprite ? o.sprite : engine::Shapes::Circle(32))->texture());
    r->SetSharedMaterial(mat);
    return ps;
}

// Nests three images, backing, well and fill, and returns the innermost, whose fillAmount the
// caller moves between 0 (empty, as it starts) and 1 (full).
engine::Image* MakeProgressBar(engine::Transform* parent, const std::string& name, const ui::Place& place, Color fill) {
    auto* bar = ui::MakeImage(parent, name, place, art::Pill(Color(1.f, 1.f, 1.f)), Color(1, 1, 1, 0.95f), false);
    auto* well = ui::MakeImage(bar->transform(), "Well", ui::Fill(14), engine::Shapes::RoundedRect(64, 64, 28),
                               Color(0.9f, 0.88f, 0.92f), false);
    auto* image = ui::MakeImage(well->transform(), "Fill", ui::Fill(4), engine::Shapes::Square(4), fill, false);
    image->type = engine::Image::Type::Filled;
    image->fillMethod = engine::Image::FillMethod::Horizontal;
    image->fillOrigin = 0;
    image->fillAmount = 0.f;
    return image;
}

engine::Button* MakeIconButton(engine::Transform* parent, const std::string& name, const ui::Place& place,
                               std::shared_ptr<engine::Sprite> picture, std::function<void()> onClick,
                               const std::string& caption) {
    auto* button = ui::MakeButton(parent, name, place, std::move(picture), Color::white, std::move(onClick));
    if (!caption.empty())
        ui::MakeLabel(button->transform(), "Caption", ui::At({0.5f, 0}, {0, -28}, {place.size.x + 120, 56}), caption,
                      34, {.color = Color(0.35f, 0.2f, 0.25f), .fontStyle = engine::FontStyle::Bold});
    return button;
}

// Returns the pill's object rather than the label, so switching it off hides the background and
// text together.
GameObject* MakeCaption(engine::Transform* parent, const std::string& name, const ui::Place& place,
                        const std::string& text, int fontSize) {
    auto* pill = ui::MakeImage(parent, name, place, art::Pill(Color(1.f, 1.f, 1.f)), Color(1, 1, 1, 0.9f), false);
    ui::MakeLabel(pill->transform(), "Text", ui::Fill(10), text, fontSize,
                  {.color = Color(0.45f, 0.22f, 0.3f), .fontStyle = engine::FontStyle::Bold, .minSize = 20});
    return pill->gameObject();
}

// Keys position and rotation as six separate curves. Because each angle is eased as a plain
// number, the turn does not take the shortest way: from 350 to 10 degrees it swings back through
// 180, whereas 350 to 370 crosses zero.
std::shared_ptr<engine::AnimationClip> PoseClip(const std::string& name, Vector3 fromPosition, Vector3 fromEuler,
                                                Vector3 toPosition, Vector3 toEuler, float seconds) {
    auto clip = engine::AnimationClip::Create(name);
    const char* axes[] = {".x", ".y", ".z"};
    for (int i = 0; i < 3; ++i) {
        // The empty path binds the curve to the object that carries the animator, not to a child.
        clip->SetCurve<engine::Transform>(
            "", std::string("localPosition") + axes[i],
            engine::AnimationCurve::EaseInOut(0.f, fromPosition[i], seconds, toPosition[i]));
        clip->SetCurve<engine::Transform>("", std::string("localEulerAngles") + axes[i],
                                          engine::AnimationCurve::EaseInOut(0.f, fromEuler[i], seconds, toEuler[i]));
    }
    return clip;
}

// Only x is keyed, so the panel keeps the vertical position its layout gave it. Swapping fromX and
// toX gives the matching return slide.
std::shared_ptr<engine::AnimationClip> SlideClip(const std::string& name, float fromX, float toX, float seconds) {
    auto clip = engine::AnimationClip::Create(name);
    clip->SetCurve<engine::RectTransform>("", "anchoredPosition.x",
                                          engine::AnimationCurve::EaseInOut(0.f, fromX, seconds, toX));
    return clip;
}

}  // namespace games::cake::parts
