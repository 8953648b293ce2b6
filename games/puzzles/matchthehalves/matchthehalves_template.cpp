// Match The Halves' tree: the manager object with its five behaviours, the rows, the drag layer,
// the finished pictures' row, the pooled holder and picture templates, the hand, the confetti; its
// designer data (eight levels of our twelve vehicles and the spoken clip sets), its icon and its
// registration.
#include <string>
#include <vector>

#include "games/common/kit.h"
#include "games/common/spoken_clips.h"
#include "games/puzzles/matchthehalves/matchthehalves.h"
#include "games/puzzles/matchthehalves/matchthehalves_art.h"

namespace games::matchthehalves {

namespace {

using engine::Color;
using engine::GameObject;
namespace ui = engine::ui;

constexpr const char* kClips = "matchthehalves";
// The sizes keep the proportions of the art: 240 by 180 matches the 320 by 240 picture, and 240 by
// 90 matches a half of 320 by 120. Other ratios would stretch the vehicles. The holder is 10
// larger each way, so 5 of the card shows around a half.
const engine::Vector2 kHalfSize{240, 90}, kHolderSize{250, 100}, kPictureSize{240, 180};

// The values are passed to the art functions as vehicle numbers, so their order must stay that of
// art::VehicleName and of the cases that draw them.
enum Vehicle { Car, Bus, FireTruck, PoliceCar, Taxi, Ambulance, Tractor, Train, Truck, RaceCar, IceCreamVan, Jeep };

// The first four levels bring in each of the twelve vehicles once, and the next three go through
// all twelve again. The tests rely on two vehicles in the first level, three in the second and at
// least eight levels in all.
const std::vector<std::vector<int>> kLevels = {
    {Car, Bus},
    {FireTruck, PoliceCar, Taxi},
    {Ambulance, Tractor, Train},
    {Truck, RaceCar, IceCreamVan, Jeep},
    {Car, FireTruck, Tractor, RaceCar},
    {Bus, PoliceCar, Train, IceCreamVan},
    {Taxi, Ambulance, Truck, Jeep},
    {Car, Train, PoliceCar, IceCreamVan},
};

std::vector<std::shared_ptr<engine::AudioClip>> Clips(std::initializer_list<const char*> phrases) {
    std::vector<std::shared_ptr<engine::AudioClip>> out;
    for (const char* phrase : phrases) out.push_back(kit::SpokenClip(kClips, phrase));
    return out;
}

// Turns the lists of numbers into the level manager's data, keeping their order. The displayed
// name is also the phrase the spoken clip is looked up by, so renaming a vehicle in the art asks
// for a different clip too.
std::vector<VehicleLevelData> Levels() {
    std::vector<VehicleLevelData> levels;
    for (const auto& ids : kLevels) {
        VehicleLevelData level;
        for (int v : ids)
            level.vehicles.push_back({.vehicleName = art::VehicleName(v),
                                      .topSprite = art::Top(v),
                                      .bottomSprite = art::Bottom(v),
                                      .fullSprite = art::Full(v),
                                      .vehicleNameClip = kit::SpokenClip(kClips, art::VehicleName(v))});
        levels.push_back(std::move(level));
    }
    return levels;
}

// A holder of a row, its half's image as its first child.
GameObject* HolderTemplate(engine::RectTransform* parent, const std::string& name) {
    auto* holder = ui::MakeImage(parent, name, ui::Centre(kHolderSize), art::Slot(), Color::white);
    holder->raycastTarget = false;
    // The half gets no sprite here, because one template serves every vehicle. The card behind it
    // is kept out of raycasts, so it cannot take the pointer from the half.
    auto* half = ui::MakeImage(holder->transform(), "Half", ui::Centre(kHalfSize), nullptr, Color::white);
    half->gameObject()->AddComponent<engine::CanvasGroup>();
    half->gameObject()->AddComponent<DraggablePart>();
    return holder->gameObject();
}

GameObject* Build(engine::TemplateBuilder& b) {
    GameObject* root = b.Object("MatchTheHalves");
    kit::MakeCamera(root, 9.6f, Color(0.55f, 0.8f, 1.f));
    kit::GameCanvas ui = kit::AddGameCanvas(root);
    auto* backdrop = ui::MakeImage(ui.rect, "Backdrop", ui::Fill(), art::Backdrop(), Color::white);
    backdrop->raycastTarget = false;
    ui::MakeLabel(ui.rect, "Title", ui::At({0.5f, 1}, {0, -130}, {640, 100}), "Match The Halves", 70,
                  {.color = Color(0.15f, 0.25f, 0.5f), .fontStyle = engine::FontStyle::Bold})
        ->raycastTarget = false;

    auto* templates = ui::MakeRect(ui.rect, "Templates", ui::Fill());
    GameObject* topTemplate = HolderTemplate(templates, "TopPart");
    GameObject* bottomTemplate = HolderTemplate(templates, "BottomPart");
    auto* picture = ui::MakeImage(templates, "CompleteImage", ui::Centre(kPictureSize), nullptr, Color::white);
    picture->raycastTarget = false;
    auto* hand = ui::MakeImage(templates, "TutorialHand", ui::Centre({130, 130}), art::Hand(), Color::white);
    hand->raycastTarget = false;
    hand->gameObject()->AddComponent<engine::CanvasGroup>();
    // Switching off the parent hides all the templates at once, while they stay in the tree for
    // the managers below to refer to.
    templates->gameObject()->SetActive(false);

    auto* idle = ui::MakeRect(ui.rect, "IdleParts", ui::Fill());
    // The three rows are 320, 320 and 200 high around 430, -10 and -440. They cover 270 to 590,
    // -170 to 150 and -540 to -340, so they do not overlap.
    auto* top = ui::MakeRect(ui.rect, "TopRow", ui::Centre({1080, 320}, {0, 430}));
    auto* bottom = ui::MakeRect(ui.rect, "BottomRow", ui::Centre({1080, 320}, {0, -10}));
    auto* pictures = ui::MakeRect(ui.rect, "CompletedImages", ui::Centre({1080, 200}, {0, -440}));
    // Created after the rows, so it follows them in the canvas's child order.
    auto* drag = ui::MakeRect(ui.rect, "DraggableLayer", ui::Fill());
    kit::Confetti* confetti = kit::AddConfetti(ui.rect);

    auto* manager = GameObject::Create("MatchHalvesManager", root->transform());
    auto* pool = manager->AddComponent<MatchTheHalvesObjectPoolManager>();
    pool->topPartPrefab = topTemplate;
    pool->bottomPartPrefab = bottomTemplate;
    pool->completeImagePrefab = picture->gameObject();
    // Idle parts get a parent of their own, apart from the switched-off templates and from the two
    // rows in play.
    pool->canvasTransform = idle->transform();
    pool->completedImagesParent = pictures;
    auto* tutorial = manager->AddComponent<MatchTheHalvesTutorialManager>();
    tutorial->tutorialHandPrefab = hand->gameObject();
    auto* audio = manager->AddComponent<MatchHalvesAudioManager>();
    audio->levelStartClips = Clips({"Match the halves!", "Find the other half!", "Put the vehicles together!"});
    audio->wrongMatchClips = Clips({"Oops, try again!", "Not that one!", "Try another one!"});
    audio->completeClips = Clips({"Well done!", "Great job!", "Super!", "You did it!"});
    auto* levels = manager->AddComponent<MatchTheHalvesLevelManager>();
    levels->levels = Levels();
    levels->topParent = top;
    levels->bottomParent = bottom;
    levels->draggableLayer = drag;
    levels->completedImagesParent = pictures;
    // At this pitch four holders take 3 * 260 + 250 = 1030 of the row's 1080. A fifth would need
    // 1290.
    levels->xSpacing = 260.f;  // four vehicles fit across the portrait screen
    auto* gm = manager->AddComponent<MatchHalvesGameManager>();
    gm->canvas = ui.canvas;
    // Despite the field's name this is the confetti object already in the tree, not a template to
    // copy. The tests watch this same object to see it play.
    gm->confettiPrefab = confetti;
    return root;
}

}  // namespace

// The tests open the game by this exact name, so a change here has to be made there too.
PLENIVO_GAME({
    .name = "Match The Halves",
    .build = Build,
    .icon = art::DrawIcon,
    .homeCategory = shell::MiniGameData::Category::Puzzle,
});

}  // namespace games::matchthehalves
