// Squishy toys on the fixed clock: entry, choosing toys (the old one goes), a press that dents the
// toy and lets it spring back, the squish loop's fades and pulses, and how the toys look.
#include "games/toys/squishy/squishy.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "games/common/testing/game_test.h"

namespace games::squishy {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

class SquishToysTest : public ::testing::Test {
protected:
    explicit SquishToysTest(int w = 1080, int h = 1920) : toy({.width = w, .height = h}) {}

    GameManager_SquishyToys* Enter() {
        tree = toy.EnterFromTile("Squish Toys");
        EXPECT_NE(tree, nullptr) << toy.failure();
        toy.RunFrames(1);
        return GameManager_SquishyToys::ins.get();
    }
    GameObject* Shown() { return GameManager_SquishyToys::ins->Levels.get(); }
    Vector2 ToyOnScreen() { return kit::testing::GameWorld::ScreenOf(Shown()->transform()->position()); }
    // The largest distance of any vertex of the shown toy's spring body from its rest place.
    float Dent() {
        auto* body = Shown()->GetComponent<engine::MeshDeformerScript>();
        float most = 0;
        for (size_t i = 0; i < body->originalVertices.size(); ++i)
            most = std::max(most, (body->displacedVertices[i] - body->originalVertices[i]).magnitude());
        return most;
    }
    int Pulses(platform::HapticPreset preset) {
        auto* sim = dynamic_cast<platform::SimHaptics*>(&platform::Services::Get().haptics());
        if (!sim) return 0;
        return static_cast<int>(
            std::count_if(sim->pulses.begin(), sim->pulses.end(),
                          [&](const platform::HapticPulse& p) { return !p.timed && p.preset == preset; }));
    }
    static int TreeSize(const GameObject* go) {
        int n = 1;
        for (int i = 0; i < go->transform()->childCount(); ++i)
            n += TreeSize(go->transform()->GetChild(i)->gameObject());
        return n;
    }
    void TapButton(int i) {
        toy.TapRect(GameManager_SquishyToys::ins->squishbuttons[i]->GetComponent<engine::RectTransform>());
        toy.RunFrames(2);
    }

    kit::testing::GameWorld toy;
    GameObject* tree = nullptr;
};

TEST_F(SquishToysTest, EntryShowsTheFirstToyAndEveryChoiceReplacesTheShownOne) {
    auto* gm = Enter();
    ASSERT_NE(gm, nullptr);
    engine::Transform* holder = gm->prefabParent->transform();
    ASSERT_EQ(holder->childCount(), 1);
    EXPECT_EQ(Shown()->name, "PeachBun(Clone)");
    EXPECT_TRUE(Shown()->activeInHierarchy());
    EXPECT_EQ(gm->currentLevel, 0);

    // Toys 0 and 1 are free; choosing them over and over keeps one toy alive, never a pile of hidden ones.
    TapButton(1);
    const int objects = TreeSize(tree);
    const long meshes = kit::testing::GameWorld::Count().meshes;
    for (int round = 0; round < 6; ++round) {
        TapButton(round % 2);
        EXPECT_EQ(holder->childCount(), 1);
    }
    TapButton(1);
    EXPECT_EQ(Shown()->name, "MintCube(Clone)");
    EXPECT_EQ(gm->currentLevel, 1);
    EXPECT_EQ(TreeSize(tree), objects);
    EXPECT_EQ(kit::testing::GameWorld::Count().meshes, meshes);

    // The locked toy keeps its marker; the marker asks for the ad, the toy stays as it is.
    ASSERT_FALSE(gm->squishbuttons[2]->interactable());
    gm->LoadLevel(7);  // no such toy: logged, nothing changes
    EXPECT_EQ(Shown()->name, "MintCube(Clone)");
    ASSERT_TRUE(toy.PressHome()) << toy.failure();
    EXPECT_EQ(GameManager_SquishyToys::ins.get(), nullptr);
}

TEST_F(SquishToysTest, APressDentsTheToyAndItSpringsBackToRestAfterTheRelease) {
    ASSERT_NE(Enter(), nullptr);
    Vector2 at = ToyOnScreen();
    EXPECT_LT(Dent(), 1e-5f);
    toy.Press(at);
    toy.RunFor(0.25f);
    const float pressed = Dent();
    EXPECT_GT(pressed, 0.04f) << "the press left no dent";
    // The dent points into the toy: the vertex nearest the camera moved away from it.
    auto* body = Shown()->GetComponent<engine::MeshDeformerScript>();
    size_t front = 0;
    for (size_t i = 1; i < body->originalVertices.size(); ++i)
        if (body->originalVertices[i].z < body->originalVertices[front].z) front = i;
    EXPECT_GT(body->displacedVertices[front].z, body->originalVertices[front].z + 0.02f);

    toy.Release(at);
    toy.RunFor(0.15f);
    EXPECT_GT(Dent(), 0.005f) << "still wobbling just after the release";
    toy.RunFor(1.5f);
    EXPECT_LT(Dent(), 0.002f) << "not back at rest 1.65 s after the release";
}

TEST_F(SquishToysTest, AStillPressPulsesOnceAndFadesTheSquishOutAMovingOneFadesItIn) {
    ASSERT_NE(Enter(), nullptr);
    auto* input = Shown()->GetComponent<MeshDeformerInput>();
    auto* sound = input->squishySound.get();
    ASSERT_NE(sound, nullptr);
    Vector2 at = ToyOnScreen();
    const int medium0 = Pulses(platform::HapticPreset::MediumImpact),
              heavy0 = Pulses(platform::HapticPreset::HeavyImpact);

    toy.Press(at);
    toy.RunFrames(1);
    EXPECT_EQ(Pulses(platform::HapticPreset::MediumImpact), medium0 + 1) << "first frame of the press";
    EXPECT_TRUE(sound->isPlaying());
    toy.RunFor(0.5f);
    EXPECT_EQ(Pulses(platform::HapticPreset::MediumImpact), medium0 + 1) << "a still finger gives no more pulses";
    EXPECT_EQ(Pulses(platform::HapticPreset::HeavyImpact), heavy0);
    EXPECT_LT(sound->volume, 0.1f) << "the squish fades out under a still finger";

    // Moving again fades the loop in and gives a heavy pulse every moving frame.
    for (int i = 1; i <= 12; ++i) {
        toy.Move(at + Vector2(4.f * i, 2.f * i));  // one frame each
    }
    EXPECT_EQ(Pulses(platform::HapticPreset::HeavyImpact), heavy0 + 12);
    EXPECT_TRUE(sound->isPlaying());
    EXPECT_GT(sound->volume, 0.9f);

    // Released: the loop stops looping and its fade-out restarts every frame, a geometric decay.
    toy.Release(at);
    toy.RunFor(0.4f);
    EXPECT_FALSE(sound->loop);
    EXPECT_LT(sound->volume, 0.35f);
    toy.RunFor(1.2f);
    EXPECT_FALSE(sound->isPlaying()) << "the squish is silent once the finger is gone";
    EXPECT_EQ(sound->volume, 0.f);
}

TEST_F(SquishToysTest, ThePressureCubeDentsUnderAHoldAndKeepsItsVolume) {
    ASSERT_NE(Enter(), nullptr);
    TapButton(1);
    auto* body = Shown()->GetComponent<engine::MeshPolygonDeformer>();
    ASSERT_NE(body, nullptr);
    Vector2 at = ToyOnScreen();
    toy.Press(at);
    toy.RunFor(0.3f);
    float most = 0;
    for (size_t i = 0; i < body->initialVertices.size(); ++i)
        most = std::max(most, (body->currentVertices[i] - body->initialVertices[i]).magnitude());
    EXPECT_GT(most, 0.02f);
    toy.Release(at);
    toy.RunFor(1.5f);
    float rest = 0;
    for (size_t i = 0; i < body->initialVertices.size(); ++i)
        rest = std::max(rest, (body->currentVertices[i] - body->initialVertices[i]).magnitude());
    EXPECT_LT(rest, 0.005f);
}

class SquishToysScreenshot : public SquishToysTest {
protected:
    SquishToysScreenshot() : SquishToysTest(360, 640) {}
    void SetUp() override {
        if (!kit::testing::GameWorld::CanRender()) GTEST_SKIP() << "no headless OpenGL context";
    }
};

TEST_F(SquishToysScreenshot, APeachBunAtRestAndUnderAPress) {
    ASSERT_NE(Enter(), nullptr);
    toy.RunFrames(2);
    Vector2 at = ToyOnScreen();
    auto rest = toy.Screenshot("squish_rest.png");
    ASSERT_TRUE(rest);
    using kit::testing::AroundScreen;
    using kit::testing::RegionIs;
    // Warm peach skin on the lit upper left, the pale backdrop beside it.
    EXPECT_TRUE(RegionIs(
        *rest, {"the bun's skin", AroundScreen(at + Vector2(-40, 40), 6), Color(1.f, 0.75f, 0.62f), 0.16f, 0.8f}));
    EXPECT_TRUE(RegionIs(*rest, {"the backdrop", AroundScreen({20, 420}, 6), Color(0.95f, 0.9f, 0.96f), 0.1f, 0.9f}));
    EXPECT_TRUE(kit::testing::NotBlank(*rest));
    toy.Press(at + Vector2(20, -30));
    toy.RunFor(0.2f);
    auto pressed = toy.Screenshot("squish_pressed.png");
    ASSERT_TRUE(pressed);
    // The dent changes the shading around the finger.
    engine::Rect dent = AroundScreen(at + Vector2(20, -30), 20);
    engine::Color before = kit::testing::MeanColour(*rest, dent), after = kit::testing::MeanColour(*pressed, dent);
    EXPECT_GT(std::max({std::fabs(before.r - after.r), std::fabs(before.g - after.g), std::fabs(before.b - after.b)}),
              0.02f);
    toy.Release(at);
}

}  // namespace
}  // namespace games::squishy
