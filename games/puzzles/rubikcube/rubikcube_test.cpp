// The rubik cube played on the fixed clock, entered from its tile in the app's world: the cube is
// built and scrambled, every layer turn is undone by its inverse, a scramble by its reverse, a swipe
// turns a face, a drag beside the cube orbits the camera, and a solved cube shows the win message and
// gives way to a fresh scrambled cube inside the game, once, even when the reset button was pressed.
#include "games/puzzles/rubikcube/rubikcube.h"

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "games/common/testing/game_test.h"
#include "games/puzzles/rubikcube/rubikcube_art.h"

namespace games::rubikcube {
namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;
using kit::testing::GameWorld;

struct Move {
    char axis;
    float angle;
    int layer;
};

class RubikCubeTest : public ::testing::Test {
protected:
    explicit RubikCubeTest(int w = 1080, int h = 1920) : game({.width = w, .height = h}) {}
    void SetUp() override {
        ASSERT_NE(game.EnterFromTile("Rubik Cube"), nullptr) << game.failure();
        gm = RubikCube_GM::Instance.get();
        input = RubikCube_InputController::Instance.get();
        ASSERT_TRUE(gm && input);
    }
    BigCube* cube() const { return gm->bigCubeInstance.get(); }
    // A solved cube to play with: the pending scramble is called off.
    void KeepSolved() { gm->CancelInvoke("ScrambleCube"); }
    // A turn asked for as a scramble step asks: with permission, waited for to its end.
    bool Turn(const Move& m, bool asScramble = true) {
        RubikCube_Settings::Scrambling = asScramble;
        RubikCube_Settings::FaceRotation = true;
        gm->StartCoroutine(cube()->Rotate(m.axis, m.angle, m.layer));
        const bool started = cube()->IsRotating();
        game.RunUntil([&] { return !cube()->IsRotating(); }, 120);
        if (asScramble) RubikCube_Settings::Scrambling = false;
        return started;
    }
    // Every small cube in the cell its position names and every face as built.
    ::testing::AssertionResult AsBuilt() const {
        for (int z = 0; z < 3; ++z)
            for (int y = 0; y < 3; ++y)
                for (int x = 0; x < 3; ++x) {
                    SmallCube* s = cube()->At(x, y, z);
                    if (!s) return ::testing::AssertionFailure() << "cell " << x << y << z << " empty";
                    if ((s->transform()->localPosition() - CellPosition(x, y, z, 3)).magnitude() > 0.01f)
                        return ::testing::AssertionFailure() << "cell " << x << y << z << " misplaced";
                    for (const auto& f : s->cubelets)
                        if (f->inPlay && static_cast<int>(f->direction) != static_cast<int>(f->color))
                            return ::testing::AssertionFailure() << "a face of " << x << y << z << " turned";
                }
        return ::testing::AssertionSuccess();
    }
    int FacesInPlay() const {
        int count = 0;
        for (const auto& s : cube()->smallCubes) {
            std::vector<Cubelet*> faces;
            s->GetCubeletsInPlay(faces);
            count += static_cast<int>(faces.size());
        }
        return count;
    }

    GameWorld game;
    RubikCube_GM* gm = nullptr;
    RubikCube_InputController* input = nullptr;
};

TEST_F(RubikCubeTest, TheCubeIsBuiltOnItsGridAndScrambledHalfASecondLater) {
    ASSERT_NE(cube(), nullptr);
    EXPECT_EQ(RubikCube_Settings::CubeSize, 3);
    EXPECT_TRUE(AsBuilt());
    EXPECT_EQ(FacesInPlay(), 54);
    for (const auto& s : cube()->smallCubes) {
        EXPECT_LT((s->transform()->localScale() - Vector3::one * 0.97f).magnitude(), 1e-5f);
        for (const auto& f : s->cubelets) {
            // Hidden faces take no touch and show the body's black.
            EXPECT_EQ(f->GetComponent<engine::Collider>() != nullptr, f->inPlay);
            if (!f->inPlay) {
                EXPECT_EQ(f->color, CubeletColors::Black);
            }
        }
    }
    EXPECT_FALSE(RubikCube_Settings::Scrambling);
    EXPECT_TRUE(game.RunUntil([] { return RubikCube_Settings::Scrambling; }, 60));
    const float before = gm->bigCubeInstance->rotationTime;
    EXPECT_NEAR(before, gm->scrambleRotationTime, 1e-6f);
    EXPECT_TRUE(game.RunUntil([] { return !RubikCube_Settings::Scrambling; }, 60 * 10));
    EXPECT_NEAR(cube()->rotationTime, 0.22f, 1e-6f);
    EXPECT_FALSE(cube()->CheckWinCondition());
    EXPECT_FALSE(RubikCube_Settings::GameWon);
    EXPECT_EQ(FacesInPlay(), 54);
    EXPECT_TRUE(game.Errors().empty()) << game.Errors().front();
}

TEST_F(RubikCubeTest, EveryLayerTurnIsUndoneByItsInverse) {
    KeepSolved();
    for (char axis : {'X', 'Y', 'Z'})
        for (int layer = 0; layer < 3; ++layer)
            for (float angle : {90.f, -90.f}) {
                SCOPED_TRACE(std::string(1, axis) + std::to_string(layer) + " " + std::to_string(angle));
                ASSERT_TRUE(Turn({axis, angle, layer}));
                EXPECT_FALSE(cube()->CheckWinCondition());
                EXPECT_FALSE(AsBuilt());
                EXPECT_EQ(game.Find("Rubik Face Rotation"), nullptr);
                ASSERT_TRUE(Turn({axis, -angle, layer}));
                EXPECT_TRUE(AsBuilt());
                EXPECT_TRUE(cube()->CheckWinCondition());
            }
    // Four quarter turns one way bring the layer home too.
    for (int i = 0; i < 4; ++i) Turn({'Y', 90.f, 2});
    EXPECT_TRUE(AsBuilt());
    EXPECT_TRUE(game.Errors().empty());
}

TEST_F(RubikCubeTest, TheBottomLayerTurnedAboutYCarriesItsSideFacesRound) {
    KeepSolved();
    std::vector<std::pair<Cubelet*, CubeletDirection>> before;
    for (int z = 0; z < 3; ++z)
        for (int x = 0; x < 3; ++x)
            for (const auto& f : cube()->At(x, 0, z)->cubelets)
                if (f->inPlay) before.emplace_back(f.get(), f->direction);
    Turn({'Y', 90.f, 0});
    for (auto [face, was] : before) {
        const CubeletDirection expected = was == CubeletDirection::North   ? CubeletDirection::East
                                          : was == CubeletDirection::East  ? CubeletDirection::South
                                          : was == CubeletDirection::South ? CubeletDirection::West
                                          : was == CubeletDirection::West  ? CubeletDirection::North
                                                                           : was;
        EXPECT_EQ(face->direction, expected);
        // The bookkeeping follows the picture: the face now looks the way its direction says.
        const Vector3 looks = cube()->transform()->InverseTransformDirection(face->transform()->forward());
        EXPECT_LT((looks - Outward(expected)).magnitude(), 1e-3f);
    }
    // All three layers of one axis turned alike leave each side a single colour again.
    Turn({'Y', 90.f, 1});
    EXPECT_FALSE(cube()->CheckWinCondition());
    Turn({'Y', 90.f, 2});
    EXPECT_TRUE(cube()->CheckWinCondition());
}

TEST_F(RubikCubeTest, AScrambleUndoneInReverseRestoresTheSolvedCube) {
    KeepSolved();
    engine::Random::InitState(39);
    std::vector<Move> moves;
    for (int i = 0; i < 25; ++i)
        moves.push_back({"XYZ"[engine::Random::Range(0, 3)], engine::Random::Range(0, 2) ? 90.f : -90.f,
                         engine::Random::Range(0, 3)});
    for (const Move& m : moves) ASSERT_TRUE(Turn(m));
    EXPECT_FALSE(cube()->CheckWinCondition());
    for (auto it = moves.rbegin(); it != moves.rend(); ++it) ASSERT_TRUE(Turn({it->axis, -it->angle, it->layer}));
    EXPECT_TRUE(AsBuilt());
    EXPECT_TRUE(cube()->CheckWinCondition());
}

TEST_F(RubikCubeTest, ARequestDuringATurnAfterTheWinOrWithoutPermissionDoesNothing) {
    KeepSolved();
    RubikCube_Settings::Scrambling = true;
    RubikCube_Settings::FaceRotation = true;
    gm->StartCoroutine(cube()->RotateAlongX(90.f, 0));
    ASSERT_TRUE(cube()->IsRotating());
    // A second request while the first runs: still one pivot, the first layer only.
    RubikCube_Settings::FaceRotation = true;
    gm->StartCoroutine(cube()->RotateAlongY(90.f, 0));
    int pivots = 0;
    for (auto* t : cube()->gameObject()->GetComponentsInChildren<engine::Transform>())
        if (t->gameObject()->name == "Rubik Face Rotation") {
            ++pivots;
            EXPECT_EQ(t->childCount(), 9);
        }
    EXPECT_EQ(pivots, 1);
    game.RunUntil([&] { return !cube()->IsRotating(); }, 120);
    RubikCube_Settings::Scrambling = false;
    EXPECT_FALSE(RubikCube_Settings::FaceRotation);
    // Without permission, and after the win: nothing starts.
    gm->StartCoroutine(cube()->RotateAlongZ(90.f, 1));
    EXPECT_FALSE(cube()->IsRotating());
    RubikCube_Settings::GameWon = true;
    RubikCube_Settings::FaceRotation = true;
    gm->StartCoroutine(cube()->RotateAlongZ(90.f, 1));
    EXPECT_FALSE(cube()->IsRotating());
    EXPECT_EQ(game.Find("Rubik Face Rotation"), nullptr);
}

// The screen point of a face's centre, nudged a little towards the face's middle of the cube side.
Vector2 ScreenOfFace(const Cubelet* face) { return GameWorld::ScreenOf(face->transform()->position()); }

Cubelet* FaceOf(SmallCube* small, CubeletDirection direction) {
    for (const auto& f : small->cubelets)
        if (f->inPlay && f->direction == direction) return f.get();
    return nullptr;
}

TEST_F(RubikCubeTest, ASwipeAcrossATopFaceTurnsItsLayer) {
    KeepSolved();
    game.RunFor(0.2f);
    // The top face of the middle cube of the south-top edge, swiped towards the east.
    SmallCube* small = cube()->At(1, 2, 0);
    Cubelet* top = FaceOf(small, CubeletDirection::Top);
    ASSERT_NE(top, nullptr);
    const Vector2 from = ScreenOfFace(top);
    const Vector2 east = GameWorld::ScreenOf(top->transform()->position() + Vector3(0.9f, 0, 0));
    const Vector2 to = from + (east - from).normalized() * 160.f;
    game.Drag(from, to, 8);
    // Dragged towards +X on a top face: the Z layer holding the cube turns by -90 and the face looks east.
    EXPECT_TRUE(cube()->IsRotating());
    game.RunUntil([&] { return !cube()->IsRotating(); }, 120);
    EXPECT_EQ(top->direction, CubeletDirection::East);
    EXPECT_EQ(cube()->At(2, 1, 0), small);
    EXPECT_FALSE(cube()->CheckWinCondition());
    EXPECT_EQ(input->selectedSmallCube.get(), nullptr);
    EXPECT_FALSE(RubikCube_Settings::FaceRotation);

    // A drag too short to count turns nothing and forgets the face.
    SmallCube* other = cube()->At(0, 2, 2);
    const Vector2 at = ScreenOfFace(FaceOf(other, CubeletDirection::Top));
    game.Drag(at, at + Vector2(20, 0), 4);
    EXPECT_FALSE(cube()->IsRotating());
    EXPECT_FALSE(RubikCube_Settings::FaceRotation);
    EXPECT_EQ(input->selectedSmallCube.get(), nullptr);
}

TEST_F(RubikCubeTest, ADragBesideTheCubeOrbitsTheCameraUnlessItIsLocked) {
    KeepSolved();
    engine::Transform* pivot = input->cameraPivot.get();
    ASSERT_NE(pivot, nullptr);
    const Quaternion start = pivot->rotation();
    const Vector2 beside(200, 560);
    ASSERT_EQ(game.TopmostAt(beside), "nothing");
    game.Drag(beside, beside + Vector2(100, 0), 10);
    const Quaternion expected = start * Quaternion::Euler(0, 10, 0);
    EXPECT_LT(Quaternion::Angle(input->cameraTargetRotation, expected), 0.01f);
    game.RunFor(1.f);
    EXPECT_EQ(pivot->rotation(), expected);
    EXPECT_FALSE(input->cameraTargetDirty);

    // Locked by its button: the same drag leaves the camera where it is.
    game.TapRect(game.Find("CameraLockButton")->GetComponent<engine::RectTransform>());
    EXPECT_TRUE(RubikCube_Settings::CameraDisable);
    const Quaternion locked = pivot->rotation();
    game.Drag(beside, beside + Vector2(-200, 80), 10);
    game.RunFor(0.5f);
    EXPECT_EQ(pivot->rotation(), locked);

    // The reset button glides it back to the start pose and begins a new cube.
    const BigCube* old = cube();
    game.TapRect(game.Find("CameraLockButton")->GetComponent<engine::RectTransform>());
    game.Drag(beside, beside + Vector2(-150, 0), 10);
    game.RunFor(0.5f);
    game.TapRect(game.Find("ResetButton")->GetComponent<engine::RectTransform>());
    EXPECT_TRUE(input->cameraControlSuspended);
    game.RunFrames(16);
    EXPECT_EQ(pivot->rotation(), start);
    EXPECT_FALSE(input->cameraControlSuspended);
    EXPECT_NE(cube(), old);
}

TEST_F(RubikCubeTest, ASolvedCubeShowsTheWinAndAFreshCubeFollowsInsideTheGame) {
    KeepSolved();
    Turn({'X', 90.f, 1});
    // The player's undoing turn solves it.
    ASSERT_TRUE(Turn({'X', -90.f, 1}, false));
    EXPECT_TRUE(RubikCube_Settings::GameWon);
    GameObject* win = gm->winMessage.get();
    EXPECT_TRUE(win->activeInHierarchy());
    RubikCube_Settings::FaceRotation = true;
    gm->StartCoroutine(cube()->RotateAlongY(90.f, 0));
    EXPECT_FALSE(cube()->IsRotating()) << "a turn after the win";
    const engine::Ref<BigCube> solved(cube());
    GameObject* tree = game.game();

    game.RunFor(1.9f);
    EXPECT_TRUE(solved);
    game.RunFor(0.2f);
    // Not the scene reloaded: the same game, a new cube, the message gone, a scramble to come.
    EXPECT_EQ(game.game(), tree);
    EXPECT_FALSE(solved);
    ASSERT_NE(cube(), nullptr);
    EXPECT_FALSE(win->activeSelf());
    EXPECT_FALSE(RubikCube_Settings::GameWon);
    EXPECT_TRUE(AsBuilt());
    EXPECT_TRUE(game.RunUntil([] { return RubikCube_Settings::Scrambling; }, 40));
    EXPECT_TRUE(game.AtHome() == false);
}

TEST_F(RubikCubeTest, AResetDuringTheWinsPauseTakesThePlaceOfTheRestart) {
    KeepSolved();
    Turn({'Z', -90.f, 2});
    ASSERT_TRUE(Turn({'Z', 90.f, 2}, false));
    ASSERT_TRUE(RubikCube_Settings::GameWon);
    game.RunFor(0.5f);
    gm->ResetGame();
    game.RunFrames(3);
    const engine::Ref<BigCube> fresh(cube());
    ASSERT_TRUE(fresh);
    EXPECT_FALSE(gm->winMessage->activeSelf());
    // Past the two seconds after the win: the reset's cube is still the one in play.
    game.RunFor(2.5f);
    EXPECT_TRUE(fresh);
    EXPECT_EQ(cube(), fresh.get());
    int cubes = 0;
    for (auto* big : game.game()->GetComponentsInChildren<BigCube>()) cubes += big->gameObject()->activeInHierarchy();
    EXPECT_EQ(cubes, 1);
}

TEST_F(RubikCubeTest, AResetDuringTheScrambleWaitsForItsLastTurn) {
    ASSERT_TRUE(game.RunUntil([] { return RubikCube_Settings::Scrambling; }, 60));
    const engine::Ref<BigCube> scrambling(cube());
    gm->ResetGame();
    game.RunFrames(5);
    EXPECT_TRUE(scrambling) << "replaced while its scramble ran";
    ASSERT_TRUE(game.RunUntil([&] { return !scrambling && cube() != nullptr; }, 60 * 10));
    EXPECT_TRUE(AsBuilt());
}

class RubikCubeScreenshot : public RubikCubeTest {
protected:
    RubikCubeScreenshot() : RubikCubeTest(540, 960) {}
    void SetUp() override {
        if (!GameWorld::CanRender()) GTEST_SKIP() << "no headless OpenGL context";
        RubikCubeTest::SetUp();
    }
};

TEST_F(RubikCubeScreenshot, TheSolvedCubeShowsWhiteOnTopOrangeLeftAndBlueRight) {
    KeepSolved();
    game.RunFor(0.3f);
    auto shot = game.Screenshot("rubikcube.png");
    ASSERT_TRUE(shot);
    using namespace kit::testing;
    EXPECT_TRUE(NotBlank(*shot));
    // Lit from one side, the shade varies across a sticker: each side is told by its hue.
    const struct {
        const char* what;
        int x, y, z;
        CubeletDirection side;
        bool (*looks)(engine::Color);
    } cases[] = {
        {"the white top", 1, 2, 1, CubeletDirection::Top,
         [](engine::Color c) { return c.r > 0.75f && c.g > 0.75f && c.b > 0.75f; }},
        {"the orange west side", 0, 1, 1, CubeletDirection::West,
         [](engine::Color c) { return c.r > 0.6f && c.g > 0.2f && c.g < 0.65f && c.b < 0.2f; }},
        {"the blue south side", 1, 1, 0, CubeletDirection::South,
         [](engine::Color c) { return c.b > 0.3f && c.b > c.r + 0.25f && c.b > c.g + 0.15f; }},
    };
    for (const auto& c : cases) {
        const Vector3 at = FaceOf(cube()->At(c.x, c.y, c.z), c.side)->transform()->position();
        const engine::Color mean = MeanColour(*shot, AroundWorld(at, 6));
        EXPECT_TRUE(c.looks(mean)) << c.what << ": " << mean.r << ", " << mean.g << ", " << mean.b;
    }
    EXPECT_TRUE(
        RegionIs(*shot, {"the backdrop", AroundScreen({270, 880}, 10), engine::Color(0.3f, 0.42f, 0.68f), 0.12f}));
}

TEST_F(RubikCubeScreenshot, TheWinMessageShowsOverTheSolvedCube) {
    KeepSolved();
    Turn({'Y', 90.f, 1});
    ASSERT_TRUE(Turn({'Y', -90.f, 1}, false));
    game.RunFor(0.5f);
    auto shot = game.Screenshot("rubikcube_solved.png");
    ASSERT_TRUE(shot);
    using namespace kit::testing;
    // The ribbon's red left of the white word.
    const Vector2 centre = GameWorld::ScreenOf(gm->winMessage->GetComponent<engine::RectTransform>());
    EXPECT_TRUE(RegionIs(*shot, {"the ribbon", AroundScreen(centre + Vector2(-135, -10), 4),
                                 engine::Color(0.85f, 0.22f, 0.24f), 0.15f}));
    EXPECT_TRUE(RegionIs(
        *shot, {"the white word", AroundScreen(centre + Vector2(0, 4), 40), engine::Color::white, 0.1f, 0.15f}));
}

}  // namespace
}  // namespace games::rubikcube
