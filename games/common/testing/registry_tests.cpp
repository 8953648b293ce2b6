// Tests over the game registry: every registered game is entered from its tile in the app's own
// world, played by a restless random player and left, again and again, and must leave nothing
// behind; its icon must be a picture of its own.
#include <algorithm>
#include <cctype>
#include <string>

#include <gtest/gtest.h>

#include "engine/assets/painter.h"
#include "engine/net/reachability.h"
#include "engine/pointer/pointer.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "games/common/settings.h"
#include "games/common/testing/game_world.h"
#include "games/common/testing/pixel_check.h"
#include "games/common/testing/table_tests.h"
#include "platform/ad_overlay.h"
#include "shell/game_api.h"
#include "shell/game_loop.h"
#include "shell/home_scene.h"
#include "shell/mini_game_data.h"
#include "shell/ui_manager.h"

namespace games::kit::testing {

namespace {

std::string TestName(const std::string& gameName) {
    std::string out;
    for (char c : gameName)
        if (std::isalnum(static_cast<unsigned char>(c))) out += c;
    return out;
}

std::string Show(const GameWorld::Census& c) {
    return "objects " + std::to_string(c.objects) + ", textures " + std::to_string(c.textures) + ", meshes " +
           std::to_string(c.meshes) + ", voices " + std::to_string(c.voices);
}

bool Same(const GameWorld::Census& a, const GameWorld::Census& b) {
    return a.objects == b.objects && a.textures == b.textures && a.meshes == b.meshes && a.voices == b.voices;
}

constexpr int kVisits = 20;
constexpr int kWarmVisits = 2;  // caches of drawn art fill during the first visits
constexpr int kPlayFrames = 300;

class EnterPlayLeave : public ::testing::Test {
public:
    explicit EnterPlayLeave(std::string gameName) : gameName_(std::move(gameName)) {}

    void TestBody() override {
        GameWorld w;
        ASSERT_TRUE(w.AtHome()) << w.failure();
        // Touches that reach the game's own objects: its UI, and its colliders through the app's
        // pointer system (a system the app's world lacks would leave these at zero).
        int reached = 0;
        auto count = [&w, &reached](engine::GameObject* go) {
            engine::GameObject* tree = w.game();
            if (tree && go && (go == tree || go->transform()->IsChildOf(tree->transform()))) ++reached;
        };
        const int ui = engine::EventSystem::pressDelivered.Add(count);
        const int colliders = engine::MouseEventSystem::pressDelivered.Add(count);
        struct Unsubscribe {
            int ui, colliders;
            ~Unsubscribe() {
                engine::EventSystem::pressDelivered.Remove(ui);
                engine::MouseEventSystem::pressDelivered.Remove(colliders);
            }
        } unsubscribe{ui, colliders};
        GameWorld::Census baseline;
        // Every engine-wide setting the game may change is what it was before the game was entered.
        const SettingsSnapshot settings = SettingsSnapshot::Capture();
        for (int visit = 0; visit < kVisits; ++visit) {
            SCOPED_TRACE("visit " + std::to_string(visit + 1));
            w.ClearLog();
            ASSERT_NE(w.EnterFromTile(gameName_), nullptr) << w.failure();
            w.PlayRandomly(kPlayFrames, 1000u + static_cast<uint32_t>(visit));
            if (w.game()) {
                ASSERT_TRUE(w.PressHome()) << w.failure();
            }
            ASSERT_TRUE(w.AtHome());
            // One-shot sounds ring out, delayed destroys land.
            w.RunFor(2.5f);
            auto errors = w.Errors();
            ASSERT_TRUE(errors.empty()) << "an error was logged: " << errors.front();
            auto changed = settings.Differences(SettingsSnapshot::Capture());
            ASSERT_TRUE(changed.empty()) << "a setting was not given back: " << changed.front();
            GameWorld::Census now = GameWorld::Count();
            if (visit + 1 == kWarmVisits) baseline = now;
            if (visit + 1 > kWarmVisits) {
                ASSERT_TRUE(Same(now, baseline)) << "after leaving: " << Show(now) << "; baseline " << Show(baseline);
            }
        }
        EXPECT_GE(reached, kVisits) << "the random touches hardly ever reached the game's objects";
    }

private:
    std::string gameName_;
};

// A game's bottom item bar (the kit names them "ChoiceBar") sits above the banner while one shows.
class BarsClearTheBanner : public ::testing::Test {
public:
    explicit BarsClearTheBanner(std::string gameName) : gameName_(std::move(gameName)) {}

    void TestBody() override {
        GameWorld w;
        ASSERT_TRUE(w.AtHome()) << w.failure();
        ASSERT_NE(w.EnterFromTile(gameName_), nullptr) << w.failure();
        auto& overlay = platform::AdOverlayModel::Get();
        if (!w.RunUntil([&] { return !overlay.banners().empty(); }, 60 * 5)) GTEST_SKIP() << "no banner over this game";
        w.RunFor(0.5f);  // the layout follows the banner
        if (overlay.banners().empty()) GTEST_SKIP() << "the game hides the banner";
        float bannerTop = 0;
        for (const auto& banner : overlay.banners()) bannerTop = std::max(bannerTop, banner.rect.yMax());
        for (auto* image : w.game()->GetComponentsInChildren<engine::Image>()) {
            if (image->gameObject()->name != "ChoiceBar") continue;
            engine::Vector3 corners[4];
            image->rectTransform()->GetWorldCorners(corners);
            EXPECT_GE(corners[0].y, bannerTop - 1.f) << "the item bar's bottom is under the banner";
        }
    }

private:
    std::string gameName_;
};

class IconIsAPicture : public ::testing::Test {
public:
    explicit IconIsAPicture(std::string gameName) : gameName_(std::move(gameName)) {}

    void TestBody() override {
        const shell::GameRegistration* reg = shell::GameRegistry::Find(gameName_);
        ASSERT_NE(reg, nullptr);
        ASSERT_TRUE(reg->drawIcon) << gameName_ << " registers no icon of its own";
        engine::Painter p(256, 256);
        reg->drawIcon(p);
        auto tex = p.ToTexture();
        EXPECT_TRUE(NotBlank(*tex));
        // A picture, not a flat tile: at least a few distinct colours over the middle.
        engine::Rect middle(64, 64, 128, 128);
        engine::Color mean = MeanColour(*tex, middle);
        EXPECT_LT(ShareOf(*tex, middle, mean, 0.06f), 0.9f) << "the middle of the icon is one flat colour";
        // Rounded tile corners stay clear.
        EXPECT_LT(tex->GetPixel(1, 1).a, 0.1f);
        EXPECT_LT(tex->GetPixel(254, 254).a, 0.1f);
    }

private:
    std::string gameName_;
};

// The back key on the list of this binary's category: back to the home list, and only there does it
// ask to leave.
class BackKeyOnACategory : public ::testing::Test {
    void TestBody() override {
        GameWorld w;
        ASSERT_TRUE(w.AtHome()) << w.failure();
        shell::UIManager* ui = shell::UIManager::ins.get();
        ASSERT_TRUE(ui && ui->Parent && ui->MainScreenView);
        engine::Transform* tile = nullptr;
        engine::Transform* list = nullptr;
        for (const auto& [folder, shown] : shell::HomeScene::Categories()) {
            list = ui->Parent->transform()->Find("Category_" + folder);
            tile = ui->Parent->transform()->Find("Categories/Content/Category " + shown);
            if (list && tile) break;
        }
        ASSERT_TRUE(list && tile) << "the home has no category list";
        w.TapRect(tile->GetComponent<engine::Button>());
        ASSERT_TRUE(list->gameObject()->activeSelf()) << "the category's tile did not open its list";
        ASSERT_FALSE(ui->MainScreenView->activeSelf());
        auto back = [&] {
            w.input().KeyDown(engine::KeyCode::Escape);
            w.Frame();
            w.input().KeyUp(engine::KeyCode::Escape);
            w.Frame();
        };
        engine::GameObject* quit = shell::GameLoopManager::ins->ExitScreen.get();
        back();
        EXPECT_FALSE(list->gameObject()->activeSelf());
        EXPECT_TRUE(ui->MainScreenView->activeSelf());
        EXPECT_FALSE(quit->activeSelf());
        back();
        EXPECT_TRUE(quit->activeSelf()) << "only at the home does it ask to leave";
        back();
        EXPECT_FALSE(quit->activeSelf());
    }
};

// The rewarded request's message over an open panel: it has the screen to itself, the panel's text
// does not show around its card.
class AdMessageOverAPanel : public ::testing::Test {
    void TestBody() override {
        if (!GameWorld::CanRender()) GTEST_SKIP() << "no headless OpenGL context";
        GameWorld w;
        ASSERT_TRUE(w.AtHome()) << w.failure();
        shell::UIManager* ui = shell::UIManager::ins.get();
        ASSERT_TRUE(ui && ui->Parent);
        engine::Transform* settings = ui->Parent->transform()->Find("SettingsPanel");
        ASSERT_TRUE(settings);
        settings->gameObject()->SetActive(true);
        engine::Reachability::SetOverride(engine::NetworkReachability::NotReachable);
        EXPECT_TRUE(shell::RequestRewarded("main"));
        auto shot = w.Screenshot("home_ad_message_over_settings.png");
        engine::Reachability::SetOverride(std::nullopt);
        ASSERT_TRUE(shot);
        // Points where the settings card and its rows are: the message's plain backdrop at each.
        for (float v : {0.2f, 0.35f, 0.65f, 0.8f}) {
            const engine::Color c =
                shot->GetPixel(shot->width() / 2, static_cast<int>(static_cast<float>(shot->height()) * v));
            EXPECT_NEAR(c.r, 0.07f, 0.03f) << v;
            EXPECT_NEAR(c.g, 0.07f, 0.03f) << v;
            EXPECT_NEAR(c.b, 0.12f, 0.03f) << v;
        }
        w.RunFor(2.5f);
    }
};

}  // namespace

void RegisterGameTableTests() {
    ::testing::RegisterTest("Home", "TheBackKeyLeavesACategoryForTheHomeListAndOnlyThereAsksToLeave", nullptr, nullptr,
                            __FILE__, __LINE__, []() -> ::testing::Test* { return new BackKeyOnACategory; });
    ::testing::RegisterTest("Home", "TheAdMessageOverAPanelHasTheScreenToItself", nullptr, nullptr, __FILE__, __LINE__,
                            []() -> ::testing::Test* { return new AdMessageOverAPanel; });
    for (const auto& registration : shell::GameRegistry::All()) {
        const std::string name = registration.data.gameName;
        if (registration.data.prefab.empty()) continue;
        const std::string id = TestName(name);
        ::testing::RegisterTest("GameRegistry", (id + "_EnteredPlayedAndLeftLeavesNothingBehind").c_str(), nullptr,
                                name.c_str(), __FILE__, __LINE__,
                                [name]() -> ::testing::Test* { return new EnterPlayLeave(name); });
        ::testing::RegisterTest("GameRegistry", (id + "_ItemBarsClearTheBanner").c_str(), nullptr, name.c_str(),
                                __FILE__, __LINE__,
                                [name]() -> ::testing::Test* { return new BarsClearTheBanner(name); });
        ::testing::RegisterTest("GameRegistry", (id + "_IconIsAPictureOfItsOwn").c_str(), nullptr, name.c_str(),
                                __FILE__, __LINE__, [name]() -> ::testing::Test* { return new IconIsAPicture(name); });
    }
}

}  // namespace games::kit::testing
