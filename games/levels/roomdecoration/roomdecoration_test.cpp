// Room Decoration played on the fixed clock, entered from its tile in the app's world: coins of the
// shared wallet earned and spent, items bought, placed and kept, rewarded videos that pay coins or
// unlock an item, and every way a video can fail.
#include "games/levels/roomdecoration/roomdecoration.h"

#include <string>
#include <vector>

#include "engine/net/reachability.h"
#include "games/common/families/level_store.h"
#include "games/common/testing/game_test.h"
#include "games/levels/roomdecoration/roomdecoration_play.h"

namespace games::roomdecoration {
namespace {

using engine::GameObject;
using engine::PlayerPrefs;
using kit::testing::GameWorld;

// Traces of the rule: in "Coffee  Table-2!" the two spaces collapse into one underscore, the
// hyphen becomes another and the trailing "!" leaves nothing, giving coffee_table_2. The two bytes
// of the accented letter and the space after it also collapse into one underscore. When no letter
// or digit survives, the result is "id", so an id is never empty.
TEST(RoomDecorationIds, AnIdIsLowerCaseLettersDigitsAndSingleUnderscores) {
    const std::pair<const char*, const char*> cases[] = {
        {"Coffee  Table-2!", "coffee_table_2"},
        {"coffee_table_2", "coffee_table_2"},
        {"", "id"},
        {"   ", "id"},
        {"__A__b__", "a_b"},
        {"!?", "id"},
        {"Tv\t Stand", "tv_stand"},
        {"caf\xC3\xA9 table", "caf_table"},
    };
    // All cases share one expectation, so the input is printed to tell which of them failed.
    for (const auto& [in, out] : cases) EXPECT_EQ(SanitizeId(in), out) << in;
}

// The room with its shop, in the app's world.
class RoomTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so each one gets its own world. The two
    // pointers below do not own what they point to and are filled in by Enter.
    GameWorld w;
    RoomDecorationManager* gm = nullptr;
    RoomDecorationCategoryShopUI* shop = nullptr;

    // Returns false instead of asserting, so the calling test can stop and print w.failure(). Call
    // it again after PressHome: it looks up the manager and the shop afresh, and pointers from the
    // earlier visit must not be used.
    bool Enter() {
        if (!w.EnterFromTile("Room Decoration")) return false;
        gm = RoomDecorationManager::ins.get();
        auto shops = engine::FindObjectsOfType<RoomDecorationCategoryShopUI>(true);
        shop = shops.empty() ? nullptr : shops.front();
        return gm && shop;
    }
    // The lookup result is dereferenced unchecked here and in Item, so pass only ids that exist in
    // the room, and only after Enter has succeeded.
    RoomDecorationCategory& Category(const char* id) { return *gm->TryFindCategory(id); }
    RoomDecorationItem& Item(const char* category, const char* item) { return *gm->TryFindItem(category, item); }
    // Taps the category's tap-to-decorate marker in the room.
    void TapSpot(const char* id) {
        // The marker must be showing for the tap to mean anything, so the category needs to be
        // empty and the shop closed. The run afterwards gives the shop time to open before the
        // caller reads it.
        w.TapWorld(Category(id).placeholderObject->transform()->position());
        w.RunFor(0.4f);
    }
    // Searches the cards of the category the shop has open, so call it after TapSpot. Returns null
    // when no card carries the id; empty entries in the list are skipped.
    RoomDecorationCategoryItemCard* Card(const char* itemId) {
        for (auto& card : shop->spawnedCards)
            if (card && card->itemId == itemId) return card.get();
        return nullptr;
    }
    // The wallet is kept as a float; the cast lets tests compare whole coins with plain integers.
    int Coins() { return static_cast<int>(kit::Pipweave::Database::Coins()); }
};

TEST_F(RoomTest, CoinsEarnedInTheDotGameBuyAnItemThatIsPlacedAndKept) {
    // Set before entering, so the room's own label has to pick up the balance as it starts,
    // without seeing a change.
    kit::Pipweave::Database::SetCoins(200);  // earned in the dot game
    ASSERT_TRUE(Enter()) << w.failure();
    auto* coinsLabel =
        gm->currencyProvider->GetComponent<kit::PlayerPrefsRoomDecorationCurrencyProvider>()->pointsLegacyText.get();
    EXPECT_EQ(coinsLabel->text, "200");
    // On a first visit nothing is selected, so every category must show its marker and offer at
    // least three items.
    for (const RoomDecorationCategory& c : gm->Categories()) {
        EXPECT_GE(c.items.size(), 3u) << c.categoryId;
        EXPECT_TRUE(c.placeholderObject->activeSelf()) << c.categoryId << ": nothing chosen, its marker shows";
    }
    EXPECT_EQ(gm->Categories().size(), 6u);

    TapSpot("television");
    ASSERT_TRUE(shop->isShowing);
    EXPECT_EQ(shop->titleText->text, "Television");
    EXPECT_EQ(shop->pointsText->text, "200 Coins");
    ASSERT_EQ(shop->spawnedCards.size(), 3u);
    EXPECT_FALSE(Category("carpet").placeholderObject->activeSelf()) << "markers hide while the shop is open";
    RoomDecorationCategoryItemCard* retro = Card("retro_set");
    ASSERT_TRUE(retro);
    EXPECT_EQ(retro->priceText->text, "150 Coins");
    EXPECT_EQ(retro->statusText->text, "Locked");
    EXPECT_EQ(retro->buyWithPointsButtonText->text, "Buy\n150");

    // One tap does the whole chain: 200 - 150 leaves 50 coins, the item is unlocked, selected and
    // shown in the room, and the card's status changes. The checks below take each effect in turn.
    w.TapRect(retro->buyWithPointsButton.get());
    EXPECT_EQ(Coins(), 50);
    EXPECT_EQ(PlayerPrefs::GetFloat("Coins"), 50.f) << "the wallet is saved";
    // The unlock key is built from the category id and the item id, the selection key from the
    // category id alone. Changing either form, or an id, would lose what players have already
    // saved.
    EXPECT_EQ(PlayerPrefs::GetInt("ROOM_DECORATION_UNLOCKED_television_retro_set"), 1);
    EXPECT_EQ(PlayerPrefs::GetString("ROOM_DECORATION_SELECTED_television"), "retro_set");
    EXPECT_TRUE(Item("television", "retro_set").targetObject->activeSelf());
    EXPECT_EQ(retro->statusText->text, "Selected");
    // The placed item is still being scaled by its pop animation, so its size is compared only
    // after that has ended.
    w.RunFor(0.5f);
    EXPECT_EQ(Item("television", "retro_set").targetObject->transform()->localScale(), engine::Vector3::one)
        << "the pop ends at the item's own size";
    EXPECT_EQ(shop->pointsText->text, "50 Coins");

    // Too few coins: nothing is spent, the card stays locked, the notice clears after 3 s.
    RoomDecorationCategoryItemCard* cinema = Card("cinema_screen");
    w.TapRect(cinema->buyWithPointsButton.get());
    EXPECT_EQ(Coins(), 50);
    EXPECT_EQ(cinema->statusText->text, "Locked");
    EXPECT_EQ(gm->notEnoughCashText->text, "Not enough Coins. Earn more by playing the game!");
    // Just past the 3 s the notice stays up, so a small timing difference does not decide the
    // result.
    w.RunFor(3.1f);
    EXPECT_EQ(gm->notEnoughCashText->text, "");

    // This writes to the wallet directly, bypassing the room's manager, so the shop's label can
    // only be right if it follows the wallet itself.
    kit::Pipweave::Database::SetCoins(75);  // as if the dot game paid out meanwhile
    w.Frame();
    EXPECT_EQ(shop->pointsText->text, "75 Coins") << "coins earned elsewhere show within a frame";
    // Back to the balance left by the purchase, because the check after the second visit expects
    // 50.
    kit::Pipweave::Database::SetCoins(50);
    w.Frame();

    // Closing brings the markers back only where nothing is placed: the carpet's returns, the
    // television's stays hidden.
    w.TapRect(shop->closeButton.get());
    w.RunFor(0.5f);
    EXPECT_FALSE(shop->isShowing);
    EXPECT_FALSE(Category("television").placeholderObject->activeSelf()) << "placed: no marker";
    EXPECT_TRUE(Category("carpet").placeholderObject->activeSelf());
    ASSERT_TRUE(w.PressHome()) << w.failure();

    // Next visit: the television stands where it was; the hidden-object game sees the same coins.
    ASSERT_TRUE(Enter()) << w.failure();
    // This visit has a new manager, so the television can only stand here if the saved selection
    // was read back. The flat screen checks that just the chosen item of the category is shown.
    EXPECT_TRUE(Item("television", "retro_set").targetObject->activeSelf());
    EXPECT_FALSE(Item("television", "flat_screen").targetObject->activeSelf());
    // Two games' Database classes are read here on purpose: Pipweave's wrote the balance and
    // Spyglen's must return the same one.
    EXPECT_EQ(kit::Spyglen::Database::Coins(), 50.f);
    ASSERT_TRUE(w.PressHome()) << w.failure();
}

TEST_F(RoomTest, ARewardedVideoPaysCoinsAndAnotherUnlocksAnItem) {
    ASSERT_TRUE(Enter()) << w.failure();
    auto* offer = engine::FindObjectsOfType<CoinVideoOffer>().front();
    w.TapRect(offer->button.get());
    // The overlay does not have to appear in the same frame as the tap, so the test waits for it
    // before playing the ad through.
    ASSERT_TRUE(w.RunUntil([] { return platform::AdOverlayModel::Get().showing(); }, 600));
    ASSERT_TRUE(w.WatchAdsToTheEnd());
    w.RunFor(1.f);
    // The wallet started empty, so the 50 coins are exactly one video's pay.
    EXPECT_EQ(Coins(), 50);
    EXPECT_FALSE(kit::RewardedVideoBridge::Instance->rewardRequestRunning());
    w.RunFor(2.f);  // the ad layer shows no full-screen ad within 2 s of the last

    TapSpot("plant");
    RoomDecorationCategoryItemCard* palm = Card("palm");
    // The palm's card must offer the video button, otherwise the tap below would test nothing.
    ASSERT_TRUE(palm && palm->watchAdButton->gameObject()->activeSelf());
    w.TapRect(palm->watchAdButton.get());
    ASSERT_TRUE(w.RunUntil([] { return platform::AdOverlayModel::Get().showing(); }, 600));
    ASSERT_TRUE(w.WatchAdsToTheEnd());
    w.RunFor(1.f);
    // The reward both unlocks and selects, as a purchase does, but leaves the 50 coins from the
    // first video untouched.
    EXPECT_TRUE(gm->IsUnlocked(Item("plant", "palm")));
    EXPECT_TRUE(gm->IsSelected(Item("plant", "palm")));
    EXPECT_EQ(palm->statusText->text, "Selected") << "the card follows the reward";
    EXPECT_EQ(Coins(), 50) << "no coins spent";
    ASSERT_TRUE(w.PressHome()) << w.failure();
}

// The bridge's mark is cleared on every outcome, so the room's next video is always accepted.
TEST_F(RoomTest, AFailedRefusedOrEarlyClosedVideoLeavesTheNextRequestFree) {
    ASSERT_TRUE(Enter()) << w.failure();
    auto* bridge = kit::RewardedVideoBridge::Instance.get();
    auto* offer = engine::FindObjectsOfType<CoinVideoOffer>().front();
    std::vector<std::string> messages;
    // The listener writes into a local vector, so the manager must send no message after this test
    // body has ended; going home is the last step for that reason too.
    gm->OnMessage.Add([&](std::string m) { messages.push_back(std::move(m)); });

    // Offline: the ad layer refuses at once.
    engine::Reachability::SetOverride(engine::NetworkReachability::NotReachable);
    // True means only that the request was accepted, not that a video will play. The refusal
    // arrives before Watch returns, which is why the mark can be checked as cleared on the very
    // next line.
    EXPECT_TRUE(offer->Watch());
    EXPECT_FALSE(bridge->rewardRequestRunning());
    // The override applies to the whole process, so without this reset the later requests would be
    // refused as offline too.
    engine::Reachability::SetOverride(std::nullopt);
    w.RunFor(2.5f);

    // Closed before the reward.
    ASSERT_TRUE(offer->Watch());
    // The coin video is still pending, so the bridge turns down the second request and the manager
    // reports it as a message. The first request must go on unharmed, which the wait below
    // confirms.
    EXPECT_FALSE(gm->TryUnlockWithRewardedAndSelect("lamp", "arc_lamp")) << "one video at a time";
    EXPECT_EQ(messages.back(), "Rewarded video is already running.");
    ASSERT_TRUE(w.RunUntil([] { return platform::AdOverlayModel::Get().showing(); }, 600));
    // Long enough for the ad to be up, short enough that the reward has not been earned when it is
    // closed.
    w.RunFor(0.5f);
    platform::AdOverlayModel::Get().PressClose();
    w.RunFor(1.f);
    EXPECT_FALSE(bridge->rewardRequestRunning());
    EXPECT_EQ(Coins(), 0);

    // Within 2 s of the last ad the ad layer refuses at once; after that the next one pays.
    EXPECT_TRUE(offer->Watch());
    EXPECT_FALSE(bridge->rewardRequestRunning());
    w.RunFor(2.5f);
    ASSERT_TRUE(offer->Watch());
    ASSERT_TRUE(w.RunUntil([] { return platform::AdOverlayModel::Get().showing(); }, 600));
    ASSERT_TRUE(w.WatchAdsToTheEnd());
    w.RunFor(1.f);
    // Of the four Watch calls in this test only the last was seen to its end, so the total is one
    // payment of 50.
    EXPECT_EQ(Coins(), 50);
    ASSERT_TRUE(w.PressHome()) << w.failure();
}

TEST_F(RoomTest, AFreeItemTheSelectionRulesAndATapOnThePanelOpenNothingElse) {
    ASSERT_TRUE(Enter()) << w.failure();
    RoomDecorationItem& fern = Item("plant", "fern");
    // Changes the live item, not a copy. At a price of 0 the purchase must succeed although no
    // coins were earned first.
    fern.pointCost = 0;
    EXPECT_TRUE(gm->TryBuyWithPointsAndSelect("Plant", "Fern")) << "ids are normalised before the search";
    EXPECT_TRUE(gm->IsSelected(fern));
    // SelectItem never buys: an item that has not been unlocked is refused, and the fern stays
    // selected.
    EXPECT_FALSE(gm->SelectItem("plant", "cactus")) << "locked";
    EXPECT_TRUE(gm->IsCategoryPlaced("PLANT"));
    // Clearing the selection undoes the placement: the fern is hidden and the category's marker
    // returns.
    gm->ClearSelectedItemInCategory("plant");
    EXPECT_FALSE(gm->IsCategoryPlaced("plant"));
    EXPECT_TRUE(Category("plant").placeholderObject->activeSelf());
    EXPECT_FALSE(fern.targetObject->activeSelf());

    // Two taps in quick succession open the shop once; a tap on the open panel reaches no spot behind it.
    int opened = 0;
    TapSpot("lamp");
    opened += shop->isShowing;
    EXPECT_EQ(shop->currentCategoryId, "lamp");
    // The title lies on the panel in front of the room. If the tap went through, it could open
    // another category and change currentCategoryId.
    w.TapRect(shop->titleText.get());
    w.RunFor(0.4f);
    EXPECT_EQ(shop->currentCategoryId, "lamp");
    EXPECT_EQ(opened, 1);
    ASSERT_TRUE(w.PressHome()) << w.failure();
}

// Default selections come back at every start; the later of two in one category wins.
TEST(RoomDecorationRules, DefaultSelectionsComeBackAtEveryStart) {
    engine::testing::World world;
    // Builds the smallest room that works: only the category root, the item objects and the
    // default flags are set. ResolveReferences has to derive the rest from object names, so
    // "Green_Sofa" yields the id green_sofa and the display name "Green Sofa".
    auto make = [] {
        auto* root = GameObject::Create("Room");
        auto* spot = GameObject::Create("Couch", root->transform());
        auto* a = GameObject::Create("Grey_Sofa", spot->transform());
        auto* b = GameObject::Create("Red_Sofa", spot->transform());
        auto* c = GameObject::Create("Green_Sofa", spot->transform());
        GameObject::Create("Tap_To_Decorate", spot->transform());
        auto* gm = root->AddComponent<RoomDecorationManager>();
        RoomDecorationCategory category;
        category.categoryRoot = spot->transform();
        for (GameObject* go : {a, b, c}) {
            RoomDecorationItem item;
            item.targetObject = go;
            category.items.push_back(std::move(item));
        }
        // Two defaults in one category on purpose: they are applied in list order, so the red sofa
        // at index 1 replaces the grey one at index 0.
        category.items[0].defaultSelected = true;
        category.items[1].defaultSelected = true;
        gm->categories.push_back(std::move(category));
        gm->ResolveReferences();
        return gm;
    };
    RoomDecorationManager* gm = make();
    world.Frame();
    // Refers into this manager's own list, so it must not be used once the manager is destroyed
    // below.
    const RoomDecorationCategory& couch = gm->Categories().front();
    EXPECT_EQ(couch.categoryId, "couch");
    EXPECT_EQ(couch.items[2].itemId, "green_sofa");
    EXPECT_EQ(couch.items[2].displayName, "Green Sofa");
    EXPECT_EQ(couch.placeholderObject->name, "Tap_To_Decorate") << "found by its name";
    EXPECT_EQ(PlayerPrefs::GetString("ROOM_DECORATION_SELECTED_couch"), "red_sofa");
    EXPECT_TRUE(couch.items[1].targetObject->activeSelf());
    EXPECT_FALSE(couch.items[0].targetObject->activeSelf());
    // Writing the saved key stands in for a purchase, since SelectItem accepts only unlocked
    // items.
    PlayerPrefs::SetInt("ROOM_DECORATION_UNLOCKED_couch_green_sofa", 1);
    EXPECT_TRUE(gm->SelectItem("couch", "green_sofa"));
    // Destroyed at once rather than at the end of the frame, so the old manager is gone before
    // make builds the next one.
    engine::DestroyImmediate(gm->gameObject());

    gm = make();  // the next start
    world.Frame();
    // The green sofa was the saved choice when the first manager ended, yet the default has
    // replaced it: defaults override what the player picked last.
    EXPECT_EQ(PlayerPrefs::GetString("ROOM_DECORATION_SELECTED_couch"), "red_sofa");
    EXPECT_FALSE(gm->TryBuyWithPointsAndSelect("couch", "nothing"));
}

TEST(RoomDecorationPicture, AFurnishedRoomWithItsShopOpen) {
    if (!GameWorld::CanRender()) GTEST_SKIP() << "no headless OpenGL context";
    GameWorld w(GameWorld::Options{.drawOnlyScreenshots = true});
    // Enough for all five purchases below; each is asserted, so a price rise that exceeds it stops
    // the test there.
    kit::Pipweave::Database::SetCoins(1000);
    ASSERT_NE(w.EnterFromTile("Room Decoration"), nullptr) << w.failure();
    auto* gm = RoomDecorationManager::ins.get();
    ASSERT_TRUE(gm);
    // The plant category is left out deliberately: its marker must still show in the first picture
    // and is then tapped to open the shop.
    for (auto [c, i] : {std::pair{"television", "flat_screen"},
                        {"carpet", "classic_rug"},
                        {"coffee_table", "oak_table"},
                        {"couch", "blue_sofa"},
                        {"lamp", "floor_lamp"}})
        ASSERT_TRUE(gm->TryBuyWithPointsAndSelect(c, i)) << c;
    // Lets the pop animations finish, so the furniture is photographed at full size.
    w.RunFor(0.6f);
    auto room = w.Screenshot("roomdecoration_room.png");
    // The offset leads from the television's origin to a point on its screen, in world units. It
    // depends on the model and must change with it.
    const engine::Vector3 screen = gm->TryFindItem("television", "flat_screen")->targetObject->transform()->position() +
                                   engine::Vector3(0.2f, 1.0f, -0.03f);
    EXPECT_TRUE(kit::testing::RegionsAre(
        *room,
        {{"the back wall", kit::testing::AroundWorld({-1.5f, 2.8f, 2.6f}, 20), engine::Color(0.93f, 0.86f, 0.78f),
          0.2f},
         {"the television's screen", kit::testing::AroundWorld(screen, 12), engine::Color(0.1f, 0.16f, 0.28f), 0.15f},
         {"the couch's blue back", kit::testing::AroundWorld({0.5f, 0.75f, -1.3f}, 12),
          engine::Color(0.42f, 0.58f, 0.78f), 0.15f}}));
    // Read from the live object, so the sample follows the marker if it is moved in the room.
    const engine::Vector3 marker = gm->TryFindCategory("plant")->placeholderObject->transform()->position();
    EXPECT_TRUE(kit::testing::RegionIs(
        *room, {"the plant's white marker", kit::testing::AroundWorld(marker + engine::Vector3(-0.17f, 0.08f, 0), 4),
                engine::Color(0.95f, 0.96f, 0.99f), 0.1f}));
    w.TapWorld(gm->TryFindCategory("plant")->placeholderObject->transform()->position());
    w.RunFor(0.6f);
    auto shopShot = w.Screenshot("roomdecoration_shop.png");
    auto shops = engine::FindObjectsOfType<RoomDecorationCategoryShopUI>();
    ASSERT_FALSE(shops.empty());
    // The close button serves as the anchor: 110 to its left is bare panel, whose colour is then
    // checked.
    const engine::Vector2 close = GameWorld::ScreenOf(shops.front()->closeButton.get());
    EXPECT_TRUE(kit::testing::RegionIs(
        *shopShot, {"the shop panel", kit::testing::AroundScreen(close + engine::Vector2(-110, 0), 10),
                    engine::Color(1.f, 0.98f, 0.95f), 0.08f}));
    EXPECT_TRUE(kit::testing::RegionIs(
        *shopShot,
        {"a green buy button", kit::testing::AroundUI(shops.front()->spawnedCards[0]->buyWithPointsButton.get(), 8),
         engine::Color(0.3f, 0.66f, 0.38f), 0.1f, 0.4f}));
}

}  // namespace
}  // namespace games::roomdecoration
