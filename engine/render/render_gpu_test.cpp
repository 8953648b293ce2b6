// Headless rendering on the EGL surfaceless context: whole scenes drawn and checked pixel by pixel.
#include <cstdio>
#include <unistd.h>

#include <gtest/gtest.h>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/context.h"
#include "engine/render/graphics.h"
#include "engine/render/lighting.h"
#include "engine/render/quality.h"
#include "engine/render/render_system.h"
#include "engine/render/renderer.h"
#include "engine/testing/world.h"

namespace engine {
namespace {

// Side of the square screen in pixels. With an orthographic size of 1 the view is 2 units wide, so
// one unit is 32 pixels and world x lands on pixel 32 + 32 * x.
constexpr int kSize = 64;

// Gives each test a headless context, a 64 x 64 screen and a fresh world, plus helpers that place
// a camera or sprite and read pixels back. Tests build a scene, run a frame and compare a few
// pixels whose colours can be worked out by hand.
class GpuTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        // GTEST_SKIP returns from SetUp and the test body does not run, so a machine without the
        // needed OpenGL shows up as skipped, not failed. world_ is then still null, which TearDown
        // copes with.
        if (!GraphicsContext::CreateHeadless(&why)) GTEST_SKIP() << "no headless OpenGL 3.3 context: " << why;
        Screen::SetResolution(kSize, kSize);
        // Render settings are static and outlive a test, so values such as the ambient colour set
        // by one test are reset before the next builds its world.
        RenderSettings::Reset();
        world_ = std::make_unique<testing::World>();
    }
    void TearDown() override { world_.reset(); }

    // Clears to a solid colour, so pixels that nothing covers have a known value. The orthographic
    // size of 1 fixes the pixel arithmetic used throughout; a perspective camera needs its
    // fieldOfView set by the test.
    Camera* MakeCamera(bool ortho, Vector3 pos, Color background) {
        GameObject* go = GameObject::Create("Camera");
        go->SetTag("MainCamera");
        go->transform()->SetPosition(pos);
        Camera* cam = go->AddComponent<Camera>();
        cam->orthographic = ortho;
        cam->orthographicSize = 1.f;
        cam->clearFlags = CameraClearFlags::SolidColor;
        cam->backgroundColor = background;
        return cam;
    }

    // Makes a square sprite `size` units wide: 4 texels at 4 / size pixels per unit. For size 1.5
    // that is 4 / 2.667 = 1.5 units. The texture is white so that the tint alone decides the
    // colour seen.
    SpriteRenderer* MakeSprite(const char* name, Color color, Vector3 pos, int order, float size = 1.f) {
        // Created on the first call and shared by every later one, across tests too, so no test
        // should change its pixels.
        static auto tex = Texture2D::Solid(4, 4, Color::white);
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(pos);
        auto* sr = go->AddComponent<SpriteRenderer>();
        sr->SetSprite(Sprite::Create(tex, Rect(0, 0, 4, 4), Vector2(0.5f, 0.5f), 4.f / size));
        sr->color = color;
        sr->sortingOrder = order;
        return sr;
    }

    // Reads one pixel from a render texture, or from the screen if target is null. y counts from
    // the bottom.
    Color32 Pixel(int x, int y, RenderTexture* target = nullptr) {
        std::vector<Color32> px;
        EXPECT_TRUE(Graphics::ReadPixels(target, x, y, 1, 1, px));
        // A failed read has already been reported by the expectation above; returning a default
        // colour avoids indexing an empty vector.
        return px.empty() ? Color32() : px[0];
    }

    // Allows for rounding in blending and colour conversion. Alpha is not compared, so the alpha
    // in an expected value has no effect.
    static void ExpectNear(Color32 actual, Color32 expected, int tolerance = 3) {
        EXPECT_NEAR(actual.r, expected.r, tolerance) << "r";
        EXPECT_NEAR(actual.g, expected.g, tolerance) << "g";
        EXPECT_NEAR(actual.b, expected.b, tolerance) << "b";
    }

    std::unique_ptr<testing::World> world_;
};

TEST_F(GpuTest, SpritesDrawInSortingOrderNotCreationOrder) {
    SortingLayer::ResetForTests();
    int front = SortingLayer::Define("Front");
    MakeCamera(true, Vector3(0, 0, -10), Color::black);
    // Red is created last but ordered below green; blue sits on a later sorting layer with a low order.
    auto* blue = MakeSprite("Blue", Color::blue, Vector3(0.5f, 0, 0), -100, 1.f);
    blue->sortingLayerID = front;
    MakeSprite("Green", Color::green, Vector3(0, 0, 0), 5, 1.5f);
    MakeSprite("Red", Color::red, Vector3(-0.5f, 0, 0), 1, 1.f);
    world_->Frame();
    // World x -1..1 spans the 64 pixels; red covers -1..0, green -0.75..0.75, blue 0..1.
    ExpectNear(Pixel(4, 32), Color32(255, 0, 0, 255));   // x=-0.875: only red
    ExpectNear(Pixel(24, 32), Color32(0, 255, 0, 255));  // x=-0.25: green above red
    ExpectNear(Pixel(48, 32), Color32(0, 0, 255, 255));  // x=0.5: blue layer above green
    // Row 60 is at about y = 0.9, above green's top edge at 0.75.
    ExpectNear(Pixel(32, 60), Color32(0, 0, 0, 255));    // above everything: background
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// A square of side 2 * half around the origin, in the z = 0 plane, with UVs running from 0 to 1
// across it.
std::shared_ptr<Mesh> Quad(float half) {
    auto m = std::make_shared<Mesh>();
    m->name = "Quad";
    m->SetVertices({{-half, -half, 0}, {half, -half, 0}, {half, half, 0}, {-half, half, 0}});
    m->SetUV({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    // Clockwise seen from -z, so the front faces a camera looking along +z.
    m->SetTriangles({0, 3, 2, 0, 2, 1});
    // Lighting needs normals, and these come from the triangles, so they are computed last.
    m->RecalculateNormals();
    return m;
}

TEST_F(GpuTest, LitMeshFollowsTheSunAngleAndAmbient) {
    RenderSettings::ambientMode = AmbientMode::Flat;
    RenderSettings::ambientSkyColor = Color(0.1f, 0.1f, 0.1f, 1.f);
    Camera* cam = MakeCamera(false, Vector3(0, 0, -3), Color::black);
    cam->fieldOfView = 60.f;
    GameObject* go = GameObject::Create("Plane");
    // The plane is 4 units wide. At distance 3 a 60 degree view reaches 3 * tan(30) = 1.73 units
    // each way, so the plane fills the picture.
    go->AddComponent<MeshFilter>()->SetSharedMesh(Quad(2.f));
    auto mat = Material::Create("Standard");
    mat->SetColor(Color(0.5f, 0.5f, 0.5f, 1.f));
    // The expected values contain only ambient and diffuse light, so a glossy highlight would
    // upset them.
    mat->SetFloat("_Glossiness", 0.f);
    go->AddComponent<MeshRenderer>()->SetSharedMaterial(mat);
    GameObject* sunGo = GameObject::Create("Sun");
    Light* sun = sunGo->AddComponent<Light>();
    sun->type = LightType::Directional;

    struct Case {
        float angleDegrees;  // between the light's direction and the plane's normal
        int expected;        // 255 * 0.5 * (0.1 + cos)
    } cases[] = {{0.f, 140}, {60.f, 76}, {120.f, 12}};
    // The cosine counts only while the light reaches the front. At 60 degrees the result is 255 *
    // 0.5 * (0.1 + 0.5) = 76.5; at 120 degrees the cosine is negative and counts as 0, which
    // leaves the ambient 255 * 0.5 * 0.1 = 12.75.
    for (const Case& c : cases) {
        // The light travels along +z (towards the plane) tilted about y.
        sunGo->transform()->SetRotation(Quaternion::Euler(0.f, c.angleDegrees, 0.f));
        world_->Frame();
        Color32 p = Pixel(32, 32);
        EXPECT_NEAR(p.r, c.expected, 4) << "angle " << c.angleDegrees;
        // Grey material under white light must stay grey, so no channel may drift from the others.
        EXPECT_EQ(p.r, p.b);
    }
}

TEST_F(GpuTest, RenderTextureBlittedThroughARegisteredShader) {
    // A shader that mixes the picture with its negative by _Amount. The visible result therefore
    // proves that both the source texture and a material float reached the pass.
    ShaderDesc invert;
    invert.name = "Test/Invert";
    ShaderPassDesc pass;
    pass.vertex = R"(
#pragma include engine
layout(location = 0) in vec3 a_position;
layout(location = 4) in vec2 a_uv0;
out vec2 v_uv;
void main() { gl_Position = ObjectToClipPos(a_position); v_uv = a_uv0; }
)";
    pass.fragment = R"(
in vec2 v_uv;
uniform sampler2D _MainTex;
uniform float _Amount;
out vec4 o_color;
void main() { vec4 c = texture(_MainTex, v_uv); o_color = vec4(mix(c.rgb, 1.0 - c.rgb, _Amount), 1.0); }
)";
    pass.cull = CullMode::Off;
    invert.passes.push_back(pass);
    // Registered before Material::Create asks for it by name further down.
    Shader::Register(invert);

    // Half the screen's size, so the view's 2 units span 32 pixels here: column 4 lies in the red
    // sprite (x from -1 to 0) and column 28 in the background.
    auto rt = RenderTexture::Create(32, 32, 24);
    Camera* cam = MakeCamera(true, Vector3(0, 0, -10), Color(0.2f, 0.4f, 0.6f, 1.f));
    cam->targetTexture = rt;
    MakeSprite("Red", Color::red, Vector3(-0.5f, 0, 0), 0, 1.f);
    world_->Frame();
    ExpectNear(Pixel(4, 16, rt.get()), Color32(255, 0, 0, 255));
    ExpectNear(Pixel(28, 16, rt.get()), Color32(51, 102, 153, 255));

    auto mat = Material::Create("Test/Invert");
    mat->SetFloat("_Amount", 1.f);
    // A null destination means the screen. The picture is stretched from 32 to 64 pixels, so
    // screen column 8 shows texture column 4.
    Graphics::Blit(rt.get(), nullptr, mat.get());
    ExpectNear(Pixel(8, 32), Color32(0, 255, 255, 255));
    // The negative of the background (51, 102, 153): 255 - 51 = 204, 255 - 102 = 153 and 255 - 153
    // = 102.
    ExpectNear(Pixel(56, 32), Color32(204, 153, 102, 255));
}

TEST_F(GpuTest, SetPixelsReachTheScreenAndApplyUploadsOnlyDirtyRows) {
    MakeCamera(true, Vector3(0, 0, -10), Color::black);
    auto tex = Texture2D::Create(2, 2);
    // Without point filtering, the two rows would blend into each other on the screen and the
    // expected colours would not be pure.
    tex->SetFilterMode(FilterMode::Point);
    tex->SetPixels(std::vector<Color>(4, Color::red));
    tex->Apply();
    GameObject* go = GameObject::Create("Painted");
    auto* sr = go->AddComponent<SpriteRenderer>();
    sr->SetSprite(Sprite::Create(tex, Rect(0, 0, 2, 2), Vector2(0.5f, 0.5f), 1.f));  // 2x2 units: whole view
    world_->Frame();
    ExpectNear(Pixel(16, 16), Color32(255, 0, 0, 255));
    ExpectNear(Pixel(16, 48), Color32(255, 0, 0, 255));

    // Row 0 changes behind the texture's back; only row 1 is marked, so only row 1 is uploaded.
    auto raw = tex->rawData();
    // Four bytes per pixel, so these 8 bytes are the two pixels of row 0, turned blue. Writing
    // through rawData marks nothing dirty.
    for (int i = 0; i < 8; i += 4) raw[i] = 0, raw[i + 1] = 0, raw[i + 2] = 255;
    tex->SetPixels(0, 1, 2, 1, std::vector<Color>(2, Color::green));
    // The pair holds the first and last dirty row, both inclusive. After Apply it is (0, -1), a
    // last row before the first, meaning none.
    EXPECT_EQ(tex->dirtyRows(), std::make_pair(1, 1));
    tex->Apply();
    EXPECT_EQ(tex->dirtyRows(), std::make_pair(0, -1));
    world_->Frame();
    ExpectNear(Pixel(16, 16), Color32(255, 0, 0, 255));  // bottom row: the stale upload stays
    ExpectNear(Pixel(16, 48), Color32(0, 255, 0, 255));  // top row: new pixels
}

TEST_F(GpuTest, ATextureAppliedAsNoLongerReadableKeepsItsPictureOnTheDeviceAlone) {
    MakeCamera(true, Vector3(0, 0, -10), Color::black);
    auto tex = Texture2D::Create(2, 2);
    tex->name = "Icon";
    tex->SetFilterMode(FilterMode::Point);
    tex->SetPixels(std::vector<Color>(4, Color::red));
    // The second argument gives up the CPU copy once the pixels are uploaded.
    tex->Apply(false, true);
    EXPECT_FALSE(tex->isReadable());
    EXPECT_TRUE(tex->rawData().empty());  // the copy here is gone
    GameObject* go = GameObject::Create("Icon");
    auto* sr = go->AddComponent<SpriteRenderer>();
    sr->SetSprite(Sprite::Create(tex, Rect(0, 0, 2, 2), Vector2(0.5f, 0.5f), 1.f));
    world_->Frame();
    ExpectNear(Pixel(16, 16), Color32(255, 0, 0, 255));

    // Reads and writes find no pixels: clear, nothing written, nothing uploaded, said once.
    LogCapture log;
    EXPECT_EQ(tex->GetPixel(0, 0), Color::clear);
    EXPECT_EQ(tex->GetPixels(0, 0, 2, 1), std::vector<Color>(2, Color::clear));
    // The count still follows the texture's size, 2 x 2, although there are no pixels behind it.
    EXPECT_EQ(tex->GetPixels32().size(), 4u);
    tex->SetPixel(0, 0, Color::green);
    tex->SetPixels(std::vector<Color>(4, Color::green));
    tex->Fill(Color::green);
    // Sixteen bytes is the right length for 2 x 2 pixels of 4 bytes, so the refusal comes from the
    // missing pixels and not from a wrong size.
    EXPECT_FALSE(tex->LoadRawTextureData(std::vector<uint8_t>(16, 0)));
    EXPECT_TRUE(tex->EncodeToPNG().empty());
    tex->ReadPixels(Rect(0, 0, 2, 2), 0, 0);
    EXPECT_FALSE(tex->isDirty());
    // With nothing dirty, Apply must leave the device's picture alone; the frame drawn next shows
    // it is still red.
    tex->Apply();
    // All the refused calls above share one message, so a game that reads such a texture every
    // frame does not flood the log.
    EXPECT_EQ(log.Count("keeps its pixels on the graphics device only"), 1);
    world_->Frame();
    ExpectNear(Pixel(16, 16), Color32(255, 0, 0, 255));

    // Reinitialized, it has pixels of its own again.
    ASSERT_TRUE(tex->Reinitialize(2, 2));
    // Reinitialize has to come first; the same kind of write had no effect above.
    tex->SetPixel(1, 1, Color::blue);
    EXPECT_EQ(tex->GetPixel(1, 1), Color::blue);
}

TEST_F(GpuTest, ApplyUploadsOnlyTheDirtyRectangle) {
    auto tex = Texture2D::Create(4, 2);
    tex->SetPixels(std::vector<Color>(8, Color::red));
    tex->Apply();
    // Column 0 of row 1 changes behind the texture's back; only column 2 of row 1 is marked.
    auto raw = tex->rawData();
    // Byte offset of pixel (0, 1): one row of 4 pixels at 4 bytes each, so 16. Clearing red and
    // setting blue there makes the CPU copy differ from the device's.
    size_t behind = (1 * 4 + 0) * 4;
    raw[behind] = 0, raw[behind + 2] = 255;
    tex->SetPixel(2, 1, Color::green);
    // First and last dirty column, inclusive, so one changed pixel gives (2, 2).
    EXPECT_EQ(tex->dirtyColumns(), std::make_pair(2, 2));
    tex->Apply();
    AsyncGPUReadbackRequest got;
    // Reads from the device, because the CPU copy already holds the blue pixel and could not show
    // what was uploaded. The callback writes to `got` by reference, and WaitAllRequests makes it
    // run before the checks.
    AsyncGPUReadback::Request(tex.get(), [&](const AsyncGPUReadbackRequest& r) { got = r; });
    AsyncGPUReadback::WaitAllRequests();
    ASSERT_FALSE(got.hasError);
    // Pixels come row by row, four to a row, so index 4 is (0, 1) and index 6 is (2, 1).
    auto px = got.GetData32();
    ASSERT_EQ(px.size(), 8u);
    EXPECT_EQ(px[4], Color32(255, 0, 0, 255));  // (0, 1): the stale upload stays
    EXPECT_EQ(px[6], Color32(0, 255, 0, 255));  // (2, 1): uploaded
    EXPECT_EQ(px[7], Color32(255, 0, 0, 255));  // (3, 1): untouched neighbour
}

TEST_F(GpuTest, MissingShaderDrawsMagentaAndLogsOnce) {
    // Capturing starts before any material is created, so a message logged at creation counts as
    // well as one logged while drawing.
    LogCapture log;
    MakeCamera(true, Vector3(0, 0, -10), Color::black);
    auto* sr = MakeSprite("Broken", Color::white, Vector3::zero, 0, 2.f);
    sr->SetSharedMaterial(Material::Create("Game/DoesNotExist"));
    // A second material with the same missing name, and two frames below, check that the message
    // is neither repeated per material nor per frame.
    Material::Create("Game/DoesNotExist");
    world_->RunFrames(2);
    ExpectNear(Pixel(32, 32), Color32(255, 0, 255, 255));
    EXPECT_EQ(log.Count("Game/DoesNotExist"), 1);
}

TEST_F(GpuTest, BrokenShaderSourceDrawsMagentaAndLogsTheCompilerError) {
    LogCapture log;
    ShaderDesc bad;
    bad.name = "Test/Broken";
    ShaderPassDesc pass;
    pass.vertex = "layout(location = 0) in vec3 a_position; void main() { gl_Position = vec4(a_position, 1.0); }";
    // The fragment stage uses an undeclared name, while the vertex stage is valid, so the failure
    // can only come from compiling this one.
    pass.fragment = "out vec4 o_color; void main() { o_color = undefinedThing; }";
    bad.passes.push_back(pass);
    Shader::Register(bad);
    MakeCamera(true, Vector3(0, 0, -10), Color::black);
    MakeSprite("Broken", Color::white, Vector3::zero, 0, 2.f)->SetSharedMaterial(Material::Create("Test/Broken"));
    // Two frames, so that a shader compiled again on each draw would log twice and fail the count.
    world_->RunFrames(2);
    ExpectNear(Pixel(32, 32), Color32(255, 0, 255, 255));
    EXPECT_EQ(log.Count("[Render] shader 'Test/Broken' does not compile"), 1);
}

TEST_F(GpuTest, CameraViewportCullingMaskAndDepthOrder) {
    LayerMask::Define(8, "Hidden");
    Camera* back = MakeCamera(true, Vector3(0, 0, -10), Color::blue);
    back->depth = 0;
    // The cameras look at the same spot from the same place. Only the depth, viewport and mask
    // differ, so any difference in the picture comes from those.
    Camera* inset = MakeCamera(true, Vector3(0, 0, -10), Color::green);
    inset->depth = 1;
    // The viewport is a fraction of the screen: from 0.5 with size 0.5 covers pixels 32 to 63 on
    // both axes.
    inset->rect = Rect(0.5f, 0.5f, 0.5f, 0.5f);
    // All layers except 8, the layer the sprite is moved to below.
    inset->cullingMask = ~(1 << 8);
    // Four units wide in a 2 unit view, so the sprite would also fill the inset if the mask let it
    // through.
    auto* sr = MakeSprite("OnlyBack", Color::red, Vector3::zero, 0, 4.f);
    sr->gameObject()->SetLayer(8);
    world_->Frame();
    ExpectNear(Pixel(10, 10), Color32(255, 0, 0, 255));  // main view: the sprite
    ExpectNear(Pixel(54, 54), Color32(0, 255, 0, 255));  // inset drawn later, sprite culled by mask
}

TEST_F(GpuTest, RenderScaleDrawsCamerasSmallerAndStretchesThemOverTheirViewport) {
    Camera* back = MakeCamera(true, Vector3(0, 0, -10), Color::blue);
    Camera* inset = MakeCamera(true, Vector3(0, 0, -10), Color::green);
    inset->depth = 1;
    inset->rect = Rect(0.5f, 0.5f, 0.5f, 0.5f);
    MakeSprite("Square", Color::red, Vector3::zero, 0, 0.5f);  // a quarter of the main view's width
    (void)back;
    ScalableBufferManager::ResizeBuffers(0.5f, 0.5f);
    world_->Frame();
    // The same picture as at full scale, only coarser: viewports keep their place on the screen.
    ExpectNear(Pixel(27, 27), Color32(255, 0, 0, 255));  // the main view's square (24..40)
    ExpectNear(Pixel(4, 4), Color32(0, 0, 255, 255));
    ExpectNear(Pixel(48, 48), Color32(255, 0, 0, 255));  // the inset's own square (44..52)
    ExpectNear(Pixel(60, 60), Color32(0, 255, 0, 255));
    // Drawn at half size and stretched: the square's edges come out blended.
    auto blendedAlongRow = [&] {
        std::vector<Color32> row;
        EXPECT_TRUE(Graphics::ReadPixels(nullptr, 0, 27, 32, 1, row));
        int n = 0;
        for (const Color32& p : row) n += p.r > 20 && p.r < 235 ? 1 : 0;
        return n;
    };
    EXPECT_GE(blendedAlongRow(), 1);
    // Out-of-range scales are clamped, and 1 draws straight to the screen again.
    ScalableBufferManager::ResizeBuffers(0.f, 7.f);
    EXPECT_FLOAT_EQ(ScalableBufferManager::widthScaleFactor(), 0.1f);
    EXPECT_FLOAT_EQ(ScalableBufferManager::heightScaleFactor(), 1.f);
    // The factors are static, so setting them back to 1 also protects the tests that run later.
    ScalableBufferManager::ResizeBuffers(1.f, 1.f);
    world_->Frame();
    ExpectNear(Pixel(27, 27), Color32(255, 0, 0, 255));
    ExpectNear(Pixel(48, 48), Color32(255, 0, 0, 255));
    ExpectNear(Pixel(60, 60), Color32(0, 255, 0, 255));
    // At full scale the edge falls exactly between pixels, at 32 - 0.25 * 32 = 24, so there is
    // nothing to blend.
    EXPECT_EQ(blendedAlongRow(), 0);
}

TEST_F(GpuTest, AsyncReadbackArrivesOnALaterFrame) {
    auto rt = RenderTexture::Create(16, 16, 0);
    Camera* cam = MakeCamera(true, Vector3(0, 0, -10), Color(1.f, 0.5f, 0.f, 1.f));
    cam->targetTexture = rt;
    world_->Frame();
    bool called = false;
    AsyncGPUReadbackRequest got;
    AsyncGPUReadback::Request(rt.get(), [&](const AsyncGPUReadbackRequest& r) {
        called = true;
        got = r;
    });
    // The callback must not run inside Request itself; callers may rely on finishing their own
    // setup first.
    EXPECT_FALSE(called);
    // Runs up to five frames and stops as soon as the callback has fired. The assertion matters
    // because the checks below read what it stored.
    ASSERT_TRUE(world_->RunUntil([&] { return called; }, 5));
    ASSERT_FALSE(got.hasError);
    ASSERT_EQ(got.width, 16);
    ASSERT_EQ(got.data.size(), 16u * 16u * 4u);
    // The whole picture is one colour, so any pixel would do; 100 is column 4 of row 6. Green is
    // 0.5 * 255 = 127.5, within the tolerance whichever way it rounds.
    ExpectNear(got.GetData32()[100], Color32(255, 127, 0, 255));
}

TEST_F(GpuTest, LineRendererAndOverlayDraw) {
    MakeCamera(true, Vector3(0, 0, -10), Color::black);
    GameObject* go = GameObject::Create("Line");
    auto* line = go->AddComponent<LineRenderer>();
    // The line crosses the full width of the view. At 0.25 units wide it is 8 pixels high, rows 28
    // to 35, so row 32 is well inside.
    line->SetPositions(std::vector<Vector3>{{-1, 0, 0}, {1, 0, 0}});
    line->startWidth = line->endWidth = 0.25f;
    line->SetStartColor(Color::red);
    line->SetEndColor(Color::blue);
    // Covers the left half of the screen. The overlay captures it by reference and runs during
    // Frame, so it has to live until then.
    Rect clip(0, 0, 32, 64);
    world_->System<RenderSystem>().AddOverlay([&](ScreenBatch& batch) {
        batch.DrawQuad(Rect(0, 48, 64, 16), Color32(255, 255, 255, 255), nullptr, Rect(0, 0, 1, 1), nullptr, &clip);
    });
    world_->Frame();
    // Near the ends rather than at them: column 2 is about 4 percent along, where the blend from
    // red has only about 10 of 255 in blue.
    Color32 left = Pixel(2, 32), right = Pixel(61, 32);
    EXPECT_GT(left.r, 200);
    EXPECT_LT(left.b, 40);
    EXPECT_GT(right.b, 200);
    // Column 32 is the first one outside the clip rectangle, which ends at x = 32.
    ExpectNear(Pixel(32, 50), Color32(0, 0, 0, 255));  // clipped half of the overlay quad
    ExpectNear(Pixel(16, 56), Color32(255, 255, 255, 255));
    ExpectNear(Pixel(48, 56), Color32(0, 0, 0, 255));
}

TEST_F(GpuTest, PostRenderHookBlitsACameraPictureAndAntiAliasingSmoothsEdges) {
    // Multisamples the screen only. The camera draws into a render texture with a setting of its
    // own, and the test tells the two apart.
    QualitySettings::antiAliasing = 4;
    auto rt = RenderTexture::Create(kSize, kSize, 24);
    Camera* cam = MakeCamera(true, Vector3(0, 0, -10), Color::black);
    cam->targetTexture = rt;
    auto* sr = MakeSprite("Tilted", Color::white, Vector3::zero, 0, 1.f);
    sr->transform()->SetRotation(Quaternion::Euler(0, 0, 30));
    int hookCalls = 0;
    // The camera draws to a texture, so the screen stays empty unless the hook copies the finished
    // picture there. One call for one camera and one frame is expected.
    world_->System<RenderSystem>().AddPostRenderHook([&](Camera& c) {
        ++hookCalls;
        Graphics::Blit(c.targetTexture.get(), nullptr);
    });
    world_->Frame();
    EXPECT_EQ(hookCalls, 1);
    ExpectNear(Pixel(32, 32), Color32(255, 255, 255, 255));
    // Along the tilted edge some pixels are partly covered once the screen is multisampled.
    std::vector<Color32> row;
    ASSERT_TRUE(Graphics::ReadPixels(nullptr, 0, 32, kSize, 1, row));
    int partial = 0;
    for (const Color32& p : row)
        if (p.r > 20 && p.r < 235) ++partial;
    EXPECT_EQ(partial, 0);  // the blit copies pixels 1:1, and the render texture has no samples of its own
    // Released before the sample count changes, so that the next frame draws into a multisampled
    // texture and not the existing one.
    rt->Release();
    rt->antiAliasing = 4;
    world_->Frame();
    ASSERT_TRUE(Graphics::ReadPixels(nullptr, 0, 32, kSize, 1, row));
    for (const Color32& p : row)
        if (p.r > 20 && p.r < 235) ++partial;
    // The row through the centre crosses two slanted edges, and each should leave at least one
    // partly covered pixel. The count starts from the 0 checked above.
    EXPECT_GE(partial, 2);
    // The setting is static and would otherwise carry over into later tests.
    QualitySettings::Reset();
}

// Resident memory of this process in MB.
double ResidentMegabytes() {
    // The first two numbers in statm are total and resident size in pages, hence the page size
    // factor: 25,600 pages of 4,096 bytes are 100 MB. An unreadable file gives 0.
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

TEST_F(GpuTest, HeadlessFramesEndLikeABufferSwapSoMemoryStaysFlat) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer keeps freed memory aside, so resident figures mean nothing here";
#endif
    // Without a swap, the driver queues every frame's commands and vertex data until something flushes.
    MakeCamera(true, Vector3(0, 0, -10), Color::black)->orthographicSize = 5.f;
    // A grid of 20 x 20 sprites, 0.4 units apart, from -4 to 3.6 on both axes, which fits the
    // view's -5 to 5. Seven sorting orders and 400 tints make each frame carry a fair amount of
    // work.
    for (int i = 0; i < 400; ++i)
        MakeSprite("S", Color::HSVToRGB(i / 400.f, 0.5f, 1.f), Vector3((i % 20) * 0.4f - 4, (i / 20) * 0.4f - 4, 0),
                   i % 7);
    // Warm-up frames, so that memory taken once at the start is not counted as growth.
    world_->RunFrames(60);
    double before = ResidentMegabytes();
    world_->RunFrames(2000);
    double grown = ResidentMegabytes() - before;
    std::printf("[ memory ] resident after 2,060 headless frames: %.0f MB (+%.0f MB over 2,000)\n", before + grown,
                grown);
    // Over 2,000 frames this allows about 33 KB per frame, so data piling up each frame would show
    // while small allocator noise does not.
    EXPECT_LT(grown, 64.0);
}

// Turns the picture upside down through a material, as a water or lens effect would bend it.
struct FlipEffect : ImageEffect {
    std::shared_ptr<Material> flip;
    int calls = 0;
    // Receives the camera's picture in source and has to fill destination, since that is what gets
    // shown or handed to the next effect. The call count lets the test see whether a disabled
    // effect is skipped.
    void OnRenderImage(RenderTexture* source, RenderTexture* destination) override {
        ++calls;
        Graphics::Blit(source, destination, flip.get());
    }
};

TEST_F(GpuTest, ImageEffectsTurnTheCameraPictureIntoWhatItShows) {
    ShaderDesc d;
    d.name = "Hidden/TestFlip";
    ShaderPassDesc p;
    p.vertex = R"(
#pragma include engine
layout(location = 0) in vec3 a_position;
layout(location = 4) in vec2 a_uv0;
out vec2 v_uv;
void main() { gl_Position = ObjectToClipPos(a_position); v_uv = vec2(a_uv0.x, 1.0 - a_uv0.y); }
)";
    p.fragment = R"(
in vec2 v_uv;
uniform sampler2D _MainTex;
out vec4 o_color;
void main() { o_color = texture(_MainTex, v_uv); }
)";
    // The pass covers the whole target and should replace every pixel, so it neither tests against
    // depth nor writes it.
    p.zTest = CompareFunction::Always;
    p.zWrite = false;
    p.cull = CullMode::Off;
    d.passes = {p};
    Shader::Register(d);
    Camera* cam = MakeCamera(true, Vector3(0, 0, -10), Color::black);
    MakeSprite("Top", Color::red, Vector3(0, 0.5f, 0), 0, 1.f);  // the upper half of the view
    auto* effect = cam->gameObject()->AddComponent<FlipEffect>();
    effect->flip = Material::Create("Hidden/TestFlip");
    world_->Frame();
    EXPECT_EQ(effect->calls, 1);
    // The sprite covers y from 0 to 1, rows 32 to 63. Upside down that is rows 0 to 31, so row 16
    // is red and row 48 is background.
    ExpectNear(Pixel(32, 16), Color32(255, 0, 0, 255));  // shown in the lower half
    ExpectNear(Pixel(32, 48), Color32(0, 0, 0, 255));
    // Two effects chain: flipped twice is upright; into a render texture as well.
    cam->gameObject()->AddComponent<FlipEffect>()->flip = effect->flip;
    auto rt = RenderTexture::Create(kSize, kSize, 24);
    cam->targetTexture = rt;
    world_->Frame();
    ExpectNear(Pixel(32, 48, rt.get()), Color32(255, 0, 0, 255));
    // With one of the two effects off, a single flip remains and red moves back to the lower half.
    // The disabled effect's count stays at 2, one call for each of the earlier frames.
    effect->SetEnabled(false);
    world_->Frame();
    ExpectNear(Pixel(32, 16, rt.get()), Color32(255, 0, 0, 255));
    EXPECT_EQ(effect->calls, 2);
}

// The replacement shader writes white and takes only alpha from each item's _MainTex. A red sprite
// turning white shows that the shader was swapped, and its opaque texture shows up as a solid
// shape.
TEST_F(GpuTest, RenderWithShaderDrawsEveryItemWithThatShaderAndItsOwnPicture) {
    ShaderDesc d;
    d.name = "Hidden/TestMask";
    ShaderPassDesc p;
    p.vertex = R"(
#pragma include engine
layout(location = 0) in vec3 a_position;
layout(location = 4) in vec2 a_uv0;
out vec2 v_uv;
void main() { gl_Position = ObjectToClipPos(a_position); v_uv = a_uv0; }
)";
    p.fragment = R"(
in vec2 v_uv;
uniform sampler2D _MainTex;
out vec4 o_color;
void main() { o_color = vec4(1.0, 1.0, 1.0, texture(_MainTex, v_uv).a); }
)";
    p.blend = BlendMode::Alpha;
    p.cull = CullMode::Off;
    d.passes = {p};
    Shader::Register(d);
    Camera* cam = MakeCamera(true, Vector3(0, 0, -10), Color::black);
    MakeSprite("Red", Color::red, Vector3(0, 0, 0), 0, 1.f);
    auto rt = RenderTexture::Create(kSize, kSize, 24);
    cam->targetTexture = rt;
    // Draws at once, without a world frame, so the texture can be read on the next line.
    cam->RenderWithShader(Shader::Find("Hidden/TestMask"));
    ExpectNear(Pixel(32, 32, rt.get()), Color32(255, 255, 255, 255));
    // The sprite covers pixels 16 to 47, so (2, 2) is background and must keep the camera's clear
    // colour.
    ExpectNear(Pixel(2, 2, rt.get()), Color32(0, 0, 0, 255));
    cam->Render();  // its own material again
    ExpectNear(Pixel(32, 32, rt.get()), Color32(255, 0, 0, 255));
}

}  // namespace
}  // namespace engine
