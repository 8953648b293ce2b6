// Coverage: the box-downsample measure of known patterns, and the asynchronous answer that arrives on a
// later frame tagged with its request.
#include <functional>

#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/paint/paint_system.h"
#include "engine/paint/paint_texture.h"
#include "engine/testing/world.h"

namespace engine {
namespace {

// Texels are white throughout, so the pattern lives in alpha alone, the channel coverage measures
// by default on RGBA textures.
std::shared_ptr<PaintTexture> Pattern(int w, int h, const std::function<uint8_t(int, int)>& alpha) {
    auto t = PaintTexture::Create(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) t->SetTexel(x, y, Color32(255, 255, 255, alpha(x, y)));
    return t;
}

TEST(PaintCoverage, KnownPatternsMeasureTheirMean) {
    struct Case {
        const char* what;
        std::function<uint8_t(int, int)> alpha;
        float coverage;
        std::vector<float> cells;  // 4 x 4, rows from the bottom
    };
    // On a 64 x 64 texture, side 4 makes cells of 16 x 16 = 256 texels. "left half" (x < 32)
    // therefore fills columns 0 and 1 of each row. The single texel at (63, 63) falls in column 3,
    // row 3, which is index 15: it is 1/256 of that cell and 1/4096 of the whole. Alpha 51 is 51 /
    // 255 = 0.2.
    const std::vector<Case> cases = {
        {"clear", [](int, int) { return 0; }, 0.f, std::vector<float>(16, 0.f)},
        {"full", [](int, int) { return 255; }, 1.f, std::vector<float>(16, 1.f)},
        {"left half",
         [](int x, int) { return x < 32 ? 255 : 0; },
         0.5f,
         {1, 1, 0, 0, 1, 1, 0, 0, 1, 1, 0, 0, 1, 1, 0, 0}},
        {"checkerboard", [](int x, int y) { return ((x + y) & 1) ? 255 : 0; }, 0.5f, std::vector<float>(16, 0.5f)},
        {"bottom-left quarter",
         [](int x, int y) { return x < 32 && y < 32 ? 255 : 0; },
         0.25f,
         {1, 1, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"one texel",
         [](int x, int y) { return x == 63 && y == 63 ? 255 : 0; },
         1.f / 4096.f,
         {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1.f / 256.f}},
        {"half alpha", [](int, int) { return 51; }, 0.2f, std::vector<float>(16, 0.2f)},
    };
    for (const Case& c : cases) {
        auto t = Pattern(64, 64, c.alpha);
        CoverageResult r = t->MeasureCoverage({.side = 4});
        EXPECT_FALSE(r.hasError) << c.what;
        EXPECT_NEAR(r.coverage, c.coverage, 1e-6f) << c.what;
        // These are ASSERTs because the loop below indexes 16 cells; a smaller grid has to end the
        // test first.
        ASSERT_EQ(r.width, 4) << c.what;
        ASSERT_EQ(r.height, 4) << c.what;
        for (int i = 0; i < 16; ++i) EXPECT_NEAR(r.cells[i], c.cells[i], 1e-6f) << c.what << " cell " << i;
        // The call without a grid has to report the same mean as the 4 x 4 measure.
        EXPECT_NEAR(t->Coverage(), c.coverage, 1e-6f) << c.what;
    }
}

// 100 / 32 and 60 / 32 are not whole, so cells cover different numbers of texels. A plain average
// of the cell values would give texels in small cells too much weight; the total has to weigh each
// cell by its area.
TEST(PaintCoverage, UnevenCellsStillGiveTheExactMean) {
    // 100 x 60 through 32 x 32 cells: cells of 3 and 4 texels, one diagonal band painted.
    auto t = Pattern(100, 60, [](int x, int y) { return x > y && x < y + 30 ? 255 : 0; });
    // Counted with the pattern's own condition. Each row paints x from y + 1 to y + 29, which is
    // 29 texels and never reaches the right edge, so 60 rows give 1740 and a mean of 1740 / 6000 =
    // 0.29.
    int painted = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 100; ++x) painted += x > y && x < y + 30;
    CoverageResult r = t->MeasureCoverage({.side = 32});
    EXPECT_EQ(r.width, 32);
    EXPECT_EQ(r.height, 32);
    EXPECT_NEAR(r.coverage, painted / 6000.f, 1e-6f);
    // A side past the texture's size takes one cell per texel.
    CoverageResult fine = t->MeasureCoverage({.side = 128});
    EXPECT_EQ(fine.width, 100);
    EXPECT_EQ(fine.height, 60);
    // With one cell per texel a cell is exactly 0 or 1, so exact comparison works. In row 0 the
    // band covers x = 1 to 29: column 5 is painted, column 0 is not.
    EXPECT_EQ(fine.cells[0 * 100 + 5], 1.f);
    EXPECT_EQ(fine.cells[0 * 100 + 0], 0.f);
    // A side of 0 is raised to one cell instead of giving an empty grid.
    EXPECT_EQ(t->MeasureCoverage({.side = 0}).width, 1);
}

TEST(PaintCoverage, ChannelsOfRgbaAndOneChannelTextures) {
    // The colours are chosen to land on whole bytes: 0.2 x 255 = 51 here and 0.6 x 255 = 153 for
    // the mask below. The expected values can then be written as byte / 255.
    auto rgba = PaintTexture::Create(2, 2, PaintFormat::RGBA32, Color(1, 0, 0, 0.2f));
    EXPECT_NEAR(rgba->Coverage(), 51 / 255.f, 1e-6f);  // alpha by default
    EXPECT_NEAR(rgba->Coverage(0), 1.f, 1e-6f);
    EXPECT_NEAR(rgba->Coverage(1), 0.f, 1e-6f);
    auto mask = PaintTexture::Create(2, 2, PaintFormat::R8, Color(0.6f, 0, 0, 1));
    EXPECT_NEAR(mask->Coverage(), 153 / 255.f, 1e-6f);  // the value
    EXPECT_NEAR(mask->Coverage(3), 1.f, 1e-6f);         // a mask's alpha is full
    // A mask stores a single value, read as red; its blue counts as 0.
    EXPECT_NEAR(mask->Coverage(2), 0.f, 1e-6f);
}

// Has no behaviour of its own; it exists to be named as a request's owner and then destroyed.
class Owner : public Behaviour {
public:
    Owner() = default;
    Owner(const Owner&) = default;
};

TEST(PaintCoverage, AnswersArriveOnALaterFrameTaggedWithTheirRequest) {
    testing::World world;
    auto t = PaintTexture::Create(32, 32);
    std::vector<CoverageResult> got;
    auto keep = [&](const CoverageResult& r) { got.push_back(r); };
    uint64_t first = t->RequestCoverage({.side = 8, .tag = 7}, keep);
    // The disc's radius is 32 and the farthest texel, (0, 0), lies about 22.6 from the centre, so
    // the hard white stamp fills the layer. That is why the second answer can be compared with
    // exactly 1, while the first must still report the clear layer.
    t->Stamp(PaintBrush::Round(64.f, Color::white), Vector2(16, 16));  // after the request: not in its answer
    uint64_t second = t->RequestCoverage({.side = 8, .tag = 8}, keep);
    EXPECT_NE(first, second);
    EXPECT_TRUE(got.empty()) << "never inside the request's own frame";
    world.Frame();
    // Both answers come in the same frame, in the order they were requested; the indexes below
    // rely on that.
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].id, first);
    EXPECT_EQ(got[0].tag, 7);
    EXPECT_FALSE(got[0].hasError);
    EXPECT_EQ(got[0].coverage, 0.f);
    EXPECT_EQ(got[1].id, second);
    EXPECT_EQ(got[1].tag, 8);
    EXPECT_EQ(got[1].coverage, 1.f);
    EXPECT_FALSE(got[1].clearedSince);
    world.Frame();
    EXPECT_EQ(got.size(), 2u) << "each answer comes once";
}

TEST(PaintCoverage, StaleAnswersAreMarkedAndAnswersForGoneOwnersAreDropped) {
    testing::World world;
    auto t = PaintTexture::Create(16, 16, PaintFormat::RGBA32, Color::white);
    std::vector<CoverageResult> got;
    auto keep = [&](const CoverageResult& r) { got.push_back(r); };
    // A layer cleared before the answer arrives (the next carpet came in): the answer says so.
    uint64_t stale = t->RequestCoverage({.tag = 1}, keep);
    // The clear falls between two requests, so the first answer is marked and the second, asked
    // afterwards, is not.
    t->Clear();
    uint64_t fresh = t->RequestCoverage({.tag = 2}, keep);
    // An answer whose owner is destroyed meanwhile is not delivered.
    GameObject* go = GameObject::Create("Asker");
    Owner* owner = go->AddComponent<Owner>();
    // The owner is held through a Ref, which lets the layer notice that the object has gone by the
    // time the answer is due.
    t->RequestCoverage({.tag = 3, .owner = Ref<Object>(owner)}, keep);
    Object::DestroyImmediate(go);
    // An answer asked for from inside an answer waits for the next frame.
    t->RequestCoverage({.tag = 4}, [&](const CoverageResult& r) {
        got.push_back(r);
        t->RequestCoverage({.tag = 5}, keep);
    });
    world.Frame();
    // Tags 1, 2 and 4 have arrived. Tag 3 was dropped with its owner, and tag 5 was only requested
    // during this frame.
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0].id, stale);
    EXPECT_TRUE(got[0].clearedSince);
    EXPECT_EQ(got[1].id, fresh);
    EXPECT_FALSE(got[1].clearedSince);
    EXPECT_EQ(got[2].tag, 4);
    world.Frame();
    // Exactly one more answer: tag 5 arrives now, and tag 3 was dropped for good, not just
    // delayed.
    ASSERT_EQ(got.size(), 4u);
    EXPECT_EQ(got[3].tag, 5);
}

}  // namespace
}  // namespace engine
