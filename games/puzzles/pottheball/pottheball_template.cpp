// Pot the ball's tree and its designer data: the camera that fits the screen, the room and the table
// with its cushions, pockets and ball templates, the start, tutorial, oops and win screens, the icon
// and the registration.
#include <cmath>
#include <functional>
#include <string>

#include "engine/assets/shapes.h"
#include "engine/core/application.h"
#include "engine/physics2d/physics2d.h"
#include "engine/ui/mask.h"
#include "games/common/designer_behaviours.h"
#include "games/common/effects.h"
#include "games/common/kit.h"
#include "games/puzzles/pottheball/pottheball.h"
#include "games/puzzles/pottheball/pottheball_art.h"

namespace games::pottheball {

namespace {

using engine::Color;
using engine::GameObject;
using engine::TemplateBuilder;
using engine::Vector2;
using engine::Vector3;
namespace ui = engine::ui;

// The table's plane is z = 0, so this is also the distance of the play area's canvas, and twice
// this is the distance of the room picture. Keep the three in step.
constexpr float kCameraDistance = 10.f;
constexpr float kTableScale = 1.55f;
// A trigger radius of 32.38808 becomes about 0.34 table units here. A ball in the rack has a
// radius of 0.3 * 0.6 = 0.18, so a pocket is nearly twice as wide as a ball.
constexpr float kPocketScale = 0.0105f;  // the pockets' own units: their triggers' sizes are given in them
const Color kInk(0.16f, 0.2f, 0.28f), kCard(0.98f, 0.97f, 0.94f);
const Color kGreen(0.14f, 0.62f, 0.3f), kBlueButton(0.16f, 0.42f, 0.92f);

// Runs parallel to kPoolColours: the same index must mean the same colour in both.
const char* const kBallNames[kColourCount] = {"purpleBall", "blueBall", "blackBall",
                                              "yellowBall", "redBall",  "greenBall"};

// Where each pocket's centre lies on the table, in the table's units.
Vector2 PocketCentre(int colour) {
    // Just the sign of the trigger's offset is used, to pick the side; an x of 0 counts as right.
    const float x = kPoolColours[colour].offset.x < 0 ? -1.f : 1.f;
    const float row = kPoolColours[colour].offset.y;
    // An offset row of exactly 0 marks a side pocket, centred at x = 1.3 either way. The others go
    // to the corners at 1.22 and 2.22, slightly outside the felt.
    if (row == 0) return {x * (art::kFeltHalfWidth + 0.15f), 0};
    const float y = row < 0 ? -1.f : 1.f;
    return {x * (art::kFeltHalfWidth + 0.07f), y * (art::kFeltHalfHeight + 0.07f)};
}

// Callbacks look the manager up when they fire instead of holding the pointer from the build. It
// can be null when no game is running, so each caller tests it first.
poolGameFunctionalities* Manager() { return poolGameFunctionalities::instance.get(); }

// The rig stays at the origin and the camera hangs from it at z = -10, because the screen handler
// moves the camera along its parent's depth axis. BuildInterface later finds that handler through
// the camera's parent, so it has to sit on the rig.
void BuildCamera(TemplateBuilder& b, GameObject* root, engine::Camera*& camera) {
    GameObject* rig = b.Child(root, "CameraRig");
    GameObject* camGo = b.Child(rig, "Main Camera");
    camGo->SetTag("MainCamera");
    camGo->transform()->SetLocalPosition({0, 0, -kCameraDistance});
    camera = camGo->AddComponent<engine::Camera>();
    camera->orthographic = false;
    // The same angle as the handler's defaultFOV; the two describe one starting view and should
    // change together.
    camera->fieldOfView = 55.f;
    camera->nearClipPlane = 0.1f;
    camera->farClipPlane = 60.f;
    camera->clearFlags = engine::CameraClearFlags::SolidColor;
    camera->backgroundColor = Color(0.1f, 0.08f, 0.06f);
    auto* fit = rig->AddComponent<ResolutionBasedCameraHandler>();
    fit->mainCamera = camera;
}

// Builds one colour's ball for the manager's myBalls. The tag carries the colour and must come
// from the same kPoolColours entry as the picture's index.
GameObject* BuildBallTemplate(TemplateBuilder& b, GameObject* templates, int colour) {
    GameObject* ball = b.Child(templates, kBallNames[colour]);
    ball->SetTag(kPoolColours[colour].ballTag);
    auto* sprite = ball->AddComponent<engine::SpriteRenderer>();
    sprite->SetSprite(art::Ball(colour));
    // Above the table at 0 and the holes at 2, so a ball is drawn over a pocket as it rolls in.
    sprite->sortingOrder = 5;
    auto rolling = std::make_shared<engine::PhysicsMaterial2D>();
    rolling->name = "PoolBall";
    rolling->friction = 0.1f;
    rolling->bounciness = 0.55f;
    auto* collider = ball->AddComponent<engine::CircleCollider2D>();
    // Half the picture's 0.6 units, so the collider and the sprite keep matching when the rack
    // scales the ball.
    collider->SetRadius(art::kBallDiameter * 0.5f);
    collider->SetSharedMaterial(rolling);
    auto* body = ball->AddComponent<engine::Rigidbody2D>();
    // A ball starts outside the physics and stays where it is put until its body is switched on.
    body->SetSimulated(false);
    body->SetDrag(1.6f);
    body->SetAngularDrag(1.f);
    // Sweeps the ball between physics steps, so a fast one can't jump through a cushion in a
    // single step.
    body->SetCollisionDetectionMode(engine::CollisionDetectionMode2D::Continuous);
    // A sleeping body isn't woken by a change of gravity. Tilting is the player's whole control,
    // so a ball at rest must stay awake to answer it.
    body->SetSleepMode(engine::RigidbodySleepMode2D::NeverSleep);
    auto* script = ball->AddComponent<poolGameScript>();
    script->clack = kit::AddSound(ball, art::Clack(), {.volume = 0.6f});
    return ball;
}

// The table, its cushions and pockets, the balls' parent; the room behind it.
void BuildTable(TemplateBuilder& b, GameObject* root, poolGameFunctionalities* gm, engine::SpriteRenderer*& tableSprite,
                engine::SpriteRenderer*& backgroundSprite) {
    // Placed 10 units behind the table, with sorting order -10 to keep it under all the other
    // sprites.
    backgroundSprite = kit::MakeSprite("Background", root->transform(), {0, 0, 10}, {5.4f, 9.6f}, art::Background(0),
                                       Color::white, -10);
    // The sprites go in by index, so BGs[0] is the picture already on the renderer.
    for (int i = 0; i < art::kBackgroundCount; ++i) gm->BGs.push_back(art::Background(i));
    gm->background = backgroundSprite;

    GameObject* table = b.Child(root, "Table");
    table->transform()->SetLocalScale(Vector3::one * kTableScale);
    tableSprite = table->AddComponent<engine::SpriteRenderer>();
    tableSprite->SetSprite(art::Table());
    tableSprite->sortingOrder = 0;

    GameObject* cushions = b.Child(table, "Cushions");
    // Each cushion box is 0.5 thick with its inner face on the felt's edge: the right one is
    // centred at 1.15 + 0.25 = 1.4 and spans 1.15 to 1.65. The boxes are longer than the felt by
    // two thicknesses, so they overlap at the corners and leave no gap for a ball.
    const float fw = art::kFeltHalfWidth, fh = art::kFeltHalfHeight, t = 0.5f;
    const struct {
        Vector2 at, size;
    } sides[] = {{{-fw - t / 2, 0}, {t, 2 * fh + 2 * t}},
                 {{fw + t / 2, 0}, {t, 2 * fh + 2 * t}},
                 {{0, -fh - t / 2}, {2 * fw + 2 * t, t}},
                 {{0, fh + t / 2}, {2 * fw + 2 * t, t}}};
    for (const auto& side : sides) {
        auto* box = cushions->AddComponent<engine::BoxCollider2D>();
        box->SetSize(side.size);
        box->SetOffset(side.at);
    }

    GameObject* pockets = b.Child(table, "Pockets");
    pockets->transform()->SetLocalScale(Vector3::one * kPocketScale);
    // The pockets' centres lie behind the cushions' faces, yet their triggers reach out over the
    // felt. A ball of radius 0.18 pressed into a corner has its centre at (0.97, 1.97), about 0.35
    // from the pocket at (1.22, 2.22), well inside the 0.34 + 0.18 at which they touch.
    for (int c = 0; c < kColourCount; ++c) {
        const PoolColour& colour = kPoolColours[c];
        GameObject* pocket = b.Child(pockets, colour.pocket);
        pocket->SetTag(colour.pocketTag);
        // The pocket object sits so that its trigger, at its fixed offset, lands on the pocket's place.
        const Vector2 centre = PocketCentre(c) / kPocketScale;
        // Taking the offset away here cancels the one given to the trigger below. A corner at x =
        // 1.22 is 1.22 / 0.0105, about 116.2 pocket units.
        pocket->transform()->SetLocalPosition({centre.x - colour.offset.x, centre.y - colour.offset.y, 0});
        auto* trigger = pocket->AddComponent<engine::CircleCollider2D>();
        // As a trigger the pocket reports a ball without pushing it back.
        trigger->SetIsTrigger(true);
        trigger->SetRadius(kPocketRadius);
        trigger->SetOffset(colour.offset);
        kit::AddSound(pocket, art::Drop(), {.volume = 0.8f});
        // Gets the trigger's offset and diameter, so the hole the player sees is the area that
        // catches a ball.
        kit::MakeSprite("Hole", pocket->transform(), {colour.offset.x, colour.offset.y, 0},
                        {2 * kPocketRadius, 2 * kPocketRadius}, art::Pocket(c, 2 * kPocketRadius), Color::white, 2);
    }

    GameObject* balls = b.Child(table, "Balls");
    gm->ballParent = balls;
    // Three rows from top to bottom, each left to right, give nine places, as many as kRackSize.
    // They are 0.6 and 0.75 apart while a racked ball is 0.36 wide, so neighbours start clear of
    // each other.
    for (float y : {0.75f, 0.f, -0.75f})
        for (float x : {-0.6f, 0.f, 0.6f}) gm->ballPositions.emplace_back(x, y);

    GameObject* templates = b.Child(root, "Templates");
    // Under an inactive parent the ball templates are neither drawn nor updated; they are there to
    // be copied.
    templates->SetActive(false);
    // Added in colour order, so myBalls[c] is the ball for the pocket at index c.
    for (int c = 0; c < kColourCount; ++c) gm->myBalls.emplace_back(BuildBallTemplate(b, templates, c));
}

// An empty press is allowed; the custom play button's template is built that way.
engine::Button* TextButton(engine::Transform* parent, const std::string& name, const ui::Place& place,
                           const std::string& label, Color colour, std::function<void()> press) {
    auto* button =
        ui::MakeButton(parent, name, place, engine::Shapes::RoundedRect(256, 96, 44), colour, std::move(press));
    ui::MakeLabel(button->transform(), "Text", ui::Fill(10), label, 56,
                  {.color = Color::white, .fontStyle = engine::FontStyle::Bold, .minSize = 24});
    return button;
}

// One difficulty row: a tick box and its name.
engine::Toggle* DifficultyToggle(engine::Transform* parent, const char* name, float y, const std::string& label,
                                 engine::ToggleGroup* group, std::function<void(bool)> changed) {
    auto* row = ui::MakeImage(parent, name, ui::At({0.5f, 1}, {0, y}, {720, 130}),
                              engine::Shapes::RoundedRect(256, 96, 40), Color(0.9f, 0.93f, 0.9f));
    auto* box = ui::MakeImage(row->transform(), "Box", ui::At({0, 0.5f}, {80, 0}, {86, 86}),
                              engine::Shapes::Circle(128), Color(0.75f, 0.8f, 0.78f), false);
    auto* tick = ui::MakeImage(box->transform(), "Check", ui::Fill(), art::CheckSprite(), Color::white, false);
    ui::MakeLabel(row->transform(), "Label", ui::Span({0, 0}, {1, 1}, {150, 0}, {-20, 0}), label, 50,
                  {.color = kInk, .alignment = engine::TextAnchor::MiddleLeft, .minSize = 24});
    auto* toggle = row->gameObject()->AddComponent<engine::Toggle>();
    // The whole row reacts to the press, while the tick is the graphic that shows and hides with
    // the toggle's state.
    toggle->targetGraphic = row;
    toggle->graphic = tick;
    toggle->SetGroup(group);
    toggle->onValueChanged.AddPersistentListener(std::move(changed));
    return toggle;
}

// The start dialog: the four difficulties, the custom slider, the play buttons.
void BuildStartDialog(TemplateBuilder& b, engine::Transform* canvas, poolGameFunctionalities* gm) {
    ui::Panel panel = ui::MakePanel(canvas, "StartDialog", {900, 1480},
                                    {.card = kCard, .cardSprite = engine::Shapes::RoundedRect(256, 256, 60)});
    gm->startingGameDialog = panel.root;
    // The play buttons' frame: a play button at (0, -763) in it sits at the card's foot.
    auto* dialog = ui::MakeRect(panel.card->transform(), "Dialog", ui::Centre({0, 0}, {0, 763 - 640}));
    engine::Transform* card = panel.card->transform();
    ui::MakeLabel(card, "Title", ui::At({0.5f, 1}, {0, -100}, {800, 110}), "Pot The Ball", 84,
                  {.color = kInk, .fontStyle = engine::FontStyle::Bold});
    ui::MakeLabel(card, "Subtitle", ui::At({0.5f, 1}, {0, -190}, {800, 70}), "How many balls?", 50,
                  {.color = Color(0.35f, 0.38f, 0.45f)});

    GameObject* groupGo = b.Child(panel.card->gameObject(), "Difficulties");
    ui::PlaceRect(groupGo, ui::Fill());
    auto* group = groupGo->AddComponent<engine::ToggleGroup>();
    // Pressing the ticked row can't clear it, so one difficulty stays chosen at all times.
    group->allowSwitchOff = false;
    const struct {
        const char* name;
        const char* label;
        void (poolGameFunctionalities::*mode)(engine::Toggle*);
    } rows[] = {{"easyToggle", "Easy: 1 ball", &poolGameFunctionalities::easyMode},
                {"mediumToggle", "Medium: 3 balls", &poolGameFunctionalities::mediumMode},
                {"hardToggle", "Hard: 6 balls", &poolGameFunctionalities::hardMode},
                {"CustomToggle", "Custom", &poolGameFunctionalities::customMode}};
    for (int i = 0; i < 4; ++i) {
        // Copied out of the table because rows is gone when this function returns, while the
        // handler lives on with the toggle.
        auto mode = rows[i].mode;
        auto* toggle = DifficultyToggle(card, rows[i].name, -320.f - 160.f * i, rows[i].label, group, [i, mode](bool) {
            auto* m = Manager();
            // The handler finds its toggle by row number, so myToggles must keep the order of
            // rows; the size test covers a list that is still short.
            if (!m || i >= static_cast<int>(m->myToggles.size())) return;
            engine::Toggle* self = m->myToggles[static_cast<size_t>(i)].get();
            (m->*mode)(self);
            // Follows the mode's own method. Both receive the toggle and not the new value, since
            // the handler also runs for the row being switched off.
            m->gameModeToggle(self);
        });
        // Ticks the easy row without calling the handler, as the dialog is still being built. It
        // agrees with the manager's starting toggleName, \"easyToggle\".
        toggle->SetIsOnWithoutNotify(i == 0);
        gm->myToggles.emplace_back(toggle);
    }

    // The custom count: its label, the slider, its ends; a hint that stays hidden.
    auto* custom = ui::MakeRect(card, "CustomSlider", ui::At({0.5f, 1}, {0, -1030}, {760, 300}));
    gm->customSlider = custom->gameObject();
    ui::MakeImage(custom, "Back", ui::Fill(), engine::Shapes::RoundedRect(256, 96, 40), Color(0.92f, 0.94f, 0.98f),
                  false);
    // Starts with the text for one ball, the same value the slider is given below.
    gm->sliderTextValue = ui::MakeLabel(custom, "Count", ui::At({0.5f, 1}, {0, -60}, {700, 80}), CustomCountLabel(1),
                                        50, {.color = kInk, .fontStyle = engine::FontStyle::Bold});
    GameObject* sliderGo = b.Child(custom->gameObject(), "Slider");
    ui::PlaceRect(sliderGo, ui::At({0.5f, 0}, {0, 100}, {560, 60}));
    ui::MakeImage(sliderGo, "Track", ui::Centre({560, 22}), engine::Shapes::RoundedRect(128, 32, 16),
                  Color(0.7f, 0.74f, 0.82f));
    auto* fillArea = ui::MakeRect(sliderGo->transform(), "FillArea", ui::Span({0, 0.5f}, {1, 0.5f}, {0, -11}, {0, 11}));
    auto* fill =
        ui::MakeImage(fillArea, "Fill", ui::Fill(), engine::Shapes::RoundedRect(128, 32, 16), kBlueButton, false);
    auto* area = ui::MakeRect(sliderGo->transform(), "HandleArea", ui::Span({0, 0}, {1, 1}, {30, 0}, {-30, 0}));
    auto* handle = ui::MakeImage(area, "Handle", ui::Centre({80, 80}), engine::Shapes::Circle(128), kBlueButton);
    auto* slider = sliderGo->AddComponent<engine::Slider>();
    slider->fillRect = fill->rectTransform();
    slider->handleRect = handle->rectTransform();
    // The range is set before the value, so that the value is clamped against 1 to 9 and not
    // against the slider's default range.
    slider->SetMinValue(1);
    slider->SetMaxValue(kRackSize);
    slider->SetWholeNumbers(true);
    slider->SetValueWithoutNotify(1);
    // The new value is ignored here; the manager gets the slider itself and can read the count
    // from it.
    slider->onValueChanged.AddPersistentListener([](float) {
        if (auto* m = Manager()) m->getCunstomSliderValue(m->customSliderValue.get());
    });
    gm->customSliderValue = slider;
    ui::MakeLabel(custom, "Min", ui::At({0, 0}, {40, 100}, {60, 60}), "1", 40, {.color = kInk});
    ui::MakeLabel(custom, "Hint", ui::At({0.5f, 0}, {0, 30}, {700, 50}), "Slide to choose", 34, {.color = kInk});
    ui::MakeLabel(custom, "Max", ui::At({1, 0}, {-40, 100}, {60, 60}), std::to_string(kRackSize), 40, {.color = kInk});
    // Hidden at first because the easy row is the one ticked.
    custom->gameObject()->SetActive(false);

    auto* play = TextButton(dialog, "gamePlayBtn", ui::At({0.5f, 0.5f}, {0, -763}, {520, 150}), "Play", kGreen, [] {
        if (auto* m = Manager()) m->playBtnFun();
    });
    gm->gamePlayBtn = play->gameObject();

    // The custom count's own play button, made from this when the game starts.
    auto* templates = ui::MakeRect(canvas, "UiTemplates", ui::Fill());
    // Keeps the template button out of sight and out of reach of presses; a copy must be placed
    // under an active parent to appear.
    templates->gameObject()->SetActive(false);
    // Has no press handler, so whoever copies it has to attach one.
    auto* customPlay =
        TextButton(templates, "playBtnCustomPotBall", ui::At({0.5f, 0.5f}, {0, 0}, {520, 150}), "Play", kGreen, {});
    gm->playBtnTemplate = customPlay->gameObject();
}

// The first-run tutorial: three pages to swipe or step through, the last one's button opens the start.
void BuildTutorial(engine::Transform* canvas, poolGameFunctionalities* gm) {
    ui::Panel panel = ui::MakePanel(canvas, "Tutorial", {900, 1380},
                                    {.card = kCard, .cardSprite = engine::Shapes::RoundedRect(256, 256, 60)});
    gm->tutorialDialog = panel.root;
    engine::Transform* card = panel.card->transform();
    ui::MakeLabel(card, "Title", ui::At({0.5f, 1}, {0, -100}, {800, 100}), "How to play", 76,
                  {.color = kInk, .fontStyle = engine::FontStyle::Bold});

    auto* pager = ui::MakeImage(card, "Pager", ui::At({0.5f, 0.5f}, {0, 40}, {800, 900}), nullptr, Color(1, 1, 1, 0));
    // Clips the content to the pager's rectangle, so the neighbouring pages stay hidden until they
    // slide in; the mask's own image isn't drawn.
    pager->gameObject()->AddComponent<engine::Mask>()->showMaskGraphic = false;
    auto* content = ui::MakeRect(pager->transform(), "Content", ui::Span({0.5f, 0}, {0.5f, 1}));
    auto* scroll = pager->gameObject()->AddComponent<engine::ScrollRect>();
    scroll->content = content;
    scroll->viewport = pager->rectTransform();
    scroll->horizontal = true;
    scroll->vertical = false;
    // The scroll view's own glide and its spring back at the ends are both turned off. The pager
    // moves the content to a page by itself after a drag, and either would pull against it.
    scroll->inertia = false;
    scroll->movementType = engine::ScrollRect::MovementType::Unrestricted;
    const bool mobile = engine::Application::isMobilePlatform();
    const std::string tilt = mobile ? "Tilt your phone: the balls roll downhill."
                                    : "Tilt the table with the arrow keys, or hold the right mouse button where the "
                                      "balls should roll.";
    // Read by page number alongside TutorialPicture(i), so a text and its picture must keep the
    // same place.
    const std::string texts[] = {tilt, "Roll every ball into the pocket of its own colour.",
                                 "A ball in a pocket of another colour ends the rack. Pot them all to win!"};
    for (int i = 0; i < 3; ++i) {
        // The pages are all created at the same spot, each as large as the pager's window. Laying
        // them side by side is left to the snapping component, which takes the content's children
        // as pages, so nothing else should be put in there.
        auto* page = ui::MakeRect(content, "Page" + std::to_string(i + 1), ui::Centre({800, 900}));
        ui::MakeImage(page, "Picture", ui::At({0.5f, 1}, {0, -270}, {500, 500}), art::TutorialPicture(i), Color::white,
                      false);
        ui::MakeLabel(page, "Text", ui::At({0.5f, 0}, {0, 190}, {720, 300}), texts[i], 50,
                      {.color = kInk, .minSize = 26});
    }
    // Goes on the object that holds the ScrollRect, the view it has to drive.
    auto* snap = pager->gameObject()->AddComponent<ScrollSnapRect_PoolGame>();

    auto* dots = ui::MakeRect(card, "Dots", ui::At({0.5f, 0}, {0, 270}, {300, 60}));
    for (int i = 0; i < 3; ++i) {
        auto* dot = ui::MakeImage(dots, "Dot" + std::to_string(i), ui::Centre({40, 40}, {-80.f + 80.f * i, 0}),
                                  engine::Shapes::Circle(64), Color(0.78f, 0.8f, 0.85f), false);
        auto* on =
            ui::MakeImage(dot->transform(), "Current", ui::Fill(), engine::Shapes::Circle(64), kBlueButton, false);
        // The first dot alone starts lit, in line with the pager's startingPage of 0.
        on->gameObject()->SetActive(i == 0);
        snap->circleDots.emplace_back(dot->gameObject());
    }
    // The arrows have no handlers here; the pager is given both buttons and decides what they do.
    snap->prevButton =
        ui::MakeButton(card, "Prev", ui::At({0, 0}, {120, 270}, {130, 130}), art::ArrowSprite(false), Color::white, {});
    snap->nextButton =
        ui::MakeButton(card, "Next", ui::At({1, 0}, {-120, 270}, {130, 130}), art::ArrowSprite(true), Color::white, {});
    // A child of the card and not of a page, so it stays in place while the pages slide.
    TextButton(card, "GotIt", ui::At({0.5f, 0}, {0, 110}, {520, 140}), "Got it!", kGreen, [] {
        if (auto* m = Manager()) m->setActiveFalseTutorial2(m->tutorialDialog.get());
    });
    panel.root->SetActive(false);
}

void BuildOutcomes(engine::Transform* canvas, poolGameFunctionalities* gm) {
    ui::Panel oops = ui::MakePanel(canvas, "OopsDialog", {820, 640},
                                   {.card = kCard, .cardSprite = engine::Shapes::RoundedRect(256, 256, 60)});
    gm->oopsDialog = oops.root;
    ui::MakeLabel(oops.card->transform(), "Title", ui::At({0.5f, 1}, {0, -110}, {760, 120}), "Oops!", 96,
                  {.color = Color(0.85f, 0.2f, 0.2f), .fontStyle = engine::FontStyle::Bold});
    ui::MakeLabel(oops.card->transform(), "Text", ui::At({0.5f, 0.5f}, {0, 20}, {720, 160}),
                  "That ball went into a pocket of another colour.", 48, {.color = kInk, .minSize = 24});
    TextButton(oops.card->transform(), "TryAgain", ui::At({0.5f, 0}, {0, 120}, {520, 140}), "Try again", kBlueButton,
               [] {
                   // The same call as the tap after a win, so both outcomes go on to the next rack
                   // along one path.
                   if (auto* m = Manager()) m->TapToContinueBtn();
               });

    // The win: bursts of confetti over the table, a ribbon on a canvas of its own, and the pulsing
    // call to go on.
    GameObject* win = GameObject::Create("LevelComplete", canvas->root());
    // Hangs from the canvas's root and not from the canvas, since the confetti bursts are placed
    // in world units over the table.
    gm->levelCompleteParticles = win;
    const struct {
        Vector3 at;
        Color a, b;
    } bursts[] = {{{-1.6f, 2.2f, -0.5f}, Color(1.f, 0.85f, 0.2f), Color(0.95f, 0.25f, 0.5f)},
                  {{1.6f, 2.2f, -0.5f}, Color(0.2f, 0.8f, 0.4f), Color(0.25f, 0.5f, 1.f)},
                  {{0, -1.f, -0.5f}, Color(0.6f, 0.3f, 0.9f), Color(1.f, 0.6f, 0.15f)}};
    int n = 0;
    for (const auto& burst : bursts) {
        kit::PuffBurst look;
        look.lifetime = engine::MinMaxCurve(0.7f, 1.4f);
        look.speed = engine::MinMaxCurve(2.f, 5.f);
        look.size = engine::MinMaxCurve(0.18f, 0.36f);
        look.colour = engine::MinMaxGradient(burst.a, burst.b);
        look.gravity = 0.5f;
        look.maxParticles = 60;
        // Between 40 and 50 puffs per burst stays below the cap of 60, so a burst isn't cut short.
        look.count = engine::MinMaxCurve(40.f, 50.f);
        look.radius = 0.4f;
        look.growTo = 0.9f;
        look.fadeKey = {0.9f, 0.7f};
        const std::string name = "Confetti" + std::to_string(n++);
        kit::AddPuffBurst(win->transform(), name.c_str(), burst.at, look);
    }
    // A child of the win object, so switching that one object shows or hides the ribbon and the
    // confetti together.
    GameObject* ribbonCanvasGo = GameObject::Create("RibbonCanvas", win->transform());
    auto* ribbonCanvas = ribbonCanvasGo->AddComponent<engine::Canvas>();
    ribbonCanvas->SetRenderMode(engine::RenderMode::ScreenSpaceOverlay);
    ribbonCanvas->sortingOrder = -1;  // under the game's canvas, so the fade to the next rack covers it
    auto* scaler = ribbonCanvasGo->AddComponent<engine::CanvasScaler>();
    scaler->uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1080, 1920};
    scaler->matchWidthOrHeight = 0.5f;
    auto* ribbon = ui::MakeImage(ribbonCanvasGo->transform(), "Ribbon", ui::At({0.5f, 0.5f}, {0, 380}, {860, 220}),
                                 engine::Shapes::RoundedRect(256, 96, 48), kGreen, false);
    ui::MakeLabel(ribbon->transform(), "Text", ui::Fill(10), "All potted!", 92,
                  {.color = Color::white, .fontStyle = engine::FontStyle::Bold});
    win->SetActive(false);

    // Fills the screen with an almost invisible image, so a tap anywhere counts as the button.
    auto* next = ui::MakeButton(canvas, "TapToContinue", ui::Fill(), nullptr, Color(0, 0, 0, 0.01f), [] {
        if (auto* m = Manager()) m->TapToContinueBtn();
    });
    auto* text = ui::MakeLabel(next->transform(), "TapToNext", ui::At({0.5f, 0.5f}, {0, -80}, {4000, 600}),
                               "Tap to continue", 320, {.color = Color::white, .fontStyle = engine::FontStyle::Bold});
    // The label is laid out five times too large and scaled down: 4000 by 600 at size 320 shows as
    // 800 by 120 at size 64. That leaves it sharp when its scale is pulsed upwards.
    text->transform()->SetLocalScale(Vector3(0.2f, 0.2f, 1));
    gm->tapToNextText = text->gameObject();
    gm->tapToContinoueBtn = next->gameObject();
    next->gameObject()->SetActive(false);
}

void BuildInterface(TemplateBuilder& b, GameObject* root, poolGameFunctionalities* gm, engine::Camera* camera,
                    engine::SpriteRenderer* table, engine::SpriteRenderer* backgroundSprite) {
    // The play area: a rectangle of a canvas laid over the table's plane, which the table must stay in.
    GameObject* areaCanvasGo = b.Child(root, "PlayAreaCanvas");
    auto* areaCanvas = areaCanvasGo->AddComponent<engine::Canvas>();
    areaCanvas->SetRenderMode(engine::RenderMode::ScreenSpaceCamera);
    areaCanvas->worldCamera = camera;
    // Puts the canvas's plane at z = 0, the table's own depth, so its rectangle can be compared
    // with the table directly.
    areaCanvas->planeDistance = kCameraDistance;
    auto* scaler = areaCanvasGo->AddComponent<engine::CanvasScaler>();
    scaler->uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1080, 1920};
    scaler->matchWidthOrHeight = 0.5f;
    // The insets leave 20 units at the sides, 330 at the bottom for the tilt hint and 250 at the
    // top for the settings button.
    auto* area = ui::MakeRect(areaCanvasGo->transform(), "PlayArea", ui::Span({0, 0}, {1, 1}, {20, 330}, {-20, -250}));
    auto* fit = root->AddComponent<shell::PerspectiveResolutionHandler>();
    fit->mainCamera = camera;
    fit->backgroundSprite = backgroundSprite;
    // Fitting the table alone is enough, because the cushions, pockets and balls are its children
    // and scale with it.
    fit->spritesToAdjust = {table};
    fit->uiBorderReference = area;
    // The table is 10 from the camera and the room 10 further back, the z given to it in
    // BuildTable.
    fit->backgroundDistance = 2 * kCameraDistance;
    // Once the camera has its distance, the play area's plane follows it and the table is fitted again.
    if (auto* handler = camera->transform()->parent()->gameObject()->GetComponent<ResolutionBasedCameraHandler>()) {
        // Captures nothing and climbs from the live manager to its root, so it works on the tree
        // that is running and not on pointers kept from the build.
        handler->onComplete = [] {
            auto* m = Manager();
            if (!m) return;
            engine::Transform* root = m->transform()->root();
            auto* c = root->GetComponentInChildren<engine::Camera>();
            auto* handlerCanvas = root->Find("PlayAreaCanvas");
            if (c && handlerCanvas)
                if (auto* cv = handlerCanvas->gameObject()->GetComponent<engine::Canvas>())
                    cv->planeDistance = std::fabs(c->transform()->localPosition().z);
            // The canvas must be laid out at its new distance first; otherwise UpdateAll would fit
            // the table to the play area's old rectangle.
            engine::Canvas::ForceUpdateCanvases();
            if (auto* f = root->gameObject()->GetComponent<shell::PerspectiveResolutionHandler>()) f->UpdateAll();
        };
    }

    kit::GameCanvas ui = kit::AddGameCanvas(root);
    auto* settings = ui::MakeButton(ui.rect, "SettingsBtn", ui::At({0.5f, 1}, {0, -110}, {150, 150}), art::GearSprite(),
                                    Color::white, [] {
                                        if (auto* m = Manager()) m->settingBtnFun();
                                    });
    gm->settingsBtn = settings->gameObject();
    auto* hint = ui::MakeLabel(ui.rect, "TiltHint", ui::At({0.5f, 0}, {0, 250}, {1000, 90}),
                               engine::Application::isMobilePlatform()
                                   ? "Tilt your phone to roll the balls"
                                   : "Tilt with the arrow keys or hold the right mouse button",
                               40, {.color = Color(1, 1, 1, 0.9f), .minSize = 22});
    kit::KeepAboveBanner(hint->rectTransform());

    // Later children are drawn over earlier ones, so this order puts the tutorial above the start
    // dialog, and the start dialog above the oops and win screens.
    BuildOutcomes(ui.rect, gm);
    BuildStartDialog(b, ui.rect, gm);
    BuildTutorial(ui.rect, gm);
    gm->startingGameDialog->SetActive(false);

    // Made last so that the black cover lies over everything else on this canvas.
    auto* fade = ui::MakeImage(ui.rect, "FadeIn", ui::Fill(), nullptr, Color(0, 0, 0, 0), false);
    auto* fadeIn = fade->gameObject()->AddComponent<FadeInScreen>();
    fadeIn->cover = fade;
    // The fade starts from OnEnable, so the cover has to begin switched off; turning it on is what
    // plays the fade.
    fade->gameObject()->SetActive(false);
    gm->fadeInScreen = fadeIn;
}

GameObject* Build(TemplateBuilder& b) {
    // Defines the tags before anything is built, because the pockets and balls are given theirs
    // during BuildTable.
    for (const PoolColour& c : kPoolColours) {
        engine::Tags::Define(c.pocketTag);
        engine::Tags::Define(c.ballTag);
    }
    GameObject* root = b.Object("PotTheBall");
    engine::Camera* camera = nullptr;
    // The order matters from here: BuildInterface needs the camera and the table's two sprites,
    // and both later builders fill fields of the manager, so it is created before them.
    BuildCamera(b, root, camera);
    GameObject* gmGo = b.Child(root, "GameManager");
    auto* gm = gmGo->AddComponent<poolGameFunctionalities>();
    gm->winSound = kit::AddSound(gmGo, art::WinChime(), {.volume = 0.8f});
    engine::SpriteRenderer *table = nullptr, *backgroundSprite = nullptr;
    BuildTable(b, root, gm, table, backgroundSprite);
    BuildInterface(b, root, gm, camera, table, backgroundSprite);
    return root;
}

}  // namespace

// Registers the game with its builder and icon painter; the prefab name is the same as that of the
// root object Build creates.
PLENIVO_GAME({
    .name = "Pot The Ball",
    .prefab = "PotTheBall",
    .build = Build,
    .icon = art::DrawIcon,
    .homeCategory = shell::MiniGameData::Category::Puzzle,
});

}  // namespace games::pottheball
