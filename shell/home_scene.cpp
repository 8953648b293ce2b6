#include "shell/home_scene.h"

#include <set>

#include "engine/app/application.h"
#include "engine/assets/assets.h"
#include "engine/assets/icons.h"
#include "engine/assets/painter.h"
#include "engine/assets/shapes.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/ui/ui.h"
#include "shell/ad_gateway.h"
#include "shell/builtin_resources.h"
#include "shell/catalogue.h"
#include "shell/dynamic_games.h"
#include "shell/favourites.h"
#include "shell/mystery_box.h"
#include "shell/game_item_ui.h"
#include "shell/game_loop.h"
#include "shell/loading.h"
#include "shell/next_game.h"
#include "shell/localization_manager.h"
#include "shell/startup.h"
#include "shell/home_panels.h"
#include "shell/launch_controller.h"
#include "shell/ui_manager.h"

namespace shell {

using namespace engine;

std::function<void(GameObject*, GameObject*, GameObject*)> HomeScene::addServices;
std::string HomeScene::startGame;

namespace {

const Color kInk(0.22f, 0.16f, 0.35f, 1.f);
const Color kCard(1.f, 1.f, 1.f, 0.96f);

RectTransform* Rect(GameObject* go, Vector2 anchorMin, Vector2 anchorMax, Vector2 pos, Vector2 size,
                    Vector2 pivot = {0.5f, 0.5f}) {
    auto* rt = go->GetComponent<RectTransform>();
    if (!rt) rt = go->AddComponent<RectTransform>();
    rt->SetAnchors(anchorMin, anchorMax);
    rt->SetPivot(pivot);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(pos);
    return rt;
}

GameObject* Node(const std::string& name, GameObject* parent) { return GameObject::Create(name, parent->transform()); }

void Stretch(GameObject* go) { Rect(go, {0, 0}, {1, 1}, {0, 0}, {0, 0}); }

Image* AddImage(GameObject* go, std::shared_ptr<Sprite> sprite, Color color, bool sliced = false) {
    auto* image = go->AddComponent<Image>();
    image->sprite = std::move(sprite);
    image->color = color;
    if (sliced) image->type = Image::Type::Sliced;
    return image;
}

Text* AddText(GameObject* go, std::string text, int size, Color color, TextAnchor anchor = TextAnchor::MiddleCenter) {
    auto* t = go->AddComponent<Text>();
    t->text = std::move(text);
    t->fontSize = size;
    t->color = color;
    t->alignment = anchor;
    return t;
}

Canvas* MakeCanvas(GameObject* go, int order) {
    auto* canvas = go->AddComponent<Canvas>();
    canvas->sortingOrder = order;
    auto* scaler = go->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = Vector2(1080, 1920);
    scaler->matchWidthOrHeight = 0.5f;
    go->AddComponent<GraphicRaycaster>();
    return canvas;
}

Button* AddButton(GameObject* parent, const std::string& name, const std::string& label, Vector2 pos, Vector2 size,
                  Color color, std::function<void()> onClick) {
    GameObject* go = Node(name, parent);
    Rect(go, {0.5f, 0.5f}, {0.5f, 0.5f}, pos, size);
    Image* image = AddImage(go, Shapes::RoundedRect(128, 128, 40), color, true);
    auto* button = go->AddComponent<Button>();
    button->targetGraphic = image;
    if (onClick) button->onClick.AddListener(std::move(onClick));
    GameObject* text = Node("Label", go);
    Stretch(text);
    AddText(text, label, 48, Color::white);
    return button;
}

// A centred card with a message and buttons, hidden until something shows it.
GameObject* Panel(GameObject* parent, const std::string& name, const std::string& message) {
    GameObject* panel = Node(name, parent);
    Stretch(panel);
    AddImage(panel, Shapes::Square(4), Color(0, 0, 0, 0.55f));
    GameObject* card = Node("Card", panel);
    Rect(card, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {860, 620});
    AddImage(card, Shapes::RoundedRect(128, 128, 40), kCard, true);
    GameObject* text = Node("Message", card);
    Rect(text, {0, 0.5f}, {1, 1}, {0, -20}, {-80, 0});
    AddText(text, message, 54, kInk);
    panel->SetActive(false);
    return panel;
}

Color TileColour(const std::string& name) {
    static const Color palette[] = {Color(0.95f, 0.42f, 0.52f), Color(0.36f, 0.74f, 0.52f), Color(0.34f, 0.56f, 0.95f),
                                    Color(0.97f, 0.63f, 0.25f), Color(0.68f, 0.45f, 0.92f), Color(0.22f, 0.74f, 0.80f),
                                    Color(0.93f, 0.77f, 0.26f), Color(0.55f, 0.62f, 0.78f)};
    size_t h = std::hash<std::string>{}(name);
    return palette[h % (sizeof(palette) / sizeof(palette[0]))];
}

GameObject* BuildTile(TemplateBuilder& b) {
    GameObject* root = b.Object("Tile");
    Rect(root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 360});
    GameObject* card = b.Child(root, "Card");
    Stretch(card);
    Image* cardImage = AddImage(card, Shapes::RoundedRect(128, 128, 36), kCard, true);
    auto* button = card->AddComponent<Button>();
    button->targetGraphic = cardImage;

    GameObject* iconGo = b.Child(card, "Icon");
    Rect(iconGo, {0.5f, 1}, {0.5f, 1}, {0, -24}, {236, 236}, {0.5f, 1});
    Image* icon = AddImage(iconGo, nullptr, Color::white);
    icon->preserveAspect = true;

    GameObject* nameGo = b.Child(card, "Name");
    Rect(nameGo, {0, 0}, {1, 0}, {0, 14}, {-24, 86}, {0.5f, 0});
    Text* name = AddText(nameGo, "", 32, kInk);
    name->resizeTextForBestFit = true;
    name->resizeTextMinSize = 20;
    name->resizeTextMaxSize = 32;

    GameObject* tag = b.Child(card, "NewTag");
    Rect(tag, {1, 1}, {1, 1}, {8, 8}, {110, 56}, {1, 1});
    AddImage(tag, Shapes::RoundedRect(64, 64, 24), Color(0.95f, 0.3f, 0.35f), true);
    GameObject* tagText = b.Child(tag, "Label");
    Stretch(tagText);
    AddText(tagText, "NEW", 28, Color::white);
    tag->SetActive(false);

    GameObject* download = b.Child(card, "Download");
    Rect(download, {0.5f, 1}, {0.5f, 1}, {0, -82}, {130, 130}, {0.5f, 1});
    Image* ring = AddImage(download, Shapes::Ring(128, 0.3f), Color(1, 1, 1, 0.95f));
    ring->type = Image::Type::Filled;
    ring->fillMethod = Image::FillMethod::Radial360;
    ring->fillAmount = 0;
    download->SetActive(false);
    BuildFavouriteMarks(b, card);

    GameObject* gift = b.Child(root, "GiftBox");
    Stretch(gift);
    Image* giftImage = AddImage(gift, Shapes::RoundedRect(128, 128, 36), Color(0.45f, 0.25f, 0.7f, 0.82f), true);
    auto* giftButton = gift->AddComponent<Button>();
    giftButton->targetGraphic = giftImage;
    GameObject* star = b.Child(gift, "Ribbon");
    Rect(star, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 20}, {150, 150});
    AddImage(star, Shapes::Star(128), Color(1.f, 0.82f, 0.3f));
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

GameObject* Off(const std::string& name) {
    GameObject* go = GameObject::Create(name);
    go->SetActive(false);
    return go;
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

std::vector<MiniGameData> HomeScene::CatalogueRecords() {
    std::vector<MiniGameData> records;
    std::set<std::string> known;
    for (const auto& registration : GameRegistry::All()) {
        records.push_back(registration.data);
        known.insert(registration.data.gameName);
    }
    auto builtIn = Resources::Load<TextAsset>(DynamicControl::DynamicGames::kBuiltInResource);
    if (!builtIn) return records;
    auto manifest = DynamicControl::Manifest::Parse(builtIn->text, nullptr);
    if (!manifest) return records;
    const auto& order = manifest->records[0];
    for (size_t i = 1; i < order.size(); ++i)
        if (!order[i].empty() && known.insert(order[i]).second) {
            MiniGameData placeholder;
            placeholder.gameName = order[i];
            records.push_back(std::move(placeholder));
        }
    return records;
}

void HomeScene::BuildSplash() {
    MakeCamera("SplashCamera", Color(0.55f, 0.45f, 0.85f, 1.f));
    GameObject* canvasGo = GameObject::Create("SplashCanvas");
    MakeCanvas(canvasGo, 0);
    GameObject* bg = Node("Background", canvasGo);
    Stretch(bg);
    AddImage(bg, Shapes::Gradient(8, 256, Color(0.98f, 0.78f, 0.9f, 1.f), Color(0.55f, 0.48f, 0.95f, 1.f)), Color::white);
    GameObject* star = Node("Logo", canvasGo);
    Rect(star, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 180}, {360, 360});
    AddImage(star, Shapes::Star(256), Color(1.f, 0.85f, 0.3f));
    GameObject* title = Node("Title", canvasGo);
    Rect(title, {0, 0.5f}, {1, 0.5f}, {0, -120}, {0, 180});
    AddText(title, "Plenivo", 130, Color::white);

    auto* splash = GameObject::Create("Splash")->AddComponent<SplashScreen>();
    splash->homeSceneIndex = homeIndex();
    GameObject::Create("PlayerPrefsHandler")->AddComponent<PlayerPrefsHandler>();
}

void HomeScene::BuildHome() {
    GameObject* camera = MakeCamera("MainCamera", Color(0.95f, 0.92f, 0.99f, 1.f));
    GameObject* events = GameObject::Create("EventSystem");
    events->AddComponent<EventSystem>();

    // The home screen.
    GameObject* screen = GameObject::Create("GamesScreen");
    MakeCanvas(screen, 0);
    GameObject* bg = Node("Background", screen);
    Stretch(bg);
    AddImage(bg, Shapes::Gradient(8, 256, Color(0.99f, 0.9f, 0.96f, 1.f), Color(0.78f, 0.86f, 1.f, 1.f)), Color::white);
    GameObject* header = Node("Header", screen);
    Rect(header, {0, 1}, {1, 1}, {0, 0}, {0, 220}, {0.5f, 1});
    AddImage(header, Shapes::Gradient(8, 64, Color(0.62f, 0.5f, 0.95f, 1.f), Color(0.85f, 0.5f, 0.85f, 1.f), false),
             Color::white);
    GameObject* title = Node("Title", header);
    Stretch(title);
    AddText(title, "Plenivo", 92, Color::white);

    GameObject* scroll = Node("MainScroll", screen);
    Rect(scroll, {0, 0}, {1, 1}, {0, -110}, {0, -220});
    auto* scrollRect = scroll->AddComponent<ScrollRect>();
    scrollRect->horizontal = false;
    GameObject* viewport = Node("Viewport", scroll);
    Stretch(viewport);
    AddImage(viewport, Shapes::Square(4), Color::white);
    viewport->AddComponent<Mask>()->showMaskGraphic = false;
    GameObject* content = Node("Content", viewport);
    Rect(content, {0, 1}, {1, 1}, {0, 0}, {0, 0}, {0.5f, 1});
    auto* grid = content->AddComponent<GridLayoutGroup>();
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
    GameObject* exitScreen = Panel(screen, "ExitScreen", "Leave Plenivo?");
    GameObject* updatePanel = Panel(screen, "UpdateVersionPopUpPanel", "A new version is available.");
    GameObject* forcePanel = Panel(screen, "forceUpdateVersionPanel", "Please update to keep playing.");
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
    MakeCanvas(loadingGo, 1000);
    GameObject* shade = Node("Shade", loadingGo);
    Stretch(shade);
    AddImage(shade, Shapes::Gradient(8, 256, Color(0.55f, 0.45f, 0.85f, 1.f), Color(0.35f, 0.3f, 0.7f, 1.f)),
             Color::white);
    GameObject* loadingText = Node("Label", loadingGo);
    Rect(loadingText, {0, 0.5f}, {1, 0.5f}, {0, 0}, {0, 160});
    AddText(loadingText, "Loading...", 72, Color::white);
    loadingGo->AddComponent<Loading>();

    // What the start-up sequence switches on.
    GameObject* localisation = Off("Localisation");
    localisation->AddComponent<Localizationmanager>();
    GameObject* listing = Off("GamesListing");
    auto* list = listing->AddComponent<ScrollListController>();
    list->itemUIPrefab = Assets::Template(HomeScene::kTileTemplate);
    list->contentPanel = content;
    list->gameItems = CatalogueRecords();
    list->startPointofPositioning = 1 << 20;  // our grid needs no stagger
    list->makeIcon = [](const std::string& name) -> std::shared_ptr<Sprite> {
        // A game's own picture where it draws one, else a motif picked from its name.
        const GameRegistration* registration = GameRegistry::Find(name);
        if (registration && registration->drawIcon) {
            engine::Painter canvas(256, 256);
            registration->drawIcon(canvas);
            return canvas.ToSprite();
        }
        return Icons::Tile(name, TileColour(name), 256);
    };
    GameObject* firebase = Off("Firebase");
    AddBackendServices(firebase);
    GameObject* gameAnalytics = Off("GameAnalytics");
    GameObject* ads = Off("Ads");
    ads->AddComponent<LaunchOverlayFallback>();
    GameObject* nativeAd = Off("NativeAd");
    if (HomeScene::addServices) HomeScene::addServices(firebase, gameAnalytics, ads);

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
    loopGo->AddComponent<HomeKeys>();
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
    HomePanels panels = BuildHomePanels(RectTransform::Of(screen), ui);
    Ref<GameObject> settingsPanel = panels.settingsPanel;
    Button* settings = AddButton(header, "Settings", "...", {0, 0}, {130, 130}, Color(1, 1, 1, 0.25f), [settingsPanel] {
        if (settingsPanel) settingsPanel->SetActive(true);
    });
    Rect(settings->gameObject(), {1, 0.5f}, {1, 0.5f}, {-40, 0}, {130, 130}, {1, 0.5f});
    Ref<GameObject> favouriteScreen = BuildFavouritesScreen(RectTransform::Of(screen), list, ui);
    Button* favourites = AddButton(header, "Favourites", "<3", {0, 0}, {130, 130}, Color(1, 1, 1, 0.25f), [favouriteScreen] {
        if (favouriteScreen) favouriteScreen->SetActive(!favouriteScreen->activeSelf());
    });
    Rect(favourites->gameObject(), {0, 0.5f}, {0, 0.5f}, {40, 0}, {130, 130}, {0, 0.5f});
    BuildMysteryBoxPanel(RectTransform::Of(screen), ui);
    Ref<UIManager> uiRef = ui;
    Button* mystery = AddButton(header, "MysteryBox", "?", {0, 0}, {130, 130}, Color(1, 1, 1, 0.25f), [uiRef] {
        if (uiRef) uiRef->ShowMysteryBox(false);
    });
    Rect(mystery->gameObject(), {0, 0.5f}, {0, 0.5f}, {190, 0}, {130, 130}, {0, 0.5f});

    GameObject* holderGo = GameObject::Create("DynamicGames");
    auto* holder = holderGo->AddComponent<DynamicControl::DynamicGames>();
    holder->NativeAd = nativeAd;
    holder->Ads = ads;
    holder->firebase = firebase;
    holder->Gameanalytics = gameAnalytics;
    holder->UpdateVersionPopUpPanel = updatePanel;
    holder->forceUpdateVersionPanel = forcePanel;
}

void RegisterShell() {
    RegisterBuiltInResources();
    RegisterBuiltInLocalization();
    Assets::RegisterTemplate(HomeScene::kTileTemplate, BuildTile);
    SceneManager::AddScene(HomeScene::kSplashScene, [](Scene) { HomeScene::BuildSplash(); });
    SceneManager::AddScene(HomeScene::kHomeScene, [](Scene) { HomeScene::BuildHome(); });
    if (SceneManager::NameOfBuildIndex(0) != HomeScene::kSplashScene ||
        SceneManager::NameOfBuildIndex(1) != HomeScene::kHomeScene)
        Log::Error("[Shell] the splash and home scenes are not build indices 0 and 1; register the shell first");
}

void HomeKeys::Update() {
    GameLoopManager* loop = GameLoopManager::ins.get();
    if (!loop) return;
    bool atHome = !loop->currentGame && !loop->switching();
    if (atHome && Input::GetKeyDown(KeyCode::Escape) && loop->ExitScreen) loop->ExitScreen->SetActive(!loop->ExitScreen->activeSelf());
    if (HomeScene::startGame.empty() || !atHome) return;
    ScrollListController* list = ScrollListController::ins.get();
    if (!list || !list->built()) return;
    std::string name = std::move(HomeScene::startGame);
    HomeScene::startGame.clear();
    if (GameItemUI* tile = list->FindTile(name)) {
        tile->Unlock();
        tile->ActivatePrefab();
    } else {
        Log::Warning("[Shell] no game named '" + name + "' in the catalogue");
    }
}

void LaunchOverlayFallback::OnEnable() {
    Invoke("HideOverlay", 1.f, [] {
        if (AdGateway::Current()) return;  // the ad layer hides it itself
        if (Loading* loading = Loading::ins.get()) loading->HideLoading();
    });
}

}  // namespace shell
