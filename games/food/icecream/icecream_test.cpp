// The ice-cream parlour played on the fixed clock: the machine's hold, its pieces and pool, the end of
// the swirl and the reset, the bar's categories and items, sprinkles, fruits and the eraser, the
// screen fit at three shapes of screen, and the look of a full cone.
#include "games/food/icecream/icecream.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "engine/physics3d/physics3d.h"
#include "engine/render/renderer.h"
#include "games/common/testing/game_test.h"
#include "games/food/icecream/icecream_bar.h"
#include "games/food/icecream/icecream_touch.h"

namespace games::icecream {
namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

// Plays the real game through a simulated screen. The constructor only makes the world; a test
// must call Enter before it uses any helper, as that is what fills the pointers. The helpers then
// press, hold and tap at screen points worked out from world positions, and let time run on so
// that locks and fades are over before the test looks.
class IceCreamTest : public ::testing::Test {
protected:
    explicit IceCreamTest(int w = 1080, int h = 1920) : world({.width = w, .height = h}) {}

    // Enters the game and reads the pointers afresh, so it can be called again after leaving. An
    // edit is applied to the template first, since later changes would miss the tree built from
    // it. A failed ASSERT in here ends only this helper, not the calling test.
    void Enter(const std::function<void(GameObject*)>& edit = {}) {
        if (edit) {
            ASSERT_TRUE(world.EditTemplate("Ice Cream", edit));
        }
        tree = world.EnterFromTile("Ice Cream");
        ASSERT_NE(tree, nullptr) << world.failure();
        // The singletons are read after these frames, once the new tree has had time to start.
        world.RunFrames(2);
        gm = GM_IceCream::Instance.get();
        bar = BottomBarManager::Instance.get();
        pool = ObjectPool::Instance.get();
        ASSERT_TRUE(gm && bar && pool);
        machine = gm->iceCreamMachine.get();
        ASSERT_NE(machine, nullptr);
    }

    engine::Transform* Pieces() const { return machine->iceCreamCone.get(); }
    // Counts active children instead of all of them, because a piece given back to the pool stays
    // under the holder, switched off.
    int LivePieces() const {
        int n = 0;
        for (int i = 0; i < Pieces()->childCount(); ++i) n += Pieces()->GetChild(i)->gameObject()->activeSelf() ? 1 : 0;
        return n;
    }
    // A spot of the wall beside the cone, where a finger runs the machine.
    Vector2 Wall() const { return world.ScreenOf(Vector3(-2.2f, 6.5f, 11.f)); }
    // Measured upwards from SwirlBase, so the point follows the swirl when a cone moves it.
    Vector2 Swirl(float height = 0.7f) const {
        return world.ScreenOf(world.Find("SwirlBase")->transform()->position() + Vector3(0, height, 0));
    }
    // Holds the wall until the machine runs; returns the physics steps taken while it ran.
    int HoldWall(float seconds) {
        world.Press(Wall());
        // The head turns before cream flows, so the count starts when the machine reports running
        // and not at the press. Thirty frames is the limit for that.
        EXPECT_TRUE(world.RunUntil([&] { return machine->machineIsRunning; }, 30));
        const float from = engine::Time::fixedTime();
        world.RunFor(seconds);
        // The steps are counted after the release but before the extra frame, so a physics step in
        // that last frame is not added to the number compared with the pieces.
        world.Release(Wall());
        // The division of two floats can land just under a whole number, such as 74.9999, and a
        // plain cast would lose a step; rounding gives 75.
        const int steps =
            static_cast<int>(std::lround((engine::Time::fixedTime() - from) / engine::Time::fixedDeltaTime()));
        world.Frame();
        return steps;
    }
    void PressCategory(BottomButtonType type) {
        world.TapRect(bar->buttons[static_cast<int>(type)].get());
        world.RunFor(0.45f);  // past the bar's click lock
    }
    // The category must be closed beforehand, because pressing an open one closes it. Choosing an
    // item closes its panel, so calls can follow each other. The final wait also covers the wall's
    // cross-fade.
    void PickItem(BottomButtonType type, int item) {
        PressCategory(type);
        engine::Transform* content = bar->contentAreas[static_cast<int>(type)].get();
        ASSERT_GT(content->childCount(), item);
        world.TapRect(content->GetChild(item));
        world.RunFor(0.6f);
    }

    kit::testing::GameWorld world;
    // Plain pointers into the entered tree. They are stale once the game has been left, until
    // Enter sets them again.
    GameObject* tree = nullptr;
    GM_IceCream* gm = nullptr;
    BottomBarManager* bar = nullptr;
    ObjectPool* pool = nullptr;
    IceCreamMachine* machine = nullptr;
};

TEST_F(IceCreamTest, HoldingTheWallDropsOnePiecePerPhysicsStepAfterTheMachineTurns) {
    Enter();
    // A tap shorter than the turn of the head spawns nothing.
    world.Tap(Wall());
    // Half a second of waiting shows that the short tap does not start the machine late either.
    world.RunFor(0.5f);
    EXPECT_EQ(machine->piecesSpawned, 0);
    EXPECT_FALSE(machine->machineIsRunning);

    const int steps = HoldWall(1.5f);
    // Guards the equality below, which would also hold if nothing had run and both numbers were
    // zero.
    EXPECT_GT(steps, 60);
    EXPECT_EQ(machine->piecesSpawned, steps);
    EXPECT_EQ(LivePieces(), steps);
    EXPECT_FALSE(machine->machineIsRunning);
    // The place on the path is noted too, so the test shows that the walk stops along with the
    // pieces.
    const float tAfterRelease = machine->normalizedT();
    world.RunFor(1.f);
    EXPECT_EQ(machine->piecesSpawned, steps) << "a lifted finger stops the cream";
    EXPECT_FLOAT_EQ(machine->normalizedT(), tAfterRelease);

    // The pieces fly to the swirl and settle there, at full size.
    world.RunFor(3.f);
    // The first child is the first piece dropped, so its resting place is the start of the path.
    const engine::Transform* first = Pieces()->GetChild(0);
    EXPECT_NEAR(first->localScale().x, 1.f, 0.08f);
    EXPECT_NEAR(Vector3::Distance(first->position(), machine->WorldPointAt(0.f)), 0.f, 0.05f);
    EXPECT_TRUE(world.Errors().empty());
}

TEST_F(IceCreamTest, ALongHoldFinishesTheSwirlWithinThePoolAndShowsTheWarningOnEveryPressAfter) {
    Enter();
    const GameObject* key = gm->iceCreamPrefab.get();
    const int waitingAtStart = pool->WaitingCount(key);
    // Twelve seconds is longer than the whole walk needs, so the hold goes on past the end and
    // shows that no more pieces come.
    HoldWall(12.f);
    EXPECT_TRUE(machine->iceCreamFinished);
    EXPECT_FLOAT_EQ(machine->normalizedT(), 1.f);
    EXPECT_EQ(pool->ExtraCopies(key), 0) << "a whole walk fits in the pool";
    // Nothing may be lost or made: each piece is either waiting or lying on the cone, and the two
    // add up to the number at the start.
    EXPECT_EQ(pool->WaitingCount(key) + LivePieces(), waitingAtStart);
    EXPECT_NEAR(machine->transform()->position().y, machine->maxHeight, 1e-3f);

    // Pressing again plays the warning (fade in, visible, fade out) and spawns nothing.
    const int spawned = machine->piecesSpawned;
    engine::Text* warning = machine->tmpText.get();
    // The text already comes up when the swirl is finished, so it must fade away before a new
    // press can be shown to bring it back.
    world.RunFor(4.f);
    EXPECT_NEAR(warning->color.a, 0.f, 1e-3f);
    world.Press(Wall());
    world.RunFor(1.f);
    EXPECT_NEAR(warning->color.a, 1.f, 1e-3f);
    // Kept down for 3.5 seconds in all, the finger still yields no piece. After the release the
    // text has 0.3 seconds to fall below half.
    world.RunFor(2.5f);
    EXPECT_EQ(machine->piecesSpawned, spawned);
    world.Release(Wall());
    world.RunFor(0.3f);
    EXPECT_LT(warning->color.a, 0.5f);
}

TEST_F(IceCreamTest, ResetReturnsEveryPieceOnceSoNoTwoSpawnsShareAnObject) {
    Enter();
    const GameObject* key = gm->iceCreamPrefab.get();
    const int waitingAtStart = pool->WaitingCount(key);
    HoldWall(0.6f);
    world.RunFor(3.f);
    const int dropped = LivePieces();
    // Makes sure there is something to return; with no pieces the checks after the reset would
    // prove nothing.
    ASSERT_GT(dropped, 10);
    // Pieces already waiting stay in the holder too, so a second reset meets them again.
    gm->ResetGameState();
    gm->ResetGameState();
    world.Frame();
    // Zero live pieces and a waiting count equal to the first one belong together: a piece
    // returned twice would push the count above it.
    EXPECT_EQ(LivePieces(), 0);
    EXPECT_EQ(pool->WaitingCount(key), waitingAtStart);
    EXPECT_FLOAT_EQ(machine->normalizedT(), 0.f);
    EXPECT_FALSE(machine->iceCreamFinished);

    // Everything handed out after the reset is a distinct object.
    std::set<const GameObject*> handed;
    // Takes exactly as many objects as were waiting at the start. If one were queued twice, it
    // would come out twice and the set would refuse it. No extra copies at the end means all of
    // them came from the queue.
    for (int i = 0; i < waitingAtStart; ++i) {
        GameObject* o = pool->SpawnFromPool(key, Vector3::zero, engine::Quaternion::identity);
        ASSERT_NE(o, nullptr);
        EXPECT_TRUE(handed.insert(o).second) << "object handed out twice at spawn " << i;
    }
    EXPECT_EQ(pool->ExtraCopies(key), 0);
}

TEST_F(IceCreamTest, TheResetButtonStartsAfreshKeepingColourBackgroundAndCategory) {
    Enter();
    ASSERT_TRUE(gm->resetUIButton->activeSelf());
    // Background 2 is "Summer Sky" and colour 1 is "Strawberry", both different from the first
    // entry. A reset that wrongly went back to the defaults would therefore be noticed.
    PickItem(BottomButtonType::Backgrounds, 2);
    PickItem(BottomButtonType::IceCreamColors, 1);
    const engine::Color colour = machine->currentIceCreamColor;
    const auto wall = bar->mainBackgroundImage->sprite();
    EXPECT_EQ(wall, world.Find("Summer SkyBackground")->GetComponent<BackgroundItem>()->backgroundImage)
        << "the wall cross-faded";
    // Cone 2 is the paper cup, so that going back to the waffle cone is a real change.
    PickItem(BottomButtonType::Cones, 2);
    EXPECT_EQ(gm->currentCone.get(), world.Find("Paper Cup"));
    HoldWall(1.f);
    world.RunFor(1.f);
    world.TapRect(gm->resetUIButton->GetComponent<engine::RectTransform>());
    // One frame is enough for the reset to show: the button is hidden and the holder has no live
    // piece.
    world.Frame();
    EXPECT_FALSE(gm->resetUIButton->activeSelf());
    EXPECT_EQ(LivePieces(), 0);
    EXPECT_EQ(gm->currentCone.get(), world.Find("Waffle Cone")) << "back to the first cone";
    EXPECT_EQ(machine->currentIceCreamColor, colour);
    EXPECT_EQ(bar->mainBackgroundImage->sprite(), wall);
    EXPECT_TRUE(bar->Selected(BottomButtonType::Cones));
    // The default given here is 0, so a key that was never written fails the check; only a stored
    // -1 passes.
    EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat(GM_IceCream::kResetButtonKey, 0.f), -1.f);
    // The button comes back by itself after this delay, and the extra 0.2 seconds keeps the check
    // off the exact moment.
    world.RunFor(GM_IceCream::kResetButtonReturnSeconds + 0.2f);
    EXPECT_TRUE(gm->resetUIButton->activeSelf());
    EXPECT_TRUE(world.Errors().empty());
}

TEST_F(IceCreamTest, PoolWarnsForAnUnknownTemplateAndAnEmptyQueueMakesACopyThatJoinsOnReturn) {
    Enter();
    // The sun is a real object of the tree that has no pool, so this is a lookup that misses and
    // not a null key.
    GameObject* stranger = world.Find("Sun");
    world.ClearLog();
    EXPECT_EQ(pool->SpawnFromPool(stranger, Vector3::zero, engine::Quaternion::identity), nullptr);
    EXPECT_TRUE(world.log().Contains("Pool for prefab 'Sun' doesn't exist."));

    GameObject* fruit = world.Find("Cherry");
    const int size = pool->WaitingCount(fruit);
    std::vector<GameObject*> out;
    // The loop takes one more than the queue holds: with ten cherries waiting it takes eleven, and
    // the last must be a new copy.
    for (int i = 0; i <= size; ++i)
        out.push_back(pool->SpawnFromPool(fruit, Vector3::zero, engine::Quaternion::identity));
    EXPECT_EQ(pool->ExtraCopies(fruit), 1);
    EXPECT_EQ(pool->WaitingCount(fruit), 0);
    for (GameObject* o : out) pool->ReturnToPool(fruit, o);
    // Returning the first one again must change nothing: the count is ten plus the one copy,
    // eleven, and not twelve.
    pool->ReturnToPool(fruit, out.front());
    EXPECT_EQ(pool->WaitingCount(fruit), size + 1);
    EXPECT_TRUE(world.Errors().empty());
}

TEST_F(IceCreamTest, AColourChosenMidHoldColoursOnlyThePiecesAfterIt) {
    Enter();
    // Pressed by hand instead of with HoldWall, because the colour has to change while the finger
    // is still down.
    world.Press(Wall());
    world.RunUntil([&] { return machine->machineIsRunning; }, 30);
    world.RunFor(0.3f);
    // The number of pieces so far is also the index of the next one. Piece before - 1 is the last
    // in the old colour and piece before the first in the new, which pins the change to a single
    // step.
    const int before = machine->piecesSpawned;
    const engine::Color mint(0.62f, 0.92f, 0.78f);
    bar->ChangeIceCreamColor(mint);
    world.RunFor(0.3f);
    world.Release(Wall());
    world.Frame();
    // Pieces lie under the holder in the order they were dropped, as nothing has been reset and
    // none is used a second time.
    auto colourOf = [&](int i) {
        auto* r = Pieces()->GetChild(i)->gameObject()->GetComponent<engine::MeshRenderer>();
        return r->material()->GetColor("_Color");
    };
    EXPECT_NE(colourOf(0), mint);
    EXPECT_NE(colourOf(before - 1), mint);
    EXPECT_EQ(colourOf(before), mint);
    EXPECT_EQ(colourOf(machine->piecesSpawned - 1), mint);
}

TEST_F(IceCreamTest, CategoriesOpenCloseLockAndArmTheirItems) {
    Enter();
    // A category is open when the active content is its own area; with everything closed the
    // active content is null.
    auto open = [&](BottomButtonType t) {
        return bar->currentActiveContent.get() == bar->contentAreas[static_cast<int>(t)].get();
    };
    PressCategory(BottomButtonType::Fruits);
    EXPECT_TRUE(open(BottomButtonType::Fruits));
    EXPECT_EQ(bar->CardsShown(static_cast<int>(BottomButtonType::Fruits)), 5);
    // Tapping the open category again closes it and keeps it selected.
    PressCategory(BottomButtonType::Fruits);
    EXPECT_EQ(bar->currentActiveContent.get(), nullptr);
    EXPECT_TRUE(bar->Selected(BottomButtonType::Fruits));

    // A second press within the lock is ignored.
    world.TapRect(bar->buttons[1].get());
    world.Frame();
    world.TapRect(bar->buttons[3].get());
    world.RunFor(0.45f);
    EXPECT_TRUE(open(BottomButtonType::Sprinkles));

    // Item 1 is the cherry. Fruits can be pressed directly while Sprinkles is open, which changes
    // the panel instead of closing it.
    PickItem(BottomButtonType::Fruits, 1);
    EXPECT_EQ(gm->currentFruitItem.get(), world.Find("Cherry"));
    EXPECT_EQ(bar->currentActiveContent.get(), nullptr) << "an item closes its panel";
    const auto cherryIcon = world.Find("CherryFruit")->GetComponent<FruitItem>()->icon;
    EXPECT_EQ(bar->buttons[2]->image()->sprite, cherryIcon) << "the button shows the fruit";
    EXPECT_EQ(bar->normalButtonSprites[2], cherryIcon);
    // Only one topping tool is armed at a time: sprinkles disarm the fruit, and the remover then
    // disarms the sprinkles.
    PickItem(BottomButtonType::Sprinkles, 0);
    EXPECT_EQ(gm->currentFruitItem.get(), nullptr) << "selecting sprinkles disarms the fruit";
    EXPECT_EQ(gm->currentSprinkleItem.get(), world.Find("RainbowSprinkle"));
    PressCategory(BottomButtonType::ItemRemover);
    EXPECT_EQ(gm->currentSprinkleItem.get(), nullptr);
    EXPECT_TRUE(bar->Selected(BottomButtonType::ItemRemover));

    // Cones by name, letter case aside.
    gm->SetCurrentConeByName("paper cup");
    EXPECT_EQ(gm->currentCone.get(), world.Find("Paper Cup"));
    EXPECT_TRUE(world.Find("Paper Cup")->activeSelf());
    EXPECT_FALSE(world.Find("Waffle Cone")->activeSelf());
    EXPECT_TRUE(world.Errors().empty());
}

TEST_F(IceCreamTest, SprinklesFallOnlyWhileTheFingerMovesOverTheIceCreamAndStickToPieces) {
    Enter();
    HoldWall(9.f);
    world.RunFor(3.f);
    PickItem(BottomButtonType::Sprinkles, 0);
    GameObject* rainbow = world.Find("RainbowSprinkle");
    // What has fallen is measured by how far this number drops, because each sprinkle is taken
    // from the pool.
    const int waiting = pool->WaitingCount(rainbow);
    engine::Transform* pivot = gm->currentSprinkleShowerPivot.get();

    // A drag over the ice cream: never more than one sprinkle per 0.05 s, the pivot kept in [-1, 1].
    world.Press(Swirl(0.6f));
    world.Frame();
    int frames = 0;
    // One move per frame, from 600 pixels left of the swirl to 600 right. That is past both edges
    // of the 1080 wide screen, so the limit on the pivot is really reached.
    for (float x = -1.f; x <= 1.f; x += 0.04f, ++frames) {
        world.Move(Swirl(0.6f) + Vector2(x * 600.f, 0));
        EXPECT_LE(std::fabs(pivot->position().x), 1.f + 1e-4f);
    }
    const int fell = waiting - pool->WaitingCount(rainbow);
    EXPECT_GT(fell, 5);
    // The most that may fall is one per 0.05 seconds plus the first. About 51 frames last 0.85
    // seconds, which allows 17 + 1 = 18.
    EXPECT_LE(fell, static_cast<int>(frames / 60.f / 0.05f) + 1);
    // Resting there, a finger that began on the ice cream lets none fall.
    const int resting = pool->WaitingCount(rainbow);
    // The finger is still down but not moving, which is the difference from the drag above.
    world.RunFor(0.5f);
    EXPECT_EQ(pool->WaitingCount(rainbow), resting);
    world.Release(Swirl(0.6f));

    // Those that hit the swirl stay on their piece; those that missed go back after their life.
    world.RunFor(6.f);
    int stuck = 0;
    // Both conditions are needed: the sprinkle says it is stuck, and its parent carries the tag of
    // a piece. After six seconds the missed ones are back, so waiting and stuck must add up to the
    // starting number.
    for (Sprinkle* s : Pieces()->gameObject()->GetComponentsInChildren<Sprinkle>())
        if (s->isStuck && s->transform()->parent()->gameObject()->CompareTag(Sprinkle::kPieceTag)) ++stuck;
    EXPECT_GT(stuck, 0);
    EXPECT_EQ(pool->WaitingCount(rainbow) + stuck, waiting);
    EXPECT_TRUE(world.Errors().empty());
}

TEST_F(IceCreamTest, FruitsGoWhereTappedAndTheEraserTakesEachToppingOnce) {
    Enter();
    HoldWall(9.f);
    world.RunFor(3.f);
    PickItem(BottomButtonType::Fruits, 0);
    // The taps are 0.4 apart in height, more than a fruit's touch radius of 0.16, so each meets
    // the cream and not the fruit placed just before.
    for (float h : {1.6f, 1.2f, 0.8f}) {
        world.Tap(Swirl(h));
        world.Frame();
    }
    engine::Transform* holder = gm->iceCreamMeshHolder->transform();
    ASSERT_EQ(holder->childCount(), 3);
    PickItem(BottomButtonType::Sprinkles, 1);
    world.Drag(Swirl(0.8f) + Vector2(-200, 0), Swirl(0.8f) + Vector2(200, 0), 40);
    world.RunFor(1.5f);
    // Searched from the whole tree, since a sprinkle may be stuck to a piece or still loose.
    const int sprinkles = static_cast<int>(tree->GetComponentsInChildren<Sprinkle>().size());
    ASSERT_GT(sprinkles, 0);

    // With the remover chosen, the wall no longer runs the machine and a drag erases what it meets.
    PressCategory(BottomButtonType::ItemRemover);
    const int spawned = machine->piecesSpawned;
    const Vector2 top = Swirl(2.2f), bottom = Swirl(0.f);
    world.Press(top);
    // The path runs from the tip to the rim in 61 moves while swinging 160 pixels to each side. A
    // sine over 20 radians makes about three full swings, so fruits beside the middle are met too.
    for (int i = 0; i <= 60; ++i) {
        const float s = i / 60.f;
        world.Move(top + (bottom - top) * s + Vector2(std::sin(s * 20.f) * 160.f, 0));
    }
    world.Release(bottom);
    world.Frame();
    EXPECT_EQ(holder->childCount(), 0) << "every fruit erased";
    EXPECT_EQ(machine->piecesSpawned, spawned);
    // Half a second on the wall would normally start the machine, so an unchanged count shows that
    // the remover holds it still.
    world.Hold(Wall(), 0.5f);
    EXPECT_EQ(machine->piecesSpawned, spawned) << "the remover keeps the machine still";
    EXPECT_TRUE(world.Errors().empty());
}

TEST_F(IceCreamTest, LeavingMidHoldLeavesNothingAndGivesTheLightingBack) {
    // A first visit makes what the app keeps for every later one (its shared caches).
    Enter();
    PickItem(BottomButtonType::Sprinkles, 0);
    ASSERT_TRUE(world.PressHome());
    world.RunFrames(3);
    // The baseline is taken after one full visit. Counted before it, the caches filled on the
    // first visit would look like objects left behind.
    const auto before = kit::testing::GameWorld::Count();
    const engine::Color ambient = engine::RenderSettings::ambientSkyColor;
    Enter();
    PickItem(BottomButtonType::Sprinkles, 2);
    world.Drag(Swirl(0.4f), Swirl(0.6f), 10);
    // The finger is never lifted, so the game is left with the machine running and its hum
    // playing. The voices count below would show a sound that went on.
    world.Press(Wall());
    world.RunFor(2.f);
    ASSERT_TRUE(world.PressHome());
    world.RunFrames(3);
    EXPECT_EQ(engine::RenderSettings::ambientSkyColor, ambient);
    EXPECT_EQ(GM_IceCream::Instance.get(), nullptr);
    EXPECT_EQ(ObjectPool::Instance.get(), nullptr);
    const auto after = kit::testing::GameWorld::Count();
    EXPECT_EQ(after.objects, before.objects);
    EXPECT_EQ(after.meshes, before.meshes);
    EXPECT_EQ(after.voices, before.voices);
}

// The piece is a closed ball seen from outside: its faces wind outwards, so it is lit on the side
// the light falls on instead of glowing through from behind.
TEST_F(IceCreamTest, APieceMeshIsAClosedBallFacingOutwards) {
    Enter();
    GameObject* piece = pool->SpawnFromPool(gm->iceCreamPrefab.get(), Vector3::zero, engine::Quaternion::identity);
    auto* chunk = piece->GetComponent<IceCreamChunkGenerator>();
    const std::shared_ptr<engine::Mesh> mesh = chunk->GenerateAndroidOptimizedMesh();
    // The smaller of the two resolutions is used. At n = 10 the grid has 11 * 11 = 121 vertices
    // and 6 * 10 * 10 = 600 indices, two triangles for each cell.
    const int n = std::min(chunk->androidResolution, chunk->resolution);
    ASSERT_EQ(mesh->vertexCount(), (n + 1) * (n + 1));
    const auto& v = mesh->vertices();
    const auto& t = mesh->triangles();
    ASSERT_EQ(static_cast<int>(t.size()), 6 * n * n);
    int outward = 0, faces = 0;
    for (size_t i = 0; i + 2 < t.size(); i += 3) {
        const Vector3 a = v[t[i]], b = v[t[i + 1]], c = v[t[i + 2]];
        const Vector3 normal = Vector3::Cross(b - a, c - a);
        // At a pole a whole row of vertices meets in one point, so those triangles have no area
        // and no direction to test.
        if (normal.sqrMagnitude() < 1e-10f) continue;  // the poles' collapsed triangles
        ++faces;
        // The ball is centred on the origin, so a triangle's middle also gives its outward
        // direction; a positive dot product means the face looks that way.
        outward += Vector3::Dot(normal, (a + b + c) / 3.f) > 0 ? 1 : 0;
    }
    EXPECT_EQ(outward, faces);
    // With a radius of 0.3 and noise of 0.05 this allows about 0.2995 to 0.3255: the noise may
    // push the surface out but hardly in.
    for (const Vector3& p : v)
        EXPECT_NEAR(p.magnitude(), chunk->radius + chunk->noiseStrength * 0.25f, chunk->noiseStrength * 0.26f);
}

// ---- screen fit at three shapes of screen

struct Shape {
    const char* name;
    int w, h;
};

class IceCreamFitTest : public IceCreamTest, public ::testing::WithParamInterface<Shape> {
protected:
    // Takes the screen size from the parameter before the world is made, so the game starts on
    // that shape and is never resized.
    IceCreamFitTest() : IceCreamTest(GetParam().w, GetParam().h) {}
};

TEST_P(IceCreamFitTest, TheWallFillsTheViewAndTheDecorStaysInThePlayArea) {
    Enter();
    auto* fit = tree->GetComponent<PerspectiveResolutionHandler>();
    engine::Camera* cam = fit->mainCamera.get();
    const float aspect = static_cast<float>(GetParam().w) / GetParam().h;
    // The height seen at a distance is twice the distance times the tangent of half the angle; the
    // width follows from the aspect. The wall must match both, so a gap fails as well as an
    // overhang.
    const float viewH = 2.f * fit->backgroundDistance * std::tan(cam->fieldOfView * 0.5f * engine::Mathf::Deg2Rad);
    const engine::Bounds wall = fit->backgroundSprite->bounds();
    EXPECT_NEAR(wall.size().y, viewH, 1e-2f);
    EXPECT_NEAR(wall.size().x, viewH * aspect, 1e-2f);
    // The border's world corners, and each decor sprite inside them.
    Vector3 corners[4];
    // Corner 0 is the lower left and corner 2 the upper right, so those two give the limits used
    // below.
    fit->uiBorderReference->GetWorldCorners(corners);
    for (auto& sprite : fit->spritesToAdjust) {
        const engine::Bounds b = sprite->bounds();
        EXPECT_GE(b.min().x, corners[0].x - 1e-3f) << sprite->gameObject()->name;
        EXPECT_LE(b.max().x, corners[2].x + 1e-3f) << sprite->gameObject()->name;
        EXPECT_GE(b.min().y, corners[0].y - 1e-3f) << sprite->gameObject()->name;
    }
    // The cone is in view whatever the screen.
    const Vector2 cone = world.ScreenOf(world.Find("Waffle Cone")->transform()->position());
    EXPECT_GT(cone.x, 0.f);
    EXPECT_LT(cone.x, GetParam().w);
    EXPECT_TRUE(world.Errors().empty());
}

// The three shapes are 9:16, a narrower one and a wide 3:4. The lambda puts the shape's name in
// the test's name, so names must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Screens, IceCreamFitTest,
                         ::testing::Values(Shape{"Phone916", 1080, 1920}, Shape{"Tall", 1080, 2340},
                                           Shape{"Tablet", 1536, 2048}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the look of a full cone

TEST_F(IceCreamTest, AFullConeLooksLikeASwirlOfCream) {
    // The swirl is built before the graphics context is made, so only the picture is drawn.
    Enter();
    // Long enough to finish the swirl; the wait after it lets the last pieces settle before
    // anything is put on them.
    HoldWall(12.f);
    world.RunFor(3.5f);
    PickItem(BottomButtonType::Sprinkles, 0);
    // A finger wiggling over the swirl keeps the shower above it.
    world.Press(Swirl(1.2f));
    // Sprinkles fall only while the finger moves, so it swings 40 pixels to each side instead of
    // resting.
    for (int i = 0; i < 120; ++i) world.Move(Swirl(1.2f) + Vector2(std::sin(i * 0.3f) * 40.f, 0));
    world.Release(Swirl(1.2f));
    PickItem(BottomButtonType::Fruits, 1);
    // At a height of 2.2 the tap meets the narrow top of the touch volume, so the cherry ends up
    // on the tip.
    world.Tap(Swirl(2.2f));
    world.RunFor(2.f);
    engine::Transform* holder = gm->iceCreamMeshHolder->transform();
    ASSERT_EQ(holder->childCount(), 1);
    // The cherry's place is read before the possible skip, so the part of the test that needs no
    // graphics runs on any machine.
    const Vector3 cherry = holder->GetChild(0)->position();
    if (!kit::testing::GameWorld::CanRender()) GTEST_SKIP();
    auto shot = world.Screenshot("icecream_full_cone.png");
    ASSERT_TRUE(shot);
    using kit::testing::AroundWorld;
    const engine::Color vanilla(0.9f, 0.84f, 0.72f);  // the flavour as the parlour's light shades it
    const Vector3 base = world.Find("SwirlBase")->transform()->position();
    EXPECT_TRUE(kit::testing::RegionIs(
        *shot, {"cream on the swirl", AroundWorld(base + Vector3(0, 0.8f, 0), 24), vanilla, 0.2f, 0.5f}));
    EXPECT_TRUE(kit::testing::RegionIs(
        *shot, {"cream near the tip", AroundWorld(base + Vector3(0, 1.4f, 0), 12), vanilla, 0.2f, 0.5f}));
    EXPECT_TRUE(kit::testing::RegionIs(
        *shot, {"the cherry on top", AroundWorld(cherry, 6), engine::Color(0.75f, 0.08f, 0.12f), 0.25f, 0.4f}));
    EXPECT_TRUE(kit::testing::RegionIs(*shot, {"waffle below the rim", AroundWorld(base + Vector3(0, -0.8f, -0.3f), 16),
                                               engine::Color(0.7f, 0.45f, 0.22f), 0.25f, 0.5f}));
}

// On a small portrait screen: "Yummy! Your ice cream is ready" comes up where it reads whole, clear of
// the finished cone and its swirl rather than across them.
class IceCreamSmallScreen : public IceCreamTest {
protected:
    // Half the default size in both directions, so the shape is the same and only the number of
    // pixels shrinks.
    IceCreamSmallScreen() : IceCreamTest(540, 960) {}

    // The screen rectangle of every renderer under the named objects.
    engine::Rect OnScreen(std::initializer_list<const char*> names) {
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (const char* name : names)
            for (auto* r : world.Find(name)->GetComponentsInChildren<engine::Renderer>()) {
                const engine::Bounds b = r->bounds();
                for (int k = 0; k < 8; ++k) {
                    // The three bits of k choose the smaller or larger x, y and z. For k = 5 that
                    // is the larger x, the smaller y and the larger z.
                    const Vector2 p = world.ScreenOf(Vector3(
                        k & 1 ? b.max().x : b.min().x, k & 2 ? b.max().y : b.min().y, k & 4 ? b.max().z : b.min().z));
                    x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
                }
            }
        return {x0, y0, x1 - x0, y1 - y0};
    }
};

TEST_F(IceCreamSmallScreen, TheFinishedTextReadsClearOfTheConeAndTheSwirl) {
    Enter();
    world.Press(Wall());
    // Waits for the event itself with a limit of 1200 frames, and keeps the finger down so that
    // the text stays up when the fade is over.
    ASSERT_TRUE(world.RunUntil([&] { return machine->iceCreamFinished; }, 60 * 20));
    world.RunFor(machine->fadeDuration + 0.1f);
    world.Release(Wall());
    engine::Text* text = machine->tmpText.get();
    ASSERT_NE(text, nullptr);
    EXPECT_NEAR(text->color.a, 1.f, 1e-3f);
    Vector3 c[4];
    // The corners are used as screen pixels without projection, unlike the ice cream's, which go
    // through ScreenOf.
    text->rectTransform()->GetWorldCorners(c);
    const engine::Rect label(c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y);
    const engine::Rect iceCream = OnScreen({"Waffle Cone", "Pieces"});
    ASSERT_GT(iceCream.height, 100.f) << "no swirl on the cone";
    // Two rectangles do not overlap in height when one ends before the other begins, so the text
    // may stand below or above the ice cream.
    EXPECT_TRUE(label.yMax() <= iceCream.yMin() || label.yMin() >= iceCream.yMax())
        << "the text (y " << label.yMin() << ".." << label.yMax() << ") lies across the ice cream (y "
        << iceCream.yMin() << ".." << iceCream.yMax() << ")";
    EXPECT_GE(label.xMin(), 0.f);
    EXPECT_LE(label.xMax(), 540.f);
    if (!kit::testing::GameWorld::CanRender()) GTEST_SKIP();
    auto shot = world.Screenshot("icecream_ready_text.png");
    ASSERT_TRUE(shot);
    // Letters cover only a part of their rectangle, so it is enough for 8 percent of it to be near
    // the text's colour. This shows that the text is really drawn and not merely placed.
    EXPECT_GT(kit::testing::ShareOf(*shot, label, engine::Color(0.86f, 0.2f, 0.48f), 0.15f), 0.08f)
        << "the text's letters do not show";
}

}  // namespace
}  // namespace games::icecream
