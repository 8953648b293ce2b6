#include "shell/mystery_box.h"

#include <cmath>

#include <gtest/gtest.h>

#include "engine/assets/assets.h"
#include "engine/assets/shapes.h"
#include "engine/net/reachability.h"
#include "engine/testing/world.h"
#include "engine/tween/tween.h"
#include "engine/ui/ui.h"
#include "platform/settings.h"
#include "shell/favourites.h"
#include "shell/game_item_ui.h"
#include "shell/home_scene.h"
#include "shell/reward_hooks.h"
#include "shell/ui_manager.h"

namespace shell {
namespace {

using engine::GameObject;
using engine::Ref;

// "Hammer Nail Art" also contains "Nail Art" and "Popit Slime" also contains "Slime", so these
// cases fail if the keys are reordered. "Piano" matches nothing and must give an empty key.
TEST(MysteryBoxAnimation, FirstMatchingTextInTableOrderWins) {
    const std::pair<const char*, const char*> cases[] = {{"Hammer Nail Art", "Hammer Nail"},
                                                         {"Popit Slime", "Popit"},
                                                         {"Squid Game", "Squid"},
                                                         {"Nail Art Studio", "Nail Art"},
                                                         {"Piano", ""},
                                                         {"Destructor", "Destructor"}};
    for (const auto& [name, key] : cases) EXPECT_EQ(MystryBoxGameLoading::AnimationKey(name), key) << name;
}

// The hooks and tile lists are static and outlive a test, so SetUp resets the shared tile state
// and TearDown takes the hooks off again.
class MysteryBoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Reachability::SetOverride(engine::NetworkReachability::NotReachable);
        platform::Settings::SetContentHost("http://127.0.0.1:9");  // package addresses differ by name
        GameItemUI::ResetShared();
        RegisterShell();
        auto* home = GameObject::Create("Home");
        ui = home->AddComponent<UIManager>();
        favourites = GameObject::Create("Favourites")->AddComponent<FavouriteManager>();
        favourites->content = GameObject::Create("FavouriteContent");

        panel = GameObject::Create("MysteryPanel");
        // Switched off before the box is added, so the box does not wake here and Find has to
        // reach it through the manager's panel.
        panel->SetActive(false);
        box = panel->AddComponent<MystryBoxGameLoading>();
        // Parts start hidden, so a later check that one is active proves that the code switched it
        // on. Animation fields not listed stay unset, so tests that look at an animation use
        // Hammer Nail.
        for (auto* field : {&box->capanim, &box->fromlower, &box->frontupper, &box->cap, &box->unlockbutton,
                            &box->Squid, &box->hammeranim, &box->destructoranim, &box->gamebuttons}) {
            *field = GameObject::Create("Part", panel->transform());
            (*field)->SetActive(false);
        }
        box->nameText = GameObject::Create("Title", panel->transform())->AddComponent<engine::Text>();
        box->gamebuttonsText = GameObject::Create("Play", panel->transform())->AddComponent<engine::Text>();
        ui->MysteryBoxPanel = panel;
        // Installed by hand, because the box on the hidden panel has not run its Awake yet.
        MystryBoxGameLoading::InstallHooks();
    }
    void TearDown() override {
        MystryBoxGameLoading::RemoveHooks();
        engine::Reachability::SetOverride(std::nullopt);
    }

    // Makes a tile from the home scene's own template and sets it up as a package game. The tests
    // rely on it being locked and on the locked list keeping the order of creation.
    GameItemUI* PackageTile(const std::string& name, const std::string& bundle) {
        MiniGameData d;
        d.gameName = name;
        d.assetbundleName = bundle;
        d.IamAssetbundlegame = true;
        auto* go = engine::Instantiate(engine::Assets::Template(HomeScene::kTileTemplate));
        auto* tile = go->GetComponent<GameItemUI>();
        tile->Setup(d);
        return tile;
    }

    // Declared before the world, so it is destroyed after it: members go in reverse order, and the
    // settings stay in place while the world is torn down.
    platform::ScopedSettings settings;
    engine::testing::World world;
    UIManager* ui = nullptr;
    FavouriteManager* favourites = nullptr;
    Ref<GameObject> panel;
    MystryBoxGameLoading* box = nullptr;
};

TEST_F(MysteryBoxTest, HomeButtonOffersLockedTilesInOrderAndTheRewardUnlocksTileAndCopy) {
    // Must be set before the tile is created: with this key the new tile also gets a copy in the
    // favourites list.
    engine::PlayerPrefs::SetInt("Hammer Nailfavourite", 1);
    GameItemUI* hammer = PackageTile("Hammer Nail", "hammer.pvpkg");
    GameItemUI* destructor = PackageTile("Destructor", "destructor.pvpkg");
    ASSERT_EQ(favourites->listOfFavouriteGames.size(), 1u);
    auto* copy = favourites->listOfFavouriteGames[0]->GetComponent<GameItemUI>();
    ASSERT_TRUE(hammer->isGameLocked());
    ASSERT_TRUE(copy->isGameLocked());

    // Opens the box without a particular tile, so the first locked one is offered.
    ui->ShowMysteryBox(false);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(box->game.get(), hammer);

    // Stands in for a watched ad: it runs the callback that InstallHooks registered, and a true
    // result shows that there was one.
    ASSERT_TRUE(RewardHooks::Run(MystryBoxGameLoading::kAdType));
    EXPECT_FALSE(hammer->isGameLocked());
    EXPECT_FALSE(copy->isGameLocked()) << "the copy's gift box goes with the tile's";
    EXPECT_TRUE(destructor->isGameLocked());
    EXPECT_TRUE(box->frontupper->activeSelf());
    EXPECT_FALSE(box->cap->activeSelf());
    // Each step lasts 0.4 s. At 0.45 s only the first wait is over, so the animation is on but the
    // opened front is not; the next 0.45 s passes the second wait at 0.8 s.
    world.RunFor(0.45f);
    EXPECT_TRUE(box->hammeranim->activeSelf());
    EXPECT_FALSE(box->fromlower->activeSelf());
    world.RunFor(0.45f);
    EXPECT_FALSE(box->frontupper->activeSelf());
    EXPECT_TRUE(box->fromlower->activeSelf());
    EXPECT_TRUE(box->Squid->activeSelf());

    box->CloseMysteryBox();
    EXPECT_TRUE(box->cap->activeSelf());
    EXPECT_FALSE(box->fromlower->activeSelf());
    ui->hideMystery();
    // Hammer Nail has left the list, so Destructor is now at its front.
    ui->ShowMysteryBox(false);
    EXPECT_EQ(box->game.get(), destructor) << "the next opening offers the next locked tile";
}

TEST_F(MysteryBoxTest, WithNothingLeftToUnlockTheBoxOffersNoAdAndSaysSo) {
    GameItemUI* hammer = PackageTile("Hammer Nail", "hammer.pvpkg");
    ui->ShowMysteryBox(false);
    ASSERT_EQ(box->game.get(), hammer);
    EXPECT_TRUE(box->unlockbutton->activeSelf());
    // Unlocks the only tile, which leaves the locked list empty.
    ASSERT_TRUE(RewardHooks::Run(MystryBoxGameLoading::kAdType));
    ASSERT_FALSE(hammer->isGameLocked());
    box->CloseMysteryBox();
    ui->hideMystery();

    // The only locked tile is open now: the next opening holds nothing and asks for no ad.
    ui->ShowMysteryBox(false);
    EXPECT_EQ(box->game.get(), nullptr);
    EXPECT_FALSE(box->unlockbutton->activeSelf());
    EXPECT_EQ(box->nameText->text, MystryBoxGameLoading::kAllUnlocked);
    engine::LogCapture log;
    // Called directly, as the hidden button cannot be clicked. The two log checks tell the early
    // return apart from a request that was made and found no ad layer.
    box->ShowrewardedAd();
    EXPECT_TRUE(log.Contains("no ad is offered"));
    EXPECT_FALSE(log.Contains("no ad layer")) << "no rewarded ad may be asked for";
    EXPECT_FALSE(box->unlockbutton->activeSelf());
}

TEST_F(MysteryBoxTest, TheHomePanelIsOneCardAndItsRewardShowsTheUnlockedGame) {
    // Building replaces the fixture's panel in the manager, so the opening and the reward below
    // concern the built box.
    GameObject* built = BuildMysteryBoxPanel(nullptr, ui);
    auto* builtBox = built->GetComponent<MystryBoxGameLoading>();
    GameItemUI* hammer = PackageTile("Hammer Nail", "hammer.pvpkg");
    // Gives the tile a known sprite, so the later comparison shows that the icon was really taken
    // from this tile.
    hammer->icon->sprite = engine::Shapes::Circle(64);

    engine::Transform* card = built->transform()->Find("Card");
    ASSERT_TRUE(card);
    // Half of 940 by 1320 is 470 by 660, the limits for every part measured from the card's
    // centre.
    const engine::Vector2 half = engine::RectTransform::Of(card->gameObject())->sizeDelta() * 0.5f;
    for (const char* part : {"Title", "Close", "Unlock", "Opened", "FrontUpper", "Cap"}) {
        engine::Transform* t = card->Find(part);
        ASSERT_TRUE(t) << part << " is not on the card";
        auto* rt = engine::RectTransform::Of(t->gameObject());
        const engine::Vector2 at = rt->anchoredPosition(), size = rt->sizeDelta() * 0.5f;
        // A part fits if its offset plus half its size stays within the card's half. Close gives
        // 390 + 55 = 445 against 470 across and 570 + 55 = 625 against 660 upwards.
        EXPECT_LE(std::fabs(at.x) + size.x, half.x) << part << " sticks out of the card";
        EXPECT_LE(std::fabs(at.y) + size.y, half.y) << part << " sticks out of the card";
    }

    ui->ShowMysteryBox(false);
    ASSERT_EQ(builtBox->game.get(), hammer);
    ASSERT_TRUE(RewardHooks::Run(MystryBoxGameLoading::kAdType));
    // One second is longer than the two waits of 0.4 s, so the sequence has finished.
    world.RunFor(1.f);
    // The reward ends on the unlocked game: its icon and its name on the play button.
    ASSERT_TRUE(builtBox->openedIcon);
    EXPECT_TRUE(builtBox->openedIcon->gameObject()->activeInHierarchy());
    EXPECT_EQ(builtBox->openedIcon->sprite, hammer->icon->sprite);
    EXPECT_EQ(builtBox->gamebuttonsText->text, "Hammer Nail");
    EXPECT_TRUE(builtBox->gamebuttonsText->gameObject()->activeInHierarchy());
    engine::Destroy(built);
}

// Asks for the second tile in the list, so the test would fail if the box fell back to offering
// the first one.
TEST_F(MysteryBoxTest, LockedTileOpensTheBoxForItself) {
    PackageTile("Hammer Nail", "hammer.pvpkg");
    GameItemUI* destructor = PackageTile("Destructor", "destructor.pvpkg");
    destructor->giftBoxButton->onClick.Invoke();
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(box->game.get(), destructor);
    EXPECT_EQ(box->nameText->text, "Destructor");
}

TEST_F(MysteryBoxTest, AGiftBoxOnAFavouriteCopyUnlocksTheOriginalTile) {
    engine::PlayerPrefs::SetInt("Hammer Nailfavourite", 1);
    GameItemUI* hammer = PackageTile("Hammer Nail", "hammer.pvpkg");
    GameItemUI* destructor = PackageTile("Destructor", "destructor.pvpkg");
    auto* copy = favourites->listOfFavouriteGames.at(0)->GetComponent<GameItemUI>();
    // The request comes from the copy, but the listener swaps in the listed tile with the same
    // shown name, here the original.
    copy->giftBoxButton->onClick.Invoke();
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(box->game.get(), hammer);
    ASSERT_TRUE(RewardHooks::Run(MystryBoxGameLoading::kAdType));
    EXPECT_FALSE(hammer->isGameLocked());
    EXPECT_FALSE(copy->isGameLocked());
    // Two locked tiles were created and one is unlocked, which leaves Destructor as the single
    // entry.
    EXPECT_EQ(ui->MysteryGames.size(), 1u);
    // The box never offers the game it has unlocked already.
    ui->hideMystery();
    ui->ShowMysteryBox(false);
    EXPECT_EQ(box->game.get(), destructor);
}

TEST_F(MysteryBoxTest, SecondBoxDestroysItselfAndTheFirstStays) {
    // Wakes the fixture's box first, so it holds the instance when the second one appears.
    panel->SetActive(true);
    Ref<GameObject> second = GameObject::Create("SecondPanel");
    second->AddComponent<MystryBoxGameLoading>();
    // The check waits a frame for the destruction to take effect; the ref to the destroyed object
    // then tests false.
    world.Frame();
    EXPECT_FALSE(second);
    EXPECT_EQ(MystryBoxGameLoading::instance.get(), box);
}

TEST(MysteryGuardedButton, InteractableAgainAfter25Seconds) {
    engine::testing::World world;
    auto* go = GameObject::Create("Guard");
    // Kept inactive until the fields are set, because OnEnable reads them as soon as the object is
    // switched on.
    go->SetActive(false);
    auto* guard = go->AddComponent<ButtonClickController_Mystry>();
    guard->buttonToClick = go->AddComponent<engine::Button>();
    guard->DownloadingAnim = GameObject::Create("Spinner");
    int clicks = 0;
    guard->buttonToClick->onClick.AddListener([&] { ++clicks; });
    go->SetActive(true);
    EXPECT_FALSE(guard->buttonToClick->interactable());
    // The two runs bracket the 25 s wait: the button is still disabled at 24.9 s and enabled at
    // 25.1 s.
    world.RunFor(24.9f);
    EXPECT_FALSE(guard->buttonToClick->interactable());
    world.RunFor(0.2f);
    EXPECT_TRUE(guard->buttonToClick->interactable());
    EXPECT_FALSE(guard->DownloadingAnim->activeSelf());
    guard->TriggerButtonClick();
    EXPECT_EQ(clicks, 1);
}

TEST(FortuneCookie, TapShowsAFortuneThenBreaksAndShowsTheCross) {
    engine::testing::World world;
    auto* go = GameObject::Create("Cookie popup");
    // Inactive while it is assembled, so OnEnable finds the cookie and the tap button when it
    // starts the pulse and adds the listener.
    go->SetActive(false);
    auto* cookie = go->AddComponent<FortuneCookieManager>();
    cookie->Cookie = GameObject::Create("Cookie", go->transform());
    cookie->CookieCross = GameObject::Create("Cross", go->transform());
    cookie->CookieCross->SetActive(false);
    cookie->tapToOpenText = GameObject::Create("Tap", go->transform());
    cookie->cookieOpenedText = GameObject::Create("Fortune", go->transform())->AddComponent<engine::Text>();
    cookie->TapButton = GameObject::Create("TapButton", go->transform())->AddComponent<engine::Button>();
    cookie->particles = GameObject::Create("Particles", go->transform());
    cookie->particles->SetActive(false);
    auto asset = std::make_shared<engine::TextAsset>();
    // No newline follows the last fortune, because the splitter would count the empty rest as a
    // 101st line.
    for (int i = 0; i < 100; ++i) asset->text += "fortune " + std::to_string(i) + (i < 99 ? "\n" : "");
    cookie->fortuneTextFile = asset;
    go->SetActive(true);

    world.RunFor(0.5f);
    EXPECT_NEAR(cookie->Cookie->transform()->localScale().x, 1.225f, 0.02f) << "the pulse peaks after 0.5 s";
    cookie->TapButton->onClick.Invoke();
    EXPECT_FALSE(cookie->TapButton->gameObject()->activeSelf());
    EXPECT_FALSE(cookie->tapToOpenText->activeSelf());
    // A match at position 0 means the text starts with "fortune "; the number is random and cannot
    // be checked.
    EXPECT_EQ(cookie->cookieOpenedText->text.rfind("fortune ", 0), 0u);
    // Passes 0.5 s after the tap, when the shrink to 1.175 ends and the break switches the
    // particles on.
    world.RunFor(0.55f);
    EXPECT_NEAR(cookie->Cookie->transform()->localScale().x, 1.175f, 1e-3f);
    EXPECT_TRUE(cookie->particles->activeSelf());
    EXPECT_FALSE(cookie->CookieCross->activeSelf());
    // The cross is due 2 s after the tap, 0.5 s to the break and 1.5 s more; the clock now stands
    // at 2.05 s.
    world.RunFor(1.5f);
    EXPECT_TRUE(cookie->CookieCross->activeSelf());

    EXPECT_EQ(cookie->Fortune(99), "fortune 99");
    // The component shares this asset and splits the text at each call, so the change takes effect
    // without assigning it again.
    asset->text = "a\nb";
    engine::LogCapture log;
    // Two lines are left, so index 5 wraps to 5 % 2 = 1, the second line, and the shortage is
    // logged.
    EXPECT_EQ(cookie->Fortune(5), "b");
    EXPECT_TRUE(log.Contains("fewer than 100 lines"));
}

}  // namespace
}  // namespace shell
