// Paint layers and paintable meshes: world brushes through texture coordinates, hits from physics and
// from the triangle search, the scene-wide segment calls, the registry and the brush components.
#include "engine/paint/paintable.h"

#include <cmath>

#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/paint/brushes.h"
#include "engine/physics3d/physics3d.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/testing/world.h"

namespace engine {
namespace {

// A 2x2 quad in the xy plane, uv 0..1 across it, corner (-1, -1) at uv (0, 0).
std::shared_ptr<Mesh> Quad() {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "Quad";
    mesh->SetVertices({{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {1, -1, 0}});
    mesh->SetUV({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    mesh->SetTriangles(std::vector<int>{0, 1, 2, 0, 2, 3});
    return mesh;
}

// The quad twice, 0.01 apart, both faces on the same texture coordinates (as a thickened carpet).
std::shared_ptr<Mesh> DoubleQuad() {
    auto mesh = std::make_shared<Mesh>();
    mesh->SetVertices({{-1, -1, 0},
                       {-1, 1, 0},
                       {1, 1, 0},
                       {1, -1, 0},
                       {-1, -1, 0.01f},
                       {-1, 1, 0.01f},
                       {1, 1, 0.01f},
                       {1, -1, 0.01f}});
    mesh->SetUV({{0, 0}, {0, 1}, {1, 1}, {1, 0}, {0, 0}, {0, 1}, {1, 1}, {1, 0}});
    mesh->SetTriangles(std::vector<int>{0, 1, 2, 0, 2, 3, 4, 6, 5, 4, 7, 6});
    return mesh;
}

struct Panel {
    GameObject* go;
    PaintableTexture* layer;
    PaintableMesh* surface;
};

Panel MakePanel(const char* name, std::shared_ptr<Mesh> mesh, int size = 64, Vector3 at = Vector3::zero) {
    Panel p;
    p.go = GameObject::Create(name);
    p.go->transform()->SetPosition(at);
    p.go->AddComponent<MeshFilter>()->SetSharedMesh(std::move(mesh));
    p.layer = p.go->AddComponent<PaintableTexture>();
    p.layer->width = p.layer->height = size;
    p.layer->paintTexture();
    p.surface = p.go->AddComponent<PaintableMesh>();
    return p;
}

int CountAlpha(const PaintTexture& t, uint8_t alpha) {
    int n = 0;
    for (int y = 0; y < t.height(); ++y)
        for (int x = 0; x < t.width(); ++x) n += t.GetTexel(x, y).a == alpha;
    return n;
}

// The world point texel (x, y) of an n x n layer shows on Quad().
Vector3 QuadPoint(int x, int y, int n) { return Vector3(-1 + 2 * (x + 0.5f) / n, -1 + 2 * (y + 0.5f) / n, 0); }

TEST(PaintableMesh, WorldSpherePaintsExactlyTheSurfaceInsideIt) {
    testing::World world;
    for (int n : {64, 61}) {  // rows that are and are not a multiple of four texels
        Panel p = MakePanel("Panel", Quad(), n);
        PaintBrush sphere = PaintBrush::Sphere(0.5f, Color::white);
        sphere.opacity = 0.5f;
        // 0.3 off the surface: the sphere meets it in a disc of radius 0.4 across the diagonal and past the
        // right edge.
        Vector3 center(0.65f, 0.3f, -0.3f);
        EXPECT_TRUE(p.surface->PaintAtPoint(sphere, center));
        const PaintTexture& t = *p.layer->paintTexture();
        int wrong = 0, inside = 0;
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                bool want = (QuadPoint(x, y, n) - center).magnitude() <= 0.5f;
                uint8_t a = t.GetTexel(x, y).a;
                // Each texel once: the two triangles' shared diagonal is painted by one of them only.
                wrong += a != (want ? 128 : 0);
                inside += want;
            }
        EXPECT_EQ(wrong, 0) << n;
        EXPECT_GT(inside, n * n / 12) << n;
    }
}

TEST(PaintableMesh, WorldSpheresAtEdgesAndCornersPaintOnlyWhatTheyReach) {
    testing::World world;
    struct Case {
        const char* where;
        Vector3 center;
        Vector2Int mustPaint;  // a texel the footprint has to reach (-1: none)
    };
    // Texel (n-1, n-1) sits at uv (1, 1), the quad's corner (1, 1); (0, 0) at the corner (-1, -1).
    const Case cases[] = {{"top-right corner", {1, 1, 0}, {-2, -2}},
                          {"bottom-left corner", {-1, -1, 0}, {0, 0}},
                          {"top-left corner", {-1, 1, 0}, {0, -2}},
                          {"bottom-right corner", {1, -1, 0}, {-2, 0}},
                          {"top edge", {0, 1, 0.1f}, {-3, -2}},
                          {"left edge", {-1, 0.2f, 0}, {0, -3}},
                          {"past the corner", {1.25f, 1.25f, 0}, {-2, -2}},
                          {"beside the quad", {1.6f, 0, 0}, {-1, -1}}};
    for (int n : {64, 61}) {
        for (const Case& c : cases) {
            std::string what = std::string(c.where) + " on " + std::to_string(n);
            Panel p = MakePanel("Panel", Quad(), n);
            PaintBrush sphere = PaintBrush::Sphere(0.5f, Color::white);
            sphere.opacity = 0.5f;
            bool changed = p.surface->PaintAtPoint(sphere, c.center);
            const PaintTexture& t = *p.layer->paintTexture();
            int wrong = 0, painted = 0;
            for (int y = 0; y < n; ++y)
                for (int x = 0; x < n; ++x) {
                    bool want = (QuadPoint(x, y, n) - c.center).magnitude() <= 0.5f;
                    uint8_t a = t.GetTexel(x, y).a;
                    wrong += a != (want ? 128 : 0);
                    painted += a != 0;
                }
            EXPECT_EQ(wrong, 0) << what;
            EXPECT_EQ(changed, painted > 0) << what;
            if (c.mustPaint.x == -1) {
                EXPECT_EQ(painted, 0) << what;
                continue;
            }
            // -2 is the last texel, -3 the middle one: the edges map onto the last texel, not past it.
            auto at = [n](int v) { return v == -2 ? n - 1 : v == -3 ? n / 2 : v; };
            EXPECT_EQ(t.GetTexel(at(c.mustPaint.x), at(c.mustPaint.y)).a, 128) << what;
            Object::DestroyImmediate(p.go);
        }
    }
}

TEST(PaintableMesh, FacesSharingCoordinatesPaintATexelOncePerCall) {
    testing::World world;
    Panel p = MakePanel("Carpet", DoubleQuad());
    PaintBrush sphere = PaintBrush::Sphere(0.3f, Color::white);
    sphere.opacity = 0.5f;
    p.surface->PaintAtPoint(sphere, Vector3(0, 0, 0.005f));
    const PaintTexture& t = *p.layer->paintTexture();
    EXPECT_GT(CountAlpha(t, 128), 200);
    EXPECT_EQ(CountAlpha(t, 128) + CountAlpha(t, 0), 64 * 64);
    // The next call paints them again.
    p.surface->PaintAtPoint(sphere, Vector3(0, 0, 0.005f));
    EXPECT_EQ(t.GetTexel(32, 32).a, 192);  // 128 + 127 * 0.5
}

TEST(PaintableMesh, ScaledObjectsAreMeasuredInWorldUnits) {
    testing::World world;
    Panel small = MakePanel("Small", Quad());
    Panel big = MakePanel("Big", Quad(), 64, Vector3(10, 0, 0));
    big.go->transform()->SetLocalScale(Vector3(2, 2, 2));
    big.go->transform()->SetRotation(Quaternion::Euler(0, 0, 90));
    PaintBrush sphere = PaintBrush::Sphere(0.4f, Color::white);
    small.surface->PaintAtPoint(sphere, Vector3(0, 0, 0));
    big.surface->PaintAtPoint(sphere, Vector3(10, 0, 0));
    int a = CountAlpha(*small.layer->paintTexture(), 255), b = CountAlpha(*big.layer->paintTexture(), 255);
    EXPECT_NEAR(b, a / 4.f, a * 0.05f);
    // A sphere that does not reach the surface paints nothing.
    EXPECT_FALSE(small.surface->PaintAtPoint(sphere, Vector3(0, 0, 0.41f)));
}

TEST(PaintableMesh, PhysicsHitsPaintAtTheirTriangleOrNearestPoint) {
    testing::World world;
    Panel p = MakePanel("Panel", Quad(), 8, Vector3(0, 0, 5));
    p.go->AddComponent<MeshCollider>()->SetSharedMesh(p.go->GetComponent<MeshFilter>()->sharedMesh());
    PaintBrush dot = PaintBrush::Round(1.f, Color::red);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray(Vector3(0.55f, -0.55f, 0), Vector3::forward), hit, 100));
    ASSERT_GE(hit.triangleIndex, 0);
    EXPECT_TRUE(p.surface->Paint(dot, hit));
    const PaintTexture& t = *p.layer->paintTexture();
    EXPECT_EQ(t.GetTexel(6, 1), Color32(255, 0, 0, 255));  // uv (0.775, 0.225)
    EXPECT_EQ(CountAlpha(t, 255), 1);

    // A box collider has no triangle of this mesh: its hit paints at the nearest surface point.
    Panel boxed = MakePanel("Boxed", Quad(), 8, Vector3(0, 10, 5));
    boxed.go->AddComponent<BoxCollider>()->SetSize(Vector3(2, 2, 1));
    ASSERT_TRUE(Physics::Raycast(Ray(Vector3(-0.7f, 10.7f, 0), Vector3::forward), hit, 100));
    EXPECT_LT(hit.triangleIndex, 0);
    EXPECT_NEAR(hit.point.z, 4.5f, 1e-3f);
    EXPECT_TRUE(boxed.surface->Paint(dot, hit));
    EXPECT_EQ(boxed.layer->paintTexture()->GetTexel(1, 6), Color32(255, 0, 0, 255));  // uv (0.15, 0.85)
    // A world brush paints around the hit point itself: 0.5 in front of the face, radius 0.6.
    EXPECT_TRUE(boxed.surface->Paint(PaintBrush::Sphere(0.6f, Color::green), hit));
    EXPECT_EQ(boxed.layer->paintTexture()->GetTexel(1, 6).g, 255);
    EXPECT_EQ(boxed.layer->paintTexture()->GetTexel(6, 1).a, 0);
}

TEST(PaintableMesh, NearestAlongASegmentRespectsLayersAndGroups) {
    testing::World world;
    Panel nearPanel = MakePanel("Near", Quad(), 16, Vector3(0, 0, 2));
    Panel farPanel = MakePanel("Far", Quad(), 16, Vector3(0, 0, 4));
    farPanel.go->SetLayer(3);
    Vector3 from(0.5f, 0.5f, 0), to(0.5f, 0.5f, 10);
    PaintPick pick = PaintableMesh::PickBetween(from, to);
    ASSERT_TRUE(pick);
    EXPECT_EQ(pick.paintable.get(), nearPanel.surface);
    EXPECT_TRUE(pick.triangleHit);
    EXPECT_NEAR(pick.hit.fraction, 0.2f, 1e-5f);
    EXPECT_NEAR(pick.hit.uv.x, 0.75f, 1e-5f);
    EXPECT_FALSE(pick.physicsHit);
    pick = PaintableMesh::PickBetween(from, to, 1 << 3);
    EXPECT_EQ(pick.paintable.get(), farPanel.surface);
    EXPECT_FALSE(PaintableMesh::PickBetween(from, Vector3(0.5f, 0.5f, 1.5f)));

    // (0.5, 0.5) lies on each quad's diagonal: two triangles, one crossing each.
    PaintBrush dot = PaintBrush::Round(2.f, Color::white);
    EXPECT_EQ(PaintableMesh::PaintBetweenAll(dot, from, to), 2);
    EXPECT_EQ(nearPanel.layer->paintTexture()->GetTexel(12, 12).a, 255);
    EXPECT_EQ(farPanel.layer->paintTexture()->GetTexel(12, 12).a, 255);

    // Only the textures whose group is in the mask.
    auto* second = nearPanel.go->AddComponent<PaintableTexture>();
    second->width = second->height = 16;
    second->group = 1;
    nearPanel.layer->Clear();
    PaintableMesh::PaintBetweenNearest(dot, from, to, -1, 1 << 1);
    EXPECT_EQ(second->paintTexture()->GetTexel(12, 12).a, 255);
    EXPECT_EQ(nearPanel.layer->paintTexture()->GetTexel(12, 12).a, 0);

    // A collider that is not paintable blocks the segment.
    GameObject* wall = GameObject::Create("Wall");
    wall->transform()->SetPosition(Vector3(0, 0, 1));
    wall->AddComponent<BoxCollider>()->SetSize(Vector3(4, 4, 0.2f));
    pick = PaintableMesh::PaintBetweenNearest(dot, from, to);
    EXPECT_FALSE(pick);
    EXPECT_TRUE(pick.physicsHit);
}

TEST(PaintableMesh, PhysicsOnlyPicksPaintAtTheColliderHit) {
    testing::World world;
    // The collider reaches past the mesh: the segment meets the box but misses every triangle.
    Panel p = MakePanel("Car", Quad(), 16, Vector3(0, 0, 3));
    p.go->AddComponent<BoxCollider>()->SetSize(Vector3(6, 6, 1));
    PaintBrush sphere = PaintBrush::Sphere(1.f, Color::white);
    PaintPick pick = PaintableMesh::PaintBetweenNearest(sphere, Vector3(1.6f, 0, 0), Vector3(1.6f, 0, 10));
    ASSERT_TRUE(pick);
    EXPECT_FALSE(pick.triangleHit);
    EXPECT_TRUE(pick.physicsHit);
    EXPECT_EQ(pick.paintable.get(), p.surface);
    // The hit at (1.6, 0, 2.5) is 0.5 before the quad: the sphere reaches its right edge.
    EXPECT_GT(p.layer->paintTexture()->GetTexel(15, 8).a, 0);
    EXPECT_EQ(p.layer->paintTexture()->GetTexel(0, 8).a, 0);
}

TEST(PaintableMesh, RegistryListsEnabledPaintablesNewestFirst) {
    testing::World world;
    Panel a = MakePanel("A", Quad()), b = MakePanel("B", Quad()), c = MakePanel("C", Quad());
    auto names = [] {
        std::string s;
        for (auto* p : PaintableMesh::Enabled()) s += p->name();
        return s;
    };
    EXPECT_EQ(names(), "CBA");
    b.surface->SetEnabled(false);
    EXPECT_EQ(names(), "CA");
    b.surface->SetEnabled(true);
    EXPECT_EQ(names(), "BCA");
    a.go->SetActive(false);
    EXPECT_EQ(names(), "BC");
    Object::DestroyImmediate(c.go);
    EXPECT_EQ(names(), "B");
}

TEST(PaintableMesh, MeshChangesRebuildTheSearch) {
    testing::World world;
    Panel p = MakePanel("Rolling", Quad());
    MeshHit hit;
    ASSERT_TRUE(p.surface->Raycast(Vector3(0, 0, -1), Vector3(0, 0, 1), hit));
    auto mesh = p.go->GetComponent<MeshFilter>()->sharedMesh();
    auto v = mesh->vertices();
    for (auto& q : v) q.z = 0.5f;  // the surface moves while it stays the same mesh
    mesh->SetVertices(v);
    ASSERT_TRUE(p.surface->Raycast(Vector3(0, 0, -1), Vector3(0, 0, 1), hit));
    EXPECT_NEAR(hit.point.z, 0.5f, 1e-5f);
    EXPECT_NEAR(hit.distance, 1.5f, 1e-5f);
    // No mesh: no search, nothing painted, no crash.
    p.go->GetComponent<MeshFilter>()->SetSharedMesh(nullptr);
    EXPECT_EQ(p.surface->tree(), nullptr);
    EXPECT_FALSE(p.surface->PaintAtPoint(PaintBrush::Sphere(1.f, Color::white), Vector3::zero));
}

TEST(SphereBrush, TriggersPaintTheirTargetAtTheirOwnPosition) {
    testing::World world;
    LogCapture log;
    Panel first = MakePanel("Soap", Quad());
    Panel second = MakePanel("Wet", Quad(), 64, Vector3(0, 0, 5));
    GameObject* machine = GameObject::Create("Machine");
    auto* sphere = machine->AddComponent<SphereBrush>();
    sphere->radius = 0.25f;
    auto* nozzle = GameObject::Create("Nozzle");
    nozzle->transform()->SetParent(machine->transform());
    nozzle->transform()->SetLocalPosition(Vector3(0.5f, 0.5f, 0));
    auto* trigger = nozzle->AddComponent<BrushTrigger>();
    trigger->brush = sphere;

    EXPECT_FALSE(trigger->Fire());
    EXPECT_TRUE(log.Contains("[SphereBrush] 'Machine' has no target texture or mesh"));
    sphere->SetTarget(first.layer, first.surface);
    EXPECT_TRUE(trigger->Fire());
    const PaintTexture& soap = *first.layer->paintTexture();
    EXPECT_EQ(soap.GetTexel(48, 48).a, 255);  // uv (0.75, 0.75) is world (0.5, 0.5)
    EXPECT_EQ(soap.GetTexel(16, 16).a, 0);

    // Retargeted at run time: the next layer, on a mesh further away.
    sphere->SetTarget(second.layer, second.surface);
    machine->transform()->SetPosition(Vector3(0, 0, 5));
    first.layer->Clear();
    EXPECT_TRUE(trigger->Fire());
    EXPECT_EQ(second.layer->paintTexture()->GetTexel(48, 48).a, 255);
    EXPECT_EQ(CountAlpha(*first.layer->paintTexture(), 255), 0);

    // Switched off, neither the trigger nor the brush paints.
    trigger->SetEnabled(false);
    EXPECT_FALSE(trigger->Fire());
    trigger->SetEnabled(true);
    sphere->SetEnabled(false);
    EXPECT_FALSE(trigger->Fire());
}

TEST(BrushStroke, StampsEvenlyAcrossMoves) {
    BrushStroke stroke;
    stroke.spacing = 1.f;
    std::vector<float> xs;
    auto emit = [&](const Vector3& p) { xs.push_back(p.x); };
    stroke.Begin(Vector3(0, 0, 0), emit);
    stroke.MoveTo(Vector3(2.5f, 0, 0), emit);
    stroke.MoveTo(Vector3(2.7f, 0, 0), emit);  // too short for a stamp: carried over
    stroke.MoveTo(Vector3(4.2f, 0, 0), emit);
    std::vector<float> want = {0, 1, 2, 3, 4};
    ASSERT_EQ(xs.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(xs[i], want[i], 1e-5f);
    stroke.End();
    EXPECT_FALSE(stroke.active());
    stroke.MoveTo(Vector3(9, 0, 0), emit);  // a move without a stroke starts one
    EXPECT_NEAR(xs.back(), 9.f, 1e-6f);
}

TEST(PaintableTexture, ShowsOnItsRendererAndClonesOwnTheirPixels) {
    testing::World world;
    GameObject* go = GameObject::Create("Layer");
    go->AddComponent<MeshFilter>()->SetSharedMesh(Quad());
    auto* renderer = go->AddComponent<MeshRenderer>();
    renderer->SetSharedMaterial(Material::Create("Unlit/Transparent"));
    auto* layer = go->AddComponent<PaintableTexture>();
    EXPECT_EQ(renderer->sharedMaterial()->GetTexture("_MainTex").get(), layer->current());
    EXPECT_EQ(layer->paintTexture()->width(), 512);
    EXPECT_TRUE(layer->isActiveAndEnabled());

    GameObject* copy = Instantiate(go);
    auto* copyLayer = copy->GetComponent<PaintableTexture>();
    ASSERT_NE(copyLayer->paintTexture(), layer->paintTexture());
    copyLayer->paintTexture()->Stamp(PaintBrush::Round(8, Color::white), Vector2(4, 4));
    EXPECT_EQ(layer->paintTexture()->GetTexel(4, 4).a, 0);
    EXPECT_EQ(copy->GetComponent<MeshRenderer>()->sharedMaterial()->GetTexture("_MainTex").get(), copyLayer->current());

    // On a sprite the layer starts from the sprite's picture and keeps its size on screen.
    auto art = Texture2D::Solid(20, 10, Color::blue);
    GameObject* card = GameObject::Create("Card");
    auto* sr = card->AddComponent<SpriteRenderer>();
    sr->SetSprite(Sprite::Create(art, Rect(0, 0, 20, 10), Vector2(0.5f, 0.5f), 10.f));
    Bounds before = sr->sprite()->bounds();
    auto* cover = card->AddComponent<PaintableTexture>();
    EXPECT_EQ(cover->paintTexture()->width(), 20);
    EXPECT_EQ(cover->paintTexture()->GetTexel(3, 3), Color32(0, 0, 255, 255));
    EXPECT_EQ(sr->sprite()->texture(), cover->paintTexture()->texture());
    EXPECT_EQ(sr->sprite()->bounds().size(), before.size());
}

}  // namespace
}  // namespace engine
