// One Line Draw's tree, its designer data (the figures, the point and edge templates, the camera moves,
// the win effect, the buttons), its icon and its registration.
#include <string>

#include "engine/anim/animation.h"
#include "engine/anim/animation_clip.h"
#include "engine/anim/animation_curve.h"
#include "engine/physics2d/physics2d.h"
#include "games/common/effects.h"
#include "games/common/kit.h"
#include "games/puzzles/onelinedraw/onelinedraw.h"
#include "games/puzzles/onelinedraw/onelinedraw_art.h"

namespace games::onelinedraw {

// The figures in play order, each written as the stroke that draws it (grid units): the level's edge
// list keeps this order, which is the order the hint draws.
const std::vector<Figure>& Figures() {
    // The list is built on the first call and lives until the program ends, so references to it
    // stay valid. Saved progress is an index into it: inserting or moving a figure changes which
    // level a stored number opens, and the tests count on Triangle at 0, Square at 1 and House at
    // 15. Where a line passes through another point, the walk must stop there, as Flag's pole does
    // at (0, 2) on its way to (0, 3).
    static const std::vector<Figure> kFigures = {
        {"Triangle", {{0, 0}, {2, 0}, {1, 2}, {0, 0}}},
        {"Square", {{0, 0}, {2, 0}, {2, 2}, {0, 2}, {0, 0}}},
        {"Flag", {{0, 0}, {0, 2}, {0, 3}, {2, 2.5f}, {0, 2}}},
        {"Bow Tie", {{0, 0}, {2, 2}, {2, 0}, {0, 2}, {0, 0}}},
        {"Folded Note", {{0, 0}, {2, 0}, {2, 2}, {0, 2}, {0, 0}, {2, 2}}},
        {"Mountain M", {{0, 0}, {0, 2}, {1, 1}, {2, 2}, {2, 0}, {0, 0}}},
        {"Kite", {{1, 0}, {2, 1.5f}, {1, 3}, {0, 1.5f}, {1, 0}, {1, 3}}},
        {"Hourglass", {{0, 0}, {2, 0}, {1, 1}, {0, 2}, {2, 2}, {1, 1}, {0, 0}}},
        {"Diamond", {{1, 0}, {2, 1}, {1, 2}, {0, 1}, {1, 0}, {1, 1}, {1, 2}}},
        {"Arrow", {{0, 1}, {3, 1}, {2, 2}, {2, 0}, {3, 1}}},
        {"Pentagram",
         {{1.5f, 3}, {0.6183f, 0.2865f}, {2.9266f, 1.9635f}, {0.0734f, 1.9635f}, {2.3817f, 0.2865f}, {1.5f, 3}}},
        {"Crown", {{0, 0}, {3, 0}, {3, 2}, {2.25f, 1}, {1.5f, 2.2f}, {0.75f, 1}, {0, 2}, {0, 0}}},
        {"Envelope", {{0, 1.6f}, {0, 0}, {2, 0}, {2, 1.6f}, {0, 1.6f}, {1, 0.8f}, {2, 1.6f}}},
        {"Fish", {{0, 1}, {1.2f, 2}, {2.5f, 1}, {3.2f, 1.8f}, {3.2f, 0.2f}, {2.5f, 1}, {1.2f, 0}, {0, 1}}},
        {"Lightning", {{1.8f, 3}, {0.6f, 1.4f}, {1.5f, 1.4f}, {0.9f, 0}, {2.4f, 1.8f}, {1.5f, 1.8f}, {1.8f, 3}}},
        {"House", {{0, 0}, {2, 0}, {2, 2}, {0, 2}, {0, 0}, {2, 2}, {1, 3}, {0, 2}, {2, 0}}},
        {"Heart", {{1.5f, 0}, {0, 1.8f}, {0.7f, 2.6f}, {1.5f, 2}, {2.3f, 2.6f}, {3, 1.8f}, {1.5f, 0}, {1.5f, 2}}},
        {"Tent", {{1.5f, 1}, {1.5f, 2.5f}, {3, 0}, {1.8f, 0}, {1.5f, 1}, {1.2f, 0}, {0, 0}, {1.5f, 2.5f}}},
        {"Hexagon",
         {{3, 1.5f},
          {2.25f, 2.799f},
          {0.75f, 2.799f},
          {0, 1.5f},
          {1.5f, 1.5f},
          {3, 1.5f},
          {2.25f, 0.201f},
          {0.75f, 0.201f},
          {0, 1.5f}}},
        {"Bridge", {{0.75f, 1}, {0, 1}, {0, 0}, {3, 0}, {3, 1}, {2.25f, 1}, {0.75f, 1}, {1.5f, 0.3f}, {2.25f, 1}}},
        {"Cup",
         {{1.95f, 1.5f},
          {2.2f, 2},
          {0, 2},
          {0.4f, 0},
          {1.8f, 0},
          {1.85f, 0.5f},
          {1.95f, 1.5f},
          {2.8f, 1.4f},
          {2.7f, 0.6f},
          {1.85f, 0.5f}}},
        {"Car",
         {{0.7f, 1.3f},
          {1.1f, 2},
          {2.3f, 2},
          {2.8f, 1.3f},
          {0.7f, 1.3f},
          {0, 1.3f},
          {0, 0.5f},
          {3.5f, 0.5f},
          {3.5f, 1.3f},
          {2.8f, 1.3f}}},
        {"Mountains",
         {{2, 1.8f}, {2.738f, 1.8f}, {3.5f, 0}, {0, 0}, {1, 2}, {1.6f, 1}, {2, 1.8f}, {2.4f, 2.6f}, {2.738f, 1.8f}}},
        {"Triforce",
         {{0, 0},
          {1.5f, 0},
          {2.25f, 1.3f},
          {0.75f, 1.3f},
          {1.5f, 0},
          {3, 0},
          {2.25f, 1.3f},
          {1.5f, 2.6f},
          {0.75f, 1.3f},
          {0, 0}}},
        {"Sailboat",
         {{1.5f, 1},
          {3, 1},
          {2.4f, 0},
          {0.6f, 0},
          {0, 1},
          {1.5f, 1},
          {1.5f, 1.4f},
          {2.7f, 1.4f},
          {1.5f, 2.9f},
          {1.5f, 1.4f}}},
        {"Rocket",
         {{1, 0.8f},
          {0.3f, -0.2f},
          {1, 0},
          {1, 0.8f},
          {1, 2.5f},
          {1.5f, 3.3f},
          {2, 2.5f},
          {2, 0.8f},
          {2.7f, -0.2f},
          {2, 0},
          {2, 0.8f}}},
        {"Spiral",
         {{0, 0},
          {3, 0},
          {3, 3},
          {0, 3},
          {0, 0.6f},
          {2.4f, 0.6f},
          {2.4f, 2.4f},
          {0.6f, 2.4f},
          {0.6f, 1.2f},
          {1.8f, 1.2f},
          {1.8f, 1.8f},
          {1.2f, 1.8f}}},
        {"Ladder",
         {{1.5f, 1},
          {1.5f, 0},
          {0, 0},
          {0, 1},
          {1.5f, 1},
          {1.5f, 2},
          {0, 1},
          {0, 2},
          {1.5f, 2},
          {1.5f, 3},
          {0, 3},
          {0, 2}}},
        {"Tree",
         {{0.625f, 1.6f},
          {2.375f, 1.6f},
          {3, 0.6f},
          {1.8f, 0.6f},
          {1.8f, 0},
          {1.2f, 0},
          {1.2f, 0.6f},
          {0, 0.6f},
          {0.625f, 1.6f},
          {1.5f, 3},
          {2.375f, 1.6f}}},
        {"Pentagon Star",
         {{1.5f, 3},
          {0.0734f, 1.9635f},
          {0.6183f, 0.2865f},
          {2.3817f, 0.2865f},
          {2.9266f, 1.9635f},
          {1.5f, 3},
          {0.6183f, 0.2865f},
          {2.9266f, 1.9635f},
          {0.0734f, 1.9635f},
          {2.3817f, 0.2865f},
          {1.5f, 3}}},
        {"Framed Diamond",
         {{0, 0}, {1, 0}, {2, 1}, {2, 0}, {1, 0}, {0, 1}, {1, 2}, {2, 1}, {2, 2}, {1, 2}, {0, 2}, {0, 1}, {0, 0}}},
        {"Gift",
         {{1, 0},
          {0, 0},
          {0, 2},
          {1, 2},
          {0.4f, 2.7f},
          {0.8f, 2.8f},
          {1, 2},
          {1.2f, 2.8f},
          {1.6f, 2.7f},
          {1, 2},
          {2, 2},
          {2, 0},
          {1, 0},
          {1, 2}}},
        {"Butterfly",
         {{1.5f, 2.5f},
          {0, 3},
          {0, 1.5f},
          {1.5f, 2.5f},
          {3, 3},
          {3, 1.5f},
          {1.5f, 2.5f},
          {1.5f, 0.5f},
          {0, 1.5f},
          {0.3f, 0},
          {1.5f, 0.5f},
          {3, 1.5f},
          {2.7f, 0},
          {1.5f, 0.5f}}},
    };
    return kFigures;
}

namespace {

using engine::AnimationCurve;
using engine::Color;
using engine::Vector2;
using engine::Vector3;
namespace ui = engine::ui;

// The paper's base height of 19.2 is twice this value, so the two should change together.
constexpr float kViewHalfHeight = 9.6f;
const Vector2 kFigureBox{8.2f, 8.6f};
const Vector2 kFigureCentre{0, 0.3f};
// Keeps small figures from being blown up to fill the box. Square is 2 units wide and could take
// 4.1, but is held to 3.2 and so measures 6.4 across.
constexpr float kLargestUnit = 3.2f;
constexpr float kLineWidth = 0.26f;

engine::Gradient Shade(Color a, Color b) { return engine::Gradient::TwoColors(a, b); }

// Makes the camera and the backdrop and returns the camera for the manager to keep. The paper is
// 1.3 times 10.8 by 19.2, which gives 1.62 spare units on either side, more than the 0.3 the shake
// moves the camera. Sorting order -10 puts it behind every line and bead.
engine::Camera* BuildStage(engine::GameObject* root) {
    engine::Camera* camera = kit::MakeCamera(root, kViewHalfHeight, Color(0.95f, 0.9f, 0.92f));
    kit::MakeSprite("Paper", root->transform(), {0, 0, 5}, {10.8f * 1.3f, 19.2f * 1.3f}, art::Paper(), Color::white,
                    -10);
    // The camera's two moves: a shake when an attempt is wiped, a full turn when the figure is drawn.
    auto* anim = camera->gameObject()->AddComponent<engine::Animation>();
    // Neither move runs by itself: automatic play is off, and the component is disabled once both
    // clips are in. The clips are looked up by the names they are added under, so those strings
    // must match the ones used to play them.
    anim->playAutomatically = false;
    auto shake = std::make_shared<engine::AnimationClip>();
    shake->name = "CameraAnim";
    // The curve starts and ends at 0, which leaves the camera where it was. The swings shrink from
    // 0.3 to 0.1 so that the shake dies away.
    shake->SetCurve<engine::Transform>(
        "", "localPosition.x",
        AnimationCurve(
            {{0.f, 0.f}, {0.06f, -0.3f}, {0.12f, 0.3f}, {0.18f, -0.22f}, {0.24f, 0.22f}, {0.3f, -0.1f}, {0.36f, 0.f}}));
    anim->AddClip(shake, "CameraAnim");
    auto turn = std::make_shared<engine::AnimationClip>();
    turn->name = "CameraRotation";
    // The turn ends at 360 degrees, the same view as 0, so nothing jumps when the clip is over.
    turn->SetCurve<engine::Transform>("", "localEulerAngles.z", AnimationCurve::EaseInOut(0.f, 0.f, 1.2f, 360.f));
    anim->AddClip(turn, "CameraRotation");
    anim->SetEnabled(false);
    return camera;
}

// The point and edge templates, copied for every level; the rubber band; the win effect.
void BuildPieces(engine::GameObject* root, OneLineDrawGameManager* gm) {
    // Sorting orders stack the figure: edges at 1, the rubber band at 2 and beads at 3, so a bead
    // hides the line ends that meet under it.
    auto* point = kit::MakeSprite("Point", root->transform(), {0, 0, 0}, {0.95f, 0.95f}, art::Bead(), Color::white, 3);
    point->gameObject()->AddComponent<engine::CircleCollider2D>()->SetRadius(0.62f);
    gm->_pointPrefab = point->gameObject()->AddComponent<Point>();
    // Switched off so that the template does not appear as a stray bead at the origin; the edge
    // template below is switched off for the same reason.
    point->gameObject()->SetActive(false);

    auto* edgeObject = engine::GameObject::Create("Edge", root->transform());
    auto* line = edgeObject->AddComponent<engine::LineRenderer>();
    line->startWidth = line->endWidth = kLineWidth;
    line->numCapVertices = 6;
    line->sortingOrder = 1;
    auto* edge = edgeObject->AddComponent<OneLineDraw::Edge>();
    edge->_line = line;
    // The edge's looks are kept on the component as gradients: the start colour marks an undrawn
    // edge, the active colour a drawn one and the hint colour one lit by the hint. The tests
    // compare against these same fields, so a new shade needs no change there.
    edge->_startColor = Shade(Color(0.62f, 0.62f, 0.72f), Color(0.68f, 0.66f, 0.78f));
    edge->_activeColor = Shade(Color(1.f, 0.42f, 0.32f), Color(1.f, 0.62f, 0.2f));
    edge->_endColor = Shade(Color(0.2f, 0.78f, 0.5f), Color(0.15f, 0.68f, 0.75f));
    edge->_hintcolor = Shade(Color(1.f, 0.82f, 0.2f), Color(1.f, 0.9f, 0.35f));
    // The renderer has its own gradient, so it is given the undrawn look here as well.
    edge->_line->colorGradient = edge->_startColor;
    gm->_edgePrefab = edge;
    edgeObject->SetActive(false);

    // The rubber band is a single segment, hence two positions. It is thinner than an edge (0.8 *
    // 0.26 = 0.208) and fades from 0.85 to 0.4 opacity along its length, which sets it apart from
    // edges already drawn.
    auto* bandObject = engine::GameObject::Create("Highlight", root->transform());
    auto* band = bandObject->AddComponent<engine::LineRenderer>();
    band->startWidth = band->endWidth = kLineWidth * 0.8f;
    band->numCapVertices = 6;
    band->sortingOrder = 2;
    band->colorGradient = Shade(Color(1.f, 0.42f, 0.32f, 0.85f), Color(1.f, 0.62f, 0.2f, 0.4f));
    band->SetPositionCount(2);
    // Hidden at first, since there is no stroke for it to follow yet.
    band->SetEnabled(false);
    gm->_highlight = band;

    kit::PuffBurst look;
    look.lifetime = engine::MinMaxCurve(0.8f, 1.6f);
    look.speed = engine::MinMaxCurve(3.f, 7.f);
    look.size = engine::MinMaxCurve(0.2f, 0.45f);
    look.colour = engine::MinMaxGradient(Color(1.f, 0.85f, 0.3f, 1.f), Color(1.f, 0.45f, 0.6f, 1.f));
    look.gravity = 0.6f;
    // The cap is above the largest burst of 80, so no particle of a single burst is lost to it.
    look.maxParticles = 90;
    look.count = engine::MinMaxCurve(60.f, 80.f);
    look.radius = 1.f;
    look.growTo = 0.8f;
    look.fadeKey = {0.9f, 0.6f};
    // Built inactive so that no sparkles fly when the game opens; the manager keeps the object in
    // order to switch it on.
    look.active = false;
    gm->particle =
        kit::AddPuffBurst(root->transform(), "WinSparkles", {kFigureCentre.x, kFigureCentre.y, -1}, look)->gameObject();
}

// Gives each figure its own unit, so large and small ones both suit the box: Spiral, 3 by 3, gets
// about 2.73 and spans the full 8.2 width, while Triangle stops at the 3.2 limit. It appends to
// the list, so a second call on the same manager would double the levels.
void BuildLevels(OneLineDrawGameManager* gm) {
    for (const Figure& figure : Figures())
        gm->levels.push_back(LevelOf(figure, UnitToFit(figure, kFigureBox, kLargestUnit), kFigureCentre));
}

// Makes one of the two ad buttons with its caption below the face. The adType given here is what
// ShowRewardedAd receives, "Hint" or "Skip"; the rewards registered at the end go by other names,
// "ActivateHint" and "SkipLevel", and the two sets must not be mixed up.
engine::GameObject* RoundButton(engine::RectTransform* ui, const char* name, engine::ui::Place place,
                                std::shared_ptr<engine::Sprite> face, const char* label,
                                engine::Ref<OneLineDrawGameManager> gm, std::string adType) {
    auto* button = ui::MakeButton(ui, name, place, std::move(face), Color::white, [gm, adType] {
        // The press looks the manager up through the reference, so a button that outlives it does
        // nothing.
        if (auto* m = gm.get()) m->ShowRewardedAd(adType);
    });
    ui::MakeLabel(button->gameObject(), "Label", ui::At({0.5f, 0}, {0, -34}, {260, 64}), label, 44,
                  {.color = Color(0.25f, 0.22f, 0.38f), .fontStyle = engine::FontStyle::Bold});
    kit::KeepAboveBanner(button->GetComponent<engine::RectTransform>());
    // Starts hidden, because the button is of use only while a rewarded ad is ready.
    button->gameObject()->SetActive(false);
    return button->gameObject();
}

// Anchors the label to the top centre and the buttons to the bottom corners, with offsets of 170
// and -170 mirroring each other. The manager keeps the label and both button objects so that it
// can change them during play.
void BuildInterface(engine::GameObject* root, OneLineDrawGameManager* gm) {
    kit::GameCanvas canvas = kit::AddGameCanvas(root);
    gm->levelLabel = ui::MakeLabel(canvas.rect, "LevelLabel", ui::At({0.5f, 1}, {0, -125}, {600, 120}), "Level 1", 76,
                                   {.color = Color(0.25f, 0.22f, 0.38f), .fontStyle = engine::FontStyle::Bold});
    engine::Ref<OneLineDrawGameManager> ref = gm;
    gm->hintButton = RoundButton(canvas.rect, "HintButton", ui::At({0, 0}, {170, 330}, {190, 190}), art::HintFace(),
                                 "Hint", ref, "Hint");
    gm->SkipButton = RoundButton(canvas.rect, "SkipButton", ui::At({1, 0}, {-170, 330}, {190, 190}), art::SkipFace(),
                                 "Skip", ref, "Skip");
}

// Assembles the whole game under one root. The manager is added first because every later step
// stores something in its fields: the camera, the templates, the levels, the interface and the
// sound.
engine::GameObject* Build(engine::TemplateBuilder& b) {
    engine::GameObject* root = b.Object("OneLineDraw");
    auto* gm = root->AddComponent<OneLineDrawGameManager>();
    gm->mainCamera = BuildStage(root);
    BuildPieces(root, gm);
    BuildLevels(gm);
    BuildInterface(root, gm);
    gm->connectSFX = kit::AddSound(root, art::Connect());
    return root;
}

}  // namespace

// The reward handler's calls into the running game, reached through its manager's class-wide field.
PLENIVO_GAME({
    .name = "One Line Draw",
    .build = Build,
    .icon = art::DrawIcon,
    .homeCategory = shell::MiniGameData::Category::Puzzle,
    .rewards = {{.adType = "ActivateHint",
                 .run =
                     [] {
                         // Asks the manager to activate the hint, then acts on the flag that says
                         // a hint is owed. Both steps cope with there being no running game, in
                         // which case the reward does nothing.
                         if (auto* gm = OneLineDrawGameManager::instance.get()) gm->ActivateHint();
                         auto* gm = OneLineDrawGameManager::instance.get();
                         if (gm && gm->isHintRewarded) {
                             // Cleared before the hint starts, so one reward is spent on one hint
                             // only.
                             gm->isHintRewarded = false;
                             gm->HintReward();
                         }
                     }},
                {.adType = "SkipLevel",
                 .run =
                     [] {
                         // Skipping is a plain move to the next level, whether or not a hint or a
                         // win is in progress; the tests cover both cases.
                         if (auto* gm = OneLineDrawGameManager::instance.get()) gm->NextLevel();
                     }}},
});

}  // namespace games::onelinedraw
