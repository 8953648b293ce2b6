/*
 * Builds the shell's splash and home scenes in code and gives the home its behaviours.
 * RegisterShell names the templates and the two scenes; after that the scene manager calls
 * BuildSplash or BuildHome when it loads one. BuildHome creates the canvas, the list controller,
 * the switched-off start-up objects and the pop-ups, and links them through their fields, which
 * fixes the order of several of its steps. At run time HomeKeys handles Back and the game asked
 * for at launch, while CategoryTiles and FeaturedLauncher reach the games through
 * ScrollListController, whose records also give the category counts.
 */
#include "shell/home_scene.h"

#include <set>

#include "engine/assets/assets.h"
#include "engine/assets/icons.h"
#include "engine/assets/shapes.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/synth.h"
#include "engine/core/application.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/ui/builders.h"
#include "engine/ui/ui.h"
#include "shell/ad_gateway.h"
#include "shell/builtin_resources.h"
#include "shell/catalogue.h"
#include "shell/deep_links.h"
#include "shell/dynamic_games.h"
#include "shell/favourites.h"
#include "shell/game_canvas.h"
#include "shell/game_item_ui.h"
#include "shell/game_loop.h"
#include "shell/home_icons.h"
#include "shell/home_panels.h"
#include "shell/icon_cache.h"
#include "shell/launch_controller.h"
#include "shell/loading.h"
#include "shell/localization_manager.h"
#include "shell/mystery_box.h"
#include "shell/next_game.h"
#include "shell/performance.h"
#include "shell/screen_fit.h"
#include "shell/startup.h"
#include "shell/ui_manager.h"

namespace shell {

using namespace engine;
namespace ui = engine::ui;

// The game to enter at launch, or empty for none. HomeKeys::Update takes the name out on its one
// attempt, so later frames and a return to the home do not enter the game again.
std::string HomeScene::startGame;

namespace {

const Color kInk(0.22f, 0.16f, 0.35f, 1.f);
const Color kCard(1.f, 1.f, 1.f, 0.96f);

// The position is measured from the parent's centre; the header's buttons pass {0, 0} and are
// placed again afterwards with PlaceRect. Those buttons also pass an empty label and get a picture
// from AddButtonIcon.
Button* AddButton(GameObject* parent, const std::string& name, const std::string& label, Vector2 pos, Vector2 size,
                  Color color, std::function<void()> onClick) {
    GameObject* go = GameObject::Create(name, (parent)->transform());
    ui::PlaceRect(go, {{0.5f, 0.5f}, {0.5f, 0.5f}, pos, size, {0.5f, 0.5f}});
    Image* image = ui::AddImage(go, Shapes::RoundedRect(128, 128, 40), color);
    auto* button = go->AddComponent<Button>();
    button->targetGraphic = image;
    // An empty function is not registered, because calling an empty std::function throws.
    if (onClick) button->onClick.AddListener(std::move(onClick));
    GameObject* text = GameObject::Create("Label", (go)->transform());
    ui::PlaceRect(text, ui::Fill());
    ui::AddLabel(text, label, 48, {.color = Color::white});
    return button;
}

// The picture a header button shows in place of a label.
void AddButtonIcon(Button* button, std::shared_ptr<Sprite> picture) {
    GameObject* icon = GameObject::Create("Icon", button->gameObject()->transform());
    ui::PlaceRect(icon, ui::Fill(14));
    ui::AddImage(icon, std::move(picture), Color::white, false)->preserveAspect = true;
}

// A centred card with a message and buttons, hidden until something shows it.
GameObject* Panel(GameObject* parent, const std::string& name, const std::string& message) {
    GameObject* panel = GameObject::Create(name, (parent)->transform());
    ui::PlaceRect(panel, ui::Fill());
    ui::AddImage(panel, Shapes::Square(4), Color(0, 0, 0, 0.55f));
    // The card has to stay the panel's first child: the callers that add buttons find it with
    // GetChild(0), and BuildRecommendation then finds the "Message" text inside it by name.
    GameObject* card = GameObject::Create("Card", (panel)->transform());
    ui::PlaceRect(card, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {860, 620}, {0.5f, 0.5f}});
    ui::AddImage(card, Shapes::RoundedRect(128, 128, 40), kCard);
    GameObject* text = GameObject::Create("Message", (card)->transform());
    // The message takes the card's upper half, moved 20 down and 80 narrower than the card: 860 -
    // 80 = 780 wide and 310 high. The lower half is left for the buttons, which callers place at
    // negative y.
    ui::PlaceRect(text, {{0, 0.5f}, {1, 1}, {0, -20}, {-80, 0}, {0.5f, 0.5f}});
    ui::AddLabel(text, message, 54, {.color = kInk});
    panel->SetActive(false);
    return panel;
}

// The name's hash picks one of eight colours, so a name keeps its colour from call to call: a hash
// of 19 gives 19 % 8 = 3, the orange. Different names may share a colour. std::hash values can
// differ between standard libraries, so the colour must not be relied on across platforms.
Color TileColour(const std::string& name) {
    static const Color palette[] = {Color(0.95f, 0.42f, 0.52f), Color(0.36f, 0.74f, 0.52f), Color(0.34f, 0.56f, 0.95f),
                                    Color(0.97f, 0.63f, 0.25f), Color(0.68f, 0.45f, 0.92f), Color(0.22f, 0.74f, 0.80f),
                                    Color(0.93f, 0.77f, 0.26f), Color(0.55f, 0.62f, 0.78f)};
    size_t h = std::hash<std::string>{}(name);
    return palette[h % (sizeof(palette) / sizeof(palette[0]))];
}

// A rounded tile with a motif picked from the name, drawn once and kept like a game's own icon.
std::shared_ptr<Sprite> MotifIcon(const std::string& key, const std::string& name, Color colour) {
    // Name and colour are captured by value, so the drawing function stays valid if it is kept
    // past this call. The key is separate from the name because category tiles use keys that begin
    // with "Category", which keeps a category and a game of the same name apart in the cache.
    return IconCache::Get(key, [name, colour](Painter& canvas) { Icons::DrawTile(canvas, name, colour); });
}

// The template behind the game tiles of the home list and the category lists. The root holds two
// siblings: the card with icon, name, tag and download ring, and after it the gift box, which is
// drawn over the card and takes its taps while shown. The icon has no sprite and the name is
// empty, as one template serves many games. The GameItemUI added last gets references to the
// parts, so a new part it should use must be wired there too.
GameObject* BuildTile(TemplateBuilder& b) {
    GameObject* root = b.Object("Tile");
    ui::PlaceRect(root, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 360}, {0.5f, 0.5f}});
    GameObject* card = b.Child(root, "Card");
    ui::PlaceRect(card, ui::Fill());
    Image* cardImage = ui::AddImage(card, Shapes::RoundedRect(128, 128, 36), kCard);
    auto* button = card->AddComponent<Button>();
    button->targetGraphic = cardImage;
    card->AddComponent<UIButtonSmoothScale>();

    GameObject* iconGo = b.Child(card, "Icon");
    ui::PlaceRect(iconGo, {{0.5f, 1}, {0.5f, 1}, {0, -24}, {236, 236}, {0.5f, 1}});
    Image* icon = ui::AddImage(iconGo, nullptr, Color::white);
    icon->preserveAspect = true;

    GameObject* nameGo = b.Child(card, "Name");
    ui::PlaceRect(nameGo, {{0, 0}, {1, 0}, {0, 14}, {-24, 86}, {0.5f, 0}});
    Text* name = ui::AddLabel(nameGo, "", 32, {.color = kInk});
    name->resizeTextForBestFit = true;
    name->resizeTextMinSize = 20;
    name->resizeTextMaxSize = 32;

    GameObject* tag = b.Child(card, "NewTag");
    // Anchor and pivot are both the top right corner, so the offset of 8 lets the tag stick out of
    // the card by 8 units at the top and at the right.
    ui::PlaceRect(tag, {{1, 1}, {1, 1}, {8, 8}, {110, 56}, {1, 1}});
    ui::AddImage(tag, Shapes::RoundedRect(64, 64, 24), Color(0.95f, 0.3f, 0.35f));
    GameObject* tagText = b.Child(tag, "Label");
    ui::PlaceRect(tagText, ui::Fill());
    ui::AddLabel(tagText, "NEW", 28, {.color = Color::white});
    tag->SetActive(false);

    GameObject* download = b.Child(card, "Download");
    ui::PlaceRect(download, {{0.5f, 1}, {0.5f, 1}, {0, -82}, {130, 130}, {0.5f, 1}});
    Image* ring = ui::AddImage(download, Shapes::Ring(128, 0.3f), Color(1, 1, 1, 0.95f));
    ring->type = Image::Type::Filled;
    ring->fillMethod = Image::FillMethod::Radial360;
    ring->fillAmount = 0;
    download->SetActive(false);
    BuildFavouriteMarks(b, card);

    GameObject* gift = b.Child(root, "GiftBox");
    ui::PlaceRect(gift, ui::Fill());
    Image* giftImage = ui::AddImage(gift, Shapes::RoundedRect(128, 128, 36), Color(0.45f, 0.25f, 0.7f, 0.82f));
    auto* giftButton = gift->AddComponent<Button>();
    giftButton->targetGraphic = giftImage;
    GameObject* star = b.Child(gift, "Ribbon");
    ui::PlaceRect(star, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 20}, {150, 150}, {0.5f, 0.5f}});
    ui::AddImage(star, Shapes::Star(128), Color(1.f, 0.82f, 0.3f));
    gift->SetActive(false);

    auto* item = root->AddComponent<GameItemUI>();
    item->icon = icon;
    item->downloadIcon = ring;
    item->bg = nullptr;
    item->nameText = name;
    item->actionButton = button;
    item->giftBoxButton = giftButton;
    item->RewardGiftBox = gift;
    item->NewTag = tag;
    return root;
}

GameObject* MakeCamera(const std::string& name, Color background) {
    GameObject* go = GameObject::Create(name);
    go->SetTag("MainCamera");
    go->transform()->SetPosition(Vector3(0, 0, -10));
    auto* cam = go->AddComponent<Camera>();
    cam->orthographic = true;
    cam->clearFlags = CameraClearFlags::SolidColor;
    cam->backgroundColor = background;
    return go;
}

// The object is switched off before the caller adds components to it, so those are set up on an
// inactive object and do not begin their work until the start-up sequence activates it.
GameObject* Off(const std::string& name) {
    GameObject* go = GameObject::Create(name);
    go->SetActive(false);
    return go;
}

// ---------------------------------------------------------------- the home's rows and pop-ups

// Header 220, featured row 250, category row 170: the list starts below them.
constexpr float kHeaderHeight = 220.f;
constexpr float kFeaturedHeight = 250.f;
constexpr float kCategoryHeight = 170.f;
// 220 + 250 + 170 = 640 units from the top. The main list and the category screens take their
// place from this sum, so a change to a row's height moves them along.
constexpr float kListTop = kHeaderHeight + kFeaturedHeight + kCategoryHeight;
constexpr float kBannerMaskHeight = 170.f;
// Phones see the home's backdrop a shade cooler; tablets get it plain white.
const Color kPhoneTint(0.93f, 0.92f, 1.f, 1.f);

bool IsRegistered(const std::string& name) { return GameRegistry::Find(name) != nullptr; }

// The template of the cookie pop-up, which fills its parent. Later children are drawn over earlier
// ones, so the tap area lies over the cookie, and the slip and the cross lie over the crumbs. The
// parts are handed to the manager's fields here; the two halves, the crumbs and the cross start
// hidden, and showing them is left to the manager.
GameObject* BuildFortuneCookie(TemplateBuilder& b) {
    GameObject* root = b.Object("FortuneCookie");
    ui::PlaceRect(root, ui::Fill());
    ui::AddImage(root, Shapes::Square(4), Color(0.1f, 0.05f, 0.2f, 0.72f));
    auto* manager = root->AddComponent<FortuneCookieManager>();

    GameObject* tapText = b.Child(root, "TapToOpen");
    ui::PlaceRect(tapText, {{0, 0.5f}, {1, 0.5f}, {0, 420}, {0, 140}, {0.5f, 0.5f}});
    ui::AddLabel(tapText, "Tap the cookie!", 72, {.color = Color::white});
    manager->tapToOpenText = tapText;

    // The cookie: whole until the tap cracks it, then its two halves fall apart and let the slip out.
    GameObject* cookie = b.Child(root, "Cookie");
    ui::PlaceRect(cookie, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 60}, {480, 480}, {0.5f, 0.5f}});
    GameObject* whole = b.Child(cookie, "Whole");
    ui::PlaceRect(whole, ui::Fill());
    ui::AddImage(whole, home_icons::WholeFortuneCookie(256), Color::white, false);
    // Both halves get the same rectangle as the whole cookie, so swapping the whole for the halves
    // does not shift the picture. The conditional expression at the end of the loop is an lvalue:
    // it picks the field that receives the object.
    for (bool left : {true, false}) {
        GameObject* half = b.Child(cookie, left ? "LeftHalf" : "RightHalf");
        ui::PlaceRect(half, ui::Fill());
        ui::AddImage(half, home_icons::FortuneCookieHalf(left, 256), Color::white, false);
        half->SetActive(false);
        (left ? manager->leftHalf : manager->rightHalf) = half;
    }
    manager->wholeCookie = whole;
    manager->Cookie = cookie;

    GameObject* tap = b.Child(root, "TapButton");
    ui::PlaceRect(tap, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 60}, {520, 380}, {0.5f, 0.5f}});
    Image* tapArea = ui::AddImage(tap, Shapes::Square(4), Color(1, 1, 1, 0));
    auto* tapButton = tap->AddComponent<Button>();
    tapButton->targetGraphic = tapArea;
    manager->TapButton = tapButton;

    GameObject* crumbs = b.Child(root, "Crumbs");
    ui::PlaceRect(crumbs, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 60}, {0, 0}, {0.5f, 0.5f}});
    const Vector2 bits[] = {{-260, 120}, {250, 150}, {-200, -150}, {230, -120}, {0, 210}, {20, -210}};
    for (size_t i = 0; i < std::size(bits); ++i) {
        GameObject* bit = b.Child(crumbs, "Crumb");
        ui::PlaceRect(bit, {{0.5f, 0.5f}, {0.5f, 0.5f}, bits[i], {60, 60}, {0.5f, 0.5f}});
        ui::AddImage(bit, Shapes::Star(64), Color(1.f, 0.86f, 0.45f));
    }
    crumbs->SetActive(false);
    manager->particles = crumbs;

    GameObject* slip = b.Child(root, "Fortune");
    manager->slip = slip;
    ui::PlaceRect(slip, {{0, 0.5f}, {1, 0.5f}, {0, -300}, {-120, 260}, {0.5f, 0.5f}});
    ui::AddImage(slip, Shapes::RoundedRect(128, 64, 20), Color(1, 1, 0.97f, 0.98f));
    GameObject* slipText = b.Child(slip, "Text");
    ui::PlaceRect(slipText, {{0, 0}, {1, 1}, {0, 0}, {-60, -30}, {0.5f, 0.5f}});
    Text* fortune = ui::AddLabel(slipText, "", 48, {.color = kInk});
    fortune->resizeTextForBestFit = true;
    fortune->resizeTextMinSize = 28;
    fortune->resizeTextMaxSize = 48;
    manager->cookieOpenedText = fortune;

    GameObject* cross = b.Child(root, "CookieCross");
    ui::PlaceRect(cross, {{1, 1}, {1, 1}, {-90, -160}, {130, 130}, {0.5f, 0.5f}});
    Image* crossImage = ui::AddImage(cross, Shapes::Circle(128), Color(0.3f, 0.3f, 0.35f));
    // The button goes on before FortunePopupClose, whose OnEnable looks for it on the same object
    // and gives up if there is none.
    cross->AddComponent<Button>()->targetGraphic = crossImage;
    GameObject* x = b.Child(cross, "X");
    ui::PlaceRect(x, ui::Fill());
    ui::AddLabel(x, "x", 70, {.color = Color::white});
    cross->AddComponent<FortunePopupClose>();
    cross->SetActive(false);
    manager->CookieCross = cross;

    auto* sound = root->AddComponent<AudioSource>();
    sound->clip = synth::Click({.seconds = 0.06f, .frequency = 1400.f, .volume = 0.8f});
    sound->playOnAwake = false;
    manager->breakSound = sound;
    manager->fortuneTextFile = Assets::Text(kFortunesResource);
    return root;
}

// The header's cookie, the pop-up that offers it for a rewarded ad, and the pop-up's template.
void BuildFortune(GameObject* parent, GameObject* header, UIManager* ui) {
    // The button callbacks hold a Ref and check it, because they may be called after the
    // controller is gone, when a raw pointer would dangle.
    Ref<UIManager> uiRef = ui;
    Button* cookie = AddButton(header, "FortuneCookie", "", {0, 0}, {130, 130}, Color(1, 1, 1, 0.25f), [uiRef] {
        if (uiRef) uiRef->CookieCliked();
    });
    // Replaces the centred placement from AddButton. The settings button spans 40 to 170 from the
    // right edge and this one starts at 190, which leaves a gap of 20.
    ui::PlaceRect(cookie->gameObject(), {{1, 0.5f}, {1, 0.5f}, {-190, 0}, {130, 130}, {1, 0.5f}});
    AddButtonIcon(cookie, home_icons::FortuneCookie());

    GameObject* offer = Panel(parent, "FortuneRewardpopup", "Watch a short video to open\na fortune cookie.");
    GameObject* card = offer->transform()->GetChild(0)->gameObject();
    Ref<GameObject> offerRef = offer;
    AddButton(card, "Watch", "Watch", {200, -180}, {320, 130}, Color(0.95f, 0.6f, 0.25f), [uiRef] {
        if (uiRef) uiRef->showRewardedVideo();
    });
    AddButton(card, "Later", "Later", {-200, -180}, {320, 130}, Color(0.55f, 0.55f, 0.7f), [offerRef] {
        if (offerRef) offerRef->SetActive(false);
    });
    ui->FortuneRewardpopup = offer;
    ui->FortuneGift = Assets::Template(HomeScene::kFortuneTemplate);
}

// A category's own list: a hidden screen of copies of its games' tiles, filled once the home list is built.
GameObject* CategoryScreen(GameObject* parent, const std::string& folder, ScrollListController* list) {
    GameObject* screen = GameObject::Create("Category_" + folder, (parent)->transform());
    // Anchored to the whole parent, then shortened by kListTop and moved down by half of it: on a
    // parent 1920 high the screen is 1280 high, with its top 640 below the parent's top and its
    // bottom on the parent's bottom. The main list has the same rectangle, so one can take the
    // place of the other.
    ui::PlaceRect(screen, {{0, 0}, {1, 1}, {0, -kListTop / 2}, {0, -kListTop}, {0.5f, 0.5f}});
    auto* scrollRect = screen->AddComponent<ScrollRect>();
    scrollRect->horizontal = false;
    GameObject* viewport = GameObject::Create("Viewport", (screen)->transform());
    ui::PlaceRect(viewport, ui::Fill());
    ui::AddImage(viewport, Shapes::Square(4), Color::white);
    viewport->AddComponent<Mask>()->showMaskGraphic = false;
    GameObject* content = GameObject::Create("Content", (viewport)->transform());
    // The height starts at 0 and is set by the ContentSizeFitter from the grid. With the pivot on
    // the top edge the content grows downwards, so the first row stays at the top.
    ui::PlaceRect(content, {{0, 1}, {1, 1}, {0, 0}, {0, 0}, {0.5f, 1}});
    auto* grid = content->AddComponent<GridLayoutGroup>();
    content->AddComponent<RightToLeftGrid>();
    // Three columns fill a 1080 wide parent exactly: 3 * 300 + 2 * 36 + 2 * 54 = 1080, so a wider
    // cell or gap needs a smaller padding. Seven tiles make three rows and a content height of 40
    // + 3 * 360 + 2 * 40 + 80 = 1280.
    grid->cellSize = Vector2(300, 360);
    grid->spacing = Vector2(36, 40);
    grid->padding = RectOffset(54, 54, 40, 80);
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 3;
    grid->childAlignment = TextAnchor::UpperCenter;
    content->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    scrollRect->viewport = RectTransform::Of(viewport);
    scrollRect->content = RectTransform::Of(content);
    // Hidden before CategoryTiles is added, so its list, content and folder are set by the time
    // the screen is first shown.
    screen->SetActive(false);

    auto* tiles = screen->AddComponent<CategoryTiles>();
    tiles->list = list;
    tiles->content = content;
    tiles->folder = folder;
    return screen;
}

// The row of category tiles: "All games" and every category the collection has games in. A tap
// shows that category's list and hides the others. Returns the lists.
std::vector<Ref<GameObject>> BuildCategories(GameObject* parent, GameObject* mainList, ScrollListController* list,
                                             Ref<GameObject> favourites) {
    // A strip that scrolls sideways: every tile keeps its full width, however many categories there are.
    GameObject* strip = GameObject::Create("Categories", (parent)->transform());
    ui::PlaceRect(strip, {{0, 1}, {1, 1}, {0, -(kHeaderHeight + kFeaturedHeight)}, {0, kCategoryHeight}, {0.5f, 1}});
    ui::AddImage(strip, Shapes::Square(4), Color::white);
    strip->AddComponent<Mask>()->showMaskGraphic = false;
    auto* scroll = strip->AddComponent<ScrollRect>();
    scroll->vertical = false;
    GameObject* row = GameObject::Create("Content", (strip)->transform());
    ui::PlaceRect(row, {{0, 0}, {0, 1}, {0, 0}, {0, 0}, {0, 0.5f}});
    row->AddComponent<ContentSizeFitter>()->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
    scroll->viewport = RectTransform::Of(strip);
    scroll->content = RectTransform::Of(row);
    auto* layout = row->AddComponent<HorizontalLayoutGroup>();
    layout->spacing = 24;
    layout->padding = RectOffset(40, 40, 14, 14);
    layout->childAlignment = TextAnchor::MiddleLeft;
    layout->childForceExpandWidth = false;
    layout->childForceExpandHeight = false;

    std::vector<std::pair<CategoryData, Ref<GameObject>>> entries;
    std::vector<Ref<GameObject>> lists{mainList};
    entries.push_back({CategoryData{"All games", std::to_string(list->gameItems.size()),
                                    MotifIcon("Category All games", "All games", Color(0.62f, 0.5f, 0.95f))},
                       mainList});
    for (const auto& [folder, shown] : HomeScene::Categories()) {
        int count = 0;
        // Counts by the record's folder, the same comparison that CategoryTiles::Fill uses to
        // choose its tiles, so the two have to change together. A folder with no records gets
        // neither a tile nor a screen.
        for (const MiniGameData& record : list->gameItems) count += record.folder == folder ? 1 : 0;
        if (count == 0) continue;
        GameObject* screen = CategoryScreen(parent, folder, list);
        lists.push_back(screen);
        entries.push_back(
            {CategoryData{shown, std::to_string(count), MotifIcon("Category " + shown, shown, TileColour(shown))},
             screen});
    }
    // A second pass, since each tile needs the complete set of lists to know which ones to hide.
    for (auto& [data, target] : entries) {
        GameObject* tile = GameObject::Create("Category " + data.categoryName, (row)->transform());
        ui::PlaceRect(tile, {{0, 0.5f}, {0, 0.5f}, {0, 0}, {300, 140}, {0.5f, 0.5f}});
        auto* element = tile->AddComponent<LayoutElement>();
        element->SetMinWidth(300);
        element->SetPreferredWidth(300);
        element->SetPreferredHeight(140);
        Image* card = ui::AddImage(tile, Shapes::RoundedRect(128, 64, 28), kCard);
        auto* button = tile->AddComponent<Button>();
        button->targetGraphic = card;
        GameObject* iconGo = GameObject::Create("Icon", (tile)->transform());
        ui::PlaceRect(iconGo, {{0, 0.5f}, {0, 0.5f}, {16, 0}, {108, 108}, {0, 0.5f}});
        Image* icon = ui::AddImage(iconGo, nullptr, Color::white);
        GameObject* nameGo = GameObject::Create("Name", (tile)->transform());
        ui::PlaceRect(nameGo, {{0, 0.5f}, {1, 1}, {62, -4}, {-140, 0}, {0.5f, 0.5f}});
        Text* name = ui::AddLabel(nameGo, "", 34, {.color = kInk, .alignment = TextAnchor::MiddleLeft});
        name->resizeTextForBestFit = true;
        name->resizeTextMinSize = 20;
        name->resizeTextMaxSize = 34;
        GameObject* countGo = GameObject::Create("Count", (tile)->transform());
        ui::PlaceRect(countGo, {{0, 0}, {1, 0.5f}, {62, 6}, {-140, 0}, {0.5f, 0.5f}});
        Text* count = ui::AddLabel(countGo, "", 30,
                                   {.color = Color(0.45f, 0.4f, 0.6f, 1.f), .alignment = TextAnchor::MiddleLeft});

        auto* category = tile->AddComponent<CategoryItemUi>();
        category->icon = icon;
        category->nameText = name;
        category->count = count;
        category->actionButton = button;
        // With lists for main, toys and food, the Toys tile hides main, food and the favourites
        // screen. The favourites are added apart because they have no tile in this row and so are
        // not among the lists.
        std::vector<Ref<GameObject>> hide;
        for (const auto& other : lists)
            if (other != target) hide.push_back(other);
        hide.push_back(favourites);
        category->Setup(data, target.get(), std::move(hide));
    }
    return lists;
}

GameObject* BuildFeaturedLauncher(TemplateBuilder& b, const std::string& gameName) {
    GameObject* root = b.Object("Featured " + gameName);
    root->AddComponent<FeaturedLauncher>()->gameName = gameName;
    return root;
}

// Two featured cards for games of our own; each enters its game through the game's tile.
void BuildFeatured(GameObject* parent) {
    GameObject* row = GameObject::Create("Featured", (parent)->transform());
    ui::PlaceRect(row, {{0, 1}, {1, 1}, {0, -kHeaderHeight}, {0, kFeaturedHeight}, {0.5f, 1}});
    int placed = 0;
    for (const std::string& name : HomeScene::FeaturedGames()) {
        // Names without a registered game are passed over, so a later name moves up: if the first
        // is absent, the second and third fill the two places.
        if (!IsRegistered(name) || placed == 2) continue;
        const float x = placed == 0 ? -252.f : 252.f;
        ++placed;
        GameObject* card = GameObject::Create("Feature " + name, (row)->transform());
        ui::PlaceRect(card, {{0.5f, 0.5f}, {0.5f, 0.5f}, {x, 0}, {480, 210}, {0.5f, 0.5f}});
        Image* bg =
            ui::AddImage(card, Shapes::Gradient(8, 64, TileColour(name), Color(1, 1, 1, 1), false), Color::white);
        auto* button = card->AddComponent<Button>();
        button->targetGraphic = bg;
        card->AddComponent<Mask>();
        GameObject* iconGo = GameObject::Create("Icon", (card)->transform());
        ui::PlaceRect(iconGo, {{0, 0.5f}, {0, 0.5f}, {18, 0}, {176, 176}, {0, 0.5f}});
        Image* icon = ui::AddImage(iconGo, nullptr, Color::white);
        GameObject* logoGo = GameObject::Create("Logo", (card)->transform());
        ui::PlaceRect(logoGo, {{1, 1}, {1, 1}, {-18, -18}, {56, 56}, {1, 1}});
        Image* logo = ui::AddImage(logoGo, nullptr, Color::white);
        GameObject* title = GameObject::Create("Title", (card)->transform());
        ui::PlaceRect(title, {{0, 0}, {1, 1}, {110, 0}, {-250, -40}, {0.5f, 0.5f}});
        Text* text = ui::AddLabel(title, "", 40, {.color = kInk, .alignment = TextAnchor::MiddleLeft});
        // The localisation object is still switched off while the home is built, so LocaliseText
        // shows the name for now and has it follow the language once the manager is awake.
        LocaliseText(text, name);
        text->resizeTextForBestFit = true;
        text->resizeTextMinSize = 24;
        text->resizeTextMaxSize = 40;

        const std::string templateName = HomeScene::kFeaturedTemplatePrefix + name;
        // The check lets the home be built a second time without registering the same name again.
        // The game's name is captured by value, because the template function can run after this
        // loop has ended.
        if (!Assets::HasTemplate(templateName))
            Assets::RegisterTemplate(templateName,
                                     [name](TemplateBuilder& b) { return BuildFeaturedLauncher(b, name); });
        auto* feature = card->AddComponent<FeatureItemUi>();
        feature->icon = icon;
        feature->logo = logo;
        feature->actionButton = button;
        feature->Setup(FeatureGameData{HomeScene::IconOf(name), Shapes::Star(64, 5, 0.45f, Color(1.f, 0.82f, 0.3f)),
                                       Assets::Template(templateName)});
    }
    // The empty row is hidden but its 250 units stay reserved, since kListTop is a constant.
    if (placed == 0) row->SetActive(false);
}

// The recommendation pop-up over the home, with its list of our own games.
void BuildRecommendation(GameObject* parent) {
    GameObject* panel = Panel(parent, "RecommendPanel", "");
    panel->name = "RecommendPanel";
    GameObject* card = panel->transform()->GetChild(0)->gameObject();
    Text* title = card->transform()->Find("Message")->gameObject()->GetComponent<Text>();
    // The title has the card's top band to itself, above the game's icon.
    ui::PlaceRect(title->gameObject(), {{0, 1}, {1, 1}, {0, -36}, {-80, 140}, {0.5f, 1}});
    title->fontSize = 50;
    title->resizeTextForBestFit = true;
    title->resizeTextMinSize = 30;
    title->resizeTextMaxSize = 50;
    GameObject* iconGo = GameObject::Create("Icon", (card)->transform());
    ui::PlaceRect(iconGo, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 10}, {220, 220}, {0.5f, 0.5f}});
    Image* icon = ui::AddImage(iconGo, nullptr, Color::white);
    icon->preserveAspect = true;

    GameObject* holder = GameObject::Create("RecommendPopUp", (parent)->transform());
    auto* popup = holder->AddComponent<RecommendPopUp>();
    Ref<RecommendPopUp> popupRef = popup;
    Button* play = AddButton(card, "Play", "Play", {200, -210}, {320, 120}, Color(0.36f, 0.74f, 0.52f), [popupRef] {
        if (popupRef) popupRef->PlayRecommended();
    });
    AddButton(card, "Close", "Not now", {-200, -210}, {320, 120}, Color(0.55f, 0.55f, 0.7f), [popupRef] {
        if (popupRef) popupRef->ClosePanel();
    });
    popup->PanelToShow = panel;
    popup->GameTitle = title;
    popup->GameIcon = icon;
    popup->PlayButton = play->gameObject();
    for (const std::string& name : HomeScene::RecommendedGames()) {
        const GameRegistration* reg = GameRegistry::Find(name);
        if (!reg) continue;
        // The title is put together in the language of the moment it shows.
        popup->RecomendedGames.push_back({"", name, HomeScene::IconOf(name)});
    }
}

// The strip kept for the banner at the bottom of the home, over the end of the list.
GameObject* BuildBannerMask(GameObject* parent) {
    GameObject* mask = GameObject::Create("Bannermask", (parent)->transform());
    ui::PlaceRect(mask, {{0, 0}, {1, 0}, {0, 0}, {0, kBannerMaskHeight}, {0.5f, 0}});
    ui::AddImage(mask, Shapes::Gradient(8, 64, Color(0.9f, 0.88f, 0.98f, 0.98f), Color(0.97f, 0.95f, 1.f, 0.98f)),
                 Color::white);
    return mask;
}

}  // namespace

namespace {
int IndexOf(std::string_view name) {
    for (int i = 0; i < SceneManager::sceneCountInBuildSettings(); ++i)
        if (SceneManager::NameOfBuildIndex(i) == name) return i;
    return -1;
}
}  // namespace

int HomeScene::splashIndex() { return IndexOf(kSplashScene); }
int HomeScene::homeIndex() { return IndexOf(kHomeScene); }

std::shared_ptr<Sprite> HomeScene::IconOf(const std::string& name) {
    // A game's own picture where it draws one (drawn once and kept), else a motif picked from its name.
    const GameRegistration* registration = GameRegistry::Find(name);
    // A ready picture wins over the game's own drawing, and both win over the motif. The last two
    // are cached under the plain game name, so the tile, the featured card and the recommendation
    // share one picture.
    if (registration && registration->data.icon) return registration->data.icon;
    if (registration && registration->drawIcon) return IconCache::Get(name, registration->drawIcon);
    return MotifIcon(name, name, TileColour(name));
}

std::vector<MiniGameData> HomeScene::CatalogueRecords() {
    std::vector<MiniGameData> records;
    std::set<std::string> known;
    for (const auto& registration : GameRegistry::All()) {
        records.push_back(registration.data);
        known.insert(registration.data.gameName);
    }
    auto builtIn = Resources::Load<TextAsset>(DynamicControl::DynamicGames::kBuiltInResource);
    // Without the built-in manifest, or with one that does not parse, the catalogue is just the
    // registered games.
    if (!builtIn) return records;
    auto manifest = DynamicControl::Manifest::Parse(builtIn->text, nullptr);
    if (!manifest) return records;
    // The game names are read from the first row, starting at 1 because its first cell is passed
    // over. insert().second is true for a new name alone: with Slime registered and cells of
    // Slime, an empty one, Piano and Piano after the first, one placeholder for Piano is added.
    const auto& order = manifest->records[0];
    for (size_t i = 1; i < order.size(); ++i)
        if (!order[i].empty() && known.insert(order[i]).second) {
            // Carries nothing but the name. It counts towards "All games", which uses the number
            // of records, but no folder is set that would put it in a category.
            MiniGameData placeholder;
            placeholder.gameName = order[i];
            records.push_back(std::move(placeholder));
        }
    return records;
}

void HomeScene::BuildSplash() {
    MakeCamera("SplashCamera", Color(0.55f, 0.45f, 0.85f, 1.f));
    GameObject* canvasGo = GameObject::Create("SplashCanvas");
    AddPortraitCanvas(canvasGo, 0);
    GameObject* bg = GameObject::Create("Background", (canvasGo)->transform());
    ui::PlaceRect(bg, ui::Fill());
    ui::AddImage(bg, Shapes::Gradient(8, 256, Color(0.98f, 0.78f, 0.9f, 1.f), Color(0.55f, 0.48f, 0.95f, 1.f)),
                 Color::white);
    GameObject* star = GameObject::Create("Logo", (canvasGo)->transform());
    ui::PlaceRect(star, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 180}, {360, 360}, {0.5f, 0.5f}});
    ui::AddImage(star, Shapes::Star(256), Color(1.f, 0.85f, 0.3f));
    GameObject* title = GameObject::Create("Title", (canvasGo)->transform());
    ui::PlaceRect(title, {{0, 0.5f}, {1, 0.5f}, {0, -120}, {0, 180}, {0.5f, 0.5f}});
    ui::AddLabel(title, "Plenivo", 130, {.color = Color::white});

    auto* splash = GameObject::Create("Splash")->AddComponent<SplashScreen>();
    splash->homeSceneIndex = homeIndex();
    GameObject::Create("PlayerPrefsHandler")->AddComponent<PlayerPrefsHandler>();
    // Both live for the whole run and keep only their first copy.
    GameObject::Create("DeepLinkManager")->AddComponent<DeepLinkManager>();
    if (!engine::FindObjectOfType<AdvancedDynamicPerformanceOptimizer>(true))
        GameObject::Create("PerformanceOptimizer")->AddComponent<AdvancedDynamicPerformanceOptimizer>();
}

// The order of the steps matters: the list's records are set before BuildCategories counts them,
// the favourites screen exists before the category tiles that hide it, and the game loop exists
// before the "Yes" button that calls it.
void HomeScene::BuildHome() {
    GameObject* camera = MakeCamera("MainCamera", Color(0.95f, 0.92f, 0.99f, 1.f));
    GameObject* events = GameObject::Create("EventSystem");
    events->AddComponent<EventSystem>();

    // The home screen.
    GameObject* screen = GameObject::Create("GamesScreen");
    AddPortraitCanvas(screen, 0);
    // The home's root container: every part of the home and its pop-ups sit in it.
    GameObject* parent = GameObject::Create("Parent", (screen)->transform());
    ui::PlaceRect(parent, ui::Fill());
    ui::AddImage(parent, Shapes::Gradient(8, 256, Color(0.99f, 0.9f, 0.96f, 1.f), Color(0.78f, 0.86f, 1.f, 1.f)),
                 kPhoneTint);
    GameObject* header = GameObject::Create("Header", (parent)->transform());
    // This 220 has to equal kHeaderHeight, from which the rows below take their place.
    ui::PlaceRect(header, {{0, 1}, {1, 1}, {0, 0}, {0, 220}, {0.5f, 1}});
    ui::AddImage(header, Shapes::Gradient(8, 64, Color(0.62f, 0.5f, 0.95f, 1.f), Color(0.85f, 0.5f, 0.85f, 1.f), false),
                 Color::white);
    GameObject* title = GameObject::Create("Title", (header)->transform());
    ui::PlaceRect(title, ui::Fill());
    ui::AddLabel(title, "Plenivo", 92, {.color = Color::white});

    GameObject* scroll = GameObject::Create("MainScroll", (parent)->transform());
    ui::PlaceRect(scroll, {{0, 0}, {1, 1}, {0, -kListTop / 2}, {0, -kListTop}, {0.5f, 0.5f}});
    auto* scrollRect = scroll->AddComponent<ScrollRect>();
    scrollRect->horizontal = false;
    GameObject* viewport = GameObject::Create("Viewport", (scroll)->transform());
    ui::PlaceRect(viewport, ui::Fill());
    ui::AddImage(viewport, Shapes::Square(4), Color::white);
    viewport->AddComponent<Mask>()->showMaskGraphic = false;
    GameObject* content = GameObject::Create("Content", (viewport)->transform());
    ui::PlaceRect(content, {{0, 1}, {1, 1}, {0, 0}, {0, 0}, {0.5f, 1}});
    auto* grid = content->AddComponent<GridLayoutGroup>();
    content->AddComponent<RightToLeftGrid>();
    grid->cellSize = Vector2(300, 360);
    grid->spacing = Vector2(36, 40);
    grid->padding = RectOffset(54, 54, 40, 80);
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 3;
    grid->childAlignment = TextAnchor::UpperCenter;
    content->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    scrollRect->viewport = RectTransform::Of(viewport);
    scrollRect->content = RectTransform::Of(content);

    // The quit screen and the two version-gate panels sit over the list.
    GameObject* exitScreen = Panel(parent, "ExitScreen", "Leave Plenivo?");
    GameObject* updatePanel = Panel(parent, "UpdateVersionPopUpPanel", "A new version is available.");
    GameObject* forcePanel = Panel(parent, "forceUpdateVersionPanel", "Please update to keep playing.");
    Ref<GameObject> exitRef = exitScreen, updateRef = updatePanel;
    AddButton(exitScreen->transform()->GetChild(0)->gameObject(), "No", "No", {-200, -180}, {320, 130},
              Color(0.55f, 0.55f, 0.7f), [exitRef] {
                  if (exitRef) exitRef->SetActive(false);
              });
    AddButton(updatePanel->transform()->GetChild(0)->gameObject(), "Later", "Later", {0, -180}, {360, 130},
              Color(0.55f, 0.45f, 0.9f), [updateRef] {
                  if (updateRef) updateRef->SetActive(false);
              });

    // The loading overlay covers everything until the launch is through.
    GameObject* loadingGo = GameObject::Create("LoadingScreen");
    // A canvas of its own with order 1000 against the home's 0, so it lies over the home whatever
    // is added there.
    AddPortraitCanvas(loadingGo, 1000);
    GameObject* shade = GameObject::Create("Shade", (loadingGo)->transform());
    ui::PlaceRect(shade, ui::Fill());
    ui::AddImage(shade, Shapes::Gradient(8, 256, Color(0.55f, 0.45f, 0.85f, 1.f), Color(0.35f, 0.3f, 0.7f, 1.f)),
                 Color::white);
    GameObject* loadingText = GameObject::Create("Label", (loadingGo)->transform());
    ui::PlaceRect(loadingText, {{0, 0.5f}, {1, 0.5f}, {0, 0}, {0, 160}, {0.5f, 0.5f}});
    ui::AddLabel(loadingText, "Loading...", 72, {.color = Color::white});
    loadingGo->AddComponent<Loading>();

    // What the start-up sequence switches on.
    GameObject* localisation = Off("Localisation");
    localisation->AddComponent<Localizationmanager>();
    GameObject* listing = Off("GamesListing");
    auto* list = listing->AddComponent<ScrollListController>();
    list->itemUIPrefab = Assets::Template(HomeScene::kTileTemplate);
    list->contentPanel = content;
    // Filled here and not when the listing is switched on, because BuildCategories reads the
    // records further down while the listing is still off.
    list->gameItems = CatalogueRecords();
    list->startPointofPositioning = 1 << 20;  // our grid needs no stagger
    list->makeIcon = [](const std::string& name) { return HomeScene::IconOf(name); };
    list->tilesPerFrame = 12;
    GameObject* firebase = Off("Firebase");
    AddBackendServices(firebase);
    GameObject* gameAnalytics = Off("GameAnalytics");
    GameObject* ads = Off("Ads");
    // Sits on the ads object so that its one-second wait begins when the start-up sequence
    // switches the ads on.
    ads->AddComponent<LaunchOverlayFallback>();
    GameObject* nativeAd = Off("NativeAd");
    // Raised while the three objects are still off, so a listener can add its components before
    // anything on them starts.
    HomeScene::servicesNeeded.Invoke(firebase, gameAnalytics, ads);

    GameObject* loopGo = GameObject::Create("GameLoopManager");
    auto* loop = loopGo->AddComponent<GameLoopManager>();
    loop->mainContent = content;
    loop->GamesScreen = screen;
    loop->MainCamera = camera;
    loop->EventSystem = events;
    loop->LoadingSplash = loadingGo;
    loop->ExitScreen = exitScreen;
    loop->localisation = localisation;
    loop->GamesListing = listing;
    auto* keys = loopGo->AddComponent<HomeKeys>();
    keys->mainList = scroll;
    loopGo->AddComponent<IconDelivery>();
    // Answers the next-game buttons of the games' trees.
    GameObject::Create("NextGameBridge")->AddComponent<NextGameBridge>()->debugLogs = false;
    Ref<GameLoopManager> loopRef = loop;
    AddButton(exitScreen->transform()->GetChild(0)->gameObject(), "Yes", "Yes", {200, -180}, {320, 130},
              Color(0.9f, 0.4f, 0.5f), [loopRef] {
                  if (loopRef) loopRef->GameQuit();
              });

    // The home-screen controller, its pop-up panels and the settings control in the header.
    auto* ui = screen->AddComponent<UIManager>();
    ui->MainScreenView = scroll;
    ui->loading = loadingGo;
    HomePanels panels = BuildHomePanels(RectTransform::Of(parent), ui);
    Ref<GameObject> settingsPanel = panels.settingsPanel;
    Button* settings = AddButton(header, "Settings", "", {0, 0}, {130, 130}, Color(1, 1, 1, 0.25f), [settingsPanel] {
        if (settingsPanel) settingsPanel->SetActive(true);
    });
    ui::PlaceRect(settings->gameObject(), {{1, 0.5f}, {1, 0.5f}, {-40, 0}, {130, 130}, {1, 0.5f}});
    AddButtonIcon(settings, home_icons::Gear(Color::white));
    Ref<GameObject> favouriteScreen = BuildFavouritesScreen(RectTransform::Of(parent), list, ui);
    Button* favourites =
        AddButton(header, "Favourites", "", {0, 0}, {130, 130}, Color(1, 1, 1, 0.25f), [favouriteScreen] {
            if (favouriteScreen) favouriteScreen->SetActive(!favouriteScreen->activeSelf());
        });
    ui::PlaceRect(favourites->gameObject(), {{0, 0.5f}, {0, 0.5f}, {40, 0}, {130, 130}, {0, 0.5f}});
    AddButtonIcon(favourites, home_icons::Heart());
    BuildMysteryBoxPanel(RectTransform::Of(parent), ui);
    Ref<UIManager> uiRef = ui;
    Button* mystery = AddButton(header, "MysteryBox", "", {0, 0}, {130, 130}, Color(1, 1, 1, 0.25f), [uiRef] {
        if (uiRef) uiRef->ShowMysteryBox(false);
    });
    ui::PlaceRect(mystery->gameObject(), {{0, 0.5f}, {0, 0.5f}, {190, 0}, {130, 130}, {0, 0.5f}});
    AddButtonIcon(mystery, home_icons::MysteryBox());

    ui->Parent = RectTransform::Of(parent);
    BuildFortune(parent, header, ui);
    std::vector<Ref<GameObject>> lists = BuildCategories(parent, scroll, list, favouriteScreen);
    // Skips the main list, which BuildCategories puts at the front: Back hides the sub-screens and
    // must not hide the list it returns to.
    keys->subScreens.assign(lists.begin() + 1, lists.end());
    keys->subScreens.push_back(favouriteScreen);
    BuildFeatured(parent);
    BuildRecommendation(parent);
    ui->Bannermask = RectTransform::Of(BuildBannerMask(parent));
    // The pop-ups stay above the rows built after them.
    for (const char* name :
         {"FortuneRewardpopup", "RecommendPanel", "FavouriteScreen", "MysteryBoxPanel", "SettingsPanel",
          "LanguagePanel", "RatePanel", "ExitScreen", "UpdateVersionPopUpPanel", "forceUpdateVersionPanel"})
        if (Transform* t = parent->transform()->Find(name)) t->SetAsLastSibling();

    GameObject* holderGo = GameObject::Create("DynamicGames");
    auto* holder = holderGo->AddComponent<DynamicControl::DynamicGames>();
    holder->NativeAd = nativeAd;
    holder->Ads = ads;
    holder->firebase = firebase;
    holder->Gameanalytics = gameAnalytics;
    holder->UpdateVersionPopUpPanel = updatePanel;
    holder->forceUpdateVersionPanel = forcePanel;
}

// Has to run before other scenes are added, because the splash and the home must get build indices
// 0 and 1. It also has to come before either scene is built, as BuildHome looks up the tile and
// fortune templates by name.
void RegisterShell() {
    RegisterBuiltInResources();
    RegisterBuiltInLocalization();
    Assets::RegisterTemplate(HomeScene::kTileTemplate, BuildTile);
    Assets::RegisterTemplate(HomeScene::kFortuneTemplate, BuildFortuneCookie);
    SceneManager::AddScene(HomeScene::kSplashScene, [](Scene) { HomeScene::BuildSplash(); });
    SceneManager::AddScene(HomeScene::kHomeScene, [](Scene) { HomeScene::BuildHome(); });
    // Catches a scene that was added earlier, which would push the shell's two to later indices.
    // It logs and goes on; the registrations above stay in place.
    if (SceneManager::NameOfBuildIndex(0) != HomeScene::kSplashScene ||
        SceneManager::NameOfBuildIndex(1) != HomeScene::kHomeScene)
        Log::Error("[Shell] the splash and home scenes are not build indices 0 and 1; register the shell first");
}

void HomeKeys::Update() {
    GameLoopManager* loop = GameLoopManager::ins.get();
    if (!loop) return;
    // Read before Back() runs, so a press that leaves a game in this frame does not also let the
    // launch game start in it.
    bool atHome = !loop->currentGame && !loop->switching();
    if (Input::GetKeyDown(KeyCode::Escape)) Back();
    // This check and the ones below just return and are made again on the next frame, so the name
    // waits until the start-up is done and the tiles are built.
    if (HomeScene::startGame.empty() || !atHome) return;
    // A game named on the command line is entered as a player would enter it: after the start-up
    // sequence, so the ad system and everything else a game leans on is there.
    if (auto* manifest = DynamicControl::DynamicGames::ins.get(); manifest && !manifest->startupDone()) return;
    ScrollListController* list = ScrollListController::ins.get();
    if (!list || !list->built()) return;
    // Taken out before the tile is looked up, so there is one attempt even if no tile matches. The
    // clear() is needed because the content of a moved-from string is unspecified, and an empty
    // string is what marks the job as done.
    std::string name = std::move(HomeScene::startGame);
    HomeScene::startGame.clear();
    if (GameItemUI* tile = list->FindTile(name)) {
        tile->Unlock();
        tile->ActivatePrefab();
    } else {
        Log::Warning("[Shell] no game named '" + name + "' in the catalogue");
    }
}

// Handles one layer for each press, from the innermost out: the running game, then the exit
// question, then the open category and favourites screens; at the bare home it brings the exit
// question up. Presses during a switch of games are ignored, so a change that is under way is not
// disturbed.
void HomeKeys::Back() {
    GameLoopManager* loop = GameLoopManager::ins.get();
    if (!loop || loop->switching()) return;
    if (GameObject* game = loop->currentGame.get()) {
        // A game with an enabled GameBackKey on an active object deals with the press itself, so
        // nothing more is done here.
        for (GameBackKey* own : game->GetComponentsInChildren<GameBackKey>(false))
            if (own->enabled()) return;
        // The game's own home button, so the game leaves as a tap on it would have it leave.
        for (Button* button : game->GetComponentsInChildren<Button>(false))
            if (button->gameObject()->name == "btnHome" && button->interactable()) {
                // Takes the first active, interactable button of that name and stops, so two such
                // buttons do not both fire. ExitGame below is the way out for a game that has
                // none.
                button->onClick.Invoke();
                return;
            }
        loop->ExitGame();
        return;
    }
    if (loop->ExitScreen && loop->ExitScreen->activeSelf()) {
        loop->ExitScreen->SetActive(false);
        return;
    }
    bool wentBack = false;
    // Goes through all of them without stopping at the first, because the favourites can be open
    // over a category and one press should close both.
    for (const Ref<GameObject>& screen : subScreens)
        if (screen && screen->activeSelf()) {
            screen->SetActive(false);
            wentBack = true;
        }
    if (wentBack) {
        if (mainList) mainList->SetActive(true);
        return;
    }
    if (loop->ExitScreen) loop->ExitScreen->SetActive(true);
}

// The names have to match the registry's, since BuildRecommendation looks each one up and passes
// over those it does not find. The list is built on first use and returned by reference.
const std::vector<std::string>& HomeScene::RecommendedGames() {
    static const std::vector<std::string> games = {"Balloon Pump",  "Money Gun",        "X-Ray Scanner",
                                                   "Calculator",    "Balloon Burst",    "Flower Petals",
                                                   "Biting Mouths", "Recharge Yourself"};
    return games;
}

// Four candidates for the two places: the first two that are registered are shown, so the order
// sets the priority.
const std::vector<std::string>& HomeScene::FeaturedGames() {
    static const std::vector<std::string> games = {"Balloon Pump", "Money Gun", "X-Ray Scanner", "Calculator"};
    return games;
}

// Pairs of folder and shown text: the folder must equal the one in the games' records, while the
// text is what the tile shows, as with "knife" and "Knives". The tiles appear in this order, after
// "All games".
const std::vector<std::pair<std::string, std::string>>& HomeScene::Categories() {
    static const std::vector<std::pair<std::string, std::string>> categories = {
        {"toys", "Toys"},     {"cleaning", "Cleaning"}, {"food", "Food"},    {"puzzles", "Puzzles"},
        {"action", "Action"}, {"crafting", "Crafting"}, {"knife", "Knives"}, {"levels", "Levels"}};
    return categories;
}

void CategoryTiles::Fill() {
    if (filled_ || !list || !content) return;
    if (!list->built()) {
        // Shown before the catalogue exists: filled as soon as it does.
        Ref<CategoryTiles> self = this;
        // The callback holds a Ref, so a destroyed screen is skipped, and a screen hidden in the
        // meantime is left unfilled, with filled_ still false for a later call. If several calls
        // came before the catalogue was built, several callbacks are added, and filled_ lets the
        // first one do the work.
        list->OnPopulateListCompleted.Add([self] {
            if (self && self->gameObject()->activeInHierarchy()) self->Fill();
        });
        return;
    }
    filled_ = true;
    for (const MiniGameData& record : list->gameItems) {
        if (record.folder != folder) continue;
        GameObject* tile = list->GameCreation(record, content.get());
        list->EnsureIcon(tile ? tile->GetComponent<GameItemUI>() : nullptr);
    }
}

// Goes through the game's home tile, so a featured game is entered by way of the same tile as from
// the list. The launcher has no further use after that and destroys its object, whether or not a
// tile was found; a missing tile is logged.
void FeaturedLauncher::Start() {
    ScrollListController* list = ScrollListController::ins.get();
    if (GameItemUI* tile = list ? list->FindTile(gameName) : nullptr)
        tile->ActivatePrefab();
    else
        Log::Warning("[Shell] the featured game '" + gameName + "' has no home tile");
    Destroy(gameObject());
}

// Runs each time the object is enabled, so the earlier listener is removed before a new one is
// added; otherwise showing the cross twice would leave two listeners. A tap destroys the whole
// pop-up, found through the FortuneCookieManager above it in the tree, and not just the cross.
void FortunePopupClose::OnEnable() {
    auto* button = GetComponent<Button>();
    if (!button) return;
    button->onClick.RemoveListener(listener_);
    listener_ = button->onClick.AddListener([this] {
        if (auto* cookie = GetComponentInParent<FortuneCookieManager>(true)) Destroy(cookie->gameObject());
    });
}

// Whether there is an ad layer is asked when the second is over and not when the wait begins,
// which leaves time for one to be set up first. Without one, the loading overlay is hidden here.
void LaunchOverlayFallback::OnEnable() {
    Invoke("HideOverlay", 1.f, [] {
        if (AdGateway::Current()) return;  // the ad layer hides it itself
        if (Loading* loading = Loading::ins.get()) loading->HideLoading();
    });
}

}  // namespace shell
