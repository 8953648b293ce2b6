// Squid Dalgona's tree: the candy on its tray with the eighteen stamped shapes (each with its needle,
// its walls and its finish), the shape list, the level-up screen, the win effect, the unlock offer and
// the background tunes; its icon and its registration.
#include <string>

#include "engine/assets/shapes.h"
#include "engine/physics2d/physics2d.h"
#include "engine/pointer/pointer.h"
#include "engine/ui/scroll_rect.h"
#include "games/common/confetti.h"
#include "games/common/kit.h"
#include "games/crafting/squiddalgona/squiddalgona.h"
#include "games/crafting/squiddalgona/squiddalgona_art.h"
#include "games/crafting/squiddalgona/squiddalgona_rules.h"

namespace games::squiddalgona {

namespace {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Shapes;
using engine::Vector2;
using engine::Vector3;
namespace ui = engine::ui;

// Builds the whole object tree of the game and hands its parts to one SquidGameManager, which runs
// them. Build makes the world first, because that creates the manager; the shape list and the
// screens then fill in its remaining pointers. The manager sits on the board, while the canvas,
// the trail and the timers hang from the root beside it, so they stay active when the board is
// switched off for the unlock offer. Shapes, icons and reward numbers share one index, from 0 to
// 17. The registration at the end reaches the running game through SquidGameManager::ins, which is
// null when no game is open.
const Vector3 kBoardCentre(0, 1.2f, 0);
constexpr float kNeedleLean = -28.f;  // degrees: the needle's eye leans to the right
// The walls and the finish zone go on this layer; the needle and its grip do not, so the colliders
// lying under the needle are kept apart from the one the finger has to hit.
constexpr int kIgnoreRaycast = 2;

// Gives a line one width and one colour from end to end, with rounded caps and corners. With world
// false the points are local and move with the object; with world true they are world positions.
engine::LineRenderer* Stroke(GameObject* go, float width, Color colour, int order, bool world) {
    auto* line = go->AddComponent<engine::LineRenderer>();
    line->startWidth = line->endWidth = width;
    line->colorGradient = engine::Gradient::TwoColors(colour, colour);
    line->numCapVertices = 3;
    line->numCornerVertices = 2;
    // Drawing orders over the whole board: tray 0, candy 1, lit edge 2, groove 3, scratched trail
    // 10, dust 19, needle 20. A new sprite has to fit between these to be seen.
    line->sortingOrder = order;
    line->useWorldSpace = world;
    return line;
}

// One shape pressed in the candy: its groove (0), its needle (1), its walls (2), its finish (3) and
// the needle's home (4).
GameObject* BuildShape(engine::TemplateBuilder& b, GameObject* board, int index, SquidGameManager* gm,
                       GameObject* stroke, engine::Transform* strokes) {
    // Shape clamps its index, so an index past the last would quietly build the last shape again
    // instead of failing.
    const ShapeOutline& s = Shape(index);
    GameObject* shape = b.Child(board, "Shape" + std::to_string(index) + "_" + s.name);

    GameObject* stamp = b.Child(shape, "Stamp");
    auto* lit = Stroke(b.Child(stamp, "LitEdge"), 0.11f, art::kGrooveLight, 2, false);
    auto* groove = Stroke(b.Child(stamp, "Groove"), 0.15f, art::kGroove, 3, false);
    // The outline does not repeat its first point at the end, so the loop flag is what closes the
    // gap between the last point and the first.
    lit->loop = groove->loop = true;
    // The pale line is thinner than the groove and drawn beneath it, so only its shift shows. It
    // moves about 0.05 diagonally and reaches 0.055 + 0.05 = 0.105 to the lower right, against the
    // groove's 0.075, leaving a lit rim of about 0.03.
    lit->transform()->SetLocalPosition({0.035f, -0.035f, 0});
    std::vector<Vector3> pts;
    for (Vector2 p : s.line) pts.push_back({p.x, p.y, 0});
    lit->SetPositions(pts);
    groove->SetPositions(pts);

    GameObject* needleGo = b.Child(shape, "Needle");
    // The needle's origin is its tip, so placing the object at the start point puts the tip there,
    // and the lean turns the shaft about it.
    needleGo->transform()->SetLocalPosition({s.start.x, s.start.y, 0});
    needleGo->transform()->SetLocalRotation(engine::Quaternion::Euler(0, 0, kNeedleLean));
    auto* needleSprite = needleGo->AddComponent<engine::SpriteRenderer>();
    needleSprite->SetSprite(art::Needle());
    needleSprite->sortingOrder = 20;
    auto* body = needleGo->AddComponent<engine::Rigidbody2D>();
    // Kinematic with no gravity: the needle goes where the drag puts it, and forces never move it.
    body->SetBodyType(engine::RigidbodyType2D::Kinematic);
    body->SetGravityScale(0);
    // Where the finger takes hold: the shaft, wider than it looks.
    auto* grip = needleGo->AddComponent<engine::BoxCollider2D>();
    // In the needle's own leaning frame the box runs from 1.7 - 1.4 = 0.3 to 3.1 above the tip.
    // The point itself cannot be grabbed, which keeps the finger off the groove being followed.
    grip->SetSize({0.9f, 2.8f});
    grip->SetOffset({0, 1.7f});
    GameObject* tip = b.Child(needleGo, "Tip");
    // This tag marks the needle's tip, not the goal; the goal zone below is tagged "completed".
    // Swapping the two would mix up what touches what.
    tip->SetTag("Finish");
    auto* tipCollider = tip->AddComponent<engine::CircleCollider2D>();
    // The tip meets a wall when its centre comes within 0.07 + 0.05 = 0.12 of the wall's points.
    // Changing either radius changes how much slip the groove forgives.
    tipCollider->SetRadius(kTipRadius);
    tipCollider->SetIsTrigger(true);
    tip->AddComponent<SquidCollisionHandler>()->squidGameManager = gm;
    GameObject* dust =
        kit::MakeSprite("Dust", tip->transform(), {0, 0, 0}, {0.6f, 0.6f}, art::Dust(), Color::white, 19)->gameObject();
    dust->SetActive(false);
    auto* needle = needleGo->AddComponent<SquidDragAndDrop>();
    needle->points = stroke;
    needle->dustparticles = dust;
    needle->squidGameManager = gm;
    needle->strokeParent = strokes;

    GameObject* walls = b.Child(shape, "Walls");
    auto wall = [&](const std::string& name, std::vector<Vector2> points) {
        GameObject* w = b.Child(walls, name);
        w->SetTag("squidwall");
        w->SetLayer(kIgnoreRaycast);
        auto* edge = w->AddComponent<engine::EdgeCollider2D>();
        // The points are the lambda's own copy, so moving them out leaves the shared outline
        // untouched.
        edge->SetPoints(std::move(points));
        edge->SetEdgeRadius(kWallRadius);
    };
    for (size_t k = 0; k < s.walls.size(); ++k) wall("Wall" + std::to_string(k), s.walls[k]);
    // The gate is tagged like any other wall, so the short way from home back to the finish breaks
    // the cut too.
    wall("Gate", {s.gateFrom, s.gateTo});

    GameObject* finish = b.Child(shape, "Finish");
    finish->SetTag("completed");
    finish->SetLayer(kIgnoreRaycast);
    finish->transform()->SetLocalPosition({s.finish.x, s.finish.y, 0});
    auto* zone = finish->AddComponent<engine::CircleCollider2D>();
    // With the default radius the tip reaches the zone once its centre is within 0.16 + 0.07 =
    // 0.23 of the finish point. It is a trigger, so it does not block the needle.
    zone->SetRadius(s.finishRadius);
    zone->SetIsTrigger(true);

    // A child of the shape rather than of the needle, so it stays put while the needle is dragged
    // and can serve as the place to return to after a slip.
    GameObject* home = b.Child(shape, "NeedleHome");
    home->transform()->SetLocalPosition({s.start.x, s.start.y, 0});
    needle->startPos = home->transform();
    return shape;
}

// The candy on its tray, the shapes in it and the trail's stroke template.
SquidGameManager* BuildWorld(engine::TemplateBuilder& b, GameObject* root) {
    engine::Camera* cam = kit::MakeCamera(root, 9.6f, art::kTable);
    cam->gameObject()->AddComponent<engine::Physics2DRaycaster>();
    // Defined before the loop below builds the shapes, since that is where these tags are set.
    for (const char* tag : {"squidwall", "completed", "Finish"}) engine::Tags::Define(tag);

    GameObject* board = b.Child(root, "Board");
    board->transform()->SetLocalPosition(kBoardCentre);
    auto* gm = board->AddComponent<SquidGameManager>();
    kit::MakeSprite("Tray", board->transform(), {0, 0, 0}, {art::kDiscDiameter * 1.22f, art::kDiscDiameter * 1.22f},
                    art::Tray(), Color::white, 0);
    kit::MakeSprite("Candy", board->transform(), {0, 0, 0}, {art::kDiscDiameter, art::kDiscDiameter}, art::CandyDisc(),
                    Color::white, 1);

    // The trail the needle scratches, and where its strokes are kept (inside the tree).
    GameObject* stroke = b.Child(root, "TrailStroke");
    // World space, unlike the stamped lines: the trail's points are the world positions the tip
    // passed through.
    Stroke(stroke, 0.07f, art::kScratch, 10, true);
    stroke->SetActive(false);
    GameObject* strokes = b.Child(root, "Trail");

    // Shapes and icons are filled in the same pass, so entry i of both lists belongs to shape i.
    for (int i = 0; i < kShapeCount; ++i) {
        gm->Shapes.emplace_back(BuildShape(b, board, i, gm, stroke, strokes->transform()));
        gm->squidIcons.push_back(art::ShapeIcon(i));
    }
    return gm;
}

// The shape list above the banner, its button template (icon, frame, number, then the lock overlay).
void BuildShapeList(const kit::GameCanvas& canvas, SquidGameManager* gm) {
    auto* row = ui::MakeImage(canvas.rect, "ShapeList", ui::At({0.5f, 0}, {0, 230}, {1040, 230}),
                              Shapes::RoundedRect(128, 128, 48), Color(1, 1, 1, 0.35f));
    kit::KeepAboveBanner(row->rectTransform());
    gm->shapeList = row->gameObject();
    RectTransform* viewport = ui::MakeRect(row->transform(), "Viewport", ui::Fill(12));
    viewport->gameObject()->AddComponent<engine::Image>()->color = Color(1, 1, 1, 0.01f);
    viewport->gameObject()->AddComponent<engine::RectMask2D>();
    RectTransform* content = ui::MakeRect(viewport, "Content", ui::Span({0, 0}, {0, 1}));
    // Pinned at its left edge, so the row starts with the first button and extends to the right.
    // The width of 4000 holds eighteen buttons of 190 (3420) and leaves 580 for gaps.
    content->SetPivot({0, 0.5f});
    content->SetSizeDelta({4000, 0});
    auto* scroll = row->gameObject()->AddComponent<engine::ScrollRect>();
    scroll->content = content;
    scroll->viewport = viewport;
    scroll->vertical = false;
    scroll->movementType = engine::ScrollRect::MovementType::Clamped;
    gm->squidContentParent = content->gameObject();

    auto* hidden = ui::MakeRect(canvas.rect, "Templates", ui::Fill());
    // Hiding the parent keeps the button template off screen while the button itself stays
    // switched on, so a copy placed under a visible parent shows at once.
    hidden->gameObject()->SetActive(false);
    auto* button = ui::MakeButton(hidden, "SquidButton", ui::At({0, 0.5f}, {0, 0}, {190, 190}),
                                  Shapes::RoundedRect(128, 128, 40), Color(1, 0.97f, 0.9f), {});
    auto* t = button->transform();
    ui::MakeImage(t, "Icon", ui::Centre({160, 160}), nullptr, Color::white, false)->preserveAspect = true;
    ui::MakeImage(t, "Frame", ui::Centre({190, 190}), Shapes::Ring(128, 0.05f), Color(0.75f, 0.5f, 0.2f), false);
    ui::MakeLabel(t, "Number", ui::At({0, 1}, {34, -30}, {50, 40}), "", 28, {.color = Color(0.45f, 0.25f, 0.08f)});
    // Added last so that it lies over the icon, frame and number; when shown, it takes the tap in
    // place of the button.
    kit::MakeLockMarker(t, {190, 190}, {})->gameObject()->SetActive(false);
    button->gameObject()->AddComponent<SquidButton>();
    gm->squidButtonPrefab = button->gameObject();
}

// The unlock offer with its watch and close controls, the level-up flash and the win effect over it.
void BuildScreens(const kit::GameCanvas& canvas, SquidGameManager* gm) {
    // The click handlers hold this reference and test it on each tap, so a tap does nothing once
    // the manager is gone.
    engine::Ref<SquidGameManager> ref = gm;
    auto* offer = ui::MakeImage(canvas.rect, "UnlockOffer", ui::Fill(), nullptr, Color(0.03f, 0.08f, 0.08f, 0.7f));
    auto* card = ui::MakeImage(offer->transform(), "Card", ui::Centre({860, 900}, {0, 80}), art::Card(), Color::white);
    ui::MakeLabel(card->transform(), "Title", ui::At({0.5f, 1}, {0, -110}, {760, 120}), "A new shape!", 80,
                  {.color = Color(0.5f, 0.28f, 0.08f), .fontStyle = engine::FontStyle::Bold});
    // Starts with shape 2, the first that can be locked, as 0 and 1 are free. The manager keeps
    // the image so the picture can follow the shape on offer.
    auto* lockedIcon = ui::MakeImage(card->transform(), "Shape", ui::Centre({330, 330}, {0, 40}), art::ShapeIcon(2),
                                     Color::white, false);
    gm->offerShape = lockedIcon;
    ui::MakeImage(lockedIcon->transform(), "Padlock", ui::At({1, 0}, {-40, 40}, {120, 120}), kit::LockSprite(),
                  Color::white, false);
    ui::MakeLabel(card->transform(), "Text", ui::At({0.5f, 0}, {0, 300}, {760, 90}), "Watch a video to unlock it", 48,
                  {.color = Color(0.45f, 0.3f, 0.15f)});
    auto* watch = ui::MakeButton(card->transform(), "Watch", ui::At({0.5f, 0}, {0, 150}, {520, 150}),
                                 Shapes::RoundedRect(128, 128, 60), Color(0.2f, 0.7f, 0.45f), [ref] {
                                     if (auto* m = ref.get()) m->UnlockShapeFromPopup();
                                 });
    ui::MakeLabel(watch->transform(), "Label", ui::Fill(), "Unlock", 64, {.fontStyle = engine::FontStyle::Bold});
    ui::MakeImage(watch->transform(), "Ad", ui::At({1, 0.5f}, {-60, 0}, {80, 80}), kit::AdBadgeSprite(), Color::white,
                  false);
    auto* close = ui::MakeButton(card->transform(), "OfferClose", ui::At({1, 1}, {-20, -20}, {120, 120}),
                                 Shapes::Circle(128), Color(0.85f, 0.35f, 0.3f), [ref] {
                                     // Closing gives the board back with the shape just finished;
                                     // nothing is unlocked.
                                     if (auto* m = ref.get()) m->showbg();
                                 });
    ui::MakeLabel(close->transform(), "X", ui::Fill(), "X", 64, {.fontStyle = engine::FontStyle::Bold});
    offer->gameObject()->SetActive(false);
    gm->levelCompleteBg = offer->gameObject();

    // Over the offer: the flash of the shape just done and its confetti.
    auto* levelUp =
        ui::MakeImage(canvas.rect, "LevelUpScreen", ui::Fill(), nullptr, Color(0.05f, 0.1f, 0.1f, 0.45f), false);
    ui::MakeImage(levelUp->transform(), "Star", ui::Centre({520, 520}, {0, 260}), art::Star(), Color::white, false);
    ui::MakeLabel(levelUp->transform(), "Title", ui::Centre({900, 160}, {0, -80}), "Level Up!", 110,
                  {.color = Color(1, 0.93f, 0.6f), .fontStyle = engine::FontStyle::Bold});
    levelUp->gameObject()->SetActive(false);
    gm->_levelUpScreen = levelUp->gameObject();

    // Created after the offer and the level-up screen, because later siblings on a canvas draw
    // over earlier ones.
    kit::Confetti* confetti = kit::AddConfetti(canvas.rect);
    gm->wineffect = confetti->gameObject();
}

GameObject* Build(engine::TemplateBuilder& b) {
    GameObject* root = b.Object("SquidDalgona");
    SquidGameManager* gm = BuildWorld(b, root);
    // On the root because the board goes inactive while the offer is up, and the level-up screen
    // still has to be taken down in that time.
    gm->timers = root->AddComponent<SquidTimers>();
    kit::GameCanvas canvas = kit::AddGameCanvas(root);
    BuildShapeList(canvas, gm);
    BuildScreens(canvas, gm);
    for (int i = 0; i < art::kBackgroundCount; ++i)
        gm->_sounds.emplace_back(kit::AddSound(root, art::Background(i), {.volume = 0.45f, .loop = true}));
    return root;
}

}  // namespace

// Registers the game, its locks and its ad hooks. Rewards run from 1 to 17 because shape 0 is free
// from the start and has none.
PLENIVO_REGISTER_GAMES() {
    kit::RegisterGame({.name = "Squid Dalgona",
                       .build = Build,
                       .icon = art::DrawIcon,
                       .homeCategory = shell::MiniGameData::Category::Satisfy,
                       .locks = {.table = SquidGameManager::kLocks,
                                 .rewards = {1, 17},
                                 .liveButtons = []() -> const kit::Buttons* {
                                     auto* m = SquidGameManager::ins.get();
                                     return m ? &m->squidButtons : nullptr;
                                 }}},
                      PLENIVO_GAME_FOLDER);
    // The reward dispatch has written the key; the running game shows the shape it opened.
    shell::RewardHooks::RegisterFamily(kit::AdTypes(SquidGameManager::kLocks.keyPrefix, 1, 17),
                                       [](const std::string& adType) {
                                           // An ad type such as "squid5" carries the shape's
                                           // number, so 5 is shown. If the game was left
                                           // meanwhile, ins is null and only the saved key
                                           // remains, which opens the shape on the next visit.
                                           if (auto* m = SquidGameManager::ins.get()) m->UnlockShapes(adType);
                                       });
    // Offline, the ad layer gives the game back two seconds after the request.
    shell::RewardHooks::RegisterOffline("squid", [] {
        if (auto* m = SquidGameManager::ins.get()) m->showbg();
    });
}

}  // namespace games::squiddalgona
