// Nail art: the salon table and the hand with its five paintable nails, the polish brush and the
// glitter stamp with their colour sliders, the tool buttons, the hint, and the registration.
#include <string>

#include "engine/anim/anim.h"
#include "engine/assets/meshes.h"
#include "engine/particles/particle_system.h"
#include "engine/particles/particle_system_renderer.h"
#include "engine/physics3d/physics3d.h"
#include "engine/render/material.h"
#include "games/cleaning/nailart/nailart.h"
#include "games/cleaning/nailart/nailart_art.h"
#include "games/common/families/painting.h"
#include "games/common/kit.h"
#include "games/common/settings.h"
#include "games/common/sounds.h"

namespace games::nailart {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Paint;
using engine::Vector2;
using engine::Vector3;
namespace ui = engine::ui;

// The painters find what lies under a tool's tip by layer, so nails, stars and cuticles need three
// different numbers. Build turns them into masks: kNailLayer 17 becomes 1 << 17. Changing a number
// here changes the layer's name, the objects and the masks together.
constexpr int kNailLayer = 17, kGlitterLayer = 18, kBoundaryLayer = 19;
// Both rests lie inside kToolBounds and on its z of -1, so picking a tool up does not make it
// jump.
const Vector3 kBrushRest(2.9f, -5.4f, -1.f), kStampRest(-2.6f, -5.4f, -1.f);
// Where a tool's tip may go: over the whole hand.
const engine::Bounds kToolBounds(Vector3(0.1f, -2.4f, -1.f), Vector3(9.6f, 13.f, 0.f));

// The size goes into the mesh and the transform's scale is left alone. Children and colliders
// added to the returned object can therefore be given in the same world units as the quad.
GameObject* Quad(const std::string& name, engine::Transform* parent, Vector3 at, Vector2 size,
                 std::shared_ptr<engine::Material> m, int order) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->SetLocalPosition(at);
    go->AddComponent<engine::MeshFilter>()->SetSharedMesh(engine::Meshes::Quad(size.x, size.y));
    auto* r = go->AddComponent<engine::MeshRenderer>();
    r->SetSharedMaterial(std::move(m));
    r->sortingOrder = order;
    return go;
}

// Makes a new material at each call, so a colour set on one tool's tip does not reach the other
// tool or the star, even where they share the same picture.
std::shared_ptr<engine::Material> Tinted(std::shared_ptr<engine::Texture2D> texture, const std::string& name) {
    auto m = engine::Material::Create("Unlit/Transparent");
    m->name = name;
    m->SetMainTexture(std::move(texture));
    return m;
}

// Places the nails by the same finger table the hand is drawn from. The hand object stays at its
// parent's origin, so a nail centre serves directly as a local position.
void Nails(engine::Transform* hand) {
    for (int k = 0; k < art::kFingers; ++k) {
        Vector2 c = art::NailCentre(k), s = art::NailSize(k);
        // Objects are named from 1 while fingers count from 0: finger 0 is Nail1 and the thumb,
        // finger 4, is Nail5. The tests look nails up by these names.
        GameObject* nail = Quad("Nail" + std::to_string(k + 1), hand, {c.x, c.y, 0.f}, s, art::NailMaterial(), 2);
        nail->transform()->SetLocalRotation(engine::Quaternion::Euler(0, 0, art::NailAngle(k)));
        nail->SetLayer(kNailLayer);
        // The box has the nail's own width and height and belongs to the turned object, so it
        // turns with the nail.
        nail->AddComponent<engine::BoxCollider>()->SetSize({s.x, s.y, 0.2f});
        auto* polish = nail->AddComponent<engine::PaintableTexture>();
        polish->width = 128;
        polish->height = 160;
        // The layer starts fully transparent, so the bare nail shows through until polish is laid
        // on it.
        polish->clearColor = Color::clear;
        // This has to be the name of the polish layer in NailMaterial. With another name the
        // strokes would still be recorded in the texture but would not show on the nail.
        polish->propertyName = "_PaintMap";
        nail->AddComponent<engine::PaintableMesh>();
        nail->AddComponent<InkCanvas>();
        nail->AddComponent<NailColor>();
        // The cuticle: no star goes there.
        GameObject* cuticle = GameObject::Create("Cuticle", nail->transform());
        // Measured from the nail's centre, the strip is centred at -0.38 of the height and is 0.24
        // high, so it covers -0.5 to -0.26: the bottom quarter or so. As a child of the nail it
        // turns with it.
        cuticle->transform()->SetLocalPosition({0, -s.y * 0.38f, -0.05f});
        // The box lies within the depth of the nail's own box (-0.075 to -0.025 inside -0.1 to
        // 0.1), so the layer, not the depth, marks it as cuticle. The polish brush's mask leaves
        // this layer out, so polish still reaches here.
        cuticle->SetLayer(kBoundaryLayer);
        cuticle->AddComponent<engine::BoxCollider>()->SetSize({s.x, s.y * 0.24f, 0.05f});
    }
}

// Little bursts at a tool's tip in the chosen colour: polish drops or glitter.
GameObject* TipBurst(engine::Transform* tip, std::shared_ptr<engine::Texture2D> texture, float size, float gravity) {
    // The burst hangs from the tip and follows it. The object is returned so that Build can hand
    // it to the painter.
    GameObject* go = GameObject::Create("TipParticles", tip);
    go->transform()->SetLocalPosition({0, 0.05f, -0.2f});
    auto* ps = go->AddComponent<engine::ParticleSystem>();
    // With no play on awake and a rate of zero below, the system gives off nothing by itself;
    // particles appear when something else emits them.
    ps->main.playOnAwake = false;
    ps->main.loop = false;
    ps->main.startLifetime = engine::MinMaxCurve(0.25f, 0.5f);
    ps->main.startSpeed = engine::MinMaxCurve(0.4f, 1.2f);
    // Sizes run from half the given size to all of it: 0.12 for the polish gives drops of 0.06 to
    // 0.12.
    ps->main.startSize = engine::MinMaxCurve(size * 0.5f, size);
    ps->main.gravityModifier = gravity;
    // In world space, particles already in the air stay where they were let go while the tip moves
    // on, instead of being dragged along with it.
    ps->main.simulationSpace = engine::ParticleSystemSimulationSpace::World;
    ps->main.maxParticles = 60;
    ps->emission.rateOverTime = 0.f;
    ps->shape.shapeType = engine::ParticleSystemShapeType::Circle;
    ps->shape.radius = 0.12f;
    auto* r = go->AddComponent<engine::ParticleSystemRenderer>();
    auto m = engine::Material::Create("Particles/Alpha");
    m->SetMainTexture(std::move(texture));
    r->SetSharedMaterial(m);
    // Above the tools' bodies at 10 and their tips at 11, so the burst is not hidden by the tool
    // that makes it.
    r->sortingOrder = 12;
    return go;
}

// Both tools' sliders are made here at the same place, so they would lie on top of each other if
// both were shown. Build gives both to the manager. Their steps are the entries of PolishPalette,
// the same list the painters take their colours from.
engine::Slider* ColourSlider(engine::Transform* canvas, const std::string& name) {
    engine::Slider* s = kit::MakeColourSlider(canvas, name, ui::At({0.5f, 0}, {0, 250}, {640, 84}), PolishPalette());
    kit::KeepAboveBanner(s->GetComponent<engine::RectTransform>());
    return s;
}

// The order matters: the sliders come before the painters that hold them, and the tools before the
// manager that switches between them. Everything hangs under the returned root, so it goes when
// the root goes.
GameObject* Build(engine::TemplateBuilder& b) {
    engine::LayerMask::Define(kNailLayer, "Nails");
    engine::LayerMask::Define(kGlitterLayer, "Glitter");
    engine::LayerMask::Define(kBoundaryLayer, "NailBoundary");
    GameObject* root = b.Object("NailArt");
    // The table is twice 9.6 tall, and its 10.8 by 19.2 is the shape of a 9:16 portrait screen.
    kit::MakeCamera(root, 9.6f, Color(0.95f, 0.82f, 0.88f));
    root->AddComponent<kit::ForceFps>()->targetFrameRate = 90;
    kit::MakeSprite("Table", root->transform(), {0, 0, 5}, {10.8f, 19.2f}, art::Table(), Color::white, -10);
    GameObject* hand = GameObject::Create("Hand", root->transform());
    // Placed by its lower left corner and 9.4 by 13.7 in size, so the picture must have its pivot
    // in that corner for the drawn fingers to lie under the nails. It is also behind them, at z 1
    // and order 0 against the nails' 0 and 2.
    kit::MakeSprite("Skin", hand->transform(), {art::kHandLeft, art::kHandBottom, 1.f},
                    {art::kHandRight - art::kHandLeft, art::kHandTop - art::kHandBottom}, art::Hand(), Color::white, 0);
    Nails(hand->transform());

    kit::GameCanvas canvas = kit::AddGameCanvas(root);
    engine::Slider* brushColours = ColourSlider(canvas.rect->transform(), "BrushColours");
    engine::Slider* starColours = ColourSlider(canvas.rect->transform(), "StarColours");

    // The polish brush: the handle's origin is the bristles' tip.
    GameObject* brushTool = GameObject::Create("PaintBrush", root->transform());
    // The handle is dragged while its parent stays put and carries the painter. Switching the
    // parent off takes the picture, collider, painter and sounds away together.
    GameObject* brushHandle = GameObject::Create("Brush", brushTool->transform());
    brushHandle->transform()->SetLocalPosition(kBrushRest);
    auto* brushBox = brushHandle->AddComponent<engine::BoxCollider>();
    // With the centre below, the box reaches from 0.1 under the tip to 4.7 above it, so the brush
    // can be picked up by its handle with the finger clear of the bristles.
    brushBox->SetSize({1.4f, 4.8f, 0.4f});
    brushBox->SetCenter({0, 2.3f, 0});
    kit::MakeSprite("Body", brushHandle->transform(), {0, 0.2f, 0}, {1.3f, 4.2f}, art::BrushBody(), Color::white, 10);
    // The same material goes on the bristles and into the painter's brushMaterial, so a colour the
    // painter sets on it shows on the brush's tip.
    auto bristles = Tinted(art::Bristles(), "BrushTip");
    Quad("Bristles", brushHandle->transform(), {0, 0.36f, -0.01f}, {0.46f, 0.72f}, bristles, 11);
    GameObject* brushTip = GameObject::Create("Tip", brushHandle->transform());
    brushTip->transform()->SetLocalPosition(Vector3::zero);
    auto* polish = brushTool->AddComponent<CollisionPainter>();
    // Starts on the palette's first colour, so the brush can paint before the slider has been
    // touched.
    polish->brush = engine::PaintBrush::Round(46.f, PolishPalette()[0]);
    polish->brush.hardness = 0.75f;
    polish->slider = brushColours;
    polish->sliderHandle = kit::ColourSliderSwatch(brushColours);
    polish->brushMaterial = bristles;
    // Despite its name the field takes the burst's object. A gravity of 0.6 makes the polish drops
    // fall.
    polish->particlesMaterial = TipBurst(brushTip->transform(), art::Sparkle(), 0.12f, 0.6f);
    polish->brushTip = brushTip->transform();
    // The mask holds just the nails' layer, so strokes over skin, cuticle boxes or stars leave no
    // paint on them.
    polish->brushLayer = 1 << kNailLayer;
    auto* brushDrag = brushHandle->AddComponent<BrushHandler>();
    brushDrag->coll = polish;
    brushDrag->isMovingRestricted = true;
    // Taken as centre and size, the box spans -4.7 to 4.9 across and -8.9 to 4.1 up. It has no
    // depth, which holds the tip at z -1 in front of the hand.
    brushDrag->objectBounds = kToolBounds;
    // The loop sounds while painting goes on; start and end are single sounds at its two ends. All
    // sit on the handle, so they are switched off with the brush.
    brushDrag->sound.loop = kit::AddSound(brushHandle, art::BrushLoop(), {.volume = 0.5f, .loop = true});
    brushDrag->sound.start = kit::AddSound(brushHandle, art::BrushDown(), {.volume = 0.7f, .loop = false});
    brushDrag->sound.end = kit::AddSound(brushHandle, art::BrushUp(), {.volume = 0.6f, .loop = false});

    // The glitter stamp: a pen whose star tip sets stars.
    GameObject* starTool = GameObject::Create("PaintStar", root->transform());
    GameObject* stamp = GameObject::Create("Stamp", starTool->transform());
    stamp->transform()->SetLocalPosition(kStampRest);
    auto* stampBox = stamp->AddComponent<engine::BoxCollider>();
    stampBox->SetSize({1.4f, 4.8f, 0.4f});
    stampBox->SetCenter({0, 2.3f, 0});
    kit::MakeSprite("Body", stamp->transform(), {0, 0.1f, 0}, {1.3f, 4.2f}, art::StampBody(), Color::white, 10);
    auto stampTip = Tinted(art::Star(), "StampTip");
    Quad("StarTip", stamp->transform(), {0, 0.3f, -0.01f}, {0.62f, 0.62f}, stampTip, 11);
    GameObject* stampPoint = GameObject::Create("Tip", stamp->transform());
    stampPoint->transform()->SetLocalPosition(Vector3::zero);
    // The stars hang under the root, not under the stamp's tool, so they stay on the nails when
    // the stamp is put away for the brush.
    GameObject* starsHolder = GameObject::Create("Stars", root->transform());
    GameObject* starTemplate =
        Quad("Star", starsHolder->transform(), Vector3::zero, {0.44f, 0.44f}, Tinted(art::Star(), "Star"), 4);
    starTemplate->SetLayer(kGlitterLayer);
    // A little smaller than the 0.44 picture, by 0.04 on each side, so near the edge the drawn
    // star reaches beyond its box.
    starTemplate->AddComponent<engine::BoxCollider>()->SetSize({0.36f, 0.36f, 0.1f});
    // Switched off last, once its parts are on: the pattern star must not be seen or touched at
    // the holder's origin.
    starTemplate->SetActive(false);
    auto* glitter = starTool->AddComponent<CollisionPainterStars>();
    glitter->brush = engine::PaintBrush::Round(20.f, PolishPalette()[0]);
    glitter->slider = starColours;
    glitter->sliderHandle = kit::ColourSliderSwatch(starColours);
    glitter->starTemplate = starTemplate;
    glitter->brushMaterial = stampTip;
    // The slightly negative gravity lets glitter drift upwards, where the polish drops fall.
    glitter->particlesMaterial = TipBurst(stampPoint->transform(), art::Sparkle(), 0.16f, -0.1f);
    glitter->brushTip = stampPoint->transform();
    // The three masks work together: a star needs a nail under the tip, a star already there is
    // recoloured instead of covered, and the boundary layer refuses stars at the cuticle.
    glitter->brushLayer = 1 << kNailLayer;
    glitter->glitterLayer = 1 << kGlitterLayer;
    glitter->boundryLayer = 1 << kBoundaryLayer;
    auto* stampDrag = stamp->AddComponent<BrushHandlerStars>();
    stampDrag->collStars = glitter;
    stampDrag->isMovingRestricted = true;
    stampDrag->objectBounds = kToolBounds;

    // The tool buttons, either side of the sliders.
    auto* manager = root->AddComponent<GameManager_NailArtS>();
    // The buttons' callbacks hold this reference rather than the bare pointer, so a press after
    // the manager is gone finds null and does nothing.
    engine::Ref<GameManager_NailArtS> ref = manager;
    auto* brushButton = ui::MakeButton(canvas.rect, "BrushButton", ui::At({0, 0}, {115, 250}, {170, 170}),
                                       art::ToolButton(false, true), Color::white, [ref] {
                                           // 0 picks the polish brush and 1, below, the glitter
                                           // stamp. The manager leaves things as they are for a
                                           // number it does not know.
                                           if (auto* m = ref.get()) m->OnSelectedButton(0);
                                       });
    auto* starButton = ui::MakeButton(canvas.rect, "StarButton", ui::At({1, 0}, {-115, 250}, {170, 170}),
                                      art::ToolButton(true, false), Color::white, [ref] {
                                          if (auto* m = ref.get()) m->OnSelectedButton(1);
                                      });
    kit::KeepAboveBanner(brushButton->rectTransform());
    kit::KeepAboveBanner(starButton->rectTransform());
    manager->PaintBrush = brushTool;
    manager->PaintStar = starTool;
    manager->brushSlider = brushColours->gameObject();
    manager->starSlider = starColours->gameObject();
    manager->brush = brushButton->GetComponent<engine::Image>();
    manager->star = starButton->GetComponent<engine::Image>();
    // Both looks of both buttons are made beforehand, so swapping tools needs just a change of
    // sprite on the two images.
    manager->brushSelected = art::ToolButton(false, true);
    manager->brushUnselected = art::ToolButton(false, false);
    manager->starSelected = art::ToolButton(true, true);
    manager->starUnselected = art::ToolButton(true, false);

    // The intro: a hand shows the brush being drawn up onto a nail, then goes.
    auto* hint = kit::MakeSprite("Hint", root->transform(), kBrushRest + Vector3(0.3f, 1.6f, -1.f), {1.4f, 1.8f},
                                 kit::PointingHandSprite(), Color::white, 20);
    auto clip = engine::AnimationClip::Create("NailHint");
    clip->loop = false;
    engine::AnimationCurve x, y, s;
    // The hand travels for 1.2 seconds and then holds until 1.8. Finger 3 is the index finger. The
    // first keys equal the sprite's own starting place, so it does not jump when the clip begins.
    x.AddKey(0.f, kBrushRest.x + 0.3f), x.AddKey(1.2f, art::NailCentre(3).x + 0.3f),
        x.AddKey(1.8f, art::NailCentre(3).x + 0.3f);
    y.AddKey(0.f, kBrushRest.y + 1.6f), y.AddKey(1.2f, art::NailCentre(3).y - 0.9f),
        y.AddKey(1.8f, art::NailCentre(3).y - 0.9f);
    // Shrinking begins at 1.6, while the hand still rests at the nail, and reaches nothing at 1.9.
    // The clip does not loop, so the hand stays gone.
    s.AddKey(0.f, 1.4f), s.AddKey(1.6f, 1.4f), s.AddKey(1.9f, 0.f);
    // The empty path means the object that carries the animator, here the hint itself.
    clip->SetCurve<engine::Transform>("", "localPosition.x", x);
    clip->SetCurve<engine::Transform>("", "localPosition.y", y);
    clip->SetCurve<engine::Transform>("", "localScale.x", s);
    clip->SetCurve<engine::Transform>("", "localScale.y", s);
    auto controller = engine::AnimatorController::Create("NailHint");
    controller->AddState("Show", clip);
    auto* anim = hint->gameObject()->AddComponent<engine::Animator>();
    anim->SetRuntimeAnimatorController(controller);
    // Left off so the clip does not run as soon as the tree is built; the manager is given the
    // animator to control.
    anim->SetEnabled(false);
    manager->anim = anim;
    return root;
}

// A hand's nail half painted, the brush on it, and a glitter star.
void DrawIcon(engine::Painter& p) {
    // The icon is drawn in a unit square with y upwards. Later shapes cover earlier ones, so
    // background, finger, nail, shine and brush must keep this order.
    kit::IconBackground(p, Color(1.f, 0.85f, 0.9f), Color(0.92f, 0.6f, 0.75f));
    kit::SoftShadow(p, {0.45f, 0.16f}, {0.22f, 0.05f});
    p.Line({0.45f, 0.12f}, {0.45f, 0.62f}, 0.3f,
           Paint::Linear({0.3f, 0}, Color(0.9f, 0.66f, 0.56f), {0.6f, 0}, Color(1.f, 0.84f, 0.74f)));
    p.RoundedRect({0.45f, 0.6f}, {0.1f, 0.14f}, 0.09f, Paint::Solid(Color(1.f, 0.9f, 0.88f)));
    p.RoundedRect({0.45f, 0.6f}, {0.1f, 0.14f}, 0.09f,
                  Paint::Linear({0, 0.74f}, Color(1.f, 0.3f, 0.55f), {0, 0.46f}, Color(0.8f, 0.08f, 0.32f)));
    p.Ellipse({0.41f, 0.63f}, {0.02f, 0.08f}, Paint::Solid(Color(1, 1, 1, 0.6f)));
    p.Star({0.49f, 0.55f}, 0.05f, 0.02f, 5, Paint::Solid(Color(1.f, 0.85f, 0.3f)));
    p.Line({0.62f, 0.72f}, {0.84f, 0.94f}, 0.07f, Paint::Solid(Color(0.12f, 0.12f, 0.15f)));
    p.Line({0.55f, 0.65f}, {0.63f, 0.73f}, 0.02f, Paint::Solid(Color(0.3f, 0.3f, 0.32f)));
    // The upright ellipse is turned by 45 degrees to lie along the brush's handle, which rises as
    // much as it runs: 0.22 each way.
    p.Ellipse({0.54f, 0.63f}, {0.03f, 0.05f}, Paint::Solid(Color(0.9f, 0.15f, 0.42f)), -45.f);
    p.Star({0.76f, 0.4f}, 0.06f, 0.018f, 4, Paint::Solid(Color::white));
}

}  // namespace

// The name is also the tile's name by which the tests enter the game, so a change here has to be
// made there too.
PLENIVO_GAME({
    .name = "Nail Art",
    .prefab = "NailArt",
    .build = Build,
    .icon = DrawIcon,
    .homeCategory = shell::MiniGameData::Category::Satisfy,
});

}  // namespace games::nailart
