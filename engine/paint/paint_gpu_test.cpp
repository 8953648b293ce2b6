// The painting layer on the headless EGL context: the GPU mirror follows the CPU pixels through
// dirty-rectangle uploads, and the GPU coverage measure agrees with the CPU one.
#include <gtest/gtest.h>

#include "engine/core/application.h"
#include "engine/paint/paint_texture.h"
#include "engine/render/context.h"
#include "engine/render/graphics.h"
#include "engine/testing/world.h"

namespace engine {
namespace {

// Gives each test a headless graphics context and a fresh world, and skips where no context can be
// made. After a skip world_ is still null, which TearDown's reset() accepts.
class PaintGpuTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        if (!GraphicsContext::CreateHeadless(&why)) GTEST_SKIP() << "no headless OpenGL 3.3 context: " << why;
        Screen::SetResolution(64, 64);
        world_ = std::make_unique<testing::World>();
    }
    void TearDown() override { world_.reset(); }

    std::vector<uint8_t> GpuPixels(Texture2D& t) {
        AsyncGPUReadbackRequest got;
        // The callback writes to a local by reference, so the wait below must finish before this
        // function returns.
        AsyncGPUReadback::Request(&t, [&](const AsyncGPUReadbackRequest& r) { got = r; });
        AsyncGPUReadback::WaitAllRequests();
        EXPECT_FALSE(got.hasError);
        return got.data;
    }

    std::unique_ptr<testing::World> world_;
};

TEST_F(PaintGpuTest, TheMirrorFollowsEveryStampThroughItsRectangle) {
    auto t = PaintTexture::Create(64, 48);
    // Uploads the blank texture first, so the stamps below reach the GPU as changes to an existing
    // mirror.
    t->Apply();
    PaintBrush b = PaintBrush::Round(10.f, Color(1, 0.5f, 0, 1));
    b.hardness = 0.3f;
    t->Stamp(b, Vector2(10, 10));
    // Radius 5 around (60, 45) would reach x = 65 and y = 50; the texture ends at 63 and 47.
    t->Stamp(b, Vector2(60, 45));  // clipped at a corner
    world_->Frame();               // the frame loop uploads what changed
    EXPECT_FALSE(t->pendingUpload());
    auto cpu = t->pixels();
    auto gpu = GpuPixels(*t->texture());
    // Must hold before std::equal, which reads as many bytes from gpu as cpu has.
    ASSERT_EQ(gpu.size(), cpu.size());
    EXPECT_TRUE(std::equal(cpu.begin(), cpu.end(), gpu.begin()));

    auto mask = PaintTexture::Create(30, 7, PaintFormat::R8, Color::white);  // rows not a multiple of 4 bytes
    mask->Apply();
    PaintBrush scrape = PaintBrush::Round(5.f, Color::white);
    scrape.blend = PaintBlend::Subtract;
    mask->Stamp(scrape, Vector2(20, 3));
    mask->Apply();
    auto m = GpuPixels(*mask->texture());
    // The readback holds four bytes per texel even for a one-channel mask, so the loop below
    // compares every fourth byte, the red one. Rows of 30 bytes would come out sheared if the
    // upload assumed OpenGL's default 4-byte row alignment.
    ASSERT_EQ(m.size(), 30u * 7u * 4u);
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 30; ++x) EXPECT_EQ(m[(y * 30 + x) * 4], mask->GetTexel(x, y).r) << x << "," << y;
}

TEST_F(PaintGpuTest, GpuCoverageAgreesWithTheCpuAndKeepsItsTag) {
    auto t = PaintTexture::Create(200, 120);
    PaintBrush soft = PaintBrush::Round(90.f, Color::white);
    soft.hardness = 0.f;
    t->Stamp(soft, Vector2(60, 60));
    // Radius 15 around (190, 10) runs over the right and bottom edges, so clipped paint is
    // measured too.
    t->Stamp(PaintBrush::Round(30.f, Color::white), Vector2(190, 10));
    CoverageRequest ask{.side = 32, .tag = 42};
    CoverageResult cpu = t->MeasureCoverage(ask);
    bool done = false;
    CoverageResult gpu;
    uint64_t id = t->RequestCoverage(ask, [&](const CoverageResult& r) {
        gpu = r;
        done = true;
    });
    EXPECT_FALSE(done);
    // A pending readback shows that this request took the GPU path; otherwise the CPU measure
    // would be compared with itself.
    EXPECT_EQ(AsyncGPUReadback::pendingCount(), 1) << "measured on the GPU, read back asynchronously";
    ASSERT_TRUE(world_->RunUntil([&] { return done; }, 10));
    EXPECT_FALSE(gpu.hasError);
    EXPECT_EQ(gpu.id, id);
    EXPECT_EQ(gpu.tag, 42);
    ASSERT_EQ(gpu.width, 32);
    ASSERT_EQ(gpu.height, 32);
    EXPECT_NEAR(gpu.coverage, cpu.coverage, 1.f / 255.f);
    // The tolerance is a little over half a byte step, the most that rounding a cell to a byte can
    // move it.
    for (size_t i = 0; i < cpu.cells.size(); ++i) EXPECT_NEAR(gpu.cells[i], cpu.cells[i], 0.6f / 255.f) << i;

    // One-channel masks measure their value; a clear before the answer marks it stale.
    auto mask = PaintTexture::Create(64, 64, PaintFormat::R8, Color(0.4f, 0, 0, 1));
    // Without this reset the wait below would end at once, with `gpu` still holding the first
    // answer.
    done = false;
    mask->RequestCoverage({.side = 16}, [&](const CoverageResult& r) {
        gpu = r;
        done = true;
    });
    // Changing the clear colour after the request counts as a clear. The answer still reports the
    // old value, 0.4 x 255 = 102, but is marked stale.
    mask->SetClearColor(Color::white);
    ASSERT_TRUE(world_->RunUntil([&] { return done; }, 10));
    EXPECT_NEAR(gpu.coverage, 102 / 255.f, 1e-3f);
    EXPECT_TRUE(gpu.clearedSince);
}

}  // namespace
}  // namespace engine
