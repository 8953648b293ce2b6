/*
 * Runs the screen behaviours inside a simulated world and compares the resulting anchors,
 * positions and scales with numbers worked out by hand. A test builds its objects, advances time
 * with Frame or RunFor, then reads the objects back. Where a behaviour reads its fields as soon as
 * it wakes or is enabled, its object is switched off first, given the component and its fields,
 * and only then switched on. The screen's resolution and safe area are static state shared by the
 * tests, so the fixture puts them back around each one.
 */
#include "shell/screen_fit.h"

#include <cmath>

#include <gtest/gtest.h>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/math/mathf.h"
#include "engine/testing/world.h"
#include "engine/ui/ui.h"

namespace shell {
namespace {

using engine::Vector2;
using engine::Vector3;

// The world is a member, so it exists before SetUp runs and is destroyed only after TearDown.
class ScreenFitTest : public ::testing::Test {
protected:
    // 1080 x 1920 is the 9:16 screen, aspect 0.5625, that tests without a resolution of their own
    // are computed for.
    void SetUp() override { engine::Screen::SetResolution(1080, 1920); }
    void TearDown() override {
        engine::Screen::SetResolution(1080, 1920);
        engine::Screen::SetSafeArea(engine::Rect(0, 0, 1080, 1920));
    }

    engine::RectTransform* Canvas() {
        auto* go = engine::GameObject::Create("Canvas");
        go->AddComponent<engine::Canvas>();
        go->AddComponent<engine::GraphicRaycaster>();
        return engine::RectTransform::Of(go);
    }
    // A box gets a size but no position. The press test relies on such a box sitting in the middle
    // of the canvas when it presses at (540, 960).
    engine::RectTransform* Box(engine::RectTransform* parent, const char* name, Vector2 size) {
        auto* go = engine::GameObject::Create(name, parent->transform());
        auto* rt = go->AddComponent<engine::RectTransform>();
        rt->SetSizeDelta(size);
        return rt;
    }
    // The camera stays at the origin looking along +z unless a test moves it, so an object's z is
    // also its distance from the camera.
    engine::Camera* Perspective(float fov) {
        auto* go = engine::GameObject::Create("Camera");
        go->SetTag("MainCamera");
        auto* cam = go->AddComponent<engine::Camera>();
        cam->fieldOfView = fov;
        return cam;
    }
    // 100 pixels at 100 pixels per unit make a sprite of 1 x 1 units, so its local scale can be
    // read directly as its size in the world.
    engine::SpriteRenderer* Sprite(const char* name, float z) {
        auto* go = engine::GameObject::Create(name);
        go->transform()->SetPosition(Vector3(0, 0, z));
        auto* sr = go->AddComponent<engine::SpriteRenderer>();
        sr->SetSprite(engine::Sprite::Create(engine::Texture2D::Solid(100, 100, engine::Color::white),
                                             engine::Rect(0, 0, 100, 100), Vector2(0.5f, 0.5f), 100.f));
        return sr;
    }

    engine::testing::World world;
};

// Anchors are fractions of the screen. A safe area starting at y = 80 with height 2240 ends at
// 2320, so on a screen 2400 high the anchors are 80 / 2400 = 0.033 and 2320 / 2400 = 0.967.
TEST_F(ScreenFitTest, PanelsFitTheSafeAreaAndTheNotchHandlerFollowsChanges) {
    engine::Screen::SetResolution(1080, 2400);
    engine::Screen::SetSafeArea(engine::Rect(0, 80, 1080, 2240));
    auto* canvas = Canvas();
    auto* fitted = Box(canvas, "Fitted", {0, 0});
    fitted->gameObject()->AddComponent<SafeAreaAdjuster>();
    auto* notch = Box(canvas, "Notch", {0, 0});
    notch->gameObject()->AddComponent<NotchHandler>();
    // Capturing starts after both components have been added, so the line expected below has to be
    // logged during the frame.
    engine::LogCapture log;
    world.Frame();
    for (auto* rt : {fitted, notch}) {
        EXPECT_NEAR(rt->anchorMin().x, 0.f, 1e-6f);
        EXPECT_NEAR(rt->anchorMin().y, 80.f / 2400.f, 1e-6f);
        EXPECT_NEAR(rt->anchorMax().x, 1.f, 1e-6f);
        EXPECT_NEAR(rt->anchorMax().y, 2320.f / 2400.f, 1e-6f);
    }
    EXPECT_TRUE(log.Contains("Safe Area: Position(0, 80) | Size(1080, 2240) | Screen(1080, 2400)"));
    // The cut-out moves to the left side: the notch panel must now start at 40 / 1080 = 0.037 and
    // reach the full height. Following this change would bring the other panel's lower anchor down
    // to 0.
    engine::Screen::SetSafeArea(engine::Rect(40, 0, 1000, 2400));
    world.Frame();
    EXPECT_NEAR(notch->anchorMin().x, 40.f / 1080.f, 1e-6f);
    EXPECT_NEAR(notch->anchorMax().y, 1.f, 1e-6f);
    EXPECT_NEAR(fitted->anchorMin().y, 80.f / 2400.f, 1e-6f);  // the adjuster fits once, at start
}

TEST_F(ScreenFitTest, BackgroundsCoverTheViewAndFollowersScaleOnlyDownForNarrowScreens) {
    engine::Camera* cam = Perspective(50.f);
    auto* back = Sprite("Back", 0.f);
    // Switched off so that the scaler wakes only once its camera is set. The first checks come
    // with no frame in between, so the fit has to happen on activation.
    back->gameObject()->SetActive(false);
    auto* scaler = back->gameObject()->AddComponent<PerspectiveBackgroundScaler>();
    scaler->cam = cam;
    back->gameObject()->SetActive(true);
    // A view of vertical angle 50 degrees is 2 * d * tan(25) high at distance d. At 70.6 units
    // that is 141.2 * 0.4663 = 65.84, and the width on a 9:16 screen is 65.84 * 0.5625 = 37.04.
    const float t = std::tan(25.f * engine::Mathf::Deg2Rad);
    EXPECT_NEAR(back->transform()->position().z, 70.6f, 1e-3f);
    EXPECT_NEAR(back->transform()->localScale().y, 141.2f * t, 1e-3f);
    EXPECT_NEAR(back->transform()->localScale().x, 141.2f * t * 1080.f / 1920.f, 1e-3f);
    engine::Screen::SetResolution(1080, 2400);
    world.Frame();
    // On the taller screen the width falls to 65.84 * 0.45 = 29.63. The height depends only on the
    // angle and the distance, so it is not checked again.
    EXPECT_NEAR(back->transform()->localScale().x, 141.2f * t * 1080.f / 2400.f, 1e-3f);

    // The expected factor is the screen's aspect over 0.5625, capped at 1 and blended by the
    // sensitivity. For 1080 x 2400 it is 0.45 / 0.5625 = 0.8, and half sensitivity takes only half
    // of the 0.2 reduction, giving 0.9. For 1440 x 1920 the ratio is 1.33, which the cap turns
    // into 1.
    struct Case {
        int w, h;
        float sensitivity, scale;
    } cases[] = {
        {1080, 1920, 1.f, 1.f},
        {1080, 2400, 1.f, (1080.f / 2400.f) / 0.5625f},
        {1080, 2400, 0.5f, 1.f + 0.5f * ((1080.f / 2400.f) / 0.5625f - 1.f)},
        {1440, 1920, 1.f, 1.f},  // wider alone does not enlarge
    };
    // The followers take their depth from this sprite: z = 10 plus the default zOffset of -0.1
    // gives the 9.9 expected below.
    auto* bg = Sprite("Bg", 10.f);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " " << c.sensitivity);
        engine::Screen::SetResolution(c.w, c.h);
        auto* go = engine::GameObject::Create("Follower");
        // Starting from 2 rather than 1 shows that the factor multiplies the object's own scale: 2
        // * 0.8 = 1.6, not 0.8.
        go->transform()->SetLocalScale(Vector3(2, 2, 1));
        go->SetActive(false);
        auto* f = go->AddComponent<BackgroundFollower>();
        f->backgroundRenderer = bg;
        f->enableAutoScale = true;
        f->scaleSensitivity = c.sensitivity;
        go->SetActive(true);
        EXPECT_NEAR(go->transform()->localScale().x, 2.f * c.scale, 1e-4f);
        EXPECT_NEAR(go->transform()->position().z, 9.9f, 1e-4f);
    }

    // Anchors: the bottom-left corner, and the stored quirk that "TopRight" means the top-left corner.
    engine::Screen::SetResolution(1080, 1920);
    // The view at z = 10 is 9.33 units high and 5.25 wide, centred on the origin, so its edges lie
    // at plus and minus half of these.
    const float H = 2.f * 10.f * t, W = H * 1080.f / 1920.f;
    // Reference pixels are turned into fractions of the view: 540 of 1080 is half its width and
    // 960 of 1920 half its height, which leads from the bottom-left corner to the centre. From the
    // centre, 108 pixels are a tenth of the width. From the bottom-right corner, -1080 pixels lead
    // back across the whole view to the left edge.
    struct AnchorCase {
        AnchorPosition anchor;
        Vector2 reference;
        Vector2 expected;
    } anchors[] = {
        {AnchorPosition::BottomLeft, {0, 0}, {-W / 2, -H / 2}},
        {AnchorPosition::BottomLeft, {540, 960}, {0, 0}},
        {AnchorPosition::TopRight, {0, 0}, {-W / 2, H / 2}},
        {AnchorPosition::TopLeft, {0, 0}, {-W * 1.5f, H / 2}},
        {AnchorPosition::BottomRight, {-1080, 0}, {-W / 2, -H / 2}},
        {AnchorPosition::Center, {108, 0}, {W / 10, 0}},
    };
    for (const AnchorCase& a : anchors) {
        SCOPED_TRACE(static_cast<int>(a.anchor));
        auto* go = engine::GameObject::Create("Pinned");
        go->SetActive(false);
        auto* f = go->AddComponent<BackgroundFollower>();
        f->backgroundRenderer = bg;
        f->anchorPosition = a.anchor;
        f->referencePosition = a.reference;
        go->SetActive(true);
        EXPECT_NEAR(go->transform()->position().x, a.expected.x, 1e-3f);
        EXPECT_NEAR(go->transform()->position().y, a.expected.y, 1e-3f);
        // Capturing the reference where it stands gives back the stored pixels.
        f->referencePosition = {};
        // The reference was cleared just before, so a non-zero value compared below can come only
        // from the capture. The tolerance is in pixels, and one pixel is about 0.005 units here.
        ASSERT_TRUE(f->TryCaptureReferencePosition());
        EXPECT_NEAR(f->referencePosition.x, a.reference.x, 0.05f);
        EXPECT_NEAR(f->referencePosition.y, a.reference.y, 0.05f);
    }
}

TEST_F(ScreenFitTest, RawImagesTakeTheirTexturesAspectWhenTheTextureChanges) {
    auto* canvas = Canvas();
    // The picture is fitted inside the rectangle it has at that moment. A 2:1 texture in 300 x 300
    // keeps the width and gets 300 x 150. The 1:2 texture that follows starts from that result,
    // keeps the height of 150 and gets a width of 75.
    auto* rt = Box(canvas, "Picture", {300, 300});
    auto* raw = rt->gameObject()->AddComponent<engine::RawImage>();
    // The controller is added while the object is off, so its flags and the first texture are in
    // place when it wakes.
    rt->gameObject()->SetActive(false);
    auto* c = rt->gameObject()->AddComponent<RawImageAspectController>();
    c->autoSetNativeSize = false;
    c->preserveAspect = true;
    raw->texture = engine::Texture2D::Create(200, 100);
    rt->gameObject()->SetActive(true);
    EXPECT_EQ(rt->sizeDelta(), Vector2(300, 150));
    raw->texture = engine::Texture2D::Create(100, 200);
    world.Frame();
    EXPECT_EQ(rt->sizeDelta(), Vector2(75, 150));
    // A size set by hand must survive a frame, since only a new texture triggers another fit.
    rt->SetSizeDelta({40, 40});
    world.Frame();  // same texture: left alone
    EXPECT_EQ(rt->sizeDelta(), Vector2(40, 40));
    // With native size the rectangle takes the texture's own pixels, whatever it measured before:
    // 40 x 40 becomes 64 x 32.
    c->autoSetNativeSize = true;
    c->preserveAspect = false;
    raw->texture = engine::Texture2D::Create(64, 32);
    world.Frame();
    EXPECT_EQ(rt->sizeDelta(), Vector2(64, 32));
}

TEST_F(ScreenFitTest, APressSquashesATileAndItComesBackAfterTwoTenthsHoweverLongTheFingerStays) {
    auto* canvas = Canvas();
    auto* tile = Box(canvas, "Tile", {300, 360});
    tile->gameObject()->AddComponent<UIButtonSmoothScale>();
    world.Frame();
    const Vector2 centre(540, 960);
    // Times count from this press. The squash is complete at 0.1 s and held until 0.2 s, and the
    // return takes another 0.1 s. The checks fall at about 0.1, 0.15, 0.25 and 0.35 s: fully
    // squashed, still held, on the way back, and at rest.
    world.input().PointerDown(0, centre);
    world.Frame();
    world.RunFor(0.1f);
    EXPECT_NEAR(tile->localScale().x, 1.1f, 1e-5f);
    EXPECT_NEAR(tile->localScale().y, 0.85f, 1e-5f);
    world.RunFor(0.05f);
    EXPECT_NEAR(tile->localScale().x, 1.1f, 1e-5f);  // held until 0.2 s after the press
    world.RunFor(0.1f);
    EXPECT_LT(tile->localScale().x, 1.1f);
    world.RunFor(0.1f);
    EXPECT_EQ(tile->localScale(), Vector3(1, 1, 1));  // the finger is still down
    world.input().PointerUp(0, centre);
    world.Frame();

    // A new press mid-way back resumes from where the scale is.
    world.input().PointerDown(0, centre);
    world.Frame();
    world.input().PointerUp(0, centre);
    // The finger is already up, yet at about 0.25 s the tile is still on its way back, so a quick
    // tap goes through the same squash as a long press.
    world.RunFor(0.25f);
    const float midway = tile->localScale().x;
    ASSERT_GT(midway, 1.f);
    ASSERT_LT(midway, 1.1f);
    world.input().PointerDown(0, centre);
    world.Frame();
    // Starting again from the original scale would show here as a drop below the midway value.
    EXPECT_GE(tile->localScale().x, midway);
    world.input().PointerUp(0, centre);
    // A press outside the tile does nothing.
    world.RunFor(1.f);
    // The second that has just passed lets the previous squash finish. The tile spans about 390 to
    // 690 across and 780 to 1140 up the screen, so this point is well outside it.
    world.input().PointerDown(0, Vector2(20, 20));
    world.Frame();
    world.RunFor(0.1f);
    EXPECT_EQ(tile->localScale(), Vector3(1, 1, 1));
}

TEST_F(ScreenFitTest, AFlickNeverCarriesTheListPastItsEnds) {
    auto* canvas = Canvas();
    auto* viewport = Box(canvas, "Viewport", {1000, 1000});
    // The content is three times as high as its viewport. Its position may therefore vary between
    // 1000 - 3000 = -2000 and 0, the limits asserted after each frame.
    auto* content = Box(viewport, "Content", {1000, 3000});
    // With the anchors and the pivot both at the top, the anchored y is the offset between the
    // list's top edge and the viewport's.
    content->SetAnchors({0.5f, 1}, {0.5f, 1});
    content->SetPivot({0.5f, 1});
    content->SetAnchoredPosition({0, 0});
    auto* scroller = viewport->gameObject()->AddComponent<SmoothVerticalScroller>();
    scroller->content = content;
    scroller->viewport = viewport;
    struct Flick {
        float from, to;
    } flicks[] = {{100, 900}, {900, 100}, {500, 520}, {100, 1900}};
    // The handlers are called directly, so a whole flick is a single drag step with no frame in
    // it. The list is not reset between flicks: each one starts where the one before left it.
    for (const Flick& f : flicks) {
        engine::PointerEventData e;
        e.position = {500, f.from};
        scroller->OnPointerDown(e);
        scroller->OnBeginDrag(e);
        e.position = {500, f.to};
        scroller->OnDrag(e);
        scroller->OnEndDrag(e);
        // 600 frames give the movement time to run out. Checking inside the loop also catches a
        // list that overshoots and then returns, which a check at the end would miss.
        for (int i = 0; i < 600; ++i) {
            world.Frame();
            const float y = content->anchoredPosition().y;
            ASSERT_LE(y, 0.f + 1e-3f);
            ASSERT_GE(y, 1000.f - 3000.f - 1e-3f);
        }
    }
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 0.f);  // the last flick went up past the top
}

TEST_F(ScreenFitTest, InputComesBackOnEnableAndListsResizeHalfASecondLater) {
    auto* canvas = Canvas();
    auto* panel = Box(canvas, "Panel", {100, 100});
    auto* child = Box(panel, "Child", {10, 10});
    auto* group = child->gameObject()->AddComponent<engine::CanvasGroup>();
    group->SetBlocksRaycasts(false);
    group->SetInteractable(false);
    auto* image = child->gameObject()->AddComponent<engine::Image>();
    image->raycastTarget = false;
    child->gameObject()->SetActive(false);  // inactive parts count
    // The component is added to a panel that is off, so its OnEnable runs at the switch-on below,
    // when the log is already being captured. The flags are checked without a frame in between, so
    // the change has to be immediate.
    panel->gameObject()->SetActive(false);
    panel->gameObject()->AddComponent<EnableRaycastOnEnable>();
    engine::LogCapture log;
    panel->gameObject()->SetActive(true);
    EXPECT_TRUE(group->blocksRaycasts());
    EXPECT_TRUE(group->interactable());
    EXPECT_TRUE(image->raycastTarget);
    EXPECT_TRUE(log.Contains("[EnableRaycastOnEnable] Raycast detection enabled on: Panel"));

    auto* list = Box(canvas, "List", {100, 100});
    list->SetAnchoredPosition({0, 300});
    auto* layout = list->gameObject()->AddComponent<engine::VerticalLayoutGroup>();
    auto* fitter = list->gameObject()->AddComponent<engine::ContentSizeFitter>();
    list->gameObject()->SetActive(false);
    list->gameObject()->AddComponent<SetContentSize>()->list = list;
    list->gameObject()->SetActive(true);
    // Enabling has two stages. At once the list returns from y = 300 to 0 and its layout group is
    // switched off. The group must still be off after 0.45 s and on again by 0.55 s, which
    // brackets the half-second delay.
    EXPECT_FLOAT_EQ(list->anchoredPosition().y, 0.f);
    EXPECT_FALSE(layout->enabled());
    world.RunFor(0.45f);
    EXPECT_FALSE(layout->enabled());
    world.RunFor(0.1f);
    EXPECT_TRUE(layout->enabled());
    EXPECT_EQ(fitter->verticalFit, engine::ContentSizeFitter::FitMode::PreferredSize);
}

TEST_F(ScreenFitTest, APopupIgnoresCallsWhileItsClipPlays) {
    auto* go = engine::GameObject::Create("Popup");
    auto* animation = go->AddComponent<engine::Animation>();
    auto open = engine::AnimationClip::Create("open"), close = engine::AnimationClip::Create("close");
    open->SetLength(0.5f);
    close->SetLength(0.5f);
    animation->AddClip(open, "open");
    animation->AddClip(close, "close");
    auto* popup = go->AddComponent<Popup>();
    popup->animator = animation;
    popup->openClip = open;
    popup->closeClip = close;
    int opened = 0, closed = 0;
    popup->onOpen.Add([&] { ++opened; });
    popup->onClose.Add([&] { ++closed; });
    // One frame lets the popup's Start run before the first Open.
    world.Frame();
    popup->Open(true);
    EXPECT_TRUE(popup->isOpen);
    EXPECT_TRUE(popup->isPlaying);
    EXPECT_EQ(Popup::current.get(), popup);
    popup->Close(true);  // ignored: the open clip is still playing
    EXPECT_TRUE(popup->isOpen);
    // 0.6 s outlasts the 0.5 s clip. Until it ends isPlaying stays set and calls are dropped, and
    // afterwards they count again.
    world.RunFor(0.6f);
    EXPECT_FALSE(popup->isPlaying);
    // This call must not restart the open clip: isPlaying would be set again, the Close after it
    // would be ignored, and the popup would stay open.
    popup->Open(true);  // already open
    popup->Close(true);
    EXPECT_FALSE(popup->isOpen);
    world.RunFor(0.6f);
    EXPECT_FALSE(popup->isPlaying);
    // Open and Close were each called twice with raise set, but one call of each was ignored, and
    // an ignored call must not raise its event.
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(closed, 1);
}

TEST_F(ScreenFitTest, OneLinersShowWhileHeldAndSwitchTheirCanvasOn) {
    engine::GameObject* hint = engine::GameObject::Create("Hint");
    // The script sits on an object of its own. If it switched off the object it lives on, its
    // Update would stop and could not show it again.
    engine::GameObject::Create("Shown")->AddComponent<myScript>()->canvas = hint;
    world.Frame();
    EXPECT_FALSE(hint->activeSelf());
    world.input().PointerDown(0, {10, 10});
    world.Frame();
    EXPECT_TRUE(hint->activeSelf());
    world.input().PointerUp(0, {10, 10});
    world.Frame();
    EXPECT_FALSE(hint->activeSelf());

    auto* canvasObject = engine::GameObject::Create("CanvasObject");
    canvasObject->SetActive(false);
    auto* owner = engine::GameObject::Create("Owner");
    owner->SetActive(false);
    owner->AddComponent<active>()->Canvas = canvasObject;
    owner->SetActive(true);
    EXPECT_TRUE(canvasObject->activeSelf());
    // The file name is checked through the static function, so no key has to be held and no
    // picture is written.
    EXPECT_NE(screenshot::FileFor(1.5f).find("shot_1.5.png"), std::string::npos);
}

TEST_F(ScreenFitTest, ThePerspectiveFitSizesTheCameraTheBackgroundAndTheForegroundOnce) {
    const float t25 = std::tan(25.f * engine::Mathf::Deg2Rad);
    // The orthographic cases expect 50 * 0.5625 / aspect. For 1080 x 2340 the aspect is 0.4615 and
    // the result 60.94; for 1536 x 2048 it is 0.75 and the result 37.5, so a narrower screen gets
    // a wider angle.
    struct Case {
        int w, h;
        bool orthographic;
        float fov;  // the camera's field of view afterwards
    } cases[] = {
        {1080, 1920, true, 50.f},
        {1080, 2340, true, 60.9375f},  // 9:19.5
        {1536, 2048, true, 37.5f},     // 3:4
        {1080, 2340, false, 50.f},     // a perspective camera keeps its own
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << (c.orthographic ? " ortho" : " perspective"));
        engine::LogCapture log;
        engine::Screen::SetResolution(c.w, c.h);
        engine::Camera* cam = Perspective(50.f);
        cam->orthographic = c.orthographic;
        cam->transform()->SetPosition(Vector3(0, 2, -9));
        auto* back = Sprite("Back", 0.f);  // 1 x 1 units
        // The border: a rect of 4 x 6 units centred at (1, 0).
        auto* border = engine::GameObject::Create("Border")->AddComponent<engine::RectTransform>();
        border->SetSizeDelta(Vector2(4, 6));
        border->transform()->SetPosition(Vector3(1, 0, 0));
        // The border spans x from -1 to 3 and y from -3 to 3. This sprite's half size is 0.25, so
        // its centre is pushed from (-3, 2.9) to (-1 + 0.25, 3 - 0.25) = (-0.75, 2.75).
        auto* small = Sprite("Small", 0.f);  // fits: only pushed inside
        small->transform()->SetPosition(Vector3(-3, 2.9f, 0));
        small->transform()->SetLocalScale(Vector3(0.5f, 0.5f, 1));
        // The factor is 4 / 8 = 0.5 and applies to all three axes, so (8, 2, 1) becomes (4, 1,
        // 0.5). The sprite is then as wide as the border, which leaves x = 1 as its only place; y
        // = -1 is already inside.
        auto* wide = Sprite("Wide", 0.f);  // 8 wide: shrinks to the border's width
        wide->transform()->SetPosition(Vector3(5, -1, 0));
        wide->transform()->SetLocalScale(Vector3(8, 2, 1));

        auto* go = engine::GameObject::Create("Fit");
        go->SetActive(false);
        auto* fit = go->AddComponent<PerspectiveResolutionHandler>();
        fit->mainCamera = cam;
        fit->backgroundSprite = back;
        fit->uiBorderReference = border;
        fit->spritesToAdjust = {small, wide};
        go->SetActive(true);
        world.Frame();
        EXPECT_NEAR(cam->fieldOfView, c.fov, 1e-3f);
        EXPECT_TRUE(log.Contains("UI Border World Bounds:\nMin X: -1, Max X: 3\nMin Y: -3, Max Y: 3"));

        // The background fills the view 20 units ahead, from the field of view the camera has now.
        const float v = 2.f * 20.f * std::tan(c.fov * 0.5f * engine::Mathf::Deg2Rad);
        // The camera stands at z = -9, so 20 units ahead of it is z = 11. The height of 2 is taken
        // over from the camera as well.
        EXPECT_NEAR(back->transform()->position().z, 11.f, 1e-4f);
        EXPECT_NEAR(back->transform()->position().y, 2.f, 1e-4f);
        EXPECT_NEAR(back->transform()->localScale().y, v, 1e-3f);
        // Multiplying before dividing keeps this in floating point; c.w / c.h alone would be an
        // integer division and give 0 for these portrait screens.
        EXPECT_NEAR(back->transform()->localScale().x, v * c.w / c.h, 1e-3f);
        if (c.fov == 50.f) {
            EXPECT_NEAR(back->transform()->localScale().y, 40.f * t25, 1e-3f);  // 18.65
        }

        EXPECT_TRUE(small->transform()->localScale() == Vector3(0.5f, 0.5f, 1));
        EXPECT_NEAR(small->transform()->position().x, -0.75f, 1e-4f);
        EXPECT_NEAR(small->transform()->position().y, 2.75f, 1e-4f);
        EXPECT_TRUE(wide->transform()->localScale() == Vector3(4, 1, 0.5f));
        EXPECT_NEAR(wide->transform()->position().x, 1.f, 1e-4f);  // centred between the sides
        EXPECT_NEAR(wide->transform()->position().y, -1.f, 1e-4f);

        // Again: computed from the recorded scales, nothing compounds.
        fit->UpdateAll();
        EXPECT_TRUE(wide->transform()->localScale() == Vector3(4, 1, 0.5f));
        // Destroyed at once, because the next case creates another main camera and objects of the
        // same names without a frame in between.
        for (auto* o :
             {go, cam->gameObject(), back->gameObject(), border->gameObject(), small->gameObject(), wide->gameObject()})
            engine::DestroyImmediate(o);
    }
}

TEST_F(ScreenFitTest, ThePerspectiveFitWarnsOfWhatItLacks) {
    engine::LogCapture log;
    auto* go = engine::GameObject::Create("Fit");
    go->SetActive(false);
    auto* fit = go->AddComponent<PerspectiveResolutionHandler>();
    // The renderer never gets a sprite, so there is no picture whose size could be measured. The
    // camera, background and border are left unset too, and start-up has to get through without
    // them.
    auto* bare = engine::GameObject::Create("Bare")->AddComponent<engine::SpriteRenderer>();
    fit->spritesToAdjust = {bare};
    go->SetActive(true);
    world.Frame();
    EXPECT_TRUE(log.Contains("UI Border Reference is missing!"));
    EXPECT_TRUE(log.Contains("Missing Sprites or UI Border Reference!"));
    // A border, but a sprite without its picture: left alone, with a line saying so.
    fit->uiBorderReference = engine::GameObject::Create("Border")->AddComponent<engine::RectTransform>();
    bare->transform()->SetPosition(Vector3(50, 0, 0));
    // Start has already run and will not run again for the new border, so the step is called
    // directly.
    fit->AdjustSpritePositions();
    EXPECT_TRUE(log.Contains("[PerspectiveResolutionHandler] sprite 0 has no picture"));
    EXPECT_TRUE(bare->transform()->position() == Vector3(50, 0, 0));
}

}  // namespace
}  // namespace shell
