/*
 * Checks the home list against a hand-filled manifest holder: the order of the tiles, the lasting
 * positions and the delayed nudge. The fixture registers a small tile template and a content
 * panel, and Build makes a list from given names and runs the frame in which it is built.
 * Gameposition is static and outlives each world, so it is cleared around every test; otherwise
 * the positions of one test would decide the order in the next.
 */
#include "shell/catalogue.h"

#include <gtest/gtest.h>

#include "engine/assets/assets.h"
#include "engine/testing/world.h"
#include "engine/ui/rect_transform.h"
#include "shell/dynamic_games.h"
#include "shell/game_item_ui.h"

namespace shell {
namespace {

MiniGameData Record(std::string name) {
    MiniGameData d;
    d.gameName = std::move(name);
    return d;
}

class CatalogueTest : public ::testing::Test {
protected:
    void SetUp() override {
        ScrollListController::Gameposition.clear();
        GameItemUI::ResetShared();
        auto* holderGo = engine::GameObject::Create("Manifest");
        holderGo->SetActive(false);  // flags only; it fetches nothing
        holder = holderGo->AddComponent<DynamicControl::DynamicGames>();
        // Set by hand because BuildFromManifest reaches the manifest through ins.
        DynamicControl::DynamicGames::ins = holder;
        engine::Assets::RegisterTemplate("CatalogueTestTile", [](engine::TemplateBuilder& b) {
            auto* root = b.Object("Tile");
            root->AddComponent<engine::RectTransform>();
            // Nudge moves a tile's first child and skips tiles that have none, so the template
            // needs this card.
            b.Child(root, "Card")->AddComponent<engine::RectTransform>();
            root->AddComponent<GameItemUI>();
            return root;
        });
        content = engine::GameObject::Create("Content");
        content->AddComponent<engine::RectTransform>();
    }
    void TearDown() override { ScrollListController::Gameposition.clear(); }

    ScrollListController* Build(std::vector<std::string> order, std::vector<std::string> records) {
        holder->mainList = std::move(order);
        auto* go = engine::GameObject::Create("GamesListing");
        // Kept inactive while the fields are filled, so that Start finds the template, the panel
        // and the records in place.
        go->SetActive(false);
        auto* list = go->AddComponent<ScrollListController>();
        list->itemUIPrefab = engine::Assets::Template("CatalogueTestTile");
        list->contentPanel = content;
        for (auto& name : records) list->gameItems.push_back(Record(name));
        go->SetActive(true);
        world.Frame();  // Start builds the list
        EXPECT_TRUE(list->built());
        return list;
    }
    // Reads the names from the panel's children, which checks the sibling order on screen and not
    // just the order of MainScreenGamesList.
    std::vector<std::string> Shown() {
        std::vector<std::string> names;
        for (int i = 0; i < content->transform()->childCount(); ++i)
            names.push_back(content->transform()->GetChild(i)->gameObject()->name);
        return names;
    }

    engine::testing::World world;
    DynamicControl::DynamicGames* holder = nullptr;
    engine::GameObject* content = nullptr;
};

TEST_F(CatalogueTest, TilesFollowTheHomeOrderAndUnlistedGamesComeFirst) {
    struct Case {
        std::vector<std::string> order, records, shown;
    } cases[] = {
        {{"main", "B", "A", "C"}, {"A", "B", "C"}, {"B", "A", "C"}},
        {{"main", "B", "A", "B"}, {"A", "B"}, {"B", "A"}},               // the second B is ignored
        {{"main", "B", "A", "Gone"}, {"A", "B", "D"}, {"D", "B", "A"}},  // a name without a record does nothing
    };
    for (auto& c : cases) {
        ScrollListController::Gameposition.clear();
        // Counts down because each immediate destroy shifts the later children to lower indexes.
        for (int i = content->transform()->childCount() - 1; i >= 0; --i)
            engine::DestroyImmediate(content->transform()->GetChild(i)->gameObject());
        engine::LogCapture log;
        ScrollListController* list = Build(c.order, c.records);
        EXPECT_EQ(Shown(), c.shown);
        ASSERT_EQ(list->MainScreenGamesList.size(), c.records.size());
        for (size_t i = 0; i < c.shown.size(); ++i) EXPECT_EQ(list->MainScreenGamesList[i]->name, c.shown[i]);
        // Only the last case has a record, D, that its order does not name. D gets position 0 and
        // so comes before B at 1 and A at 2.
        EXPECT_EQ(log.Contains("Key not found: D"), c.records.back() == "D");
        engine::Destroy(list->gameObject());
        // Lets the destroyed list go before the next case builds its own.
        world.Frame();
    }
    EXPECT_EQ(ScrollListController::Gameposition.at("B"), 1);
}

TEST_F(CatalogueTest, APositionOnceGivenStaysForTheRun) {
    Build({"main", "A", "B"}, {"A", "B"});
    ScrollListController::Gameposition.erase("Z");
    // A moves to index 2 here but must keep the 1 it got from the first list, while Z is new and
    // takes its index, 3.
    holder->mainList = {"main", "B", "A", "Z"};
    auto* go = engine::GameObject::Create("Second");
    auto* second = go->AddComponent<ScrollListController>();
    // Called directly, without waiting for Start. This list has no tile template, so it makes no
    // tiles and only the positions are of interest.
    second->BuildFromManifest();
    EXPECT_EQ(ScrollListController::Gameposition.at("A"), 1);
    EXPECT_EQ(ScrollListController::Gameposition.at("Z"), 3);
}

TEST_F(CatalogueTest, TilesFromTheStartPointAreNudgedInPairsOneSecondLater) {
    holder->mainList = {"main", "T0", "T1", "T2", "T3", "T4", "T5", "T6", "T7"};
    auto* go = engine::GameObject::Create("GamesListing");
    go->SetActive(false);
    auto* list = go->AddComponent<ScrollListController>();
    list->itemUIPrefab = engine::Assets::Template("CatalogueTestTile");
    list->contentPanel = content;
    list->startPointofPositioning = 2;
    list->gamePositionOffsetValue = 10;
    for (int i = 0; i < 8; ++i) list->gameItems.push_back(Record("T" + std::to_string(i)));
    go->SetActive(true);
    world.Frame();
    auto lift = [&](int i) {
        return engine::RectTransform::Of(list->MainScreenGamesList[i]->transform()->GetChild(0)->gameObject())
            ->anchoredPosition()
            .y;
    };
    // Stops short of the one-second wait, to show that nothing has moved yet; the next 0.2 s
    // passes it.
    world.RunFor(0.9f);
    EXPECT_FLOAT_EQ(lift(2), 0.f);
    world.RunFor(0.2f);
    // Tiles 0 and 1 lie before the start point and stay. From tile 2 on, the count 0 to 5 halves
    // to 0, 0, 1, 1, 2, 2, which is added to the offset of 10.
    const float expected[] = {0, 0, 10, 10, 11, 11, 12, 12};
    for (int i = 0; i < 8; ++i) EXPECT_FLOAT_EQ(lift(i), expected[i]) << i;
}

}  // namespace
}  // namespace shell
