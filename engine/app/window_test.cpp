/*
 * Tests how SDL events turn into input, how Screen follows orientation and resolution, and how a
 * real window opens, renders and closes. The SdlInputTest and ScreenTest cases build their data by
 * hand and need no display, while the WindowTest fixture skips without one. Input is fed first and
 * read only after a frame has begun, because the edge queries describe one frame. Screen is static
 * state shared by the tests, so each one sets the orientation or resolution it relies on, or opens
 * a window that Screen then follows.
 */
#include "engine/app/window.h"

#include <SDL.h>
#include <cstdlib>

#include <gtest/gtest.h>

#include "engine/app/sdl_input.h"
#include "engine/core/application.h"
#include "engine/render/camera.h"
#include "engine/render/context.h"
#include "engine/render/graphics.h"
#include "engine/testing/world.h"

namespace engine {
namespace {

// Value-initialising the event zeroes the fields not set here, such as windowID. The position is
// in SDL window coordinates, where y grows downward.
SDL_Event Button(Uint32 type, Uint8 button, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// Only the keycode is filled in, since the key lookup under test goes by keycode; the scancode
// stays zero.
SDL_Event Key(Uint32 type, SDL_Keycode key) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    return e;
}

TEST(SdlInputTest, MouseIsTouchZeroWithYUpAndButtonsRemapped) {
    InputState in;
    in.SetMouseIsTouch(true);
    // The third argument is the window height used for the y flip and the vector scales the
    // flipped point: row 20 of 100 is 79 rows above the bottom, and 79 * 2 gives 158.
    FeedSdlEvent(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20), in, 100, Vector2(2, 2));
    FeedSdlEvent(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 10, 20), in, 100, Vector2(2, 2));
    FeedSdlEvent(Key(SDL_KEYDOWN, SDLK_ESCAPE), in, 100);
    in.BeginFrame(0.0, 1.f / 60.f);
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.GetTouch(0).fingerId, 0);
    EXPECT_EQ(in.GetTouch(0).position, Vector2(20, 158));  // (x * 2, (100 - 1 - 20) * 2)
    EXPECT_TRUE(in.GetMouseButtonDown(0));                 // simulated from the touch
    EXPECT_TRUE(in.GetMouseButtonDown(1));                 // SDL's right button
    // SDL numbers the middle button 2 and the right one 3, while the input state has right at 1
    // and middle at 2. Merely subtracting one would turn the right button into 2 and fail here.
    EXPECT_FALSE(in.GetMouseButton(2));
    EXPECT_TRUE(in.GetKeyDown(KeyCode::Escape));

    FeedSdlEvent(Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 10, 20), in, 100, Vector2(2, 2));
    // Row 99 is the lowest of 100, the edge of the flip: 100 - 1 - 99 is 0. The scale is left to
    // its default.
    FeedSdlEvent(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 0, 99), in, 100);
    in.BeginFrame(1.0 / 60.0, 1.f / 60.f);
    EXPECT_TRUE(in.GetMouseButtonUp(0));
    EXPECT_TRUE(in.GetMouseButtonDown(2));
}

TEST(SdlInputTest, KeyTable) {
    struct Case {
        SDL_Keycode sdl;
        KeyCode key;
    } cases[] = {{SDLK_a, KeyCode::A},          {SDLK_z, KeyCode::Z},          {SDLK_0, KeyCode::Alpha0},
                 {SDLK_9, KeyCode::Alpha9},     {SDLK_SPACE, KeyCode::Space},  {SDLK_LEFT, KeyCode::LeftArrow},
                 {SDLK_F12, KeyCode::F12},      {SDLK_KP_5, KeyCode::Keypad5}, {SDLK_AC_BACK, KeyCode::Escape},
                 {SDLK_RETURN, KeyCode::Return}};
    // The SDL key name is streamed so that a failure tells which row of the table broke.
    for (auto c : cases) EXPECT_EQ(KeyFromSdl(c.sdl), c.key) << SDL_GetKeyName(c.sdl);
    // Keys without a counterpart give an empty optional and extra mouse buttons give -1, so a
    // caller has to test the result before using it.
    EXPECT_EQ(KeyFromSdl(SDLK_VOLUMEUP), std::nullopt);
    EXPECT_EQ(MouseButtonFromSdl(SDL_BUTTON_X1), -1);
}

TEST(ScreenTest, TurningToLandscapeAndBackSwapsTheSidesAndAWideResolutionReadsAsLandscape) {
    // Fixes a known portrait size first, since Screen keeps whatever was set before.
    Screen::SetResolution(1080, 1920);
    Screen::SetOrientation(ScreenOrientation::Portrait);
    Screen::SetOrientation(ScreenOrientation::AutoRotation);  // keeps the screen as it stands
    EXPECT_EQ(Screen::width(), 1080);
    Screen::SetOrientation(ScreenOrientation::LandscapeLeft);
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::LandscapeLeft);
    EXPECT_EQ(Screen::width(), 1920);
    EXPECT_EQ(Screen::height(), 1080);
    EXPECT_EQ(Screen::safeArea().width, 1920);
    Screen::SetOrientation(ScreenOrientation::LandscapeRight);  // already wide: no second turn
    EXPECT_EQ(Screen::width(), 1920);
    Screen::SetOrientation(ScreenOrientation::Portrait);
    EXPECT_EQ(Screen::width(), 1080);
    EXPECT_EQ(Screen::height(), 1920);
    // A window (or a test) that reports a wide drawable has turned the device.
    Screen::SetResolution(1920, 1080);
    // A wide size reads as LandscapeLeft, even though the last landscape asked for above was
    // LandscapeRight.
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::LandscapeLeft);
    Screen::SetResolution(1080, 1920);
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::Portrait);
}

class WindowTest : public ::testing::Test {
protected:
    // A skip raised in SetUp keeps the test body from running at all, so Window::Open is not
    // reached without a display.
    void SetUp() override {
        if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
            GTEST_SKIP() << "no display (run under xvfb-run)";
    }
};

TEST_F(WindowTest, OpensRendersAndFeedsInput) {
    std::string why;
    WindowOptions options;
    options.width = 90;
    options.height = 160;
    options.title = "window test";
    auto window = Window::Open(options, &why);
    ASSERT_NE(window, nullptr) << why;
    EXPECT_TRUE(GraphicsContext::available());
    EXPECT_FALSE(GraphicsContext::headless());
    // Screen must already match the drawable when Open returns, before any event has been pumped.
    EXPECT_EQ(Screen::width(), window->drawableWidth());
    EXPECT_EQ(Screen::height(), window->drawableHeight());
    EXPECT_GE(window->drawableHeight(), 160);

    testing::World world;
    Input::State().SetMouseIsTouch(true);
    GameObject* go = GameObject::Create("Camera");
    Camera* cam = go->AddComponent<Camera>();
    cam->clearFlags = CameraClearFlags::SolidColor;
    cam->backgroundColor = Color(0.f, 0.5f, 1.f, 1.f);
    world.Frame();
    std::vector<Color32> px;
    // The pixel is read before Present, because OpenGL leaves the back buffer undefined after a
    // swap. The tolerance of 2 absorbs rounding of 0.5 to 127 or 128.
    ASSERT_TRUE(Graphics::ReadPixels(nullptr, window->drawableWidth() / 2, window->drawableHeight() / 2, 1, 1, px));
    EXPECT_NEAR(px[0].r, 0, 2);
    EXPECT_NEAR(px[0].g, 127, 2);
    EXPECT_NEAR(px[0].b, 255, 2);
    window->Present();

    // Park the X pointer where the click goes, so its motion events agree with the pushed click.
    SDL_WarpMouseInWindow(SDL_GL_GetCurrentWindow(), 30, 40);
    // Several rounds drain the motion caused by the warp, which comes back through the window
    // system and may not be there on the first pump.
    for (int i = 0; i < 3; ++i) window->PumpEvents(&world.input());
    SDL_Event down = Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 30, 40);
    down.button.windowID = 0;
    SDL_PushEvent(&down);
    EXPECT_TRUE(window->PumpEvents(&world.input()));
    world.Frame();
    ASSERT_EQ(world.input().touchCount(), 1);
    EXPECT_EQ(world.input().GetTouch(0).position.y, static_cast<float>(window->drawableHeight() - 1 - 40));

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_FALSE(window->PumpEvents(&world.input()));
}

TEST_F(WindowTest, TurnsWithTheScreen) {
    std::string why;
    WindowOptions options;
    options.width = 90;
    options.height = 160;
    auto window = Window::Open(options, &why);
    ASSERT_NE(window, nullptr) << why;
    Screen::SetOrientation(ScreenOrientation::LandscapeLeft);
    // The resize goes through the window system, whose answer may take more than one round of
    // events, so the size is read only after five.
    for (int i = 0; i < 5; ++i) window->PumpEvents();
    EXPECT_GT(window->drawableWidth(), window->drawableHeight());
    EXPECT_EQ(Screen::width(), window->drawableWidth());
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::LandscapeLeft);
    Screen::SetOrientation(ScreenOrientation::Portrait);
    for (int i = 0; i < 5; ++i) window->PumpEvents();
    EXPECT_LT(window->drawableWidth(), window->drawableHeight());
    EXPECT_EQ(Screen::height(), window->drawableHeight());
}

}  // namespace
}  // namespace engine
