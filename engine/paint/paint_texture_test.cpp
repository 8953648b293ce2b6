// Paint textures on the CPU: blend arithmetic, footprints against the edges, the uv mapping, the start
// state and the throttled upload.
#include "engine/paint/paint_texture.h"

#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/testing/world.h"

namespace engine {
namespace {

// A one-texel brush on a texel centre paints that texel alone, at full footprint strength.
PaintBrush Dot(Color c, PaintBlend blend, float opacity) {
    PaintBrush b = PaintBrush::Round(1.f, c);
    b.blend = blend;
    b.opacity = opacity;
    return b;
}

TEST(PaintTexture, BlendModesOnRgbaTexels) {
    struct Case {
        const char* what;
        PaintBlend blend;
        Color32 before;
        Color color;
        float opacity;
        Color32 after;
    };
    const Case cases[] = {
        {"normal over opaque mixes", PaintBlend::Normal, {0, 0, 255, 255}, Color::red, 0.5f, {128, 0, 128, 255}},
        {"normal over clear keeps the colour", PaintBlend::Normal, {0, 0, 0, 0}, Color::red, 0.5f, {255, 0, 0, 128}},
        {"normal weighs by colour alpha",
         PaintBlend::Normal,
         {255, 255, 255, 255},
         Color(0, 1, 0, 0.5f),
         1.f,
         {128, 255, 128, 255}},
        {"normal never lowers alpha", PaintBlend::Normal, {10, 20, 30, 200}, Color(1, 1, 1, 0), 1.f, {10, 20, 30, 200}},
        {"replace moves toward the colour",
         PaintBlend::Replace,
         {200, 100, 0, 255},
         Color::clear,
         0.25f,
         {150, 75, 0, 191}},
        {"replace at full strength sets it",
         PaintBlend::Replace,
         {1, 2, 3, 4},
         Color(0.2f, 0.4f, 0.6f, 0.8f),
         1.f,
         {51, 102, 153, 204}},
        {"add holds at 255",
         PaintBlend::Add,
         {200, 100, 0, 10},
         Color(100 / 255.f, 100 / 255.f, 100 / 255.f, 100 / 255.f),
         1.f,
         {255, 200, 100, 110}},
        {"subtract holds at 0", PaintBlend::Subtract, {200, 100, 50, 255}, Color::white, 0.5f, {73, 0, 0, 128}},
        {"multiply darkens", PaintBlend::Multiply, {200, 100, 50, 255}, Color(0.5f, 1, 0, 1), 1.f, {100, 100, 0, 255}},
        {"multiply by half strength",
         PaintBlend::Multiply,
         {200, 100, 50, 255},
         Color(0.5f, 1, 0, 1),
         0.5f,
         {150, 100, 25, 255}},
        {"erase lowers alpha only", PaintBlend::Erase, {10, 20, 30, 200}, Color::red, 0.25f, {10, 20, 30, 150}},
    };
    for (const Case& c : cases) {
        auto t = PaintTexture::Create(3, 3);
        t->SetTexel(1, 1, c.before);
        bool changed = t->Stamp(Dot(c.color, c.blend, c.opacity), Vector2(1, 1));
        EXPECT_EQ(t->GetTexel(1, 1), c.after) << c.what;
        EXPECT_EQ(changed, !(c.before == c.after)) << c.what;
        EXPECT_EQ(t->GetTexel(0, 1), Color32(0, 0, 0, 0)) << c.what << ": the neighbour is untouched";
    }
}

TEST(PaintTexture, BlendModesOnOneChannelMasks) {
    struct Case {
        PaintBlend blend;
        uint8_t before;
        Color color;
        float opacity;
        uint8_t after;
    };
    const Case cases[] = {
        {PaintBlend::Normal, 0, Color::white, 0.5f, 128},
        {PaintBlend::Normal, 0, Color(1, 1, 1, 0.5f), 1.f, 128},
        {PaintBlend::Replace, 200, Color::black, 0.25f, 150},
        {PaintBlend::Add, 200, Color::white, 0.5f, 255},
        {PaintBlend::Subtract, 200, Color::white, 1.f, 0},
        {PaintBlend::Subtract, 200, Color::white, 0.5f, 73},
        {PaintBlend::Multiply, 200, Color(0.5f, 0, 0, 1), 1.f, 100},
        {PaintBlend::Erase, 200, Color::black, 0.5f, 100},
    };
    for (const Case& c : cases) {
        auto t = PaintTexture::Create(3, 3, PaintFormat::R8);
        t->SetTexel(1, 1, Color32(c.before, 0, 0, 255));
        t->Stamp(Dot(c.color, c.blend, c.opacity), Vector2(1, 1));
        EXPECT_EQ(t->GetTexel(1, 1).r, c.after) << static_cast<int>(c.blend) << " from " << int(c.before);
        EXPECT_EQ(t->pixels().size(), 9u);
    }
}

// Texels a hard round brush of radius r centred at (cx, cy) must cover, by brute force.
std::vector<bool> Disc(int w, int h, float cx, float cy, float r) {
    std::vector<bool> in(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            in[static_cast<size_t>(y) * w + x] = (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
    return in;
}

TEST(PaintTexture, FootprintsAreClippedAtEdgesAndCorners) {
    struct Case {
        const char* where;
        Vector2 center;
    };
    const Case cases[] = {{"middle", {16, 16}},          {"left edge", {0, 16}},
                          {"top edge", {16, 30}},        {"bottom-left", {0, 0}},
                          {"top-right", {28, 30}},       {"right edge", {27, 9}},
                          {"past the corner", {-3, -3}}, {"between texels", {5.5f, 7.25f}},
                          {"far outside", {-20, 5}}};
    // Widths that are and are not a multiple of the four texels painted at a time.
    const int sizes[][2] = {{32, 32}, {29, 31}};
    for (auto [w, h] : sizes)
        for (PaintFormat format : {PaintFormat::RGBA32, PaintFormat::R8})
            for (const Case& c : cases) {
                std::string what = std::string(c.where) + " on " + std::to_string(w) + "x" + std::to_string(h) +
                                   (format == PaintFormat::R8 ? " R8" : " RGBA");
                auto t = PaintTexture::Create(w, h, format);
                t->texture()->ClearDirty();
                bool changed = t->Stamp(PaintBrush::Round(9.f, Color::red), c.center);
                auto expected = Disc(w, h, c.center.x, c.center.y, 4.5f);
                int painted = 0, wrong = 0, xMin = 99, xMax = -1, yMin = 99, yMax = -1;
                for (int y = 0; y < h; ++y)
                    for (int x = 0; x < w; ++x) {
                        bool on = t->GetTexel(x, y).r == 255;
                        wrong += on != expected[static_cast<size_t>(y) * w + x];
                        if (on)
                            xMin = std::min(xMin, x), xMax = std::max(xMax, x), yMin = std::min(yMin, y),
                            yMax = std::max(yMax, y), ++painted;
                    }
                EXPECT_EQ(wrong, 0) << what;
                EXPECT_EQ(changed, painted > 0) << what;
                EXPECT_EQ(t->pixels().size(), static_cast<size_t>(w * h * t->bytesPerTexel())) << what;
                if (painted) {
                    // The upload covers what changed and stays inside the texture.
                    auto [r0, r1] = t->texture()->dirtyRows();
                    auto [c0, c1] = t->texture()->dirtyColumns();
                    EXPECT_LE(r0, yMin) << what;
                    EXPECT_GE(r1, yMax) << what;
                    EXPECT_LE(c0, xMin) << what;
                    EXPECT_GE(c1, xMax) << what;
                    EXPECT_GE(r0, 0) << what;
                    EXPECT_LT(r1, h) << what;
                    EXPECT_GE(c0, 0) << what;
                    EXPECT_LT(c1, w) << what;
                } else {
                    EXPECT_FALSE(t->pendingUpload()) << what;
                }
            }
}

TEST(PaintTexture, TurnedEllipsesAndShapesFollowTheirFootprint) {
    // A 12 x 2 ellipse turned a quarter turn stands upright.
    auto t = PaintTexture::Create(32, 32);
    PaintBrush tall = PaintBrush::Round(1.f, Color::white);
    tall.size = Vector2(12.f, 2.f);
    tall.angle = 90.f;
    t->Stamp(tall, Vector2(10, 10));
    EXPECT_EQ(t->GetTexel(10, 15).a, 255);
    EXPECT_EQ(t->GetTexel(10, 5).a, 255);
    EXPECT_EQ(t->GetTexel(14, 10).a, 0);
    EXPECT_EQ(t->GetTexel(10, 17).a, 0);

    // A 2x2 shape opaque only at its top-right texel, stretched over 8x8 texels at a corner.
    auto shape = Texture2D::Create(2, 2);
    shape->SetPixel(1, 1, Color::white);
    PaintBrush stamp = PaintBrush::Textured(shape, Color::blue, 4.f);
    EXPECT_EQ(stamp.size, Vector2(8, 8));
    auto s = PaintTexture::Create(16, 16);
    s->Stamp(stamp, Vector2(0, 0));  // covers texels -4..4: only the top-right quarter lands inside
    EXPECT_EQ(s->GetTexel(3, 3), Color32(0, 0, 255, 255));
    EXPECT_EQ(s->GetTexel(0, 0).a, 64);  // halfway up the bilinear ramp between the quadrants
    EXPECT_EQ(s->GetTexel(5, 5).a, 0);   // past the brush
}

TEST(PaintTexture, UvOneMapsToTheLastTexelNotPastIt) {
    auto t = PaintTexture::Create(8, 4);
    struct Case {
        Vector2 uv;
        Vector2 texel;
    };
    const Case cases[] = {
        {{0, 0}, {0, 0}},       {{1, 1}, {7, 3}},         {{0.5f, 0.5f}, {3.5f, 1.5f}}, {{1.0625f, 0.125f}, {7, 0}},
        {{-0.3f, 2.f}, {0, 3}}, {{NAN, INFINITY}, {0, 0}}};
    for (const Case& c : cases) EXPECT_EQ(t->UVToTexel(c.uv), c.texel) << c.uv.x << "," << c.uv.y;
    // A one-texel brush at uv (1, 1) paints the top-right texel and nothing else.
    t->StampUV(PaintBrush::Round(1.f, Color::white), Vector2(1, 1));
    int painted = 0;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x) painted += t->GetTexel(x, y).a != 0;
    EXPECT_EQ(painted, 1);
    EXPECT_EQ(t->GetTexel(7, 3).a, 255);
}

TEST(PaintTexture, SoftBrushesFallOffToTheRim) {
    auto t = PaintTexture::Create(64, 1, PaintFormat::R8, Color::white);
    PaintBrush soft = PaintBrush::Round(40.f, Color::white);  // radius 20
    soft.blend = PaintBlend::Subtract;
    soft.hardness = 0.f;
    t->Stamp(soft, Vector2(30, 0));
    EXPECT_EQ(t->GetTexel(30, 0).r, 0);    // the centre loses 255
    EXPECT_EQ(t->GetTexel(41, 0).r, 140);  // 0.55 of the radius out: 255 - 255 * 0.45
    EXPECT_EQ(t->GetTexel(50, 0).r, 255);  // the rim loses nothing
    soft.hardness = 0.5f;
    auto h = PaintTexture::Create(64, 1, PaintFormat::R8, Color::white);
    h->Stamp(soft, Vector2(30, 0));
    EXPECT_EQ(h->GetTexel(39, 0).r, 0);    // inside the hard core
    EXPECT_EQ(h->GetTexel(46, 0).r, 153);  // 0.8 out: 0.4 of the way from the rim to the core
}

// A coat over texels of the brush's own colour keeps the colour to the bit and thickens the cover by the
// normal blend, whether or not a channel of the colour sits on a half (which takes the general mix).
TEST(PaintTexture, ACoatOverItsOwnColourThickensTheCoverOnly) {
    struct Case {
        const char* what;
        Color brush;
        Color32 fill;  // the brush's colour as texels hold it, partly covered
    };
    const Case cases[] = {
        {"an opaque colour", Color::red, {255, 0, 0, 100}},
        {"a translucent colour", Color(0.2f, 0.6f, 1.f, 0.5f), {51, 153, 255, 40}},
        {"a channel on a half", Color(0.5f, 0.f, 1.f, 1.f), {128, 0, 255, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto t = PaintTexture::Create(16, 16, PaintFormat::RGBA32, c.fill);
        PaintBrush soft = PaintBrush::Round(12.f, c.brush);
        soft.hardness = 0.3f;
        soft.opacity = 0.5f;
        EXPECT_TRUE(t->Stamp(soft, Vector2(8, 8)));
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                Color32 now = t->GetTexel(x, y);
                ASSERT_EQ(Color32(now.r, now.g, now.b, 0), Color32(c.fill.r, c.fill.g, c.fill.b, 0)) << x << "," << y;
                ASSERT_GE(now.a, c.fill.a) << x << "," << y;
            }
        // The centre, at full strength: cover + (255 - cover) * opacity * the colour's alpha.
        const float as = 0.5f * c.brush.a;
        EXPECT_EQ(t->GetTexel(8, 8).a, static_cast<int>(as * 255.f + c.fill.a * (1.f - as) + 0.5f));
        EXPECT_EQ(t->GetTexel(0, 0).a, c.fill.a);  // past the rim
    }
}

TEST(PaintTexture, BadBrushesLogOnceAndPaintNothing) {
    LogCapture log;
    auto t = PaintTexture::Create(8, 8);
    PaintBrush b = PaintBrush::Round(0.f, Color::white);
    EXPECT_FALSE(t->Stamp(b, Vector2(4, 4)));
    EXPECT_FALSE(t->Stamp(b, Vector2(4, 4)));
    EXPECT_FALSE(t->Stamp(PaintBrush::Round(3.f, Color::white), Vector2(NAN, 2)));
    EXPECT_EQ(log.Count("[PaintTexture] a brush size must be positive"), 1);
    EXPECT_TRUE(log.Contains("[PaintTexture] a stamp position is not a number"));
    EXPECT_EQ(t->GetTexel(4, 4).a, 0);
    // Sizes that cannot be painted fall back to one texel.
    auto tiny = PaintTexture::Create(0, -3);
    EXPECT_EQ(tiny->width(), 1);
    EXPECT_EQ(tiny->height(), 1);
    EXPECT_TRUE(log.Contains("[PaintTexture] size 0x-3 cannot be painted"));
}

TEST(PaintTexture, LinesLeaveNoGapsAndCountTheirStamps) {
    auto t = PaintTexture::Create(40, 8);
    PaintBrush b = PaintBrush::Round(2.f, Color::white);  // radius 1: spacing 0.25 gives a stamp per texel
    int stamps = t->StampLine(b, Vector2(2, 4), Vector2(30, 4));
    EXPECT_EQ(stamps, 29);
    for (int x = 2; x <= 30; ++x) EXPECT_EQ(t->GetTexel(x, 4).a, 255) << x;
    EXPECT_EQ(t->GetTexel(32, 4).a, 0);
    EXPECT_EQ(t->StampLine(b, Vector2(5, 5), Vector2(5, 5)), 1);
}

TEST(PaintTexture, ClearGoesBackToTheStartState) {
    auto t = PaintTexture::Create(4, 4, PaintFormat::RGBA32, Color(0, 0, 1, 1));
    EXPECT_EQ(t->clearCount(), 0u);
    t->Stamp(PaintBrush::Round(8.f, Color::red), Vector2(1, 1));
    EXPECT_EQ(t->GetTexel(2, 2), Color32(255, 0, 0, 255));
    uint64_t before = t->version();
    t->Clear();
    EXPECT_EQ(t->GetTexel(2, 2), Color32(0, 0, 255, 255));
    EXPECT_EQ(t->clearCount(), 1u);
    EXPECT_GT(t->version(), before);

    // A copy of a designer texture clears back to its pixels; one channel takes red (alpha of Alpha8).
    Texture2D art(2, 1);
    art.SetPixel(0, 0, Color(1, 0, 0, 0.5f));
    art.SetPixel(1, 0, Color(0, 1, 0, 1));
    auto copy = PaintTexture::CopyOf(art);
    copy->Stamp(PaintBrush::Round(8.f, Color::white), Vector2(0, 0));
    copy->Clear();
    EXPECT_EQ(copy->GetTexel(0, 0), Color32(255, 0, 0, 127));
    auto mask = PaintTexture::CopyOf(art, PaintFormat::R8);
    EXPECT_EQ(mask->GetTexel(0, 0).r, 255);
    EXPECT_EQ(mask->GetTexel(1, 0).r, 0);
    Texture2D alpha(1, 1, TextureFormat::Alpha8);
    alpha.SetPixel(0, 0, Color(0, 0, 0, 0.4f));
    EXPECT_EQ(PaintTexture::CopyOf(alpha, PaintFormat::R8)->GetTexel(0, 0).r, 102);

    // What is painted now can become the start.
    copy->SetTexel(1, 0, Color32(9, 9, 9, 9));
    copy->KeepAsStartState();
    copy->Stamp(PaintBrush::Round(8.f, Color::white), Vector2(0, 0));
    copy->Clear();
    EXPECT_EQ(copy->GetTexel(1, 0), Color32(9, 9, 9, 9));
}

TEST(PaintTexture, UploadsAtMostOncePerApplyInterval) {
    testing::World world;
    auto t = PaintTexture::Create(16, 16);
    t->applyInterval = 0.04f;  // every third frame at 60 frames a second
    int uploads = 0;
    for (int frame = 0; frame < 12; ++frame) {
        t->Stamp(PaintBrush::Round(3.f, Color::white), Vector2(frame, 8));
        ASSERT_TRUE(t->pendingUpload());
        world.Frame();
        uploads += !t->pendingUpload();
    }
    EXPECT_EQ(uploads, 4);
    // The default interval uploads every frame; a texture nobody paints costs nothing.
    t->applyInterval = 0.01f;
    for (int frame = 0; frame < 3; ++frame) {
        t->Stamp(PaintBrush::Round(3.f, Color::white), Vector2(2, 2));
        world.Frame();
        EXPECT_FALSE(t->pendingUpload());
    }
}

}  // namespace
}  // namespace engine
