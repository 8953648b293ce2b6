// Ink ball's tree, its designer data, its icon and its registration.
#include <string>

#include "engine/assets/meshes.h"
#include "engine/physics2d/physics2d.h"
#include "engine/physics3d/physics3d.h"
#include "engine/render/lighting.h"
#include "games/action/inkball/inkball.h"
#include "games/action/inkball/inkball_art.h"
#include "games/common/families/ball_colour.h"
#include "games/common/kit.h"
#include "games/common/lighting.h"

namespace games::inkball {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Meshes;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;
namespace ui = engine::ui;

// The stage: the camera at the origin looking down +z at the wall; the ball waits on a table.
const Vector3 kWall{0, 1.5f, 10};
// The table and the ball's template are both placed from this point, so moving it moves them
// together.
const Vector3 kBallAt{0, -1.35f, 3.3f};
// Shared by the ball's mesh, its collider, its shadow's height and the table's top; changing only
// one of them would make the ball float or sink.
constexpr float kBallRadius = 0.2f;
// At z = 3 the panel stands nearer to the camera than the waiting ball at 3.3.
const Vector3 kPanelAt{0, 0.3f, 3};

// The colours a new ball may get, in this order.
const Color kBallColours[] = {
    Color(0, 0, 0, 1), Color(0, 0, 1, 1), Color(0, 1, 1, 1), Color(0.5f, 0.5f, 0.5f, 1),
    Color(0, 1, 0, 1), Color(1, 0, 1, 1), Color(1, 0, 0, 1), Color(1, 235 / 255.f, 4 / 255.f, 1)};
// The panel's swatches, four to a row.
const Color kSwatches[] = {Color(0.9f, 0.1f, 0.12f),   Color(1, 0.5f, 0.05f),     Color(1, 0.86f, 0.1f),
                           Color(0.55f, 0.85f, 0.15f), Color(0.1f, 0.65f, 0.3f),  Color(0.1f, 0.8f, 0.85f),
                           Color(0.15f, 0.4f, 0.95f),  Color(0.4f, 0.2f, 0.75f),  Color(0.85f, 0.25f, 0.75f),
                           Color(1, 0.55f, 0.7f),      Color(0.45f, 0.3f, 0.18f), Color(0.1f, 0.1f, 0.12f)};
// Distances between swatch centres. They also set the limits of the picker's movement in
// BuildPanel.
constexpr float kSwatchStep = 0.38f, kSwatchRow = 0.33f;

// Carries the two stage objects that later build steps need: the wall as parent of the picture,
// the camera for the panel's script.
struct Stage {
    GameObject* camera;
    GameObject* wall;
};

Stage BuildStage(GameObject* root) {
    auto* camGo = GameObject::Create("Main Camera", root->transform());
    camGo->SetTag("MainCamera");
    auto* cam = camGo->AddComponent<engine::Camera>();
    cam->fieldOfView = 60;
    cam->clearFlags = engine::CameraClearFlags::SolidColor;
    cam->backgroundColor = art::kBackdrop;
    cam->depth = 1;
    cam->farClipPlane = 60;
    camGo->AddComponent<engine::AudioSource>();  // plays the splats

    auto* sunGo = GameObject::Create("Sun", root->transform());
    sunGo->transform()->SetLocalRotation(Quaternion::Euler(40, -25, 0));
    auto* sun = sunGo->AddComponent<engine::Light>();
    sun->color = Color(1, 0.97f, 0.9f);
    sun->intensity = 1.f;
    kit::SceneLighting(root, Color(0.6f, 0.6f, 0.62f), Color(0.5f, 0.5f, 0.5f), Color(0.3f, 0.28f, 0.26f), sun);

    auto* wall =
        kit::MeshPart(root, "Wall", Meshes::Quad(art::kWallWidth, art::kWallHeight), art::Wall(), {.at = kWall});
    wall->SetTag("Wall");
    auto* face = wall->AddComponent<engine::BoxCollider>();
    // Centred 0.1 behind the quad and 0.2 thick, so the collider's front lies exactly in the
    // visible face and a ball stops where the plaster is seen.
    face->SetCenter({0, 0, 0.1f});
    face->SetSize({art::kWallWidth, art::kWallHeight, 0.2f});
    // Twelve units deep and centred 6 in front of the wall, the floor runs from z = -2 to 10 and
    // so ends right at the wall's foot.
    auto* floor = kit::MeshPart(root, "Floor", Meshes::Plane(art::kWallWidth, 12, 1), art::Floor(),
                                {.at = {0, -3.2f, kWall.z - 6}});
    floor->AddComponent<engine::BoxCollider>()->SetSize({art::kWallWidth, 0.02f, 12});
    // The table the ball waits on, its top just under the ball.
    const float top = kBallAt.y - kBallRadius;
    // The top is -1.35 - 0.2 = -1.55, touching the ball's underside. The box is 0.16 high, so its
    // centre goes 0.08 lower, at -1.63.
    auto* table = kit::MeshPart(root, "Table", Meshes::Box({2.6f, 0.16f, 1.4f}), art::Wood(),
                                {.at = {0, top - 0.08f, kBallAt.z + 0.2f}});
    table->AddComponent<engine::BoxCollider>()->SetSize({2.6f, 0.16f, 1.4f});
    return {camGo, wall};
}

// The picture mask over the wall and the picture behind its window.
void BuildPicture(GameObject* root, GameManager* gm, engine::Transform* wall) {
    const int cover = engine::SortingLayer::Define("InkBallCover");
    // Hung on the wall and moved 0.5 towards the camera. The mask stands 0.05 nearer than the
    // picture and has order 1 in the layer they share, so its outline covers the picture's edge.
    auto* mask = kit::MakeSprite("WallMask", wall, {0, 0, -0.5f}, {art::kWallWidth, art::kWallHeight}, art::MaskCover(),
                                 Color::white, 1);
    mask->sortingLayerID = cover;
    gm->WallMask = mask->gameObject();
    // The height follows the painted canvas, 4.6 x 320 / 512 = 2.875. Together with kFishCentre
    // this lines the fish up with the window, so a new canvas size in FishPicture must be repeated
    // here.
    auto* pic = kit::MakeSprite("Picture", wall, {art::kFishCentre.x, art::kFishCentre.y, -0.45f},
                                {art::kFishWidth, art::kFishWidth * 320.f / 512.f}, art::FishPicture(), Color::white);
    pic->sortingLayerID = cover;
    // The picture starts hidden while the mask starts shown; the manager receives both objects.
    pic->gameObject()->SetActive(false);
    gm->_cPic = pic->gameObject();
    (void)root;
}

// The ball, the finger's trail and the splat, kept switched off for copies.
void BuildTemplates(GameObject* root, GameManager* gm) {
    auto* templates = GameObject::Create("Templates", root->transform());
    // Only this parent is switched off. The templates below it keep their own active flags, so a
    // copy placed elsewhere need not be switched on by itself.
    templates->SetActive(false);

    auto* ball = GameObject::Create("Ball", templates->transform());
    ball->transform()->SetPosition(kBallAt);
    ball->SetTag("ball");
    ball->SetLayer(kBallLayer);
    auto* paint = kit::MeshPart(ball, "Paint", Meshes::Sphere(kBallRadius, 24, 16), art::BallPaint());
    // Lies 0.195 below the ball's centre, which is 0.005 above the table's top. In the same plane
    // the two surfaces would flicker through each other.
    auto* shadow = kit::MakeSprite("Shadow", ball->transform(), {0, -kBallRadius + 0.005f, 0}, {0.7f, 0.7f},
                                   art::SoftShadow(), Color::white);
    shadow->transform()->SetLocalRotation(Quaternion::Euler(90, 0, 0));
    ball->AddComponent<engine::SphereCollider>()->SetRadius(kBallRadius);
    auto* rb = ball->AddComponent<engine::Rigidbody>();
    rb->SetMass(1);
    // Sweeps the ball along its path between physics steps. A fast ball could otherwise be in
    // front of the thin wall collider in one step and behind it in the next.
    rb->SetCollisionDetectionMode(engine::CollisionDetectionMode::ContinuousDynamic);
    // Added but switched off, so the waiting ball feels no extra force until something enables it.
    ball->AddComponent<engine::ConstantForce>()->SetEnabled(false);
    ball->AddComponent<BallAutoMove>();
    auto* life = ball->AddComponent<AutoDestroy>();
    // Points at the child that carries the mesh and its paint; the ball's root has neither.
    life->_ballTex = paint;
    // Copies the table in its order, which the colour sequence relies on.
    life->_color.assign(std::begin(kBallColours), std::end(kBallColours));
    life->splashSounds = art::SplatSounds();
    gm->ballInitial = ball;

    auto* line = GameObject::Create("Trail", templates->transform());
    auto* trail = line->AddComponent<engine::TrailRenderer>();
    trail->time = 0.25f;
    trail->minVertexDistance = 0.02f;
    trail->startWidth = 0.07f;
    trail->endWidth = 0.f;
    trail->numCapVertices = 3;
    // A soft pencil-grey streak, seen on the pale wall.
    trail->SetStartColor(Color(0.25f, 0.3f, 0.4f, 0.75f));
    // The same grey as the start with alpha 0, so the trail fades out without changing hue.
    trail->SetEndColor(Color(0.25f, 0.3f, 0.4f, 0));
    trail->SetSharedMaterial(engine::Material::Create("Sprites/Default"));
    gm->lineInitial = line;

    auto splats = art::Splats();
    // The first shape only fills the template, and the manager gets the full list below. The size
    // of 2.56 matches 256 pixels at 100 per unit, so a change in Splats must be followed here.
    auto* ink = kit::MakeSprite("Ink", templates->transform(), {}, {2.56f, 2.56f}, splats[0], Color::white);
    ink->gameObject()->SetTag("Fish");  // what the clean button wipes
    gm->ink = ink->gameObject();
    gm->inkImages = splats;
}

// The colour panel in front of the camera: swatches the picker's loupe meets, and the big drop that
// shows the picked colour.
GameObject* BuildPanel(GameObject* root) {
    const int layer = engine::SortingLayer::Define("InkBallPanel");
    auto* panel = GameObject::Create("ColorPicker", root->transform());
    panel->transform()->SetPosition(kPanelAt);
    auto* card = kit::MakeSprite("Card", panel->transform(), {}, {1.78f, 1.8f}, art::PanelCard(), Color::white);
    card->sortingLayerID = layer;
    // Starting 1.5 steps left of the middle centres four columns: -0.57, -0.19, 0.19 and 0.57.
    const Vector2 first{-1.5f * kSwatchStep, 0.05f};
    for (int k = 0; k < 12; ++k) {
        // Remainder gives the column and whole division the row: k = 6 is column 2, row 1, at
        // (0.19, -0.28). The small negative z lifts the swatch off the card towards the camera.
        // The loop's 12 must match the number of colours in kSwatches.
        const Vector3 at{first.x + (k % 4) * kSwatchStep, first.y - (k / 4) * kSwatchRow, -0.01f};
        auto* swatch = kit::MakeSprite("Color", panel->transform(), at, {0.3f, 0.3f}, art::Swatch(), kSwatches[k], 1);
        swatch->sortingLayerID = layer;
        swatch->gameObject()->SetLayer(2);  // Ignore Raycast
        auto* col = swatch->gameObject()->AddComponent<engine::CircleCollider2D>();
        // With the picker's 0.05 a swatch is touched within 0.18 of its centre. That is less than
        // half a column step, 0.19, so two swatches side by side are not touched at once.
        col->SetRadius(0.13f);
        col->SetIsTrigger(true);
    }
    auto* shown = kit::MakeSprite("Shown", panel->transform(), {-0.05f, 0.47f, -0.01f}, {0.5f, 0.5f}, art::Drop(),
                                  Color::white, 1);
    shown->sortingLayerID = layer;

    auto* picker = GameObject::Create("Picker", panel->transform());
    picker->SetLayer(2);
    // Starts beside the big drop, 0.42 above the top row, so no swatch is touched before the
    // picker is moved.
    picker->transform()->SetLocalPosition({0.5f, 0.47f, -0.02f});
    auto* body = picker->AddComponent<engine::Rigidbody2D>();
    // The swatches are bare trigger colliders, so the picker supplies the body for the contact.
    // Kinematic keeps gravity from pulling it off the panel.
    body->SetBodyType(engine::RigidbodyType2D::Kinematic);
    auto* tip = picker->AddComponent<engine::CircleCollider2D>();
    tip->SetRadius(0.05f);
    tip->SetIsTrigger(true);
    auto* chooser = picker->AddComponent<kit::_myColorPicker>();
    // Links the picker to the big drop, the sprite that shows its choice.
    chooser->txtColor = shown;
    // The loupe's ring sits on the point it picks, its handle off to the lower right.
    auto* loupe =
        kit::MakeSprite("Loupe", picker->transform(), {0.03f, -0.03f, 0}, {0.4f, 0.4f}, art::Loupe(), Color::white, 3);
    loupe->sortingLayerID = layer;

    auto* pointer = panel->AddComponent<PanelPointer>();
    pointer->picker = picker->transform();
    // The limits are world positions, hence the panel's own position is added. They pass through
    // the centres of the outer swatches: x from -0.57 to 0.57 and y from -0.31 to 0.35. If the
    // panel is moved at run time, they do not follow.
    pointer->min = {kPanelAt.x + first.x, kPanelAt.y + first.y - 2 * kSwatchRow};
    pointer->max = {kPanelAt.x - first.x, kPanelAt.y + first.y};
    // Switched off last, when its children and links are complete.
    panel->SetActive(false);
    return panel;
}

void BuildInterface(GameObject* root, GameManager* gm, const Stage& stage, GameObject* panel) {
    kit::GameCanvas canvas = kit::AddGameCanvas(root);
    auto* control = GameObject::Create("PaintSplash", root->transform());
    auto* script = control->AddComponent<paintSplashGameScript>();
    script->scriptObj = gm->gameObject();
    script->mainCamera = stage.camera;
    script->colorPicker = panel;
    // The button handlers outlive this function, so they hold these references instead of raw
    // pointers and test them before each use. A press after the object is gone then does nothing.
    engine::Ref<GameManager> manager = gm;
    engine::Ref<paintSplashGameScript> panelScript = script;

    struct Tool {
        const char* name;
        std::shared_ptr<engine::Sprite> icon;
        std::function<void()> press;
    };
    const Tool tools[] = {
        {"btnColor", art::PaletteButton(),
         [panelScript] {
             if (panelScript) panelScript->colorPickerFun();
         }},
        {"btnPicture", art::PictureButton(),
         [manager] {
             if (manager) manager->btnShowPic();
         }},
        {"btnClean", art::CleanButton(),
         [manager] {
             if (manager) manager->_clean();
         }},
        {"btnReveal", art::RevealButton(),
         [manager] {
             if (manager) manager->btn_cheat();
         }},
    };
    // A row along the top, between the home and next-game buttons.
    float x = -210;
    for (const Tool& t : tools) {
        auto* b = ui::MakeButton(canvas.rect, t.name, ui::At({0.5f, 1}, {x, -120}, {130, 130}), t.icon, Color::white,
                                 t.press);
        // Collects the four tool buttons for the panel's script. The OK button is kept apart in
        // selectBtn.
        script->gamePlayBtns.push_back(b->gameObject());
        // Buttons 130 wide at steps of 140 leave gaps of 10. Four of them from -210 land at -210,
        // -70, 70 and 210, centred on the canvas; a fifth would need a new starting x.
        x += 140;
    }
    auto* ok = ui::MakeButton(canvas.rect, "selectBtn", ui::At({0.5f, 0}, {0, 560}, {360, 180}), art::OkButton(),
                              Color::white, [panelScript] {
                                  if (panelScript) panelScript->okayBtnFun();
                              });
    // Hidden from the start, like the panel whose choice it confirms.
    ok->gameObject()->SetActive(false);
    script->selectBtn = ok->gameObject();
}

// Builds the tree in an order its parts depend on. Tags are defined before any object is given
// one, the wall exists before the picture is hung on it, and the manager exists before the steps
// that fill its fields. The interface comes last because it links the camera, the manager and the
// panel to the buttons.
GameObject* Build(engine::TemplateBuilder& b) {
    GameObject* root = b.Object("InkBall");
    engine::Tags::Define("ball");
    engine::Tags::Define("Wall");
    engine::Tags::Define("Fish");

    Stage stage = BuildStage(root);
    auto* gmGo = GameObject::Create("GameManager", root->transform());
    auto* gm = gmGo->AddComponent<GameManager>();
    gm->whoosh = kit::AddSound(gmGo, art::Throw());
    BuildPicture(root, gm, stage.wall->transform());
    BuildTemplates(root, gm);
    GameObject* panel = BuildPanel(root);
    BuildInterface(root, gm, stage, panel);
    return root;
}

}  // namespace

PLENIVO_GAME({
    .name = "Ink Ball",
    .build = Build,
    .icon = art::DrawIcon,
    .homeCategory = shell::MiniGameData::Category::TapTap,
});

}  // namespace games::inkball
