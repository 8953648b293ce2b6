/*
 * Sends links through a simulated service and repeated requests through the pop-up, then reads the
 * outcome from PlayerPrefs, public fields, the panel and the log. The link fixture also records
 * each URL handed to the opener, which lets its tests assert that there were none. The
 * recommendation fixture runs a frame in SetUp so that the pop-up has started before a test sets
 * its preferences; Start would otherwise reset the list position afterwards.
 */
#include "shell/deep_links.h"

#include <filesystem>
#include <optional>
#include <set>
#include <unistd.h>

#include <gtest/gtest.h>

#include "engine/net/open_url.h"
#include "engine/prefs/prefs.h"
#include "engine/testing/world.h"
#include "platform/services.h"

namespace shell {
namespace {

using engine::PlayerPrefs;

class DeepLinkTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Services::Reset();
        engine::SetUrlHandler([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
    }
    // The handler captures this fixture and must not outlive it.
    void TearDown() override { engine::SetUrlHandler({}); }

    static platform::SimDeepLinks& links() { return *platform::Services::Get().simDeepLinks(); }
    DeepLinkManager* Make() { return engine::GameObject::Create("DeepLinkManager")->AddComponent<DeepLinkManager>(); }

    engine::testing::World world;
    std::vector<std::string> opened;
};

TEST_F(DeepLinkTest, TheStartLinkAndLaterLinksAreRecordedByPath) {
    // Planted before the manager exists, so that a start without a link can be seen to leave the
    // saved value alone.
    PlayerPrefs::SetString("DeepLinkGot", "earlier");
    DeepLinkManager* manager = Make();
    EXPECT_EQ(manager->deeplinkURL, "[none]");
    EXPECT_EQ(PlayerPrefs::GetString("DeepLinkGot", ""), "earlier");  // no link: nothing saved
    EXPECT_FALSE(manager->IsDeepLinkFromMainMenu);

    links().Arrive("plenivodl://mainmenu");
    EXPECT_TRUE(manager->IsDeepLinkFromMainMenu);
    EXPECT_FALSE(manager->IsDeepLinkFromkeyBoardGame);
    EXPECT_EQ(PlayerPrefs::GetString("DeepLinkGot", ""), "mainmenu");
    EXPECT_EQ(manager->deeplinkURL, "plenivodl://mainmenu");
    // The scheme in any case is the app's: the link is stored as given, its path as it stands.
    links().Arrive("PLENIVODL://KeyboardGame");
    EXPECT_TRUE(manager->IsDeepLinkFromkeyBoardGame);
    EXPECT_EQ(PlayerPrefs::GetString("DeepLinkGot", ""), "KeyboardGame");
    EXPECT_EQ(manager->deeplinkURL, "PLENIVODL://KeyboardGame");
    manager->IsDeepLinkFromkeyBoardGame = false;

    // A second manager destroys itself; the first keeps listening.
    engine::Ref<DeepLinkManager> second = Make();
    // The duplicate asks for its own destruction in Awake; the frame lets that happen before the
    // Ref is tested.
    world.Frame();
    EXPECT_FALSE(second);
    EXPECT_EQ(DeepLinkManager::Instance.get(), manager);
    engine::DestroyImmediate(manager->gameObject());
    EXPECT_FALSE(DeepLinkManager::Instance);
    // A count of zero shows both that the first manager removed its listener and that the
    // duplicate never added one.
    EXPECT_EQ(links().deepLinkActivated.Count(), 0);

    // Started by a link: it is handled at creation.
    links().startLink = "plenivodl://KeyboardGame";
    manager = Make();
    EXPECT_TRUE(manager->IsDeepLinkFromMainMenu);
    EXPECT_TRUE(manager->IsDeepLinkFromkeyBoardGame);
    EXPECT_EQ(PlayerPrefs::GetString("DeepLinkGot", ""), "KeyboardGame");
    EXPECT_TRUE(opened.empty());
}

TEST_F(DeepLinkTest, HostileLinksAreStoredAsPlainTextCutOrRefused) {
    // A real database file, so the stored text is seen to go through bound parameters untouched.
    const auto dir = std::filesystem::temp_directory_path() / ("plenivo-deeplink-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    auto store = std::make_shared<engine::SqlitePrefsStore>(dir / "prefs.db");
    PlayerPrefs::SetStore(store);
    // An unrelated value, read again at the end: it would be lost if the text of a link ever ran
    // as a statement.
    PlayerPrefs::SetInt("LaunchCounter", 7);
    DeepLinkManager* manager = Make();
    engine::LogCapture log;

    // The entry built with a length of 21 counts 12 scheme bytes, "main", the zero byte and
    // "menu". Without the length, the string would stop at the zero and be accepted as "main".
    struct Case {
        std::string link;
        std::optional<std::string> saved;  // nothing: refused, the earlier value stays
    } cases[] = {
        {"plenivodl://x'); DROP TABLE prefs; --", "x'); DROP TABLE prefs; --"},
        {"plenivodl://../../../../etc/passwd", "../../../../etc/passwd"},
        {"plenivodl://$(rm -rf ~)`reboot`", "$(rm -rf ~)`reboot`"},
        {"plenivodl://Pop%20It?x=1&y=<script>", "Pop%20It?x=1&y=<script>"},
        {"plenivodl://ünïcödé/игра", "ünïcödé/игра"},
        {"https://elsewhere.example/mainmenu", std::nullopt},
        {"mainmenu", std::nullopt},
        {"plenivodl://main\nmenu", std::nullopt},
        {std::string("plenivodl://main\0menu", 21), std::nullopt},
        {"plenivodl://\xC0\xAFmainmenu", std::nullopt},
        {"plenivodl://\xE2\x82", std::nullopt},
        {"plenivodl://\xE0\x80\xAFmainmenu", std::nullopt},            // overlong form of '/'
        {"plenivodl://\xED\xA0\x80mainmenu", std::nullopt},            // a surrogate
        {"plenivodl://\xF4\x90\x80\x80mainmenu", std::nullopt},        // above U+10FFFF
        {"plenivodl://plenivodl://mainmenu", "plenivodl://mainmenu"},  // one scheme is the scheme
    };
    // Carried from case to case, since a refused link must leave the path of the last accepted one
    // rather than an empty value.
    std::string expected = PlayerPrefs::GetString("DeepLinkGot", "");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.link);
        manager->IsDeepLinkFromMainMenu = false;
        links().Arrive(c.link);
        if (c.saved) expected = *c.saved;
        EXPECT_EQ(PlayerPrefs::GetString("DeepLinkGot", "?"), expected);
        EXPECT_FALSE(manager->IsDeepLinkFromMainMenu);
    }
    EXPECT_TRUE(log.Contains("[DeepLinkManager] a link of"));
    EXPECT_TRUE(log.Contains("was refused: it is not of the app's scheme"));
    EXPECT_TRUE(log.Contains("was refused: it holds control characters"));
    EXPECT_TRUE(log.Contains("was refused: it is not valid UTF-8"));

    // An over-long link is cut to the limit on a character boundary, and kept.
    const std::string longPath = "mainmenu" + std::string(20000, 'a');
    links().Arrive(DeepLinkManager::kScheme + longPath);
    EXPECT_EQ(manager->deeplinkURL.size(), DeepLinkManager::kMaxLinkBytes);
    // Of the 512 bytes kept, 12 are the scheme, which leaves 500 for the path: "mainmenu" and 492
    // letters.
    EXPECT_EQ(PlayerPrefs::GetString("DeepLinkGot", ""), longPath.substr(0, DeepLinkManager::kMaxLinkBytes - 12));
    EXPECT_TRUE(log.Contains("bytes was cut to 512"));
    std::string wide = "plenivodl://";
    while (wide.size() < 600) wide += "é";
    // The scheme's 12 bytes and 250 two-byte letters make exactly 512, so the next letter is where
    // the cut falls. The call also covers a null reason pointer.
    auto cut = DeepLinkManager::Sanitise(wide, nullptr);
    ASSERT_TRUE(cut);
    EXPECT_LE(cut->size(), DeepLinkManager::kMaxLinkBytes);
    EXPECT_EQ(cut->size() % 2, 0u);  // "plenivodl://" is 12 bytes, each letter 2: never half a letter

    // Nothing was opened, and the database still holds its other values.
    EXPECT_TRUE(opened.empty());
    PlayerPrefs::Save();
    // A new store on the same file makes the reads below depend on what was written to the
    // database.
    PlayerPrefs::SetStore(std::make_shared<engine::SqlitePrefsStore>(dir / "prefs.db"));
    EXPECT_EQ(PlayerPrefs::GetInt("LaunchCounter", 0), 7);
    EXPECT_EQ(PlayerPrefs::GetString("DeepLinkGot", ""), longPath.substr(0, DeepLinkManager::kMaxLinkBytes - 12));
    // PlayerPrefs is moved to a memory store before the directory under the file store is deleted.
    PlayerPrefs::SetStore(std::make_shared<engine::MemoryPrefsStore>());
    std::filesystem::remove_all(dir);
    EXPECT_EQ(DeepLinkManager::RemoveSubstring("plenivodl://a/plenivodl://b", "plenivodl://"), "a/b");
}

// ---------------------------------------------------------------- recommendation pop-up

class RecommendTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto* go = engine::GameObject::Create("Recommend");
        panel = engine::GameObject::Create("Panel", go->transform());
        panel->SetActive(false);
        play = engine::GameObject::Create("Play", go->transform());
        title = engine::GameObject::Create("Title", go->transform())->AddComponent<engine::Text>();
        popup = go->AddComponent<RecommendPopUp>();
        popup->PanelToShow = panel;
        popup->PlayButton = play;
        popup->GameTitle = title;
        // Switched off so that the requests counted are those the tests make themselves.
        popup->showOnReturnHome = false;
        for (const char* name : {"Money Gun", "Calculator", "Balloon Pump", "X-Ray Scanner", "Flower Petals"})
            popup->RecomendedGames.push_back({std::string("Try ") + name, name, nullptr});
        // Start runs here with no launch request set, so the panel stays hidden.
        world.Frame();
    }
    // Calls ShowPanel n times and returns the names it showed.
    std::vector<std::string> Ask(int n) {
        std::vector<std::string> shown;
        for (int i = 0; i < n; ++i) {
            // ShowPanel does not hide an open panel, so it is closed before each call; if it is
            // active afterwards, this call opened it. The button's name is reset for the same
            // reason, so that an old choice cannot be reported as new.
            panel->SetActive(false);
            play->name = "Play";
            popup->ShowPanel();
            if (panel->activeSelf()) shown.push_back(play->name);
        }
        return shown;
    }

    engine::testing::World world;
    RecommendPopUp* popup = nullptr;
    engine::GameObject* panel = nullptr;
    engine::GameObject* play = nullptr;
    engine::Text* title = nullptr;
};

TEST_F(RecommendTest, EveryThirdCallRecommendsTheNextGame) {
    std::vector<int> series;
    for (int n = 0; n < 12; ++n)
        if (RecommendPopUp::IsInSeriesForRecomendedPanelPopup(n)) series.push_back(n);
    EXPECT_EQ(series, (std::vector<int>{2, 5, 8, 11}));
    EXPECT_TRUE(popup->IsNotToShowOnNextCall == false);
    popup->SetNotToShowOnNextCall();
    // Without a last-played game every recommendation is the first entry, as the rule reads.
    EXPECT_EQ(Ask(9), (std::vector<std::string>{"Money Gun", "Money Gun", "Money Gun"}));
    // ShowPanel clears the flag on entry, before any of its returns, so it does not hold back a
    // recommendation.
    EXPECT_FALSE(popup->IsNotToShowOnNextCall);
    EXPECT_EQ(title->text, "Try Money Gun");
    EXPECT_EQ(PlayerPrefs::GetInt(RecommendPopUp::kCounterKey, 0), 9);
}

TEST_F(RecommendTest, TheLastPlayedGameIsSkippedWithoutGrowingTheList) {
    PlayerPrefs::SetString(RecommendPopUp::kLastGameKey, "Calculator");
    // The panel opens at counts 2, 5, 8 and 11. The second time, position 1 is the last-played
    // game, so position 2 is shown and 3 is stored. After the fourth name the position is 5, past
    // the end, and the remaining calls return without showing or counting.
    EXPECT_EQ(Ask(15), (std::vector<std::string>{"Money Gun", "Balloon Pump", "X-Ray Scanner", "Flower Petals"}));
    EXPECT_EQ(popup->RecomendedGames.size(), 5u);

    // The last entry played last: calls that do not advance keep the list as it is, and the pop-up
    // never ends on the game it must skip.
    PlayerPrefs::SetString(RecommendPopUp::kLastGameKey, "Flower Petals");
    PlayerPrefs::SetInt(RecommendPopUp::kNextGameKey, 4);
    PlayerPrefs::SetInt(RecommendPopUp::kCounterKey, 0);
    // Position 4 is the game to skip, which leads to 5, the list size. Each call returns before
    // raising the count, so all thirty show nothing.
    EXPECT_TRUE(Ask(30).empty());
    EXPECT_EQ(popup->RecomendedGames.size(), 5u);
    PlayerPrefs::SetString(RecommendPopUp::kLastGameKey, "Money Gun");
    PlayerPrefs::SetInt(RecommendPopUp::kNextGameKey, 0);
    // The skip moves position 0 to 1, and the other four games appear within the first twelve
    // calls. The later calls return an empty list, which the check allows.
    for (int i = 0; i < 40; ++i) {
        const std::vector<std::string> shown = Ask(1);
        EXPECT_TRUE(shown.empty() || shown[0] != "Money Gun");
    }
    EXPECT_EQ(popup->RecomendedGames.size(), 5u);
}

TEST_F(RecommendTest, TheLaunchRecommendationPicksFromTheMiddleOfTheList) {
    popup->ShowPanel_Launch();
    EXPECT_FALSE(panel->activeSelf());  // the manifest did not ask for it
    PlayerPrefs::SetInt(RecommendPopUp::kLaunchKey, 1);
    std::set<std::string> seen;
    // The exact set is compared below, so there are enough draws for both eligible entries to turn
    // up.
    for (int i = 0; i < 60; ++i) {
        panel->SetActive(false);
        popup->ShowPanel_Launch();
        EXPECT_TRUE(panel->activeSelf());
        seen.insert(play->name);
    }
    EXPECT_EQ(seen, (std::set<std::string>{"Calculator", "Balloon Pump"}));  // indices 1 to 5 - 3
    // The default of -1 tells a stored zero from a missing key.
    EXPECT_EQ(PlayerPrefs::GetInt(RecommendPopUp::kCounterKey, -1), 0);      // the counters stay

    // Three entries give an upper index of 0, below the lowest choice of 1, so the call warns and
    // leaves the panel closed.
    popup->RecomendedGames.resize(3);
    engine::LogCapture log;
    panel->SetActive(false);
    popup->ShowPanel_Launch();
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_TRUE(log.Contains("at least four games"));
}

}  // namespace
}  // namespace shell
