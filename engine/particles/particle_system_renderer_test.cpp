/*
 * Checks the renderer's geometry by placing particles at known positions and comparing corners,
 * centres and bounds with values worked out by hand. The fixture keeps the system from playing by
 * itself, so the quads come only from what Place puts in. The second test also follows the switch
 * between camera and overlay drawing, which depends on a frame running after the parent changes.
 */
#include "engine/particles/particle_system_renderer.h"

#include <vector>

#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/particles/particles.h"
#include "engine/testing/world.h"
#include "engine/ui/canvas.h"

namespace engine {
namespace {

class ParticleRendererTest : public ::testing::Test {
protected:
    // The object stays inactive until both components are on it and playOnAwake is off; otherwise
    // the system could start emitting particles of its own.
    void SetUp() override {
        go_ = GameObject::Create("Fx");
        go_->SetActive(false);
        ps_ = go_->AddComponent<ParticleSystem>();
        ps_->main.playOnAwake = false;
        renderer_ = go_->AddComponent<ParticleSystemRenderer>();
        go_->SetActive(true);
    }
    // Replaces whatever particles the system had. Remaining and start lifetime are equal, so each
    // particle is at the very start of its life.
    void Place(std::vector<Vector3> positions, float size, float rotation = 0.f) {
        std::vector<Particle> ps;
        for (const Vector3& p : positions) {
            Particle q;
            q.position = p;
            q.startSize = size;
            q.rotation = rotation;
            q.startColor = Color32(255, 0, 0, 255);
            q.startLifetime = q.remainingLifetime = 1.f;
            ps.push_back(q);
        }
        ps_->SetParticles(ps);
    }
    // The corner offsets cancel out in the mean, so this gives the centre back whatever the quad's
    // size or rotation.
    static Vector3 Centre(const std::vector<BatchVertex>& v, int quad) {
        Vector3 c;
        for (int i = 0; i < 4; ++i) c += v[quad * 4 + i].position;
        return c / 4.f;
    }

    testing::World world_;
    GameObject* go_ = nullptr;
    ParticleSystem* ps_ = nullptr;
    ParticleSystemRenderer* renderer_ = nullptr;
};

TEST_F(ParticleRendererTest, BillboardsFaceTheViewAtTheParticles) {
    go_->transform()->SetPosition(Vector3(5.f, 0.f, 0.f));
    go_->transform()->SetLocalScale(Vector3(2.f, 2.f, 2.f));
    Place({Vector3(0.f, 0.f, 0.f), Vector3(1.f, 2.f, 3.f)}, 1.f);
    std::vector<BatchVertex> v;
    std::vector<uint32_t> idx;
    // A camera looking down -x: its right is +z and up is +y.
    renderer_->BuildQuads(Vector3(0.f, 0.f, 1.f), Vector3(0.f, 1.f, 0.f), Vector3(-1.f, 0.f, 0.f), v, idx);
    ASSERT_EQ(v.size(), 8u);
    ASSERT_EQ(idx.size(), 12u);
    EXPECT_EQ(Centre(v, 0), Vector3(5.f, 0.f, 0.f));
    // Scale 2 and then the offset: (1, 2, 3) * 2 + (5, 0, 0) = (7, 4, 6).
    EXPECT_EQ(Centre(v, 1), Vector3(7.f, 4.f, 6.f)) << "local simulation follows the object's pose and scale";
    // Scaled size 2: corners one unit off the centre along the view's right and up.
    EXPECT_EQ(v[0].position, Vector3(5.f, -1.f, -1.f));
    EXPECT_EQ(v[2].position, Vector3(5.f, 1.f, 1.f));
    EXPECT_EQ(v[0].color, Color32(255, 0, 0, 255));
    EXPECT_EQ(v[2].uv, Vector2(1.f, 1.f));

    Place({Vector3::zero}, 2.f, 90.f);
    // Back to scale 1, so size 2 again gives a half extent of 1. The object still stands at x = 5,
    // which puts the unrotated bottom-left corner at (4, -1) and the rotated one at (6, -1).
    go_->transform()->SetLocalScale(Vector3::one);
    renderer_->BuildQuads(Vector3(1.f, 0.f, 0.f), Vector3(0.f, 1.f, 0.f), Vector3(0.f, 0.f, 1.f), v, idx);
    ASSERT_EQ(v.size(), 4u);
    // A quarter turn puts the bottom-left corner at the bottom-right.
    EXPECT_NEAR(v[0].position.x, 6.f, 1e-5f);
    EXPECT_NEAR(v[0].position.y, -1.f, 1e-5f);
}

TEST_F(ParticleRendererTest, SubmitAndScreenQuadsAndBounds) {
    ps_->main.simulationSpace = ParticleSystemSimulationSpace::World;
    // The middle particle is listed last, so the bounds can't simply come from the first and last
    // entries.
    Place({Vector3(100.f, 50.f, 0.f), Vector3(300.f, 80.f, 0.f), Vector3(200.f, 60.f, 0.f)}, 20.f);

    RenderView view;
    DrawList list;
    renderer_->Submit(view, list);
    EXPECT_EQ(list.size(), 1u) << "one batch for the whole system";
    EXPECT_EQ(list.vertices().size(), 12u);
    EXPECT_EQ(list.indices().size(), 18u);

    Bounds b = renderer_->bounds();
    // The centres span x 100 to 300 and y 50 to 80; half of size 20 adds 10 on each side, z
    // included.
    EXPECT_EQ(b.min(), Vector3(90.f, 40.f, -10.f));
    EXPECT_EQ(b.max(), Vector3(310.f, 90.f, 10.f));

    // In an overlay canvas world units are pixels; screen quads stay upright.
    std::vector<BatchVertex> v;
    std::vector<uint32_t> idx;
    renderer_->BuildScreenQuads(Matrix4x4::identity, v, idx);
    ASSERT_EQ(v.size(), 12u);
    // The first particle is at (100, 50), and its corners lie 10 pixels away on each axis.
    EXPECT_EQ(v[0].position, Vector3(90.f, 40.f, 0.f));
    EXPECT_EQ(v[2].position, Vector3(110.f, 60.f, 0.f));

    renderer_->screenSpaceOverlay = true;
    DrawList none;
    renderer_->Submit(view, none);
    EXPECT_EQ(none.size(), 0u) << "overlay particles are not drawn by cameras";

    // Under an overlay canvas the renderer finds that out by itself at the next frame.
    renderer_->screenSpaceOverlay = false;
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    go_->transform()->SetParent(canvas->transform());
    // Changing the parent does not touch the flag; PrepareFrame has to run first, which the next
    // frame sees to.
    EXPECT_FALSE(renderer_->drawsInScreenOverlay());
    world_.Frame();
    EXPECT_TRUE(renderer_->drawsInScreenOverlay());
    go_->transform()->SetParent(nullptr);
    world_.Frame();
    EXPECT_FALSE(renderer_->drawsInScreenOverlay());

    // Set on the source just before cloning, so the clone can only have it through the copied
    // settings.
    renderer_->screenSpaceOverlay = true;
    GameObject* copy = Instantiate(go_);
    auto* cloneRenderer = copy->GetComponent<ParticleSystemRenderer>();
    ASSERT_NE(cloneRenderer, nullptr);
    EXPECT_TRUE(cloneRenderer->screenSpaceOverlay);
    world_.Frame();  // both renderers' overlay hooks run without a device
}

}  // namespace
}  // namespace engine
