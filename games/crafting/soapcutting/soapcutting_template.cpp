// Soap cutting's tree: the tiled counter, the soap block of three layers of 72 pieces, the border
// beyond it, the cutter with its sounds, the icon and the registration with the home button's reset.
#include <iterator>
#include <memory>
#include <string>

#include "engine/assets/meshes.h"
#include "games/common/kit.h"
#include "games/common/lighting.h"
#include "games/crafting/soapcutting/soapcutting.h"
#include "games/crafting/soapcutting/soapcutting_art.h"

namespace games::soapcutting {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Meshes;
using engine::Quaternion;
using engine::Vector3;

// Columns run along x and rows along z. A layer has 9 * 8 = 72 pieces, two more than
// kPiecesPerLayer, so it can be finished with two pieces missed.
constexpr int kColumns = 9, kRows = 8, kLayers = 3;
// The height of the counter's top, shared by the plane, the soap's origin and the controller's
// floorY.
constexpr float kFloor = -5.6f;

// The order here is the order in which the soaps take their colours.
const Color kColours[] = {Color(1.f, 0.6f, 0.75f), Color(0.55f, 0.9f, 0.74f), Color(0.74f, 0.64f, 0.95f),
                          Color(1.f, 0.9f, 0.48f), Color(0.55f, 0.8f, 1.f),   Color(1.f, 0.7f, 0.52f)};

std::shared_ptr<engine::Material> Steel() {
    auto m = engine::Material::Create("Standard");
    m->SetColor(Color(0.82f, 0.84f, 0.88f));
    m->SetFloat("_Glossiness", 0.9f);
    return m;
}

std::shared_ptr<engine::Material> Wood() {
    auto m = engine::Material::Create("Standard");
    m->SetColor(Color(0.55f, 0.34f, 0.18f));
    m->SetFloat("_Glossiness", 0.35f);
    return m;
}

GameObject* Build(engine::TemplateBuilder& b) {
    // The shell's home button knows this game by "SoapCut" in its tree's name.
    GameObject* root = b.Object("SoapCutting");
    kit::Stage stage = kit::MakeStage(b, root,
                                      {.distance = 23.5f,
                                       .fieldOfView = 60.f,
                                       .sunEuler = {60.f, -30.f, 0.f},
                                       .top = Color(0.9f, 0.94f, 1.f),
                                       .bottom = Color(0.8f, 0.86f, 0.95f)});
    // The view line from eye to look is (0, -19.5, 13), about 23.4 units long.
    const Vector3 eye(0, 15.f, -12.f), look(0, -4.5f, 1.f);
    stage.camera->transform()->SetLocalPosition(eye);
    stage.camera->transform()->SetLocalRotation(Quaternion::LookRotation(look - eye));

    // The box is one unit thick, so its centre lies half a unit below kFloor to bring its top to
    // that height.
    kit::MeshPart(root, "Plane", Meshes::Box({60.f, 1.f, 60.f}), art::Tiles(), {.at = {0, kFloor - 0.5f, 10.f}});

    GameObject* cutterGo = b.Child(root, "Cutter");
    // At z = -8 the blade starts clear of the soap, whose near side is at -5 even at the scale of
    // 1.25.
    cutterGo->transform()->SetLocalPosition({0, -3.5f, -8.f});
    // The quarter turn points the blade mesh's x axis up and lays its length across the soap.
    cutterGo->transform()->SetLocalRotation(Quaternion::Euler(0, 0, 90));
    auto* c = cutterGo->AddComponent<CuttingController>();
    c->cutter = cutterGo->transform();
    c->floorY = kFloor;
    // The depth at which the pointer is turned into a world point; close to the camera's distance
    // from the soap, so the point falls near the block.
    c->camz = 23.5f;
    c->speedModifier = 0.5f;
    kit::MeshPart(cutterGo, "Blade", art::Blade(), Steel());
    kit::MeshPart(cutterGo, "Grip", art::Grip(), Wood());
    c->soapCutSound = kit::AddSound(cutterGo, art::Crunch(0));
    c->soapCutSound1 = art::Crunch(0);
    c->soapCutSound2 = art::Crunch(1);
    c->colors.assign(std::begin(kColours), std::end(kColours));

    // The soap stands on the plane, its origin at its bottom centre; pieces in rows and layers.
    GameObject* soap = b.Child(root, "Soap");
    soap->transform()->SetLocalPosition({0, kFloor, 0});
    c->soap = soap;
    // Worked out from the grid: {4.5, 0.9, 4} about a centre 0.9 above the soap's origin. A new
    // grid size carries through to the soap's box.
    c->soapHalf = {kColumns * 0.5f, kLayers * 0.3f, kRows * 0.5f};
    c->soapCentre = {0, kLayers * 0.3f, 0};
    // All pieces share this one material, so a single tint colours the whole soap.
    c->soapMaterial = art::Soap();
    const auto mesh = art::Piece();
    for (int layer = 0; layer < kLayers; ++layer) {
        auto& list = layer == 0 ? c->firstLayer : layer == 1 ? c->secondlayer : c->thirdLayer;
        for (int i = 0; i < kColumns; ++i)
            for (int j = 0; j < kRows; ++j) {
                // Layer 0 is the top one: the centres lie at y = 1.5, 0.9 and 0.3 for layers 0, 1
                // and 2. Columns run from -4 to 4 and rows from -3.5 to 3.5, centred on the soap.
                GameObject* go = kit::MeshPart(
                    soap, "Piece" + std::to_string(layer) + "_" + std::to_string(i) + "_" + std::to_string(j), mesh,
                    c->soapMaterial,
                    {.at = {i - (kColumns - 1) * 0.5f, (kLayers - layer) * 0.6f - 0.3f, j - (kRows - 1) * 0.5f}});
                list.push_back(go->AddComponent<SoapPiecesController>());
            }
    }

    GameObject* border =
        kit::MakeSprite("Border", root->transform(), {0, -3.3f, 10.f}, {14.f, 1.75f}, art::Border(), Color::white, 10)
            ->gameObject();
    // Sprites stand upright, so this lays the marker flat above the counter.
    border->transform()->SetLocalRotation(Quaternion::Euler(90, 0, 0));
    c->border = border;

    kit::AddGameCanvas(root);
    return root;
}

}  // namespace

// colorcount is static and outlives the tree, so without the reset on leaving, the next visit
// would go on from the colour reached before.
PLENIVO_GAME({
    .name = "Soap Cutting",
    .build = Build,
    .icon = art::DrawIcon,
    .homeCategory = shell::MiniGameData::Category::Satisfy,
    // Leaving by the home button starts the colours over.
    .onHomeButton = [](GameObject*) { CuttingController::colorcount = 0; },
});

}  // namespace games::soapcutting
