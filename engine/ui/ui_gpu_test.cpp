// A small UI scene drawn on the headless OpenGL context and checked pixel by pixel.
#include <gtest/gtest.h>

#include "engine/render/context.h"
#include "engine/render/graphics.h"
#include "engine/render/screen_capture.h"
#include "engine/ui/ui_test_util.h"

namespace engine::uitest {
namespace {

constexpr int kW = 320, kH = 480;

class UIGpuTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        if (!GraphicsContext::CreateHeadless(&why)) GTEST_SKIP() << "no headless OpenGL 3.3 context: " << why;
        Screen::SetResolution(kW, kH);
        world_ = std::make_unique<engine::testing::World>();
        world_->input().SetMousePresent(false);
    }
    void TearDown() override {
        world_.reset();
        Screen::SetResolution(1080, 1920);
        GraphicsContext::Shutdown();
    }

    static Image* Box(const char* name, Transform* parent, Vector2 pos, Vector2 size, Color color) {
        Image* img = MakeImage(name, parent, pos, size);
        img->color = color;
        return img;
    }
    static void Stretch(RectTransform* rt) {
        rt->SetAnchors({0, 0}, {1, 1});
        rt->SetSizeDelta({0, 0});
        rt->SetAnchoredPosition({0, 0});
    }

    Color32 Pixel(int x, int y) {
        std::vector<Color32> px;
        EXPECT_TRUE(Graphics::ReadPixels(nullptr, x, y, 1, 1, px));
        return px.empty() ? Color32() : px[0];
    }
    void ExpectPixel(int x, int y, Color32 expected, int tolerance = 8) {
        Color32 p = Pixel(x, y);
        SCOPED_TRACE("pixel " + std::to_string(x) + "," + std::to_string(y));
        EXPECT_NEAR(p.r, expected.r, tolerance);
        EXPECT_NEAR(p.g, expected.g, tolerance);
        EXPECT_NEAR(p.b, expected.b, tolerance);
    }

    std::unique_ptr<engine::testing::World> world_;
};

TEST_F(UIGpuTest, ButtonsSliderScrollListAndArabicText) {
    GameObject* go = GameObject::Create("Canvas");
    Canvas* canvas = go->AddComponent<Canvas>();
    go->AddComponent<GraphicRaycaster>();
    GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    Transform* root = canvas->transform();
    Image* panel = Box("Panel", root, {0, 0}, {0, 0}, Color(0.2f, 0.2f, 0.3f, 1));
    Stretch(panel->rectTransform());

    // Two buttons; the second one is pressed and shows the pressed tint.
    Image* play = Box("Play", root, {-70, 180}, {120, 60}, Color::green);
    play->gameObject()->AddComponent<Button>();
    Image* quit = Box("Quit", root, {70, 180}, {120, 60}, Color::white);
    quit->gameObject()->AddComponent<Button>();

    // A slider at 25 percent.
    RectTransform* sliderRt = MakeRect("Slider", root, {0, 100}, {200, 20});
    Image* track = Box("Background", sliderRt, {0, 0}, {0, 0}, Color(0.5f, 0.5f, 0.5f, 1));
    Stretch(track->rectTransform());
    RectTransform* fillArea = MakeRect("Fill Area", sliderRt);
    Stretch(fillArea);
    Image* fill = Box("Fill", fillArea, {0, 0}, {0, 0}, Color::blue);
    Stretch(fill->rectTransform());
    auto* slider = sliderRt->gameObject()->AddComponent<Slider>();
    slider->fillRect = fill->rectTransform();
    slider->SetValue(0.25f);

    // A list of ten rows in a 200x120 viewport, scrolled half-way down.
    Image* view = Box("View", root, {0, -20}, {200, 120}, Color::black);
    view->gameObject()->AddComponent<RectMask2D>();
    RectTransform* content = MakeRect("Content", view->transform());
    content->SetAnchors({0, 1}, {1, 1});
    content->SetPivot({0.5f, 1});
    content->SetSizeDelta({0, 0});
    content->SetAnchoredPosition({0, 0});
    auto* layout = content->gameObject()->AddComponent<VerticalLayoutGroup>();
    layout->childForceExpandHeight = false;
    content->gameObject()->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    for (int i = 0; i < 10; ++i) {
        Image* row = Box("Row", content, {0, 0}, {10, 10}, i % 2 ? Color(1, 1, 0, 1) : Color(1, 0, 0, 1));
        row->gameObject()->AddComponent<LayoutElement>()->SetPreferredHeight(40);
    }
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    scroll->content = content;
    scroll->horizontal = false;

    // Arabic text, shaped right to left.
    RectTransform* labelRt = MakeRect("Label", root, {0, -160}, {280, 60});
    auto* label = labelRt->gameObject()->AddComponent<Text>();
    label->text = "مرحبا بالعالم";
    label->fontSize = 36;
    label->alignment = TextAnchor::MiddleCenter;
    label->color = Color::white;

    world_->Frame();
    scroll->SetVerticalNormalizedPosition(0.5f);  // content 400 high, 280 hidden: half of row 3 at the top
    Vector2 quitCentre{kW / 2.f + 70, kH / 2.f + 180};
    world_->input().PointerDown(0, quitCentre);
    world_->RunFor(0.25f);

    auto shot = ScreenCapture::CaptureScreenshotAsTexture();
    if (shot) shot->SaveToPNG(::testing::TempDir() + "ui_scene.png");

    Color32 panelColor(51, 51, 76, 255);
    ExpectPixel(10, 10, panelColor);
    ExpectPixel(kW / 2 - 70, kH / 2 + 180, Color32(0, 255, 0, 255));
    ExpectPixel(kW / 2 + 70, kH / 2 + 180, Color32(200, 200, 200, 255));  // pressed tint
    // Slider: blue fill up to a quarter of the 200-pixel track, grey after it.
    ExpectPixel(kW / 2 - 100 + 20, kH / 2 + 100, Color32(0, 0, 255, 255));
    ExpectPixel(kW / 2 - 100 + 100, kH / 2 + 100, Color32(128, 128, 128, 255));
    // List: the view's top edge is at y = 240 - 20 + 60; the lower half of row 3 (yellow), rows 4 (red)
    // and 5 (yellow) below it.
    int top = kH / 2 - 20 + 60;
    ExpectPixel(kW / 2, top - 10, Color32(255, 255, 0, 255));
    ExpectPixel(kW / 2, top - 40, Color32(255, 0, 0, 255));
    ExpectPixel(kW / 2, top - 80, Color32(255, 255, 0, 255));
    // Clipped: just above and below the view is the panel, not the rows.
    ExpectPixel(kW / 2, top + 5, panelColor);
    ExpectPixel(kW / 2, top - 125, panelColor);
    // Text: bright pixels inside its box, none just outside it.
    int bright = 0, outside = 0;
    std::vector<Color32> px;
    ASSERT_TRUE(Graphics::ReadPixels(nullptr, 0, 0, kW, kH, px));
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const Color32& c = px[static_cast<size_t>(y) * kW + x];
            if (c.r < 200 || c.g < 200 || c.b < 200) continue;
            bool inLabel = x >= kW / 2 - 140 && x < kW / 2 + 140 && y >= kH / 2 - 190 && y < kH / 2 - 130;
            if (inLabel)
                ++bright;
            else if (y < kH / 2 - 100)
                ++outside;
        }
    EXPECT_GT(bright, 300);
    EXPECT_EQ(outside, 0);
}

}  // namespace
}  // namespace engine::uitest
