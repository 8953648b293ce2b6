// Touch-driven surfaces: fingers painting and erasing through the camera, strokes without gaps, and
// the scratch card's erased share.
#include "engine/paint/surfaces.h"

#include <gtest/gtest.h>

#include "engine/core/application.h"
#include "engine/core/core.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/testing/world.h"

namespace engine {
namespace {

std::shared_ptr<Mesh> Quad() {
    auto mesh = std::make_shared<Mesh>();
    mesh->SetVertices({{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {1, -1, 0}});
    mesh->SetUV({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    mesh->SetTriangles(std::vector<int>{0, 1, 2, 0, 2, 3});
    return mesh;
}

// A 100 x 100 screen that shows world -1..1 on both axes.
class SurfaceTest : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::SetResolution(100, 100);
        GameObject* cam = GameObject::Create("Camera");
        cam->SetTag("MainCamera");
        cam->transform()->SetPosition(Vector3(0, 0, -10));
        auto* c = cam->AddComponent<Camera>();
        c->orthographic = true;
        c->orthographicSize = 1.f;
    }

    // A 64 x 64 layer on a quad of half the screen's size at its centre (screen 25..75).
    FingerPaintSurface* MakeWindow() {
        GameObject* go = GameObject::Create("Window");
        go->transform()->SetLocalScale(Vector3(0.5f, 0.5f, 1));
        go->AddComponent<MeshFilter>()->SetSharedMesh(Quad());
        auto* layer = go->AddComponent<PaintableTexture>();
        layer->width = layer->height = 64;
        go->AddComponent<PaintableMesh>();
        auto* finger = go->AddComponent<FingerPaintSurface>();
        finger->brushSize = 3.f;
        finger->hardness = 1.f;
        finger->SetPaintColor({255, 0, 0, 255});
        paint_ = layer->paintTexture().get();
        return finger;
    }

    // Screen pixel (px, py) on the window is layer texel ((px - 25) / 50 * 64 - 0.5, ...).
    Color32 At(float px, float py) {
        int x = static_cast<int>(std::lround((px - 25.f) / 50.f * 64.f - 0.5f));
        int y = static_cast<int>(std::lround((py - 25.f) / 50.f * 64.f - 0.5f));
        return paint_->GetTexel(x, y);
    }

    void Drag(int finger, std::vector<Vector2> points) {
        world_.input().PointerDown(finger, points.front());
        world_.Frame();
        for (size_t i = 1; i < points.size(); ++i) {
            world_.input().PointerMove(finger, points[i]);
            world_.Frame();
        }
        world_.input().PointerUp(finger, points.back());
        world_.Frame();
    }

    testing::World world_;
    PaintTexture* paint_ = nullptr;
};

TEST_F(SurfaceTest, AFastDragLeavesALineAndEraserModeTakesItBack) {
    FingerPaintSurface* finger = MakeWindow();
    // 10 pixels a frame is about 13 texels: stamps are spaced along the way.
    Drag(0, {{28, 50}, {38, 50}, {48, 50}, {58, 50}, {68, 50}, {72, 50}});
    for (float px = 28; px <= 72; px += 0.5f) EXPECT_EQ(At(px, 50), Color32(255, 0, 0, 255)) << px;
    EXPECT_EQ(At(50, 56).a, 0);
    finger->SetEraserMode(true);
    finger->eraserSize = 8.f;
    Drag(0, {{27, 50}, {50, 50}, {73, 50}});
    for (float px = 28; px <= 72; px += 0.5f) EXPECT_EQ(At(px, 50).a, 0) << px;
}

TEST_F(SurfaceTest, LeavingTheSurfaceBreaksTheStroke) {
    MakeWindow();
    // Down on the window, out past its corner, back in higher up.
    Drag(0, {{30, 30}, {10, 10}, {30, 70}});
    EXPECT_EQ(At(30, 30).a, 255);
    EXPECT_EQ(At(30, 70).a, 255);
    EXPECT_EQ(At(30, 50).a, 0) << "no line across the gap";
}

TEST_F(SurfaceTest, EveryFingerDrawsItsOwnStroke) {
    MakeWindow();
    world_.input().PointerDown(0, Vector2(30, 35));
    world_.input().PointerDown(1, Vector2(30, 65));
    world_.Frame();
    world_.input().PointerMove(0, Vector2(70, 35));
    world_.input().PointerMove(1, Vector2(70, 65));
    world_.Frame();
    world_.input().PointerUp(0, Vector2(70, 35));
    world_.input().PointerUp(1, Vector2(70, 65));
    world_.Frame();
    EXPECT_EQ(At(50, 35).a, 255);
    EXPECT_EQ(At(50, 65).a, 255);
    EXPECT_EQ(At(50, 50).a, 0) << "no stroke joins the two fingers";
}

TEST_F(SurfaceTest, ReEnablingStartsAfreshAndClearWipes) {
    FingerPaintSurface* finger = MakeWindow();
    Drag(0, {{40, 40}, {60, 60}});
    EXPECT_EQ(At(50, 50).a, 255);
    finger->SetEnabled(false);
    finger->SetEnabled(true);
    EXPECT_EQ(At(50, 50).a, 0);
    Drag(0, {{40, 40}, {60, 60}});
    finger->gameObject()->SetActive(false);
    finger->gameObject()->SetActive(true);
    EXPECT_EQ(At(50, 50).a, 0);
    Drag(0, {{40, 40}, {60, 60}});
    finger->Clear();
    EXPECT_EQ(paint_->Coverage(), 0.f);
}

TEST_F(SurfaceTest, ScratchCardErasesOnlyWhileEnabledAndReportsTheShare) {
    // An opaque 50 x 50 card sprite filling the middle of the screen (world -0.5..0.5).
    auto art = Texture2D::Solid(50, 50, Color::gray);
    GameObject* go = GameObject::Create("Wall");
    auto* sr = go->AddComponent<SpriteRenderer>();
    sr->SetSprite(Sprite::Create(art, Rect(0, 0, 50, 50), Vector2(0.5f, 0.5f), 50.f));
    go->AddComponent<PaintableTexture>();
    auto* card = go->AddComponent<ScratchCard>();
    card->brushSize = 12.f;
    card->progressInterval = 0.f;
    EXPECT_EQ(card->progress(), 0.f);
    Drag(0, {{30, 50}, {70, 50}});
    EXPECT_EQ(card->progress(), 0.f) << "input off: nothing is erased";
    card->inputEnabled = true;
    Drag(0, {{30, 50}, {70, 50}});
    float one = card->progress();
    EXPECT_GT(one, 0.15f);
    EXPECT_LT(one, 0.35f);
    for (float y = 26; y <= 74; y += 6) Drag(0, {{25.5f, y}, {74.5f, y}});
    EXPECT_NEAR(card->progress(), 1.f, 0.02f);
    card->ResetCard();
    EXPECT_EQ(card->progress(), 0.f);
}

TEST_F(SurfaceTest, ScreenPointsMapOntoSpritesAndMeshes) {
    auto art = Texture2D::Solid(4, 4, Color::white);
    GameObject* go = GameObject::Create("Sprite");
    go->transform()->SetPosition(Vector3(0.5f, 0, 0));
    auto* sr = go->AddComponent<SpriteRenderer>();
    sr->SetSprite(Sprite::Create(art, Rect(0, 0, 4, 4), Vector2(0.5f, 0.5f), 4.f));  // 1 x 1 world units
    Vector2 uv;
    ASSERT_TRUE(ScreenPointToSurfaceUV(go, Camera::main(), Vector2(62.5f, 25), uv));  // world (0.25, -0.5)
    EXPECT_NEAR(uv.x, 0.25f, 1e-4f);
    EXPECT_NEAR(uv.y, 0.f, 1e-4f);
    sr->flipX = true;
    ASSERT_TRUE(ScreenPointToSurfaceUV(go, Camera::main(), Vector2(62.5f, 25), uv));
    EXPECT_NEAR(uv.x, 0.75f, 1e-4f);
    EXPECT_FALSE(ScreenPointToSurfaceUV(go, Camera::main(), Vector2(20, 50), uv)) << "beside the sprite";
    EXPECT_FALSE(ScreenPointToSurfaceUV(go, nullptr, Vector2(60, 50), uv));
}

}  // namespace
}  // namespace engine
