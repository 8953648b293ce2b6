// The immediate-mode GUI: top-left pixel rectangles, buttons that fire on a release inside, a slider
// that follows the finger, and presses on canvas elements kept from the controls.
#include "engine/ui/gui.h"

#include <gtest/gtest.h>

#include "engine/render/context.h"
#include "engine/render/graphics.h"
#include "engine/ui/ui_test_util.h"

namespace engine {
namespace {

struct Panel : GuiBehaviour {
    std::shared_ptr<Texture> picture = Texture2D::Solid(4, 4, Color::white);
    GUIStyle track{.background = Texture2D::Solid(4, 4, Color::white), .color = Color(0.2f, 0.2f, 0.2f)};
    GUIStyle thumb{.background = Texture2D::Solid(4, 4, Color::white), .color = Color::red, .fixedWidth = 20};
    int presses = 0;
    float value = 50;
    void OnGUI() override {
        GUI::DrawTexture({0, 0, 200, 40}, picture);  // a header band along the top
        if (GUI::Button({10, 50, 80, 80}, GUIStyle::none())) ++presses;
        value = GUI::HorizontalSlider({100, 60, 220, 20}, value, 0, 100, track, thumb);
    }
};

class GuiTest : public uitest::UITest {
protected:
    GuiTest() : UITest(400, 300) {}
    // GUI pixels (y down) to the screen points fingers use (y up).
    Vector2 At(float x, float y) const { return {x, 300 - y}; }
    Panel* MakePanel() { return GameObject::Create("Panel")->AddComponent<Panel>(); }
};

TEST_F(GuiTest, DrawsInTopLeftPixelsUnderTheCanvases) {
    Panel* panel = MakePanel();
    world.Frame();
    const auto& quads = world.System<GuiSystem>().quads();
    ASSERT_EQ(quads.size(), 3u);  // header, track, thumb; the blank button draws nothing
    EXPECT_EQ(quads[0].screen, Rect(0, 260, 200, 40)) << "the band along the top of the screen";
    // The thumb at 50 of 0..100 sits halfway along the 200 pixels it can travel.
    EXPECT_EQ(quads[2].screen, Rect(200, 220, 20, 20));
    panel->SetEnabled(false);
    world.Frame();
    EXPECT_TRUE(world.System<GuiSystem>().quads().empty());
}

TEST_F(GuiTest, ButtonFiresOnceOnAReleaseInsideAPressThatBeganInside) {
    Panel* panel = MakePanel();
    struct Case {
        Vector2 down, up;
        int presses;
    };
    for (Case c : {Case{{50, 90}, {60, 100}, 1}, Case{{50, 90}, {150, 200}, 0}, Case{{150, 200}, {50, 90}, 0}}) {
        panel->presses = 0;
        Press(At(c.down.x, c.down.y));
        Move(At(c.up.x, c.up.y));
        Release(At(c.up.x, c.up.y));
        world.RunFrames(2);
        EXPECT_EQ(panel->presses, c.presses) << c.down.x << "," << c.down.y << " -> " << c.up.x << "," << c.up.y;
    }
}

TEST_F(GuiTest, SliderFollowsTheFingerAndLetsGoOnRelease) {
    Panel* panel = MakePanel();
    Press(At(110, 70));  // the left end: the thumb's centre can go no further left
    EXPECT_FLOAT_EQ(panel->value, 0);
    Move(At(210, 70));
    EXPECT_FLOAT_EQ(panel->value, 50);
    Move(At(500, 200));  // held outside the slider: it keeps following, clamped
    EXPECT_FLOAT_EQ(panel->value, 100);
    Release(At(500, 200));
    Press(At(250, 200));  // a press off the slider moves nothing
    Move(At(150, 200));
    Release(At(150, 200));
    EXPECT_FLOAT_EQ(panel->value, 100);
}

TEST_F(GuiTest, APressOnACanvasElementReachesNoControl) {
    Panel* panel = MakePanel();
    Canvas* canvas = MakeCanvas();
    canvas->gameObject()->AddComponent<RectTransform>();
    uitest::MakeImage("Cover", canvas->transform(), {-150, 60},
                      {100, 100});  // over the button: screen x 0..100, y 160..260
    world.Frame();
    Press(At(50, 90));
    Release(At(50, 90));
    world.RunFrames(2);
    EXPECT_EQ(panel->presses, 0);
    Destroy(canvas->gameObject());
    world.Frame();
    Press(At(50, 90));
    Release(At(50, 90));
    EXPECT_EQ(panel->presses, 1);
}

TEST_F(GuiTest, PicturesReachTheScreen) {
    std::string why;
    if (!GraphicsContext::CreateHeadless(&why)) GTEST_SKIP() << why;
    Panel* panel = MakePanel();
    panel->picture = Texture2D::Solid(4, 4, Color::green);
    world.Frame();
    std::vector<Color32> px;
    ASSERT_TRUE(Graphics::ReadPixels(nullptr, 100, 280, 1, 1, px));
    EXPECT_EQ(px[0].g, 255);
    EXPECT_EQ(px[0].r, 0);
    ASSERT_TRUE(Graphics::ReadPixels(nullptr, 210, 230, 1, 1, px));  // the red thumb
    EXPECT_EQ(px[0].r, 255);
    GraphicsContext::Shutdown();
}

}  // namespace
}  // namespace engine
