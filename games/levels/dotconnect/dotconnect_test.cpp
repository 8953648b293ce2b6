// Dot Connect played on the fixed clock, entered from its tile in the app's world: levels started
// from the menu, paths dragged over the dots, goals met, levels won and lost, the power-ups, the
// way out, and the pictures.
#include "games/levels/dotconnect/dotconnect.h"

#include <functional>

#include "engine/prefs/prefs.h"
#include "games/common/testing/game_test.h"
#include "games/levels/dotconnect/dotconnect_art.h"
#include "games/levels/dotconnect/dotconnect_flow.h"
#include "games/levels/dotconnect/dotconnect_menu.h"

namespace games::Pipweave {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector3;
using kit::testing::GameWorld;

constexpr DotColor R = DotColor::Red, B = DotColor::Blue, G = DotColor::Green, Y = DotColor::Yellow;
constexpr TileType N = TileType::Normal, X = TileType::Breakable, W = TileType::WaterFiller;

GameObject* FindIn(GameObject* root, const std::string& name) {
    if (!root) return nullptr;
    if (root->name == name && root->activeInHierarchy()) return root;
    for (int i = 0; i < root->transform()->childCount(); ++i)
        if (GameObject* g = FindIn(root->transform()->GetChild(i)->gameObject(), name)) return g;
    return nullptr;
}

LevelData Custom(int columns, int rows, std::vector<DotColor> dots, std::vector<TileType> tiles,
                 std::vector<MissionGoal> goals, int maxMoves, std::vector<DotColor> allowed) {
    LevelData l;
    l.columns = columns;
    l.rows = rows;
    l.initialDots = std::move(dots);
    l.tileTypes = tiles.empty() ? std::vector<TileType>(l.initialDots.size(), N) : std::move(tiles);
    l.missionGoals = std::move(goals);
    l.maxMoves = maxMoves;
    l.allowedColors = std::move(allowed);
    return l;
}

class DotConnectTest : public ::testing::Test {
protected:
    GameWorld w{GameWorld::Options{.drawOnlyScreenshots = true}};
    GameObject* tree = nullptr;
    LevelCatalog custom;

    // Enters from the tile, on the shipped levels or on the test's own.
    void Enter(bool ownLevels = false) {
        if (ownLevels)
            w.EditTemplate("Dot Connect", [this](GameObject* root) {
                root->GetComponentInChildren<LevelLoader>(true)->levelCatalog = &custom;
            });
        tree = w.EnterFromTile("Dot Connect");
        ASSERT_NE(tree, nullptr) << w.failure();
        w.RunFrames(2);
    }
    // From the main menu's play button to a board waiting for the first drag.
    void PlayLevel(int n) {
        Database::SetLevelNumber(n);
        GameObject* play = FindIn(tree, "MainMenu") ? FindIn(FindIn(tree, "MainMenu"), "Play") : nullptr;
        ASSERT_NE(play, nullptr);
        w.TapRect(play->GetComponent<engine::RectTransform>());
        ASSERT_TRUE(w.RunUntil([] { return GameManager::Instance && GameManager::Instance->started; }, 120));
        w.RunFor(0.5f);
        GameObject* start = FindIn(FindIn(tree, "GoalsPanel"), "Play");
        ASSERT_NE(start, nullptr);
        w.TapRect(start->GetComponent<engine::RectTransform>());
        w.RunFrames(2);
        for (const auto& e : w.Errors()) ADD_FAILURE() << e;
    }
    static DotBoard* board() { return DotBoard::Instance.get(); }
    static GameManager* gm() { return GameManager::Instance.get(); }
    static engine::Vector2 ScreenOfCell(Cell c) {
        return GameWorld::ScreenOf(board()->CalculateWorldPosition(c.x, c.y));
    }
    void Settle() {
        ASSERT_TRUE(w.RunUntil([] { return board() && !board()->IsAnimating; }, 600));
    }
    // A finger down on the first dot, over every next one, up on the last.
    void DragThrough(const std::vector<Cell>& cells) {
        w.Press(ScreenOfCell(cells.front()));
        for (size_t i = 1; i < cells.size(); ++i) {
            const auto from = ScreenOfCell(cells[i - 1]), to = ScreenOfCell(cells[i]);
            w.Move(from + (to - from) * 0.5f);
            w.Move(to);
        }
        w.Release(ScreenOfCell(cells.back()));
        w.RunFrames(1);
    }
    // One move of the greedy player, dragged by finger.
    bool GreedyMove() {
        const GreedyChoice choice = ChooseGreedily(board()->model(), MissionManager::Instance->counter);
        if (choice.clears.size() < 2) return false;
        DragThrough(choice.path);
        Settle();
        return true;
    }
    bool PlayToWin(int maxMoves) {
        for (int m = 0; m < maxMoves && !gm()->isLevelOver; ++m) {
            if (!GreedyMove()) return false;
            if (MissionManager::Instance->AreAllMissionsCompleted()) w.RunFor(1.6f);
        }
        return gm()->isLevelOver;
    }
    // Every registered dot stands where the rules have it, in its colour.
    void ExpectBoardMatchesRules() {
        const BoardModel& m = board()->model();
        for (int x = 0; x < m.columns(); ++x)
            for (int y = 0; y < m.rows(); ++y) {
                const auto& d = m.DotAt({x, y});
                Dot* dot = board()->GetDot(x, y);
                ASSERT_EQ(d.has_value(), dot != nullptr) << x << "," << y;
                if (!dot) continue;
                EXPECT_EQ(dot->Color, d->color);
                EXPECT_LT((dot->transform()->position() - board()->CalculateWorldPosition(x, y)).magnitude(), 1e-3f);
            }
    }
};

TEST_F(DotConnectTest, TheMenuStartsALevelAndDragsFillAndClearTheBoard) {
    Enter();
    EXPECT_TRUE(FindIn(tree, "MainMenu"));
    EXPECT_EQ(engine::Application::targetFrameRate(), 60);
    PlayLevel(1);
    EXPECT_FALSE(FindIn(tree, "MainMenu")) << "the menu makes way for the level";
    EXPECT_FALSE(FindIn(tree, "LoadingScreen")) << "the loading screen is gone once the level is built";
    ASSERT_NE(board(), nullptr);
    EXPECT_EQ(board()->rows * board()->columns, 25);
    EXPECT_EQ(board()->model().CountDots(), 25);
    ExpectBoardMatchesRules();
    const int moves = gm()->movesRemaining;
    EXPECT_EQ(moves, MovesForLevel(true, ShippedCatalog().GetLevel(1)->maxMoves));
    EXPECT_EQ(FindIn(tree, "MovesText")->GetComponent<engine::Text>()->text, std::to_string(moves));

    // A pair of neighbours of one colour.
    const BoardModel& m = board()->model();
    std::vector<Cell> pair;
    for (int x = 0; x + 1 < m.columns() && pair.empty(); ++x)
        for (int y = 0; y < m.rows() && pair.empty(); ++y)
            if (m.DotAt({x, y})->color == m.DotAt({x + 1, y})->color) pair = {{x, y}, {x + 1, y}};
    ASSERT_FALSE(pair.empty());
    const DotColor colour = m.DotAt(pair[0])->color;
    const int before = MissionManager::Instance->counter.collected[static_cast<int>(colour)];
    DragThrough(pair);
    EXPECT_TRUE(board()->IsAnimating);
    EXPECT_EQ(board()->GetComponentInChildren<engine::LineRenderer>(true), nullptr);
    EXPECT_EQ(DotSelector::Instance->lineRenderer->positionCount(), 0) << "the line goes with the release";
    Settle();
    EXPECT_EQ(gm()->movesRemaining, moves - 1);
    EXPECT_EQ(MissionManager::Instance->counter.collected[static_cast<int>(colour)], before + 2);
    EXPECT_EQ(board()->model().CountDots(), 25) << "refilled";
    w.RunFor(0.5f);
    ExpectBoardMatchesRules();
    // A drag over another colour, or back onto the first dot, uses no move.
    DragThrough({pair[0], pair[1], pair[0]});
    Settle();
    EXPECT_EQ(gm()->movesRemaining, moves - 1);
    ASSERT_TRUE(w.PressHome()) << w.failure();
}

// Each goal kind met by the dragged paths of a greedy player, the level won, its coins paid and the
// next level built through the win panel.
TEST_F(DotConnectTest, EachGoalKindIsMetByDragsAndTheWinLeadsToTheNextLevel) {
    Enter();
    struct Case {
        int level;
        MissionType kind;
    };
    for (Case c :
         {Case{1, MissionType::CollectColor}, Case{8, MissionType::ClearBreakable}, Case{15, MissionType::FillWater}}) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        engine::PlayerPrefs::SetFloat("Coins", 40);
        if (c.level == 1) {
            PlayLevel(1);
        } else {
            Database::SetLevelNumber(c.level);
            SceneSwitcher::Instance->LoadGameplay();
            ASSERT_TRUE(w.RunUntil([] { return GameManager::Instance && GameManager::Instance->started; }, 120));
            w.RunFor(0.5f);
            w.TapRect(FindIn(FindIn(tree, "GoalsPanel"), "Play")->GetComponent<engine::RectTransform>());
        }
        w.RunFor(1.f);
        const auto& goals = MissionManager::Instance->counter.missionGoals;
        ASSERT_TRUE(std::any_of(goals.begin(), goals.end(), [&](const MissionGoal& g) { return g.type == c.kind; }));
        // The goal displays, built after 1.4 s, read the goal's count.
        GameObject* row = FindIn(tree, "Goals");
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->transform()->childCount(), static_cast<int>(goals.size()));
        ASSERT_TRUE(PlayToWin(MovesForLevel(true, ShippedCatalog().GetLevel(c.level)->maxMoves)));
        for (const auto& g : goals) EXPECT_TRUE(g.isCompleted);
        EXPECT_EQ(row->GetComponentInChildren<engine::Text>()->text,
                  std::to_string(goals[0].count) + "/" + std::to_string(goals[0].count));
        EXPECT_GE(Database::levelComplete(), c.level);
        EXPECT_TRUE(FindIn(tree, "WinPanel"));
        EXPECT_FLOAT_EQ(Database::Coins(), 140.f) << "100 coins a win";
        // Next level: the stored number moves on and a fresh level tree is built.
        GameManager* old = gm();
        w.TapRect(FindIn(FindIn(tree, "WinPanel"), "Next")->GetComponent<engine::RectTransform>());
        w.RunFrames(2);
        EXPECT_EQ(Database::levelNumber(), c.level + 1);
        ASSERT_NE(gm(), nullptr);
        EXPECT_NE(gm(), old);
        EXPECT_FALSE(FindIn(tree, "WinPanel"));
        // Back to the menu for the next case.
        SceneSwitcher::Instance->LoadMainMenuScene();
        w.RunFor(0.5f);
        EXPECT_TRUE(FindIn(tree, "MainMenu"));
    }
    ASSERT_TRUE(w.PressHome()) << w.failure();
}

// Out of moves: the continue panel, then the no button fails the level; the retry builds it again.
TEST_F(DotConnectTest, ALevelIsLostWhenTheMovesRunOutAndTheContinueIsDeclined) {
    custom.levels = {Custom(3, 3, {R, R, G, B, G, R, G, B, B}, {}, {{MissionType::CollectColor, Y, 50}}, 1, {R, B, G})};
    Enter(true);
    PlayLevel(1);
    ASSERT_EQ(gm()->movesRemaining, 1);
    ASSERT_TRUE(GreedyMove());
    EXPECT_EQ(gm()->movesRemaining, 0);
    EXPECT_TRUE(FindIn(tree, "OutOfMovesPanel"));
    EXPECT_TRUE(ContinuePopup::isCount);
    EXPECT_FALSE(DotSelector::Instance->enabled());
    // Too few coins for a continue: the offer stays, nothing is spent.
    engine::PlayerPrefs::SetFloat("Coins", 5);
    w.TapRect(FindIn(FindIn(tree, "OutOfMovesPanel"), "UseCoins")->GetComponent<engine::RectTransform>());
    EXPECT_TRUE(FindIn(tree, "OutOfMovesPanel"));
    EXPECT_FLOAT_EQ(Database::Coins(), 5.f);
    EXPECT_EQ(gm()->movesRemaining, 0);
    const int spawns = GamePrefabSpawner::Instance->spawns;
    w.TapRect(FindIn(FindIn(tree, "OutOfMovesPanel"), "No")->GetComponent<engine::RectTransform>());
    w.RunFrames(1);
    EXPECT_TRUE(gm()->isLevelOver);
    EXPECT_FALSE(FindIn(tree, "OutOfMovesPanel"));
    EXPECT_TRUE(FindIn(tree, "LevelFailedPanel"));
    EXPECT_FLOAT_EQ(Database::timeRemaining(), 30.f);
    EXPECT_EQ(Database::levelComplete(), 0);
    w.TapRect(FindIn(FindIn(tree, "LevelFailedPanel"), "Retry")->GetComponent<engine::RectTransform>());
    w.RunFrames(2);
    EXPECT_FLOAT_EQ(Database::timeRemaining(), 120.f);
    EXPECT_EQ(GamePrefabSpawner::Instance->spawns, spawns + 1);
    EXPECT_FALSE(gm()->isLevelOver);
    EXPECT_TRUE(FindIn(tree, "LoadingScreen"));
    w.RunFor(0.5f);
    EXPECT_FALSE(FindIn(tree, "LoadingScreen")) << "hidden once the level is rebuilt";
    ASSERT_TRUE(w.PressHome()) << w.failure();
}

// A timed level: the stored countdown runs once play starts, and a continue bought for 10 coins adds
// four minutes.
TEST_F(DotConnectTest, ATimedLevelRunsTheSharedCountdownAndAContinueAddsTime) {
    LevelData timed =
        Custom(3, 3, {R, B, G, B, G, R, G, R, B}, {}, {{MissionType::CollectColor, Y, 50}}, 10, {R, B, G});
    timed.useMoves = false;
    timed.useTimer = true;
    custom.levels = {timed};
    Enter(true);
    Database::SetTimeRemaining(0);
    PlayLevel(1);
    EXPECT_EQ(gm()->movesRemaining, 0);
    w.RunFor(1.1f);
    EXPECT_FLOAT_EQ(Database::timeRemaining(), 0.f);
    EXPECT_TRUE(FindIn(tree, "OutOfTimePanel"));
    EXPECT_FALSE(ContinuePopup::isCount);
    engine::PlayerPrefs::SetFloat("Coins", 50);
    w.TapRect(FindIn(FindIn(tree, "OutOfTimePanel"), "UseCoins")->GetComponent<engine::RectTransform>());
    EXPECT_FLOAT_EQ(Database::Coins(), 40.f);
    EXPECT_NEAR(Database::timeRemaining(), 240.f, 0.05f);
    EXPECT_FALSE(FindIn(tree, "OutOfTimePanel"));
    w.RunFor(1.f);
    EXPECT_NEAR(Database::timeRemaining(), 239.f, 0.1f);
    EXPECT_EQ(FindIn(tree, "TimerText")->GetComponent<engine::Text>()->text,
              MovesTimerUI::FormatTime(Database::timeRemaining()));
    EXPECT_EQ(MovesTimerUI::FormatTime(600), "10:00");
    EXPECT_EQ(MovesTimerUI::FormatTime(59.9f), "00:59");
    EXPECT_EQ(MovesTimerUI::FormatTime(0), "00:00");
    ASSERT_TRUE(w.PressHome()) << w.failure();
}

TEST_F(DotConnectTest, EachPowerupClearsWhatItShouldAndSpendsACharge) {
    Enter();
    PlayLevel(1);
    PowerupManager* p = PowerupManager::Instance.get();
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->transform()->IsChildOf(tree->transform())) << "the power-ups stand in the host tree";
    EXPECT_FALSE(p->transform()->IsChildOf(GamePrefabSpawner::Instance->spawnedObject->transform()));
    const int moves = gm()->movesRemaining;

    // Clear colour: armed by its button, used on the dot pressed.
    w.TapRect(FindIn(tree, "ClearColour")->GetComponent<engine::RectTransform>());
    EXPECT_TRUE(p->isPowerupActive);
    w.RunFrames(3);
    Dot* target = board()->GetDot(2, 2);
    const DotColor colour = target->Color;
    const int ofColour = static_cast<int>(board()->model().GetAllDotsOfColor(colour).size());
    const int before = MissionManager::Instance->counter.collected[static_cast<int>(colour)];
    w.TapWorld(target->transform()->position());
    Settle();
    EXPECT_EQ(MissionManager::Instance->counter.collected[static_cast<int>(colour)], before + ofColour);
    EXPECT_EQ(Database::colorRemoveCount(), 0);
    EXPECT_EQ(FindIn(FindIn(tree, "ClearColour"), "Count")->GetComponent<engine::Text>()->text, "AD");
    EXPECT_FALSE(p->isPowerupActive);
    EXPECT_EQ(gm()->movesRemaining, moves) << "a power-up is no move";

    // Row and column through the middle: 5 + 5 - 1 dots.
    w.TapRect(FindIn(tree, "ClearRowColumn")->GetComponent<engine::RectTransform>());
    int total = 0;
    for (int c : MissionManager::Instance->counter.collected) total += c;
    w.TapWorld(board()->GetDot(2, 2)->transform()->position());
    Settle();
    int after = 0;
    for (int c : MissionManager::Instance->counter.collected) after += c;
    EXPECT_EQ(after - total, 9);
    EXPECT_EQ(Database::rowColumnCount(), 0);

    // Reset grid: every dot replaced, nothing counted.
    std::vector<int> ids;
    for (const auto& [id, dot] : board()->byId) ids.push_back(id);
    w.TapRect(FindIn(tree, "ResetGrid")->GetComponent<engine::RectTransform>());
    Settle();
    int after2 = 0;
    for (int c : MissionManager::Instance->counter.collected) after2 += c;
    EXPECT_EQ(after2, after);
    EXPECT_EQ(Database::resetGridCount(), 0);
    for (int id : ids) EXPECT_EQ(board()->byId.count(id), 0u);
    w.RunFor(0.5f);
    ExpectBoardMatchesRules();

    // Shuffle: the same dots on other cells.
    std::map<DotColor, int> colours;
    for (const auto& [id, dot] : board()->byId) ++colours[dot->Color];
    w.TapRect(FindIn(tree, "Shuffle")->GetComponent<engine::RectTransform>());
    Settle();
    std::map<DotColor, int> shuffled;
    for (const auto& [id, dot] : board()->byId) ++shuffled[dot->Color];
    EXPECT_EQ(colours, shuffled);
    EXPECT_EQ(Database::shuffleCount(), 0);
    w.RunFor(0.5f);
    ExpectBoardMatchesRules();

    // No charges left: the button asks for a video, whose reward adds a charge without arming.
    w.RunThroughAdsUntil([] { return false; }, 240);  // the entry ad and its cooldown
    w.TapRect(FindIn(tree, "ClearColour")->GetComponent<engine::RectTransform>());
    EXPECT_FALSE(p->isPowerupActive);
    ASSERT_TRUE(w.RunUntil([] { return platform::AdOverlayModel::Get().showing(); }, 600));
    ASSERT_TRUE(w.WatchAdsToTheEnd());
    w.RunFrames(2);
    EXPECT_EQ(Database::colorRemoveCount(), 1);
    EXPECT_EQ(FindIn(FindIn(tree, "ClearColour"), "Count")->GetComponent<engine::Text>()->text, "1");
    EXPECT_FALSE(p->isPowerupActive);
    // Buying through the coin badge's panel: 15 coins a charge, nothing with fewer; the panel pauses
    // the countdown and its no button lets it run again.
    w.TapRect(FindIn(FindIn(tree, "ResetGrid"), "More")->GetComponent<engine::RectTransform>());
    GameObject* buy = FindIn(tree, "ResetGridBuyPanel");
    ASSERT_NE(buy, nullptr);
    EXPECT_TRUE(gm()->isWaitingForContinue);
    engine::PlayerPrefs::SetFloat("Coins", 14.5f);
    w.TapRect(FindIn(buy, "Buy")->GetComponent<engine::RectTransform>());
    EXPECT_EQ(Database::resetGridCount(), 0);
    EXPECT_TRUE(FindIn(tree, "ResetGridBuyPanel"));
    engine::PlayerPrefs::SetFloat("Coins", 15);
    w.TapRect(FindIn(buy, "Buy")->GetComponent<engine::RectTransform>());
    EXPECT_EQ(Database::resetGridCount(), 1);
    EXPECT_FLOAT_EQ(Database::Coins(), 0.f);
    EXPECT_FALSE(FindIn(tree, "ResetGridBuyPanel"));
    EXPECT_FALSE(gm()->isWaitingForContinue);
    EXPECT_EQ(FindIn(FindIn(tree, "ResetGrid"), "Count")->GetComponent<engine::Text>()->text, "1");
    w.TapRect(FindIn(FindIn(tree, "Shuffle"), "More")->GetComponent<engine::RectTransform>());
    ASSERT_TRUE(FindIn(tree, "ShuffleBuyPanel"));
    w.TapRect(FindIn(FindIn(tree, "ShuffleBuyPanel"), "No")->GetComponent<engine::RectTransform>());
    EXPECT_FALSE(FindIn(tree, "ShuffleBuyPanel"));
    EXPECT_FALSE(gm()->isWaitingForContinue);
    ASSERT_TRUE(w.PressHome()) << w.failure();
}

// A colour clear pressed on a dot whose colour stands only on unbroken ice has nothing to clear: the
// board must not stay locked, and the charge is given back.
TEST_F(DotConnectTest, AColourClearWithNothingToClearLeavesTheBoardFreeAndKeepsTheCharge) {
    custom.levels = {Custom(3, 3, {Y, B, B, G, G, B, G, B, B}, {X, N, N, N, N, N, N, N, N},
                            {{MissionType::CollectColor, R, 50}}, 10, {B, G})};
    Enter(true);
    PlayLevel(1);
    Dot* iced = board()->GetDot(0, 2);
    ASSERT_NE(iced, nullptr);
    ASSERT_EQ(iced->Color, Y);
    w.TapRect(FindIn(tree, "ClearColour")->GetComponent<engine::RectTransform>());
    w.TapWorld(iced->transform()->position());
    w.RunFrames(2);
    EXPECT_FALSE(board()->IsAnimating);
    EXPECT_EQ(Database::colorRemoveCount(), 1);
    EXPECT_FALSE(PowerupManager::Instance->isPowerupActive);
    EXPECT_EQ(board()->GetDot(0, 2), iced);
    // The board still takes a drag.
    const int moves = gm()->movesRemaining;
    ASSERT_TRUE(GreedyMove());
    EXPECT_EQ(gm()->movesRemaining, moves - 1);
    ASSERT_TRUE(w.PressHome()) << w.failure();
}

// The last move completes the last goal: out of moves is raised at the release, the win follows; the
// win closes the continue offer, and no continue can be bought on a won level.
TEST_F(DotConnectTest, AWinOnTheLastMoveClosesTheContinueOffer) {
    custom.levels = {Custom(3, 2, {B, G, B, R, R, G}, {}, {{MissionType::CollectColor, R, 2}}, 1, {B, G})};
    Enter(true);
    engine::PlayerPrefs::SetFloat("Coins", 50);
    PlayLevel(1);
    DragThrough({{0, 0}, {1, 0}});
    EXPECT_TRUE(FindIn(tree, "OutOfMovesPanel")) << "raised at the release";
    w.RunFor(1.6f);
    EXPECT_TRUE(gm()->isLevelOver);
    EXPECT_FALSE(FindIn(tree, "OutOfMovesPanel"));
    EXPECT_TRUE(FindIn(tree, "WinPanel"));
    const float coins = Database::Coins();
    gm()->ContinueWithCoins();
    EXPECT_FLOAT_EQ(Database::Coins(), coins) << "no continue on a won level";
    EXPECT_EQ(gm()->movesRemaining, 0);
    ASSERT_TRUE(w.PressHome()) << w.failure();
}

// Once a level tree is gone its manager is gone too; the menu and the switcher build the next level
// through the host, which stays.
TEST_F(DotConnectTest, TheMenuRestartsLevelsThroughTheHostOnceTheLevelTreeIsGone) {
    Enter();
    PlayLevel(1);
    engine::Ref<GameManager> first = GameManager::Instance;
    GameObject* fail = FindIn(tree, "LevelCanvas");
    ASSERT_NE(fail, nullptr);
    SceneSwitcher::Instance->LoadMainMenuScene();
    w.RunFrames(1);
    EXPECT_FALSE(first) << "the old level's manager reads empty";
    EXPECT_FALSE(GameManager::Instance);
    EXPECT_EQ(GamePrefabSpawner::Instance->spawnedObject.get(), nullptr);
    // A second go-back finds no level and does nothing.
    SceneSwitcher::Instance->LoadMainMenuScene();
    w.RunFor(0.5f);
    EXPECT_TRUE(FindIn(tree, "MainMenu"));
    // The level selection: level 1 is current, the later ones locked; a tap builds the level.
    w.TapRect(FindIn(FindIn(tree, "MainMenu"), "Levels")->GetComponent<engine::RectTransform>());
    GameObject* page = FindIn(tree, "Page0");
    ASSERT_NE(page, nullptr);
    auto* slot2 = FindIn(FindIn(page, "Slot1"), "Level")->GetComponent<engine::Button>();
    EXPECT_FALSE(slot2->interactable());
    auto* slot1 = FindIn(FindIn(page, "Slot0"), "Level")->GetComponent<engine::Button>();
    EXPECT_TRUE(slot1->interactable());
    w.TapRect(slot1->GetComponent<engine::RectTransform>());
    w.RunFrames(2);
    ASSERT_NE(GameManager::Instance.get(), nullptr);
    EXPECT_EQ(Database::levelNumber(), 1);
    w.RunFor(0.5f);
    ASSERT_TRUE(w.PressHome()) << w.failure();
}

TEST_F(DotConnectTest, TheLevelSelectionPagesFourPanelsOverTwentyPagesAndPicksBackgrounds) {
    engine::PlayerPrefs::SetInt("levelComplete", 12);
    Enter();
    w.TapRect(FindIn(FindIn(tree, "MainMenu"), "Levels")->GetComponent<engine::RectTransform>());
    auto* sel = tree->GetComponentInChildren<LevelSelectionManager>(true);
    ASSERT_NE(sel, nullptr);
    EXPECT_EQ(sel->currentUnlockedLevel, 13);
    EXPECT_EQ(sel->currentPageIndex, 2);
    EXPECT_EQ(sel->totalPages, 20);
    GameObject* page = FindIn(tree, "Page2");
    ASSERT_NE(page, nullptr);
    auto number = [&](int slot) {
        return FindIn(FindIn(page, "Slot" + std::to_string(slot)), "Number")->GetComponent<engine::Text>()->text;
    };
    EXPECT_EQ(number(0), "11");
    EXPECT_EQ(number(4), "15");
    EXPECT_TRUE(FindIn(FindIn(page, "Slot1"), "Done")) << "12 won";
    EXPECT_TRUE(FindIn(FindIn(page, "Slot2"), "Current")) << "13 to play";
    EXPECT_FALSE(FindIn(FindIn(page, "Slot3"), "Level")->GetComponent<engine::Button>()->interactable());
    // Page 4 reuses panel 0; the last page has no next.
    for (int i = 0; i < 2; ++i) sel->OnNextClicked();
    EXPECT_TRUE(FindIn(tree, "Page0"));
    EXPECT_EQ(FindIn(FindIn(FindIn(tree, "Page0"), "Slot0"), "Number")->GetComponent<engine::Text>()->text, "21");
    for (int i = 0; i < 30; ++i) sel->OnNextClicked();
    EXPECT_EQ(sel->currentPageIndex, 19);
    EXPECT_FALSE(FindIn(FindIn(tree, "Page3"), "Next")->GetComponent<engine::Button>()->interactable());
    // One background per block of five levels.
    BackgroundManager* bg = nullptr;
    for (auto* b : tree->GetComponentsInChildren<BackgroundManager>(true))
        if (b->gameObject()->name == "MainMenu") bg = b;
    ASSERT_NE(bg, nullptr);
    for (auto [level, index] : std::vector<std::pair<int, int>>{{1, 0}, {5, 0}, {6, 1}, {100, 19}}) {
        bg->SetBackgroundForLevel(level);
        EXPECT_EQ(bg->shownIndex, index) << level;
    }
    ASSERT_TRUE(w.PressHome()) << w.failure();
}

TEST_F(DotConnectTest, TheExitPanelsLeaveThroughTheShellsExit) {
    Enter();
    PlayLevel(1);
    w.TapRect(FindIn(tree, "Pause")->GetComponent<engine::RectTransform>());
    EXPECT_TRUE(gm()->isWaitingForContinue);
    ASSERT_TRUE(FindIn(tree, "ExitPanel"));
    w.TapRect(FindIn(FindIn(tree, "ExitPanel"), "Leave")->GetComponent<engine::RectTransform>());
    ASSERT_TRUE(w.RunUntil([&] { return w.AtHome(); }, 600)) << "home, the app still running";
    // On the menu the back key is the menu's own: it opens the exit panel, which leaves the same way.
    Enter();
    GameObject* menu = FindIn(tree, "MainMenu");
    ASSERT_NE(menu, nullptr);
    for (int press = 0; press < 3; ++press) {
        w.input().KeyDown(engine::KeyCode::Escape);
        w.RunFrames(1);
        w.input().KeyUp(engine::KeyCode::Escape);
        w.RunFrames(1);
    }
    EXPECT_FALSE(w.AtHome());
    GameObject* panel = FindIn(menu, "ExitPanel");
    ASSERT_NE(panel, nullptr);
    w.TapRect(FindIn(panel, "Leave")->GetComponent<engine::RectTransform>());
    ASSERT_TRUE(w.RunUntil([&] { return w.AtHome(); }, 600));
    EXPECT_NE(engine::Application::targetFrameRate(), 0);
}

// A level whose arrays do not fill its board is refused with a log line and the menu comes back: no
// empty board, no crash.
TEST_F(DotConnectTest, ALevelWhoseArraysDoNotFillItsBoardIsRefused) {
    custom.levels = {Custom(3, 3, {R, R, G}, {N, N, N}, {{MissionType::CollectColor, R, 5}}, 10, {R, G})};
    Enter(true);
    Database::SetLevelNumber(1);
    SceneSwitcher::Instance->LoadGameplay();
    w.RunFor(1.f);
    EXPECT_TRUE(w.log().Contains("do not fill its 3 by 3 board"));
    EXPECT_TRUE(w.log().Contains("GameManager: LevelLoader could not load the selected level."));
    EXPECT_EQ(gm(), nullptr);
    EXPECT_EQ(board(), nullptr);
    EXPECT_TRUE(FindIn(tree, "MainMenu"));
    EXPECT_FALSE(FindIn(tree, "LoadingScreen"));
    w.ClearLog();
    ASSERT_TRUE(w.PressHome()) << w.failure();
}

TEST_F(DotConnectTest, TheStoryShowsUntilFinishedAndTheSettingsSwitchTheSounds) {
    Enter();
    GameObject* menu = FindIn(tree, "MainMenu");
    w.RunFor(2.5f);
    GameObject* story = FindIn(menu, "StoryBoard");
    ASSERT_NE(story, nullptr) << "2.3 s after the menu opens";
    w.TapRect(FindIn(story, "Go")->GetComponent<engine::RectTransform>());
    EXPECT_TRUE(Database::storyCmpleted());
    EXPECT_FALSE(FindIn(menu, "StoryBoard"));
    w.RunFor(1.f);
    EXPECT_TRUE(Database::RateUsCanShow()) << "the first menu start only flips the prompt's flag";
    EXPECT_FALSE(FindIn(menu, "RatePanel"));
    w.TapRect(FindIn(menu, "Settings")->GetComponent<engine::RectTransform>());
    GameObject* settings = FindIn(tree, "SettingsPanel");
    ASSERT_NE(settings, nullptr);
    w.TapRect(FindIn(settings, "MusicOn")->GetComponent<engine::RectTransform>());
    EXPECT_FLOAT_EQ(Database::music(), kit::kSoundOffDb);
    EXPECT_TRUE(FindIn(settings, "MusicOff"));
    EXPECT_FALSE(FindIn(settings, "MusicOn"));
    EXPECT_FLOAT_EQ(Database::sfx(), kit::kSoundOnDb);
    w.TapRect(FindIn(settings, "Close")->GetComponent<engine::RectTransform>());
    EXPECT_FALSE(FindIn(tree, "SettingsPanel"));
    ASSERT_TRUE(w.PressHome()) << w.failure();
}

TEST_F(DotConnectTest, TheBoardShowsDotsIceWaterAndHolesOnItsBackground) {
    if (!GameWorld::CanRender()) GTEST_SKIP() << "no headless OpenGL context";
    custom.levels = {Custom(
        5, 5, {R, B, G, Y, R, B, G, Y, R, B, G, Y, R, B, G, Y, R, B, G, Y, R, B, G, Y, R},
        {N, N, N, N, N, N, X, N, X, N, N, N, TileType::Empty, N, N, N, N, N, N, N, W, W, N, N, N},
        {{MissionType::CollectColor, R, 10}, {MissionType::ClearBreakable, R, 2}, {MissionType::FillWater, R, 3}}, 10,
        {R, B, G, Y})};
    Enter(true);
    PlayLevel(1);
    w.RunFor(1.f);
    auto shot = w.Screenshot("dotconnect_board.png");
    auto at = [](Cell c) { return kit::testing::AroundWorld(board()->CalculateWorldPosition(c.x, c.y), 6); };
    // The dots in their colours: a red one bottom right, blue and green on dry ground.
    EXPECT_TRUE(kit::testing::RegionIs(*shot, {"a red dot", at({4, 0}), DisplayColor(R), 0.25f}));
    EXPECT_TRUE(kit::testing::RegionIs(*shot, {"a blue dot", at({0, 3}), DisplayColor(B), 0.25f}));
    // The hole shows no dot, only the dark ground.
    EXPECT_FALSE(kit::testing::RegionIs(*shot, {"no dot in the hole", at({2, 2}), DisplayColor(B), 0.3f}));
    // Two water cells side by side are one pool: water fills the gap between them.
    const Vector3 gap = (board()->CalculateWorldPosition(0, 0) + board()->CalculateWorldPosition(1, 0)) * 0.5f;
    EXPECT_TRUE(kit::testing::RegionIs(
        *shot, {"water between the springs", kit::testing::AroundWorld(gap, 3), Color(0.24f, 0.6f, 0.96f), 0.2f}));
    // A finger dragging up from a red dot draws a red line from the dot to the finger.
    ASSERT_EQ(board()->GetDot(4, 0)->Color, R);
    w.Press(ScreenOfCell({4, 0}));
    w.Move(ScreenOfCell({4, 0}) + engine::Vector2(0, 40));
    w.Move(ScreenOfCell({4, 0}) + engine::Vector2(0, 120));
    auto drag = w.Screenshot("dotconnect_drag.png");
    const Vector3 above = board()->CalculateWorldPosition(4, 0) + Vector3(0, 0.55f, 0);
    EXPECT_TRUE(kit::testing::RegionIs(
        *drag, {"the red line under the finger", kit::testing::AroundWorld(above, 2), DisplayColor(R), 0.25f}));
    w.Release(ScreenOfCell({4, 0}) + engine::Vector2(0, 120));
    ASSERT_TRUE(w.PressHome()) << w.failure();
}

TEST_F(DotConnectTest, TheMenuAndTheLevelSelectionArePictures) {
    if (!GameWorld::CanRender()) GTEST_SKIP() << "no headless OpenGL context";
    Enter();
    w.RunFor(0.3f);
    auto menu = w.Screenshot("dotconnect_menu.png");
    GameObject* play = FindIn(FindIn(tree, "MainMenu"), "Play");
    EXPECT_TRUE(kit::testing::RegionIs(
        *menu, {"the green play button", kit::testing::AroundUI(play->GetComponent<engine::RectTransform>(), 8),
                Color(0.3f, 0.78f, 0.42f), 0.2f}));
    w.TapRect(FindIn(FindIn(tree, "MainMenu"), "Levels")->GetComponent<engine::RectTransform>());
    w.RunFor(0.2f);
    auto levels = w.Screenshot("dotconnect_levels.png");
    GameObject* first = FindIn(FindIn(FindIn(tree, "Page0"), "Slot0"), "Level");
    EXPECT_FALSE(kit::testing::RegionIs(
        *levels,
        {"the first level's button is drawn", kit::testing::AroundUI(first->GetComponent<engine::RectTransform>(), 4),
         art::BackgroundTop(0), 0.05f}));
    ASSERT_TRUE(w.PressHome()) << w.failure();
}

}  // namespace
}  // namespace games::Pipweave
