// Domino Smash's tree, its designer data (the layouts, backgrounds and characters), its icon and its
// registration.
#include <cmath>
#include <string>

#include "engine/assets/meshes.h"
#include "engine/physics3d/physics3d.h"
#include "engine/render/lighting.h"
#include "games/action/dominosmash/dominosmash.h"
#include "games/action/dominosmash/dominosmash_art.h"
#include "games/common/kit.h"

namespace games::dominosmash {

// ---------------------------------------------------------------- the layouts

namespace {

// Must stay well below the tile height of 1.3, or a falling tile could not reach the next one.
// With tiles 0.2 thick it leaves 0.46 between two faces.
constexpr float kSpacing = 0.66f;   // between neighbours along a run
// Measured from the centre line to a tile's centre, so the two centres are 0.68 apart and tiles
// 0.6 wide keep 0.08 between them. Their inner edges lie 0.04 from the centre line, well within
// the 0.3 half width of the tile that strikes them.
constexpr float kForkSide = 0.34f;  // half the gap between the first tiles of two branches
constexpr float kDegrees = 3.14159265f / 180.f;

// Lays a run of tiles: from a place and heading (degrees, 0 along +z, positive towards +x), on
// straights and arcs, splitting into branches at forks.
struct Walk {
    // Borrowed, not owned. Branches made by Fork copy this pointer, so all runs of a level append
    // to the same list.
    Layout* out;
    // Runs start one unit up the board and head along +z, away from the character's start at z =
    // -2.5.
    float x = 0, z = 1, heading = 0;
    // False until the first tile stands. It lets the first Step place a tile on the starting point
    // instead of moving on first, so Straight(10) gives ten tiles, from z = 1 to z = 1 + 9 * 0.66
    // = 6.94.
    bool placed = false;

    // The heading doubles as the tile's yaw, so a tile faces along its run. The order of the calls
    // is the order in the layout, which Build uses to hand out colours.
    void Place() {
        out->push_back({x, z, heading});
        placed = true;
    }
    // Moves one spacing along the heading halfway through the turn, then finishes the turn and
    // places the tile. This keeps neighbours exactly 0.66 apart on an arc too. From heading 0 with
    // a turn of 10 degrees it moves along 5 degrees, about 0.058 in x and 0.657 in z, and the tile
    // gets a yaw of 10.
    void Step(float turn) {
        if (placed) {
            const float h = (heading + turn * 0.5f) * kDegrees;
            x += std::sin(h) * kSpacing;
            z += std::cos(h) * kSpacing;
        }
        heading += turn;
        Place();
    }
    // Counts tiles, not gaps, and adds nothing for zero. Like Turn it returns the same walk, so
    // calls can be chained.
    Walk& Straight(int n) {
        for (int i = 0; i < n; ++i) Step(0);
        return *this;
    }
    // Turns by degrees over n tiles.
    Walk& Turn(float degrees, int n) {
        // Shares the turn out evenly, so few tiles for many degrees make a tight bend: Turn(170,
        // 17) bends 10 degrees a tile, Turn(40, 3) about 13.
        for (int i = 0; i < n; ++i) Step(degrees / static_cast<float>(n));
        return *this;
    }
    // Two branches side by side one step on, both struck by this run's last tile.
    std::pair<Walk, Walk> Fork() const {
        // Finds the point one step ahead, then moves sideways, at right angles to the heading. At
        // heading 0 the branches differ only in x, by -0.34 and +0.34. The walk itself is left
        // unchanged.
        const float h = heading * kDegrees;
        const float cx = x + std::sin(h) * kSpacing, cz = z + std::cos(h) * kSpacing;
        Walk left{out, cx - std::cos(h) * kForkSide, cz + std::sin(h) * kForkSide, heading};
        Walk right{out, cx + std::cos(h) * kForkSide, cz - std::sin(h) * kForkSide, heading};
        // Places both first tiles at once, so they follow each other in the layout and the next
        // Step of either branch moves on from its tile instead of putting a second one on top.
        left.Place();
        right.Place();
        return {left, right};
    }
};

}  // namespace

// Builds the list on the first call and returns the same one afterwards. Its order is the order of
// the levels, as Build makes one level from each entry.
const std::vector<Layout>& Layouts() {
    static const std::vector<Layout> layouts = [] {
        std::vector<Layout> all;
        // Adds an empty layout and lets the given function fill it through a Walk. The Walk points
        // into the vector, and the next emplace_back may move the elements, so it must not be kept
        // beyond this call.
        auto layout = [&all](auto&& lay) {
            all.emplace_back();
            Walk w{&all.back()};
            lay(w);
        };
        layout([](Walk& w) { w.Straight(10); });                                                  // 1: a straight run
        layout([](Walk& w) { w.Straight(4).Turn(40, 4).Straight(2).Turn(-40, 4).Straight(3); });  // 2: a step aside
        layout([](Walk& w) { w.Straight(4).Turn(45, 5).Turn(-90, 9).Turn(45, 5); });              // 3: an S
        layout([](Walk& w) { w.Straight(5).Turn(-90, 7).Straight(1); });                          // 4: round the corner
        layout([](Walk& w) {                                                                      // 5: a fork
            w.Straight(5);
            // The two branches are separate copies with their own place and heading, so steering
            // one leaves the other alone.
            auto [l, r] = w.Fork();
            l.Turn(-30, 4).Straight(4);
            r.Turn(30, 4).Straight(4);
        });
        layout([](Walk& w) { w.Straight(2).Turn(40, 3).Turn(-80, 6).Turn(80, 6).Turn(-40, 3); });  // 6: zigzag
        layout([](Walk& w) {                                                                       // 7: a hook
            // The heading goes from 0 to -50 and then to 120 degrees. Beyond 90 the run comes back
            // towards the player, which makes the hook.
            w.Straight(3).Turn(-50, 5).Straight(1).Turn(170, 17).Straight(2);
        });
        layout([](Walk& w) {  // 8: a tuning fork
            w.Straight(3);
            auto [l, r] = w.Fork();
            l.Turn(-24, 3).Turn(24, 3).Straight(7);
            r.Turn(24, 3).Turn(-24, 3).Straight(7);
        });
        layout([](Walk& w) { w.Straight(2).Turn(50, 4).Turn(-100, 8).Turn(50, 4).Straight(1); });  // 9: a wave
        layout([](Walk& w) {                                                                       // 10: a diamond
            w.Straight(3);
            auto [l, r] = w.Fork();
            // The headings go -35, 0, 30 on the left and are mirrored on the right, so the
            // branches spread, run side by side and then lean in towards each other.
            l.Turn(-35, 4).Straight(2).Turn(35, 4).Straight(2).Turn(30, 3);
            r.Turn(35, 4).Straight(2).Turn(-35, 4).Straight(2).Turn(-30, 3);
        });
        layout([](Walk& w) {
            w.Straight(1).Turn(30, 3).Turn(-60, 5).Turn(60, 5).Turn(-60, 5).Turn(30, 3);
        });                   // 11: a snake
        layout([](Walk& w) {  // 12: the big tree, four runs from one
            w.Straight(3);
            auto [l, r] = w.Fork();
            l.Turn(-25, 3).Straight(1);
            r.Turn(25, 3).Straight(1);
            auto [ll, lr] = l.Fork();
            auto [rl, rr] = r.Fork();
            // The four runs end at headings of -33, 0, 0 and 33 degrees. The inner two turn back
            // to straight ahead, which keeps them from crossing. With the trunk and the two limbs
            // the tree has 39 tiles.
            ll.Turn(-8, 1).Straight(4);
            lr.Turn(25, 3).Straight(3);
            rl.Turn(-25, 3).Straight(3);
            rr.Turn(8, 1).Straight(4);
        });
        return all;
    }();
    return layouts;
}

namespace {

using engine::Color;
using engine::GameObject;
using engine::Meshes;
using engine::Quaternion;
using engine::Vector3;
namespace ui = engine::ui;

// Shared by the mesh and the collider in MakeTile, so what is seen and what is hit stay the same
// size.
constexpr float kTileWidth = 0.6f, kTileHeight = 1.3f, kTileThick = 0.2f;
constexpr float kBodyRadius = 0.4f, kBodyHeight = 1.1f;
// The half width reaches to the walls' inner faces. Near and far edge give a length of 23.5, the
// figure the floor texture's squares are worked out for; changing it stretches them.
constexpr float kBoardHalf = 4.6f, kBoardNear = -8.f, kBoardFar = 15.5f;
constexpr float kFloorWidth = 40, kPlayNear = -5.f;  // behind this the character has left the play area
// Half the body's height plus a hair, so the capsule starts just above the floor at y = 0 and not
// inside it.
const Vector3 kStart{0, kBodyHeight / 2 + 0.01f, -2.5f};
constexpr int kLooks = 4;

// Builds what stays the same from level to level: camera, sun, floor, walls, backgrounds and
// trigger volumes. It fills the manager's camera and background lists itself and returns the light
// for the caller to store.
engine::Light* BuildStage(GameObject* root, GameManager_DominoSmash* gm) {
    auto* camGo = GameObject::Create("Main Camera", root->transform());
    camGo->SetTag("MainCamera");
    camGo->transform()->SetPosition({0, 13, -9.5f});
    // Looking down by 43 degrees from a height of 13, the centre of the view meets the floor about
    // 13.9 units ahead, near z = 4.4, close to the middle of the board at 3.75.
    camGo->transform()->SetEulerAngles({43, 0, 0});
    auto* cam = camGo->AddComponent<engine::Camera>();
    cam->fieldOfView = 60;
    cam->clearFlags = engine::CameraClearFlags::SolidColor;
    cam->backgroundColor = Color(0.6f, 0.8f, 1.f);
    cam->depth = 1;
    cam->farClipPlane = 120;
    gm->PlayerCamera = cam;

    auto* sunGo = GameObject::Create("Sun", root->transform());
    sunGo->transform()->SetEulerAngles({55, -25, 0});
    auto* sun = sunGo->AddComponent<engine::Light>();
    sun->color = Color(1, 0.97f, 0.9f);
    sun->intensity = 0.3f;

    // The one floor the bodies stand on; the floors of the backgrounds only show.
    const float length = kBoardFar - kBoardNear, mid = (kBoardFar + kBoardNear) / 2;
    auto* ground = GameObject::Create("Ground", root->transform());
    // The box is one unit thick, so a centre at -0.5 puts its top at y = 0, the height the tiles
    // and the character are placed by.
    ground->transform()->SetPosition({0, -0.5f, mid});
    ground->AddComponent<engine::BoxCollider>()->SetSize({kFloorWidth, 1, length});

    auto* backgrounds = GameObject::Create("Backgrounds", root->transform());
    // Entry i of the three lists belongs to theme i, so they must be filled together and in the
    // same order.
    for (int i = 0; i < art::kThemes; ++i) {
        auto* bg = kit::MeshPart(backgrounds, "BG" + std::to_string(i + 1), Meshes::Quad(100, 48), art::Backdrop(i),
                                 {.at = {0, 4, 34}});
        auto* floor = kit::MeshPart(backgrounds, "Floor" + std::to_string(i + 1), Meshes::Box({kFloorWidth, 1, length}),
                                    art::Floor(i), {.at = {0, -0.5f, mid}});
        auto* haze = kit::MeshPart(backgrounds, "Fog" + std::to_string(i + 1), Meshes::Quad(100, 9), art::Haze(i),
                                   {.at = {0, 3.5f, 24}});
        // Everything starts hidden; the themes' floors fill the same space and would flicker
        // through each other if shown together.
        for (GameObject* go : {bg, floor, haze}) go->SetActive(false);
        gm->BGs.push_back(bg);
        gm->bottomCube.push_back(floor);
        gm->fog.push_back(haze);
    }

    // One material serves both walls, so a change to its bounce affects them alike.
    auto bouncy = std::make_shared<engine::PhysicMaterial>();
    bouncy->name = "WallBounce";
    bouncy->bounciness = 0.6f;
    bouncy->dynamicFriction = bouncy->staticFriction = 0.1f;
    for (float side : {-1.f, 1.f}) {
        // The wall is 0.4 thick and its centre lies 0.2 outside the board, which puts the inner
        // face exactly on kBoardHalf.
        auto* wall = kit::MeshPart(root, "Wall", Meshes::Box({0.4f, 0.9f, length}), art::Wall(),
                                   {.at = {side * (kBoardHalf + 0.2f), 0.45f, mid}});
        wall->SetTag("WhiteWall");
        auto* col = wall->AddComponent<engine::BoxCollider>();
        col->SetSize({0.4f, 0.9f, length});
        col->SetSharedMaterial(bouncy);
        wall->AddComponent<WallBounce>()->sound = kit::AddSound(wall, art::Boing(), {.volume = 0.6f});
    }

    // Makes an unseen box that reports overlaps without pushing anything. A null tag leaves the
    // object with its default one.
    auto volume = [root](const char* name, const char* tag, Vector3 at, Vector3 size) {
        auto* go = GameObject::Create(name, root->transform());
        if (tag) go->SetTag(tag);
        go->transform()->SetPosition(at);
        auto* col = go->AddComponent<engine::BoxCollider>();
        col->SetIsTrigger(true);
        col->SetSize(size);
        return go;
    };
    // Covers z from -5 to 15.5 and y from -2 to 10. Its sides lie at 5.2, just outside the walls'
    // outer faces at 5.0, so a body touching a wall is still inside.
    volume("PlayArea", "tryAgainBoundary", {0, 4, (kBoardFar + kPlayNear) / 2},
           {2 * kBoardHalf + 1.2f, 12, kBoardFar - kPlayNear});
    // Reaches from z = -5 to -3.8. The character starts at -2.5 with a radius of 0.4, so its back
    // is at -2.9 and it does not touch the strip at the start.
    volume("BackBoundary", "backBoundary", {0, 1, kPlayNear + 0.6f}, {2 * kBoardHalf, 4, 1.2f})
        ->AddComponent<DominoSmashColliderScript>();
    // Lies below floor level and beyond the far edge, at z from 16 to 21, where bodies that go
    // over that edge fall through it.
    volume("Good", nullptr, {0, -4, kBoardFar + 3}, {20, 4, 5});
    return sun;
}

// Builds one tile standing on the floor; its origin is its centre, hence the half height in the
// position. The kind sets both the colour and the pitch of the clack, each wrapped by its own
// function.
GameObject* MakeTile(GameObject* level, const TileSpot& spot, int kind) {
    auto* tile = kit::MeshPart(level, "Domino", Meshes::Box({kTileWidth, kTileHeight, kTileThick}), art::Domino(kind),
                               {.at = {spot.x, kTileHeight / 2, spot.z}, .turn = Quaternion::Euler(0, spot.yaw, 0)});
    tile->SetTag("dominoSmashTile");
    // A strip along the top edge, 0.01 larger than the tile on every side so that its faces do not
    // flicker against the tile's. It stays hidden until the tile is struck.
    auto* glow = kit::MeshPart(tile, "Struck", Meshes::Box({kTileWidth + 0.02f, 0.05f, kTileThick + 0.02f}),
                               art::StruckGlow(), {.at = {0, kTileHeight / 2, 0}});
    glow->SetActive(false);
    tile->AddComponent<engine::BoxCollider>()->SetSize({kTileWidth, kTileHeight, kTileThick});
    tile->AddComponent<engine::Rigidbody>()->SetMass(1);
    // The sound, vibrateNowScript and TileTopple start disabled, so a standing tile is quiet.
    // DominoSmashColliderScript is left enabled.
    auto* clack = kit::AddSound(tile, art::Clack(kind), {.volume = 0.7f, .playOnAwake = true});
    clack->SetEnabled(false);
    tile->AddComponent<vibrateNowScript>()->SetEnabled(false);
    tile->AddComponent<TileTopple>()->SetEnabled(false);
    tile->AddComponent<DominoSmashColliderScript>();
    return tile;
}

// A character: its aim (line, arrow and power bar), its model (eyes, the dizzy eyes of a strike, body,
// mouth, shadow and the looks) and its body.
GameObject* MakeCharacter(GameObject* templates, int index) {
    auto* player = GameObject::Create("PlayerNew" + std::to_string(index + 1), templates->transform());
    player->SetTag("Player");
    // Standing in the turning frame, facing the player; the launch goes the other way.
    player->transform()->SetLocalRotation(Quaternion::LookRotation({0, -1, 0}, {0, 0, -1}));

    auto* aim = GameObject::Create("Aim", player->transform());
    // Half a unit from the body's centre, 0.1 outside the capsule on the side of the dominoes. The
    // half turn below points the aim's +z up the board, opposite to the face.
    aim->transform()->SetLocalPosition({0, 0, -(kBodyRadius + 0.1f)});
    aim->transform()->SetLocalRotation(Quaternion::Euler(0, 180, 0));
    auto* line = aim->AddComponent<engine::LineRenderer>();
    line->startWidth = 0.09f;
    line->endWidth = 0.05f;
    line->colorGradient = engine::Gradient::TwoColors(Color(1, 1, 1, 0.95f), Color(1, 1, 1, 0.35f));
    line->numCapVertices = 3;
    auto* ray = aim->AddComponent<RayCastReflection>();
    ray->line = line;
    // The quarter turn lays the cone's tip along the aim direction. The scale works before the
    // turn, so 0.3 on z flattens the arrow in height and lets it lie close above the floor.
    auto* arrow = kit::MeshPart(aim, "Arrow", Meshes::Cone(0.22f, 0.42f, 16), art::Arrow(),
                                {.at = {0, -0.5f, 0.35f}, .turn = Quaternion::Euler(90, 0, 0), .scale = {1, 1, 0.3f}});
    arrow->SetTag("bucaArrow");
    auto* arrowCol = arrow->AddComponent<engine::SphereCollider>();
    arrowCol->SetRadius(0.2f);
    // A trigger, so the arrow can reach into a domino without pushing it over.
    arrowCol->SetIsTrigger(true);
    auto* power = GameObject::Create("Power", aim->transform());
    power->transform()->SetLocalPosition({0, -0.53f, 0.1f});
    // A z scale of zero gives the bar no length at first. AimManager gets this object, not the
    // mesh, as its AimObj.
    power->transform()->SetLocalScale({0.42f, 1, 0});
    // The box is centred at 0.5, so it runs from 0 to 1 in front of the pivot. Scaling the pivot
    // then stretches the bar away from the character while its near end stays put.
    kit::MeshPart(power, "Bar", Meshes::Box({1, 0.03f, 1}), art::PowerBar(), {.at = {0, 0, 0.5f}});

    auto* model = GameObject::Create("Model", player->transform());
    auto* eyes = GameObject::Create("Eyes", model->transform());
    // A second pair of eyes in the same place as the first; it is hidden below so that the two are
    // not seen at once.
    auto* dizzy = GameObject::Create("DizzyEyes", model->transform());
    const auto dark = art::Plain(Color(0.08f, 0.06f, 0.1f), "dark");
    for (float side : {-1.f, 1.f}) {
        kit::MeshPart(eyes, "Eye", Meshes::Sphere(0.13f, 14, 10), art::Plain(Color::white, "white"),
                      {.at = {side * 0.16f, 0.2f, 0.3f}});
        // The eyeball's front is at 0.43 and the pupil's at 0.485, so the pupil stands out a
        // little instead of vanishing inside the white.
        kit::MeshPart(eyes, "Pupil", Meshes::Sphere(0.065f, 10, 8), dark, {.at = {side * 0.16f, 0.2f, 0.42f}});
        kit::MeshPart(dizzy, "Spiral", Meshes::Torus(0.09f, 0.025f, 14, 6), dark,
                      {.at = {side * 0.16f, 0.2f, 0.4f}, .turn = Quaternion::Euler(90, 0, 0)});
    }
    dizzy->SetActive(false);
    kit::MeshPart(model, "Body", Meshes::Capsule(kBodyRadius, kBodyHeight, 20, 6), art::Body(index),
                  {.turn = Quaternion::Euler(0, 90, 0)});
    auto* smile = GameObject::Create("Smile", model->transform());
    // Five dots on an arc: the middle one is at y = 0.04, the outer ones at x = 0.09 to either
    // side and y = 0.054. The raised ends make it a smile.
    for (int k = -2; k <= 2; ++k) {
        const float a = static_cast<float>(k) * 0.35f;
        kit::MeshPart(smile, "Dot", Meshes::Sphere(0.03f, 8, 6), art::Plain(Color(0.6f, 0.1f, 0.15f), "mouth"),
                      {.at = {std::sin(a) * 0.14f, 0.04f - std::cos(a) * 0.06f + 0.06f, 0.39f}});
    }
    // Lifted 0.02 above the capsule's foot so that it does not flicker against the floor.
    kit::MeshPart(model, "Shadow", Meshes::Plane(1, 1, 1), art::Shadow(),
                  {.at = {0, -kBodyHeight / 2 + 0.02f, 0}, .scale = {1.1f, 1, 1.1f}});

    // The looks, one shown at a time: a cap, a crown, a bow and an antenna.
    const auto capColour = art::Plain(Color(0.15f, 0.2f, 0.45f), "cap");
    auto* cap = kit::MeshPart(model, "Cap", Meshes::Sphere(0.26f, 16, 8), capColour,
                              {.at = {0, 0.5f, 0}, .scale = {1.1f, 0.5f, 1.1f}});
    // As the cap's child the brim is scaled with it: y is halved, so the offset of -0.1 becomes
    // -0.05 and its thickness 0.02.
    kit::MeshPart(cap, "Brim", Meshes::Cylinder(0.2f, 0.04f, 16), capColour, {.at = {0, -0.1f, 0.22f}});
    auto* crown = kit::MeshPart(model, "Crown", Meshes::Cylinder(0.22f, 0.18f, 8),
                                art::Plain(Color(1, 0.82f, 0.2f), "gold"), {.at = {0, 0.62f, 0}});
    auto* bow = GameObject::Create("Bow", model->transform());
    for (float side : {-1.f, 1.f})
        kit::MeshPart(bow, "Loop", Meshes::Sphere(0.12f, 10, 6), art::Plain(Color(0.95f, 0.3f, 0.5f), "bow"),
                      {.at = {side * 0.13f, 0.58f, 0}, .scale = {1.2f, 0.8f, 0.6f}});
    auto* antenna = GameObject::Create("Antenna", model->transform());
    kit::MeshPart(antenna, "Stalk", Meshes::Cylinder(0.025f, 0.3f, 8), dark, {.at = {0, 0.66f, 0}});
    kit::MeshPart(antenna, "Tip", Meshes::Sphere(0.07f, 10, 6), art::Plain(Color(1, 0.3f, 0.3f), "tip"),
                  {.at = {0, 0.83f, 0}});

    auto* capsule = player->AddComponent<engine::CapsuleCollider>();
    capsule->SetRadius(kBodyRadius);
    capsule->SetHeight(kBodyHeight);
    auto slide = std::make_shared<engine::PhysicMaterial>();
    slide->name = "Slide";
    slide->dynamicFriction = slide->staticFriction = 0.12f;
    // Takes the lower friction of the two touching surfaces, so the floor's own value cannot slow
    // the slide beyond 0.12.
    slide->frictionCombine = engine::PhysicMaterialCombine::Minimum;
    capsule->SetSharedMaterial(slide);
    auto* rb = player->AddComponent<engine::Rigidbody>();
    rb->SetMass(2);
    // Collisions can push the capsule but not tip it over, so it stays upright on the board.
    rb->SetFreezeRotation(true);
    // Tests the path between two physics steps. A fast launch could otherwise pass through a tile
    // only 0.2 thick within one step.
    rb->SetCollisionDetectionMode(engine::CollisionDetectionMode::ContinuousDynamic);

    auto* controller = player->AddComponent<PlayerController>();
    // The position in this list is the look's number; kLooks has to be changed along with it.
    for (GameObject* look : {cap, crown, bow->transform()->gameObject(), antenna}) controller->Bucas.push_back(look);
    controller->bumpSound = kit::AddSound(player, art::Bump(), {.volume = 0.8f});
    auto* aimManager = player->AddComponent<AimManager>();
    aimManager->rb = rb;
    aimManager->AimObj = power->transform();
    aimManager->_forceMultiplier = 320;
    aimManager->power = 2;
    aimManager->launchSound = kit::AddSound(player, art::Launch(), {.volume = 0.6f});
    static_assert(kLooks == 4);
    return player;
}

// Adds the level text, the vibration switch, the restart button, the confetti and the black layer,
// and gives the manager those it has to control.
void BuildInterface(GameObject* root, GameManager_DominoSmash* gm) {
    kit::GameCanvas canvas = kit::AddGameCanvas(root);
    gm->levelText = ui::MakeLabel(canvas.rect, "LevelText", ui::At({0.5f, 1}, {0, -130}, {600, 130}), "Level 1", 84,
                                  {.color = Color::white, .fontStyle = engine::FontStyle::Bold});
    gm->_vibrate = kit::AddVibrationToggle(canvas.rect);
    // The button's callback outlives this function, so it holds a Ref and checks it, along with
    // _gameplay, before restarting. A press outside play does nothing.
    engine::Ref<GameManager_DominoSmash> manager = gm;
    ui::MakeButton(canvas.rect, "Restart", ui::At({0, 1}, {110, -330}, {kit::kTopButtonSize, kit::kTopButtonSize}),
                   art::RestartButton(), Color::white, [manager] {
                       if (manager && manager->_gameplay) manager->restartMyLevel();
                   });
    gm->levelCompleteParticels = kit::AddConfetti(canvas.rect);
    // Created last so that it lies above the rest of the interface. It starts fully transparent
    // and inactive, so it hides nothing until it is needed.
    auto* fade = ui::MakeImage(canvas.rect, "BlackLayer", ui::Fill(), nullptr, Color(0, 0, 0, 0), false);
    fade->gameObject()->AddComponent<FadeLayer>();
    fade->gameObject()->SetActive(false);
    gm->blackLayer = fade->gameObject();
}

// Puts the whole game together under one root. The manager comes first, because the steps after it
// store their objects in it.
GameObject* Build(engine::TemplateBuilder& b) {
    GameObject* root = b.Object("DominoSmash");
    // The tags are defined before any object is built, as the functions called below set them.
    for (const char* tag :
         {"dominoSmashTile", "WhiteWall", "Player", "tryAgainBoundary", "backBoundary", "bucaArrow", "Untagged"})
        engine::Tags::Define(tag);
    root->AddComponent<TouchAxes>();
    auto* gmGo = GameObject::Create("GameManager", root->transform());
    auto* gm = gmGo->AddComponent<GameManager_DominoSmash>();
    gm->sun = BuildStage(root, gm);
    gm->timeToReload = 3.5f;
    gm->levelCompleteSound = kit::AddSound(gmGo, art::Win(), {.volume = 0.8f});

    auto* templates = GameObject::Create("Templates", root->transform());
    // Switched off before anything is added, so the tiles and characters beneath do not run or
    // fall while they serve only as patterns.
    templates->SetActive(false);
    int level = 0;
    for (const Layout& layout : Layouts()) {
        auto* copy = GameObject::Create("Level" + std::to_string(++level), templates->transform());
        int kind = 0;
        // Changes the kind after every four tiles and starts one further on with each level. Level
        // 1 has ten tiles: four of kind 1, four of kind 2 and two of kind 3, so blue, yellow and
        // green.
        for (const TileSpot& spot : layout) MakeTile(copy, spot, level + kind++ / 4);
        gm->gameLevels.push_back(copy);
    }
    // The index sets the character's colour and stripes as well as its place in the list, so the
    // order here is the order of the characters.
    for (int i = 0; i < kCharacters; ++i) gm->bucas.push_back(MakeCharacter(templates, i));

    auto* levels = GameObject::Create("Levels", root->transform());
    // An empty object outside the inactive templates, so levels placed under it can run.
    gm->parentObj = levels;
    // The frame the character turns in: its x and y lie on the floor, its -z points up.
    auto* space = GameObject::Create("PlayerSpace", root->transform());
    space->transform()->SetLocalRotation(Quaternion::Euler(90, 0, 0));
    gm->playerParent = space->transform();
    auto* start = GameObject::Create("PlayerStartPoint", root->transform());
    start->transform()->SetPosition(kStart);
    gm->PlayerStartPoint = start;

    BuildInterface(root, gm);
    return root;
}

}  // namespace

PLENIVO_GAME({
    .name = "Domino Smash",
    .build = Build,
    .icon = art::DrawIcon,
    .homeCategory = shell::MiniGameData::Category::TapTap,
});

}  // namespace games::dominosmash
