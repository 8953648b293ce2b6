/*
 * Checks the manifest rules by feeding generated texts straight to Parse and ReadGameData, with no
 * fetching or start-up waits. MakeManifest builds a valid 36-record text and each test overrides
 * just the records it is about. Results are read from the holder's members and from PlayerPrefs,
 * which carries state from one read to the next; several tests depend on that order of reads. The
 * last test parses the built-in manifest itself.
 */
#include "shell/dynamic_games.h"

#include <set>

#include <gtest/gtest.h>

#include "engine/assets/assets.h"
#include "engine/prefs/prefs.h"
#include "engine/testing/world.h"
#include "shell/builtin_resources.h"
#include "shell/mini_game_data.h"

namespace DynamicControl {
namespace {

using engine::PlayerPrefs;

// A manifest with every record present; overrides replace field 1 of a record (or the whole
// record for lists).
std::string MakeManifest(std::map<int, std::string> overrides = {}, std::string tail = "") {
    std::vector<std::string> records(36);
    records[0] = "main,PopIt,Slime,Calculator";
    for (int r = 1; r <= 12; ++r) records[r] = "list" + std::to_string(r) + ",PopIt";
    const char* flags[36] = {};
    flags[13] = "false";
    flags[14] = "false";
    flags[15] = "false";
    flags[16] = "1.5";
    flags[17] = "0";
    flags[18] = "false";
    flags[19] = "10";
    flags[20] = "true";
    flags[21] = "true";
    flags[22] = "true";
    flags[23] = "true";
    flags[24] = "true";
    flags[25] = "true";
    flags[26] = "true";
    flags[27] = "false";
    flags[28] = "true";
    flags[29] = "true";
    flags[30] = "true";
    flags[31] = "false";
    flags[32] = "x";
    flags[33] = "true";
    flags[34] = "true";
    flags[35] = "false";
    for (int r = 13; r < 36; ++r) records[r] = "f" + std::to_string(r) + "," + flags[r];
    // For records 0 to 12 the override is the whole record, label included; above that it is the
    // value alone. So {15, "yes"} becomes "f15,yes", while {0, "builtin,Zipper"} is used as it
    // stands.
    for (auto& [r, v] : overrides) records[r] = r <= 12 ? v : "f" + std::to_string(r) + "," + v;
    std::string text;
    for (int r = 0; r < 36; ++r) text += (r ? "|" : "") + records[r];
    // The tail directly follows record 35, so it becomes part of that record's value.
    return text + tail;
}

class ManifestTest : public ::testing::Test {
protected:
    // Each call makes a new object with its own holder, so two holders in one test share
    // preferences but not members.
    DynamicGames* Holder() { return engine::GameObject::Create("Manifest")->AddComponent<DynamicGames>(); }
    engine::testing::World world;
};

TEST_F(ManifestTest, RejectsTextsThatBreakTheFormat) {
    struct Case {
        std::string text;
        const char* why;
    } cases[] = {
        {"<html><body>502 Bad Gateway</body></html>", "records"},
        {MakeManifest().substr(0, MakeManifest().rfind('|')), "35 records"},
        {MakeManifest({{15, "yes"}}), "record 15 is not a boolean"},
        {MakeManifest({{16, "1.5.2"}}), "record 16 is not a number"},
        {MakeManifest({{19, "ten"}}), "record 19 is not a number"},
        // Two million names would be a 12 MB saved home order.
        {MakeManifest({{0, "main" + std::string(2'000'000, ',')}}), "larger than 262144 bytes"},
        {MakeManifest({{0, "main" + std::string(4100, ',')}}), "entries, at most 4096"},
    };
    // Each text is meant to fail at one particular check. The HTML page has no '|' and counts as
    // one record; cutting at the last '|' leaves 35. Two million commas trip the byte limit, while
    // 4100 commas stay well under it and reach the entry limit.
    for (auto& c : cases) {
        std::string error;
        EXPECT_FALSE(Manifest::Parse(c.text, &error)) << c.why;
        EXPECT_NE(error.find(c.why), std::string::npos) << error;
    }
    DynamicGames* h = Holder();
    engine::LogCapture log;
    // A refused text returns before the first assignment, even when it is said to come from the
    // server.
    EXPECT_FALSE(h->ReadGameData("<html></html>", true));
    EXPECT_TRUE(log.Contains("[DynamicGames] manifest refused"));
    EXPECT_FALSE(h->isInitialized);
    EXPECT_EQ(h->isStartGameAdToShow, "false");  // defaults stay
}

TEST_F(ManifestTest, OnlineReadSavesHomeOrderAndOfflineReadUsesIt) {
    DynamicGames* h = Holder();
    ASSERT_TRUE(h->ReadGameData(MakeManifest(), true));
    EXPECT_EQ(h->mainList, (std::vector<std::string>{"main", "PopIt", "Slime", "Calculator"}));
    EXPECT_EQ(PlayerPrefs::GetString("ManifestServerUpdated"), "main;PopIt;Slime;Calculator");
    EXPECT_EQ(PlayerPrefs::GetInt("ManifestSaved"), 1);
    EXPECT_EQ(PlayerPrefs::GetString("shapeslock"), "false");
    EXPECT_EQ(h->isStartGameAdToShow, "true");
    EXPECT_FLOAT_EQ(h->LatestAppVersion, 1.5f);
    EXPECT_FLOAT_EQ(h->UsaPercenatge(), 10.f);
    EXPECT_EQ(h->GetList("mainlist"), &h->mainList);
    // The request only has to contain the list's name.
    EXPECT_EQ(h->GetList("xx_bannerlist_xx"), &h->mainbanner1List);
    EXPECT_EQ(h->GetList("nothing"), nullptr);
    EXPECT_EQ(h->GetSiblingIndex("main", "Slime"), 2);
    EXPECT_EQ(h->GetSiblingIndex("main", "Zipper"), -1);

    // Offline with a different built-in copy: the saved order and the stored shape-lock flag win.
    DynamicGames* offline = Holder();
    ASSERT_TRUE(offline->ReadGameData(MakeManifest({{0, "builtin,Zipper"}, {35, "true"}}), false));
    EXPECT_EQ(offline->mainList, (std::vector<std::string>{"main", "PopIt", "Slime", "Calculator"}));
    // The stored flag is "false" from the online read and overrides the text's "true", which also
    // keeps the unlock loop from running.
    EXPECT_EQ(offline->isGamerewardtoshow, "false");
    EXPECT_EQ(PlayerPrefs::GetInt("SlimeUnlock"), 0);
}

TEST_F(ManifestTest, FirstOfflineLaunchUsesTheBuiltInOrder) {
    DynamicGames* h = Holder();
    ASSERT_TRUE(h->ReadGameData(MakeManifest({{0, "builtin,Zipper,"}}), false));
    EXPECT_EQ(h->mainList, (std::vector<std::string>{"builtin", "Zipper", ""}));  // a trailing comma is an empty name
    // An offline read uses the built-in order without marking it as saved, so a later offline read
    // takes the order from its text again.
    EXPECT_FALSE(PlayerPrefs::HasKey("ManifestSaved"));
}

TEST_F(ManifestTest, ShapeLockTrueUnlocksAllAndALineBreakStaysInTheFlag) {
    // The all-unlock keys are the ones the games registered, whatever the games are.
    shell::GameRegistry::Clear();
    shell::GameRegistration slime{{.gameName = "Slime"}}, squid{{.gameName = "Squid Dalgona"}};
    slime.unlockAllKeys = {"SlimeUnlock"};
    squid.unlockAllKeys = {"SquidUnlock", "SlimeUnlock"};
    shell::GameRegistry::Register(slime);
    shell::GameRegistry::Register(squid);
    // SlimeUnlock is registered twice but listed once, at its first position.
    EXPECT_EQ(DynamicGames::AllUnlockKeys(), (std::vector<std::string>{"SlimeUnlock", "SquidUnlock"}));
    DynamicGames* h = Holder();
    ASSERT_TRUE(h->ReadGameData(MakeManifest({{35, "true"}}), true));
    for (const auto& key : DynamicGames::AllUnlockKeys()) EXPECT_EQ(PlayerPrefs::GetInt(key), 1) << key;
    EXPECT_EQ(PlayerPrefs::GetInt("SquidUnlock"), 1);
    shell::GameRegistry::Clear();

    // The line break ends up in the last record's value and is not trimmed. Code that compares
    // this flag with "false" exactly would therefore miss it.
    ASSERT_TRUE(h->ReadGameData(MakeManifest({}, "\n"), true));
    EXPECT_EQ(h->isGamerewardtoshow, "false\n");
    EXPECT_NE(h->isGamerewardtoshow, "false");
}

TEST_F(ManifestTest, PacingKeysAreWrittenOnceWhenTheFrequencyFlagTurnsOff) {
    DynamicGames* h = Holder();
    // This first read stores "true" as the previous flag, which the next read needs in order to
    // see a change.
    ASSERT_TRUE(h->ReadGameData(MakeManifest(), true));
    EXPECT_FALSE(PlayerPrefs::HasKey("AdDisplayMode"));
    ASSERT_TRUE(h->ReadGameData(MakeManifest({{28, "false"}}), true));
    EXPECT_EQ(PlayerPrefs::GetString("AdDisplayMode"), "Mode5");
    EXPECT_EQ(PlayerPrefs::GetInt("AdCountValue"), 1);
    // The 9 is a marker: the third read finds "false" already stored, so a repeated reset would
    // show up as 1.
    PlayerPrefs::SetInt("AdCountValue", 9);
    ASSERT_TRUE(h->ReadGameData(MakeManifest({{28, "false"}}), true));
    EXPECT_EQ(PlayerPrefs::GetInt("AdCountValue"), 9);
}

TEST_F(ManifestTest, RecommendationCopiedOnlyAfterADownload) {
    DynamicGames* h = Holder();
    ASSERT_TRUE(h->ReadGameData(MakeManifest(), true));
    EXPECT_FALSE(PlayerPrefs::HasKey("isShowRecomendedPopUpOnLaunch"));
    // Stands in for the mark StartLoading sets before it hands over a downloaded text; fromServer
    // alone does not cause the copy.
    PlayerPrefs::SetInt("IsDataDownloadFromServer", 1);
    // The spaces and the capital letter show that the boolean parser accepts both.
    ASSERT_TRUE(h->ReadGameData(MakeManifest({{21, " False "}}), true));
    EXPECT_EQ(PlayerPrefs::GetInt("isShowRecomendedPopUpOnLaunch"), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("IsDataDownloadFromServer"), 0);
}

TEST_F(ManifestTest, VersionGateComparesVersionsAsNumbers) {
    struct Case {
        const char* latest;
        const char* app;
        bool update, force;
        bool showUpdate, showForce;
    } cases[] = {
        {"2.9", "2.10", true, false, true, false},  // 2.10 reads as 2.1
        {"2.0", "2.10", true, false, false, false},
        {"3", "2.5", true, true, false, true},
        {"3", "not-a-number", true, true, false, false},
    };
    for (auto& c : cases) {
        DynamicGames* h = Holder();
        h->UpdateVersionPopUpPanel = engine::GameObject::Create("Update");
        h->forceUpdateVersionPanel = engine::GameObject::Create("Force");
        // Both panels start hidden, so one that is active afterwards was shown by the gate.
        h->UpdateVersionPopUpPanel->SetActive(false);
        h->forceUpdateVersionPanel->SetActive(false);
        ASSERT_TRUE(h->ReadGameData(
            MakeManifest({{15, c.update ? "true" : "false"}, {16, c.latest}, {18, c.force ? "true" : "false"}}), true));
        // The gate is called directly, after the read has set the latest version and the two
        // flags. In the third case both flags are on and the forced panel must be the only one
        // left.
        h->ApplyVersionGate(c.app);
        EXPECT_EQ(h->UpdateVersionPopUpPanel->activeSelf(), c.showUpdate) << c.latest << " vs " << c.app;
        EXPECT_EQ(h->forceUpdateVersionPanel->activeSelf(), c.showForce) << c.latest << " vs " << c.app;
    }
}

}  // namespace
}  // namespace DynamicControl

namespace DynamicControl {
namespace {

TEST(BuiltInManifest, ParsesAndListsEveryGameOnce) {
    shell::RegisterBuiltInResources();
    auto text = engine::Resources::Load<engine::TextAsset>(DynamicGames::kBuiltInResource);
    ASSERT_TRUE(text);
    std::string error;
    auto manifest = Manifest::Parse(text->text, &error);
    ASSERT_TRUE(manifest) << error;
    const auto& order = manifest->records[0];
    // Skips the label in field 0. A set drops repeats, so equal sizes mean that no game is listed
    // twice.
    std::set<std::string> unique(order.begin() + 1, order.end());
    EXPECT_EQ(unique.size(), order.size() - 1);
    // The count includes the label, so this asks for at least 89 names.
    EXPECT_GE(order.size(), 90u);
    // A first offline launch stores this value as the shape-lock flag, and "true" would unlock
    // every registered key. The exact comparison also rules out a trailing line break.
    EXPECT_EQ(manifest->records[35][1], "false");
}

}  // namespace
}  // namespace DynamicControl
