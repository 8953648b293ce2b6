#include "games/toys/sandcutting/sand_cutting.h"

#include <cmath>
#include <string>

#include "engine/core/application.h"
#include "engine/physics3d/world3d.h"
#include "games/common/testing/game_test.h"

namespace games::sandcutting {
namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using kit::testing::GameWorld;

GameObject* Piece(NewKnifeController* k, int slice) { return k->slices[slice]->transform()->GetChild(0)->gameObject(); }
engine::Rigidbody* Bone(NewKnifeController* k, int slice, int bone) {
    return Piece(k, slice)->GetComponent<BonesSetting>()->bones[bone]->GetComponent<engine::Rigidbody>();
}

class SandCuttingTest : public ::testing::Test {
protected:
    void SetUp() override { NewKnifeController::sandColorCount = 0; }
    void TearDown() override { NewKnifeController::sandColorCount = 0; }

    void Enter() {
        ASSERT_NE(w.EnterFromTile("Sand Cutting"), nullptr) << w.failure();
        knife = NewKnifeController::ins.get();
        ASSERT_NE(knife, nullptr);
        w.Frame();
    }
    // Where the finger must be for the knife to go to (x, y) on the current drag plane.
    Vector2 FingerOnPlane(float x, float y) {
        // The plane is z = distance (its normal is -z).
        return GameWorld::ScreenOf({x, y, knife->plane.distance});
    }
    // Takes the knife by the middle of its blade.
    void Grab() {
        w.Press(GameWorld::ScreenOf(knife->transform()->position() + Vector3(0, 0.3f, 0)));
        w.Frame();
        ASSERT_TRUE(knife->dragging);
    }
    // Moves the finger on the drag plane from one height to another in steps of 0.05.
    void Slide(float from, float to) {
        const float step = from > to ? -0.05f : 0.05f;
        for (float y = from; step < 0 ? y >= to : y <= to; y += step) {
            w.Move(FingerOnPlane(0.f, y));
            w.Frame();
        }
    }
    // One slice: take the knife, lift it above the block, cut down to the floor, let go.
    void CutSlice() {
        Grab();
        Slide(knife->transform()->position().y, 3.0f);
        w.RunFrames(6);
        Slide(3.0f, 0.f);
        w.RunFrames(10);
        w.Release(FingerOnPlane(0, 0));
        w.Frame();
    }

    GameWorld w;
    NewKnifeController* knife = nullptr;
};

TEST_F(SandCuttingTest, TheOpeningTiltsGravityColoursTheSandAndSetsUpTheBones) {
    const Vector3 before = engine::Physics::gravity();
    Enter();
    EXPECT_EQ(engine::Physics::gravity(), Vector3(0, -9.81f, -1.1f));
    EXPECT_FLOAT_EQ(knife->transform()->position().z, -16.8f);
    EXPECT_FLOAT_EQ(knife->zValueOfKnife, -16.8f);
    EXPECT_FLOAT_EQ(knife->plane.distance, -16.8f);
    EXPECT_FLOAT_EQ(knife->constantForce, 1000);
    EXPECT_NEAR(knife->cuttingyValue, 0.3f, 1e-5f);
    EXPECT_TRUE(knife->sandObject->activeSelf());
    for (auto& mesh : knife->sandMeshes) {
        const auto& mats = mesh->GetComponent<engine::Renderer>()->sharedMaterials();
        ASSERT_EQ(mats.size(), 2u);
        EXPECT_EQ(mats[0], knife->sandMaterials2[0]);
        EXPECT_EQ(mats[1], knife->sandMaterials1[0]);
    }
    for (int s = 0; s < static_cast<int>(knife->slices.size()); ++s) {
        auto& bones = Piece(knife, s)->GetComponent<BonesSetting>()->bones;
        ASSERT_EQ(bones.size(), 10u);
        for (size_t i = 0; i < bones.size(); ++i) {
            auto* rb = bones[i]->GetComponent<engine::Rigidbody>();
            ASSERT_NE(rb, nullptr);
            EXPECT_TRUE(rb->isKinematic());
            EXPECT_EQ(static_cast<int>(rb->constraints()), 54);
            EXPECT_EQ(rb->collisionDetectionMode(), engine::CollisionDetectionMode::Continuous);
            EXPECT_FLOAT_EQ(rb->angularDrag, 1);
            auto* box = bones[i]->GetComponent<engine::BoxCollider>();
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->size(), i == 9 ? Vector3(0.001216406f, 0.0005101907f, 0.005070115f)
                                          : Vector3(0.001216406f, 0.001f, 0.005070115f));
            EXPECT_EQ(box->sharedMaterial(), knife->sandMaterial);
            EXPECT_EQ(bones[i]->GetComponents<engine::SpringJoint>().size(), i < 9 ? 1u : 0u);
        }
    }
    ASSERT_TRUE(w.PressHome());
    EXPECT_EQ(engine::Physics::gravity(), before) << "leaving puts gravity back";
}

TEST_F(SandCuttingTest, TheKnifeFollowsOneFingerInsideTheBandAndTiltsWithIt) {
    Enter();
    const int width = engine::Screen::width();
    Grab();
    Vector2 at = FingerOnPlane(0.2f, 2.6f);
    w.Move(at);
    w.RunFrames(20);
    EXPECT_NEAR(knife->transform()->position().x, 0.2f, 0.02f);
    EXPECT_NEAR(knife->transform()->position().y, 2.6f, 0.02f);
    EXPECT_NEAR(knife->rotationValue, (width * 1.7f) / at.x * 3.5f - 6.5f, 1e-3f);
    EXPECT_NEAR(knife->transform()->eulerAngles().z, knife->rotationValue, 0.2f);
    // Not below the floor's height plus 0.3.
    w.Move(FingerOnPlane(0.2f, -1.f));
    w.RunFrames(20);
    EXPECT_NEAR(knife->transform()->position().y, knife->cuttingyValue, 0.02f);
    // Outside the band the knife stays, though the drag goes on.
    const Vector3 held = knife->transform()->position();
    w.Move({width / 4.f - 20, 500});
    w.RunFrames(5);
    EXPECT_EQ(knife->transform()->position(), held);
    EXPECT_TRUE(knife->dragging);
    // A second finger stops the drag at once; the knife stays. (The app's manifest holder keeps
    // multi-touch off, which ignores a second finger altogether; with it on, as on a device:)
    w.Move(FingerOnPlane(0.2f, 2.6f));
    w.Frame();
    const bool multiTouch = engine::Input::multiTouchEnabled();
    engine::Input::SetMultiTouchEnabled(true);
    const Vector3 now = knife->transform()->position();
    w.Press({900, 300}, 1);
    w.Frame();
    EXPECT_FALSE(knife->dragging);
    w.Move(FingerOnPlane(-0.5f, 2.0f));
    w.RunFrames(5);
    EXPECT_EQ(knife->transform()->position(), now);
    w.Release({900, 300}, 1);
    w.Release(FingerOnPlane(-0.5f, 2.0f));
    w.Frame();
    engine::Input::SetMultiTouchEnabled(multiTouch);
}

// After a cut the knife rests with its blade in the block: the handle, the part a player reaches for,
// takes the finger, and so does every other visible part of the knife.
TEST_F(SandCuttingTest, TheWholeVisibleKnifeTakesTheFingerAfterACut) {
    Enter();
    CutSlice();
    w.RunFor(0.5f);
    ASSERT_FALSE(knife->dragging);
    const engine::Transform* model = knife->knife->transform();
    const struct {
        const char* what;
        Vector3 local;  // on the knife's model, at its front face
    } parts[] = {{"the handle", {8.3f, 2.0f, -0.45f}},
                 {"the handle's end", {10.3f, 2.0f, -0.45f}},
                 {"the bolster", {5.5f, 1.9f, -0.3f}},
                 {"the blade's tip", {-6.2f, 1.6f, -0.1f}}};
    for (const auto& part : parts) {
        SCOPED_TRACE(part.what);
        const Vector2 at = GameWorld::ScreenOf(model->TransformPoint(part.local));
        ASSERT_GT(at.x, 0);
        ASSERT_LT(at.x, engine::Screen::width());
        w.Press(at);
        w.Frame();
        EXPECT_TRUE(knife->dragging);
        w.Release(at);
        w.Frame();
    }
    // The grip does not cut: the next slice is still whole.
    EXPECT_EQ(knife->deleteIt, 1);
}

// Every slice cut in turn, as a player would: the knife enters, cuts collider by collider, the slice
// drops; after the last the toy restarts with the next colour.
TEST_F(SandCuttingTest, EverySliceIsCutInTurnAndTheToyRestartsWithTheNextColour) {
    Enter();
    GameObject* firstTree = w.game();
    const int slices = static_cast<int>(knife->slices.size());
    for (int s = 0; s < slices; ++s) {
        SCOPED_TRACE("slice " + std::to_string(s));
        const float topBefore = Bone(knife, s, 0)->transform()->position().y;
        const float cutY = knife->cuttingyValue;
        const float scale = knife->knife->transform()->localScale().x;
        w.ClearLog();
        CutSlice();
        ASSERT_EQ(knife->deleteIt, s + 1);
        EXPECT_TRUE(w.log().Contains("Problem detecting"));
        EXPECT_TRUE(w.log().Contains(std::to_string(s)));
        EXPECT_NEAR(knife->cuttingyValue, cutY - 0.01f, 1e-5f);
        EXPECT_GE(knife->knife->transform()->localScale().x, scale + 0.023f - 1e-5f);
        auto* setting = Piece(knife, s)->GetComponent<BonesSetting>();
        EXPECT_TRUE(setting->isSandPieceDown);
        for (auto& bone : setting->bones) {
            auto* rb = bone->GetComponent<engine::Rigidbody>();
            EXPECT_FALSE(rb->isKinematic());
            EXPECT_EQ(static_cast<int>(rb->constraints()), 48);
            EXPECT_FLOAT_EQ(rb->mass(), 20) << "halved";
        }
        for (auto* controller : knife->bonesCollider[s]->GetComponentsInChildren<SandController>(true))
            EXPECT_TRUE(controller->isCut);
        EXPECT_EQ(Bone(knife, s, 0)->gameObject()->layer(), 20);
        w.RunFor(0.15f);
        EXPECT_EQ(engine::FindObjectOfType<engine::ConstantForce>(), nullptr) << "the pull goes 0.1 s after the slice";
        // Well before the restart, 1.5 s after the last slice.
        w.RunFor(0.7f);
        // Down onto the table, or (the later ones) over onto the heap of the ones before, where they
        // lie at heights that vary with the heap: a piece held in the block cannot drop at all.
        const Vector3 top = Bone(knife, s, 0)->transform()->position();
        const float sliceZ = knife->slices[s]->transform()->position().z;
        EXPECT_GT(topBefore - top.y, 0.1f) << "the slice has come down";
        EXPECT_LT(top.z, sliceZ) << "forwards";
        if (s + 1 < slices) {
            EXPECT_EQ(w.game(), firstTree);
            EXPECT_EQ(NewKnifeController::sandColorCount, 0);
        }
    }
    EXPECT_EQ(NewKnifeController::sandColorCount, 1);
    ASSERT_TRUE(w.RunUntil([&] { return w.game() != firstTree; }, 60 * 3));
    w.RunFrames(2);
    EXPECT_TRUE(w.Errors().empty());
    auto* fresh = NewKnifeController::ins.get();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->deleteIt, 0);
    EXPECT_EQ(engine::Physics::gravity(), Vector3(0, -9.81f, -1.1f)) << "tilted again after the restart";
    EXPECT_EQ(fresh->sandMeshes[0]->GetComponent<engine::Renderer>()->sharedMaterials()[1], fresh->sandMaterials1[1]);
    // The home button of the new tree leaves as usual.
    ASSERT_TRUE(w.PressHome());
    EXPECT_EQ(engine::Physics::gravity(), Vector3(0, -9.81f, 0));
}

TEST_F(SandCuttingTest, TheColourWrapsAfterTheLastAndSurvivesLeaving) {
    NewKnifeController::sandColorCount = 4;
    Enter();
    EXPECT_EQ(knife->sandMeshes[0]->GetComponent<engine::Renderer>()->sharedMaterials()[1], knife->sandMaterials1[4]);
    for (int s = 0; s < static_cast<int>(knife->slices.size()); ++s) CutSlice();
    EXPECT_EQ(NewKnifeController::sandColorCount, 0);
    // The knife touching the block again before the restart still goes one slice deeper and grows,
    // but wakes no cut collider.
    const float z = knife->zValueOfKnife;
    const float grown = knife->knife->transform()->localScale().x;
    knife->sandparent->GetComponent<NextSlice>()->OnTriggerEnter(knife->knife->GetComponent<engine::Collider>());
    w.RunFrames(6);
    ASSERT_EQ(NewKnifeController::ins.get(), knife) << "still before the restart";
    EXPECT_NEAR(knife->zValueOfKnife, z + 1.086f, 1e-4f);
    EXPECT_NEAR(knife->knife->transform()->localScale().x, grown + 0.023f, 1e-5f);
    for (auto& group : knife->bonesCollider)
        for (auto* controller : group->GetComponentsInChildren<SandController>(true))
            EXPECT_FALSE(controller->enabled());
    ASSERT_TRUE(w.PressHome());
    ASSERT_NE(w.EnterFromTile("Sand Cutting"), nullptr);
    w.Frame();
    EXPECT_EQ(NewKnifeController::ins->sandMeshes[0]->GetComponent<engine::Renderer>()->sharedMaterials()[1],
              NewKnifeController::ins->sandMaterials1[0]);
}

TEST_F(SandCuttingTest, TheCutSoundPlaysAtMostOncePerQuarterTenthOfASecond) {
    Enter();
    // The knife enters the block: the first slice's top colliders come alive.
    Grab();
    Slide(knife->transform()->position().y, 2.2f);
    auto* group = knife->bonesCollider[0]->transform();
    auto* first = group->GetChild(0)->gameObject()->GetComponent<SandController>();
    auto* second = group->GetChild(1)->gameObject()->GetComponent<SandController>();
    auto* third = group->GetChild(2)->gameObject()->GetComponent<SandController>();
    ASSERT_FALSE(first->isCut);
    engine::Collider* blade = knife->knife->GetComponent<engine::Collider>();
    SandController::cutSOundAgain = true;
    const long voices = GameWorld::Count().voices;
    first->OnTriggerEnter(blade);
    second->OnTriggerEnter(blade);
    EXPECT_TRUE(first->isCut);
    EXPECT_TRUE(second->isCut);
    EXPECT_EQ(GameWorld::Count().voices, voices + 1) << "two cuts in one frame, one sound";
    EXPECT_FALSE(SandController::cutSOundAgain);
    w.RunFrames(2);
    EXPECT_TRUE(SandController::cutSOundAgain);
    const long later = GameWorld::Count().voices;
    third->OnTriggerEnter(blade);
    EXPECT_EQ(GameWorld::Count().voices, later + 1);
    // Something else than the knife cuts nothing.
    auto* fourth = group->GetChild(3)->gameObject()->GetComponent<SandController>();
    fourth->OnTriggerEnter(knife->floor->GetComponent<engine::Collider>());
    EXPECT_FALSE(fourth->isCut);
    w.Release(FingerOnPlane(0, 2.2f));
    w.Frame();
}

TEST_F(SandCuttingTest, AnImpactSoundsOncePerSpellOfOneAndThreeQuarterSeconds) {
    Enter();
    CutSlice();
    w.RunFor(1.6f);
    auto* piece = Bone(knife, 0, 4);
    auto* hit = piece->GetComponent<HitSound>();
    ASSERT_NE(hit, nullptr);
    ASSERT_FALSE(piece->isKinematic());
    // Let the landings of the cut ring out, then strike by hand.
    ASSERT_TRUE(w.RunUntil([] { return !HitSound::hitDone; }, 60 * 3));
    engine::Collision fast;
    fast.relativeVelocity = {0, -5, 0};
    engine::Collision slow;
    slow.relativeVelocity = {0, -1.5f, 0};
    hit->OnCollisionEnter(slow);
    EXPECT_FALSE(HitSound::hitDone) << "too gentle";
    knife->sandHitonFloor->Stop();
    hit->OnCollisionEnter(fast);
    EXPECT_TRUE(HitSound::hitDone);
    EXPECT_TRUE(knife->sandHitonFloor->isPlaying());
    EXPECT_TRUE(hit->dust->isPlaying());
    knife->sandHitonFloor->Stop();
    w.RunFor(1.f);
    hit->OnCollisionEnter(fast);
    EXPECT_FALSE(knife->sandHitonFloor->isPlaying()) << "within 1.75 s of the last";
    w.RunFor(0.8f);
    EXPECT_FALSE(HitSound::hitDone);
    hit->OnCollisionEnter(fast);
    EXPECT_TRUE(knife->sandHitonFloor->isPlaying());
    // A piece still held in the block (kinematic) makes no sound.
    auto* held = Bone(knife, 1, 0);
    ASSERT_TRUE(held->isKinematic());
    w.RunFor(1.8f);
    knife->sandHitonFloor->Stop();
    held->GetComponent<HitSound>()->OnCollisionEnter(fast);
    EXPECT_FALSE(HitSound::hitDone);
    // The dust takes the sand's colour at alpha 0.7.
    engine::Color dust = hit->dust->main.startColor.color;
    engine::Color sand = knife->sandMaterials1[0]->GetColor("_Color");
    EXPECT_NEAR(dust.r, sand.r, 1e-4f);
    EXPECT_NEAR(dust.a, 0.7f, 1e-4f);
}

TEST_F(SandCuttingTest, ACutPieceCanBePulledForwardAndAFallenOnePushed) {
    Enter();
    Grab();
    Slide(knife->transform()->position().y, 1.3f);
    w.Release(FingerOnPlane(0, 1.3f));
    w.RunFor(0.5f);
    auto* top = Bone(knife, 0, 0);
    ASSERT_FALSE(top->isKinematic());
    auto* dragger = w.game()->GetComponentInChildren<RaycastDragger>();
    // Pressing on the cut top takes it: kinematic, its pull off.
    const Vector2 on = GameWorld::ScreenOf(top->transform()->position() + Vector3(0, 0.05f, -0.56f));
    w.Press(on);
    w.Frame();
    ASSERT_TRUE(dragger->m_drag);
    EXPECT_TRUE(top->isKinematic());
    EXPECT_FALSE(top->GetComponent<engine::ConstantForce>()->enabled());
    const float z0 = dragger->startPos;
    for (int i = 0; i < 30; ++i) {
        w.Move(on + Vector2(0, -40.f * (i + 1)));
        w.Frame();
    }
    EXPECT_GE(top->transform()->position().z, z0 - 1.3f - 1e-3f);
    EXPECT_LE(top->transform()->position().z, z0 + 1e-3f);
    w.Release(on);
    w.Frame();
    EXPECT_FALSE(dragger->m_drag);
    EXPECT_FALSE(top->isKinematic());
    EXPECT_TRUE(top->GetComponent<engine::ConstantForce>()->enabled());
}

// The bones' boxes (and, in the other shape, capsules) are a few thousandths of a unit in their own
// space: every slice cut and dropped, the pieces land on the table and lie there, none sinking into
// it, shaking, or flung away by the springs.
// The lowest point of a bone's box or capsule (its axis stays along z: bones turn about z only).
float LowestPoint(GameObject* bone) {
    engine::Transform* t = bone->transform();
    if (auto* box = bone->GetComponent<engine::BoxCollider>()) {
        const Vector3 h = box->size() * 0.5f, c = box->center();
        float lowest = 1e9f;
        for (int k = 0; k < 8; ++k)
            lowest = std::min(
                lowest, t->TransformPoint(c + Vector3(k & 1 ? h.x : -h.x, k & 2 ? h.y : -h.y, k & 4 ? h.z : -h.z)).y);
        return lowest;
    }
    auto* capsule = bone->GetComponent<engine::CapsuleCollider>();
    const Vector3 s = t->lossyScale();
    return t->TransformPoint(capsule->center()).y - capsule->radius() * std::max(std::fabs(s.x), std::fabs(s.y));
}

class SandCuttingBonesTest : public SandCuttingTest, public ::testing::WithParamInterface<Softbody::ColliderShape> {};

TEST_P(SandCuttingBonesTest, FallenPiecesNeitherSinkNorShakeNorFlyOff) {
    const Softbody::ColliderShape shape = GetParam();
    ASSERT_TRUE(w.EditTemplate("Sand Cutting", [&](GameObject* root) {
        for (auto* cube : root->GetComponentsInChildren<BoneCube>(true)) {
            cube->Shape = shape;
            // Capsules lie along z: on bones scaled alike on every axis they are rods a slice deep.
            if (shape == Softbody::ColliderShape::Sphere)
                for (GameObject* bone : cube->Chain()) bone->transform()->SetLocalScale(Vector3::one * 220.f);
        }
    }));
    Enter();
    float fastest = 0;
    const int slices = static_cast<int>(knife->slices.size());
    for (int s = 0; s < slices; ++s) {
        CutSlice();
        for (int f = 0; f < 30; ++f) {
            w.Frame();
            for (int k = 0; k <= s; ++k)
                for (int b = 0; b < 10; ++b) fastest = std::max(fastest, Bone(knife, k, b)->velocity().magnitude());
        }
    }
    // Let the last slice settle and watch it; the restart waits.
    for (auto* c : w.game()->GetComponentsInChildren<SandController>(true)) c->CancelInvoke("Replay");
    w.RunFor(1.5f);
    std::vector<Vector3> last;
    for (int k = 0; k < slices; ++k)
        for (int b = 0; b < 10; ++b) last.push_back(Bone(knife, k, b)->transform()->position());
    const std::vector<Vector3> first = last;
    std::vector<float> path(last.size(), 0.f);
    for (int f = 0; f < 30; ++f) {
        w.Frame();
        for (int k = 0, i = 0; k < slices; ++k)
            for (int b = 0; b < 10; ++b, ++i) {
                Vector3 p = Bone(knife, k, b)->transform()->position();
                path[i] += (p - last[i]).magnitude();
                last[i] = p;
            }
    }
    EXPECT_LT(fastest, 12.f) << "a fall of two units is 6.3 a second";
    for (int k = 0, i = 0; k < slices; ++k)
        for (int b = 0; b < 10; ++b, ++i) {
            auto* bone = Bone(knife, k, b);
            const Vector3 p = last[i];
            ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
            EXPECT_GT(LowestPoint(bone->gameObject()), -0.02f) << "slice " << k << " bone " << b << " sank";
            // A slice that comes to lean on the heap of the ones before it may slide and settle on
            // it for a while, by millimetres a frame; what shakes runs up a path far longer than
            // where it gets.
            const float net = (p - first[i]).magnitude();
            EXPECT_LT(path[i] - net, 0.35f) << "slice " << k << " bone " << b << " shakes";
            EXPECT_LT(Bone(knife, k, b)->velocity().magnitude(), 1.5f) << "slice " << k << " bone " << b;
            EXPECT_LT(std::fabs(p.x), 3.f) << "slice " << k << " bone " << b << " was flung";
        }
}

INSTANTIATE_TEST_SUITE_P(SandCuttingShapes, SandCuttingBonesTest,
                         ::testing::Values(Softbody::ColliderShape::Box, Softbody::ColliderShape::Sphere),
                         [](const auto& info) {
                             return info.param == Softbody::ColliderShape::Box ? std::string("Boxes")
                                                                               : std::string("Capsules");
                         });

TEST_F(SandCuttingTest, ScreenshotsBeforeAndDuringACut) {
    if (!GameWorld::CanRender()) GTEST_SKIP() << "no headless OpenGL context";
    Enter();
    auto before = w.Screenshot("sand_cutting_before.png");
    ASSERT_TRUE(before);
    const engine::Color pink = knife->sandMaterials1[0]->GetColor("_Color");
    const Vector3 front(0, 1.0f, -16.3f), ahead(0.3f, 0.25f, -17.9f);
    EXPECT_TRUE(kit::testing::RegionIs(
        *before, {"the pink block's front", kit::testing::AroundWorld(front, 20), pink, 0.22f, 0.7f}));
    EXPECT_TRUE(kit::testing::RegionIs(*before, {"the white tray ahead of it", kit::testing::AroundWorld(ahead, 12),
                                                 engine::Color(0.9f, 0.9f, 0.92f), 0.15f, 0.6f}));
    Grab();
    Slide(knife->transform()->position().y, 1.2f);
    w.RunFrames(10);
    auto peel = w.Screenshot("sand_cutting_peel.png");
    ASSERT_TRUE(peel);
    Slide(1.2f, 0.f);
    w.Release(FingerOnPlane(0, 0));
    w.RunFor(1.2f);
    auto dropped = w.Screenshot("sand_cutting_dropped.png");
    ASSERT_TRUE(dropped);
    // The fallen slice now lies where the tray showed, in front of the block.
    const Vector3 fallen = Bone(knife, 0, 5)->transform()->position() + Vector3(0, 0.1f, -0.5f);
    EXPECT_LT(fallen.z, -16.5f);
    EXPECT_TRUE(kit::testing::RegionIs(
        *dropped, {"the fallen slice on the tray", kit::testing::AroundWorld(fallen, 12), pink, 0.25f, 0.6f}));
    EXPECT_FALSE(kit::testing::RegionIs(
        *before, {"no sand there before", kit::testing::AroundWorld(fallen, 12), pink, 0.25f, 0.6f}));
    EXPECT_TRUE(kit::testing::NotBlank(*peel));
}

}  // namespace
}  // namespace games::sandcutting
