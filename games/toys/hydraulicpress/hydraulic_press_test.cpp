#include "games/toys/hydraulicpress/hydraulic_press.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/physics3d/physics3d.h"
#include "engine/physics3d/world3d.h"
#include "games/common/testing/game_test.h"

namespace games::hydraulicpress {
namespace {

using engine::GameObject;
using engine::Vector3;
using kit::testing::GameWorld;

std::vector<GameObject*> Chunks(GameObject* tree) {
    std::vector<GameObject*> out;
    for (auto* rb : tree->GetComponentsInChildren<engine::Rigidbody>())
        if (rb->gameObject()->name.rfind("Chunk_", 0) == 0) out.push_back(rb->gameObject());
    return out;
}

// An item of one submesh whose triangles the test gives, at the origin of the tree.
GameObject* FixtureItem(GameObject* tree, std::vector<Vector3> vertices, std::vector<int> triangles) {
    auto* item = GameObject::Create("Fixture", tree->transform());
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->SetVertices(std::move(vertices));
    mesh->SetTriangles(std::move(triangles));
    item->AddComponent<engine::MeshFilter>()->SetSharedMesh(mesh);
    item->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(engine::Material::Create("Standard"));
    item->AddComponent<engine::BoxCollider>();
    return item;
}

class HydraulicPressTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(w.EnterFromTile("Hydraulic Press"), nullptr) << w.failure();
        press = w.game()->GetComponentInChildren<HydraulicPressController>();
        ASSERT_NE(press, nullptr);
        w.RunFor(0.15f);
    }
    size_t Pulses() { return platform::Services::Get().simHaptics()->pulses.size(); }
    // Runs until the press is idle with a new item under it.
    void UntilIdle() {
        ASSERT_TRUE(w.RunUntil([&] { return !press->isBusy && press->currentItem; }, 60 * 6));
    }

    GameWorld w;
    HydraulicPressController* press = nullptr;
};

TEST_F(HydraulicPressTest, APressGoesDownBurstsTheItemReturnsAndBringsANewOne) {
    ASSERT_TRUE(press->currentItem) << "an item waits on the spawn point 0.1 s after the start";
    EXPECT_EQ(press->currentItem->transform()->position(), press->spawnPoint->position());
    engine::Ref<GameObject> item = press->currentItem;
    const Vector3 rest = press->pressHead->position();
    const size_t pulses = Pulses();

    w.Tap({540, 960});
    EXPECT_TRUE(press->isBusy);
    EXPECT_EQ(Pulses(), pulses + 1);
    EXPECT_EQ(platform::Services::Get().simHaptics()->pulses.back().preset, platform::HapticPreset::MediumImpact);
    EXPECT_TRUE(press->sfxSource->isPlaying());

    // Down at pressSpeed: 2 units at 5 units/s, then the burst in the frame the head arrives.
    ASSERT_TRUE(w.RunUntil([&] { return !item; }, 60));
    EXPECT_EQ(press->pressHead->position(), rest - Vector3::up * press->travelDistance);
    EXPECT_FALSE(press->currentItem);
    auto chunks = Chunks(w.game());
    EXPECT_GT(chunks.size(), 8u);
    for (auto* c : chunks) {
        EXPECT_EQ(c->transform()->parent(), w.game()->transform()) << "chunks belong to the item's parent";
        EXPECT_NE(c->GetComponent<engine::BoxCollider>(), nullptr);
        EXPECT_NE(c->GetComponent<engine::MeshRenderer>(), nullptr);
    }

    // A tap during the cycle starts nothing.
    w.Tap({540, 960});
    EXPECT_EQ(Pulses(), pulses + 1);

    // 0.25 s at the bottom, then back up.
    w.RunFor(0.2f);
    EXPECT_EQ(press->pressHead->position(), rest - Vector3::up * press->travelDistance);
    ASSERT_TRUE(w.RunUntil([&] { return press->pressHead->position() == rest; }, 60));
    EXPECT_TRUE(press->isBusy);
    EXPECT_FALSE(press->currentItem);
    // After spawnDelay a new item and the press is free again.
    w.RunFor(press->spawnDelay - 0.05f);
    EXPECT_FALSE(press->currentItem);
    UntilIdle();
    EXPECT_EQ(press->currentItem->transform()->parent(), w.game()->transform());

    // Chunks live chunkLifetime seconds in all: past the next item's arrival.
    EXPECT_FALSE(Chunks(w.game()).empty());
    w.RunFor(0.4f);
    EXPECT_TRUE(Chunks(w.game()).empty());
}

TEST_F(HydraulicPressTest, ATapOverTheInterfaceStartsNothing) {
    auto* panel =
        engine::ui::MakeImage(w.Find("HydraulicPress(Clone)")->GetComponentInChildren<engine::Canvas>()->transform(),
                              "Card", engine::ui::Centre({600, 400}), nullptr, engine::Color(1, 1, 1, 0.5f));
    const size_t pulses = Pulses();
    w.TapRect(panel->rectTransform());
    w.RunFrames(3);
    EXPECT_FALSE(press->isBusy);
    EXPECT_EQ(Pulses(), pulses);
    w.Tap({540, 1500});
    EXPECT_TRUE(press->isBusy);
}

TEST_F(HydraulicPressTest, PointerHitsPressOnlyOverTheHead) {
    w.input().PointerDown(0, GameWorld::ScreenOf(press->pressHead->position() + Vector3(0.8f, 0, -0.7f)));
    w.Frame();
    EXPECT_TRUE(press->PointerHitsPress());
    w.input().PointerMove(0, GameWorld::ScreenOf(press->spawnPoint->position() + Vector3(0, 0.3f, 0)));
    w.Frame();
    EXPECT_FALSE(press->PointerHitsPress());
    w.input().PointerUp(0, {0, 0});
    w.Frame();
}

TEST_F(HydraulicPressTest, BreakPlaysSoundShakesAndRestartsTheDust) {
    auto* cam = press->shakeTarget.get();
    const Vector3 home = cam->localPosition();
    auto* dust = press->breakParticlesPrefab.get();
    press->BreakItem(press->currentItem.get());
    w.Frame();
    EXPECT_TRUE(dust->gameObject()->activeSelf());
    EXPECT_TRUE(dust->isPlaying());
    EXPECT_GT(dust->particleCount(), 0);
    EXPECT_NE(cam->localPosition(), home);
    EXPECT_LE((cam->localPosition() - home).magnitude(), press->shakeMagnitude + 1e-4f);
    w.RunFor(press->shakeDuration + 0.05f);
    EXPECT_EQ(cam->localPosition(), home);
    EXPECT_TRUE(press->sfxSource->isPlaying());
}

TEST_F(HydraulicPressTest, ItemsWithoutAMeshOrCrushableBreakWhole) {
    engine::Ref<GameObject> bare = GameObject::Create("Bare", w.game()->transform());
    press->BreakItem(bare.get());
    w.Frame();
    EXPECT_FALSE(bare);

    auto* empty = GameObject::Create("Empty", w.game()->transform());
    empty->AddComponent<engine::MeshFilter>()->SetSharedMesh(std::make_shared<engine::Mesh>());
    engine::Ref<engine::BoxCollider> box = empty->AddComponent<engine::BoxCollider>();
    empty->AddComponent<CrushableItem>()->GenerateChunks();
    EXPECT_FALSE(box->enabled());
    engine::Ref<GameObject> emptyRef = empty;
    w.Frame();
    EXPECT_FALSE(emptyRef);
    EXPECT_TRUE(Chunks(w.game()).empty());
}

struct ChunkCase {
    const char* what;
    int triangles;
    int chunksPerSubmesh;
    int expectedChunks;
    int expectedTriangles;  // prism triangles over all chunks (8 per source triangle)
};

// A strip of separate triangles along x.
void Strip(int count, std::vector<Vector3>& v, std::vector<int>& t) {
    for (int i = 0; i < count; ++i) {
        float x = i * 0.1f;
        int base = static_cast<int>(v.size());
        v.insert(v.end(), {{x, 0, 0}, {x, 0.1f, 0}, {x + 0.08f, 0, 0}});
        t.insert(t.end(), {base, base + 1, base + 2});
    }
}

TEST_F(HydraulicPressTest, ChunksGroupTheFirstTrianglesAroundTheirSeeds) {
    const ChunkCase cases[] = {
        {"fewer triangles than seeds: one prism each", 5, 8, 5, 5 * 8},
        {"a common item", 60, 8, 8, 60 * 8},
        {"beyond 400 triangles only the first 400 take part", 520, 8, 8, 400 * 8},
    };
    for (const ChunkCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<Vector3> v;
        std::vector<int> t;
        Strip(c.triangles, v, t);
        auto* item = FixtureItem(w.game(), v, t);
        auto* crushable = item->AddComponent<CrushableItem>();
        crushable->chunksPerSubmesh = c.chunksPerSubmesh;
        crushable->GenerateChunks();
        auto chunks = Chunks(w.game());
        EXPECT_EQ(static_cast<int>(chunks.size()), c.expectedChunks);
        int triangles = 0;
        for (auto* chunk : chunks) {
            auto mesh = chunk->GetComponent<engine::MeshFilter>()->sharedMesh();
            triangles += static_cast<int>(mesh->triangles().size() / 3);
            EXPECT_EQ(mesh->vertexCount() % 6, 0);
            EXPECT_TRUE(mesh->uv().empty());
            EXPECT_TRUE(mesh->colors().empty());
            // The object sits at the chunk's centre: its mesh is centred on the origin.
            EXPECT_LT(mesh->bounds().center.magnitude(), 1e-4f);
            EXPECT_EQ(chunk->GetComponent<engine::BoxCollider>()->size(), mesh->bounds().size());
            EXPECT_EQ(chunk->name.rfind("Chunk_0_", 0), 0u);
        }
        EXPECT_EQ(triangles, c.expectedTriangles);
        for (auto* chunk : chunks) engine::DestroyImmediate(chunk);
        w.Frame();
    }
}

TEST_F(HydraulicPressTest, SeedsOnTheSameCentroidLeaveTheLaterOneWithoutAChunk) {
    auto* item =
        FixtureItem(w.game(), {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {0, 0, 0}, {0, 1, 0}, {1, 0, 0}}, {0, 1, 2, 3, 4, 5});
    item->AddComponent<CrushableItem>()->GenerateChunks();
    auto chunks = Chunks(w.game());
    ASSERT_EQ(chunks.size(), 1u);
    EXPECT_EQ(chunks[0]->name, "Chunk_0_0");
}

TEST_F(HydraulicPressTest, ADegenerateTriangleMakesAFlatPrism) {
    auto* item = FixtureItem(w.game(), {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, {0, 1, 2});
    item->AddComponent<CrushableItem>()->GenerateChunks();
    auto chunks = Chunks(w.game());
    ASSERT_EQ(chunks.size(), 1u);
    const auto& v = chunks[0]->GetComponent<engine::MeshFilter>()->sharedMesh()->vertices();
    ASSERT_EQ(v.size(), 6u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(v[i], v[i + 3]);
}

TEST_F(HydraulicPressTest, AChunkCentredOnTheItemGetsOnlyTheRandomPush) {
    // A flat triangle whose box is centred on the item, and one far to its side.
    std::vector<Vector3> v{{-1, -1, 0}, {0, 1, 0}, {1, -1, 0}};
    std::vector<int> t{0, 1, 2};
    for (auto [verts, expectLow, expectHigh] :
         {std::tuple{v, 2.9f, 3.1f},
          std::tuple{std::vector<Vector3>{{4, -1, 0}, {5, 1, 0}, {6, -1, 0}}, 6.9f, 13.1f}}) {
        auto* item = FixtureItem(w.game(), verts, t);
        item->transform()->SetPosition({0, 30, 0});  // far above everything: free flight
        auto* crushable = item->AddComponent<CrushableItem>();
        crushable->prismDepth = 0;
        crushable->GenerateChunks();
        auto chunks = Chunks(w.game());
        ASSERT_EQ(chunks.size(), 1u);
        auto* body = chunks[0]->GetComponent<engine::Rigidbody>();
        w.Frame();
        // Impulse / mass, less one fixed step of gravity at most.
        const float speed = body->velocity().magnitude();
        EXPECT_GT(speed, expectLow - 0.25f);
        EXPECT_LT(speed, expectHigh + 0.25f);
        engine::DestroyImmediate(chunks[0]);
        w.Frame();
    }
}

// How deep a fragment's box reaches into the press's and the floor's solid boxes.
float DeepestCorner(GameObject* chunk, const std::vector<engine::Bounds>& solids) {
    auto* box = chunk->GetComponent<engine::BoxCollider>();
    const Vector3 h = box->size() * 0.5f;
    float deepest = 0;
    for (int k = 0; k < 8; ++k) {
        Vector3 corner =
            chunk->transform()->TransformPoint({k & 1 ? h.x : -h.x, k & 2 ? h.y : -h.y, k & 4 ? h.z : -h.z});
        for (const engine::Bounds& b : solids) {
            Vector3 lo = b.min(), hi = b.max();
            float d = std::min(
                {corner.x - lo.x, hi.x - corner.x, corner.y - lo.y, hi.y - corner.y, corner.z - lo.z, hi.z - corner.z});
            deepest = std::max(deepest, d);
        }
    }
    return deepest;
}

// Every item bursts under the press into chunks (prisms 0.01 deep, flat lids among them, boxes that
// start overlapping) that fly, land and come to rest on the press or the floor: none is thrown out by
// Bullet's push-apart, falls through, sinks in or keeps shaking. Three random streams per item.
TEST_F(HydraulicPressTest, FragmentsOfEveryItemSettleWithoutSinkingJitteringOrExploding) {
    const auto prefabs = press->itemPrefabs;
    std::vector<engine::Bounds> solids;  // axis-aligned boxes of the press and the floor
    for (auto* c : w.game()->GetComponentsInChildren<engine::BoxCollider>())
        if (!c->attachedRigidbody() && !c->isTrigger() && c->gameObject()->activeInHierarchy())
            solids.push_back(c->bounds());
    const float floorTop = -0.5f;
    for (uint32_t seed : {1u, 2u, 3u})
        for (const auto& prefab : prefabs) {
            SCOPED_TRACE(prefab->name + " seed " + std::to_string(seed));
            UntilIdle();
            engine::Random::InitState(seed);
            press->itemPrefabs = {prefab};
            engine::DestroyImmediate(press->currentItem.get());
            press->SpawnNextItem();
            auto* crushable = press->currentItem->GetComponent<CrushableItem>();
            ASSERT_NE(crushable, nullptr);
            crushable->chunkLifetime = 30;
            const float impulse = crushable->impulseStrength;
            w.Tap({540, 960});
            ASSERT_TRUE(w.RunUntil([&] { return !press->currentItem; }, 60));
            std::vector<engine::Ref<GameObject>> chunks;
            for (auto* c : Chunks(w.game())) chunks.emplace_back(c);
            ASSERT_GE(chunks.size(), 16u);

            float fastest = 0, deepest = 0;
            for (int frame = 0; frame < 60 * 6; ++frame) {
                w.Frame();
                for (auto& c : chunks) {
                    fastest = std::max(fastest, c->GetComponent<engine::Rigidbody>()->velocity().magnitude());
                    // The first half second the boxes, which start overlapping, push each other apart.
                    if (frame > 30) deepest = std::max(deepest, DeepestCorner(c.get(), solids));
                }
            }
            // At most the push given (1.3 x impulse) and a fall of a metre or two.
            EXPECT_LT(fastest, 1.3f * impulse + 4.f);
            // A landing dents a contact by about a fixed step's travel before it is pushed out; half
            // way through the thinnest solid (0.5) would be falling through.
            EXPECT_LT(deepest, 0.2f);

            // Then they rest. Bullet lets a heap of odd boxes creep and tremble by a millimetre or two
            // a frame (a fraction of a pixel here, up to about half a unit a second in a single step)
            // and dent its support by a centimetre or two; a shaking piece runs up a path however
            // little it gets anywhere, a sinking one goes on.
            std::vector<Vector3> last;
            std::vector<float> path(chunks.size(), 0.f), dent(chunks.size(), 0.f);
            for (size_t i = 0; i < chunks.size(); ++i) {
                last.push_back(chunks[i]->transform()->position());
                dent[i] = DeepestCorner(chunks[i].get(), solids);
            }
            for (int frame = 0; frame < 30; ++frame) {
                w.Frame();
                for (size_t i = 0; i < chunks.size(); ++i) {
                    Vector3 p = chunks[i]->transform()->position();
                    path[i] += (p - last[i]).magnitude();
                    last[i] = p;
                }
            }
            for (size_t i = 0; i < chunks.size(); ++i) {
                const Vector3 p = last[i];
                ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
                EXPECT_GT(chunks[i]->GetComponent<engine::BoxCollider>()->bounds().max().y, floorTop)
                    << chunks[i]->name << " fell through";
                EXPECT_LT(path[i], 0.5f) << chunks[i]->name << " still moves after 6 s";
                EXPECT_LT(chunks[i]->GetComponent<engine::Rigidbody>()->velocity().magnitude(), 1.f) << chunks[i]->name;
                const float now = DeepestCorner(chunks[i].get(), solids);
                EXPECT_LT(now, 0.03f) << chunks[i]->name << " rests inside a solid";
                EXPECT_LT(now, dent[i] + 0.01f) << chunks[i]->name << " sinks";
            }
            for (auto& c : chunks) engine::DestroyImmediate(c.get());
        }
}

TEST_F(HydraulicPressTest, LeavingHalfWayThroughACycleLeavesNothing) {
    w.Tap({540, 960});
    ASSERT_TRUE(w.RunUntil([&] { return !Chunks(w.game()).empty(); }, 60));
    ASSERT_TRUE(w.PressHome());
    w.RunFor(2.5f);
    EXPECT_TRUE(w.Errors().empty());
    EXPECT_EQ(engine::Physics::world().bodyCount(), 0u);
}

TEST_F(HydraulicPressTest, ScreenshotsBeforeAndDuringABurst) {
    if (!GameWorld::CanRender()) GTEST_SKIP() << "no headless OpenGL context";
    // Only the apple, so the colours are known.
    std::vector<engine::Ref<GameObject>> apple{press->itemPrefabs[0]};
    press->itemPrefabs = apple;
    engine::DestroyImmediate(press->currentItem.get());
    press->SpawnNextItem();
    w.Frame();
    const Vector3 spot = press->spawnPoint->position() + Vector3(0, 0.45f, -0.4f);
    auto before = w.Screenshot("hydraulic_press_before.png");
    ASSERT_TRUE(before);
    EXPECT_TRUE(kit::testing::RegionIs(*before, {"the red apple on the press", kit::testing::AroundWorld(spot, 18),
                                                 engine::Color(0.75f, 0.1f, 0.1f), 0.25f, 0.5f}));
    EXPECT_TRUE(kit::testing::RegionIs(
        *before, {"the red press head",
                  kit::testing::AroundWorld(press->pressHead->position() + Vector3(0.6f, 0.05f, -0.65f), 15),
                  engine::Color(0.75f, 0.12f, 0.1f), 0.25f, 0.6f}));

    w.Tap({540, 960});
    ASSERT_TRUE(w.RunUntil([&] { return !press->currentItem; }, 60));
    w.RunFrames(6);
    auto during = w.Screenshot("hydraulic_press_burst.png");
    ASSERT_TRUE(during);
    EXPECT_TRUE(kit::testing::NotBlank(*during));
    // The head sits low now, and red shards and cream flesh fly around the anvil.
    EXPECT_TRUE(kit::testing::RegionIs(
        *during,
        {"the lowered head", kit::testing::AroundWorld(press->pressHead->position() + Vector3(0.6f, 0.05f, -0.65f), 15),
         engine::Color(0.75f, 0.12f, 0.1f), 0.25f, 0.6f}));
    int redShards = 0;
    for (auto* c : Chunks(w.game())) {
        if (c->name.rfind("Chunk_0_", 0) != 0) continue;
        Vector3 p = c->transform()->position();
        engine::Color seen = kit::testing::MeanColour(*during, kit::testing::AroundWorld(p, 3));
        if (seen.r > 0.45f && seen.g < 0.3f) ++redShards;
    }
    EXPECT_GE(redShards, 3);
}

}  // namespace
}  // namespace games::hydraulicpress
