/*
 * Checks textures and sprites through their public calls, comparing CPU pixels, dirty rectangles,
 * PNG round trips and logged errors. Expected pixel indices rely on rows running bottom-up, so (x,
 * y) sits at y * width + x. Tests of refused input put a LogCapture in place before the bad call,
 * then look for the message and, in several cases, that the texture kept its size or pixels. Only
 * the last test depends on the process having no graphics context, and it skips itself otherwise.
 */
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
        // Neither side is 1 and the sides differ, so swapped coordinates would show: (2, 1) is
        // index 1 * 3 + 2 = 5, the last of 6 pixels.
        Texture2D t(3, 2, c.format);
        t.SetPixel32(2, 1, Color32(10, 20, 30, 40));
        EXPECT_EQ(Color32(t.GetPixel(2, 1)), c.expected) << static_cast<int>(c.format);
        EXPECT_EQ(t.GetPixels32()[5], c.expected);
        EXPECT_EQ(t.rawData().size(), 6u * BytesPerPixel(c.format));
    }
}

TEST(TextureTest, PixelBlocksWrapModesAndDirtyRows) {
    Texture2D t(4, 4);
    // A new texture may have everything waiting for upload; this empties the range so the marks
    // below start from nothing.
    t.Apply();
    EXPECT_EQ(t.dirtyRows(), std::make_pair(0, -1));
    std::vector<Color> block(4, Color::red);
    t.SetPixels(1, 2, 2, 2, block);
    EXPECT_EQ(t.dirtyRows(), std::make_pair(2, 3));
    EXPECT_EQ(t.dirtyColumns(), std::make_pair(1, 2));
    // The marks merge into one bounding rectangle: columns 1-2 and rows 2-3 joined with (0, 0)
    // give columns 0-2 and rows 0-3, untouched pixels included.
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
    t.SetPixel32(0, 0, Color32(255, 0, 0, 255));  // bottom-left
    t.SetPixel32(2, 1, Color32(0, 0, 255, 128));  // top-right, half transparent
    auto png = t.EncodeToPNG();
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(png[1], 'P');
    Texture2D back(1, 1);
    ASSERT_TRUE(back.LoadImage(png));
    EXPECT_EQ(back.width(), 3);
    EXPECT_EQ(back.height(), 2);
    // Both arrays are bottom row first, so a row flip made only in encoding or only in decoding
    // would move red from index 0 to index 3 and fail here.
    EXPECT_EQ(back.GetPixels32(), t.GetPixels32());

    Texture2D rgb(2, 2, TextureFormat::RGB24);
    rgb.SetPixel32(1, 0, Color32(1, 2, 3, 255));
    // The target has to be RGB24 beforehand: loading keeps that format only for an image without
    // alpha and otherwise switches to RGBA32.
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

// A PNG that holds only its signature and a header claiming width x height, as a bomb's first bytes.
std::vector<uint8_t> PngHeaderClaiming(uint32_t width, uint32_t height) {
    // Bitwise CRC-32 as PNG uses it. 0u - (c & 1u) is all ones when the low bit is set and zero
    // otherwise, so the polynomial is applied without a branch: c = 1 becomes 0xEDB88320 after one
    // step.
    auto crc = [](const uint8_t* p, size_t n) {
        uint32_t c = 0xFFFFFFFFu;
        for (size_t i = 0; i < n; ++i) {
            c ^= p[i];
            for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
        }
        return c ^ 0xFFFFFFFFu;
    };
    // PNG integers are big-endian: 4097 is written as 00 00 10 01.
    auto be32 = [](std::vector<uint8_t>& out, uint32_t v) {
        for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
    };
    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // The chunk type shares a buffer with the data because the CRC covers both, but not the length
    // field.
    std::vector<uint8_t> ihdr = {'I', 'H', 'D', 'R'};
    be32(ihdr, width);
    be32(ihdr, height);
    ihdr.insert(ihdr.end(), {8, 0, 0, 0, 0});  // 8-bit grey: one byte a pixel
    // The length counts data only: 4 + 4 + 5 = 13, though ihdr holds 17 bytes with its type.
    be32(png, 13);
    png.insert(png.end(), ihdr.begin(), ihdr.end());
    be32(png, crc(ihdr.data(), ihdr.size()));
    return png;
}

TEST(TextureTest, PicturesOverTheBoundsAreRefusedFromTheirHeader) {
    LogCapture log;
    // 16384 and 23000 square came in 348 and 686 KB packages: 1 and 2 GB of pixels.
    for (auto [w, h] : {std::pair{16384u, 16384u}, {23000u, 23000u}, {4097u, 1u}, {1u, 4097u}}) {
        // Without clearing, the message from an earlier size would satisfy the check for this one.
        log.Clear();
        Texture2D t(2, 2);
        EXPECT_FALSE(t.LoadImage(PngHeaderClaiming(w, h))) << w << "x" << h;
        EXPECT_FALSE(Texture2D::LoadFromPNG(PngHeaderClaiming(w, h)));
        EXPECT_TRUE(log.Contains("larger than 4096x4096")) << w << "x" << h;
        EXPECT_EQ(t.width(), 2);
    }
    // A 129-byte file whose second data chunk claims 1.8 GB: the decoder would size its buffer by it.
    log.Clear();
    // 16 x 67 is within the bounds, so the refusal has to come from the chunk length: 0x6F190000
    // is 1,863,909,376 bytes, and two follow.
    std::vector<uint8_t> claim = PngHeaderClaiming(16, 67);
    claim.insert(claim.end(), {0x6F, 0x19, 0x00, 0x00, 'I', 'D', 'A', 'T', 0x78, 0x9C});
    EXPECT_FALSE(Texture2D::LoadFromPNG(claim));
    EXPECT_TRUE(log.Contains("a chunk of the PNG runs past its end"));
    // The bounds apply to loading, not to creating or encoding a texture; 4096 is still accepted
    // and 4097 is the first side refused.
    Texture2D wide(4097, 1), widest(4096, 1);
    EXPECT_FALSE(Texture2D::LoadFromPNG(wide.EncodeToPNG()));
    auto ok = Texture2D::LoadFromPNG(widest.EncodeToPNG());
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->width(), 4096);
}

TEST(TextureTest, OnlyPngPassesWherePngIsExpected) {
    LogCapture log;
    // 17 bytes that a TGA reader takes for a 35136 x 15184 picture (2.6 GB).
    std::vector<uint8_t> tga = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x40, 0x89, 0x50, 0x3B, 32};
    Texture2D t(2, 2);
    EXPECT_FALSE(t.LoadImage(tga));
    EXPECT_FALSE(Texture2D::LoadFromPNG(tga));
    EXPECT_TRUE(log.Contains("[Texture2D] LoadFromPNG: not a PNG image"));
    std::vector<uint8_t> jpegStart = {0xFF, 0xD8, 0xFF, 0xE0, 0, 0x10, 'J', 'F', 'I', 'F', 0};
    EXPECT_FALSE(Texture2D::LoadFromPNG(jpegStart));
    EXPECT_FALSE(t.LoadImage(jpegStart));
    // The log is not cleared in between, so two means one line for each refused buffer.
    EXPECT_EQ(log.Count("LoadFromPNG: not a PNG image"), 2);
    EXPECT_EQ(log.Count("LoadImage: not a PNG image"), 2);
}

TEST(TextureTest, SwappedPixelsAreTakenWithoutACopyAndTheOldOnesHandedBack) {
    auto tex = Texture2D::Create(2, 2);
    tex->Fill(Color::red);
    // Fill leaves the texture dirty; clearing that lets isDirty below prove that the swap itself
    // marks the pixels.
    tex->ClearDirty();
    std::vector<uint8_t> frame(2 * 2 * 4, 0);
    frame[0] = 0, frame[1] = 0, frame[2] = 255, frame[3] = 255;  // a blue first pixel
    // Taken before the swap, since afterwards frame holds the texture's former buffer.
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
    // The pivot goes in as a fraction of the rect and comes back in pixels: 0.5 * 50 = 25. At 50
    // pixels per unit the 100 x 50 rect measures 2 x 1, and a pivot on the left edge at mid-height
    // puts the centre at (1, 0).
    EXPECT_EQ(s->pivot(), Vector2(0, 25));
    EXPECT_EQ(s->bounds().size(), Vector3(2, 1, 0));
    EXPECT_EQ(s->bounds().center, Vector3(1, 0, 0));
    EXPECT_EQ(s->uv()[0], Vector2(0.5f, 0.f));
    EXPECT_EQ(s->uv()[2], Vector2(1.f, 0.5f));
    LogCapture log;
    auto clamped = Sprite::Create(tex, Rect(150, 0, 100, 50), Vector2(0.5f, 0.5f));
    EXPECT_TRUE(log.Contains("outside the texture"));
    // The rect would span x 150 to 250 on a texture 200 wide, so 50 columns remain.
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
    // The pool hands back the released texture for a matching request, even with no device.
    // Because a still holds a reference, a new object could not take the same address and pass by
    // chance.
    EXPECT_EQ(RenderTexture::GetTemporary(16, 16), a);
}

}  // namespace
}  // namespace engine
