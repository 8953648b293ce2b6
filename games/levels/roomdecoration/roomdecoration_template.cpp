// Room Decoration's tree, its designer data, its icon and its registration.
#include <string>
#include <vector>

#include "engine/assets/meshes.h"
#include "engine/assets/shapes.h"
#include "engine/physics3d/physics3d.h"
#include "engine/render/material.h"
#include "games/common/kit.h"
#include "games/common/lighting.h"
#include "games/common/room_furniture.h"
#include "games/levels/roomdecoration/roomdecoration.h"
#include "games/levels/roomdecoration/roomdecoration_art.h"
#include "games/levels/roomdecoration/roomdecoration_play.h"

namespace games::roomdecoration {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;
namespace ui = engine::ui;
namespace fur = kit::furniture;

// ---------------------------------------------------------------- designer data

const Vector3 kCameraAt{0, 5.2f, -5.6f};
// BuildStage aims the camera with these two points and BuildFurniture turns the tap markers from
// the same pair, so the markers keep facing the view when either is changed.
const Vector3 kCameraLooksAt{0, 0.6f, 0.9f};

// One purchasable piece. The same style number goes to the category's build function and to
// art::ItemIcon, so the card shows the right piece only while the fur constants agree with the
// style branches in the drawing code.
struct ItemData {
    const char* id;
    const char* name;
    int style;
    int price;
};
// One spot in the room and what can stand there. All of its items share a single position and yaw,
// so they overlap and are meant to be active one at a time.
struct CategoryData {
    const char* id;
    const char* name;
    art::Kind kind;
    // Makes the furniture for a style number; BuildFurniture calls it once per item.
    kit::Furniture (*build)(int);
    Vector3 at;
    float yaw;
    Vector3 markerAt;  // the tap marker, above the spot
    // BuildFurniture visits all three entries. An entry left out of the table would be
    // zero-filled, and its null name would then reach a string concatenation, so every category
    // needs three items.
    ItemData items[3];
};

// The table's order becomes the order of the manager's categories. The category ids are also
// spelled out in the frame bench, which passes them to ShowCategory, so a renamed id has to change
// there as well. Larger z is further from the camera: the television stands near the back wall at
// 2.15, and the couch at -1 is turned 180 degrees.
const CategoryData kCategories[] = {
    {"television",
     "Television",
     art::Kind::Television,
     fur::Television,
     {0, 0, 2.15f},
     0,
     {0, 1.0f, 2.0f},
     {{"flat_screen", "Flat Screen", fur::kFlatOnCabinet, 100},
      {"retro_set", "Retro Set", fur::kRetroSet, 150},
      {"cinema_screen", "Cinema Screen", fur::kWideWithSoundBar, 250}}},
    {"carpet",
     "Carpet",
     art::Kind::Carpet,
     fur::Carpet,
     {0, 0, 0.35f},
     0,
     {0.9f, 0.35f, -0.15f},
     {{"classic_rug", "Classic Rug", fur::kBordered, 60},
      {"round_rug", "Round Rug", fur::kRound, 80},
      {"striped_runner", "Striped Runner", fur::kStriped, 120}}},
    {"coffee_table",
     "Coffee Table",
     art::Kind::CoffeeTable,
     fur::CoffeeTable,
     {0, 0, 0.45f},
     0,
     {0, 0.9f, 0.45f},
     {{"oak_table", "Oak Table", fur::kWooden, 80},
      {"glass_table", "Glass Table", fur::kRoundGlass, 140},
      {"velvet_ottoman", "Velvet Ottoman", fur::kOttoman, 110}}},
    {"couch",
     "Couch",
     art::Kind::Couch,
     fur::Couch,
     {0, 0, -1.0f},
     180,
     {0, 1.1f, -1.0f},
     {{"blue_sofa", "Blue Sofa", fur::kThreeSeater, 200},
      {"rose_loveseat", "Rose Loveseat", fur::kLoveseat, 160},
      {"corner_couch", "Corner Couch", fur::kCorner, 320}}},
    {"plant",
     "Plant",
     art::Kind::Plant,
     fur::Plant,
     {1.65f, 0, 1.9f},
     -20,
     {1.65f, 1.0f, 1.9f},
     {{"fern", "Fern", fur::kFern, 40}, {"cactus", "Cactus", fur::kCactus, 50}, {"palm", "Palm", fur::kPalm, 90}}},
    {"lamp",
     "Lamp",
     art::Kind::Lamp,
     fur::Lamp,
     {-1.65f, 0, 1.85f},
     0,
     {-1.65f, 1.3f, 1.85f},
     {{"floor_lamp", "Floor Lamp", fur::kFloorDrum, 70},
      {"arc_lamp", "Arc Lamp", fur::kArc, 130},
      {"table_lamp", "Table Lamp", fur::kTableLamp, 90}}},
};

const Color kWall(0.93f, 0.86f, 0.78f), kWallSide(0.88f, 0.8f, 0.72f), kFloor(0.7f, 0.5f, 0.32f);
const Color kPanel(1.f, 0.98f, 0.95f, 0.97f), kInk(0.22f, 0.18f, 0.16f), kAccent(0.98f, 0.55f, 0.15f);
const Color kBuy(0.3f, 0.66f, 0.38f), kWatch(0.36f, 0.48f, 0.86f), kSelect(0.95f, 0.62f, 0.2f);
// Feeds both the payout and the "+50" label on the video button, which keeps the promise and the
// reward equal.
constexpr int kCoinsPerVideo = 50;

// Makes a new material on each call, so changing one part's colour later does not recolour
// another.
std::shared_ptr<engine::Material> Lit(Color c, float gloss = 0.2f) {
    auto m = engine::Material::Create("Standard");
    m->SetColor(c);
    m->SetFloat("_Glossiness", gloss);
    return m;
}

// The size is the full extent and the position is the box's centre: the floor is 0.1 thick at y
// -0.05, which puts its top at exactly 0, the height the furniture is placed at.
GameObject* Slab(GameObject* parent, const char* name, Vector3 size, Vector3 at, Color c, float gloss = 0.15f) {
    return kit::MeshPart(parent, name, engine::Meshes::Box(size), Lit(c, gloss), {.at = at});
}

// ---------------------------------------------------------------- stage: camera, light, the room's shell

void BuildStage(engine::TemplateBuilder& b, GameObject* root) {
    kit::Stage stage = kit::MakeStage(b, root,
                                      {.distance = 7.f,
                                       .fieldOfView = 58.f,
                                       .sunEuler = {55.f, -35.f, 0.f},
                                       .sunColour = Color(1.f, 0.95f, 0.86f),
                                       .top = kWall,
                                       .bottom = kWall,
                                       .sky = Color(0.62f, 0.6f, 0.6f),
                                       .equator = Color(0.52f, 0.48f, 0.46f),
                                       .ground = Color(0.36f, 0.3f, 0.28f)});
    // Replaces the camera placement made by MakeStage. The position has to be set before LookAt,
    // which works out its direction from where the camera stands.
    stage.camera->transform()->SetLocalPosition(kCameraAt);
    stage.camera->transform()->LookAt(kCameraLooksAt);
    stage.camera->farClipPlane = 40.f;

    // An empty parent without mesh or material that groups the walls, floor and trim. There is no
    // front wall or ceiling, since the camera looks in from z -5.6 through the open side.
    GameObject* shell = kit::MeshPart(root, "RoomShell", nullptr, nullptr);
    Slab(shell, "Floor", {4.8f, 0.1f, 5.6f}, {0, -0.05f, 0.2f}, kFloor, 0.35f);
    // Eight seams from x -2.1 to 2.1, 0.6 apart, leave a half board of 0.3 at each side wall. Each
    // seam is 0.004 thick and centred at 0.001, so it rises 0.003 above the floor and its face
    // does not coincide with the floor's, which would flicker.
    for (int i = 0; i < 8; ++i)  // the boards' seams
        Slab(shell, ("Seam" + std::to_string(i)).c_str(), {0.012f, 0.004f, 5.6f}, {-2.1f + 0.6f * i, 0.001f, 0.2f},
             Color(0.55f, 0.38f, 0.24f));
    Slab(shell, "BackWall", {4.8f, 3.2f, 0.12f}, {0, 1.6f, 2.66f}, kWall, 0.05f);
    Slab(shell, "LeftWall", {0.12f, 3.2f, 5.6f}, {-2.4f, 1.6f, 0.2f}, kWallSide, 0.05f);
    Slab(shell, "RightWall", {0.12f, 3.2f, 5.6f}, {2.4f, 1.6f, 0.2f}, kWallSide, 0.05f);
    // The back wall's inner face is at z 2.60 and this strip runs from 2.575 to 2.605. It stands
    // out by 0.025 and sinks 0.005 into the wall, so no gap can show; the side strips overlap
    // their walls in the same way.
    Slab(shell, "SkirtingBack", {4.8f, 0.12f, 0.03f}, {0, 0.06f, 2.59f}, Color::white, 0.3f);
    Slab(shell, "SkirtingLeft", {0.03f, 0.12f, 5.6f}, {-2.33f, 0.06f, 0.2f}, Color::white, 0.3f);
    Slab(shell, "SkirtingRight", {0.03f, 0.12f, 5.6f}, {2.33f, 0.06f, 0.2f}, Color::white, 0.3f);
    // A window on the back wall, a picture on the left one.
    Slab(shell, "WindowFrame", {1.3f, 1.1f, 0.04f}, {0.95f, 2.05f, 2.59f}, Color::white, 0.4f);
    // The window is built in layers that come closer to the camera: the frame's front is at z
    // 2.57, the sky's at 2.555 and the bar's at 2.545. The sky is 0.12 smaller than the frame both
    // ways, which leaves a border of 0.06.
    Slab(shell, "WindowSky", {1.18f, 0.98f, 0.02f}, {0.95f, 2.05f, 2.565f}, Color(0.62f, 0.82f, 0.96f), 0.8f);
    Slab(shell, "WindowBar", {0.04f, 0.98f, 0.03f}, {0.95f, 2.05f, 2.56f}, Color::white, 0.4f);
    Slab(shell, "WindowSill", {1.4f, 0.05f, 0.14f}, {0.95f, 1.48f, 2.55f}, Color::white, 0.4f);
    Slab(shell, "PictureFrame", {0.9f, 0.7f, 0.04f}, {-0.9f, 2.1f, 2.59f}, Color(0.35f, 0.24f, 0.16f), 0.4f);
    Slab(shell, "Picture", {0.8f, 0.6f, 0.02f}, {-0.9f, 2.1f, 2.565f}, Color(0.95f, 0.72f, 0.45f), 0.2f);
    // Lies in front of the picture and shares its lower edge: 1.91 less 0.11 and 2.1 less 0.3 are
    // both 1.8.
    Slab(shell, "PictureHill", {0.8f, 0.22f, 0.01f}, {-0.9f, 1.91f, 2.55f}, Color(0.45f, 0.66f, 0.4f), 0.2f);
}

// ---------------------------------------------------------------- the room's categories and items

RoomDecorationManager* BuildFurniture(GameObject* root) {
    // Each category gets a spot under this parent, and the spot holds its marker and all of its
    // pieces. The manager is filled in as the loop goes and returned for the interface to use.
    GameObject* items = kit::MeshPart(root, "SceneItems", nullptr, nullptr);
    auto* gm = root->AddComponent<RoomDecorationManager>();
    gm->sceneItemsRoot = items->transform();
    // Points along the camera's line of sight, so the flat bubbles lie parallel to the screen. One
    // rotation computed here serves all the markers because the camera is fixed.
    const Quaternion faceCamera = Quaternion::LookRotation((kCameraLooksAt - kCameraAt).normalized());
    for (const CategoryData& data : kCategories) {
        GameObject* spot = kit::MeshPart(items, data.name, nullptr, nullptr);
        auto* point = spot->AddComponent<RoomDecorationClickablePoint>();
        // The clickable point and the category below are given the same root and id, which ties a
        // tap on the spot to the right category.
        point->categoryRoot = spot->transform();
        point->categoryId = data.id;

        GameObject* marker = kit::MeshPart(spot, "TapToDecorate_Placeholder", nullptr, nullptr,
                                           {.at = data.markerAt, .turn = faceCamera});
        kit::MakeSprite("Bubble", marker->transform(), {0, 0, 0}, {0.6f, 0.6f}, art::TapMarker(), Color::white, 5);
        auto* ring = kit::MeshPart(marker, "FloorRing", engine::Meshes::Torus(0.35f, 0.03f, 32, 8),
                                   Lit(Color(kAccent.r, kAccent.g, kAccent.b), 0.6f));
        // The ring is a child of the marker, which is raised and tilted, so its position and
        // rotation are set in world space to lay it flat just above the floor. Using markerAt as a
        // world position relies on the root, SceneItems and the spot all staying at the origin.
        ring->transform()->SetPosition({data.markerAt.x, 0.03f, data.markerAt.z});
        ring->transform()->SetRotation(Quaternion::identity);
        // Wider than the 0.6 bubble, which gives taps a margin of 0.05 on each side.
        marker->AddComponent<engine::BoxCollider>()->SetSize({0.7f, 0.7f, 0.2f});
        marker->AddComponent<MarkerBob>();

        RoomDecorationCategory category;
        category.categoryId = data.id;
        category.displayName = data.name;
        category.categoryRoot = spot->transform();
        category.placeholderObject = marker;
        // Builds every piece up front, leaves it inactive and hands it to the manager as the
        // item's targetObject, so showing an item later takes no construction.
        for (const ItemData& itemData : data.items) {
            const kit::Furniture piece = data.build(itemData.style);
            GameObject* go = kit::PlaceFurniture(spot, std::string(data.name) + "_" + itemData.name, piece,
                                                 {.at = data.at, .turn = Quaternion::Euler(0, data.yaw, 0)});
            const engine::Bounds bounds = fur::BoundsOf(piece);
            auto* box = go->AddComponent<engine::BoxCollider>();
            box->SetCenter(bounds.center);
            // Raises any side below 0.3 to 0.3 so that thin pieces can still be tapped. A piece
            // measuring 1.6 by 0.02 by 1.2 would get a box of 1.6 by 0.3 by 1.2. The centre stays
            // put, so the extra height is shared between above and below.
            box->SetSize(Vector3::Max(bounds.size(), Vector3(0.3f, 0.3f, 0.3f)));
            go->SetActive(false);
            RoomDecorationItem item;
            item.itemId = itemData.id;
            item.displayName = itemData.name;
            item.targetObject = go;
            item.pointCost = itemData.price;
            // The picture is requested while the tree is built, which makes 18 icons for six
            // categories of three.
            item.icon = art::ItemIcon(data.kind, itemData.style);
            category.items.push_back(std::move(item));
        }
        // The category is moved from here, so anything it needs must be set before this line.
        gm->categories.push_back(std::move(category));
    }
    return gm;
}

// ---------------------------------------------------------------- interface

ui::Place Row(float y, float width, float height) { return ui::At({0.5f, 1}, {0, y}, {width, height}); }

engine::Text* ButtonLabel(engine::Button* button, const std::string& text, int size) {
    return ui::MakeLabel(button->gameObject(), "Label", ui::Fill(8), text, size,
                         {.color = Color::white, .fontStyle = engine::FontStyle::Bold, .minSize = 18});
}

// One item card, the template the shop copies for each item.
GameObject* BuildCard(engine::Transform* parent) {
    // Three cards of 310 take 930 of the 1000 units in the shop's Cards area, leaving 70 for the
    // gaps. A wider card or a fourth item would not fit in one row.
    auto* bg = ui::MakeImage(parent, "ItemCard", ui::Centre({310, 560}), engine::Shapes::RoundedRect(128, 128, 28),
                             Color(1, 1, 1, 1));
    GameObject* card = bg->gameObject();
    auto* c = card->AddComponent<RoomDecorationCategoryItemCard>();
    c->canvasGroup = card->AddComponent<engine::CanvasGroup>();
    // Row measures from the parent's top centre, so more negative y values lie lower. The well,
    // centred at -125 and 210 high, covers -20 to -230, and the name starts just under it at -237.
    auto* well = ui::MakeImage(card, "IconWell", Row(-125, 270, 210), engine::Shapes::RoundedRect(128, 128, 24),
                               Color(0.97f, 0.93f, 0.87f));
    // The icon starts without a sprite and the name, price and status texts start empty, because
    // they differ for each copy of the card.
    c->iconImage = ui::MakeImage(well->gameObject(), "Icon", ui::Fill(6), nullptr, Color::white, false);
    c->itemNameText = ui::MakeLabel(card, "Name", Row(-262, 290, 50), "", 34,
                                    {.color = kInk, .fontStyle = engine::FontStyle::Bold, .minSize = 20});
    auto* coin =
        ui::MakeImage(card, "PriceCoin", ui::At({0.5f, 1}, {-80, -312}, {36, 36}), art::Coin(), Color::white, false);
    (void)coin;
    c->priceText = ui::MakeLabel(card, "Price", ui::At({0.5f, 1}, {20, -312}, {170, 44}), "", 30,
                                 {.color = Color(0.55f, 0.38f, 0.1f), .fontStyle = engine::FontStyle::Bold});
    c->statusText = ui::MakeLabel(card, "Status", Row(-356, 280, 36), "", 26, {.color = Color(0.45f, 0.42f, 0.4f)});
    // The three badges share one corner and size, so they would cover one another if more than one
    // were active.
    c->lockedBadge =
        ui::MakeImage(card, "LockedBadge", ui::At({1, 1}, {-34, -34}, {58, 58}), art::Padlock())->gameObject();
    c->unlockedBadge =
        ui::MakeImage(card, "UnlockedBadge", ui::At({1, 1}, {-34, -34}, {58, 58}), art::Tick())->gameObject();
    c->selectedBadge =
        ui::MakeImage(card, "SelectedBadge", ui::At({1, 1}, {-34, -34}, {58, 58}), art::Star())->gameObject();
    auto pill = engine::Shapes::RoundedRect(128, 64, 30);
    c->buyWithPointsButton = ui::MakeButton(card, "BuyButton", Row(-430, 270, 84), pill, kBuy, {});
    c->buyWithPointsButtonText = ButtonLabel(c->buyWithPointsButton.get(), "Buy", 28);
    // Takes the same place as the buy button, so the two are alternatives. They fill -388 to -472,
    // and the video button below covers -480 to -550, just inside the 560 card.
    c->selectButton = ui::MakeButton(card, "SelectButton", Row(-430, 270, 84), pill, kSelect, {});
    c->selectButtonText = ButtonLabel(c->selectButton.get(), "Select", 32);
    c->watchAdButton = ui::MakeButton(card, "WatchAdButton", Row(-515, 270, 70), pill, kWatch, {});
    ui::MakeImage(c->watchAdButton->gameObject(), "Play", ui::At({0, 0.5f}, {36, 0}, {34, 34}), art::PlayMark(),
                  Color::white, false);
    c->watchAdButtonText = ButtonLabel(c->watchAdButton.get(), "Watch Ad", 26);
    // The template itself is not a card for the player to see, so it is left inactive.
    card->SetActive(false);
    return card;
}

// Builds the canvas and wires it to the manager. The coin provider is created early because the
// manager, the video offer and the shop all take a pointer to it; they must share this one, or a
// payout would not reach the balance the shop spends from.
void BuildInterface(GameObject* root, RoomDecorationManager* gm) {
    kit::GameCanvas canvas = kit::AddGameCanvas(root);
    engine::Transform* ui_ = canvas.rect->transform();

    // The coin pill and the video that pays coins, top centre.
    auto* pill = ui::MakeImage(ui_, "CoinPill", ui::At({0.5f, 1}, {-40, -120}, {300, 104}),
                               engine::Shapes::RoundedRect(128, 64, 30), Color(0.15f, 0.12f, 0.1f, 0.6f));
    ui::MakeImage(pill->gameObject(), "Coin", ui::At({0, 0.5f}, {52, 0}, {76, 76}), art::Coin(), Color::white, false);
    // Starts at 30 percent of the 300 wide pill, x 90, which is where the coin ends (52 plus half
    // of 76), so a long number cannot run under it.
    auto* coinsText = ui::MakeLabel(pill->gameObject(), "Coins", ui::Span({0.3f, 0}, {1, 1}, {0, 0}, {-20, 0}), "0", 50,
                                    {.color = Color::white, .fontStyle = engine::FontStyle::Bold, .minSize = 24});
    auto* provider = root->AddComponent<kit::PlayerPrefsRoomDecorationCurrencyProvider>();
    provider->pointsLegacyText = coinsText;
    gm->currencyProvider = provider;
    root->AddComponent<kit::RewardedVideoBridge>()->adType = "RoomDecorationCoins";
    auto* offer = root->AddComponent<CoinVideoOffer>();
    offer->coins = kCoinsPerVideo;
    offer->provider = provider;
    // The button's left edge is at 170 - 52 = 118 and the coin pill's right edge at -40 + 150 =
    // 110, so they stay 8 apart. Widening either one means shifting the other.
    offer->button = ui::MakeButton(ui_, "CoinVideoButton", ui::At({0.5f, 1}, {170, -120}, {104, 104}),
                                   engine::Shapes::Circle(128), kWatch, {});
    ui::MakeImage(offer->button->gameObject(), "Play", ui::Centre({44, 44}, {4, 10}), art::PlayMark(), Color::white,
                  false);
    ui::MakeLabel(offer->button->gameObject(), "Reward", ui::At({0.5f, 0}, {0, 22}, {100, 30}),
                  "+" + std::to_string(kCoinsPerVideo), 24,
                  {.color = Color::white, .fontStyle = engine::FontStyle::Bold});

    // Messages for the player, and the "not enough coins" notice.
    auto* toast = ui::MakeLabel(ui_, "Message", ui::At({0.5f, 1}, {0, -240}, {900, 60}), "", 38,
                                {.color = Color::white, .fontStyle = engine::FontStyle::Bold, .minSize = 20});
    auto* messages = toast->gameObject()->AddComponent<MessageToast>();
    messages->label = toast;
    messages->manager = gm;

    // The shop panel: the category's title, the coins, one card per item, a close button.
    auto* panelImage = ui::MakeImage(ui_, "ShopPanel", ui::Span({0, 0}, {1, 0}, {20, 190}, {-20, 950}),
                                     engine::Shapes::RoundedRect(128, 128, 40), kPanel);
    // The panel hangs on the bottom edge, from 190 to 950 above it with side margins of 20, so it
    // is 760 high before this call adjusts it for the banner.
    kit::KeepAboveBanner(panelImage->rectTransform());
    GameObject* panel = panelImage->gameObject();
    auto* shop = panel->AddComponent<RoomDecorationCategoryShopUI>();
    shop->decorationManager = gm;
    shop->currencyProvider = provider;
    shop->panelRoot = panelImage->rectTransform();
    shop->panelCanvasGroup = panel->AddComponent<engine::CanvasGroup>();
    shop->titleText = ui::MakeLabel(panel, "Title", ui::At({0.5f, 1}, {0, -60}, {600, 70}), "Items", 50,
                                    {.color = kInk, .fontStyle = engine::FontStyle::Bold});
    shop->pointsText = ui::MakeLabel(panel, "Points", ui::At({0, 1}, {170, -60}, {280, 56}), "", 32,
                                     {.color = Color(0.55f, 0.38f, 0.1f), .fontStyle = engine::FontStyle::Bold});
    shop->closeButton = ui::MakeButton(panel, "CloseButton", ui::At({1, 1}, {-70, -60}, {90, 90}),
                                       engine::Shapes::Circle(128), Color(0.85f, 0.3f, 0.28f), {});
    ui::MakeLabel(shop->closeButton->gameObject(), "X", ui::Fill(), "X", 44,
                  {.color = Color::white, .fontStyle = engine::FontStyle::Bold});
    // The 560 high area is centred 40 below the panel's middle, so it covers 140 to 700 from the
    // top. The notice line ends at exactly 140, leaving no spare room between them.
    shop->cardsParent = ui::MakeRect(panel, "Cards", ui::At({0.5f, 0.5f}, {0, -40}, {1000, 560}));
    // The template is parented to the panel and not to Cards, which keeps it apart from the row of
    // real cards.
    shop->cardPrefab = BuildCard(panel->transform());
    shop->emptyState = ui::MakeLabel(panel, "Empty", ui::Centre({800, 80}), "Nothing here yet", 36,
                                     {.color = Color(0.5f, 0.46f, 0.42f)})
                           ->gameObject();
    shop->emptyState->SetActive(false);
    // The manager writes to this text, but it is a child of the panel, so it can be seen only
    // while the shop is open.
    gm->notEnoughCashText = ui::MakeLabel(panel, "Notice", ui::At({0.5f, 1}, {0, -118}, {900, 44}), "", 28,
                                          {.color = Color(0.8f, 0.22f, 0.2f), .fontStyle = engine::FontStyle::Bold});
    // The shop starts closed. A search for it has to include inactive objects, as the frame bench
    // does by passing true to FindObjectsOfType.
    panel->SetActive(false);

    // RoomSounds reacts to the manager's events, so the shop and its buttons need no audio calls
    // of their own for purchases, errors and placing.
    auto* sounds = root->AddComponent<RoomSounds>();
    sounds->manager = gm;
    sounds->click = kit::AddSound(root, art::Click());
    sounds->purchase = kit::AddSound(root, art::Purchase());
    sounds->error = kit::AddSound(root, art::Error());
    sounds->place = kit::AddSound(root, art::Place(), {.volume = 0.6f});
}

// The furniture comes before the interface because BuildInterface needs the manager that
// BuildFurniture creates on the root.
GameObject* Build(engine::TemplateBuilder& b) {
    GameObject* root = b.Object("RoomDecoration");
    BuildStage(b, root);
    RoomDecorationManager* gm = BuildFurniture(root);
    BuildInterface(root, gm);
    return root;
}

}  // namespace

// Registers the game with its build function and its icon painter. The frame bench refers to the
// game by the same name, so keep the two strings alike.
PLENIVO_GAME({
    .name = "Room Decoration",
    .build = Build,
    .icon = art::DrawIcon,
    .homeCategory = shell::MiniGameData::Category::Puzzle,
});

}  // namespace games::roomdecoration
