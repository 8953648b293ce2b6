#include "engine/render/texture.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/render/context.h"
#include "engine/render/sprite.h"

namespace engine {
namespace {

TEST(TextureTest, FormatsKeepTheirChannels) {
    struct Case {
        TextureFormat format;
        Color32 expected;  // what reads back after writing (10, 20, 30, 40)
    } cases[] = {
        {TextureFormat::RGBA32, {10, 20, 30, 40}},
        {TextureFormat::RGB24, {10, 20, 30, 255}},
        {TextureFormat::R8, {10, 0, 0, 255}},
        {TextureFormat::Alpha8, {255, 255, 255, 40}},
    };
    for (const Case& c : cases) {
        Texture2D t(3, 2, c.format);
        t.SetPixel32(2, 1, Color32(10, 20, 30, 40));
        EXPECT_EQ(Color32(t.GetPixel(2, 1)), c.expected) << static_cast<int>(c.format);
        EXPECT_EQ(t.GetPixels32()[5], c.expected);
        EXPECT_EQ(t.rawData().size(), 6u * BytesPerPixel(c.format));
    }
}

TEST(TextureTest, PixelBlocksWrapModesAndDirtyRows) {
    Texture2D t(4, 4);
    t.Apply();
    EXPECT_EQ(t.dirtyRows(), std::make_pair(0, -1));
    std::vector<Color> block(4, Color::red);
    t.SetPixels(1, 2, 2, 2, block);
    EXPECT_EQ(t.dirtyRows(), std::make_pair(2, 3));
    EXPECT_EQ(t.dirtyColumns(), std::make_pair(1, 2));
    t.SetPixel(0, 0, Color::blue);
    EXPECT_EQ(t.dirtyRows(), std::make_pair(0, 3));
    EXPECT_EQ(t.dirtyColumns(), std::make_pair(0, 2));
    t.MarkDirty(-5, 1, 99, 1);  // clipped to the texture
    EXPECT_EQ(t.dirtyColumns(), std::make_pair(0, 3));
    EXPECT_EQ(t.GetPixel(2, 3), Color::red);
    EXPECT_EQ(t.GetPixel(0, 2), Color::clear);
    t.SetPixel(9, 9, Color::green);  // outside: ignored
    // Repeat wraps, clamp holds the edge.
    EXPECT_EQ(t.GetPixel(4, 4), Color::blue);
    t.SetWrapMode(TextureWrapMode::Clamp);
    EXPECT_EQ(t.GetPixel(-3, -3), Color::blue);
    EXPECT_EQ(t.GetPixels(1, 2, 2, 2), block);
    LogCapture log;
    t.SetPixels(0, 0, 4, 4, block);  // too few colours
    EXPECT_TRUE(log.Contains("SetPixels"));
}

TEST(TextureTest, PngRoundTripKeepsOrientationAndAlpha) {
    Texture2D t(3, 2);
    t.SetPixel32(0, 0, Color32(255, 0, 0, 255));   // bottom-left
    t.SetPixel32(2, 1, Color32(0, 0, 255, 128));   // top-right, half transparent
    auto png = t.EncodeToPNG();
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(png[1], 'P');
    Texture2D back(1, 1);
    ASSERT_TRUE(back.LoadImage(png));
    EXPECT_EQ(back.width(), 3);
    EXPECT_EQ(back.height(), 2);
    EXPECT_EQ(back.GetPixels32(), t.GetPixels32());

    Texture2D rgb(2, 2, TextureFormat::RGB24);
    rgb.SetPixel32(1, 0, Color32(1, 2, 3, 255));
    Texture2D rgbBack(1, 1, TextureFormat::RGB24);
    ASSERT_TRUE(rgbBack.LoadImage(rgb.EncodeToPNG()));
    EXPECT_EQ(rgbBack.format(), TextureFormat::RGB24);
    EXPECT_EQ(Color32(rgbBack.GetPixel(1, 0)), Color32(1, 2, 3, 255));
}

TEST(TextureTest, BadImageDataIsRefusedAndLeavesTheTexture) {
    LogCapture log;
    Texture2D t(2, 2);
    t.Fill(Color::green);
    std::vector<uint8_t> junk = {0x89, 'P', 'N', 'G', 1, 2, 3};
    EXPECT_FALSE(t.LoadImage(junk));
    EXPECT_FALSE(t.LoadImage({}));
    EXPECT_TRUE(log.Contains("[Texture2D] LoadImage"));
    EXPECT_EQ(t.width(), 2);
    EXPECT_EQ(t.GetPixel(1, 1), Color::green);
}

TEST(TextureTest, SwappedPixelsAreTakenWithoutACopyAndTheOldOnesHandedBack) {
    auto tex = Texture2D::Create(2, 2);
    tex->Fill(Color::red);
    tex->ClearDirty();
    std::vector<uint8_t> frame(2 * 2 * 4, 0);
    frame[0] = 0, frame[1] = 0, frame[2] = 255, frame[3] = 255;  // a blue first pixel
    const uint8_t* buffer = frame.data();
    ASSERT_TRUE(tex->SwapRawTextureData(frame));
    EXPECT_EQ(tex->rawData().data(), buffer) << "no copy";
    EXPECT_EQ(tex->GetPixel(0, 0), Color::blue);
    EXPECT_TRUE(tex->isDirty());
    ASSERT_EQ(frame.size(), 16u);
    EXPECT_EQ(frame[0], 255) << "the old red pixels came back";
    std::vector<uint8_t> wrong(8);
    EXPECT_FALSE(tex->SwapRawTextureData(wrong));
    EXPECT_EQ(wrong.size(), 8u);
}

TEST(TextureTest, SpriteGeometryFromRectPivotAndPixelsPerUnit) {
    auto tex = Texture2D::Create(200, 100);
    auto s = Sprite::Create(tex, Rect(100, 0, 100, 50), Vector2(0.f, 0.5f), 50.f);
    EXPECT_EQ(s->pivot(), Vector2(0, 25));
    EXPECT_EQ(s->bounds().size(), Vector3(2, 1, 0));
    EXPECT_EQ(s->bounds().center, Vector3(1, 0, 0));
    EXPECT_EQ(s->uv()[0], Vector2(0.5f, 0.f));
    EXPECT_EQ(s->uv()[2], Vector2(1.f, 0.5f));
    LogCapture log;
    auto clamped = Sprite::Create(tex, Rect(150, 0, 100, 50), Vector2(0.5f, 0.5f));
    EXPECT_TRUE(log.Contains("outside the texture"));
    EXPECT_EQ(clamped->rect().width, 50.f);
}

TEST(TextureTest, RenderTextureWithoutDeviceStaysUncreated) {
    if (GraphicsContext::available()) GTEST_SKIP() << "this process already has a graphics context";
    auto rt = RenderTexture::Create(64, 32, 24);
    EXPECT_FALSE(rt->Create());
    EXPECT_FALSE(rt->IsCreated());
    EXPECT_EQ(rt->NativeHandle(), 0u);
    auto a = RenderTexture::GetTemporary(16, 16);
    RenderTexture::ReleaseTemporary(a);
    EXPECT_EQ(RenderTexture::GetTemporary(16, 16), a);
}

}  // namespace
}  // namespace engine
