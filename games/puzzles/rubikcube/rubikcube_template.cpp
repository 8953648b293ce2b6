// The rubik cube's tree and its designer data: the camera on its pivot with the light that travels
// with it, the game manager and its sounds, the cube and small-cube templates, the reset and camera
// lock buttons, the hint line and the win message.
#include <cmath>
#include <functional>
#include <string>

#include "engine/assets/meshes.h"
#include "engine/physics3d/physics3d.h"
#include "engine/render/lighting.h"
#include "games/common/kit.h"
#include "games/common/lighting.h"
#include "games/puzzles/rubikcube/rubikcube.h"
#include "games/puzzles/rubikcube/rubikcube_art.h"

namespace games::rubikcube {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Quaternion;
using engine::TemplateBuilder;
using engine::Vector3;
namespace ui = engine::ui;

constexpr float kCameraDistance = 13.5f;
constexpr float kFieldOfView = 40.f;
const Vector3 kStartPose{28.f, 40.f, 0.f};  // the pivot: a corner of the cube towards the player
const Color kBackTop(0.36f, 0.5f, 0.78f), kBackBottom(0.1f, 0.14f, 0.3f);

// One small cube: the rounded black body and a sticker on each side, named for the side it faces.
GameObject* BuildSmallCube(TemplateBuilder& b, GameObject* templates) {
    GameObject* cube = kit::MeshPart(templates, "SmallCube", art::BodyMesh(), art::BodyMaterial());
    auto* small = cube->AddComponent<SmallCube>();
    small->materials = art::FaceMaterials();
    static constexpr const char* kSides[] = {"Top", "Bottom", "North", "South", "West", "East"};
    for (int d = 0; d < 6; ++d) {
        const Vector3 out = Outward(static_cast<CubeletDirection>(d));
        const Vector3 up = std::fabs(out.y) > 0.5f ? Vector3(0, 0, 1) : Vector3(0, 1, 0);
        GameObject* face = kit::MeshPart(cube, kSides[d], art::StickerMesh(), small->materials.back(),
                                         {.at = out * 0.508f, .turn = Quaternion::LookRotation(out, up)});
        face->AddComponent<Cubelet>();
        face->AddComponent<engine::BoxCollider>()->SetSize({1.f, 1.f, 0.04f});
    }
    (void)b;
    return cube;
}

// The cube: its small cubes are made when the game manager builds it. A box just inside the stickers
// takes touches that fall between them, so a touch never reaches a face on the far side.
GameObject* BuildBigCube(TemplateBuilder& b, GameObject* templates, GameObject* smallCube) {
    GameObject* cube = b.Child(templates, "BigCube");
    auto* big = cube->AddComponent<BigCube>();
    big->smallCubePrefab = smallCube;
    big->rotationTime = 0.22f;
    cube->AddComponent<engine::BoxCollider>()->SetSize(Vector3::one * 2.98f);
    return cube;
}

// The pivot at the cube's centre, the camera on it looking at the cube, a backdrop and the light
// behind the camera's shoulder, both travelling with it as it orbits.
void BuildCamera(TemplateBuilder& b, GameObject* root) {
    GameObject* pivot = b.Child(root, "CameraPivot");
    pivot->transform()->SetLocalRotation(Quaternion::Euler(kStartPose));
    pivot->AddComponent<CameraPivotReset>();

    GameObject* camGo = b.Child(pivot, "Main Camera");
    camGo->SetTag("MainCamera");
    camGo->transform()->SetLocalPosition({0, 0, -kCameraDistance});
    auto* cam = camGo->AddComponent<engine::Camera>();
    cam->fieldOfView = kFieldOfView;
    cam->nearClipPlane = 0.1f;
    cam->farClipPlane = kCameraDistance * 4.f;
    cam->clearFlags = engine::CameraClearFlags::SolidColor;
    cam->backgroundColor = kBackBottom;
    camGo->AddComponent<RubikCube_InputController>();

    const float z = kCameraDistance * 2.f;
    const float h = 2.f * z * std::tan(kFieldOfView * 0.5f * engine::Mathf::Deg2Rad) * 1.15f;
    auto backMat = engine::Material::Create("Unlit/Texture");
    backMat->SetMainTexture(engine::Shapes::Gradient(4, 128, kBackBottom, kBackTop)->texture());
    kit::MeshPart(camGo, "Backdrop", engine::Meshes::Quad(h * 0.75f, h), backMat, {.at = {0, 0, z}});

    GameObject* sunGo = b.Child(pivot, "Sun");
    sunGo->transform()->SetLocalRotation(Quaternion::Euler(38.f, 28.f, 0.f));
    auto* sun = sunGo->AddComponent<engine::Light>();
    sun->type = engine::LightType::Directional;
    sun->color = Color(0.95f, 0.93f, 0.88f);
    sun->intensity = 1.05f;
    kit::SceneLighting(root, Color(0.55f, 0.57f, 0.64f), Color(0.42f, 0.43f, 0.5f), Color(0.25f, 0.25f, 0.3f), sun);
}

RubikCube_GM* BuildManager(TemplateBuilder& b, GameObject* root) {
    GameObject* templates = b.Child(root, "Templates");
    templates->SetActive(false);
    GameObject* small = BuildSmallCube(b, templates);
    GameObject* big = BuildBigCube(b, templates, small);

    GameObject* gmGo = b.Child(root, "GameManager");
    auto* gm = gmGo->AddComponent<RubikCube_GM>();
    gm->scrambleTimes = 22;
    gm->scrambleRotationTime = 0.07f;
    gm->bigCubePrefab = big;
    gm->source = kit::AddSound(gmGo, nullptr, {.volume = 0.8f});
    gm->rotateClip = art::TurnSound();
    gm->winClip = art::WinSound();
    gm->loseClip = art::LoseSound();
    return gm;
}

// A round button at the bottom that reaches the running game through its live parts.
engine::Button* BottomButton(engine::Transform* bar, const char* name, float x, std::shared_ptr<engine::Sprite> sprite,
                             std::function<void()> press) {
    auto* button =
        ui::MakeButton(bar, name, ui::Centre({170, 170}, {x, 0}), std::move(sprite), Color::white, std::move(press));
    button->GetComponent<engine::Image>()->preserveAspect = true;
    return button;
}

void BuildInterface(GameObject* root, RubikCube_GM* gm) {
    kit::GameCanvas canvas = kit::AddGameCanvas(root);

    auto* bar = ui::MakeRect(canvas.rect, "Controls", ui::At({0.5f, 0}, {0, 240}, {1000, 200}));
    kit::KeepAboveBanner(bar);
    BottomButton(bar, "ResetButton", -150, art::ResetSprite(), [] {
        if (auto* input = RubikCube_InputController::Instance.get())
            if (auto* pivot = input->transform()->parent())
                if (auto* reset = pivot->gameObject()->GetComponent<CameraPivotReset>()) reset->ResetPivot();
    });
    auto* lock = BottomButton(bar, "CameraLockButton", 150, art::CameraSprite(), [] {
        if (auto* input = RubikCube_InputController::Instance.get()) input->ToggleCameraSettings();
    });
    auto* padlock = ui::MakeImage(lock->transform(), "Padlock", ui::At({1, 0}, {-30, 40}, {80, 80}),
                                  art::PadlockSprite(false), Color::white, false);
    auto* badge = lock->gameObject()->AddComponent<CameraLockBadge>();
    badge->padlock = padlock;
    badge->open = art::PadlockSprite(false);
    badge->shut = art::PadlockSprite(true);
    ui::MakeLabel(bar, "Hint", ui::At({0.5f, 1}, {0, 50}, {1000, 70}),
                  "Swipe a face to turn it, drag beside the cube to look around", 36,
                  {.color = Color(1, 1, 1, 0.85f), .minSize = 20});

    auto* win = ui::MakeImage(canvas.rect, "WinMessage", ui::At({0.5f, 1}, {0, -360}, {820, 256}), art::RibbonSprite(),
                              Color::white, false);
    ui::MakeLabel(win->transform(), "Text", ui::At({0.5f, 0.5f}, {0, 12}, {620, 150}), "Solved!", 96,
                  {.color = Color::white, .fontStyle = engine::FontStyle::Bold});
    win->gameObject()->SetActive(false);
    gm->winMessage = win->gameObject();
}

GameObject* Build(TemplateBuilder& b) {
    GameObject* root = b.Object("RubikCube");
    BuildCamera(b, root);
    RubikCube_GM* gm = BuildManager(b, root);
    BuildInterface(root, gm);
    return root;
}

}  // namespace

PLENIVO_GAME({
    .name = "Rubik Cube",
    .prefab = "RubikCube",
    .build = Build,
    .icon = art::DrawIcon,
    .homeCategory = shell::MiniGameData::Category::Puzzle,
});

}  // namespace games::rubikcube
