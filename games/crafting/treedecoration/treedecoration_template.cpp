// Tree Decoration's screen, its designer data, its icon and its registration.
#include <string>

#include "games/common/kit.h"
#include "games/crafting/treedecoration/treedecoration.h"
#include "games/crafting/treedecoration/treedecoration_art.h"

namespace games::treedecoration {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Ref;
using engine::Vector2;
namespace ui = engine::ui;

// Slot heights are 190 apart, so the 160-high items leave gaps of 30. A larger kPageSize would
// leave the extra entries at 0 and stack those items in the middle.
constexpr float kSlotY[kPageSize] = {285, 95, -95, -285};
constexpr int kSnowFlakes = 80, kRainDrops = 90;

// The icon becomes the button's child 0, which matters to the music button: its off mark has to be
// moved in front of it.
engine::Button* RoundButton(engine::Transform* parent, const std::string& name, Vector2 at,
                            std::shared_ptr<engine::Sprite> icon, std::function<void()> onClick) {
    auto* button =
        ui::MakeButton(parent, name, ui::Centre({160, 160}, at), art::RoundButton(), Color::white, std::move(onClick));
    ui::MakeImage(button->transform(), "Icon", ui::Centre({104, 104}), std::move(icon), Color::white, false);
    return button;
}

// A layer of falling flakes or drops, spread over the screen from a fixed seed.
GameObject* MakeWeather(engine::Transform* parent, const std::string& name, std::shared_ptr<engine::Sprite> sprite,
                        int count, Vector2 size, float speed, float sway, uint32_t seed) {
    auto* layer = ui::MakeRect(parent, name, ui::Fill());
    auto* weather = layer->gameObject()->AddComponent<Weather>();
    weather->speed = speed;
    weather->sway = sway;
    for (int k = 0; k < count; ++k) {
        // The second argument keeps the draws for x, y, size and opacity apart. A hash of 0.25
        // puts a flake at x = -270, since 0.25 - 0.5 is scaled by the 1080 width.
        const float x = (kit::Hash01(k, 1, seed) - 0.5f) * 1080.f, y = (kit::Hash01(k, 2, seed) - 0.5f) * 1920.f;
        // A hash of 0.5 gives scale 1. The same scale goes to both sides of the sprite, so a drop
        // keeps its proportions.
        const float s = 0.6f + 0.8f * kit::Hash01(k, 3, seed);
        ui::MakeImage(layer, "Flake" + std::to_string(k), ui::Centre(size * s, {x, y}), sprite,
                      Color(1, 1, 1, 0.55f + 0.45f * kit::Hash01(k, 4, seed)), false);
    }
    // Both kinds of weather start switched off, so a new screen opens dry.
    layer->gameObject()->SetActive(false);
    return layer->gameObject();
}

// Children are made from back to front, since a later sibling is drawn over an earlier one. Moving
// a block changes what covers what: the card must stay behind the tree, and the weather between
// the tree and the controls.
engine::GameObject* Build(engine::TemplateBuilder& b) {
    // The tags are defined first because SetTag uses them further down, on the tree area, the bin
    // and the templates.
    engine::Tags::Define(kTreeTag);
    engine::Tags::Define(kTrashTag);
    for (const auto& d : art::Decorations()) engine::Tags::Define(d.tag);

    GameObject* root = b.Object("TreeDecoration");
    auto* screen = root->AddComponent<TreeDecorationHandler>();
    auto* share = root->AddComponent<ShareSSHandler>();
    // The button callbacks capture these refs by value and test them before each call, so a click
    // with no component behind the ref does nothing.
    Ref<TreeDecorationHandler> ref = screen;
    Ref<ShareSSHandler> shareRef = share;

    kit::GameCanvas canvas = kit::AddGameCanvas(root);
    screen->parentCanvas = canvas.canvas;
    engine::Transform* top = canvas.rect;

    auto* bg = ui::MakeImage(top, "Background", ui::Fill(), art::Background(), Color::white, false);
    share->Bg = bg;

    // The card, seen only in the shared picture: its paper and frame behind the tree.
    auto* card = ui::MakeImage(top, "Card", ui::Fill(), art::CardFrame(), Color::white, false);
    ui::MakeLabel(card->transform(), "Greeting", ui::At({0.5f, 1}, {0, -120}, {1000, 150}), "Merry Christmas!", 96,
                  {.color = Color(1, 0.9f, 0.55f), .fontStyle = engine::FontStyle::Bold});
    // The sharing component keeps the card so that it can be shown for the picture and hidden
    // again.
    card->gameObject()->SetActive(false);
    share->_Card = card->gameObject();

    auto* play = ui::MakeRect(top, "GamePlay", ui::Fill());
    screen->_GamePlayAfterTutorial = play->gameObject();
    ui::MakeImage(play, "Tree", ui::Centre({760, 1069}, {-95, 60}), art::Tree(), Color::white, false);
    // The area is smaller than the tree picture: 80 units in from each side, and its lower edge at
    // y = -160 while the picture reaches down to about -474. It is an empty rect with no image of
    // its own.
    auto* treeArea = ui::MakeRect(play, "TreeArea", ui::Centre({600, 700}, {-95, 190}));
    treeArea->gameObject()->SetTag(kTreeTag);
    screen->treeArea = treeArea;

    // Decoration templates, one per palette item, kept switched off.
    auto* templates = ui::MakeRect(play, "DecorationTemplates", ui::Fill());
    for (const auto& d : art::Decorations()) {
        auto* image = ui::MakeImage(templates, "Decoration_" + d.tag, ui::Centre({130, 130}), d.sprite);
        image->gameObject()->SetTag(d.tag);
        auto* move = image->gameObject()->AddComponent<MoveItemHandler>();
        move->dragStatueEnum = DragStatus::Dragible;
        move->parentCanvas = canvas.canvas;
        screen->moveableItems.emplace_back(image->gameObject());
    }
    // Only the parent is switched off. Each template's own active flag is left alone.
    templates->gameObject()->SetActive(false);

    // Copies made by a tap and copies dropped by a drag have separate parents. The dropped ones
    // come second, so they are drawn over the tapped ones.
    auto* tapped = ui::MakeRect(play, "TappedDecorations", ui::Fill());
    auto* dropped = ui::MakeRect(play, "Decorations", ui::Fill());
    screen->_moveableItemParent = tapped;
    screen->_moveableItemParentAfterTutorial = dropped;
    screen->_instantiatePos = ui::MakeRect(play, "InstantiatePos", ui::Centre({10, 10}, {-95, 200}));

    // It is anchored to the lower left corner and made after both decoration layers, so a
    // decoration dragged over the bin passes behind it.
    auto* trash =
        ui::MakeImage(play, "Trash", ui::At({0, 0}, {140, 470}, {170, 200}), art::Trash(), Color::white, false);
    trash->gameObject()->SetTag(kTrashTag);
    screen->_trash = trash->gameObject();
    screen->trashArea = trash->rectTransform();

    // Weather over the tree, under the controls.
    screen->_snowParticles = MakeWeather(top, "Snow", art::Snowflake(), kSnowFlakes, {34, 34}, 170, 40, 71);
    // Rain falls much faster than snow and has no sway. Its seed differs, so the two layers do not
    // share one scatter.
    screen->_rainParticles = MakeWeather(top, "Rain", art::Raindrop(), kRainDrops, {10, 70}, 1300, 0, 72);
    // This sound sits on the rain layer itself, while the other three sit on the root.
    screen->rainSound = kit::AddSound(screen->_rainParticles.get(), art::Rain(), {.volume = 0.5f, .loop = true});

    // The palette: four items a page, back above, next below.
    auto* palette = ui::MakeImage(top, "Palette", ui::At({1, 0.5f}, {-118, 60}, {215, 1000}), art::PaletteBack(),
                                  Color(1, 1, 1, 0.35f));
    share->_ScrollBg = palette;
    auto* items = ui::MakeRect(palette->transform(), "Items", ui::Centre({215, 1000}));
    const auto& decorations = art::Decorations();
    for (size_t i = 0; i < decorations.size(); ++i) {
        // Every page uses the same four slots: item 5 gets slot 1, y = 95, just as item 1 does.
        // With 18 items, the first 4 go to the on-screen list and 14 to the off-screen list.
        // Nothing is hidden here.
        const float y = kSlotY[i % kPageSize];
        auto* item =
            ui::MakeImage(items, "Item_" + decorations[i].tag, ui::Centre({160, 160}, {0, y}), decorations[i].sprite);
        auto* glow = ui::MakeImage(item->transform(), "Sparkle", ui::Centre({190, 190}), art::Snowflake(),
                                   Color(1, 0.95f, 0.7f, 0.12f), false);
        glow->transform()->SetAsFirstSibling();
        auto* drag = item->gameObject()->AddComponent<ItemDragHandler>();
        drag->parentCanvas = canvas.canvas;
        drag->itemTag = decorations[i].tag;
        drag->itemApearenceParticle = glow->gameObject();
        if (i < static_cast<size_t>(kPageSize))
            screen->scrollItemsOnScreen.emplace_back(item->transform());
        else
            screen->scrollItemsOffScreen.emplace_back(item->transform());
    }
    // The lowest edge of this button is at 390 and the top item ends at 365, so the two do not
    // overlap. The next button mirrors it below.
    auto* back = ui::MakeButton(palette->transform(), "Back", ui::Centre({150, 100}, {0, 440}), art::Arrow(true),
                                Color::white, [ref] {
                                    if (ref) ref->ShowBackItems();
                                });
    auto* next = ui::MakeButton(palette->transform(), "Next", ui::Centre({150, 100}, {0, -440}), art::Arrow(false),
                                Color::white, [ref] {
                                    if (ref) ref->ShowNextItems();
                                });
    screen->backBtn = back->gameObject();
    screen->nextBtn = next->gameObject();

    // The controls along the bottom.
    auto* controls = ui::MakeRect(top, "Controls", ui::At({0.5f, 0}, {0, 190}, {1000, 190}));
    kit::KeepAboveBanner(controls);
    screen->snowBtn = RoundButton(controls, "SnowButton", {-330, 0}, art::SnowIcon(), [ref] {
        if (ref) ref->EnableSnow();
    });
    screen->rainBtn = RoundButton(controls, "RainButton", {-130, 0}, art::RainIcon(), [ref] {
        if (ref) ref->EnableRain();
    });
    // The menu is a child of the controls, so hiding the controls hides it as well. It spans y =
    // 105 to 495, just clear of the settings button, whose top is at 80.
    auto* menu = ui::MakeImage(controls, "SettingsMenu", ui::Centre({190, 390}, {70, 300}), art::PaletteBack(),
                               Color(1, 1, 1, 0.5f));
    Ref<GameObject> menuRef = menu->gameObject();
    RoundButton(controls, "SettingsButton", {70, 0}, art::GearIcon(), [ref, menuRef] {
        if (ref) ref->EnableSettingsMenu(menuRef.get());
    });
    auto* music = RoundButton(menu->transform(), "MusicButton", {0, 90}, art::MusicIcon(), [ref] {
        if (ref) ref->MusicBtnClicked();
    });
    // The music button's first child is the mark shown while the music is off.
    auto* off =
        ui::MakeImage(music->transform(), "OffMark", ui::Centre({120, 120}), art::OffMark(), Color::white, false);
    // RoundButton has already made the icon child 0. Without this move, code that asks for the
    // first child would switch the icon instead of the mark.
    off->transform()->SetAsFirstSibling();
    off->gameObject()->SetActive(false);
    screen->musicBtn = music->gameObject();
    RoundButton(menu->transform(), "ClearButton", {0, -90}, art::ClearIcon(), [ref] {
        if (ref) ref->ClearScreen();
    });
    menu->gameObject()->SetActive(false);
    auto* shareButton = RoundButton(controls, "ShareButton", {330, 0}, art::ShareIcon(), [shareRef] {
        if (shareRef) shareRef->ShareSS();
    });
    share->sharebtn = shareButton->gameObject();

    // These are hidden for the shared picture. The share button and the settings menu need no
    // entry, being children of the controls.
    for (GameObject* o : {palette->gameObject(), controls->gameObject(), trash->gameObject()})
        share->notsharelements.emplace_back(o);
    // The canvas may come without a home or next button, so each is added only if it exists.
    if (canvas.home) share->notsharelements.emplace_back(canvas.home->gameObject());
    if (canvas.next) share->notsharelements.emplace_back(canvas.next->gameObject());

    // The music loops, while the tap and the bin sounds play once per start.
    screen->_backgroundSound = kit::AddSound(root, art::Music(), {.volume = 0.45f, .loop = true});
    screen->tapSound = kit::AddSound(root, art::Tap(), {.volume = 0.7f});
    screen->trashSound = kit::AddSound(root, art::TrashClunk(), {.volume = 0.8f});
    return root;
}

}  // namespace

// The tests enter the game through this name, so a rename here has to be made there as well.
PLENIVO_GAME({
    .name = "Tree Decoration",
    .build = Build,
    .icon = art::DrawIcon,
    .homeCategory = shell::MiniGameData::Category::Casual,
});

}  // namespace games::treedecoration
