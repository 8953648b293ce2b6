/*
 * Checks that UI objects still work after being cloned from a template, that RawImage derives its
 * size and uvs from its uvRect, and that a world-space canvas takes taps through a camera. The
 * clone test instantiates one panel twice and looks for references that still lead to the template
 * or to the other clone. Input goes through world.Tap at computed screen points, after a frame has
 * placed the objects.
 */
#include "engine/assets/assets.h"
#include "engine/core/instantiate.h"
#include "engine/render/camera.h"
#include "engine/ui/ui_test_util.h"

namespace engine::uitest {
namespace {

class CloneTest : public UITest {};

// A template built in the asset space, as games' template builders do.
GameObject* BuildPanelTemplate(int* clicks) {
    // Wires up references inside the panel (toggle to group, slider to fill) as well as a listener
    // to the outside, so that cloning has both kinds to deal with.
    GameObject* panel = GameObject::Create("Panel");
    auto* rt = panel->AddComponent<RectTransform>();
    rt->SetSizeDelta({400, 300});
    panel->AddComponent<Image>();
    auto* group = panel->AddComponent<ToggleGroup>();

    GameObject* button = GameObject::Create("Ok", panel->transform());
    button->AddComponent<RectTransform>()->SetSizeDelta({100, 50});
    button->GetComponent<RectTransform>()->SetAnchoredPosition({0, 100});
    button->AddComponent<Image>();
    // The lambda copies the pointer, not the count, so clicks on every clone add to the same
    // counter, which must outlive them. The listener is added as a persistent one because the test
    // needs the clones to carry it.
    button->AddComponent<Button>()->onClick.AddPersistentListener([clicks] { ++*clicks; });

    GameObject* toggle = GameObject::Create("Option", panel->transform());
    toggle->AddComponent<RectTransform>()->SetAnchoredPosition({0, -100});
    toggle->AddComponent<Image>();
    toggle->AddComponent<Toggle>()->SetGroup(group);

    GameObject* fill = GameObject::Create("Fill", panel->transform());
    fill->AddComponent<RectTransform>();
    auto* slider = panel->AddComponent<Slider>();
    slider->fillRect = fill->GetComponent<RectTransform>();
    return panel;
}

TEST_F(CloneTest, ClonesKeepTheirWiringAndPointInsideThemselves) {
    Canvas* canvas = MakeCanvas();
    int clicks = 0;
    Assets::RegisterTemplate("UiCloneTestPanel", [&](TemplateBuilder&) { return BuildPanelTemplate(&clicks); });
    GameObject* a = Instantiate(Assets::Template("UiCloneTestPanel"), canvas->transform());
    GameObject* b = Instantiate(Assets::Template("UiCloneTestPanel"), canvas->transform());
    // Moves b clear of a. The panels are 300 tall, so a spans y -150 to 150 and b -650 to -350,
    // and a tap can reach only one of them.
    RectTransform::Of(b)->SetAnchoredPosition({0, -500});
    world.Frame();

    auto* toggleA = a->transform()->Find("Option")->gameObject()->GetComponent<Toggle>();
    // The reference must have been remapped to the group on this clone, not left on the
    // template's.
    EXPECT_EQ(toggleA->group(), a->GetComponent<ToggleGroup>());
    EXPECT_EQ(b->GetComponent<Slider>()->fillRect.get(), RectTransform::Of(b->transform()->Find("Fill")->gameObject()));
    EXPECT_EQ(RectTransform::Of(a->transform()->Find("Ok")->gameObject())->anchoredPosition(), Vector2(0, 100));

    // Tapping b first and then a shows that each clone's button reacts by itself, with one click
    // per tap.
    world.Tap(ScreenCenter(RectTransform::Of(b->transform()->Find("Ok")->gameObject())));
    EXPECT_EQ(clicks, 1);
    world.Tap(ScreenCenter(RectTransform::Of(a->transform()->Find("Ok")->gameObject())));
    EXPECT_EQ(clicks, 2);
    // Each clone's group holds its own toggle, switched on at start.
    EXPECT_TRUE(toggleA->isOn());
    EXPECT_TRUE(b->transform()->Find("Option")->gameObject()->GetComponent<Toggle>()->isOn());
}

TEST_F(CloneTest, RawImageShowsItsUvRectAndTakesItsNativeSize) {
    Canvas* canvas = MakeCanvas();
    RectTransform* rt = MakeRect("Photo", canvas->transform(), {0, 0}, {10, 10});
    auto* raw = rt->gameObject()->AddComponent<RawImage>();
    raw->texture = Texture2D::Create(256, 128);
    // The right half of the texture at full height, so the native size is 256 * 0.5 by 128 * 1, or
    // 128 by 128.
    raw->uvRect = Rect(0.5f, 0, 0.5f, 1);
    raw->SetNativeSize();
    EXPECT_EQ(rt->sizeDelta(), Vector2(128, 128));
    // No frame runs in this test, so the geometry has to be up to date as soon as it is asked for.
    const auto& v = raw->geometry().vertices();
    ASSERT_EQ(v.size(), 4u);
    // Vertex 0 is the lower left corner and vertex 2 the upper right, so the two span the uvRect.
    EXPECT_EQ(v[0].uv0, Vector2(0.5f, 0));
    EXPECT_EQ(v[2].uv0, Vector2(1, 1));
    EXPECT_EQ(raw->mainTexture(), raw->texture);
}

TEST_F(CloneTest, AWorldCanvasIsClickedThroughItsCamera) {
    GameObject* camGo = GameObject::Create("Main Camera");
    // The tag makes this Camera::main(), which the canvas falls back on because the test sets no
    // worldCamera.
    camGo->SetTag("MainCamera");
    camGo->AddComponent<Camera>()->fieldOfView = 60;
    Canvas* canvas = MakeCanvas();
    canvas->SetRenderMode(RenderMode::WorldSpace);
    auto* root = RectTransform::Of(canvas);
    root->SetSizeDelta({400, 400});
    root->SetPosition({0, 0, 10});
    // At this scale the 400 unit canvas is 4 world units wide, and the button covers x 0.5 to 1.5.
    root->SetLocalScale({0.01f, 0.01f, 0.01f});
    Image* img = MakeImage("Button", canvas->transform(), {100, 0}, {100, 100});
    int clicks = 0;
    img->gameObject()->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });
    world.Frame();
    Vector2 screen = RectTransformUtility::WorldToScreenPoint(Camera::main(), img->rectTransform()->position());
    // The button lies right of the canvas centre, so its point must be past the middle of the 1080
    // pixel wide screen.
    EXPECT_GT(screen.x, 540);
    world.Tap(screen);
    EXPECT_EQ(clicks, 1);
    // The canvas centre is at x 0, left of the button's edge at 0.5, so this tap must not count.
    world.Tap(RectTransformUtility::WorldToScreenPoint(Camera::main(), root->position()));
    EXPECT_EQ(clicks, 1);
    // The lifted finger is forgotten a frame after it lifted.
    ASSERT_NE(EventSystem::current()->GetPointerEventData(0), nullptr);
    world.Frame();
    EXPECT_EQ(EventSystem::current()->GetPointerEventData(0), nullptr);
}

}  // namespace
}  // namespace engine::uitest
