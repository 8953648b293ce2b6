/*
 * Checks what canvases hand over for drawing, as batches, vertices and positions rather than
 * rendered images. Tests build a small hierarchy, run world.Frame() and then read the result:
 * overlay canvases through a ScreenBatch, a camera canvas through its camera's DrawList, and the
 * resized bar through its world corners. Expected pixels assume a 1080 by 1920 screen, centred at
 * (540, 960), until a test changes it.
 */
#include "engine/ui/canvas.h"

#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/ui/ui_test_util.h"

namespace engine::uitest {
namespace {

class CanvasDrawTest : public UITest {
protected:
    UISystem& ui() { return world.System<UISystem>(); }
    // Collects into a fresh batch sized to the current screen, so two calls never mix their items.
    // Tests run world.Frame() first so that their changes are in what gets submitted.
    ScreenBatch Overlay() {
        ScreenBatch b;
        b.Reset(Screen::width(), Screen::height());
        ui().SubmitOverlays(b);
        return b;
    }
    static std::shared_ptr<Sprite> SpriteOf(std::shared_ptr<Texture2D> tex) { return Sprite::Create(std::move(tex)); }
    // Bounding box of the overlay's vertices drawn with a texture.
    static Rect BoundsOf(const ScreenBatch& b, const Texture* tex) {
        // The box starts inside out so that the first vertex sets all four sides. When no item
        // uses the texture it stays that way, and its width is -1e9 - 1e9 = -2e9, which the mask
        // test reads as nothing drawn.
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (const auto& item : b.items()) {
            if (item.texture != tex) continue;
            for (uint32_t k = item.firstIndex; k < item.firstIndex + item.indexCount; ++k) {
                // Indices count from the item's own firstVertex, which has to be added back to
                // reach the shared vertex array.
                const Vector3& p = b.vertices()[item.firstVertex + b.indices()[k]].position;
                x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
            }
        }
        return Rect::MinMaxRect(x0, y0, x1, y1);
    }
};

TEST_F(CanvasDrawTest, ConsecutiveGraphicsWithOneTextureShareABatch) {
    Canvas* canvas = MakeCanvas();
    auto texA = Texture2D::Create(8, 8), texB = Texture2D::Create(8, 8);
    for (int i = 0; i < 3; ++i)
        MakeImage("A" + std::to_string(i), canvas->transform(), {i * 10.f, 0})->sprite = SpriteOf(texA);
    // B comes between the A graphics in sibling order. Merging A3 into the first batch would draw
    // it under B, so three batches are expected: A0 to A2, B, and A3.
    MakeImage("B", canvas->transform())->sprite = SpriteOf(texB);
    MakeImage("A3", canvas->transform())->sprite = SpriteOf(texA);
    world.Frame();
    EXPECT_EQ(ui().lastBatchCount(), 3);
    // Batching merges draws, not vertices: five quads keep four vertices each.
    EXPECT_EQ(ui().lastVertexCount(), 5 * 4);
    ScreenBatch b = Overlay();
    ASSERT_EQ(b.items().size(), 3u);
    EXPECT_EQ(b.items()[0].texture, texA.get());
    EXPECT_EQ(b.items()[0].indexCount, 3u * 6u);
    EXPECT_EQ(b.items()[1].texture, texB.get());
    // Overlay vertices are screen pixels.
    EXPECT_EQ(BoundsOf(b, texB.get()), Rect::MinMaxRect(490, 910, 590, 1010));
}

TEST_F(CanvasDrawTest, MasksClipGeometryAndGroupsFadeIt) {
    Canvas* canvas = MakeCanvas();
    auto tex = Texture2D::Create(8, 8);
    RectTransform* view = MakeRect("View", canvas->transform(), {0, 0}, {200, 100});
    view->gameObject()->AddComponent<RectMask2D>();
    auto* group = view->gameObject()->AddComponent<CanvasGroup>();
    group->SetAlpha(0.5f);
    // The view spans y 910 to 1010 and the item 960 to 1060, so only 960 to 1010 is left.
    Image* item = MakeImage("Item", view, {0, 50}, {100, 100});
    item->sprite = SpriteOf(tex);
    item->color = Color(1, 1, 1, 0.8f);
    world.Frame();
    ScreenBatch b = Overlay();
    // Half of the item sticks out above the view and is cut away, uvs with it.
    EXPECT_EQ(BoundsOf(b, tex.get()), Rect::MinMaxRect(490, 960, 590, 1010));
    float vmax = 0;
    for (const auto& v : b.vertices()) {
        // The image's alpha times the group's: 0.8 * 0.5 = 0.4. The item is the only graphic so
        // far, so the check can run over the whole batch.
        EXPECT_EQ(v.color.a, Color32::ToByte(0.4f));
        vmax = std::max(vmax, v.uv.y);
    }
    EXPECT_NEAR(vmax, 0.5f, 1e-4f);

    // A mask that hides its own graphic still clips its children.
    Image* maskGraphic = MakeImage("Mask", canvas->transform(), {0, -400}, {100, 100});
    maskGraphic->sprite = SpriteOf(Texture2D::Create(4, 4));
    maskGraphic->gameObject()->AddComponent<Mask>()->showMaskGraphic = false;
    auto childTex = Texture2D::Create(2, 2);
    // The mask covers x 490 to 590 and the child 540 to 640, so the child is cut at 590.
    MakeImage("Child", maskGraphic->transform(), {50, 0}, {100, 100})->sprite = SpriteOf(childTex);
    world.Frame();
    b = Overlay();
    EXPECT_EQ(BoundsOf(b, maskGraphic->sprite->texture().get()).width, -2e9f);  // not drawn
    EXPECT_EQ(BoundsOf(b, childTex.get()), Rect::MinMaxRect(540, 510, 590, 610));
}

TEST_F(CanvasDrawTest, OverlaysDrawBySortingOrderAndHiddenThingsDrawNothing) {
    auto front = Texture2D::Create(2, 2), back = Texture2D::Create(2, 2);
    // The canvas that belongs in front is made first, so creation order alone would give the wrong
    // result.
    Canvas* top = MakeCanvas("Top", 10);
    MakeImage("F", top->transform())->sprite = SpriteOf(front);
    Canvas* bottom = MakeCanvas("Bottom", -1);
    Image* b = MakeImage("B", bottom->transform());
    b->sprite = SpriteOf(back);
    world.Frame();
    ScreenBatch batch = Overlay();
    ASSERT_EQ(batch.items().size(), 2u);
    EXPECT_EQ(batch.items()[0].texture, back.get());
    EXPECT_EQ(batch.items()[1].texture, front.get());
    EXPECT_GT(top->renderOrder(), bottom->renderOrder());

    // Each graphic is hidden by a different route, one by its disabled canvas and the other by its
    // renderer's zero alpha.
    top->SetEnabled(false);
    b->canvasRenderer().SetAlpha(0);
    world.Frame();
    EXPECT_TRUE(Overlay().items().empty());
}

TEST_F(CanvasDrawTest, ScreenResizeReachesTheCanvasNextFrame) {
    Canvas* canvas = MakeCanvas();
    auto* scaler = canvas->gameObject()->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1080, 1920};
    RectTransform* bar = MakeRect("Bar", canvas->transform());
    // Anchored along the whole top edge, so a width delta of 0 means full canvas width and the bar
    // hangs 100 canvas units down from the top.
    bar->SetAnchors({0, 1}, {1, 1});
    bar->SetPivot({0.5f, 1});
    bar->SetSizeDelta({0, 100});
    bar->SetAnchoredPosition({0, 0});
    // This frame lays everything out in portrait at scale 1080 / 1080 = 1, so the values below can
    // only come from a second layout.
    world.Frame();
    Screen::SetResolution(1920, 1080);  // turned to landscape
    world.Frame();
    // matchWidthOrHeight is left at 0, so width alone decides: 1920 / 1080 = 16 / 9.
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 16.f / 9.f);
    Vector3 c[4];
    bar->GetWorldCorners(c);
    EXPECT_NEAR(c[1].x, 0, 0.01f);
    EXPECT_NEAR(c[2].x, 1920, 0.01f);
    EXPECT_NEAR(c[2].y, 1080, 0.01f);
    // 100 canvas units become about 177.8 pixels, which puts the bottom edge near y 902.2.
    EXPECT_NEAR(c[0].y, 1080 - 100 * 16.f / 9.f, 0.01f);
}

TEST_F(CanvasDrawTest, CameraCanvasesGoIntoTheirCamerasDrawList) {
    GameObject* camGo = GameObject::Create("Camera");
    auto* cam = camGo->AddComponent<Camera>();
    cam->orthographic = true;
    // Half the view's height, so the view is 10 units tall.
    cam->orthographicSize = 5;
    Canvas* canvas = MakeCanvas();
    canvas->worldCamera = cam;
    canvas->planeDistance = 10;
    canvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
    auto tex = Texture2D::Create(2, 2);
    MakeImage("Box", canvas->transform(), {0, 0}, {192, 192})->sprite = SpriteOf(tex);
    world.Frame();
    EXPECT_TRUE(Overlay().items().empty());
    DrawList list;
    world.System<RenderSystem>().CollectCamera(*cam, list);
    ASSERT_EQ(list.items().size(), 1u);
    EXPECT_EQ(list.items()[0].texture, tex.get());
    // 192 canvas pixels of a 1920-pixel, 10-unit-tall view: one unit wide, ten units in front.
    float x0 = 1e9f, x1 = -1e9f;
    for (const auto& v : list.vertices()) {
        x0 = std::min(x0, v.position.x), x1 = std::max(x1, v.position.x);
        EXPECT_NEAR(v.position.z, 10, 1e-4f);
    }
    EXPECT_NEAR(x1 - x0, 1.f, 1e-4f);
}

}  // namespace
}  // namespace engine::uitest
