// Luck Finder's trees: the host that restarts the game for every level, and the game itself (the
// level markers, the countdown, the two cards and the hidden one behind their shutters, the
// spinning question mark, the next-level screen and the result screen with its eleven endings),
// its designer data, its icon and its registration.
#include <string>
#include <vector>

#include "engine/assets/assets.h"
#include "engine/ui/mask.h"
#include "games/common/kit.h"
#include "games/puzzles/luckfinder/luckfinder.h"
#include "games/puzzles/luckfinder/luckfinder_art.h"

namespace games::luckfinder {

namespace {

using engine::Color;
using engine::GameObject;
namespace ui = engine::ui;

// Shared by the registration and by the host's lookup; the two find each other by this name alone.
constexpr const char* kGameTemplate = "LuckFinderGame";
// Sets the number of markers, and one more than this is the number of endings, because a series
// can score 0 to 10 points.
constexpr int kLevels = 10;
// The card is 20 smaller than its window, which leaves a margin of 10 on each side.
constexpr float kWindow = 300.f, kCard = 280.f;
const Color kInk(0.98f, 0.96f, 1.f);

// Indexed by points, so the order matters and there must be kLevels + 1 entries: 0 points shows
// the first line, 6 the seventh, 10 the last.
const char* const kEndings[] = {
    "Luck is resting today. Tomorrow is yours!",
    "A tiny spark of luck. Keep it glowing!",
    "Luck is only warming up.",
    "A little luck on your side.",
    "Not bad! Luck peeks your way.",
    "Half lucky, half wise.",
    "Luck likes you today!",
    "A lucky streak!",
    "Fortune smiles on you!",
    "Almost perfect luck!",
    "Pure luck! Today is your day!",
};

// A window with its card and the shutter over it; the shutter rolls up out of the window's clip.
engine::Image* BuildWindow(engine::RectTransform* parent, const std::string& name, engine::Vector2 at,
                           engine::Ref<GameObject>* shutterOut) {
    // The frame is 36 larger than the window and so forms a border of 18 around it. It is the
    // parent of both the window and the shutter box.
    auto* frame = ui::MakeImage(parent, name, ui::Centre({kWindow + 36, kWindow + 36}, at),
                                engine::Shapes::RoundedRect(128, 128, 24), Color(0.28f, 0.16f, 0.42f));
    frame->raycastTarget = false;
    auto* window = ui::MakeImage(frame->transform(), "Window", ui::Centre({kWindow, kWindow}),
                                 engine::Shapes::RoundedRect(128, 128, 16), Color(0.12f, 0.08f, 0.2f));
    window->raycastTarget = false;
    // Clips the window's children, the card and the shutter. Without it a shutter moved upwards
    // would stay visible above the window instead of vanishing.
    window->gameObject()->AddComponent<engine::RectMask2D>();
    auto* card = ui::MakeImage(window->transform(), "Card", ui::Centre({kCard, kCard}), art::Picture(0), Color::white);
    // Turned a quarter about the y axis, the card is edge-on and can't be seen until it is turned
    // back. Picture(0) is just a start value; the level's pair replaces it.
    card->transform()->SetLocalRotation(engine::Quaternion::Euler(0, 90, 0));
    auto* shutter =
        ui::MakeImage(window->transform(), "Shutter", ui::Centre({kWindow, kWindow}), art::Shutter(), Color::white);
    // The shutter lies over the card, so it must let taps through or the card's button would not
    // get them.
    shutter->raycastTarget = false;
    *shutterOut = shutter->gameObject();
    // A child of the frame, not of the window, so the mask doesn't clip it. It is added after the
    // window and therefore drawn over the shutter's upper edge.
    auto* box = ui::MakeImage(frame->transform(), "ShutterBox", ui::At({0.5f, 1}, {0, 6}, {kWindow + 60, 56}),
                              art::ShutterBox(), Color::white);
    box->raycastTarget = false;
    return card;
}

// Builds the row of level discs and fills LevelNumbers in level order, so entry i belongs to level
// index i, whose label reads i + 1.
void BuildMarkers(engine::RectTransform* parent, LuckFinderScript* gm) {
    auto* row = ui::MakeRect(parent, "LevelNumbers", ui::At({0.5f, 1}, {0, -300}, {960, 100}));
    for (int i = 0; i < kLevels; ++i) {
        // The offset of 4.5 centres ten discs: the first lies at -423 and the last at 423. With
        // half a disc of 42 the row reaches 465, inside the 480 that the parent has on each side.
        auto* disc = ui::MakeImage(row, "Level" + std::to_string(i + 1), ui::Centre({84, 84}, {(i - 4.5f) * 94.f, 0}),
                                   art::MarkerDisc(), Color::white);
        disc->raycastTarget = false;
        ui::MakeLabel(disc->gameObject(), "Number", ui::Fill(), std::to_string(i + 1), 38,
                      {.color = Color(0.3f, 0.2f, 0.45f), .fontStyle = engine::FontStyle::Bold})
            ->raycastTarget = false;
        // The names are looked up as strings to show a level's state, so renaming a child here
        // means renaming it there too. The ring is larger than the others: its radius is 0.42 of
        // 104, about 44, while the disc's is 0.46 of 84, about 39, so it surrounds the disc and
        // leaves the number readable.
        struct Child {
            const char* name;
            std::shared_ptr<engine::Sprite> sprite;
            float size;
        };
        for (const Child& c :
             {Child{"levelPassedImage", art::Tick(), 84.f}, Child{"levelFailedImage", art::Cross(), 84.f},
              Child{"levelMark", art::MarkRing(), 104.f}}) {
            auto* img = ui::MakeImage(disc->transform(), c.name, ui::Centre({c.size, c.size}), c.sprite, Color::white);
            img->raycastTarget = false;
            // A new marker shows just its number; a tick, a cross or the ring is switched on
            // later.
            img->gameObject()->SetActive(false);
        }
        gm->LevelNumbers.emplace_back(disc->gameObject());
    }
}

// The bar and the clock share a height: the clock ends at -345 and the track starts at -330, so
// the two don't touch.
void BuildCountdown(engine::RectTransform* parent, LuckFinderScript* gm) {
    auto* track = ui::MakeImage(parent, "TimerTrack", ui::At({0.5f, 1}, {50, -420}, {760, 44}),
                                engine::Shapes::RoundedRect(128, 64, 30), Color(0.1f, 0.06f, 0.18f, 0.8f));
    track->raycastTarget = false;
    auto* fill = ui::MakeImage(track->transform(), "TimerFill", ui::Fill(6), engine::Shapes::RoundedRect(128, 64, 26),
                               Color(1.f, 0.78f, 0.25f));
    fill->raycastTarget = false;
    // With a horizontal fill, fillAmount is the part of the width that is drawn, so lowering it
    // from 1 to 0 empties the bar without resizing or moving the object.
    fill->type = engine::Image::Type::Filled;
    fill->fillMethod = engine::Image::FillMethod::Horizontal;
    fill->fillAmount = 1.f;
    gm->timerFillAmountImage = fill;
    auto* clock =
        ui::MakeImage(parent, "Clock", ui::At({0.5f, 1}, {-400, -420}, {110, 110}), art::MarkerDisc(), Color::white);
    clock->raycastTarget = false;
    auto* time = ui::MakeLabel(clock->gameObject(), "Seconds", ui::Fill(), "10", 52,
                               {.color = Color(0.3f, 0.2f, 0.45f), .fontStyle = engine::FontStyle::Bold});
    time->raycastTarget = false;
    gm->timeText = time;
}

void BuildCards(engine::RectTransform* parent, LuckFinderScript* gm) {
    // The tags are defined before SetTag uses them below. They link the cards to the answer: the
    // hidden card carries the tag of the one it matches.
    engine::Tags::Define("luckFinderImage1");
    engine::Tags::Define("luckFinderImage2");
    engine::Ref<LuckFinderScript> ref = gm;
    engine::Image* cards[2] = {BuildWindow(parent, "Window1", {-250, 200}, &gm->shelter1),
                               BuildWindow(parent, "Window2", {250, 200}, &gm->shelter2)};
    for (int i = 0; i < 2; ++i) {
        GameObject* card = cards[i]->gameObject();
        card->SetTag(i == 0 ? "luckFinderImage1" : "luckFinderImage2");
        auto* button = card->AddComponent<engine::Button>();
        button->targetGraphic = cards[i];
        engine::Ref<GameObject> self = card;
        // The listener holds the script by Ref and asks for it at each tap, so a tap that finds no
        // script does nothing.
        button->onClick.AddPersistentListener([ref, self] {
            if (auto* m = ref.get()) m->selectImageBtn(self.get());
        });
    }
    gm->objectImage1 = cards[0];
    gm->objectImage2 = cards[1];
    auto* hidden = BuildWindow(parent, "HiddenWindow", {0, -380}, &gm->shelter3);
    // The hidden card has no button and must not take taps, unlike the two cards above, which need
    // them.
    hidden->raycastTarget = false;
    gm->resultingImage = hidden;
    // The mark's box runs from 5 down to -195, in the gap between the upper frames, which end at
    // 32, and the hidden frame, which starts at -212.
    auto* mark = ui::MakeLabel(parent, "QuestionMark", ui::Centre({200, 200}, {0, -95}), "?", 170,
                               {.color = Color(1.f, 0.85f, 0.3f), .fontStyle = engine::FontStyle::Bold});
    mark->raycastTarget = false;
    auto* spin = mark->gameObject()->AddComponent<shell::PlanetRotate>();
    spin->RotationOrientation = {0, 180, 0};
    // Starts switched off, so the mark stands still until the script enables the spin.
    spin->SetEnabled(false);
    gm->spinningQuestionMark = spin;
}

// Both screens are built after the cards and lie over them. They start hidden, and the script
// shows the one it needs.
void BuildScreens(engine::RectTransform* parent, LuckFinderScript* gm) {
    engine::Ref<LuckFinderScript> ref = gm;
    // Covers the whole canvas, so while it is active a tap anywhere on it moves on and the cards
    // beneath can't be chosen.
    auto* next = ui::MakeButton(parent, "TapToNextLevel", ui::Fill(), nullptr, Color(0.05f, 0.02f, 0.1f, 0.45f), [ref] {
        if (auto* m = ref.get()) m->tapToContinueBtn();
    });
    auto* prompt = ui::MakeLabel(next->gameObject(), "Prompt", ui::Centre({4400, 500}, {0, 0}), "Tap to next level",
                                 300, {.color = kInk, .fontStyle = engine::FontStyle::Bold});
    prompt->raycastTarget = false;
    // The text is laid out large and then shrunk: 4400 by 500 at size 300 becomes 880 by 100 at
    // size 60. The box and the scale have to change together.
    prompt->transform()->SetLocalScale({0.2f, 0.2f, 1});
    next->gameObject()->SetActive(false);
    gm->tapToNextLevel = next->gameObject();

    auto* result = ui::MakeImage(parent, "ResultScreen", ui::Fill(), nullptr, Color(0.05f, 0.02f, 0.1f, 0.7f));
    // Stays the first child of the result screen, because the test reaches the home button through
    // GetChild(0).
    auto* card = ui::MakeImage(result->transform(), "Card", ui::Centre({880, 1080}, {0, -40}),
                               engine::Shapes::RoundedRect(128, 128, 40), Color(0.98f, 0.96f, 1.f));
    ui::MakeImage(card->transform(), "Clover", ui::At({0.5f, 1}, {0, -170}, {260, 260}), art::Clover(), Color::white)
        ->raycastTarget = false;
    const ui::LabelStyle dark{.color = Color(0.3f, 0.18f, 0.45f), .fontStyle = engine::FontStyle::Bold};
    ui::MakeLabel(card->gameObject(), "Title", ui::At({0.5f, 1}, {0, -340}, {800, 90}), "Your Luck", 64, dark);
    gm->scoreText =
        ui::MakeLabel(card->gameObject(), "Score", ui::At({0.5f, 1}, {0, -470}, {800, 160}), "0/10", 140, dark);
    gm->percentageText =
        ui::MakeLabel(card->gameObject(), "Percentage", ui::At({0.5f, 1}, {0, -600}, {800, 90}), "0 % Luck Today", 64,
                      {.color = Color(0.85f, 0.45f, 0.1f), .fontStyle = engine::FontStyle::Bold});
    // The endings share one position and start hidden, so exactly one may be active at a time or
    // the texts would overlap.
    for (int i = 0; i <= kLevels; ++i) {
        auto* ending =
            ui::MakeLabel(card->gameObject(), "Ending" + std::to_string(i), ui::At({0.5f, 1}, {0, -730}, {800, 120}),
                          kEndings[i], 46, {.color = Color(0.35f, 0.3f, 0.4f), .minSize = 30});
        ending->gameObject()->SetActive(false);
        gm->endingTexts.emplace_back(ending->gameObject());
    }
    auto* home = ui::MakeButton(card->transform(), "HomeButton", ui::At({0.5f, 0}, {0, 130}, {420, 140}),
                                engine::Shapes::RoundedRect(128, 128, 60), Color(0.45f, 0.3f, 0.72f), [ref] {
                                    if (auto* m = ref.get()) m->HomeBtnPresses();
                                });
    ui::MakeLabel(home->gameObject(), "Label", ui::Fill(), "Home", 64,
                  {.color = Color::white, .fontStyle = engine::FontStyle::Bold})
        ->raycastTarget = false;
    result->gameObject()->SetActive(false);
    gm->resultScreen = result->gameObject();
}

// Builds the tree that is copied for every level. The script is added first because the builders
// below store their objects in its fields.
GameObject* BuildGame(engine::TemplateBuilder& b) {
    GameObject* root = b.Object(kGameTemplate);
    auto* gm = root->AddComponent<LuckFinderScript>();
    kit::GameCanvas canvas = kit::AddGameCanvas(root);
    auto* backdrop = ui::MakeImage(canvas.rect, "Backdrop", ui::Fill(), art::Backdrop(), Color::white);
    backdrop->raycastTarget = false;
    // The canvas already has content when the backdrop is added, such as the home button, so the
    // backdrop has to move to the front of the child list to be drawn behind it.
    backdrop->transform()->SetSiblingIndex(0);
    ui::MakeLabel(canvas.rect, "Title", ui::At({0.5f, 1}, {0, -130}, {600, 100}), "Luck Finder", 76,
                  {.color = kInk, .fontStyle = engine::FontStyle::Bold})
        ->raycastTarget = false;
    BuildMarkers(canvas.rect, gm);
    BuildCountdown(canvas.rect, gm);
    BuildCards(canvas.rect, gm);
    BuildScreens(canvas.rect, gm);
    gm->homeBtn = canvas.home;
    // Added in index order, which keeps pictures k and k + 1 side by side as a pair. The 24
    // pictures are more than the 20 a series uses, so after a series from pair 0 the next one
    // starts at 20, then 22, and then wraps to 0.
    for (int i = 0; i < art::kPictures; ++i) gm->levelImages.push_back(art::Picture(i));
    gm->flipSound = kit::AddSound(root, art::Flip(), {.volume = 0.8f});
    gm->windowSound = kit::AddSound(root, art::Window(), {.volume = 0.7f});
    // The one sound that loops, so it goes on until it is stopped.
    gm->clockSound = kit::AddSound(root, art::Clock(), {.volume = 0.6f, .loop = true});
    gm->winingSound = kit::AddSound(root, art::Winning(), {.volume = 0.8f});
    return root;
}

GameObject* BuildHost(engine::TemplateBuilder& b) {
    GameObject* root = b.Object("LuckFinder");
    kit::MakeCamera(root, 9.6f, Color(0.16f, 0.1f, 0.32f));
    // Has to record the anti-aliasing level before the host changes it, so it is added ahead of
    // the host.
    root->AddComponent<LuckFinderSettings>();
    auto* host = root->AddComponent<shell::instantiateGame>();
    host->gamePrefab = engine::Assets::Template(kGameTemplate);
    return root;
}

}  // namespace

PLENIVO_REGISTER_GAMES() {
    // Registered under the name that BuildHost asks for; without it the host would have no game to
    // copy.
    engine::Assets::RegisterTemplate(kGameTemplate, BuildGame);
    kit::RegisterGame({.name = "Luck Finder",
                       .prefab = "LuckFinder",
                       .build = BuildHost,
                       .icon = art::DrawIcon,
                       .homeCategory = shell::MiniGameData::Category::Puzzle},
                      PLENIVO_GAME_FOLDER);
}

}  // namespace games::luckfinder
