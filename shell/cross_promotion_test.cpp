/*
 * Drives the promotion icon and the home's promotion slots in a simulated world, with a URL
 * handler that records each address in place of opening it. One test advances time and compares
 * the index, sprite and label after each stretch, then taps. The other checks where the slots end
 * up among their siblings and which link the fixed promotion opens.
 */
#include "shell/cross_promotion.h"

#include <gtest/gtest.h>

#include "engine/net/open_url.h"
#include "engine/testing/world.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "platform/services.h"
#include "platform/settings.h"
#include "shell/ui_manager.h"

namespace shell {
namespace {

class CrossPromotionTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Services::Reset();
        engine::SetUrlHandler([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
    }
    // The handler from SetUp captures this fixture, so it is replaced before the list it writes to
    // is destroyed.
    void TearDown() override { engine::SetUrlHandler({}); }
    engine::testing::World world;
    std::vector<std::string> opened;
};

TEST_F(CrossPromotionTest, TheIconTurnsOverAtStartSecondsThenEveryFiveAndATapOpensTheShownEntry) {
    auto* go = engine::GameObject::Create("CpIcon");
    auto* icon = engine::GameObject::Create("Icon", go->transform())->AddComponent<engine::Image>();
    auto* label = engine::GameObject::Create("Name", go->transform())->AddComponent<engine::Text>();
    label->text = "designer";
    auto* cp = go->AddComponent<CpAdsController>();
    std::vector<std::shared_ptr<engine::Sprite>> sprites;
    for (int i = 0; i < 3; ++i) sprites.push_back(std::make_shared<engine::Sprite>());
    cp->iconsImag = sprites;
    cp->name = {"PlenivoPuzzles", "PlenivoKnives", "PlenivoCakes"};
    cp->iconUrl = {"https://store.plenivo.example/a", "https://store.plenivo.example/b",
                   "https://store.plenivo.example/c"};
    // The delay is set before the first frame because Start reads it once, when it schedules the
    // timer.
    cp->Startseconds = 2.f;
    world.Frame();

    // Before the first change the designers' look stays.
    world.RunFor(1.9f);
    EXPECT_EQ(label->text, "designer");
    EXPECT_EQ(cp->cpCounter, 0);
    // The steps end at about 2.1, 6.9, 7.1, 12.1 and 17.1 seconds, against changes due at 2, 7, 12
    // and 17. The second step therefore shows that nothing moves just before a change is due.
    struct Step {
        float seconds;
        int entry;
    } steps[] = {{0.2f, 1}, {4.8f, 1}, {0.2f, 2}, {5.f, 0}, {5.f, 1}};
    for (const Step& s : steps) {
        world.RunFor(s.seconds);
        EXPECT_EQ(cp->cpCounter, s.entry);
        EXPECT_EQ(icon->sprite, sprites[static_cast<size_t>(s.entry)]);
        EXPECT_EQ(label->text, cp->name[static_cast<size_t>(s.entry)]);  // keys without a table row read as themselves
    }
    world.RunFor(5.f);
    ASSERT_EQ(cp->cpCounter, 2);
    engine::LogCapture log;
    cp->OnCpAdClicked();
    EXPECT_TRUE(log.Contains("Logging Event → Ref_PlenivoCakes_Clicked"));
    EXPECT_EQ(opened, (std::vector<std::string>{"https://store.plenivo.example/c"}));

    // A single entry shows itself again; mismatched lists refuse the tap rather than read past an end.
    cp->iconsImag.resize(1);
    // The index was 2, and (2 + 1) % 1 is 0, so the shortened list brings it back into range.
    cp->ChangeIcon();
    EXPECT_EQ(cp->cpCounter, 0);
    // Three names remain, so the empty link list alone causes the refusal.
    cp->iconUrl.clear();
    cp->OnCpAdClicked();
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_TRUE(log.Contains("[CpAdsController] entry 0 has no name or link"));
}

TEST_F(CrossPromotionTest, TheHomePlacesThreeSlotsAmongTheTilesAndOpensTheFixedPromotion) {
    platform::ScopedSettings settings;
    auto* screen = engine::GameObject::Create("Screen");
    auto* ui = screen->AddComponent<UIManager>();
    auto* content = engine::GameObject::Create("Content");
    for (int i = 0; i < 24; ++i) engine::GameObject::Create("Tile" + std::to_string(i), content->transform());
    // All three slots are looked up before any is moved, since a move shifts the indices of the
    // siblings in between.
    ui->cpSlot1 = content->transform()->GetChild(20)->gameObject();
    ui->cpSlot2 = content->transform()->GetChild(3)->gameObject();
    ui->cpSlot3 = content->transform()->GetChild(10)->gameObject();
    ui->SetCpAdsPositions();
    EXPECT_EQ(ui->cpSlot1->transform()->GetSiblingIndex(), 0);
    EXPECT_EQ(ui->cpSlot2->transform()->GetSiblingIndex(), 8);
    EXPECT_EQ(ui->cpSlot3->transform()->GetSiblingIndex(), 18);

    engine::LogCapture log;
    ui->TamrelAd();
    EXPECT_TRUE(log.Contains("Logging Event → Ref_PlenivoPuzzles_Clicked"));
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], UIManager::Link("promotedProduct"));
    // The comparison above would also hold for two empty strings, so the link must have text as
    // well.
    EXPECT_FALSE(opened[0].empty());
}

}  // namespace
}  // namespace shell
