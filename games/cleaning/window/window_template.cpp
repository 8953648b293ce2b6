// Window cleaning: the view behind the glass, the room walls with their frames, the three dirty panes
// the finger paints on, the sponge in its bucket, the reload and sparkle buttons, and the game's
// registration.
#include <string>

#include "engine/anim/anim.h"
#include "engine/assets/meshes.h"
#include "engine/physics3d/physics3d.h"
#include "engine/render/material.h"
#include "games/cleaning/window/window.h"
#include "games/cleaning/window/window_art.h"
#include "games/common/kit.h"
#include "games/common/sounds.h"

namespace games::window {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Paint;
using engine::Vector2;
using engine::Vector3;
namespace ui = engine::ui;

// Builds one pane at the given x, with a zero-based index that becomes a one-based name. At z 2
// and sorting order 1 the glass lies in front of the views (z 5, order -10) and behind the wall (z
// 1, order 5), so the wall's frame covers its edges and the cut-outs show it.
engine::FingerPaintSurface* Pane(GameObject* parent, int index, float x) {
    GameObject* go = GameObject::Create("Pane" + std::to_string(index + 1), parent->transform());
    go->transform()->SetLocalPosition({x, art::kPaneY, 2.f});
    go->AddComponent<engine::MeshFilter>()->SetSharedMesh(engine::Meshes::Quad(art::kPaneWidth, art::kPaneHeight));
    auto* r = go->AddComponent<engine::MeshRenderer>();
    r->SetSharedMaterial(engine::Material::Create("Unlit/Transparent"));
    r->sortingOrder = 1;
    auto* layer = go->AddComponent<engine::PaintableTexture>();
    // The paint layer starts from the grime picture and feeds the material's main texture, so foam
    // and wiping change the same picture that is drawn.
    layer->sourceTexture = art::Grime();
    layer->propertyName = "_MainTex";
    go->AddComponent<engine::PaintableMesh>();
    auto* surface = go->AddComponent<engine::FingerPaintSurface>();
    surface->SetPaintColor(engine::Color32(255, 255, 255, 255));
    // The eraser is nearly three times the brush size, so one pass of the sponge clears a wider
    // band than a finger's line of foam.
    surface->brushSize = 22.f;
    surface->eraserSize = 64.f;
    surface->hardness = 0.45f;
    surface->opacity = 1.f;
    // The glint is a sprite of its own, a hair in front of the glass and at order 3, above the
    // grime but below the wall. Wiping the paint layer therefore leaves it alone.
    kit::MakeSprite("Glint", go->transform(), {0, 0, -0.01f}, {art::kPaneWidth, art::kPaneHeight}, art::Glint(),
                    Color::white, 3);
    return surface;
}

engine::Animator* PopIn(GameObject* button) {
    auto clip = engine::AnimationClip::Create("ReloadPopIn");
    engine::AnimationCurve s;
    s.AddKey(0.f, 0.f);
    s.AddKey(0.22f, 1.15f);
    s.AddKey(0.34f, 1.f);
    for (const char* axis : {"localScale.x", "localScale.y"}) clip->SetCurve<engine::Transform>("", axis, s);
    auto controller = engine::AnimatorController::Create("ReloadButton");
    controller->AddState("PopIn", clip);
    auto* animator = button->AddComponent<engine::Animator>();
    animator->SetRuntimeAnimatorController(controller);
    // The animator stays off and the scale is zero, so the button can't be seen until something
    // enables the animator. Leaving it on here would play the pop at once.
    animator->SetEnabled(false);
    button->transform()->SetLocalScale({0, 0, 1});
    return animator;
}

// Assembles the whole tree under one root and returns it. The selector is added early because the
// loops below fill its lists, and the sponge and sounds need the pane surfaces, so the panes come
// before them.
GameObject* Build(engine::TemplateBuilder& b) {
    GameObject* root = b.Object("WindowCleaning");
    engine::Camera* cam = kit::MakeCamera(root, art::kViewHeight * 0.5f, Color(0.8f, 0.85f, 0.9f));
    auto* selector = root->AddComponent<WindowSelector>();

    GameObject* views = GameObject::Create("Views", root->transform());
    // The views are stacked at one spot, and the selector's list keeps their order. The last entry
    // must stay the special view, since the tests read it as the back of the list.
    for (int k = 0; k < art::kViews; ++k)
        selector->BG.push_back(kit::MakeSprite("View" + std::to_string(k + 1), views->transform(), {0, 0, 5},
                                               {art::kViewWidth, art::kViewHeight}, art::View(k), Color::white, -10)
                                   ->gameObject());
    GameObject* windows = GameObject::Create("Windows", root->transform());
    // The walls are stacked in the same way at order 5, over the panes, and only one is meant to
    // be active at a time.
    for (int k = 0; k < art::kWindowStyles; ++k)
        selector->Windows.push_back(kit::MakeSprite("Window" + std::to_string(k + 1), windows->transform(), {0, 0, 1},
                                                    {art::kViewWidth, art::kViewHeight}, art::WindowWall(k),
                                                    Color::white, 5)
                                        ->gameObject());

    GameObject* panes = GameObject::Create("Panes", root->transform());
    engine::FingerPaintSurface* surfaces[3];
    // For k = 0, 1, 2 the factor k - 1 gives x = -3, 0 and 3, so the first painter is the left
    // pane.
    for (int k = 0; k < 3; ++k) surfaces[k] = Pane(panes, k, (k - 1) * art::kPaneStep);
    selector->_painter1 = surfaces[0];
    selector->_painter2 = surfaces[1];
    selector->_painter3 = surfaces[2];

    // The bucket with the sponge resting in its foam.
    const Vector3 bucketAt(3.4f, -6.7f, -0.5f);
    // The bucket (19), the sponge (21) and the bucket's front (22) are layered so that the sponge
    // looks sunk into the bucket while it rests there. All of them draw above the wall.
    kit::MakeSprite("Bucket", root->transform(), bucketAt, {2.6f, 2.6f}, art::Bucket(), Color::white, 19);
    auto* sponge = kit::MakeSprite("Sponge", root->transform(), bucketAt + Vector3(0.f, 1.15f, -0.5f), {1.7f, 1.1f},
                                   art::Sponge(), Color::white, 21);
    sponge->gameObject()->AddComponent<engine::BoxCollider>()->SetSize({2.f, 1.3f, 0.5f});
    // One cleaner drives one surface, so the single sponge carries three of them with the same
    // camera and settings. One drag then switches all three panes to erasing, and the sponge can
    // cross from pane to pane in a stroke.
    for (engine::FingerPaintSurface* s : surfaces) {
        auto* cleaner = sponge->gameObject()->AddComponent<CLearner>();
        cleaner->myCam = cam;
        cleaner->moveSpeed = 0.35f;
        cleaner->offSet = Vector3::zero;
        cleaner->mobilePaint = s;
    }
    kit::MakeSprite("BucketFront", root->transform(), bucketAt + Vector3(0, 0, -1.5f), {2.6f, 2.6f}, art::BucketFront(),
                    Color::white, 22);

    auto* sounds = root->AddComponent<GlassSounds>();
    sounds->sponge = sponge->transform();
    for (engine::FingerPaintSurface* s : surfaces) sounds->surfaces.emplace_back(s);
    // Both loops begin at volume zero, so nothing is heard at entry. The rub belongs to the sponge
    // and the foam to the root.
    sounds->rub = kit::AddSound(sponge->gameObject(), art::RubLoop(), {.volume = 0.f, .loop = true});
    sounds->foam = kit::AddSound(root, art::FoamLoop(), {.volume = 0.f, .loop = true});

    kit::GameCanvas canvas = kit::AddGameCanvas(root);
    // The buttons hold a checked reference rather than the raw pointer, so a press does nothing
    // once the selector is gone.
    engine::Ref<WindowSelector> ref = selector;
    auto* reload = ui::MakeButton(canvas.rect, "ReloadButton", ui::At({0.5f, 0}, {0, 250}, {200, 200}),
                                  art::ReloadIcon(), Color::white, [ref] {
                                      if (auto* s = ref.get()) s->btnReload();
                                  });
    kit::KeepAboveBanner(reload->rectTransform());
    // The selector receives the disabled animator and decides when the reload button appears. The
    // sparkle button below gets no such entrance and is there from the start.
    selector->ReloadButton = PopIn(reload->gameObject());
    auto* sparkle = ui::MakeButton(canvas.rect, "btnP", ui::At({0, 0}, {130, 250}, {120, 120}), art::SparkleIcon(),
                                   Color::white, [ref] {
                                       if (auto* s = ref.get()) s->btnP();
                                   });
    kit::KeepAboveBanner(sparkle->rectTransform());
    return root;
}

// A window half wiped: grime on the left pane, a clear blue sky on the right, the sponge on the line.
void DrawIcon(engine::Painter& p) {
    // The icon is painted back to front in a unit square with y upwards, so the order of these
    // calls is the layering.
    kit::IconBackground(p, Color(0.98f, 0.9f, 0.7f), Color(0.9f, 0.7f, 0.45f));
    kit::SoftShadow(p, {0.5f, 0.17f}, {0.32f, 0.05f});
    p.RoundedRect({0.5f, 0.52f}, {0.3f, 0.32f}, 0.03f, Paint::Solid(Color(0.97f, 0.97f, 0.95f)));
    // The sizes are half extents: the panes cover x 0.23 to 0.48 and 0.52 to 0.77, which leaves a
    // bar 0.04 wide between them.
    for (float x : {0.355f, 0.645f}) {
        p.RoundedRect({x, 0.52f}, {0.125f, 0.28f}, 0.01f,
                      Paint::Linear({0, 0.8f}, Color(0.35f, 0.65f, 1.f), {0, 0.24f}, Color(0.7f, 0.88f, 1.f)));
        p.Ellipse({x - 0.03f, 0.66f}, {0.06f, 0.025f}, Paint::Solid(Color(1, 1, 1, 0.9f)));
        p.RoundedRect({x, 0.3f}, {0.125f, 0.06f}, 0.01f, Paint::Solid(Color(0.45f, 0.72f, 0.38f)));
    }
    // Grime over the left pane, with drips.
    p.RoundedRect({0.355f, 0.52f}, {0.125f, 0.28f}, 0.01f, Paint::Solid(Color(0.5f, 0.44f, 0.34f, 0.7f)));
    // The drips start at the pane's top edge, and k % 3 varies their lower ends: 0.62, 0.58, 0.54,
    // 0.62, 0.58.
    for (int k = 0; k < 5; ++k)
        p.Line({0.26f + 0.045f * k, 0.8f}, {0.26f + 0.045f * k, 0.62f - 0.04f * (k % 3)}, 0.012f,
               Paint::Solid(Color(0.38f, 0.32f, 0.24f, 0.6f)));
    p.Star({0.72f, 0.72f}, 0.05f, 0.012f, 4, Paint::Solid(Color::white));
    // The sponge on the line between dirty and clean.
    p.RoundedRect({0.5f, 0.44f}, {0.1f, 0.065f}, 0.03f, Paint::Solid(Color(0, 0, 0, 0.25f)), -12.f, 0.02f,
                  {0.01f, -0.015f});
    p.RoundedRect({0.5f, 0.44f}, {0.1f, 0.06f}, 0.03f,
                  Paint::Linear({0, 0.5f}, Color(1.f, 0.88f, 0.3f), {0, 0.38f}, Color(0.93f, 0.66f, 0.1f)), -12.f);
    // The green layer shares the sponge's -12 degree tilt, and its centre is moved slightly right
    // so that it follows the tilted top edge.
    p.RoundedRect({0.507f, 0.49f}, {0.098f, 0.022f}, 0.015f, Paint::Solid(Color(0.2f, 0.6f, 0.3f)), -12.f);
    for (int k = 0; k < 4; ++k)
        p.Circle({0.41f + 0.02f * k, 0.36f - 0.01f * k}, 0.018f, Paint::Solid(Color(1, 1, 1, 0.9f)));
}

}  // namespace

// The name is also the key by which the tests and benches enter the game, so a change here must be
// made there too. The prefab name matches the root object that Build creates.
PLENIVO_GAME({
    .name = "Window Cleaning",
    .prefab = "WindowCleaning",
    .build = Build,
    .icon = DrawIcon,
    .homeCategory = shell::MiniGameData::Category::Satisfy,
});

}  // namespace games::window
