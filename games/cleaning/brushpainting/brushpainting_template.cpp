// Brush painting: the easel with its colouring page of a house in a garden, the brush that follows
// the finger, the rain cloud button, the colour slider, and the registration.
#include <string>

#include "engine/assets/meshes.h"
#include "engine/particles/particle_system.h"
#include "engine/particles/particle_system_renderer.h"
#include "engine/physics3d/physics3d.h"
#include "engine/render/material.h"
#include "games/cleaning/brushpainting/brushpainting.h"
#include "games/cleaning/brushpainting/brushpainting_art.h"
#include "games/common/families/painting.h"
#include "games/common/kit.h"
#include "games/common/settings.h"
#include "games/common/sounds.h"

namespace games::brushpainting {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Paint;
using engine::Vector2;
using engine::Vector3;
namespace ui = engine::ui;

// Ties three things together: the layer's definition, the sky part that sits on it, and the mask
// of what raindrops can hit.
constexpr int kSkyLayer = 20;
constexpr float kGlowScale = 0.5f;  // the pointer quad is 2 units across

// Makes one paintable part. The same mesh is drawn and used as the collider, so a ray meets
// exactly the shape that is seen.
GameObject* Part(const art::Region& region, engine::Transform* parent) {
    GameObject* go = GameObject::Create(region.name, parent);
    // The camera looks along +z, so a larger depth moves a part nearer to it: the door at depth 4
    // sits at -0.2, in front of the wall at -0.15.
    go->transform()->SetLocalPosition({0, 0, -0.05f * static_cast<float>(region.depth)});
    auto mesh = art::RegionMesh(region);
    go->AddComponent<engine::MeshFilter>()->SetSharedMesh(mesh);
    // The sky is recognised by its name in Regions(). If it were renamed there, it would silently
    // lose its layer, its own paper and its rain dots.
    bool sky = std::string(region.name) == "Sky";
    auto m = art::RegionMaterial(sky ? art::SkyPaper() : art::Paper());
    Vector3 size = mesh->bounds().size();
    // One tile of paper covers 2.5 world units on each part, so the grain looks equally fine on
    // large and small ones. The ground, 9.2 by 4.4, gets 3.68 by 1.76 tiles.
    if (!sky) m->SetTextureScale("_MainTex", {size.x / 2.5f, size.y / 2.5f});
    go->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(m);
    go->AddComponent<engine::MeshCollider>()->SetSharedMesh(mesh);
    if (sky) {
        go->SetLayer(kSkyLayer);
        go->AddComponent<ParticlePaintScript>();
    }
    return go;
}

GameObject* Build(engine::TemplateBuilder& b) {
    engine::LayerMask::Define(kSkyLayer, "PaintSky");
    GameObject* root = b.Object("BrushPainting");
    kit::MakeCamera(root, 9.6f, Color(0.45f, 0.62f, 0.75f));
    root->AddComponent<kit::ForceFps>()->targetFrameRate = 90;
    // The size matches the drawing: 270 by 480 texels at 25 per unit is 10.8 by 19.2.
    kit::MakeSprite("Easel", root->transform(), {0, 0, 5}, {10.8f, 19.2f}, art::Easel(), Color::white, -10);

    GameObject* picture = GameObject::Create("Picture", root->transform());
    for (const art::Region& r : art::Regions()) Part(r, picture->transform());
    // The frame is not centred on zero, so the lines are shifted up to its middle, y = 0.4. At z =
    // -0.6 they stay in front of the nearest part, at -0.2.
    kit::MakeSprite("InkLines", picture->transform(), {0, (art::kTop + art::kBottom) * 0.5f, -0.6f},
                    {art::kRight - art::kLeft + 0.2f, art::kTop - art::kBottom + 0.2f}, art::InkLines(), Color::white,
                    5);

    // The brush: the pointer's glow at the tip, the painter above it looking down into the page.
    GameObject* brush = GameObject::Create("Brush", root->transform());
    // Starts below the page, whose lower edge is at -5.6, so nothing lies under the brush until it
    // is moved.
    brush->transform()->SetLocalPosition({0, -7.5f, 0});
    // Halves the x and y of the children too, so sizes and offsets below are twice what is seen.
    // Depth is left at 1.
    brush->transform()->SetLocalScale({kGlowScale, kGlowScale, 1});
    brush->AddComponent<engine::MeshFilter>();
    auto* glow = brush->AddComponent<engine::MeshRenderer>();
    glow->SetSharedMaterial(art::Glow());
    glow->sortingOrder = 8;
    brush->AddComponent<DrawMesh>();
    auto hairs = engine::Material::Create("Unlit/Transparent");
    hairs->name = "BrushHairs";
    hairs->SetMainTexture(art::BrushHairs());
    GameObject* hairsGo = GameObject::Create("Hairs", brush->transform());
    // The quad is 1.8 high and centred at 0.9, so its lower edge is at the brush's origin, right
    // where the paint goes. It is drawn over the handle and overlaps the metal sleeve slightly,
    // hiding the join.
    hairsGo->transform()->SetLocalPosition({0, 0.9f, -2.1f});
    hairsGo->AddComponent<engine::MeshFilter>()->SetSharedMesh(engine::Meshes::Quad(1.f, 1.8f));
    auto* hairsRenderer = hairsGo->AddComponent<engine::MeshRenderer>();
    hairsRenderer->SetSharedMaterial(hairs);
    hairsRenderer->sortingOrder = 11;
    kit::MakeSprite("Handle", brush->transform(), {0, 0.46f, -2.f}, {1.8f, 10.f}, art::BrushHandle(), Color::white, 10);
    GameObject* tip = GameObject::Create("Tip", brush->transform());
    // Same x and y as the brush's origin but well in front of the page, so that looking along
    // kDown meets the parts.
    tip->transform()->SetLocalPosition({0, 0, -4.f});
    auto* painter = tip->AddComponent<PaintBasic>();
    painter->resolution = 32;
    painter->brushSize = 8.f;
    painter->brushTexture = art::BrushStamp();
    painter->brush = engine::PaintBrush::Round(16.f, Color::white);
    painter->brush.opacity = 0.9f;
    // This is the very material the hairs are drawn with, so a colour set on it through the
    // painter shows on the brush.
    painter->brushMaterial = hairs;
    auto* stroke = brush->AddComponent<StrokeSound>();
    auto* loop = kit::AddSound(brush, art::StrokeLoop(), {.volume = 0.f, .loop = true});
    stroke->loop = loop;

    // Rain over the sky: drops fly into the page and land on it.
    GameObject* rainGo = GameObject::Create("Rain", root->transform());
    auto* drops = rainGo->AddComponent<engine::ParticleSystem>();
    // With no play on awake and an emission rate of 0 the system makes no drops by itself; they
    // have to come from RainCloud.
    drops->main.playOnAwake = false;
    drops->main.loop = false;
    drops->main.startLifetime = 1.2f;
    drops->main.startSize = engine::MinMaxCurve(0.16f, 0.26f);
    drops->main.gravityModifier = 0.f;
    drops->main.simulationSpace = engine::ParticleSystemSimulationSpace::World;
    // Room for three lots of kDrops, 40 each, to be in the air together.
    drops->main.maxParticles = 120;
    drops->emission.rateOverTime = 0.f;
    drops->collision.enabled = true;
    drops->collision.type = engine::ParticleSystemCollisionType::World;
    drops->collision.collidesWith = 1 << kSkyLayer;
    // A hit uses up the drop's whole lifetime, so it ends where it lands and does not go on to
    // mark the sky again.
    drops->collision.lifetimeLoss = 1.f;
    drops->collision.bounce = 0.f;
    // Without these messages ParticlePaintScript::OnParticleCollision would not be called and the
    // sky would stay unmarked.
    drops->collision.sendCollisionMessages = true;
    auto* dropsRenderer = rainGo->AddComponent<engine::ParticleSystemRenderer>();
    auto dropMaterial = engine::Material::Create("Particles/Alpha");
    dropMaterial->SetMainTexture(art::Drop());
    dropsRenderer->SetSharedMaterial(dropMaterial);
    dropsRenderer->sortingOrder = 12;
    auto* cloud = rainGo->AddComponent<RainCloud>();
    cloud->drops = drops;
    auto* patter = kit::AddSound(rainGo, art::Rain(), {.volume = 0.6f});
    cloud->patter = patter;

    kit::GameCanvas canvas = kit::AddGameCanvas(root);
    // The slider is built from the painter's own palette, so its value can serve directly as the
    // index that ChangeColor takes.
    engine::Slider* colours =
        kit::MakeColourSlider(canvas.rect, "Colours", ui::At({0.5f, 0}, {90, 250}, {760, 84}), PaintBasic::Palette());
    kit::KeepAboveBanner(colours->GetComponent<engine::RectTransform>());
    // The listener holds a Ref and not the bare pointer, so it can test whether the painter is
    // still there before using it.
    engine::Ref<PaintBasic> painterRef = painter;
    colours->onValueChanged.AddPersistentListener([painterRef](float v) {
        if (auto* p = painterRef.get()) p->ChangeColor(static_cast<int>(v));
    });
    // The painter was made before the canvas, so its links to the slider and swatch are filled in
    // here.
    painter->slider = colours;
    painter->sliderHandle = kit::ColourSliderSwatch(colours);
    engine::Ref<RainCloud> cloudRef = cloud;
    auto* rain = ui::MakeButton(canvas.rect, "RainButton", ui::At({0, 0}, {105, 250}, {150, 150}), art::RainIcon(),
                                Color::white, [cloudRef] {
                                    if (auto* c = cloudRef.get()) c->Rain();
                                });
    kit::KeepAboveBanner(rain->rectTransform());
    return root;
}

// A colouring page half painted: a red-roofed house, a green tree, the brush at work.
void DrawIcon(engine::Painter& p) {
    kit::IconBackground(p, Color(0.8f, 0.92f, 1.f), Color(0.45f, 0.65f, 0.9f));
    kit::SoftShadow(p, {0.5f, 0.17f}, {0.34f, 0.05f});
    p.RoundedRect({0.5f, 0.48f}, {0.34f, 0.32f}, 0.02f, Paint::Solid(Color(0.99f, 0.98f, 0.95f)));
    p.RoundedRect({0.5f, 0.62f}, {0.32f, 0.16f}, 0.01f, Paint::Solid(Color(0.55f, 0.8f, 1.f)));
    p.RoundedRect({0.42f, 0.36f}, {0.13f, 0.1f}, 0.f, Paint::Solid(Color(1.f, 0.9f, 0.45f)));
    p.Polygon({{0.26f, 0.46f}, {0.58f, 0.46f}, {0.42f, 0.6f}}, Paint::Solid(Color(0.9f, 0.2f, 0.2f)));
    p.Circle({0.7f, 0.45f}, 0.08f, Paint::Solid(Color(0.3f, 0.7f, 0.3f)));
    p.RoundedRect({0.7f, 0.3f}, {0.02f, 0.06f}, 0.f, Paint::Solid(Color(0.55f, 0.35f, 0.2f)));
    p.Circle({0.28f, 0.7f}, 0.05f, Paint::Solid(Color(1.f, 0.8f, 0.2f)));
    // The brush comes last so that it lies over the page: handle, metal, then a tip in the same
    // green as the tree.
    p.Line({0.66f, 0.6f}, {0.86f, 0.9f}, 0.05f, Paint::Solid(Color(0.9f, 0.3f, 0.25f)));
    p.Line({0.62f, 0.54f}, {0.67f, 0.61f}, 0.06f, Paint::Solid(Color(0.8f, 0.8f, 0.84f)));
    p.Ellipse({0.6f, 0.5f}, {0.03f, 0.06f}, Paint::Solid(Color(0.3f, 0.7f, 0.3f)), -35.f);
}

}  // namespace

// Build and DrawIcon have no linkage outside this file, so the game reaches them through this
// registration alone.
PLENIVO_GAME({
    .name = "Brush Painting",
    .prefab = "BrushPainting",
    .build = Build,
    .icon = DrawIcon,
    .homeCategory = shell::MiniGameData::Category::Satisfy,
});

}  // namespace games::brushpainting
