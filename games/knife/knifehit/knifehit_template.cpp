// Knife Hit's tree, its designer data (level and boss records, characters, daily rewards, layout), its
// icon and its registration.
#include <string>
#include <vector>

#include "engine/assets/shapes.h"
#include "engine/physics2d/physics2d.h"
#include "engine/render/camera.h"
#include "games/common/effects.h"
#include "games/common/kit.h"
#include "games/knife/knifehit/knifehit.h"
#include "games/knife/knifehit/knifehit_art.h"
#include "games/knife/knifehit/knifehit_services.h"

namespace games::PVKnifeHit {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Ref;
using engine::Vector2;
using engine::Vector3;
namespace ui = engine::ui;
using art::Blade;
using art::Disc;
using L = LerpType;

const Color kSky(0.07f, 0.09f, 0.16f);
const Color kGold(1, 0.82f, 0.25f);
const Color kRed(0.88f, 0.24f, 0.2f);
const Color kBlue(0.22f, 0.5f, 0.9f);
const Color kGreen(0.25f, 0.72f, 0.35f);
const Color kPurple(0.55f, 0.35f, 0.85f);
const Color kPanel(0.1f, 0.12f, 0.22f, 0.94f);

constexpr float kCameraSize = 8;
const Vector3 kTargetAt{0, 2.5f, 0};
constexpr float kRim = 1.9f;                    // world units
const Vector2 kKnifeBox{0.3f, 2.2f};            // the cast's width and the tip's reach
constexpr float kDiscPpu = 256 * 0.47f / kRim;  // the drawn rim at the collider's radius
constexpr float kKnifePpu = 256 / 2.2f;

std::shared_ptr<engine::Sprite> Resized(std::shared_ptr<engine::Sprite> sprite, float ppu,
                                        Vector2 pivot = {0.5f, 0.5f}) {
    return engine::Sprite::Create(sprite->texture(), sprite->rect(), pivot, ppu);
}

std::shared_ptr<engine::Sprite> DiscAtRim(Disc disc) {
    return kit::Cached<engine::Sprite>("knifehit", "rimDisc" + std::to_string(static_cast<int>(disc)),
                                       [disc] { return Resized(art::DiscSprite(disc), kDiscPpu); });
}

std::shared_ptr<engine::Sprite> KnifeAtSize(Blade blade) {
    return kit::Cached<engine::Sprite>("knifehit", "knifeAtSize" + std::to_string(static_cast<int>(blade)),
                                       [blade] { return Resized(art::KnifeSprite(blade), kKnifePpu); });
}

// ---------------------------------------------------------------- designer data: the levels

std::vector<NormalLevelConfiguration> NormalLevels() {
    struct Row {
        int min, max;
        Disc disc;
        Blade blade;
        int knivesMin, knivesMax;
        float spin;
        int speedMin, speedMax, angleMin, angleMax;
        std::vector<LerpType> curves;
        float coin;
        int coinMin, coinMax;
        float knife;
        int knifeMin, knifeMax;
        float obstacle;
        int obstacleMin, obstacleMax;
    };
    const Row rows[] = {
        {1, 5, Disc::Log, Blade::Chef, 5, 8, -130, 20, 20, 50, 300, {}, 0.3f, 1, 3, 0.3f, 1, 2, 0, 1, 1},
        {5, 10, Disc::Orange, Blade::Hunter, 6, 9, 160, 20, 20, 50, 300, {}, 0.35f, 1, 3, 0.4f, 1, 3, 0.2f, 1, 2},
        {10,
         15,
         Disc::Cheese,
         Blade::Dagger,
         7,
         10,
         0,
         60,
         120,
         60,
         300,
         {L::EaseInOutQuad, L::EaseOutCubic, L::Liner},
         0.4f,
         1,
         3,
         0.4f,
         1,
         3,
         0.3f,
         1,
         2},
        {15,   20, Disc::Melon, Blade::Cleaver,
         7,    10, 0,           80,
         150,  90, 360,         {L::EaseInOutCubic, L::EaseOutQuart, L::EaseInOutElastic},
         0.4f, 1,  4,           0.45f,
         1,    3,  0.35f,       1,
         2},
        {20,    25, Disc::Stone, Blade::Kunai,
         8,     11, 0,           90,
         170,   60, 300,         {L::EaseInOutQuart, L::EaseOutElastic, L::EaseOutQuint},
         0.45f, 1,  4,           0.5f,
         1,     3,  0.4f,        1,
         2},
        {25,   31, Disc::Pizza, Blade::Machete,
         8,    11, 0,           100,
         200,  90, 400,         {L::EaseInOutQuint, L::EaseInElastic, L::EaseInOutElastic, L::EaseOutQuad},
         0.5f, 1,  4,           0.5f,
         1,    3,  0.4f,        1,
         2},
    };
    std::vector<NormalLevelConfiguration> out;
    for (const Row& r : rows) {
        NormalLevelConfiguration c;
        c.minLevel = r.min, c.maxLevel = r.max;
        c.shootingKnifeSprite = KnifeAtSize(r.blade);
        c.targetSprite = DiscAtRim(r.disc);
        c.minKnifeAmount = r.knivesMin, c.maxKnifeAmount = r.knivesMax;
        c.rotatingDirection = r.spin;
        c.minTargetRotatingSpeed = r.speedMin, c.maxTargetRotatingSpeed = r.speedMax;
        c.minTargetRotatingAmount = r.angleMin, c.maxTargetRotatingAmount = r.angleMax;
        c.lerpTypes = r.curves;
        c.coinFrequency = r.coin, c.minCoinAmount = r.coinMin, c.maxCoinAmount = r.coinMax;
        c.staticKnifeFrequency = r.knife, c.minStaticKnifeAmount = r.knifeMin, c.maxStaticKnifeAmount = r.knifeMax;
        c.obstacleFrequency = r.obstacle, c.minObstacleAmount = r.obstacleMin, c.maxObstacleAmount = r.obstacleMax;
        out.push_back(c);
    }
    return out;
}

std::vector<BossLevelConfiguration> BossLevels() {
    struct Row {
        const char* name;
        Disc disc;
        int after, knives, speedMin, speedMax, angleMin, angleMax;
        std::vector<LerpType> curves;
        int coins, knivesPlaced, obstacles;
    };
    const Row rows[] = {
        {"Tomato Titan", Disc::Tomato, 4, 8, 60, 120, 90, 300, {L::EaseInOutQuad, L::EaseOutCubic}, 2, 1, 0},
        {"Sour Lemon", Disc::Lemon, 9, 9, 80, 140, 90, 320, {L::EaseInOutCubic, L::EaseOutQuart}, 2, 2, 1},
        {"Old Tire", Disc::Tire, 14, 9, 90, 160, 90, 340, {L::EaseInOutQuart, L::EaseOutElastic}, 3, 2, 1},
        {"Iron Shield", Disc::Shield, 19, 10, 100, 180, 120, 360, {L::EaseInOutQuint, L::EaseInOutElastic}, 3, 2, 1},
        {"Clockwork", Disc::Clock, 24, 10, 110, 190, 120, 380, {L::EaseOutQuint, L::EaseInElastic, L::Liner}, 3, 2, 2},
        {"Giant Cookie", Disc::Cookie, 29, 11, 120, 200, 150, 400, {L::EaseInOutElastic, L::EaseOutElastic}, 4, 2, 1},
    };
    std::vector<BossLevelConfiguration> out;
    for (const Row& r : rows) {
        BossLevelConfiguration c;
        c.bossSprite = DiscAtRim(r.disc);
        c.bossName = r.name;
        c.targetNormalLevel = r.after;
        c.knifeAmount = r.knives;
        c.minRotatingSpeed = r.speedMin, c.maxRotatingSpeed = r.speedMax;
        c.minRotatingAmount = r.angleMin, c.maxRotatingAmount = r.angleMax;
        c.lerpTypes = r.curves;
        c.coinAmount = r.coins, c.staticKnifeAmount = r.knivesPlaced, c.obstacleAmount = r.obstacles;
        out.push_back(c);
    }
    return out;
}

// ---------------------------------------------------------------- world pieces

engine::SpriteRenderer* Picture(const std::string& name, engine::Transform* parent, Vector3 at,
                                std::shared_ptr<engine::Sprite> sprite, int order) {
    auto* go = GameObject::Create(name, parent);
    go->transform()->SetLocalPosition(at);
    auto* sr = go->AddComponent<engine::SpriteRenderer>();
    sr->SetSprite(std::move(sprite));
    sr->sortingOrder = order;
    return sr;
}

engine::Rigidbody2D* KinematicBody(GameObject* go, float mass = 1) {
    auto* body = go->AddComponent<engine::Rigidbody2D>();
    body->SetBodyType(engine::RigidbodyType2D::Kinematic);
    body->SetMass(mass);
    return body;
}

// A target with its four quarters, hidden until it breaks.
template <class T>
T* MakeTarget(GameObject* attempt, const std::string& name, Disc look) {
    GameObject* go = GameObject::Create(name, attempt->transform());
    go->transform()->SetLocalPosition(kTargetAt);
    auto* target = go->AddComponent<T>();
    auto* sr = go->AddComponent<engine::SpriteRenderer>();
    sr->SetSprite(DiscAtRim(look));
    sr->sortingOrder = 2;
    target->spriteRenderer = sr;
    KinematicBody(go);
    auto* circle = go->AddComponent<engine::CircleCollider2D>();
    circle->SetRadius(kRim);
    target->circleCollider2D = circle;
    for (int k = 0; k < art::kPiecesPerDisc; ++k) {
        const float a = (45.f + 90.f * static_cast<float>(k)) * 3.14159265f / 180.f;
        const Vector2 off(0.9f * std::cos(a), 0.9f * std::sin(a));
        auto* piece = Picture("Piece" + std::to_string(k), go->transform(), {off.x, off.y, 0}, nullptr, 2);
        piece->gameObject()->SetActive(false);
        target->brokenPieces.push_back(KinematicBody(piece->gameObject()));
    }
    return target;
}

}  // namespace

// The pieces of a broken target show the quarters of its picture.
std::shared_ptr<engine::Sprite> PieceOfTarget(const engine::Sprite* target, int k) {
    for (int d = 0; d < art::kDiscCount; ++d) {
        const Disc disc = static_cast<Disc>(d);
        if (DiscAtRim(disc).get() != target && art::DiscSprite(disc).get() != target) continue;
        return kit::Cached<engine::Sprite>(
            "knifehit", "rimPiece" + std::to_string(d) + "_" + std::to_string(k), [disc, k] {
                const float a = (45.f + 90.f * static_cast<float>(k)) * 3.14159265f / 180.f;
                const float c = std::cos(a), s = std::sin(a);
                // Only its own quarter of the canvas (a little more towards the middle, for the jagged
                // edges), so that the piece's bounds lie out along its diagonal, where the break throws it.
                // The piece's object sits 0.9 units out from the centre; its picture keeps the disc's centre.
                constexpr float kSide = 256, kHalf = 128, kMargin = 8;
                const std::shared_ptr<engine::Sprite> whole = art::DiscPiece(disc, k);
                const float x0 = c > 0 ? kHalf - kMargin : 0, y0 = s > 0 ? kHalf - kMargin : 0;
                const float w = kHalf + kMargin;
                const float reach = 0.9f * kDiscPpu;
                const Vector2 pivot((kSide / 2 + reach * c - x0) / w, (kSide / 2 + reach * s - y0) / w);
                return engine::Sprite::Create(
                    whole->texture(), engine::Rect(whole->rect().x + x0, whole->rect().y + y0, w, w), pivot, kDiscPpu);
            });
    }
    return nullptr;
}

namespace {

GameObject* MakeThrownKnife(GameObject* templates) {
    GameObject* go = GameObject::Create("ThrownKnife", templates->transform());
    go->SetTag("Finish");
    auto* knife = go->AddComponent<DynamicKnifeController>();
    auto* sr = go->AddComponent<engine::SpriteRenderer>();
    sr->SetSprite(KnifeAtSize(Blade::Chef));
    sr->sortingOrder = 3;
    knife->KnifeSpriteRenderer = sr;
    knife->rigid2D = KinematicBody(go);
    auto* box = go->AddComponent<engine::BoxCollider2D>();
    box->SetSize(kKnifeBox);
    knife->boxCollider2D = box;
    return go;
}

GameObject* MakePlacedKnife(GameObject* templates) {
    GameObject* go = GameObject::Create("PlacedKnife", templates->transform());
    go->SetTag("Finish");
    auto* knife = go->AddComponent<StaticKnifeController>();
    auto* sr = go->AddComponent<engine::SpriteRenderer>();
    sr->SetSprite(KnifeAtSize(Blade::Hunter));
    sr->flipY = true;  // the tip in the target, the handle outward
    sr->sortingOrder = 1;
    knife->rigid2D = KinematicBody(go);
    auto* box = go->AddComponent<engine::BoxCollider2D>();
    box->SetSize(kKnifeBox);
    knife->boxCollider2D = box;
    return go;
}

GameObject* MakeObstacle(GameObject* templates) {
    GameObject* go = GameObject::Create("Spike", templates->transform());
    go->SetTag("Finish");  // a knife that meets a spike bounces off it
    auto* obstacle = go->AddComponent<ObstacleController>();
    Picture("Picture", go->transform(), {0, 0.3f, 0}, Resized(art::Spike(), 128 / 0.75f), 1);
    obstacle->rigid2D = KinematicBody(go);
    auto* box = go->AddComponent<engine::BoxCollider2D>();
    box->SetSize({0.3f, 0.6f});
    box->SetOffset({0, 0.3f});
    return go;
}

GameObject* MakeCoin(GameObject* templates) {
    GameObject* go = GameObject::Create("Coin", templates->transform());
    auto* coin = go->AddComponent<CoinController>();
    coin->rigid2D = KinematicBody(go);
    auto* trigger = go->AddComponent<engine::CircleCollider2D>();
    trigger->SetRadius(0.3f);
    trigger->SetOffset({0, 0.32f});
    trigger->SetIsTrigger(true);
    coin->spriteRenderer = Picture("Face", go->transform(), {0, 0.32f, 0}, Resized(art::Coin(), 128 / 0.62f), 1);
    for (int side = 0; side < 2; ++side) {
        auto* half = Picture(side == 0 ? "Left" : "Right", go->transform(), {side == 0 ? -0.08f : 0.08f, 0.32f, 0},
                             Resized(art::CoinHalf(side == 1), 128 / 0.62f, {side == 0 ? 0.37f : 0.63f, 0.5f}), 1);
        half->gameObject()->SetActive(false);
        coin->coinPieceRigidbodies.push_back(KinematicBody(half->gameObject()));
    }
    return go;
}

GameObject* MakeBurst(GameObject* templates, const char* name, Color colour, int count) {
    kit::PuffBurst look;
    look.lifetime = engine::MinMaxCurve(0.25f, 0.45f);
    look.speed = engine::MinMaxCurve(2.f, 5.f);
    look.size = engine::MinMaxCurve(0.08f, 0.2f);
    look.colour = engine::MinMaxGradient(colour);
    look.gravity = 0.6f;
    look.count = engine::MinMaxCurve(static_cast<float>(count));
    look.radius = 0.15f;
    look.growTo = 0.4f;
    look.fadeKey = {0.8f, 0.5f};
    look.playOnAwake = false;
    engine::ParticleSystem* ps = kit::AddPuffBurst(templates->transform(), name, {0, 0, 0}, look);
    ps->main.startLifetime = engine::MinMaxCurve(0.45f);
    ps->gameObject()->AddComponent<PooledEffect>();
    return ps->gameObject();
}

GameObject* MakeKnifeIcon(GameObject* templates) {
    auto* rt = ui::MakeRect(templates->transform(), "KnifeIcon", ui::At({0.5f, 0}, {0, 0}, {34, 118}));
    ui::AddImage(rt->gameObject(), nullptr, Color(1, 1, 1, 0), false);
    ui::MakeImage(rt->transform(), "Used", ui::Fill(), art::KnifeIcon(true), Color::white, false)
        ->gameObject()
        ->SetActive(false);
    ui::MakeImage(rt->transform(), "Ready", ui::Fill(), art::KnifeIcon(false), Color::white, false);
    return rt->gameObject();
}

// One attempt: its manager, target and boss, pools and effects.
GameObject* MakeAttempt(GameObject* templates) {
    GameObject* attempt = GameObject::Create("Attempt", templates->transform());
    auto* manager = attempt->AddComponent<IngameManager>();
    manager->listNormalLevelConfig = NormalLevels();
    manager->listBossLevelConfig = BossLevels();

    auto* target = MakeTarget<TargetController>(attempt, "Target", Disc::Log);
    auto* boss = MakeTarget<BossController>(attempt, "Boss", Disc::Tomato);
    auto* box = boss->gameObject()->AddComponent<engine::BoxCollider2D>();
    box->SetSize({1.2f, 1.2f});
    boss->boxCollider2D = box;
    boss->gameObject()->SetActive(false);
    manager->targetController = target;
    manager->bossController = boss;
    manager->targetSpriteRenderer = target->spriteRenderer;

    auto* pool = attempt->AddComponent<PoolManager>();
    pool->dynamicKnifeControllerPrefab = MakeThrownKnife(templates);
    pool->staticKnifeControllerPrefab = MakePlacedKnife(templates);
    pool->obstacleControllerPrefab = MakeObstacle(templates);
    pool->coinControllerPrefab = MakeCoin(templates);
    pool->knifeIconPrefab = MakeKnifeIcon(templates);
    auto* effects = attempt->AddComponent<EffectManager>();
    effects->hitTargetEffectPrefab = MakeBurst(templates, "HitTargetEffect", Color(0.95f, 0.85f, 0.6f), 14);
    effects->hitCoinEffectPrefab = MakeBurst(templates, "HitCoinEffect", kGold, 18);
    return attempt;
}

CoinRewardController* MakeRainCoin(GameObject* templates) {
    GameObject* go = GameObject::Create("RainCoin", templates->transform());
    auto* coin = go->AddComponent<CoinRewardController>();
    coin->rigid2D = KinematicBody(go, 5);
    coin->spriteRenderer = go->AddComponent<engine::SpriteRenderer>();
    coin->spriteRenderer->SetSprite(Resized(art::Coin(), 128 / 0.7f));
    coin->spriteRenderer->sortingOrder = 20;
    for (int side = 0; side < 2; ++side) {
        auto* half = Picture(side == 0 ? "Left" : "Right", go->transform(), {side == 0 ? -0.1f : 0.1f, 0, 0},
                             Resized(art::CoinHalf(side == 1), 128 / 0.7f, {side == 0 ? 0.36f : 0.64f, 0.5f}), 20);
        half->gameObject()->SetActive(false);
        coin->coinPieces.push_back(KinematicBody(half->gameObject()));
    }
    return coin;
}

// ---------------------------------------------------------------- services

struct Character {
    const char* name;
    Blade blade;
    int price;
};
const Character kCharacters[] = {{"KnifeChef", Blade::Chef, 0},
                                 {"KnifeHunter", Blade::Hunter, 250},
                                 {"KnifeDagger", Blade::Dagger, 500},
                                 {"KnifeKunai", Blade::Kunai, 1000},
                                 {"KnifeMachete", Blade::Machete, 1500}};

ServicesManager* BuildServices(GameObject* root, GameObject* templates) {
    GameObject* go = GameObject::Create("Services", root->transform());
    auto* services = go->AddComponent<ServicesManager>();
    services->coinManager = go->AddComponent<CoinManager>();
    auto* sound = go->AddComponent<SoundManager>();
    sound->soundSource = kit::AddSound(go, nullptr);
    sound->musicSource = kit::AddSound(go, art::Music(), {.volume = 0.3f, .loop = true});
    sound->background.audioClip = art::Music();
    sound->button.audioClip = art::ButtonClick();
    sound->hitTarget.audioClip = art::HitTarget();
    sound->hitCoin.audioClip = art::HitCoin();
    sound->hitKnife.audioClip = art::HitKnife();
    sound->levelCompleted.audioClip = art::LevelCompleted();
    sound->rewarded.audioClip = art::Rewarded();
    sound->unlock.audioClip = art::Unlock();
    sound->tick.audioClip = art::Tick();
    services->soundManager = sound;
    auto* share = go->AddComponent<ShareManager>();
    share->appUrl = "https://store.plenivo.example/apps/com.plenivo.app";
    services->shareManager = share;
    auto* admob = go->AddComponent<AdmobController>();
    auto* ads = go->AddComponent<AdManager>();
    ads->admobController = admob;
    ads->listShowInterstitialAdConfig = {{.GameStateForShowingAd = IngameState::GameOver,
                                          .GameStateCountForShowingAd = 3,
                                          .ListInterstitialAdType = {AdManager::AdType::ADMOB}}};
    ads->listRewardedAdType = {AdManager::AdType::ADMOB};
    services->adManager = ads;
    auto* daily = go->AddComponent<DailyRewardManager>();
    const int coins[] = {50, 100, 150, 200, 300, 400, 600};
    for (int d = 0; d < 7; ++d) daily->dailyRewardItems.push_back({d, coins[d]});
    services->dailyRewardManager = daily;
    services->rewardCoinManager = go->AddComponent<RewardCoinManager>();
    auto* container = go->AddComponent<CharacterContainer>();
    for (const Character& c : kCharacters) {
        GameObject* card = GameObject::Create(std::string("Card") + c.name, templates->transform());
        auto* info = card->AddComponent<CharacterInforController>();
        info->characterName = c.name;
        info->characterPrice = c.price;
        info->lockedColor = Color(0.08f, 0.08f, 0.1f, 1);
        info->spriteRenderer =
            Picture("Picture", card->transform(), {0, 0, 0}, Resized(art::KnifeSprite(c.blade), 256 / 4.2f), 5);
        container->characterInforControllers.push_back(info);
    }
    services->characterContainer = container;
    return services;
}

// ---------------------------------------------------------------- interface helpers

std::shared_ptr<engine::Sprite> Pill() { return engine::Shapes::RoundedRect(256, 96, 48); }

engine::Text* Label(engine::Transform* parent, const std::string& name, const ui::Place& place, const std::string& text,
                    int size, Color colour = Color::white) {
    return ui::MakeLabel(parent, name, place, text, size, {.color = colour, .fontStyle = engine::FontStyle::Bold});
}

// A coin counter: a pill with a coin and the total.
engine::Text* CoinCounter(engine::Transform* parent, const ui::Place& place) {
    auto* pill = ui::MakeImage(parent, "Coins", place, Pill(), Color(0, 0, 0, 0.45f), false);
    ui::MakeImage(pill->transform(), "Coin", ui::At({0, 0.5f}, {50, 0}, {70, 70}), art::Coin(), Color::white, false);
    return Label(pill->transform(), "Total", ui::Span({0.3f, 0}, {1, 1}), "0", 56, kGold);
}

template <class F>
engine::Button* RoundBtn(engine::Transform* parent, const std::string& name, const ui::Place& place, art::Symbol symbol,
                         Color face, F onClick) {
    return ui::MakeButton(parent, name, place, art::RoundButton(symbol, face), Color::white, onClick);
}

template <class F>
engine::Button* WideBtn(engine::Transform* parent, const std::string& name, const ui::Place& place,
                        const std::string& text, Color face, F onClick) {
    auto* b = ui::MakeButton(parent, name, place, engine::Shapes::RoundedRect(256, 96, 40), face, onClick);
    Label(b->transform(), "Text", ui::Fill(), text, 60);
    return b;
}

engine::Image* FullPanel(engine::Transform* parent, const std::string& name, Color colour) {
    auto* image = ui::MakeImage(parent, name, ui::Fill(), nullptr, colour, true);
    return image;
}

// ---------------------------------------------------------------- views

HomeViewController* BuildHomeView(engine::RectTransform* canvas, ServicesManager* services) {
    auto* rt = ui::MakeRect(canvas->transform(), "HomeView", ui::Fill());
    auto* home = rt->gameObject()->AddComponent<HomeViewController>();
    Ref<HomeViewController> h = home;
    auto* top = ui::MakeRect(rt->transform(), "TopBar", {{0.5f, 1}, {0.5f, 1}, {0, 250}, {1080, 250}, {0.5f, 1}});
    home->topBarViewTrans = top;
    home->totalCoinsTxt = CoinCounter(top->transform(), ui::At({1, 1}, {-190, -320}, {300, 100}));
    auto* title = ui::MakeImage(rt->transform(), "Title", ui::Centre({820, 410}, {0, 460}), art::TitleBadge(),
                                Color::white, false);
    Label(title->transform(), "Name", ui::Span({0.08f, 0.1f}, {0.92f, 0.42f}), "KNIFE HIT", 110);
    title->rectTransform()->SetLocalScale({0, 0, 0});
    home->gameNameTrans = title->rectTransform();
    home->currentLevelTxt = Label(rt->transform(), "Level", ui::Centre({600, 100}, {0, 190}), "Level: 1", 64);
    auto* play = RoundBtn(rt->transform(), "PlayBtn", ui::Centre({300, 300}, {0, -20}), art::Symbol::Play, kGreen, [h] {
        if (auto* v = h.get()) v->PlayBtn();
    });
    play->GetComponent<engine::RectTransform>()->SetLocalScale({0, 0, 0});
    home->playBtnTrans = play->GetComponent<engine::RectTransform>();
    auto rect = [](engine::Button* b) { return b->GetComponent<engine::RectTransform>(); };
    home->rewardBtnTrans =
        rect(RoundBtn(rt->transform(), "RewardBtn", ui::Centre({170, 170}, {-330, -760}), art::Symbol::Gift, kRed, [h] {
            if (auto* v = h.get()) v->RewardBtn();
        }));
    home->characterBtnTrans = rect(RoundBtn(rt->transform(), "CharacterBtn", ui::Centre({170, 170}, {330, -760}),
                                            art::Symbol::Knife, kPurple, [h] {
                                                if (auto* v = h.get()) v->CharacterBtn();
                                            }));
    home->settingBtnTrans =
        rect(RoundBtn(rt->transform(), "SettingBtn", ui::Centre({170, 170}, {0, -760}), art::Symbol::Gear, kBlue, [h] {
            if (auto* v = h.get()) v->SettingBtn();
        }));
    auto* sound = ui::MakeRect(rt->transform(), "SoundBtns", ui::Centre({140, 140}, {-150, -610}));
    home->soundOnBtn = RoundBtn(sound->transform(), "SoundOn", ui::Fill(), art::Symbol::Sound, kBlue, [h] {
                           if (auto* v = h.get()) v->ToggleSound();
                       })->gameObject();
    home->soundOffBtn =
        RoundBtn(sound->transform(), "SoundOff", ui::Fill(), art::Symbol::Mute, Color(0.4f, 0.4f, 0.45f), [h] {
            if (auto* v = h.get()) v->ToggleSound();
        })->gameObject();
    home->soundBtnsTrans = sound;
    auto* music = ui::MakeRect(rt->transform(), "MusicBtns", ui::Centre({140, 140}, {-150, -470}));
    home->musicOnBtn = RoundBtn(music->transform(), "MusicOn", ui::Fill(), art::Symbol::Music, kBlue, [h] {
                           if (auto* v = h.get()) v->ToggleMusic();
                       })->gameObject();
    home->musicOffBtn =
        RoundBtn(music->transform(), "MusicOff", ui::Fill(), art::Symbol::MusicOff, Color(0.4f, 0.4f, 0.45f), [h] {
            if (auto* v = h.get()) v->ToggleMusic();
        })->gameObject();
    home->musicBtnsTrans = music;
    home->nativeShareBtnTrans = rect(
        RoundBtn(rt->transform(), "ShareBtn", ui::Centre({140, 140}, {150, -470}), art::Symbol::Share, kGreen, [h] {
            if (auto* v = h.get()) v->NativeShareBtn();
        }));
    home->rateAppBtnTrans =
        rect(RoundBtn(rt->transform(), "RateBtn", ui::Centre({140, 140}, {-150, -330}), art::Symbol::Star, kGold, [h] {
            if (auto* v = h.get()) v->RateAppBtn();
        }));
    home->leaderboardBtnTrans = rect(RoundBtn(rt->transform(), "LeaderboardBtn", ui::Centre({140, 140}, {150, -330}),
                                              art::Symbol::Trophy, kPurple, [h] {
                                                  if (auto* v = h.get()) v->LeaderboardBtn();
                                              }));

    // The daily reward panel: seven days, the next reward and its countdown or claim button.
    auto* dailyRoot = ui::MakeRect(rt->transform(), "DailyRewardView", ui::Fill());
    auto* daily = dailyRoot->gameObject()->AddComponent<DailyRewardViewController>();
    Ref<DailyRewardViewController> d = daily;
    daily->blackPanel = FullPanel(dailyRoot->transform(), "Black", Color(0, 0, 0, 0.6f))->gameObject();
    auto* panel = ui::MakeImage(dailyRoot->transform(), "Panel", ui::Centre({940, 1240}, {700, 0}),
                                engine::Shapes::RoundedRect(128, 128, 36), kPanel);
    daily->dailyRewardPanelTrans = panel->rectTransform();
    Label(panel->transform(), "Heading", ui::At({0.5f, 1}, {0, -90}, {800, 110}), "DAILY REWARD", 80, kGold);
    for (int i = 0; i < 7; ++i) {
        const int row = i / 3, col = i % 3;
        const Vector2 at = i == 6 ? Vector2(0, -180) : Vector2(-280.f + 280.f * col, 330.f - 250.f * row);
        auto* cellImage = ui::MakeImage(panel->transform(), "Day" + std::to_string(i + 1),
                                        ui::Centre({i == 6 ? 800.f : 250.f, 220}, at),
                                        engine::Shapes::RoundedRect(96, 96, 24), Color(0.2f, 0.24f, 0.4f), false);
        auto* cell = cellImage->gameObject()->AddComponent<DailyRewardItemController>();
        cell->dayItem = i;
        cell->rewardDayTxt = Label(cellImage->transform(), "Day", ui::At({0.5f, 1}, {0, -40}, {240, 60}), "DAY", 40);
        ui::MakeImage(cellImage->transform(), "Coin", ui::Centre({70, 70}, {-50, -30}), art::Coin(), Color::white,
                      false);
        cell->rewardedCoinTxt =
            Label(cellImage->transform(), "Coins", ui::Centre({150, 70}, {40, -30}), "0", 46, kGold);
        auto* claimed = ui::MakeImage(cellImage->transform(), "Claimed", ui::Fill(),
                                      engine::Shapes::RoundedRect(96, 96, 24), Color(0, 0, 0, 0.6f), false);
        Label(claimed->transform(), "Tick", ui::Fill(), "CLAIMED", 40, kGreen);
        claimed->gameObject()->SetActive(false);
        cell->claimedPanel = claimed->gameObject();
        daily->dailyRewardItemControls.push_back(cell);
    }
    daily->nextRewardCoinTxt = Label(panel->transform(), "Next", ui::Centre({400, 80}, {0, -330}), "0", 56, kGold);
    daily->claimBtn = WideBtn(panel->transform(), "ClaimBtn", ui::Centre({520, 140}, {0, -470}), "CLAIM", kGreen, [d] {
        if (auto* v = d.get()) v->ClaimBtn();
    });
    daily->claimTxt = daily->claimBtn->transform()->GetChild(0)->gameObject()->GetComponent<engine::Text>();
    daily->freeCoinsBtn =
        WideBtn(panel->transform(), "FreeCoinsBtn", ui::Centre({300, 110}, {280, -560}), "FREE", kBlue, [d] {
            if (auto* v = d.get()) v->FreeCoinsBtn();
        })->gameObject();
    daily->freeCoinsBtn->SetActive(false);
    RoundBtn(panel->transform(), "CloseBtn", ui::At({1, 1}, {-70, -70}, {110, 110}), art::Symbol::Close, kRed, [d] {
        if (auto* v = d.get()) v->CloseBtn();
    });
    dailyRoot->gameObject()->SetActive(false);
    home->dailyRewardViewControl = daily;

    home->fadeOutPanel = FullPanel(rt->transform(), "Fade", Color(0, 0, 0, 0));
    home->fadeOutPanel->gameObject()->SetActive(false);
    (void)services;
    rt->gameObject()->SetActive(false);
    return home;
}

IngameViewController* BuildIngameView(engine::RectTransform* canvas) {
    auto* rt = ui::MakeRect(canvas->transform(), "IngameView", ui::Fill());
    auto* ingame = rt->gameObject()->AddComponent<IngameViewController>();

    // Playing: the level or the boss's name, the coins, one icon per knife and the volume switch.
    auto* playRt = ui::MakeRect(rt->transform(), "PlayingView", ui::Fill());
    auto* playing = playRt->gameObject()->AddComponent<PlayingViewController>();
    auto* top = ui::MakeRect(playRt->transform(), "TopBar", {{0.5f, 1}, {0.5f, 1}, {0, 150}, {1080, 250}, {0.5f, 1}});
    playing->topBarTrans = top;
    playing->currentLevelTxt =
        Label(top->transform(), "Level", ui::At({0.5f, 1}, {0, -130}, {560, 110}), "Level: 1", 76);
    playing->bossNameTxt = Label(top->transform(), "BossName", ui::At({0.5f, 1}, {0, -130}, {620, 110}), "", 76, kRed);
    playing->bossNameTxt->gameObject()->SetActive(false);
    playing->totalCoinsTxt = CoinCounter(top->transform(), ui::At({1, 1}, {-190, -320}, {300, 100}));
    auto* volume = ui::MakeRect(top->transform(), "Volume", ui::At({0, 1}, {110, -320}, {130, 130}));
    auto* vm = volume->gameObject()->AddComponent<VolumeManager>();
    Ref<VolumeManager> vref = vm;
    vm->soundOn = RoundBtn(volume->transform(), "SoundOn", ui::Fill(), art::Symbol::Sound, kBlue, [vref] {
        if (auto* v = vref.get()) v->btnSound();
    });
    vm->soundOff =
        RoundBtn(volume->transform(), "SoundOff", ui::Fill(), art::Symbol::Mute, Color(0.4f, 0.4f, 0.45f), [vref] {
            if (auto* v = vref.get()) v->btnSound();
        })->gameObject();
    vm->soundOff->SetActive(false);
    auto* knives = ui::MakeRect(playRt->transform(), "KnivesPanel", {{0, 0}, {0, 0}, {-150, 200}, {150, 1000}, {0, 0}});
    playing->knivesPanelTrans = knives;
    playRt->gameObject()->SetActive(false);
    ingame->playingViewControl = playing;

    // Revive: the continue offer with its countdown.
    auto* reviveRt = ui::MakeRect(rt->transform(), "ReviveView", ui::Fill());
    auto* revive = reviveRt->gameObject()->AddComponent<ReviveViewController>();
    Ref<ReviveViewController> r = revive;
    FullPanel(reviveRt->transform(), "Dim", Color(0, 0, 0, 0.6f));
    auto* sun = ui::MakeImage(reviveRt->transform(), "Sunburst", ui::Centre({900, 900}, {0, 200}), art::Sunburst(),
                              Color::white, false);
    sun->rectTransform()->SetLocalScale({0, 0, 0});
    revive->sunbrustImageTrans = sun->rectTransform();
    auto* tryAgain =
        Label(reviveRt->transform(), "TryAgain", ui::Centre({900, 140}, {0, 700}), "CONTINUE?", 110, kGold);
    tryAgain->rectTransform()->SetLocalScale({0, 0, 0});
    revive->tryAgainImageTrans = tryAgain->rectTransform();
    revive->countDownTxt = Label(reviveRt->transform(), "CountDown", ui::Centre({400, 300}, {0, 200}), "5", 220);
    revive->countDownTxt->gameObject()->SetActive(false);
    auto* reviveBtn =
        WideBtn(reviveRt->transform(), "ReviveBtn", ui::Centre({560, 170}, {0, -380}), "REVIVE", kGreen, [r] {
            if (auto* v = r.get()) v->ReviveBtn();
        });
    reviveBtn->GetComponent<engine::RectTransform>()->SetLocalScale({0, 0, 0});
    revive->reviveBtnTrans = reviveBtn->GetComponent<engine::RectTransform>();
    auto* closeBtn = WideBtn(reviveRt->transform(), "CloseReviveBtn", ui::Centre({420, 120}, {0, -600}), "NO THANKS",
                             Color(0.35f, 0.35f, 0.42f), [r] {
                                 if (auto* v = r.get()) v->CloseReviveViewBtn();
                             });
    closeBtn->GetComponent<engine::RectTransform>()->SetLocalScale({0, 0, 0});
    revive->closeReviveViewBtnTrans = closeBtn->GetComponent<engine::RectTransform>();
    reviveRt->gameObject()->SetActive(false);
    ingame->reviveViewControl = revive;

    // End: the fade into the next attempt (its buttons stay off screen).
    auto* endRt = ui::MakeRect(rt->transform(), "EndGameView", ui::Fill());
    auto* end = endRt->gameObject()->AddComponent<EndGameViewController>();
    Ref<EndGameViewController> e = end;
    end->blackPanel = FullPanel(endRt->transform(), "Black", Color(0, 0, 0, 0.5f));
    auto* endTop = ui::MakeRect(endRt->transform(), "TopBar", {{0.5f, 1}, {0.5f, 1}, {0, 200}, {1080, 250}, {0.5f, 1}});
    end->topBarTrans = endTop;
    end->totalCoinsTxt = CoinCounter(endTop->transform(), ui::At({1, 1}, {-190, -320}, {300, 100}));
    auto* failed = Label(endRt->transform(), "LevelFailed", ui::Centre({900, 160}, {0, 400}), "TRY AGAIN", 110, kRed);
    failed->rectTransform()->SetLocalScale({0, 0, 0});
    end->levelFailedTextTrans = failed->rectTransform();
    end->currentLevelTxt = Label(endRt->transform(), "LevelText", ui::Centre({600, 100}, {0, 250}), "", 60);
    auto rect = [](engine::Button* b) { return b->GetComponent<engine::RectTransform>(); };
    end->replayBtnTrans = rect(
        RoundBtn(endRt->transform(), "ReplayBtn", ui::Centre({260, 260}, {0, 0}), art::Symbol::Replay, kGreen, [e] {
            if (auto* v = e.get()) v->PlayBtn();
        }));
    end->replayBtnTrans->SetLocalScale({0, 0, 0});
    end->shareBtnTrans = rect(RoundBtn(endRt->transform(), "ShareBtn", ui::At({0.5f, 0}, {-260, -200}, {160, 160}),
                                       art::Symbol::Share, kBlue, [e] {
                                           if (auto* v = e.get()) v->NativeShareBtn();
                                       }));
    end->characterBtnTrans = rect(RoundBtn(endRt->transform(), "CharacterBtn", ui::At({0.5f, 0}, {0, -200}, {160, 160}),
                                           art::Symbol::Knife, kPurple, [e] {
                                               if (auto* v = e.get()) v->CharacterBtn();
                                           }));
    end->homeBtnTrans = rect(RoundBtn(endRt->transform(), "HomeBtn", ui::At({0.5f, 0}, {260, -200}, {160, 160}),
                                      art::Symbol::Home, kRed, [e] {
                                          if (auto* v = e.get()) v->HomeBtn();
                                      }));
    end->fadeOutPanel = FullPanel(endRt->transform(), "Fade", Color(0, 0, 0, 0));
    endRt->gameObject()->SetActive(false);
    ingame->endGameViewControl = end;

    ingame->fadeOutPanel = FullPanel(rt->transform(), "Fade", Color(0, 0, 0, 1));
    ingame->fadeOutPanel->gameObject()->SetActive(false);
    rt->gameObject()->SetActive(false);
    return ingame;
}

CharacterViewController* BuildCharacterView(engine::RectTransform* canvas) {
    auto* rt = ui::MakeRect(canvas->transform(), "CharacterView", ui::Fill());
    auto* view = rt->gameObject()->AddComponent<CharacterViewController>();
    Ref<CharacterViewController> c = view;
    auto* top = ui::MakeRect(rt->transform(), "TopBar", {{0.5f, 1}, {0.5f, 1}, {0, 150}, {1080, 250}, {0.5f, 1}});
    view->topBarTrans = top;
    Label(top->transform(), "Heading", ui::At({0.5f, 1}, {0, -130}, {600, 110}), "KNIVES", 84, kGold);
    view->totalCoinsTxt = CoinCounter(top->transform(), ui::At({1, 1}, {-190, -320}, {300, 100}));
    RoundBtn(top->transform(), "BackBtn", ui::At({0, 1}, {110, -320}, {130, 130}), art::Symbol::Home, kBlue, [c] {
        if (auto* v = c.get()) v->BackBtn();
    });
    auto* bottom =
        ui::MakeRect(rt->transform(), "BottomBar", {{0.5f, 0}, {0.5f, 0}, {0, -350}, {1080, 400}, {0.5f, 0}});
    view->bottomBarTrans = bottom;
    view->unlockBtn = WideBtn(bottom->transform(), "UnlockBtn", ui::Centre({560, 170}, {0, 20}), "", kGold, [c] {
        if (auto* v = c.get()) v->UnlockBtn();
    });
    ui::MakeImage(view->unlockBtn->transform(), "Coin", ui::At({0, 0.5f}, {90, 0}, {90, 90}), art::Coin(), Color::white,
                  false);
    view->characterPriceTxt = view->unlockBtn->transform()->GetChild(0)->gameObject()->GetComponent<engine::Text>();
    view->selectBtn = WideBtn(bottom->transform(), "SelectBtn", ui::Centre({560, 170}, {0, 20}), "SELECT", kGreen, [c] {
        if (auto* v = c.get()) v->SelectBtn();
    });
    view->fadeOutPanel = FullPanel(rt->transform(), "Fade", Color(0, 0, 0, 1));
    view->fadeOutPanel->gameObject()->SetActive(false);
    rt->gameObject()->SetActive(false);
    return view;
}

engine::GameObject* Build(engine::TemplateBuilder& b) {
    GameObject* root = b.Object("KnifeHit");
    kit::MakeCamera(root, kCameraSize, kSky);
    Picture("Backdrop", root->transform(), {0, 0, 5}, art::Backdrop(), -10);
    GameObject* templates = GameObject::Create("Templates", root->transform());
    templates->SetActive(false);

    ServicesManager* services = BuildServices(root, templates);
    kit::GameCanvas canvas = kit::AddGameCanvas(root);

    GameObject* viewsGo = GameObject::Create("Views", root->transform());
    auto* views = viewsGo->AddComponent<ViewManager>();
    views->homeViewControl = BuildHomeView(canvas.rect, services);
    views->ingameViewControl = BuildIngameView(canvas.rect);
    views->characterViewControl = BuildCharacterView(canvas.rect);
    auto* loading = ui::MakeRect(canvas.rect->transform(), "LoadingView", ui::Fill());
    views->loadingViewControl = loading->gameObject()->AddComponent<LoadingViewController>();
    loading->gameObject()->SetActive(false);
    views->Gameprefab = MakeAttempt(templates);
    views->attemptParent = GameObject::Create("Attempts", root->transform())->transform();

    GameObject* carousel = GameObject::Create("Carousel", root->transform());
    carousel->AddComponent<CharacterManager>();
    carousel->SetActive(false);
    views->characterViewControl->characterController = carousel->GetComponent<CharacterManager>();

    GameObject* app = GameObject::Create("App", root->transform());
    app->AddComponent<BackBtn_Knife>();
    auto* home = app->AddComponent<HomeManager>();
    home->coinCoinRewardControllerPrefab = MakeRainCoin(templates);
    home->hitCoinEffectPrefab = MakeBurst(templates, "RainCoinEffect", kGold, 12);
    home->rainParent = GameObject::Create("CoinRain", root->transform())->transform();
    return root;
}

}  // namespace

PLENIVO_GAME({
    .name = "Knife Hit",
    .build = Build,
    .icon = art::DrawIcon,
    .homeCategory = shell::MiniGameData::Category::Casual,
});

}  // namespace games::PVKnifeHit
