// Match The Food's tree, its designer data (the level list, the option template, the cat's blink, the
// clips), its icon and its registration.
#include <string>
#include <vector>

#include "engine/ui/layout.h"
#include "games/common/confetti.h"
#include "games/common/families/painting.h"
#include "games/common/kit.h"
#include "games/common/spoken_clips.h"
#include "games/puzzles/matchthefood/matchthefood.h"
#include "games/puzzles/matchthefood/matchthefood_art.h"

namespace games::matchthefood {

namespace {

using art::Food;
using engine::Color;
using engine::Vector2;
namespace ui = engine::ui;

// The group name passed with each phrase to kit::SpokenClip.
constexpr const char* kSpeech = "matchthefood";

// The level list: what the cat thinks of, then the options in the order they are offered.
struct LevelDesign {
    // Has to appear among the options exactly once, because BuildLevels finds the right answer by
    // comparing the two. If it were absent, correctIndex would keep its initial value; if it
    // appeared twice, the later place would win.
    Food target;
    std::vector<Food> options;
};
// The first six levels offer three foods and the other ten offer four. Four tiles take 4 * 230 + 3
// * 24 = 992 of the 1040 wide food row; a fifth would need 1246 and overflow it.
const LevelDesign kLevels[] = {
    {Food::Apple, {Food::Apple, Food::Banana, Food::Carrot}},
    {Food::Banana, {Food::Fish, Food::Banana, Food::Egg}},
    {Food::Carrot, {Food::Cheese, Food::Donut, Food::Carrot}},
    {Food::Cheese, {Food::Cheese, Food::Strawberry, Food::Milk}},
    {Food::Pizza, {Food::Burger, Food::Pizza, Food::Grapes}},
    {Food::Donut, {Food::Cupcake, Food::IceCream, Food::Donut}},
    {Food::Strawberry, {Food::Cherries, Food::Strawberry, Food::Apple, Food::Watermelon}},
    {Food::Watermelon, {Food::Watermelon, Food::Banana, Food::Pizza, Food::Cheese}},
    {Food::Burger, {Food::Donut, Food::Pizza, Food::Burger, Food::Cupcake}},
    {Food::IceCream, {Food::Milk, Food::Cupcake, Food::Carrot, Food::IceCream}},
    {Food::Cupcake, {Food::IceCream, Food::Cupcake, Food::Donut, Food::Egg}},
    {Food::Fish, {Food::Fish, Food::Milk, Food::Cheese, Food::Burger}},
    {Food::Egg, {Food::Cheese, Food::Donut, Food::Egg, Food::Milk}},
    {Food::Grapes, {Food::Cherries, Food::Strawberry, Food::Watermelon, Food::Grapes}},
    {Food::Cherries, {Food::Grapes, Food::Cherries, Food::Apple, Food::Strawberry}},
    {Food::Milk, {Food::Milk, Food::IceCream, Food::Egg, Food::Fish}},
};

// Build picks the phrases of these three arrays by index, so a phrase added here is not spoken
// until it is also listed there.
const char* const kPraise[] = {"Well done!", "Great job!", "Yummy!", "You did it!"};
const char* const kWrong[] = {"Oops, try again!", "Not that one!", "The cat wants something else."};
const char* const kAnnouncements[] = {"What is the cat thinking of?", "Feed the hungry cat!", "Find the right food!"};

// Returns one clip per phrase in the order given; an empty list gives an empty vector.
std::vector<std::shared_ptr<engine::AudioClip>> Clips(std::initializer_list<const char*> phrases) {
    std::vector<std::shared_ptr<engine::AudioClip>> clips;
    for (const char* phrase : phrases) clips.push_back(kit::SpokenClip(kSpeech, phrase));
    return clips;
}

// Turns the design table into the component the manager reads. The component is attached to the
// root object, so the returned pointer is a plain reference to it and not something to delete.
FoodLevelData* BuildLevels(engine::GameObject* root) {
    auto* data = root->AddComponent<FoodLevelData>();
    for (const LevelDesign& design : kLevels) {
        FoodLevel level;
        level.targetFood = art::FoodSprite(design.target);
        for (size_t i = 0; i < design.options.size(); ++i) {
            level.foodOptions.push_back(art::FoodSprite(design.options[i]));
            // Records where the target sits among the options. The second level offers Fish,
            // Banana, Egg for the target Banana, so its index becomes 1.
            if (design.options[i] == design.target) level.correctIndex = static_cast<int>(i);
        }
        level.correctFoodNameClip = kit::SpokenClip(kSpeech, art::FoodName(design.target));
        data->levels.push_back(std::move(level));
    }
    return data;
}

// One option: a soft tile with the food's picture, dragged as a whole.
DraggableFood* BuildFoodPrefab(engine::RectTransform* parent) {
    // The tile hangs on the canvas instead of the food row, so this template takes up no slot in
    // the row's layout.
    auto* tile = ui::MakeImage(parent, "FoodOption", ui::Centre({230, 230}), art::OptionTile());
    // The picture starts without a sprite, since the food differs from option to option. A margin
    // of 18 inside the 230 tile leaves 194 for it.
    auto* picture = ui::MakeImage(tile->transform(), "FoodImage", ui::Fill(18), nullptr, Color::white, false);
    picture->preserveAspect = true;
    picture->gameObject()->AddComponent<FoodItem>();
    tile->gameObject()->AddComponent<engine::CanvasGroup>();
    auto* food = tile->gameObject()->AddComponent<DraggableFood>();
    food->foodImage = picture;
    // Switched off so that the template itself does not appear on screen.
    tile->gameObject()->SetActive(false);
    return food;
}

void BuildLoadingPanel(engine::RectTransform* parent, MatchTheFoodManager* gm) {
    auto* panel = ui::MakeImage(parent, "LoadingPanel", ui::Fill(), art::White(), Color(1, 0.72f, 0.42f));
    gm->loadingPanel = panel->gameObject();
    gm->loadingText = ui::MakeLabel(panel->transform(), "LoadingText", ui::Centre({900, 160}, {0, 220}), "Loading...",
                                    110, {.color = Color::white, .fontStyle = engine::FontStyle::Bold});
    auto* circle =
        ui::MakeImage(panel->transform(), "LoadingCircle", ui::Centre({260, 260}, {0, -60}), art::LoadingRing());
    // The fill amount has an effect only in Filled mode. Starting from 0, the ring is invisible
    // until the amount is raised.
    circle->type = engine::Image::Type::Filled;
    circle->fillMethod = engine::Image::FillMethod::Radial360;
    circle->fillAmount = 0;
    gm->loadingCircle = circle;
}

// Children created later are drawn over earlier ones, so the order here is the stacking order:
// kitchen, cat, bubble, plate, food row, drag layer, confetti, hand and finally the loading panel.
// Keep new elements in the place where they should appear.
engine::GameObject* Build(engine::TemplateBuilder& b) {
    engine::GameObject* root = b.Object("MatchTheFood");
    kit::GameCanvas canvas = kit::AddGameCanvas(root);
    auto* gm = root->AddComponent<MatchTheFoodManager>();
    gm->foodData = BuildLevels(root);

    ui::MakeImage(canvas.rect, "Kitchen", ui::Fill(), art::Kitchen(), Color::white, false);

    auto* cat =
        ui::MakeImage(canvas.rect, "Cat", ui::Centre({520, 520}, {-230, 300}), art::Cat(0), Color::white, false);
    auto* blink = cat->gameObject()->AddComponent<CatBlinkOptimized>();
    blink->catImage = cat;
    // Open, half shut, shut, half shut. The open frame is not repeated at the end, since a return
    // to the first entry closes the blink.
    blink->blinkSprites = {art::Cat(0), art::Cat(1), art::Cat(2), art::Cat(1)};
    gm->catImage = cat;

    auto* bubble = ui::MakeImage(canvas.rect, "StartupThoughtBubble", ui::Centre({460, 430}, {220, 560}),
                                 art::ThoughtBubble(), Color::white, false);
    // The offset lifts the food into the main body of the cloud, above its trail of puffs. The
    // sprite is left empty because it depends on the level.
    auto* thought = ui::MakeImage(bubble->transform(), "TargetFood", ui::Centre({250, 250}, {15, 40}), nullptr,
                                  Color::white, false);
    thought->preserveAspect = true;
    gm->startupThoughtBubble = bubble;
    // This field and thoughtBubbleImage point to the same Image, so a change made through one
    // shows through the other.
    gm->targetFoodImage = thought;
    gm->thoughtBubbleImage = thought;

    auto* plate = ui::MakeImage(canvas.rect, "Plate", ui::Centre({580, 360}, {0, -200}), art::Plate());
    gm->plateImage = plate;
    gm->plateArea = plate->gameObject()->AddComponent<PlateArea>();

    auto* row = ui::MakeRect(canvas.rect, "FoodRow", ui::Centre({1040, 250}, {0, -620}));
    auto* layout = row->gameObject()->AddComponent<engine::HorizontalLayoutGroup>();
    layout->spacing = 24;
    layout->childAlignment = engine::TextAnchor::MiddleCenter;
    // The layout neither resizes nor stretches its children, so tiles keep their 230 size and sit
    // together in the middle with gaps of 24, whether there are three or four.
    layout->childControlWidth = layout->childControlHeight = false;
    layout->childForceExpandWidth = layout->childForceExpandHeight = false;
    gm->foodParent = row;
    gm->foodPrefab = BuildFoodPrefab(canvas.rect);

    // Lies above the plate and the food row, so a food moved into it is drawn over both.
    gm->dragLayer = ui::MakeRect(canvas.rect, "DragLayer", ui::Fill());
    gm->confettiEffect = kit::AddConfetti(canvas.rect);

    // The fingertip at the hand's pivot: the hand is placed on the point it shows.
    auto* hand = ui::MakeImage(canvas.rect, "TutorialHand", ui::Centre({190, 190}), kit::PointingHandSprite(),
                               Color::white, false);
    hand->rectTransform()->SetPivot(kit::PointingHandSprite()->normalizedPivot());
    // The hand is drawn above the foods. If it took raycasts, it would catch touches meant for the
    // food beneath it.
    hand->gameObject()->AddComponent<engine::CanvasGroup>()->SetBlocksRaycasts(false);
    gm->tutorialHand = hand->rectTransform();

    // Comes after the other canvas children so that the panel covers them while loading.
    BuildLoadingPanel(canvas.rect, gm);

    auto* sounds = engine::GameObject::Create("MatchTheFoodSoundManager", root->transform())
                       ->AddComponent<MatchTheFoodSoundManager>();
    sounds->touchSound = art::TouchSound();
    sounds->dropSound = art::DropSound();
    sounds->wrongMatchClips = Clips({kWrong[0], kWrong[1], kWrong[2]});
    sounds->completePhrasesClips = Clips({kPraise[0], kPraise[1], kPraise[2], kPraise[3]});
    sounds->announcementClips = Clips({kAnnouncements[0], kAnnouncements[1], kAnnouncements[2]});
    return root;
}

}  // namespace

// Build and DrawIcon are handed over as functions and are not called here; the scene and the icon
// are made when the framework calls them.
PLENIVO_GAME({
    .name = "Match The Food",
    .build = Build,
    .icon = art::DrawIcon,
    .homeCategory = shell::MiniGameData::Category::Puzzle,
});

}  // namespace games::matchthefood
