/*
 * Checks which objects a pointer hits and in what order, front-most first. Each test builds
 * canvases and images, then compares the names that HitsAt gets from the event system's
 * RaycastAll. Changes to canvases and groups are checked without running a frame in between.
 */
#include "engine/ui/canvas.h"
#include "engine/ui/ui_test_util.h"

namespace engine::uitest {
namespace {

class RaycastTest : public UITest {
protected:
    std::vector<std::string> HitsAt(Vector2 p) {
        PointerEventData data(EventSystem::current());
        data.position = p;
        std::vector<RaycastResult> results;
        EventSystem::current()->RaycastAll(data, results);
        std::vector<std::string> names;
        for (auto& r : results) names.push_back(r.gameObject->name);
        return names;
    }
    using Names = std::vector<std::string>;
    // The screen point at the middle of the test canvases, where an image placed at {0, 0} is
    // centred.
    const Vector2 centre{540, 960};
};

TEST_F(RaycastTest, FrontMostFirstAcrossSiblingsChildrenAndCanvasOrder) {
    Canvas* a = MakeCanvas("A", 0);
    MakeImage("Back", a->transform(), {0, 0}, {400, 400});
    Image* front = MakeImage("Front", a->transform());
    MakeImage("FrontChild", front->transform(), {0, 0}, {50, 50});
    // Drawn after Front at the same spot, yet missing from every list below because it is no
    // raycast target.
    MakeImage("NoTarget", a->transform())->raycastTarget = false;
    Canvas* b = MakeCanvas("B", 5);
    MakeImage("Popup", b->transform(), {0, 0}, {80, 80});

    EXPECT_EQ(HitsAt(centre), (Names{"Popup", "FrontChild", "Front", "Back"}));
    // At 45 to the right the point has left FrontChild (half width 25) and Popup (half width 40)
    // but is still on Front. At 300 it is past Back's half width of 200 too.
    EXPECT_EQ(HitsAt(centre + Vector2(45, 0)), (Names{"Front", "Back"}));
    EXPECT_EQ(HitsAt(centre + Vector2(300, 0)), Names{});

    b->sortingOrder = -1;
    EXPECT_EQ(HitsAt(centre), (Names{"FrontChild", "Front", "Back", "Popup"}));

    // A nested canvas that overrides sorting comes forward with its own raycaster.
    GameObject* badgeCanvas = MakeRect("BadgeCanvas", a->transform())->gameObject();
    auto* nested = badgeCanvas->AddComponent<Canvas>();
    nested->overrideSorting = true;
    nested->sortingOrder = 10;
    badgeCanvas->AddComponent<GraphicRaycaster>();
    MakeImage("Badge", badgeCanvas->transform(), {0, 0}, {20, 20});
    EXPECT_EQ(HitsAt(centre), (Names{"Badge", "FrontChild", "Front", "Back", "Popup"}));
}

TEST_F(RaycastTest, CanvasGroupsBlockAndIgnoreParentGroupsRestores) {
    Canvas* a = MakeCanvas();
    MakeImage("Back", a->transform(), {0, 0}, {400, 400});
    Image* front = MakeImage("Front", a->transform());
    Image* child = MakeImage("FrontChild", front->transform(), {0, 0}, {50, 50});
    auto* group = front->gameObject()->AddComponent<CanvasGroup>();
    // The group sits on Front but also covers FrontChild below it, so both drop out and Back is
    // hit.
    group->SetBlocksRaycasts(false);
    EXPECT_EQ(HitsAt(centre), (Names{"Back"}));

    auto* inner = child->gameObject()->AddComponent<CanvasGroup>();
    inner->SetIgnoreParentGroups(true);
    EXPECT_EQ(HitsAt(centre), (Names{"FrontChild", "Back"}));

    // Fading to nothing does not stop hits; disabling the group does lift its block.
    inner->SetIgnoreParentGroups(false);
    group->SetAlpha(0);
    group->SetBlocksRaycasts(true);
    EXPECT_EQ(HitsAt(centre), (Names{"FrontChild", "Front", "Back"}));
    group->SetBlocksRaycasts(false);
    group->SetEnabled(false);
    EXPECT_EQ(HitsAt(centre), (Names{"FrontChild", "Front", "Back"}));
}

TEST_F(RaycastTest, MasksCutHitsOffAtTheirEdges) {
    Canvas* a = MakeCanvas();
    // A rect mask 200x100; an item half outside its top.
    RectTransform* view = MakeRect("View", a->transform(), {0, 0}, {200, 100});
    view->gameObject()->AddComponent<RectMask2D>();
    MakeImage("Item", view, {0, 50}, {100, 100});
    // The view reaches 50 above the centre and the item 100. A point at 25 is inside both; at 75
    // it is on the item but outside the view.
    EXPECT_EQ(HitsAt(centre + Vector2(0, 25)), (Names{"Item"}));
    EXPECT_EQ(HitsAt(centre + Vector2(0, 75)), Names{});

    // A graphic mask that hides its own graphic still takes hits itself.
    Image* maskImage = MakeImage("Mask", a->transform(), {0, -400}, {200, 100});
    maskImage->gameObject()->AddComponent<Mask>()->showMaskGraphic = false;
    MakeImage("Masked", maskImage->transform(), {0, 50}, {100, 100});
    // The mask spans -450 to -350 and the masked image -400 to -300. So -375 hits both, while -325
    // lies on the image alone and is cut off.
    EXPECT_EQ(HitsAt(centre + Vector2(0, -375)), (Names{"Masked", "Mask"}));
    EXPECT_EQ(HitsAt(centre + Vector2(0, -325)), Names{});
}

TEST_F(RaycastTest, DisabledCanvasesInactiveObjectsAndReversedGraphicsAreNotHit) {
    Canvas* a = MakeCanvas();
    Image* img = MakeImage("Panel", a->transform());
    Image* flipped = MakeImage("Flipped", a->transform());
    // Half a turn about y shows the graphic's back. As the later sibling it would otherwise come
    // before Panel, as it does once reversed graphics count.
    flipped->rectTransform()->SetLocalEulerAngles({0, 180, 0});
    EXPECT_EQ(HitsAt(centre), (Names{"Panel"}));
    a->gameObject()->GetComponent<GraphicRaycaster>()->ignoreReversedGraphics = false;
    EXPECT_EQ(HitsAt(centre), (Names{"Flipped", "Panel"}));
    a->SetEnabled(false);
    EXPECT_EQ(HitsAt(centre), Names{});
    a->SetEnabled(true);
    img->gameObject()->SetActive(false);
    flipped->SetEnabled(false);
    EXPECT_EQ(HitsAt(centre), Names{});
}

}  // namespace
}  // namespace engine::uitest
