/*
 * Checks the renderers against a small test world: material instancing, material properties,
 * transparent sorting, skinning and trails. The tests build objects through GameObject and
 * AddComponent, then read results straight from the component, or from the render system after a
 * collect. The fixture gives each test a world of its own and sets the same screen size, so tests
 * don't lean on one another's scene. Expected values are worked out by hand from the positions and
 * weights set in the test.
 */
#include "engine/render/renderer.h"

#include <gtest/gtest.h>

#include "engine/core/application.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/testing/world.h"

namespace engine {
namespace {

class RendererTest : public ::testing::Test {
protected:
    // Runs before each test body, after the world member has been built. The screen size is static
    // state, so it is set again each time rather than inherited from whichever test ran before.
    void SetUp() override { Screen::SetResolution(100, 100); }
    testing::World world;
};

TEST_F(RendererTest, MaterialMakesOneInstanceSharedMaterialDoesNot) {
    auto shared = Material::Create("Standard");
    GameObject* a = GameObject::Create("A");
    auto* ra = a->AddComponent<MeshRenderer>();
    ra->SetSharedMaterial(shared);
    // The clone is made while the original still uses the shared material, so it has that same
    // pointer to compare with later.
    GameObject* b = Instantiate(a);
    auto* rb = b->GetComponent<MeshRenderer>();
    EXPECT_EQ(rb->sharedMaterial(), shared);

    // The first material() call swaps the shared asset for a private copy; the second must return
    // that same copy, or each access would lose the changes made before it.
    auto instance = ra->material();
    EXPECT_NE(instance, shared);
    EXPECT_EQ(ra->material(), instance);
    instance->SetColor(Color::red);
    // Red went to the instance alone: both the asset and the other renderer that uses it must
    // still read white.
    EXPECT_EQ(shared->color(), Color::white);
    EXPECT_EQ(rb->sharedMaterial()->color(), Color::white);
    EXPECT_EQ(instance->name, "Standard (Instance)");
    // A clone of an instanced renderer makes an instance of its own on first use.
    GameObject* c = Instantiate(a);
    auto* rc = c->GetComponent<MeshRenderer>();
    // The original already held an instance when it was cloned, so the clone has to split off
    // again. It starts from the red copy, not from the white asset, hence the colour below.
    EXPECT_NE(rc->material(), instance);
    EXPECT_EQ(rc->material()->color(), Color::red);
}

TEST_F(RendererTest, MaterialPropertiesKeywordsAndDefaults) {
    auto m = Material::Create("Standard");
    EXPECT_EQ(m->color(), Color::white);  // from the shader's defaults
    // No texture was assigned here, so a non-null result has to come from a default.
    EXPECT_NE(m->mainTexture(), nullptr);
    m->SetFloat("_Cut", 0.25f);
    m->SetInt("_Steps", 3);
    m->SetVector("_Dir", Vector4(1, 2, 3, 4));
    m->SetTextureScale("_MainTex", Vector2(2, 3));
    EXPECT_FLOAT_EQ(m->GetFloat("_Cut"), 0.25f);
    EXPECT_EQ(m->GetInt("_Steps"), 3);
    EXPECT_EQ(m->GetVector("_Dir"), Vector4(1, 2, 3, 4));
    EXPECT_EQ(m->mainTextureScale(), Vector2(2, 3));
    EXPECT_FALSE(m->HasProperty("_Nothing"));
    // Enabled out of alphabetical order and one of them twice: the key must come out sorted and
    // without duplicates, so that equal keyword sets give equal keys whatever the order of the
    // calls.
    m->EnableKeyword("SR_MASK");
    m->EnableKeyword("A_FIRST");
    m->EnableKeyword("SR_MASK");
    EXPECT_EQ(m->keywordKey(), "A_FIRST SR_MASK");
    m->DisableKeyword("A_FIRST");
    EXPECT_FALSE(m->IsKeywordEnabled("A_FIRST"));
    EXPECT_EQ(m->renderQueue(), RenderQueue::Geometry);
    EXPECT_EQ(Material::Create("Sprites/Default")->renderQueue(), RenderQueue::Transparent);
    // The copy is taken after A_FIRST was disabled, and must carry both keywords and property
    // values.
    Material copy(*m);
    EXPECT_TRUE(copy.IsKeywordEnabled("SR_MASK"));
    EXPECT_FLOAT_EQ(copy.GetFloat("_Cut"), 0.25f);
}

TEST_F(RendererTest, TransparentItemsSortByLayerOrderThenDistanceAndBatch) {
    SortingLayer::ResetForTests();
    int top = SortingLayer::Define("Top");
    GameObject* camGo = GameObject::Create("Cam");
    // Looking along +z from -10, the sprite at z 5 is 15 units away and the one at z -5 is 5 units
    // away, so the former has to draw first.
    camGo->transform()->SetPosition(Vector3(0, 0, -10));
    Camera* cam = camGo->AddComponent<Camera>();
    cam->orthographic = true;
    auto tex = Texture2D::Create(4, 4);
    auto sprite = Sprite::Create(tex, 4.f);
    auto make = [&](const char* n, float z, int layer, int order) {
        GameObject* go = GameObject::Create(n);
        go->transform()->SetPosition(Vector3(0, 0, z));
        auto* sr = go->AddComponent<SpriteRenderer>();
        sr->SetSprite(sprite);
        sr->sortingLayerID = layer;
        sr->sortingOrder = order;
        return sr;
    };
    make("farOrder0", 5, 0, 0);
    // Order -5 would put this sprite first if order outranked layer; it is expected last, which
    // proves that the layer is compared first.
    make("topLayer", 0, top, -5);
    make("nearOrder0", -5, 0, 0);
    // The farthest of the visible sprites, 19 units away, yet drawn after both order 0 sprites:
    // order outranks distance.
    make("order2", 9, 0, 2);
    make("culled", 5000, 0, 0);  // behind the far plane
    DrawList list;
    auto& rs = world.System<RenderSystem>();
    rs.CollectCamera(*cam, list);
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(rs.stats().renderersCulled, 1);
    // One batch: same material and texture throughout.
    EXPECT_EQ(rs.stats().batches, 1);
    // Drawing order: far order 0, near order 0, order 2, then the top layer.
    std::vector<float> zs;
    // drawOrder() holds indices into the list, not items. Each visible sprite has its own z, so
    // the z values alone identify the sprites.
    for (uint32_t i : rs.drawOrder()) zs.push_back(list.items()[i].center.z);
    EXPECT_EQ(zs, (std::vector<float>{5, -5, 9, 0}));
}

TEST_F(RendererTest, SkinnedMeshFollowsBonesAndBlendShapes) {
    auto mesh = std::make_shared<Mesh>();
    mesh->SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}});
    mesh->SetTriangles({0, 1, 2});
    BoneWeight root, tip, half;
    root.weight0 = 1;
    // The second vertex follows bone 1 alone; the first keeps index 0 and follows bone 0.
    tip.boneIndex0 = 1, tip.weight0 = 1;
    half.boneIndex0 = 0, half.boneIndex1 = 1, half.weight0 = 0.5f, half.weight1 = 0.5f;
    mesh->SetBoneWeights({root, tip, half});
    mesh->SetBindposes({Matrix4x4::identity, Matrix4x4::identity});
    // The shape moves the third vertex alone, by 2 in z at full weight 100; at weight 50 that is
    // 1.
    mesh->AddBlendShapeFrame("Push", 100.f, {{0, 0, 0}, {0, 0, 0}, {0, 0, 2}});

    GameObject* go = GameObject::Create("Skin");
    GameObject* b0 = GameObject::Create("Bone0");
    GameObject* b1 = GameObject::Create("Bone1");
    auto* smr = go->AddComponent<SkinnedMeshRenderer>();
    smr->SetSharedMesh(mesh);
    smr->bones = {b0->transform(), b1->transform()};
    // Bone 0 stays at the origin and bone 1 moves 10 in x. With identity bind poses, the third
    // vertex becomes (1, 1, 1) after the shape, then the mean of (1, 1, 1) and (11, 1, 1), which
    // is (6, 1, 1).
    b1->transform()->SetPosition(Vector3(10, 0, 0));
    smr->SetBlendShapeWeight(0, 50.f);
    Mesh baked;
    smr->BakeMesh(baked);
    ASSERT_EQ(baked.vertexCount(), 3);
    EXPECT_EQ(baked.vertices()[0], Vector3(0, 0, 0));
    EXPECT_EQ(baked.vertices()[1], Vector3(10, 1, 0));
    EXPECT_EQ(baked.vertices()[2], Vector3(6, 1, 1));  // half of bone 1's move, half the shape
    // The skin object sits at the origin, so these world bounds can be compared with the baked
    // local vertices.
    EXPECT_EQ(smr->bounds().max(), Vector3(10, 1, 1));
}

TEST_F(RendererTest, TrailSamplesTheMovingObjectAndForgetsOldPoints) {
    GameObject* go = GameObject::Create("Comet");
    auto* trail = go->AddComponent<TrailRenderer>();
    trail->time = 0.5f;
    trail->minVertexDistance = 0.5f;
    for (int i = 0; i < 10; ++i) {
        // Steps of 0.25 against a minimum distance of 0.5: points land at x 0, 0.5, 1, 1.5 and 2,
        // and the last position, 2.25, is too near the previous point to add one.
        go->transform()->SetPosition(Vector3(i * 0.25f, 0, 0));
        world.Frame();
    }
    EXPECT_EQ(trail->positionCount(), 5);  // every other frame moved far enough
    EXPECT_EQ(trail->GetPosition(0), Vector3(0, 0, 0));
    trail->emitting = false;
    // Longer than the trail's 0.5 second lifetime, so with emission off every old point must
    // expire and no new one replaces it.
    world.RunFor(0.6f);
    EXPECT_EQ(trail->positionCount(), 0);
    trail->emitting = true;
    world.Frame();
    // Emission was on for a frame before this, so the empty clone shows that points are runtime
    // state left out of a copy, while settings such as time are kept.
    GameObject* clone = Instantiate(go);
    EXPECT_EQ(clone->GetComponent<TrailRenderer>()->positionCount(), 0);
    EXPECT_EQ(clone->GetComponent<TrailRenderer>()->time, 0.5f);
}

}  // namespace
}  // namespace engine
