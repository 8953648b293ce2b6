// Knife Hit played on the fixed clock, entered from its tile in the app's world: levels won and lost by
// scripted taps, a boss beaten, a continue, a character bought, the daily reward taken, the volume
// switch, what a visit leaves behind, and what the screen shows.
#include "games/knife/knifehit/knifehit.h"

#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/clock.h"
#include "engine/input/input.h"
#include "engine/net/open_url.h"
#include "engine/prefs/prefs.h"
#include "games/common/settings.h"
#include "games/common/testing/game_test.h"
#include "games/knife/knifehit/knifehit_services.h"

namespace games::PVKnifeHit {
namespace {

using engine::PlayerPrefs;
using engine::Vector2;
using kit::testing::GameWorld;

// Where a player taps to throw: the middle of the screen, clear of every button.
const Vector2 kThrowAt{540, 700};

IngameManager* Attempt() { return IngameManager::Instance.get(); }

bool KnifeReady() {
    IngameManager* m = Attempt();
    DynamicKnifeController* k = m ? m->currentShootableKnife() : nullptr;
    return m && m->IngameState() == IngameState::Playing && k && k->IsReadyToShoot();
}

bool PathBlocked() {
    DynamicKnifeController* k = Attempt()->currentShootableKnife();
    const engine::Vector3 p = k->transform()->position();
    return DynamicKnifeController::PathIsBlocked({p.x, p.y}, k->boxCollider2D->size().x);
}

bool Playing() { return Attempt() && Attempt()->IngameState() == IngameState::Playing; }

// Enters the game and runs until its first attempt plays.
bool EnterAndPlay(GameWorld& w) {
    if (!w.EnterFromTile("Knife Hit")) return false;
    return w.RunUntil(KnifeReady, 60 * 3);
}

// A careful player: throws whenever the path to the target is clear, until the attempt ends.
IngameState PlayCarefully(GameWorld& w, int maxFrames = 60 * 120) {
    for (int f = 0; f < maxFrames; ++f) {
        IngameManager* m = Attempt();
        if (!m) return IngameState::GameOver;
        if (m->IngameState() == IngameState::CompletedLevel || m->IngameState() == IngameState::GameOver)
            return m->IngameState();
        if (KnifeReady() && !PathBlocked())
            w.Tap(kThrowAt);
        else
            w.Frame();
    }
    return Attempt() ? Attempt()->IngameState() : IngameState::GameOver;
}

// Runs until the attempt after this one plays.
bool NextAttemptPlays(GameWorld& w) {
    IngameManager* old = Attempt();
    return w.RunUntil([old] { return Attempt() && Attempt() != old && KnifeReady(); }, 60 * 4);
}

TEST(KnifeHit, EveryEntryStartsAtLevelOneAndTheHomeViewStartsTheFirstAttempt) {
    GameWorld w;
    PlayerPrefs::SetInt(kSavedNormalLevelKey, 12);
    PlayerPrefs::SetInt(kSavedLevelModifierKey, 30);
    PlayerPrefs::SetInt(kSavedBossTargetKey, 14);
    ASSERT_NE(w.EnterFromTile("Knife Hit"), nullptr) << w.failure();
    EXPECT_EQ(PlayerPrefs::GetInt(kSavedNormalLevelKey), 1);
    EXPECT_EQ(PlayerPrefs::GetInt(kSavedLevelModifierKey), 0);
    EXPECT_EQ(PlayerPrefs::GetInt(kSavedBossTargetKey), 4);
    ViewManager* views = ViewManager::Instance.get();
    ASSERT_NE(views, nullptr);
    EXPECT_TRUE(views->HomeViewController()->gameObject()->activeSelf());
    EXPECT_EQ(views->HomeViewController()->currentLevelTxt->text, "Level: 1");
    EXPECT_EQ(Attempt(), nullptr);
    ASSERT_TRUE(w.RunUntil([] { return Attempt() != nullptr; }, 60));
    ASSERT_TRUE(w.RunUntil(KnifeReady, 60));
    EXPECT_FALSE(views->HomeViewController()->gameObject()->activeSelf());
    EXPECT_TRUE(views->IngameViewController()->gameObject()->activeSelf());
    EXPECT_EQ(Attempt()->CurrentLevel(), 1);
    EXPECT_EQ(Attempt()->LevelType(), LevelType::NORMAL_LEVEL);
    PlayingViewController* hud = views->IngameViewController()->PlayingViewControl();
    EXPECT_EQ(hud->currentLevelTxt->text, "Level: 1");
    EXPECT_EQ(static_cast<int>(hud->listKnifeIconTemp.size()), Attempt()->KnifeNumber());
    EXPECT_EQ(engine::Application::targetFrameRate(), 60);
    ASSERT_TRUE(w.PressHome()) << w.failure();
}

TEST(KnifeHit, ALevelIsWonByTapsThatFindTheGapsAndTheNextLevelFollows) {
    GameWorld w;
    ASSERT_TRUE(EnterAndPlay(w));
    EXPECT_EQ(PlayCarefully(w), IngameState::CompletedLevel);
    EXPECT_TRUE(Attempt()->IsOutOfKnives());
    EXPECT_EQ(PlayerPrefs::GetInt(kSavedNormalLevelKey), 2);
    EXPECT_TRUE(IngameViewController::ins->PlayingViewControl()->listKnifeIconTemp.empty());
    // The target breaks and the stuck knives fly off; the next attempt plays level 2.
    w.RunFor(0.2f);
    EXPECT_FALSE(TargetController::Instance->spriteRenderer->enabled());
    ASSERT_TRUE(NextAttemptPlays(w));
    EXPECT_EQ(Attempt()->CurrentLevel(), 2);
    EXPECT_EQ(IngameViewController::ins->PlayingViewControl()->currentLevelTxt->text, "Level: 2");
    ASSERT_TRUE(w.PressHome()) << w.failure();
}

TEST(KnifeHit, AKnifeThatMeetsAStuckKnifeFallsAndTheSameLevelIsPlayedAgain) {
    GameWorld w;
    ASSERT_TRUE(EnterAndPlay(w));
    w.Tap(kThrowAt);  // the first knife always finds the target bare or beside what it holds
    ASSERT_TRUE(w.RunUntil(KnifeReady, 30));
    ASSERT_TRUE(w.RunUntil(PathBlocked, 60 * 10)) << "the stuck knives never came round";
    DynamicKnifeController* thrown = Attempt()->currentShootableKnife();
    w.Tap(kThrowAt);
    EXPECT_TRUE(thrown->IsThrown());
    EXPECT_FALSE(thrown->IsStuck());
    EXPECT_EQ(Attempt()->IngameState(), IngameState::Playing);  // lost only once it has fallen
    ASSERT_TRUE(w.RunUntil([] { return Attempt()->IngameState() == IngameState::GameOver; }, 60 * 3));
    EXPECT_FALSE(thrown->gameObject()->activeSelf());
    EXPECT_EQ(PlayerPrefs::GetInt(kSavedNormalLevelKey), 1);
    ASSERT_TRUE(NextAttemptPlays(w));
    EXPECT_EQ(Attempt()->CurrentLevel(), 1);
    ASSERT_TRUE(w.PressHome()) << w.failure();
}

TEST(KnifeHit, EveryLevelOfTheFirstCycleIsWonAndTheCycleStartsAgainAt31) {
    GameWorld w;
    ASSERT_TRUE(EnterAndPlay(w));
    std::vector<std::string> bosses;
    for (int level = 1; level <= 30; ++level) {
        ASSERT_EQ(Attempt()->CurrentLevel(), level);
        if (Attempt()->LevelType() == LevelType::BOSS_LEVEL) bosses.push_back(Attempt()->BossRecord()->bossName);
        IngameState end = PlayCarefully(w);
        for (int tries = 0; end == IngameState::GameOver && tries < 3; ++tries) {
            ASSERT_TRUE(NextAttemptPlays(w));  // a careful player may still be unlucky with the eased turns
            end = PlayCarefully(w);
        }
        ASSERT_EQ(end, IngameState::CompletedLevel)
            << "level " << level << " with " << Attempt()->listDynamicKnifeController().size() << " knives waiting";
        ASSERT_TRUE(NextAttemptPlays(w)) << "after level " << level;
    }
    EXPECT_EQ(bosses, (std::vector<std::string>{"Tomato Titan", "Sour Lemon", "Old Tire", "Iron Shield", "Clockwork",
                                                "Giant Cookie"}));
    EXPECT_EQ(Attempt()->CurrentLevel() + Attempt()->LevelModifier(), 31);
    EXPECT_EQ(Attempt()->LevelType(), LevelType::NORMAL_LEVEL);
    EXPECT_EQ(IngameViewController::ins->PlayingViewControl()->currentLevelTxt->text, "Level: 31");
    EXPECT_TRUE(w.Errors().empty());
    ASSERT_TRUE(w.PressHome()) << w.failure();
}

TEST(KnifeHit, ABossShowsItsNameAndBeatingItMovesTheNextBossOn) {
    GameWorld w;
    ASSERT_TRUE(w.EditTemplate("Knife Hit", [](engine::GameObject* root) {
        root->GetComponentInChildren<IngameManager>(true)->testingNormalLevel = 5;
    }));
    ASSERT_TRUE(EnterAndPlay(w));
    ASSERT_EQ(Attempt()->LevelType(), LevelType::BOSS_LEVEL);
    EXPECT_TRUE(BossController::Instance);
    EXPECT_FALSE(TargetController::Instance);
    PlayingViewController* hud = IngameViewController::ins->PlayingViewControl();
    EXPECT_TRUE(hud->bossNameTxt->gameObject()->activeSelf());
    EXPECT_FALSE(hud->currentLevelTxt->gameObject()->activeSelf());
    EXPECT_EQ(hud->bossNameTxt->text, "Tomato Titan");
    EXPECT_EQ(PlayCarefully(w), IngameState::CompletedLevel);
    EXPECT_EQ(PlayerPrefs::GetInt(kSavedBossTargetKey), 9);
    EXPECT_EQ(PlayerPrefs::GetInt(kSavedNormalLevelKey), 1);  // a test level stores no level
    w.RunFor(0.3f);
    EXPECT_FALSE(BossController::Instance->boxCollider2D->enabled());
    EXPECT_FALSE(BossController::Instance->circleCollider2D->enabled());
    ASSERT_TRUE(w.PressHome()) << w.failure();
}

TEST(KnifeHit, TheReviveViewCountsDownAndAFinishedRewardContinuesWithOneMoreKnife) {
    GameWorld w;
    ASSERT_TRUE(EnterAndPlay(w));
    IngameViewController* ingame = IngameViewController::ins.get();
    w.Tap(kThrowAt);
    ASSERT_TRUE(w.RunUntil(KnifeReady, 30));
    const int waiting = static_cast<int>(Attempt()->listDynamicKnifeController().size());
    // Nothing in play asks for a continue; the view is opened as the control layer would.
    Attempt()->Revive();
    w.RunFor(0.2f);
    ReviveViewController* revive = ingame->reviveViewControl.get();
    EXPECT_TRUE(revive->gameObject()->activeSelf());
    EXPECT_FALSE(ingame->playingViewControl->gameObject()->activeSelf());
    w.RunFor(0.55f);
    EXPECT_EQ(revive->countDownTxt->text, "5");
    w.RunFor(0.6f);
    // No network stands behind the ads: the revive button leaves the view waiting.
    w.TapRect(revive->reviveBtnTrans.get());
    w.RunFor(6);
    EXPECT_EQ(Attempt()->IngameState(), IngameState::Revive);
    ServicesManager::Instance->AdManager()->OnRewardedVideoClosed(true);
    w.RunFor(0.1f);
    EXPECT_TRUE(Attempt()->IsRevived());
    EXPECT_TRUE(Playing());
    // One knife more: the one that stood ready is back in line behind the extra one now readied.
    EXPECT_EQ(static_cast<int>(Attempt()->listDynamicKnifeController().size()), waiting + 1);
    EXPECT_EQ(ingame->PlayingViewControl()->listKnifeIconTemp.size(),
              Attempt()->listDynamicKnifeController().size() + 1);

    // A second revive left alone runs out and loses the attempt.
    ASSERT_TRUE(w.RunUntil(KnifeReady, 30));
    Attempt()->Revive();
    ASSERT_TRUE(w.RunUntil([] { return Attempt()->IngameState() == IngameState::GameOver; }, 60 * 7));
    ASSERT_TRUE(w.PressHome()) << w.failure();
}

TEST(KnifeHit, ACharacterIsBoughtWithCoinsAndSelected) {
    GameWorld w;
    PlayerPrefs::SetInt(kTotalCoinsKey, 300);
    ASSERT_TRUE(EnterAndPlay(w));
    // Nothing opens the carousel in play; it is opened directly.
    engine::GameObject* carousel = w.Find("Carousel");
    ASSERT_NE(carousel, nullptr);
    carousel->SetActive(true);
    w.Frame();
    CharacterViewController* view = ViewManager::Instance->CharacterViewController();
    ASSERT_TRUE(view->gameObject()->activeSelf());
    EXPECT_EQ(Attempt(), nullptr);  // the in-game view went, and its attempt with it
    auto* cards = carousel->GetComponent<CharacterManager>();
    ASSERT_EQ(cards->listCharacterInforController.size(), 5u);
    EXPECT_TRUE(cards->listCharacterInforController[0]->IsUnlocked());  // the free one
    EXPECT_FALSE(cards->listCharacterInforController[1]->IsUnlocked());
    w.RunFor(1.2f);
    // A swipe to the left brings the next card to the middle.
    w.Drag({700, 960}, {500, 960}, 10);  // 200 pixels carry the cards one place
    w.RunFor(0.5f);
    CharacterInforController* hunter = cards->listCharacterInforController[1].get();
    ASSERT_EQ(view->currentCharacterInforController.get(), hunter);
    EXPECT_NEAR(hunter->transform()->position().x, 0, 1e-3f);
    EXPECT_TRUE(view->unlockBtn->gameObject()->activeSelf());
    EXPECT_TRUE(view->unlockBtn->interactable());
    EXPECT_EQ(view->characterPriceTxt->text, "250");
    w.TapRect(view->unlockBtn.get());
    EXPECT_TRUE(hunter->IsUnlocked());
    EXPECT_TRUE(view->selectBtn->gameObject()->activeSelf());
    w.RunFor(0.8f);
    EXPECT_EQ(ServicesManager::Instance->CoinManager()->TotalCoins(), 50);
    EXPECT_EQ(view->totalCoinsTxt->text, "50");
    w.TapRect(view->selectBtn.get());
    EXPECT_EQ(PlayerPrefs::GetInt(kCharacterIndexKey), 1);
    ASSERT_TRUE(w.RunUntil(KnifeReady, 90));  // the character screen leads back into play
    EXPECT_FALSE(view->gameObject()->activeSelf());
    EXPECT_FALSE(carousel->activeSelf());
    ASSERT_TRUE(w.PressHome()) << w.failure();
}

TEST(KnifeHit, TheRateButtonOpensTheStorePageAndTheShareButtonTheShareSheet) {
    GameWorld w;
    std::vector<std::string> opened;
    engine::SetUrlHandler([&opened](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    ASSERT_NE(w.EnterFromTile("Knife Hit"), nullptr) << w.failure();
    auto* sheet = platform::Services::Get().simShareSheet();
    ASSERT_NE(sheet, nullptr);
    const int before = sheet->shares;
    // Nothing in play leads back to the home view's fan; its buttons are pressed as the view would.
    HomeViewController* home = ViewManager::Instance->HomeViewController();
    home->RateAppBtn();
    home->NativeShareBtn();
    w.RunFor(0.5f);
    engine::SetUrlHandler({});
    EXPECT_EQ(opened, std::vector<std::string>{ServicesManager::Instance->ShareManager()->AppUrl()});
    EXPECT_EQ(sheet->shares, before + 1);
    EXPECT_TRUE(w.log().Contains("[ShareManager] share result: "));
    ASSERT_TRUE(w.PressHome()) << w.failure();
}

TEST(KnifeHit, TheDailyRewardIsTakenAndRainsItsCoinsOneByOne) {
    GameWorld w;
    engine::Clock::SetSource([] { return engine::DateTime(2024, 3, 5, 10, 0, 0); }, 0);
    ASSERT_NE(w.EnterFromTile("Knife Hit"), nullptr) << w.failure();
    // Nothing opens the panel; it is opened directly, over the home view.
    DailyRewardViewController* daily = ViewManager::Instance->HomeViewController()->DailyRewardViewController();
    daily->gameObject()->SetActive(true);
    daily->OnShow();
    w.Frame();
    EXPECT_EQ(daily->currentIndex, 0);
    EXPECT_EQ(daily->claimTxt->text, "CLAIM");
    EXPECT_TRUE(daily->IsRewardAvailable());
    EXPECT_FALSE(daily->freeCoinsBtn->activeSelf());
    EXPECT_EQ(PlayerPrefs::GetString("TIME_DAY_1"), "2024:3:5:10:0:0");
    const int before = ServicesManager::Instance->CoinManager()->TotalCoins();
    daily->ClaimBtn();
    EXPECT_FALSE(daily->gameObject()->activeSelf());
    EXPECT_EQ(PlayerPrefs::GetInt("CLAIMED_DAY_1"), 1);
    EXPECT_EQ(PlayerPrefs::GetString("TIME_DAY_2"), "2024:3:5:10:0:0");
    w.RunFor(0.2f);
    EXPECT_EQ(ServicesManager::Instance->CoinManager()->TotalCoins(), before);
    w.RunFor(0.1f);
    const int early = ServicesManager::Instance->CoinManager()->TotalCoins() - before;
    EXPECT_GT(early, 0);
    EXPECT_LT(early, 50);
    w.RunFor(2);
    EXPECT_EQ(ServicesManager::Instance->CoinManager()->TotalCoins(), before + 50);
    // Day 2 counts its day from the claim (the panel shows over the home view).
    ViewManager::Instance->OnShowView(ViewType::HOME_VIEW);
    daily->gameObject()->SetActive(true);
    daily->OnShow();
    w.Frame();
    EXPECT_EQ(daily->currentIndex, 1);
    EXPECT_FALSE(daily->IsRewardAvailable());
    EXPECT_EQ(daily->claimTxt->text, "24:0:0");
    EXPECT_FALSE(daily->claimBtn->interactable());
    engine::Clock::ResetSource();
    ASSERT_TRUE(w.PressHome()) << w.failure();
}

TEST(KnifeHit, AMutedVisitLeavesTheAppsSoundAsItWas) {
    GameWorld w;
    ASSERT_NE(w.EnterFromTile("Knife Hit"), nullptr) << w.failure();
    engine::AudioListener::SetVolume(0.4f);  // the app's sound as the game finds it
    ASSERT_TRUE(w.RunUntil(KnifeReady, 60 * 3));
    w.RunFor(0.6f);  // the bar with the switch has come down
    auto* volume = engine::FindObjectOfType<VolumeManager>();
    ASSERT_NE(volume, nullptr);
    EXPECT_EQ(volume->v, 0.4f);
    w.TapRect(volume->soundOn.get());
    EXPECT_EQ(engine::AudioListener::volume(), 0.f);
    EXPECT_TRUE(volume->soundOff->activeSelf());
    w.RunFor(0.5f);
    EXPECT_EQ(engine::AudioListener::volume(), 0.f);
    ASSERT_TRUE(w.PressHome()) << w.failure();
    EXPECT_EQ(engine::AudioListener::volume(), 0.4f);
    // Unmuting sets full volume; leaving gives back the app's own again.
    ASSERT_NE(w.EnterFromTile("Knife Hit"), nullptr) << w.failure();
    engine::AudioListener::SetVolume(0.4f);
    ASSERT_TRUE(w.RunUntil(KnifeReady, 60 * 3));
    volume = engine::FindObjectOfType<VolumeManager>();
    volume->btnSound();
    volume->btnSound();
    EXPECT_EQ(engine::AudioListener::volume(), 1.f);
    ASSERT_TRUE(w.PressHome()) << w.failure();
    EXPECT_EQ(engine::AudioListener::volume(), 0.4f);
}

TEST(KnifeHit, AVisitGivesBackItsSettingsAndTheNextVisitRunsOnItsOwnServices) {
    GameWorld w;
    const kit::SettingsSnapshot before = kit::SettingsSnapshot::Capture();
    ASSERT_TRUE(EnterAndPlay(w));
    EXPECT_FALSE(engine::Physics2D::queriesStartInColliders());
    ServicesManager* first = ServicesManager::Instance.get();
    // The game binds nothing to the back key: the shell's back key is the kit's home button, so the
    // game is left through the shell's exit and no scene of its own is loaded.
    w.input().KeyDown(engine::KeyCode::Escape);
    w.Frame();
    w.input().KeyUp(engine::KeyCode::Escape);
    ASSERT_TRUE(w.RunUntil([&] { return w.game() == nullptr && w.AtHome(); }, 600)) << "the back key did not go home";
    EXPECT_EQ(before.Differences(kit::SettingsSnapshot::Capture()), std::vector<std::string>{});
    EXPECT_FALSE(ServicesManager::Instance);
    EXPECT_FALSE(ViewManager::Instance);
    ASSERT_TRUE(EnterAndPlay(w));
    EXPECT_NE(ServicesManager::Instance.get(), first);
    EXPECT_TRUE(ServicesManager::Instance->gameObject()->transform()->IsChildOf(w.game()->transform()));
    EXPECT_TRUE(ViewManager::Instance->gameObject()->transform()->IsChildOf(w.game()->transform()));
    EXPECT_TRUE(Attempt()->transform()->IsChildOf(w.game()->transform()));
    EXPECT_EQ(PlayCarefully(w), IngameState::CompletedLevel);
    ASSERT_TRUE(w.PressHome()) << w.failure();
    EXPECT_EQ(before.Differences(kit::SettingsSnapshot::Capture()), std::vector<std::string>{});
}

TEST(KnifeHit, TheScreenShowsTheTargetTheKnivesAndTheHud) {
    if (!GameWorld::CanRender()) GTEST_SKIP() << "no headless OpenGL context";
    GameWorld w;
    ASSERT_TRUE(EnterAndPlay(w));
    w.RunFor(0.6f);
    w.Screenshot("knifehit_bare.png");
    w.Tap(kThrowAt);
    w.RunFor(0.6f);
    auto shot = w.Screenshot("knifehit_play.png");
    const engine::Vector3 centre = TargetController::Instance->transform()->position();
    const engine::Vector3 ready = Attempt()->currentShootableKnife()->transform()->position();
    EXPECT_TRUE(kit::testing::RegionIs(*shot, {"the log's pale wood", kit::testing::AroundWorld(centre, 40),
                                               engine::Color(0.9f, 0.72f, 0.48f), 0.2f, 0.5f}));
    EXPECT_TRUE(kit::testing::RegionIs(
        *shot, {"the steel of the ready knife", kit::testing::AroundWorld(ready + engine::Vector3(0, 0.6f, 0), 6),
                engine::Color(0.88f, 0.9f, 0.95f), 0.2f, 0.5f}));
    EXPECT_TRUE(kit::testing::RegionIs(*shot, {"the night sky", kit::testing::AroundWorld({-3.5f, -2, 0}, 30),
                                               engine::Color(0.1f, 0.1f, 0.2f), 0.12f, 0.8f}));
    PlayingViewController* hud = IngameViewController::ins->PlayingViewControl();
    EXPECT_TRUE(kit::testing::RegionIs(
        *shot, {"a thrown knife's dark icon", kit::testing::AroundUI(hud->lastdisableKnifeIcon.get(), 5),
                engine::Color(0.3f, 0.3f, 0.34f)}));

    // Won, the log breaks: its quarters fly apart and the sky shows where it stood.
    ASSERT_EQ(PlayCarefully(w), IngameState::CompletedLevel);
    w.RunFor(0.3f);
    auto broken = w.Screenshot("knifehit_break.png");
    std::vector<engine::Vector3> pieces;  // each body sits inside its quarter's wood
    for (auto& piece : TargetController::Instance->brokenPieces)
        if (piece) pieces.push_back(piece->transform()->position());
    ASSERT_EQ(pieces.size(), 4u);
    for (const engine::Vector3& at : pieces) {
        EXPECT_GT((at - centre).magnitude(), 1.5f);
        EXPECT_TRUE(kit::testing::RegionIs(*broken, {"a flying quarter of the log", kit::testing::AroundWorld(at, 10),
                                                     engine::Color(0.85f, 0.65f, 0.42f), 0.25f, 0.5f}));
    }
    EXPECT_TRUE(kit::testing::RegionIs(*broken, {"the sky where the log stood", kit::testing::AroundWorld(centre, 30),
                                                 engine::Color(0.16f, 0.14f, 0.26f), 0.12f, 0.7f}));
    ASSERT_TRUE(w.PressHome()) << w.failure();
}

}  // namespace
}  // namespace games::PVKnifeHit
