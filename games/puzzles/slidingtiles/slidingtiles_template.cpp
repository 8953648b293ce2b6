// Sliding Tiles' tree, its designer data, its icon and its registration.
#include <string>

#include "engine/physics2d/physics2d.h"
#include "games/common/kit.h"
#include "games/puzzles/slidingtiles/slidingtiles.h"
#include "games/puzzles/slidingtiles/slidingtiles_art.h"

namespace games::slidingtiles {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector3;

constexpr float kCameraSize = 9.6f;
const Vector3 kBoardCentre{0.f, -0.4f, 0.f};

// Rows are numbered downwards while world y grows upwards, hence 1 - k / 3. With the centre at y
// -0.4, place 0 lies at (-2.8, 2.4) and place 8 at (2.8, -3.2).
Vector3 PlaceAt(int k) {
    return kBoardCentre + Vector3((k % 3 - 1) * art::kPitchUnits, (1 - k / 3) * art::kPitchUnits, 0.f);
}

// The background, the tray, the eight tiles laid out solved and the blank's marker in the last place.
void BuildBoard(GameObject* root, SliderManager* board) {
    kit::MakeCamera(root, kCameraSize, Color(0.9f, 0.82f, 0.78f));
    kit::MakeSprite("Background", root->transform(), {0, 0, 5}, {11.f, 19.6f}, art::Background(), Color::white, -10);
    // Comes to 9.3 units, while three tiles span 2 * 2.8 + 2.7 = 8.3, leaving a rim of half a unit
    // on each side.
    const float tray = 3 * art::kPitchUnits + 0.9f;
    kit::MakeSprite("Tray", root->transform(), kBoardCentre + Vector3(0, 0, 1), {tray, tray}, art::Tray(), Color::white,
                    -1);
    // All nine slots exist from the start; the one left null is how the blank is represented.
    board->tiles.assign(static_cast<size_t>(kPlaces), nullptr);
    for (int k = 0; k < kBlankHome; ++k) {
        auto* sprite = kit::MakeSprite("Tile" + std::to_string(k + 1), root->transform(), PlaceAt(k),
                                       {art::kTileUnits, art::kTileUnits}, art::Tile(k), Color::white, 1);
        // The collider is sized in the sprite's local units, so dividing by the local scale
        // cancels it and the box matches the visible tile.
        sprite->gameObject()->AddComponent<engine::BoxCollider2D>()->SetSize(
            {art::kTileUnits / sprite->transform()->localScale().x,
             art::kTileUnits / sprite->transform()->localScale().y});
        auto* tile = sprite->gameObject()->AddComponent<TilesManager>();
        // The tile's lasting identity: slots in board->tiles change hands as tiles slide, home
        // does not.
        tile->home = k;
        board->tiles[static_cast<size_t>(k)] = tile;
    }
    auto* blank = engine::GameObject::Create("EmptySpace", root->transform());
    blank->transform()->SetLocalPosition(PlaceAt(kBlankHome));
    board->emptySpace = blank->transform();
}

GameObject* Build(engine::TemplateBuilder& b) {
    GameObject* root = b.Object("SlidingTiles");
    // Added before the children are built, because BuildBoard fills in its tile slots and blank
    // marker.
    auto* board = root->AddComponent<SliderManager>();
    BuildBoard(root, board);
    kit::AddGameCanvas(root);
    board->place = kit::AddSound(root, art::Place());
    board->complete = kit::AddSound(root, art::Complete());
    return root;
}

}  // namespace

PLENIVO_GAME({
    .name = "Sliding Tiles",
    .build = Build,
    .icon = art::DrawIcon,
    .homeCategory = shell::MiniGameData::Category::Puzzle,
});

}  // namespace games::slidingtiles
